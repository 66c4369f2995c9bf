#!/usr/bin/env python3
"""Checks the include structure of the game modules (src/) and of the engine layers (engine/).

Game modules (every folder under src/, each a target made by snackora_module in its own
CMakeLists.txt):
  - a module includes another module's headers only outside its Impl/ (or Imp/) folders;
  - only the composition roots (COMPOSITION_ROOTS: the modules that hold the app and the game
    context) also include other modules' Binding/ folders, wherever they sit;
  - no module depends on a composition root but the roots themselves and the game's top module
    (ROOT_USERS), so that building a module never builds the whole game;
  - a module includes only the modules its snackora_module call names in DEPENDS, and only the
    engine layers it names there (with the layers below them); and it includes every module and
    engine layer it names (a name never included links for nothing);
  - no cycle between modules.

Engine layers (engine/<layer>/, each a target made by snackora_engine_layer):
  - a layer includes only layers of an earlier tier of LAYER_ORDER, or of its own tier;
  - a layer includes only the layers its snackora_engine_layer call names (with the layers
    below them), so that the build links what the code uses, and includes every layer it names;
  - no cycle between layers; nothing in engine/ includes src/, and no layer includes the
    engine's aggregate headers (engine/*.h) except the platform.

Headers (everywhere under engine/ and src/):
  - only the headers in JSON_HEADERS include <nlohmann/json.hpp>; every other header names JSON
    by <nlohmann/json_fwd.hpp>, so that the files which only look types up or pass JSON values
    along do not read the library (source files include the full header where they use it).

Benchmarks (bench/):
  - a benchmark includes modules' interfaces (and their Binding/) only, never a header under
    their Impl/ (or Imp/).

Log lines (everywhere under engine/, src/ and app/):
  - no log call opens with a class's name in a literal ("Class.Method: ..."); the name comes from
    the class's one declaration: engine::LogPrefix(Class::kShortName, "Method") (ClassName.h).

Prints one line per violation ("path:line: message") and exits with 1 when there is any.
Usage: check_dependencies.py [--root DIR] (default: the folder above tools/).
"""

import argparse
import os
import re
import sys

# The engine's layer order, lowest tier first. A layer uses only earlier tiers, or its own tier
# without a cycle. Keep in step with engine/CMakeLists.txt and docs/ARCHITECTURE.md.
LAYER_ORDER = [
    ["core", "math", "data"],
    ["render", "input", "tween", "nav", "physics", "anim", "net", "inject", "audio"],
    ["ui"],
    ["platform"],
]

# The modules that hold the two composition roots (AppContext, GameContext): they may also use
# other modules' Binding/ (binders, signals and commands).
COMPOSITION_ROOTS = {"ZarvoApp.Core", "Game.Core.Public"}

# The game's top module: RegisterGameTypes calls every module's registration, the roots' too, and
# the game's cheat classes are registered there in page order. Nothing in src/ includes it.
ROOT_USERS = {"game"}

# Folders of a module's implementation (named after its namespaces: Impl, Impl/Default, Imp/Default).
IMPLEMENTATION_FOLDERS = {"Impl", "Imp"}

# The headers that may read the whole JSON library: the field conversions and the builder that
# the registration files (<Name>Types.cpp) include.
JSON_HEADERS = {"engine/data/TypeFields.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
JSON_INCLUDE = re.compile(r'^\s*#\s*include\s*<nlohmann/json\.hpp>')
# A log call (Debug::Log*, the SDK bundle's ZvLog::Log) whose text opens with "Name." or
# "Name.Method: " in a literal, directly, through std::string(...) or as a Format pattern.
LOG_LITERAL = re.compile(r'\bLog(?:Error|Warning|Exception)?\(\s*(?:(?:engine::)?Str::Format\(\s*)?'
                         r'(?:std::string\(\s*)?"([A-Z][A-Za-z0-9_]*)\.(?:([A-Za-z0-9_]+): |")')
HEADER_SUFFIXES = (".h", ".hpp", ".inl")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".inl")


def strip_comments(text):
    return re.sub(r"#[^\n]*", "", text)


