#include "ZarvoApp.DataSaving/Impl/JsonFileSaveService.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"
#include "engine/data/TypeFields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <limits>
#include <unistd.h>

namespace {

using ZarvoApp::DataSaving::Api::ISaveable;
using ZarvoApp::DataSaving::Api::SaveTypes;
using ZarvoApp::DataSaving::Impl::JsonFileSaveService;
namespace fs = std::filesystem;

// A currency-sized record with constructor values that differ from a zeroed object.
struct Wallet : ISaveable {
  ENGINE_CLASS_NAME("Tests.Saving.Wallet")
  std::string Id = "soft";
  double Amount = 10.0;
  int32_t Level = 1;
  std::string GetPath() const override { return "balance/currency/" + Id; }
  bool IsExplicitSavingEnabled() const override { return false; }
};
// Has the fields and the path of Wallet, so both use the same file; only the saving mode differs.
struct ExplicitWallet : Wallet {
  ENGINE_CLASS_NAME("Tests.Saving.ExplicitWallet")
  bool IsExplicitSavingEnabled() const override { return true; }
};
// Shares the default Wallet's path, so its failing save aims at a file that an earlier Wallet save
// has made.
struct NotUtf8 : ISaveable {
  ENGINE_CLASS_NAME("Tests.Saving.NotUtf8")
  std::string Id = "\xff\xfe";
  std::string GetPath() const override { return "balance/currency/soft"; }
  bool IsExplicitSavingEnabled() const override { return false; }
};
// Not an ISaveable: it has no path of its own and is saved inside a record or a list.
struct Item {
  ENGINE_CLASS_NAME("Tests.Saving.Item")
  std::string Name;
  int32_t Count = 0;
};
// A record holding a record and lists, saved with type names.
struct Order : ISaveable {
  ENGINE_CLASS_NAME("Tests.Saving.Order")
  Item Main{"burger", 1};
  std::vector<Item> Sides;
  std::vector<float> Prices;
  std::string GetPath() const override { return "orders/last"; }
  bool IsExplicitSavingEnabled() const override { return true; }
};
// Has a float member, for numbers that fit a double but not a float.
struct Timer : ISaveable {
  ENGINE_CLASS_NAME("Tests.Saving.Timer")
  float Length = 0;
  std::string GetPath() const override { return "General/timer"; }
  bool IsExplicitSavingEnabled() const override { return false; }
};

class JsonFileSaveServiceTest : public ::testing::Test {
 protected:
  // Struct gives the fields, and their order here is the order in the file. SaveTypes::Register is
  // called for the types whose names appear in explicitly saved files.
  static void SetUpTestSuite() {
    engine::TypeRegistry::Struct<Wallet>()
        .Field("Id", &Wallet::Id).Field("Amount", &Wallet::Amount).Field("Level", &Wallet::Level);
    // Adds no fields of its own; Id, Amount and Level come from the registration of Wallet.
    engine::TypeRegistry::Struct<ExplicitWallet>().Base<Wallet>();
    engine::TypeRegistry::Struct<NotUtf8>().Field("Id", &NotUtf8::Id);
    engine::TypeRegistry::Struct<Item>().Field("Name", &Item::Name).Field("Count", &Item::Count);
    // The argument becomes the part after the comma in "$type": the class name, then this text,
    // gives "Tests.Saving.ExplicitWallet, Tests.Saving".
    SaveTypes::Register<ExplicitWallet>("Tests.Saving");
    SaveTypes::Register<Item>("Tests.Saving");
    engine::TypeRegistry::Struct<Timer>().Field("Length", &Timer::Length);
    engine::TypeRegistry::Struct<Order>()
        .Field("Main", &Order::Main).Field("Sides", &Order::Sides).Field("Prices", &Order::Prices);
    SaveTypes::Register<Order>("Tests.Saving");
  }
  // The process id and the test name keep runs apart. The folder is removed but not created, so
  // the first save of a test has to create it.
  void SetUp() override {
    _dir = fs::temp_directory_path() / ("snackora-save-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    _oldData = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(_dir.string());
  }
  void TearDown() override {
    engine::Application::SetPersistentDataPath(_oldData);
    fs::remove_all(_dir);
  }
  // A missing file gives a marker text instead of an error, so a failed comparison shows plainly
  // that nothing was written.
  std::string Read(const std::string& path) { return engine::FileSystem::ReadFile(_dir / (path + ".data")).value_or("<missing>"); }
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((_dir / (path + ".data")).parent_path());
    // Binary mode keeps the bytes as given. The stream is a temporary that closes at the end of
    // the statement, so the text is in the file before the service reads it.
    std::ofstream(_dir / (path + ".data"), std::ios::binary) << text;
  }

