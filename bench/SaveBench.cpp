// One save of a currency-sized record through JsonFileSaveService, against the bare minimum the
// same file needs: the same bytes written to a temporary file and renamed over the target, with
// the same flushing. The argument is the flushing mode (0 none, 1 data, 2 data and folder).
// Both run in the same folder of the data disk ($SNACKORA_BENCH_DIR or the system temp folder).
#include "ZarvoApp.DataSaving/Binding/DataSavingBinder.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"
#include "engine/data/TypeFields.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::FileSystem::Flush;

struct BenchCurrency : ZarvoApp::DataSaving::Api::ISaveable {
  ENGINE_CLASS_NAME("Bench.BenchCurrency")
  std::string Id = "soft";
  double Amount = 1234567.25;
  std::string GetPath() const override { return "balance/currency/" + Id; }
  bool IsExplicitSavingEnabled() const override { return false; }
};

fs::path BenchFolder() {
  const char* env = std::getenv("SNACKORA_BENCH_DIR");
  fs::path dir = (env && *env) ? fs::path(env) : fs::temp_directory_path();
  dir /= "snackora-savebench-" + std::to_string(::getpid());
  fs::create_directories(dir / "balance/currency");
  return dir;
}

struct Setup {
  Setup() {
    engine::TypeRegistry::Struct<BenchCurrency>()
        .Field("Id", &BenchCurrency::Id)
        .Field("Amount", &BenchCurrency::Amount);
    engine::Debug::SetConsoleEnabled(false);  // the service logs every save
    folder = BenchFolder();
    engine::Application::SetPersistentDataPath(folder.string());
  }
  ~Setup() { fs::remove_all(folder); }
  fs::path folder;
};
Setup& S() {
  static Setup s;
  return s;
}

void BM_SaveServiceSave(benchmark::State& state) {
  auto flush = static_cast<Flush>(state.range(0));
  S();
  auto service = ZarvoApp::DataSaving::Binding::DataSavingBinder::MakeSaveService(flush);
  BenchCurrency currency;
  for (auto _ : state) {
    currency.Amount += 1.0;
    if (!service->Save(currency)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveServiceSave)->Arg(0)->Arg(1)->Arg(2);

// Baseline: the JSON text is made once outside the loop; only write, optional sync, rename.
void BM_BareWriteRename(benchmark::State& state) {
  auto flush = static_cast<Flush>(state.range(0));
  fs::path target = S().folder / "balance/currency/bare.data";
  std::string tmp = target.string() + ".tmp";
  const std::string bytes = R"({"Id":"soft","Amount":1234567.25})";
  for (auto _ : state) {
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      state.SkipWithError("write failed");
    if (flush != Flush::None) ::fdatasync(fd);
    ::close(fd);
    ::rename(tmp.c_str(), target.c_str());
    if (flush == Flush::DataAndFolder) {
      int dfd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ::fsync(dfd);
      ::close(dfd);
    }
  }
}
BENCHMARK(BM_BareWriteRename)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
