// The whole game as `snackora --headless --seconds 3600 --seed 1` runs it, in a fresh data folder
// on the build's disk: "sim_per_wall" is simulated seconds per wall-clock second (the goal is at
// least 750). /1 runs it under eatmydata, which makes fdatasync free: the difference between the
// two is what the saves' syncs cost. The game is the program built beside this one
// (../app/snackora from the benchmark's own folder); without eatmydata on the PATH the /1 run is
// skipped (scripts/setup --bench installs it).
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kSimulatedSeconds = 3600;

std::filesystem::path GameProgram() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return self.parent_path().parent_path() / "app" / "snackora";
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string dirs = path;
  for (size_t start = 0; start <= dirs.size();) {
    size_t colon = dirs.find(':', start);
    if (colon == std::string::npos) colon = dirs.size();
    if (access((dirs.substr(start, colon - start) + "/" + program).c_str(), X_OK) == 0) return true;
    start = colon + 1;
  }
  return false;
}

/// Runs the program with `args`, its output thrown away; the exit status (-1 when it did not run).
int Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (child < 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_HeadlessRun3600s(benchmark::State& state) {
  const bool withoutSyncs = state.range(0) != 0;
  const std::filesystem::path game = GameProgram();
  if (access(game.c_str(), X_OK) != 0) {
    state.SkipWithError(("no game program at " + game.string()).c_str());
    return;
  }
  if (withoutSyncs && !OnPath("eatmydata")) {
    state.SkipWithError("eatmydata is not installed (scripts/setup --bench)");
    return;
  }
  // On the disk the build is on (the temporary folder may be a RAM disk).
  const std::filesystem::path data = game.parent_path().parent_path() / ("headless-bench-data-" + std::to_string(getpid()));
  double wall = 0.0;
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::vector<std::string> args;
    if (withoutSyncs) args.push_back("eatmydata");
    for (const char* a : {"--headless", "--seconds", "3600", "--seed", "1", "--log-level", "error"}) args.emplace_back(a);
    args.insert(args.begin() + (withoutSyncs ? 1 : 0), game.string());
    args.push_back("--data-dir");
    args.push_back(data.string());
    const auto t0 = std::chrono::steady_clock::now();
    const int rc = Run(args);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(seconds);
    wall += seconds;
    if (rc != 0) {
      state.SkipWithError(("the headless run exited with " + std::to_string(rc)).c_str());
      break;
    }
  }
  std::filesystem::remove_all(data);
  if (wall > 0.0) state.counters["sim_per_wall"] = kSimulatedSeconds * static_cast<double>(state.iterations()) / wall;
}
BENCHMARK(BM_HeadlessRun3600s)->ArgName("eatmydata")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