  fs::path _dir;
  std::string _oldData;
  JsonFileSaveService _service;
  engine::ScopedLogCapture _log;
};

TEST_F(JsonFileSaveServiceTest, FirstSaveCreatesFoldersAndWritesCompactMembersInOrder) {
  Wallet w;
  w.Id = "gold";
  w.Amount = 12.5;
  ASSERT_TRUE(_service.Save(w));
  EXPECT_EQ(Read("balance/currency/gold"), R"({"Id":"gold","Amount":12.5,"Level":1})");
  std::string file = (_dir / "balance/currency/gold.data").string();
  EXPECT_TRUE(_log->Contains(engine::LogLevel::Info, "File saved to: " + file)) << _log->Dump();

  auto loaded = std::make_shared<Wallet>();
  // The load path is built from Id; left at "soft", it would look for a different file.
  loaded->Id = "gold";
  ASSERT_TRUE(_service.Load(loaded));
  EXPECT_EQ(loaded->Amount, 12.5);
}

TEST_F(JsonFileSaveServiceTest, MissingFileLeavesDataAndFreshLoadGivesDefaults) {
  auto data = std::make_shared<Wallet>();
  data->Amount = 99;
  // A second pointer to the same object, so the comparison below also notices a replacement that
  // holds equal values.
  auto before = data;
  EXPECT_FALSE(_service.Load("General/none", data, false));
  EXPECT_EQ(data, before);
  EXPECT_EQ(data->Amount, 99);
  EXPECT_TRUE(_log->Contains(engine::LogLevel::Info, "File doesn't exists: " + (_dir / "General/none.data").string()))
      << _log->Dump();

  // Starts as true so that the false expected below must have been written by the load.
  bool success = true;
  auto fresh = _service.Load<Wallet>(success);
  EXPECT_FALSE(success);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->Amount, 10.0);
}

TEST_F(JsonFileSaveServiceTest, FileContentCases) {
  struct Case {
    const char* name;
    const char* text;
    bool result;
    bool absent;       // loaded object absent (file held null)
    double amount;     // of the loaded object, or of the untouched one on failure
    int32_t level;
  };
  // In the failing rows -1 stands for the values planted in the loop, which must survive. In the
  // succeeding rows a member absent from the file has its constructor value: {"Amount":7.0} gives
  // level 1, not the planted -1, so a load fills a new object and not the caller's.
  const Case cases[] = {
      {"null", "null", true, true, 0, 0},
      {"extra member ignored", R"({"Id":"soft","Amount":3.0,"Level":4,"Colour":"red"})", true, false, 3.0, 4},
      {"missing member keeps constructor value", R"({"Amount":7.0})", true, false, 7.0, 1},
      {"empty object", "{}", true, false, 10.0, 1},
      {"malformed", R"({"Amount":)", false, false, -1, -1},
      {"another type (list)", "[1,2]", false, false, -1, -1},
      {"member of the wrong kind", R"({"Amount":"lots"})", false, false, -1, -1},
      {"empty file", "", false, false, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the error line of an earlier case could satisfy the search for this one.
    _log->Clear();
    Write("balance/currency/soft", c.text);
    auto data = std::make_shared<Wallet>();
    data->Amount = -1;
    data->Level = -1;
    bool ok = _service.Load(data);
    EXPECT_EQ(ok, c.result);
    if (c.absent) {
      // "null" is valid JSON, so the load succeeds and empties the pointer. Callers have to check
      // for null even after a true result.
      EXPECT_EQ(data, nullptr);
      continue;
    }
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Amount, c.amount);
    EXPECT_EQ(data->Level, c.level);
    if (!c.result) {
      // Only the start of the message is compared; the parser's own text after the line break is
      // left open.
      std::string prefix = "Couldn't load and parse: " + (_dir / "balance/currency/soft.data").string() + ":\n";
      bool found = false;
      for (auto& l : _log->lines) found |= l.level == engine::LogLevel::Error && l.text.rfind(prefix, 0) == 0;
      EXPECT_TRUE(found) << _log->Dump();
    }
  }
}

