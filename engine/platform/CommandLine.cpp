/*
 * Turns argv into a LaunchOptions in one pass from left to right, and holds the help text. The
 * loop matches each argument against a chain of option names; small lambdas share its index, take
 * the next argument as the value and add a message when it is missing or bad. Parsing carries on
 * after a mistake, so one run can report several. A caller has to look at errors before using the
 * other fields, because a rejected number may already have been written to its field.
 */
#include "engine/platform/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
// Succeeds when the whole string is one number: both branches compare where parsing stopped with
// the end, so "12x" fails. The integer branch has stored 12 by then, so the result must be checked
// before out is used.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  const char* b = s.data();
  const char* e = s.data() + s.size();
  if constexpr (std::is_floating_point_v<T>) {
    char* end = nullptr;
    double v = std::strtod(b, &end);
    // The empty test is needed because strtod on "" stops at the end too and would pass as 0. A
    // value too large for a double, such as "1e999", comes back infinite and is refused here.
    if (end != e || s.empty() || !std::isfinite(v)) return false;  // "nan" and "inf" are no durations
    out = static_cast<T>(v);
    return true;
  } else {
    // from_chars takes neither leading spaces nor a plus sign, and reports a value that doesn't
    // fit T as an error.
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
  }
}
}  // namespace

LaunchOptions ParseCommandLine(int argc, const char* const* argv) {
  LaunchOptions o;
  for (int i = 1; i < argc; ++i) {
    // A copy made before the lambdas move i, so messages name the option and not its value.
    std::string a = argv[i];
    auto value = [&](const char* what) -> std::string {
      if (i + 1 >= argc) {
        o.errors.push_back(a + " needs " + what);
        return {};
      }
      // Moving the loop's own index keeps the value from being read as an option next time round.
      // The argument is taken whatever it looks like, so "--seconds -5" reaches the range check.
      return argv[++i];
    };
    // A folder given as "" would silently mean the default one.
    auto folder = [&](const char* what) -> std::string {
      // Worked out before value() moves i. It separates an argument given as "" from a missing
      // one, which value() has already reported.
      const bool given = i + 1 < argc;
      std::string v = value(what);
      if (given && v.empty()) o.errors.push_back(a + ": the folder name is empty");
      return v;
    };
    // A number given as "" is no number: without this it would be ignored (--seconds "" ran for
    // ever).
    auto number = [&](const char* what) -> std::string {
      const bool given = i + 1 < argc;
      std::string v = value(what);
      if (given && v.empty()) o.errors.push_back(a + ": the value is empty, expected " + what);
      return v;
    };
    // An absent or empty value leaves the field's default, its error already recorded. A bad one
    // such as 90000 is reported and the field becomes 0.
    auto duration = [&](double& out, const char* what) {
      std::string v = number(what);
      if (v.empty()) return;
      if (!ParseNumber(v, out) || out < 0 || out > kMaxSimulatedSeconds) {
        o.errors.push_back(a + ": 0 to " + std::to_string(static_cast<int>(kMaxSimulatedSeconds)) +
                           " seconds (a simulated day), got " + v);
        out = 0;
      }
    };
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--dev") o.dev = true;
    else if (a == "--mute") o.mute = true;
    else if (a == "--seconds") {
      duration(o.seconds, "a number of seconds");
    } else if (a == "--frames") {
      std::string v = number("a number of frames");
      if (!v.empty() && (!ParseNumber(v, o.frames) || o.frames < 0)) o.errors.push_back("--frames: not a count: " + v);
    } else if (a == "--fps") {
      std::string v = number("frames per second");
      // The lower bound also protects RunHeadless, which divides by fps.
      if (!v.empty() && (!ParseNumber(v, o.fps) || o.fps <= 0 || o.fps > 1000)) o.errors.push_back("--fps: 1 to 1000, got " + v);
    } else if (a == "--data-dir") o.dataDir = folder("a folder");
    else if (a == "--resources") o.resourcesDir = folder("a folder");
    else if (a == "--seed") {
      std::string v = number("a number");
      if (!v.empty()) {
        // A separate flag, since 0 is a valid seed. The field is unsigned 32-bit, so "-1" and
        // 4294967296 are both refused.
        o.hasSeed = ParseNumber(v, o.seed);
        if (!o.hasSeed) o.errors.push_back("--seed: not a number: " + v);
      }
    } else if (a == "--log-level") {
      std::string v = value("error, warning or info");
      if (v == "error") o.logLevel = LogLevel::Error;
      else if (v == "warning") o.logLevel = LogLevel::Warning;
      else if (v == "info") o.logLevel = LogLevel::Info;
      else if (!v.empty()) o.errors.push_back("--log-level: error, warning or info, got " + v);
    } else if (a == "--scene") o.scene = value("a scene name");
    else if (a == "--screenshot") o.screenshot = value("a PNG file");
    else if (a == "--at") {
      duration(o.screenshotAt, "a time in seconds");
    } else if (a == "--window") {
      std::string v = value("WIDTHxHEIGHT");
      auto x = v.find('x');
      int w = 0, h = 0;
      // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2",
      // which is no number. The size is stored after both halves pass, so a bad one keeps the
      // default.
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 16 ||
          h < 16 || w > 16384 || h > 16384)
        o.errors.push_back("--window: WIDTHxHEIGHT (16 to 16384), got " + v);
      else {
        o.width = w;
        o.height = h;
      }
    } else if (a == "--input") o.inputFile = value("a file of scripted input");
    else if (a == "--trace") o.traceFile = value("a file to write");
    else o.errors.push_back("unknown option " + a);
  }
  return o;
}

// A raw string, printed with its spacing as typed. The limits and defaults in it (86400, 60,
// 1280x720, 4) repeat kMaxSimulatedSeconds and LaunchOptions by hand and must be changed with
// them.
std::string UsageText() {
  return R"(Usage: snackora [options]

Snackora, an idle burger-restaurant game. Without options it opens the desktop window.

  --headless          run without a window on the simulated clock, as fast as the machine allows
  --seconds S         headless: stop after S simulated seconds (at most 86400)
  --frames N          headless: stop after N frames
  --fps N             frames per second of the simulated clock (default 60); the window's target rate
  --window WxH        window size, or the screen size a headless run simulates (default 1280x720)
  --screenshot FILE   render the frame at --at seconds of game time to a PNG file and exit
  --at S              game time of the screenshot (default 4, at most 86400)
  --input FILE        play scripted pointer and key input from FILE (see the README)
  --data-dir DIR      folder for saves, preferences and the log (default $XDG_DATA_HOME/Snackora);
                      one game at a time per folder
  --resources DIR     read scenes, templates, assets and pictures from DIR instead of the built-in
                      resources folder (try changed content without a rebuild)
  --seed N            seed of the game's random source (a headless run is then reproducible)
  --log-level L       error, warning or info (default info)
  --scene NAME        start in that scene instead of the first of the scene list (development)
  --dev               development build: the cheat menu (F2, or three fingers held 1 s, opens it)
                      and the developer gestures (a three-finger hold of 2 s)
  --mute              no sound this run (the saved sound settings stay); in the window the M key
                      turns sound off and on, and that choice is kept
  --trace FILE        write one JSON line per state change of every character and car to FILE
                      (time, id, from, to, place)
  --help              this text
)";
}

}  // namespace engine
