#include "engine/input/ScriptedInput.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/FileSystem.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <queue>
#include <sstream>

namespace engine {

namespace {

const char* KindName(ScriptAction::Kind k) {
  switch (k) {
    case ScriptAction::Kind::Tap: return "tap";
    case ScriptAction::Kind::Drag: return "drag";
    case ScriptAction::Kind::Pinch: return "pinch";
    case ScriptAction::Kind::Hold: return "hold";
    case ScriptAction::Kind::Key: return "key";
  }
  return "?";
}

bool ParseDouble(const std::string& s, double& out) {
  const char* b = s.data();
  const char* e = b + s.size();
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
  // No floating-point from_chars in the browser build; strtod also takes what from_chars refuses
  // (leading blanks or '+', hexadecimal), which is turned away first.
  if (b == e || *b == '+' || std::isspace(static_cast<unsigned char>(*b)) || s.find_first_of("xX") != std::string::npos)
    return false;
  char* end = nullptr;
  out = std::strtod(b, &end);
  return end == e && std::isfinite(out);
#else
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
#endif
}

struct LineParser {
  int line;
  std::vector<std::string> tokens;
  Vector2 screen;
  std::string error;

  bool Fail(std::string what) {
    if (error.empty()) error = "line " + std::to_string(line) + ": " + std::move(what);
    return false;
  }
  bool Number(size_t i, const char* what, double& out) {
    if (!ParseDouble(tokens[i], out)) return Fail(std::string(what) + " '" + tokens[i] + "' is not a number");
    return true;
  }
  bool Duration(size_t i, bool positive, double& out) {
    if (!Number(i, "duration", out)) return false;
    if (positive ? out <= 0.0 : out < 0.0)
      return Fail("duration " + tokens[i] + (positive ? " must be greater than 0" : " must not be negative"));
    return true;
  }
  bool Point(size_t i, Vector2& out) {
    double x = 0, y = 0;
    if (!Number(i, "x", x) || !Number(i + 1, "y", y)) return false;
    if (x < 0 || y < 0 || x > screen.x || y > screen.y)
      return Fail("point (" + tokens[i] + ", " + tokens[i + 1] + ") is outside the " + std::to_string(int(screen.x)) + "x" +
                  std::to_string(int(screen.y)) + " screen");
    out = Vector2(static_cast<float>(x), static_cast<float>(y));
    return true;
  }
  /// Argument count after "<time> <action>" must be one of `counts`.
  bool Args(std::initializer_list<size_t> counts, const char* usage) {
    size_t n = tokens.size() - 2;
    if (std::find(counts.begin(), counts.end(), n) != counts.end()) return true;
    return Fail(std::string(tokens[1]) + " takes " + usage + ", got " + std::to_string(n) + " value" + (n == 1 ? "" : "s"));
  }

  /// Every finger of a pinch or hold `width` px wide around `centre` must stay on the screen.
  bool FingersFit(const Vector2& centre, float width) {
    if (centre.x - width * 0.5f >= 0.0f && centre.x + width * 0.5f <= screen.x) return true;
    // Printed as floating point: a wild amount makes a width no int holds.
    char apart[64];
    std::snprintf(apart, sizeof apart, "%.0f px apart around x %.0f", static_cast<double>(width),
                  static_cast<double>(centre.x));
    return Fail(std::string("the fingers, ") + apart + ", would leave the screen");
  }

