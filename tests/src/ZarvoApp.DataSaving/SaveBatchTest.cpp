// Saves that belong together (a payment and what it bought): a batch of the JSON file service is
// on disk whole or not at all, also when the game dies in the middle of writing it.
#include "ZarvoApp.DataSaving/Impl/JsonFileSaveService.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"
#include "engine/data/TypeFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using ZarvoApp::DataSaving::Api::ISaveable;
using ZarvoApp::DataSaving::Api::SaveBatch;
using ZarvoApp::DataSaving::Impl::JsonFileSaveService;
namespace fs = std::filesystem;

// A saveable whose path is set per instance, so one type can stand for several files. The default
// path is the soft currency's file, which lets the load checks use a fresh Record as it is.
struct Record : ISaveable {
  ENGINE_CLASS_NAME("Tests.Batch.Record")
  std::string Path = "balance/currency/soft";
  double Amount = 0.0;
  std::string GetPath() const override { return Path; }
  bool IsExplicitSavingEnabled() const override { return false; }
};

class SaveBatchTest : public ::testing::Test {
 protected:
  // Registration gives the JSON its one key. Path is not registered, so a saved 4000 is expected
  // as {"Amount":4000.0} with no path in it.
  static void SetUpTestSuite() { engine::TypeRegistry::Struct<Record>().Field("Amount", &Record::Amount); }
  void SetUp() override {
    // The process id and the test's name keep test processes that run side by side out of each
    // other's folder.
    _dir = fs::temp_directory_path() / ("snackora-batch-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    // The data path is shared by the whole process, so the old one is read before it is replaced
    // and TearDown puts it back.
    _oldData = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(_dir.string());
  }
  void TearDown() override {
    engine::Application::SetPersistentDataPath(_oldData);
    fs::remove_all(_dir);
  }
  static Record Make(const std::string& path, double amount) {
    Record r;
    r.Path = path;
    r.Amount = amount;
    return r;
  }
  // An absent file reads as "<missing>", so the same comparison checks content and absence, and a
  // failure prints which of them it met.
  std::string Read(const std::string& path) { return engine::FileSystem::ReadFile(_dir / (path + ".data")).value_or("<missing>"); }
  void WriteRaw(const fs::path& file, const std::string& text) {
    // An ofstream does not create folders, and the tests delete _dir before they write into it.
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // service looks for it.
    std::ofstream(file, std::ios::binary) << text;
  }
  fs::path Journal() const { return _dir / JsonFileSaveService::JOURNAL_NAME; }

  fs::path _dir;
  std::string _oldData;
  engine::ScopedLogCapture _log;
};

TEST_F(SaveBatchTest, ABatchIsWrittenAtItsOutermostEndWithTheLastStateOfEachFile) {
  JsonFileSaveService service;
  {
    // Declared after the service, so it ends first; the closing brace of this scope is what ends
    // the batch.
    SaveBatch purchase(&service);
    ASSERT_TRUE(service.Save(Make("balance/currency/soft", 7000)));
    ASSERT_TRUE(service.Save(Make("balance/upgrades/unit_model_counter_second", 1)));
    {
      SaveBatch inner(&service);
      ASSERT_TRUE(service.Save(Make("balance/currency/soft", 4000)));  // the payment, saved again
    }
    // The inner batch has ended here while the outer one is still open. The soft currency was
    // saved as 7000 and then 4000, and neither may be on disk yet.
    EXPECT_EQ(Read("balance/currency/soft"), "<missing>") << "an inner batch writes nothing";
    EXPECT_EQ(Read("balance/upgrades/unit_model_counter_second"), "<missing>");
  }
  EXPECT_EQ(Read("balance/currency/soft"), R"({"Amount":4000.0})");
  EXPECT_EQ(Read("balance/upgrades/unit_model_counter_second"), R"({"Amount":1.0})");
  EXPECT_FALSE(fs::exists(Journal())) << "the journal goes once the files are written";
  // Outside a batch every save is written at once again.
  ASSERT_TRUE(service.Save(Make("balance/currency/soft", 3000)));
  EXPECT_EQ(Read("balance/currency/soft"), R"({"Amount":3000.0})");
}

TEST_F(SaveBatchTest, AJournalLeftByAKilledRunIsFinishedBeforeAnythingIsReadOrWritten) {
  // The run died after its journal was written and before (or while) the files were replaced.
  for (const bool firstCallIsASave : {false, true}) {
    SCOPED_TRACE(firstCallIsASave ? "first call: a save" : "first call: a load");
    fs::remove_all(_dir);
    // The old 7000 differs from the journal's 4000, so reading 4000 later proves the journal was
    // applied. The upgrade has no old file, so finishing must create it too.
    WriteRaw(_dir / "balance/currency/soft.data", R"({"Amount":7000.0})");
    // Each entry holds a save path without ".data" and the file's whole text as an escaped string.
    WriteRaw(Journal(), R"([{"path":"balance/currency/soft","text":"{\"Amount\":4000.0}"},)"
                        R"({"path":"balance/upgrades/unit_model_counter_second","text":"{\"Amount\":1.0}"}])");
    JsonFileSaveService next;  // the next start
    if (firstCallIsASave) {
      // This path is not in the journal, so the two journaled files checked below can only come
      // from finishing the batch.
      ASSERT_TRUE(next.Save(Make("General/session_clock", 5)));
      EXPECT_EQ(Read("General/session_clock"), R"({"Amount":5.0})");
    } else {
      auto soft = std::make_shared<Record>();
      ASSERT_TRUE(next.Load(soft));
      EXPECT_EQ(soft->Amount, 4000) << "the payment of the interrupted purchase";
    }
    EXPECT_EQ(Read("balance/currency/soft"), R"({"Amount":4000.0})");
    EXPECT_EQ(Read("balance/upgrades/unit_model_counter_second"), R"({"Amount":1.0})") << "and what it bought";
    EXPECT_FALSE(fs::exists(Journal()));
    EXPECT_TRUE(_log->Contains(engine::LogLevel::Warning,
                               "JsonFileSaveService: finished a save batch the last run left half-written (2 files: "
                               "balance/currency/soft, balance/upgrades/unit_model_counter_second)."))
        << _log->Dump();
    // Later saves are not undone by the journal.
    ASSERT_TRUE(next.Save(Make("balance/currency/soft", 3900)));
    // If the journal were applied a second time, this load would give 4000 instead of 3900.
    auto again = std::make_shared<Record>();
    ASSERT_TRUE(next.Load(again));
    EXPECT_EQ(again->Amount, 3900);
  }
}