def parse_calls(path, function):
    """{first argument: {"DEPENDS": [...], ...}} of every call of `function` in a CMake file."""
    calls = {}
    if not os.path.isfile(path):
        return calls
    with open(path, encoding="utf-8") as f:
        text = strip_comments(f.read())
    for m in re.finditer(r"\b%s\s*\(([^)]*)\)" % re.escape(function), text):
        words = m.group(1).split()
        if not words:
            continue
        args, key = {}, None
        for w in words[1:]:
            # The call's keywords (a module may itself be named in capitals, as "UI" is).
            if w in ("DEPENDS", "LIBS"):
                key = w
                args.setdefault(key, [])
            elif key:
                args[key].append(w)
        calls[words[0]] = args
    return calls


def sources(folder):
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(root, name)


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1)


def find_cycle(graph):
    """One cycle of a {node: set(node)} graph as a list of nodes, or None."""
    state, stack = {}, []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def closure(start, graph):
    seen, todo = set(), list(start)
    while todo:
        node = todo.pop()
        if node not in seen:
            seen.add(node)
            todo.extend(graph.get(node, ()))
    return seen


class Checker:
    def __init__(self, root):
        self.root = root
        self.errors = []
        self.tier = {layer: i for i, tier in enumerate(LAYER_ORDER) for layer in tier}
        layer_calls = parse_calls(os.path.join(root, "engine", "CMakeLists.txt"), "snackora_engine_layer")
        self.layer_depends = {layer: set(args.get("DEPENDS", [])) for layer, args in layer_calls.items()}

    def error(self, path, line, message):
        self.errors.append("%s:%d: %s" % (os.path.relpath(path, self.root), line, message))

    # ---- engine ----

    def check_engine(self):
        engine = os.path.join(self.root, "engine")
        if not os.path.isdir(engine):
            return
        layers = sorted(d for d in os.listdir(engine) if os.path.isdir(os.path.join(engine, d)))
        graph = {layer: set() for layer in layers}
        cmake = os.path.join(engine, "CMakeLists.txt")
        for layer in layers:
            folder = os.path.join(engine, layer)
            if layer not in self.tier:
                self.error(folder, 0, "engine/%s is not in the engine's layer order (LAYER_ORDER in "
                           "tools/check_dependencies.py, engine/CMakeLists.txt)" % layer)
                continue
            linked = closure(self.layer_depends.get(layer, ()), self.layer_depends) | {layer}
            for path in sources(folder):
                for line, inc in includes(path):
                    parts = inc.split("/")
                    if parts[0] != "engine":
                        if os.path.isdir(os.path.join(self.root, "src", parts[0])):
                            self.error(path, line, "the engine includes the game module %s" % parts[0])
                        continue
                    if len(parts) == 2:
                        if layer != "platform":
                            self.error(path, line, "engine/%s includes the engine's aggregate header %s" % (layer, inc))
                        continue
                    other = parts[1]
                    if other == layer:
                        continue
                    if other not in self.tier:
                        self.error(path, line, "engine/%s includes engine/%s, which is not in the layer order" % (layer, other))
                        continue
                    graph[layer].add(other)
                    if self.tier[other] > self.tier[layer]:
                        self.error(path, line, "engine/%s includes %s against the layer order (%s is above %s)"
                                   % (layer, inc, other, layer))
                    elif layer != "platform" and layer in self.layer_depends and other not in linked:
                        self.error(path, line, "engine/%s includes %s but its snackora_engine_layer call does not "
                                   "name %s in DEPENDS" % (layer, inc, other))
        for layer in layers:
            for unused in sorted(self.layer_depends.get(layer, set()) - graph[layer]):
                self.error(cmake, 0, "engine/%s names %s in DEPENDS but never includes it; drop it (a layer "
                           "links what it names)" % (layer, unused))
        cycle = find_cycle(graph)
        if cycle:
            self.error(engine, 0, "engine layers include each other: %s" % " -> ".join(cycle))

    # ---- headers ----

    def check_headers(self):
        for top in ("engine", "src"):
            for path in sources(os.path.join(self.root, top)):
                rel = os.path.relpath(path, self.root).replace(os.sep, "/")
                if not path.endswith(HEADER_SUFFIXES) or rel in JSON_HEADERS:
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        if JSON_INCLUDE.match(line):
                            self.error(path, number, "a header includes <nlohmann/json.hpp>; name JSON by "
                                       "<nlohmann/json_fwd.hpp> (the full header is for %s and source files)"
                                       % ", ".join(sorted(JSON_HEADERS)))

    # ---- log lines ----

    def check_log_lines(self):
        for top in ("engine", "src", "app"):
            for path in sources(os.path.join(self.root, top)):
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for m in LOG_LITERAL.finditer(text):
                    name, method = m.group(1), m.group(2) or "Method"
                    self.error(path, text.count("\n", 0, m.start()) + 1,
                               "a log line spells the name %s by hand; open it with engine::LogPrefix(%s::kShortName, "
                               "\"%s\") (engine/core/ClassName.h)" % (name, name, method))

    # ---- game modules ----

    def check_modules(self):
        src = os.path.join(self.root, "src")
        if not os.path.isdir(src):
            return
        modules = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
        depends = {}
        for module in modules:
            cmake = os.path.join(src, module, "CMakeLists.txt")
            call = parse_calls(cmake, "snackora_module").get(module)
            if call is None:
                self.error(cmake, 0, "src/%s has no CMakeLists.txt calling snackora_module(%s DEPENDS ...)"
                           % (module, module))
                call = {}
            depends[module] = set(call.get("DEPENDS", []))
        graph = {module: {d for d in depends[module] if d in depends} for module in modules}
        for module in modules:
            cmake = os.path.join(src, module, "CMakeLists.txt")
            named_layers = {d[len("engine_"):] for d in depends[module] if d.startswith("engine_")}
            linked_layers = closure(named_layers, self.layer_depends)
            used = set()
            for path in sources(os.path.join(src, module)):
                for line, inc in includes(path):
                    parts = inc.split("/")
                    top = parts[0]
                    if top == "engine":
                        layer = parts[1] if len(parts) > 2 else None
                        if layer:
                            used.add("engine_" + layer)
                        if layer and layer not in linked_layers:
                            self.error(path, line, "%s includes %s but does not name engine_%s in DEPENDS"
                                       % (module, inc, layer))
                        continue
                    if top == module or top not in depends:
                        continue
                    used.add(top)
                    graph[module].add(top)
                    inner = parts[1:-1]
                    # A Binding/ folder is the binding layer wherever it sits (a binder's namespace
                    # may lie inside the implementation's, Impl/Default/Currency/Binding/).
                    if "Binding" not in inner and IMPLEMENTATION_FOLDERS & set(inner):
                        self.error(path, line, "%s includes %s, an implementation header of %s; use its Api/"
                                   % (module, inc, top))
                    elif "Binding" in inner and module not in COMPOSITION_ROOTS:
                        self.error(path, line, "%s includes %s, a binding header of %s; only the composition "
                                   "roots (%s) use other modules' Binding/"
                                   % (module, inc, top, ", ".join(sorted(COMPOSITION_ROOTS))))
                    if top not in depends[module]:
                        self.error(path, line, "%s includes %s but does not name %s in DEPENDS"
                                   % (module, inc, top))
            for unused in sorted(depends[module] - used):
                self.error(cmake, 0, "%s names %s in DEPENDS but never includes it; drop it (a module links "
                           "what it names)" % (module, unused))
            if module not in COMPOSITION_ROOTS | ROOT_USERS:
                for root in sorted(depends[module] & COMPOSITION_ROOTS):
                    self.error(cmake, 0, "%s depends on %s, a composition root (which builds most of the game); "
                               "use the module that holds what it needs" % (module, root))
        cycle = find_cycle(graph)
        if cycle:
            self.error(src, 0, "game modules depend on each other: %s" % " -> ".join(cycle))

    # ---- benchmarks ----

    def check_bench(self):
        bench = os.path.join(self.root, "bench")
        src = os.path.join(self.root, "src")
        if not os.path.isdir(bench):
            return
        for path in sources(bench):
            for line, inc in includes(path):
                parts = inc.split("/")
                inner = parts[1:-1]
                if (os.path.isdir(os.path.join(src, parts[0])) and "Binding" not in inner
                        and IMPLEMENTATION_FOLDERS & set(inner)):
                    self.error(path, line, "a benchmark includes %s, an implementation header of %s; use its Api/"
                               % (inc, parts[0]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args()
    checker = Checker(os.path.abspath(args.root))
    checker.check_engine()
    checker.check_modules()
    checker.check_bench()
    checker.check_headers()
    checker.check_log_lines()
    for line in checker.errors:
        print(line)
    if checker.errors:
        print("%d dependency violation(s)." % len(checker.errors))
        return 1
    print("Dependencies: game modules, engine layers and headers follow the rules.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