  bool Parse(ScriptAction& a) {
    a.line = line;
    if (tokens.size() < 2) return Fail("expected '<time> <action> ...', got '" + tokens[0] + "'");
    if (!Number(0, "time", a.time)) return false;
    if (a.time < 0) return Fail("time " + tokens[0] + " must not be negative");
    const std::string& verb = tokens[1];
    Vector2 centre = screen * 0.5f;
    if (verb == "tap") {
      a.kind = ScriptAction::Kind::Tap;
      if (!Args({2, 3}, "x y [duration]") || !Point(2, a.from)) return false;
      return tokens.size() == 5 ? Duration(4, false, a.duration) : true;
    }
    if (verb == "drag") {
      a.kind = ScriptAction::Kind::Drag;
      return Args({5}, "x0 y0 x1 y1 duration") && Point(2, a.from) && Point(4, a.to) && Duration(6, true, a.duration);
    }
    if (verb == "pinch") {
      a.kind = ScriptAction::Kind::Pinch;
      double amount = 0;
      if (!Args({2, 4}, "amount duration [x y]") || !Number(2, "amount", amount) || !Duration(3, true, a.duration)) return false;
      // Beyond this no screen fits the fingers anyway; it also keeps the float conversion exact.
      if (std::fabs(amount) > 1e6) return Fail("amount " + tokens[2] + " is wider than any screen");
      a.amount = static_cast<float>(amount);
      a.from = centre;
      if (tokens.size() == 6 && !Point(4, a.from)) return false;
      float start = std::max(ScriptedInput::kPinchStartDistance, -a.amount + ScriptedInput::kPinchStartDistance * 0.5f);
      return FingersFit(a.from, std::max(start, start + a.amount));
    }
    if (verb == "hold") {
      a.kind = ScriptAction::Kind::Hold;
      double n = 0;
      if (!Args({2, 4}, "fingers duration [x y]") || !Number(2, "fingers", n)) return false;
      if (n != std::floor(n) || n < 1 || n > Input::kMaxTouches)
        return Fail("fingers " + tokens[2] + " must be a whole number from 1 to " + std::to_string(Input::kMaxTouches));
      a.fingers = static_cast<int>(n);
      if (!Duration(3, false, a.duration)) return false;
      a.from = centre;
      if (tokens.size() == 6 && !Point(4, a.from)) return false;
      return FingersFit(a.from, ScriptedInput::kHoldFingerSpacing * static_cast<float>(a.fingers - 1));
    }
    if (verb == "key") {
      a.kind = ScriptAction::Kind::Key;
      if (!Args({1, 2}, "name [duration]")) return false;
      a.key = KeyFromName(tokens[2]);
      if (a.key == KeyCode::None) return Fail("unknown key '" + tokens[2] + "' (letters, digits, Space, Return, Escape, F1..F12, arrows...)");
      return tokens.size() == 4 ? Duration(3, false, a.duration) : true;
    }
    return Fail("unknown action '" + verb + "' (tap, drag, pinch, hold or key)");
  }
};

Event<const ScriptAction&>& Listeners() {
  static Event<const ScriptAction&> l;
  return l;
}
std::unique_ptr<ScriptedInput>& Current() {
  static std::unique_ptr<ScriptedInput> p;
  return p;
}

int FingersOf(const ScriptAction& a) {
  switch (a.kind) {
    case ScriptAction::Kind::Tap:
    case ScriptAction::Kind::Drag: return 1;
    case ScriptAction::Kind::Pinch: return 2;
    case ScriptAction::Kind::Hold: return a.fingers;
    case ScriptAction::Kind::Key: return 0;
  }
  return 0;
}

/// A touch screen reports at most Input::kMaxTouches fingers; an action that would put more
/// down at once is an error of its line (and its fingers are not counted for the ones after).
/// `result.actions` is in time order.
void RefuseFingersBeyondTheScreen(ScriptParseResult& result) {
  // Fingers of the actions under way, by the time they are lifted; an action without a
  // duration still holds its fingers for its frame, so it ends just after it starts.
  using Down = std::pair<double, int>;
  std::priority_queue<Down, std::vector<Down>, std::greater<>> down;
  int fingers = 0;
  std::vector<ScriptAction> kept;
  kept.reserve(result.actions.size());
  for (const ScriptAction& a : result.actions) {
    while (!down.empty() && down.top().first <= a.time) {
      fingers -= down.top().second;
      down.pop();
    }
    const int n = FingersOf(a);
    if (n > 0 && fingers + n > Input::kMaxTouches) {
      char at[32];
      std::snprintf(at, sizeof at, "%g", a.time);
      result.errors.push_back("line " + std::to_string(a.line) + ": " + std::to_string(fingers + n) +
                              " fingers would be down at once at " + at + " s; a touch screen reports at most " +
                              std::to_string(Input::kMaxTouches));
      continue;
    }
    if (n > 0) {
      fingers += n;
      down.emplace(a.time + std::max(a.duration, 1e-6), n);
    }
    kept.push_back(a);
  }
  result.actions = std::move(kept);
}

}  // namespace

std::string ScriptAction::Describe() const { return std::string(KindName(kind)) + " (line " + std::to_string(line) + ")"; }

ScriptParseResult ParseInputScript(std::string_view text, Vector2 screenSize) {
  ScriptParseResult result;
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is no part of line 1.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::istringstream in{std::string(text)};
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    LineParser p{lineNo, {}, screenSize, {}};
    std::istringstream words(raw);
    for (std::string w; words >> w;) p.tokens.push_back(w);
    if (p.tokens.empty()) continue;
    ScriptAction a;
    if (p.Parse(a)) result.actions.push_back(a);
    else result.errors.push_back(p.error);
  }
  std::stable_sort(result.actions.begin(), result.actions.end(),
                   [](const ScriptAction& x, const ScriptAction& y) { return x.time < y.time; });
  RefuseFingersBeyondTheScreen(result);
  return result;
}