TEST_F(SaveBatchTest, AJournalThatDoesNotReadIsSetAsideAndTouchesNothing) {
  // Three ways to be unreadable: JSON cut off in the middle, a path that climbs out of the data
  // folder, and a lone object where a list of entries belongs.
  for (const char* bad : {"[{\"path\":\"balance/curr", R"([{"path":"../outside","text":"{}"}])",
                          R"({"path":"balance/currency/soft"})"}) {
    SCOPED_TRACE(bad);
    fs::remove_all(_dir);
    WriteRaw(_dir / "balance/currency/soft.data", R"({"Amount":7000.0})");
    WriteRaw(Journal(), bad);
    JsonFileSaveService next;
    auto soft = std::make_shared<Record>();
    ASSERT_TRUE(next.Load(soft));
    EXPECT_EQ(soft->Amount, 7000);
    EXPECT_FALSE(fs::exists(Journal()));
    EXPECT_TRUE(fs::exists(_dir / (std::string(JsonFileSaveService::JOURNAL_NAME) + ".corrupt"))) << "kept for a look";
    // Joined to the data folder, "../outside" would land beside it, in the parent folder.
    EXPECT_FALSE(fs::exists(_dir.parent_path() / "outside.data"));
    EXPECT_TRUE(std::any_of(_log->lines.begin(), _log->lines.end(), [](const auto& l) {
      // Matching stops at the opening bracket, so the reason given after it may differ for each
      // bad text.
      return l.level == engine::LogLevel::Error && l.text.find("save_batch.journal cannot be read (") != std::string::npos;
    })) << _log->Dump();
  }
}

}  // namespace
