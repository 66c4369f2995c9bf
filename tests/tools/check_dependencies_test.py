#!/usr/bin/env python3
"""The dependency check on small made-up trees: each case breaks one rule (or keeps to them all)
and names the violation the check must report."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import check_dependencies  # noqa: E402

ENGINE_CMAKE = """
snackora_engine_layer(math)
snackora_engine_layer(core DEPENDS math)
snackora_engine_layer(data DEPENDS core math)
snackora_engine_layer(render DEPENDS core data)
snackora_engine_layer(ui DEPENDS core render)
"""

# A tree that keeps every rule: Game (a composition root) uses Shop's Binding/ and Money's
# binder inside its implementation's namespace, Shop uses Money's Api/, the game's top module
# registers the root's types, each names what it uses and uses what it names.
GOOD = {
    "engine/CMakeLists.txt": ENGINE_CMAKE,
    "engine/core/Object.h": '#include "engine/math/Vector.h"\n',
    "engine/math/Vector.h": "",
    "engine/data/Loader.h": '#include "engine/core/Object.h"\n#include "engine/math/Vector.h"\n'
                            '#include <nlohmann/json_fwd.hpp>\n',
    "engine/data/TypeFields.h": '#include "engine/data/Loader.h"\n#include <nlohmann/json.hpp>\n',
    "engine/data/Loader.cpp": '#include "engine/data/Loader.h"\n#include <nlohmann/json.hpp>\n',
    "engine/render/Camera.h": '#include "engine/data/Loader.h"\n#include "engine/core/Object.h"\n',
    "engine/ui/Canvas.h": '#include "engine/render/Camera.h"\n#include "engine/core/Object.h"\n',
    "engine/platform/Window.h": '#include "engine/ui/Canvas.h"\n#include "engine/EngineTypes.h"\n',
    "src/Money/CMakeLists.txt": "snackora_module(Money DEPENDS engine_core)\n",
    "src/Money/Api/IWallet.h": '#include "engine/core/Object.h"\n',
    "src/Money/Impl/Wallet.h": '#include "Money/Api/IWallet.h"\n',
    "src/Money/Impl/Wallet.cpp": 'void Wallet::Pay() {\n  Debug::LogError(engine::LogPrefix(kShortName, "Pay") + "no money");\n'
                                 '  Debug::Log("Paid 3 coins. Thanks.");\n}\n',
    "src/Money/Imp/Default/Purse.h": "",
    "src/Money/Impl/Default/Coins/Binding/CoinsBinder.h": '#include "Money/Impl/Wallet.h"\n',
    "src/Shop/CMakeLists.txt": "# the shop\nsnackora_module(Shop DEPENDS Money\n  engine_ui)\n",
    "src/Shop/Binding/ShopBinder.h": '#include "Money/Api/IWallet.h"\n#include "engine/math/Vector.h"\n'
                                     '#include "engine/ui/Canvas.h"\n',
    "src/Game.Core.Public/CMakeLists.txt": "snackora_module(Game.Core.Public DEPENDS Shop Money)\n",
    "src/Game.Core.Public/GameContext.cpp": '#include "Shop/Binding/ShopBinder.h"\n'
                                            '#include "Money/Impl/Default/Coins/Binding/CoinsBinder.h"\n',
    "src/game/CMakeLists.txt": "snackora_module(game DEPENDS Game.Core.Public)\n",
    "bench/WalletBench.cpp": '#include "Money/Api/IWallet.h"\n#include "Money/Impl/Default/Coins/Binding/CoinsBinder.h"\n',
    "src/game/GameTypes.cpp": '#include "Game.Core.Public/GameTypes.h"\n',
}


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        checker = check_dependencies.Checker(root)
        checker.check_engine()
        checker.check_modules()
        checker.check_bench()
        checker.check_headers()
        checker.check_log_lines()
        return checker.errors


class CheckDependenciesTest(unittest.TestCase):
    def test_a_tree_that_keeps_the_rules_passes(self):
        self.assertEqual(run(GOOD), [])

    def test_each_broken_rule_is_reported(self):
        cases = [
            ("another module's Impl/",
             {"src/Shop/Binding/ShopBinder.h": '#include "Money/Impl/Wallet.h"\n'},
             "src/Shop/Binding/ShopBinder.h:1: Shop includes Money/Impl/Wallet.h, an implementation header of Money"),
            ("an Imp/ folder is an implementation too",
             {"src/Shop/Binding/ShopBinder.h": '#include "Money/Imp/Default/Purse.h"\n'},
             "Shop includes Money/Imp/Default/Purse.h, an implementation header of Money"),
            ("a binding inside Impl/ outside the roots",
             {"src/Shop/Binding/ShopBinder.h": '#include "Money/Impl/Default/Coins/Binding/CoinsBinder.h"\n'},
             "a binding header of Money"),
            ("a composition root reaching into Impl/",
             {"src/Game.Core.Public/GameContext.cpp": '#include "Money/Impl/Wallet.h"\n'},
             "an implementation header of Money"),
            ("another module's Binding/ outside the roots",
             {"src/Money/Api/IWallet.h": '#include "Shop/Binding/ShopBinder.h"\n'},
             "Money includes Shop/Binding/ShopBinder.h, a binding header of Shop"),
            ("a module not named in DEPENDS",
             {"src/Money/Api/IWallet.h": '#include "Game.Core.Public/Thing.h"\n'},
             "Money includes Game.Core.Public/Thing.h but does not name Game.Core.Public in DEPENDS"),
            ("a cycle between modules",
             {"src/Money/CMakeLists.txt": "snackora_module(Money DEPENDS Shop engine_core)\n",
              "src/Money/Api/IWallet.h": '#include "Shop/Api/IShop.h"\n'},
             "game modules depend on each other: "),
            ("a module naming a module it never includes",
             {"src/Shop/CMakeLists.txt": "snackora_module(Shop DEPENDS Money Loose engine_ui)\n",
              "src/Loose/CMakeLists.txt": "snackora_module(Loose)\n"},
             "src/Shop/CMakeLists.txt:0: Shop names Loose in DEPENDS but never includes it"),
            ("a module naming an engine layer it never includes",
             {"src/Money/CMakeLists.txt": "snackora_module(Money DEPENDS engine_core engine_render)\n"},
             "Money names engine_render in DEPENDS but never includes it"),
            ("a module depending on a composition root",
             {"src/Money/CMakeLists.txt": "snackora_module(Money DEPENDS Game.Core.Public engine_core)\n",
              "src/Money/Api/IWallet.h": '#include "engine/core/Object.h"\n#include "Game.Core.Public/Loop.h"\n'},
             "Money depends on Game.Core.Public, a composition root"),
            ("a module folder without its target",
             {"src/Loose/Thing.h": ""},
             "src/Loose has no CMakeLists.txt calling snackora_module(Loose DEPENDS ...)"),
            ("an engine layer not named in DEPENDS",
             {"src/Money/Api/IWallet.h": '#include "engine/ui/Canvas.h"\n'},
             "Money includes engine/ui/Canvas.h but does not name engine_ui in DEPENDS"),
            ("an engine include against the layer order",
             {"engine/render/Camera.h": '#include "engine/ui/Canvas.h"\n'},
             "engine/render includes engine/ui/Canvas.h against the layer order (ui is above render)"),
            ("a lower layer including the platform",
             {"engine/core/Object.h": '#include "engine/platform/Window.h"\n'},
             "against the layer order (platform is above core)"),
            ("a cycle inside a tier",
             {"engine/core/Object.h": '#include "engine/data/Loader.h"\n'},
             "engine layers include each other: core -> data -> core"),
            ("a layer naming one it never includes",
             {"engine/CMakeLists.txt": ENGINE_CMAKE.replace("ui DEPENDS core render", "ui DEPENDS core render data")},
             "engine/ui names data in DEPENDS but never includes it"),
            ("a layer using one its target does not link",
             {"engine/core/Object.h": '#include "engine/data/Loader.h"\n',
              "engine/data/Loader.h": ""},
             "engine/core includes engine/data/Loader.h but its snackora_engine_layer call does not name data"),
            ("an engine folder outside the order",
             {"engine/gizmo/Gizmo.h": ""},
             "engine/gizmo is not in the engine's layer order"),
            ("the engine including the game",
             {"engine/ui/Canvas.h": '#include "Shop/Api/IShop.h"\n'},
             "the engine includes the game module Shop"),
            ("a log line naming its class in a literal",
             {"src/Money/Impl/Wallet.cpp": 'void Wallet::Pay() {\n  Debug::LogError(\n      "Wallet.Pay: no money");\n}\n'},
             'src/Money/Impl/Wallet.cpp:2: a log line spells the name Wallet by hand; open it with '
             'engine::LogPrefix(Wallet::kShortName, "Pay")'),
            ("a log pattern naming its class in a literal",
             {"src/Money/Impl/Wallet.cpp": 'void f() { ZvLog::Log(Str::Format("Wallet.Pay: {0}", n)); }\n'},
             "a log line spells the name Wallet by hand"),
            ("a log line naming its class before a computed method",
             {"src/Money/Impl/Wallet.cpp": 'void f() { Debug::Log(std::string("Wallet.") + op + ": x"); }\n'},
             "a log line spells the name Wallet by hand"),
            ("a benchmark reaching into an implementation",
             {"bench/WalletBench.cpp": '#include "Money/Impl/Wallet.h"\n'},
             "bench/WalletBench.cpp:1: a benchmark includes Money/Impl/Wallet.h, an implementation header of Money"),
            ("a header reading the whole JSON library",
             {"src/Money/Api/IWallet.h": '#include "engine/core/Object.h"\n#include <nlohmann/json.hpp>\n'},
             "src/Money/Api/IWallet.h:2: a header includes <nlohmann/json.hpp>; name JSON by <nlohmann/json_fwd.hpp>"),
            ("a layer including the aggregate header",
             {"engine/ui/Canvas.h": '#include "engine/EngineTypes.h"\n'},
             "engine/ui includes the engine's aggregate header engine/EngineTypes.h"),
        ]
        for name, changes, expected in cases:
            with self.subTest(name):
                errors = run({**GOOD, **changes})
                self.assertTrue(any(expected in e for e in errors),
                                "expected a line containing %r, got:\n  %s" % (expected, "\n  ".join(errors)))


if __name__ == "__main__":
    unittest.main()