// Numbers too large for the member they are read into are damage, like a member of the wrong
// kind: the load fails with its error line and the caller takes its fallback (narrowed, they
// would read as level 3 and an infinite float).
TEST_F(JsonFileSaveServiceTest, NumbersOutOfTheMembersRangeFailToLoad) {
  // 4294967299 is 2^32 + 3, so cutting it to 32 bits would leave 3; -4294967296 is -2^32 and would
  // leave 0. Either would pass for a real level, which is why the level must stay at its
  // constructor value 1.
  for (const char* text : {R"({"Level":4294967299})", R"({"Level":-4294967296})"}) {
    SCOPED_TRACE(text);
    Write("balance/currency/soft", text);
    auto data = std::make_shared<Wallet>();
    EXPECT_FALSE(_service.Load(data));
    EXPECT_EQ(data->Level, 1);
  }
  // A float ends near 3.4e38, so 1e300 parses as a double but has no finite float value.
  Write("General/timer", R"({"Length":1e300})");
  auto timer = std::make_shared<Timer>();
  EXPECT_FALSE(_service.Load(timer));
  EXPECT_EQ(timer->Length, 0.0f);
}

TEST_F(JsonFileSaveServiceTest, UnreadableFileIsKeptAsACopyBeforeTheNextSaveReplacesIt) {
  // Cut off in the middle of a member name, as by an interrupted write. The amount differs from
  // the default 10, so the copy cannot be confused with the file saved afterwards.
  const std::string damaged = R"({"Id":"soft","Amount":123456.0,"Lev)";
  Write("balance/currency/soft", damaged);
  auto data = std::make_shared<Wallet>();
  EXPECT_FALSE(_service.Load(data));
  ASSERT_TRUE(_service.Save(*data));  // the game goes on with the default and saves it
  EXPECT_EQ(Read("balance/currency/soft"), R"({"Id":"soft","Amount":10.0,"Level":1})");
  EXPECT_EQ(engine::FileSystem::ReadFile(_dir / "balance/currency/soft.data.corrupt"), damaged);
  EXPECT_NE(_log->Dump().find("kept a copy of the unreadable file as"), std::string::npos) << _log->Dump();

  // A second damaged file does not replace the first copy; a missing file leaves no copy.
  Write("balance/currency/soft", "[]");
  EXPECT_FALSE(_service.Load(data));
  EXPECT_EQ(engine::FileSystem::ReadFile(_dir / "balance/currency/soft.data.corrupt"), damaged);
  // No save comes between the failed load and this check, so the copy is made by the load itself,
  // under a numbered name because the first one is taken.
  EXPECT_EQ(engine::FileSystem::ReadFile(_dir / "balance/currency/soft.data.corrupt.1"), "[]");
  EXPECT_FALSE(_service.Load("balance/currency/none", data, false));
  // A file that does not exist also fails to load, but there is nothing to keep.
  EXPECT_FALSE(fs::exists(_dir / "balance/currency/none.data.corrupt"));
}