// ---- player --------------------------------------------------------------------------------------

ScriptedInput::ScriptedInput(std::vector<ScriptAction> actions) : _actions(std::move(actions)) {
  for (auto& a : _actions) _playing.push_back(Playing{a});
  // In time order (the parser's already is), so the actions whose time has come are a prefix.
  std::stable_sort(_playing.begin(), _playing.end(),
                   [](const Playing& x, const Playing& y) { return x.action.time < y.action.time; });
}

ScriptedInput::~ScriptedInput() { Input::RemoveSource(this); }

bool ScriptedInput::PlayFile(const std::string& path) {
  return PlayFile(path, Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
}

bool ScriptedInput::PlayFile(const std::string& path, Vector2 screenSize) {
  // A regular file of a script's size: a device would never end, a FIFO never start.
  std::string why;
  std::optional<std::string> text = FileSystem::ReadFile(path, FileSystem::kInputScript, &why);
  if (!text) {
    Debug::LogError(engine::LogPrefix(ScriptedInput::kShortName, "PlayFile") + "cannot read the input script '" + path + "' (" + why + ").");
    return false;
  }
  ScriptParseResult r = ParseInputScript(*text, screenSize);
  if (!r.ok()) {
    // A file of a million bad lines would write a million error lines: the first few show
    // what is wrong, the count says how much.
    const size_t shown = std::min(r.errors.size(), kMaxErrorLines);
    for (size_t i = 0; i < shown; ++i) Debug::LogError(engine::LogPrefix(ScriptedInput::kShortName, "PlayFile") + path + " " + r.errors[i]);
    if (r.errors.size() > shown)
      Debug::LogError(engine::LogPrefix(ScriptedInput::kShortName, "PlayFile") + path + ": " + std::to_string(r.errors.size() - shown) +
                      " more malformed lines not shown");
    Debug::LogError(engine::LogPrefix(ScriptedInput::kShortName, "PlayFile") + path + " was not played: " + std::to_string(r.errors.size()) +
                    " malformed line" + (r.errors.size() == 1 ? "" : "s") + ".");
    return false;
  }
  size_t n = r.actions.size();
  Play(std::move(r.actions));
  Debug::Log("ScriptedInput: playing " + std::to_string(n) + " action" + (n == 1 ? "" : "s") + " from " + path);
  return true;
}

void ScriptedInput::Play(std::vector<ScriptAction> actions) {
  Current() = std::make_unique<ScriptedInput>(std::move(actions));
  Input::AddSource(Current().get());
}

void ScriptedInput::Stop() { Current().reset(); }

ScriptedInput* ScriptedInput::current() { return Current().get(); }

int32_t ScriptedInput::AddActionEndedListener(std::function<void(const ScriptAction&)> fn) {
  return Listeners().AddListener(std::move(fn));
}

void ScriptedInput::RemoveActionEndedListener(int32_t id) {
  Listeners().RemoveListener(id);
}

bool ScriptedInput::finished() const { return _nextWaiting == _playing.size() && _underWay.empty(); }

int32_t ScriptedInput::TakeFingerId() {
  // Scripted fingers use ids from 100 so they never meet the desktop mouse's finger. Ids come
  // back to the free list when their action ends; the lowest is taken first while the list
  // holds the initial run of ids.
  if (_freeFingerIds.empty()) return _nextFingerId++;
  int32_t id = _freeFingerIds.back();
  _freeFingerIds.pop_back();
  return id;
}

std::vector<Vector2> ScriptedInput::FingerPositions(const ScriptAction& a, float progress) const {
  switch (a.kind) {
    case ScriptAction::Kind::Tap: return {a.from};
    case ScriptAction::Kind::Drag: return {Vector2::Lerp(a.from, a.to, progress)};
    case ScriptAction::Kind::Pinch: {
      float start = std::max(kPinchStartDistance, -a.amount + kPinchStartDistance * 0.5f);
      float half = (start + a.amount * progress) * 0.5f;
      return {a.from - Vector2(half, 0.0f), a.from + Vector2(half, 0.0f)};
    }
    case ScriptAction::Kind::Hold: {
      std::vector<Vector2> out;
      float first = -kHoldFingerSpacing * static_cast<float>(a.fingers - 1) * 0.5f;
      for (int i = 0; i < a.fingers; ++i) out.push_back(a.from + Vector2(first + kHoldFingerSpacing * static_cast<float>(i), 0.0f));
      return out;
    }
    case ScriptAction::Kind::Key: return {};
  }
  return {};
}

void ScriptedInput::Begin(Playing& p) {
  const ScriptAction& a = p.action;
  if (a.kind == ScriptAction::Kind::Key) {
    Input::FeedKey(a.key, true);
  } else {
    auto pos = FingerPositions(a, 0.0f);
    for (auto& q : pos) {
      int32_t id = TakeFingerId();
      p.fingerIds.push_back(id);
      Input::FeedFingerDown(id, q);
    }
  }
  p.step = Step::Running;
}

void ScriptedInput::Advance(Playing& p, double t) {
  const ScriptAction& a = p.action;
  bool moving = a.kind == ScriptAction::Kind::Drag || a.kind == ScriptAction::Kind::Pinch;
  float progress = a.duration > 0 ? static_cast<float>(std::clamp((t - a.time) / a.duration, 0.0, 1.0)) : 1.0f;
  if (p.step == Step::Running && progress < 1.0f) {
    if (moving) {
      auto pos = FingerPositions(a, progress);
      for (size_t i = 0; i < pos.size(); ++i) Input::FeedFingerMove(p.fingerIds[i], pos[i]);
    }
    return;
  }
  if (p.step == Step::Running && moving) {
    // The last movement gets a frame of its own, so it is seen as a move before the lift.
    auto pos = FingerPositions(a, 1.0f);
    for (size_t i = 0; i < pos.size(); ++i) Input::FeedFingerMove(p.fingerIds[i], pos[i]);
    p.step = Step::Finishing;
    return;
  }
  if (a.kind == ScriptAction::Kind::Key) {
    Input::FeedKey(a.key, false);
  } else {
    auto pos = FingerPositions(a, 1.0f);
    for (size_t i = 0; i < pos.size(); ++i) Input::FeedFingerUp(p.fingerIds[i], pos[i]);
  }
  p.step = Step::Done;
}

void ScriptedInput::Ended(Playing& p) {
  for (auto id = p.fingerIds.rbegin(); id != p.fingerIds.rend(); ++id) _freeFingerIds.push_back(*id);
  p.fingerIds.clear();
  if (Listeners().empty()) Debug::Log("ScriptedInput: " + p.action.Describe() + " ended");
  Listeners().Invoke(p.action);
}

void ScriptedInput::Pump(double now) {
  if (_start < 0) _start = now;
  double t = now - _start;
  // A frame's work follows the actions under way (begun and not yet reported) and those whose
  // time has come, in script order, not the length of the script.
  while (_nextWaiting < _playing.size() && t >= _playing[_nextWaiting].action.time) _underWay.push_back(_nextWaiting++);
  for (size_t i : _underWay) Pump(_playing[i], t);
  std::erase_if(_underWay, [this](size_t i) { return _playing[i].reported; });
  if (!_reportedFinish && finished()) {
    _reportedFinish = true;
    Debug::Log("ScriptedInput: finished (" + std::to_string(_actions.size()) + " action" + (_actions.size() == 1 ? "" : "s") + ")");
  }
}

void ScriptedInput::Pump(Playing& p, double t) {
  if (p.step == Step::Done) {
    // Reported once Input has shown the release (the key up, the fingers gone or listed as ended).
    if (p.reported) return;
    bool stillDown = p.action.kind == ScriptAction::Kind::Key && Input::GetKey(p.action.key);
    for (int i = 0; i < Input::touchCount() && !stillDown; ++i) {
      Touch touch = Input::GetTouch(i);
      stillDown = std::find(p.fingerIds.begin(), p.fingerIds.end(), touch.fingerId) != p.fingerIds.end() &&
                  touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
    }
    if (stillDown) return;
    p.reported = true;
    Ended(p);
    return;
  }
  if (p.step == Step::Waiting) {
    if (t < p.action.time) return;
    Begin(p);
    if (p.action.duration > 0) return;
  }
  Advance(p, t);
}

}  // namespace engine