TEST_F(JsonFileSaveServiceTest, ExplicitModeNamesTypesInBothDirections) {
  ExplicitWallet w;
  w.Amount = 2;
  ASSERT_TRUE(_service.Save(w));
  std::string text = Read("balance/currency/soft");
  // "$type" has to come first, followed by the members as in plain mode. Amount is a double, so 2
  // is written as 2.0, while the integer Level has no decimal point.
  EXPECT_EQ(text, R"({"$type":"Tests.Saving.ExplicitWallet, Tests.Saving","Id":"soft","Amount":2.0,"Level":1})");

  // Starts empty. The load still finds the file, because it lies at the path of a default wallet,
  // balance/currency/soft.
  std::shared_ptr<ExplicitWallet> back;
  ASSERT_TRUE(_service.Load(back));
  EXPECT_EQ(back->Amount, 2.0);

  // A file that names another type is not an ExplicitWallet.
  Write("balance/currency/soft", R"({"$type":"Tests.Saving.Item, Tests.Saving","Amount":5.0})");
  auto keep = std::make_shared<ExplicitWallet>();
  EXPECT_FALSE(_service.Load(keep));
  // Still the constructor value: the 5.0 in the file must not get through when the type name does
  // not match.
  EXPECT_EQ(keep->Amount, 10.0);

  // Lists become {"$type", "$values"}; each element names its type first.
  std::vector<Item> items{{"fries", 2}, {"cola", 1}};
  // A vector has neither GetPath nor a saving mode of its own, so both are passed as arguments.
  ASSERT_TRUE(_service.Save("lists/items", items, true));
  EXPECT_EQ(Read("lists/items"),
            R"({"$type":"System.Collections.Generic.List`1[[Tests.Saving.Item, Tests.Saving]], mscorlib",)"
            R"("$values":[{"$type":"Tests.Saving.Item, Tests.Saving","Name":"fries","Count":2},)"
            R"({"$type":"Tests.Saving.Item, Tests.Saving","Name":"cola","Count":1}]})");
  std::shared_ptr<std::vector<Item>> list;
  ASSERT_TRUE(_service.Load("lists/items", list, true));
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[1].Name, "cola");

  // Without explicit saving the same list is a bare array.
  ASSERT_TRUE(_service.Save("lists/plain", items, false));
  EXPECT_EQ(Read("lists/plain"), R"([{"Name":"fries","Count":2},{"Name":"cola","Count":1}])");
}

TEST_F(JsonFileSaveServiceTest, ExplicitModeNamesEveryNestedObject) {
  Order o;
  o.Sides = {{"fries", 2}};
  o.Prices = {1.5f};
  ASSERT_TRUE(_service.Save(o));
  // Expected both for Main and for the element of Sides: an object names its type wherever it is
  // nested.
  const std::string item = R"("$type":"Tests.Saving.Item, Tests.Saving")";
  EXPECT_EQ(Read("orders/last"),
            R"({"$type":"Tests.Saving.Order, Tests.Saving","Main":{)" + item + R"(,"Name":"burger","Count":1},)"
            R"("Sides":{"$type":"System.Collections.Generic.List`1[[Tests.Saving.Item, Tests.Saving]], mscorlib",)"
            R"("$values":[{)" + item + R"(,"Name":"fries","Count":2}]},)"
            R"("Prices":{"$type":"System.Collections.Generic.List`1[[System.Single, mscorlib]], mscorlib","$values":[1.5]}})");

  std::shared_ptr<Order> back;
  ASSERT_TRUE(_service.Load(back));
  EXPECT_EQ(back->Main.Name, "burger");
  ASSERT_EQ(back->Sides.size(), 1u);
  EXPECT_EQ(back->Sides[0].Count, 2);
  // 1.5 has an exact binary form, so comparing floats for equality is sound here. In the file the
  // number stands bare; only the list around it names the element type.
  EXPECT_EQ(back->Prices, std::vector<float>{1.5f});

  // A nested object naming the wrong type fails the whole load; the caller's object is kept.
  Write("orders/last", R"({"$type":"Tests.Saving.Order, Tests.Saving",)"
                       R"("Main":{"$type":"Tests.Saving.Wallet, Tests.Saving","Name":"x"}})");
  auto keep = std::make_shared<Order>();
  EXPECT_FALSE(_service.Load(keep));
  // The outer type was right, yet "x" must not show up here: a failure deep inside the record must
  // not leave a half-filled object with the caller.
  EXPECT_EQ(keep->Main.Name, "burger");
}

TEST_F(JsonFileSaveServiceTest, PathsLeavingTheDataFolderAreRefused) {
  // "a/../../b" goes down one folder and then up two, so looking only at the start of a path would
  // miss it. An absolute path would replace the data folder when the two are joined. The last
  // entry needs its explicit length of 3, since otherwise the string would end at the zero byte
  // and be just "a".
  for (const std::string& path : std::vector<std::string>{"../outside", "/tmp/abs", "a/../../b", "a\\b", std::string("a\0b", 3)}) {
    SCOPED_TRACE(path);
    _log->Clear();
    Wallet w;
    EXPECT_FALSE(_service.Save(path, w, false));
    ASSERT_FALSE(_log->lines.empty());
    EXPECT_EQ(_log->lines.back().level, engine::LogLevel::Error);
    EXPECT_EQ(_log->lines.back().text.rfind("Couldn't write file " + path + ":", 0), 0u) << _log->Dump();

    auto data = std::make_shared<Wallet>();
    EXPECT_FALSE(_service.Load(path, data, false));
    // The same path is refused for reading too, under the message used for loads that fail.
    EXPECT_EQ(_log->lines.back().text.rfind("Couldn't load and parse: ", 0), 0u) << _log->Dump();
  }
  // "../outside" seen from the data folder is this file in its parent.
  EXPECT_FALSE(fs::exists(_dir.parent_path() / "outside.data"));
}

TEST_F(JsonFileSaveServiceTest, ASaveThatIsNoRegularFileOfASavesSizeIsRefusedWithoutReadingIt) {
  const fs::path file = _dir / "balance/currency/soft.data";
  const fs::path outside = _dir.string() + "-outside.data";
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string reason;
  };
  const Case cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "it is not a regular file"},
      {"a link to a device", [&] { fs::create_symlink("/dev/zero", file); }, "it is a symbolic link"},
      {"a link out of the folder",
       [&] {
         std::ofstream(outside) << R"({"Id":"soft","Amount":1e6})";
         fs::create_symlink(outside, file);
       },
       "it is a symbolic link"},
      {"a sparse file of 200 GB",
       [&] {
         std::ofstream(file) << "{";
         fs::resize_file(file, 200ull << 30);
       },
       "it has 214748364800 bytes, more than the 1048576 allowed for a save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(_dir);
    fs::create_directories(file.parent_path());
    c.make();
    _log->Clear();
    auto data = std::make_shared<Wallet>();
    EXPECT_FALSE(_service.Load(data));
    EXPECT_EQ(data->Amount, 10.0);
    EXPECT_TRUE(_log->Contains(engine::LogLevel::Error, "Couldn't load and parse: " + file.string() +
                                                            ":\nthe file cannot be read: " + c.reason))
        << _log->Dump();
    // The next save replaces the file itself (a link is replaced, not written through).
    Wallet w;
    w.Amount = 3;
    EXPECT_TRUE(_service.Save(w));
    EXPECT_EQ(Read("balance/currency/soft"), R"({"Id":"soft","Amount":3.0,"Level":1})");
  }
  EXPECT_EQ(engine::FileSystem::ReadFile(outside).value_or(""), R"({"Id":"soft","Amount":1e6})");
  fs::remove(outside);
}

// Makes a save fail at different stages, first while the text is built and then while the file is
// written, and after each failure compares the file with the text of the first good save.
TEST_F(JsonFileSaveServiceTest, FailedSaveLeavesThePreviousFileIntact) {
  Wallet w;
  w.Amount = 1;
  ASSERT_TRUE(_service.Save(w));
  const std::string before = Read("balance/currency/soft");

  // Serialisation fails (a text member that is not UTF-8): nothing is written.
  NotUtf8 broken;
  EXPECT_FALSE(_service.Save(broken));
  EXPECT_EQ(_log->lines.back().text.rfind("Couldn't serialize file balance/currency/soft:", 0), 0u) << _log->Dump();
  EXPECT_EQ(Read("balance/currency/soft"), before);

  // A number that is not finite has no JSON form (it would be written as null, which no later
  // load accepts): the save is refused and the old file stays.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    Wallet notFinite;
    notFinite.Amount = bad;
    EXPECT_FALSE(_service.Save(notFinite));
    EXPECT_EQ(_log->lines.back().level, engine::LogLevel::Error);
    // The message names the member, so the record's bad value can be found from the log.
    EXPECT_EQ(_log->lines.back().text, "Couldn't serialize file balance/currency/soft:Amount is not a finite number")
        << _log->Dump();
    EXPECT_EQ(Read("balance/currency/soft"), before);
  }

  // The write itself fails half-way (its temporary file cannot be created): the old file stays.
  fs::path blocker = _dir / ("balance/currency/soft.data.tmp" + std::to_string(::getpid()));
  // A folder with the name of the save's temporary file keeps that file from being created. The
  // name, ".data.tmp" plus the process id, has to match the one the service uses, or the save
  // below would succeed.
  fs::create_directories(blocker);
  // Differs from the stored 1, so a write that got through would show in the comparison.
  w.Amount = 4;
  EXPECT_FALSE(_service.Save(w));
  EXPECT_EQ(_log->lines.back().text.rfind("Couldn't write file balance/currency/soft:", 0), 0u) << _log->Dump();
  EXPECT_EQ(Read("balance/currency/soft"), before);
}

}  // namespace
