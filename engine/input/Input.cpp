/*
 * Turns raw finger, mouse, wheel and key events into a snapshot that stays fixed between updates.
 * The feeding calls only append to a queue in one shared state object, so the queries see nothing
 * of an event until the next update has drained it. Each update first saves the old button and key
 * states, then applies the queue, then rebuilds the touch list, and the pressed and released
 * queries simply compare the saved states with the current ones. Events that must wait go back
 * into the queue for the following update.
 */
#include "engine/input/Input.h"
#include "engine/core/Assert.h"

#include "engine/input/PlatformInput.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <vector>

namespace engine {

namespace {

enum class EventKind { FingerDown, FingerMove, FingerUp, FingerCancel, MousePosition, MouseButton, Scroll, Key };

// One queued raw event. Which fields count depends on the kind: `down` is read for buttons and
// keys only, and the id stays 0 for mouse moves and the wheel.
struct Event {
  EventKind kind;
  int32_t id = 0;  ///< finger id, mouse button or key code
  // For a Scroll event this holds the wheel delta, not a place on the screen.
  Vector2 position;
  bool down = false;
};

// A finger tracked across frames. `previous` is where it was when the current frame began, and
// `lastChange` is the time of the last frame in which its phase was anything but Stationary.
struct Finger {
  int32_t id;
  Vector2 position;
  Vector2 previous;
  TouchPhase phase;
  double lastChange;
};

constexpr int kKeySlots = 512;
constexpr int kButtons = 3;

// `fingers` carries over from frame to frame, while `touches` is the list built from it for the
// queries. The `...Before` arrays hold the previous frame's states.
struct State {
  std::vector<Event> queue;
  std::vector<Event> deferred;
  std::vector<Finger> fingers;
  std::vector<Touch> touches;
  std::vector<IInputSource*> sources;
  Vector2 mouse;
  std::array<bool, kButtons> buttons{}, buttonsBefore{};
  Vector2 scrollAccum, scroll;
  std::array<bool, kKeySlots> keys{}, keysBefore{};
  bool attached = false;
};

State& S() {
  static State s;
  return s;
}

// Maps a key to its index in the key arrays, or -1 for None and for values outside them, so
// callers must test the result before indexing.
int KeySlot(KeyCode k) {
  int v = static_cast<int>(k);
  return v > 0 && v < kKeySlots ? v : -1;
}

// The pointer goes into the `fingers` vector, so it is good only until a finger is added or
// erased.
Finger* FindFinger(int32_t id) {
  for (auto& f : S().fingers)
    if (f.id == id) return &f;
  return nullptr;
}

// The frame state is rebuilt from the queue once per frame; an event that would undo a change
// made in the same frame (a finger lifted in the frame it went down, a key released in the frame
// it was pressed) waits for the next frame, and so does every later event of the same finger,
// button or key, so their order is kept.
void ProcessQueue(double now) {
  State& s = S();
  std::vector<Event> events;
  events.swap(s.queue);
  std::vector<Event>& later = s.deferred;
  later.clear();
  std::vector<std::pair<EventKind, int32_t>> held;  // (class of event, id) already deferred
  // The four finger kinds fold into one class, so a deferred up also holds back later moves and
  // downs of that finger. Finger 1, button 1 and key 1 still count as different things, because
  // the class is part of the pair.
  auto classOf = [](EventKind k) {
    switch (k) {
      case EventKind::FingerDown: case EventKind::FingerMove: case EventKind::FingerUp: case EventKind::FingerCancel:
        return EventKind::FingerDown;
      default: return k;
    }
  };
  auto isHeld = [&](const Event& e) {
    return std::find(held.begin(), held.end(), std::make_pair(classOf(e.kind), e.id)) != held.end();
  };
  auto defer = [&](const Event& e) {
    held.emplace_back(classOf(e.kind), e.id);
    later.push_back(e);
  };
  std::array<bool, kButtons> buttonChanged{};
  std::array<bool, kKeySlots> keyChanged{};

  for (const Event& e : events) {
    if (isHeld(e)) {
      later.push_back(e);
      continue;
    }
    switch (e.kind) {
      case EventKind::FingerDown: {
        Finger* f = FindFinger(e.id);
        // Down, up, down of one new finger in a single frame takes three: the first frame shows
        // Began and keeps the rest, the second applies the up as Ended and defers the down here,
        // and the third starts a new touch.
        if (f && (f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled)) {
          defer(e);  // the same finger id comes back next frame as a new touch
        } else if (f) {
          // The phase is left alone. A finger already in Began stays so, and its movement within
          // that first frame is not reported as a delta.
          f->position = e.position;  // a repeated down is a move
        } else if (static_cast<int>(s.fingers.size()) < Input::kMaxTouches) {
          // With kMaxTouches fingers tracked, a further down is dropped. Later moves and ups of
          // that id then find no finger and are ignored too.
          s.fingers.push_back(Finger{e.id, e.position, e.position, TouchPhase::Began, now});
        }
        break;
      }
      case EventKind::FingerMove:
        if (Finger* f = FindFinger(e.id); f && f->phase != TouchPhase::Ended && f->phase != TouchPhase::Canceled)
          f->position = e.position;
        break;
      case EventKind::FingerUp:
      case EventKind::FingerCancel: {
        Finger* f = FindFinger(e.id);
        if (!f || f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled) break;
        if (f->phase == TouchPhase::Began) {
          defer(e);
          break;
        }
        // A cancel event is queued without a position, so the finger keeps its last known one
        // instead of jumping to the origin.
        if (e.kind == EventKind::FingerUp) f->position = e.position;
        f->phase = e.kind == EventKind::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
        break;
      }
      case EventKind::MousePosition: s.mouse = e.position; break;
      case EventKind::MouseButton:
        // Feeding does not check button numbers, so this test is what keeps the array accesses
        // below in range.
        if (e.id < 0 || e.id >= kButtons) break;
        if (buttonChanged[e.id] && s.buttons[e.id] != e.down) {
          defer(e);
          break;
        }
        buttonChanged[e.id] = s.buttons[e.id] != e.down;
        s.buttons[e.id] = e.down;
        break;
      case EventKind::Scroll: s.scrollAccum = Vector2(s.scrollAccum + e.position); break;
      case EventKind::Key: {
        int slot = e.id;
        if (slot <= 0 || slot >= kKeySlots) break;
        if (keyChanged[slot] && s.keys[slot] != e.down) {
          defer(e);
          break;
        }
        keyChanged[slot] = s.keys[slot] != e.down;
        s.keys[slot] = e.down;
        break;
      }
    }
  }
  // The waiting events become the start of the next queue, ahead of whatever is fed afterwards,
  // which keeps them in order.
  s.queue.swap(later);
}

}  // namespace

// ---- keys ----------------------------------------------------------------------------------------

namespace {
struct KeyNameEntry {
  const char* name;
  KeyCode key;
};
// Looked up in both directions, and the first match wins: "Return" and "Enter" both give
// KeyCode::Return, but KeyName gives back "Return" because it is listed first.
constexpr KeyNameEntry kNamedKeys[] = {
    {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},       {"Return", KeyCode::Return},
    {"Enter", KeyCode::Return},        {"Escape", KeyCode::Escape}, {"Space", KeyCode::Space},
    {"Delete", KeyCode::Delete},       {"UpArrow", KeyCode::UpArrow}, {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow}, {"LeftArrow", KeyCode::LeftArrow}, {"RightShift", KeyCode::RightShift},
    {"LeftShift", KeyCode::LeftShift}, {"RightControl", KeyCode::RightControl}, {"LeftControl", KeyCode::LeftControl},
    {"RightAlt", KeyCode::RightAlt},   {"LeftAlt", KeyCode::LeftAlt},
};

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values other than EOF, hence the casts to
           // unsigned char.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

KeyCode KeyFromName(std::string_view name) {
  if (name.size() == 1) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
  }
  if (name.size() == 6 && SameText(name.substr(0, 5), "Alpha") && name[5] >= '0' && name[5] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[5] - '0'));
  // A lone "F" was already taken as the letter above. "F10" gives n = 10 and so F1 + 9, while
  // "F0", "F13" and "Fx" give None.
  if ((name.size() == 2 || name.size() == 3) && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return KeyCode::None;
      n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 12 ? static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1) : KeyCode::None;
  }
  for (auto& e : kNamedKeys)
    if (SameText(name, e.name)) return e.key;
  return KeyCode::None;
}

std::string KeyName(KeyCode key) {
  int v = static_cast<int>(key);
  // The offsets are the enum's own values: 97 is A and 48 is Alpha0, while 281 is one below F1, so
  // F5 (286) gives "F5".
  if (v >= static_cast<int>(KeyCode::A) && v <= static_cast<int>(KeyCode::Z)) return std::string(1, static_cast<char>('A' + v - 97));
  if (v >= static_cast<int>(KeyCode::Alpha0) && v <= static_cast<int>(KeyCode::Alpha9)) return "Alpha" + std::to_string(v - 48);
  if (v >= static_cast<int>(KeyCode::F1) && v <= static_cast<int>(KeyCode::F12)) return "F" + std::to_string(v - 281);
  for (auto& e : kNamedKeys)
    if (e.key == key) return e.name;
  return "None";
}

// ---- queries -------------------------------------------------------------------------------------

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  ENGINE_ASSERT(index >= 0 && index < static_cast<int>(t.size()), "Input::GetTouch: index out of range; check touchCount first");
  // Covers builds in which the assertion does not stop the program.
  if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
  return t[index];
}

Vector3 Input::mousePosition() {
  const State& s = S();
  // A touch stays listed in the frame it ends, so the pointer stays at the lifted finger for that
  // frame and falls back to the mouse in the next, unless other touches remain.
  Vector2 p = s.touches.empty() ? s.mouse : s.touches.front().position;
  return Vector3(p.x, p.y, 0.0f);
}

bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && S().buttons[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && S().buttons[b] && !S().buttonsBefore[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && !S().buttons[b] && S().buttonsBefore[b]; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

bool Input::GetKey(KeyCode k) {
  int i = KeySlot(k);
  return i >= 0 && S().keys[i];
}
bool Input::GetKeyDown(KeyCode k) {
  int i = KeySlot(k);
  return i >= 0 && S().keys[i] && !S().keysBefore[i];
}
bool Input::GetKeyUp(KeyCode k) {
  int i = KeySlot(k);
  return i >= 0 && !S().keys[i] && S().keysBefore[i];
}
bool Input::anyKey() {
  const State& s = S();
  return std::any_of(s.keys.begin(), s.keys.end(), [](bool b) { return b; }) ||
         std::any_of(s.buttons.begin(), s.buttons.end(), [](bool b) { return b; }) || !s.touches.empty();
}

// ---- feeding -------------------------------------------------------------------------------------

void Input::FeedFingerDown(int32_t id, Vector2 p) { S().queue.push_back({EventKind::FingerDown, id, p}); }
void Input::FeedFingerMove(int32_t id, Vector2 p) { S().queue.push_back({EventKind::FingerMove, id, p}); }
void Input::FeedFingerUp(int32_t id, Vector2 p) { S().queue.push_back({EventKind::FingerUp, id, p}); }
void Input::FeedFingerCancel(int32_t id) { S().queue.push_back({EventKind::FingerCancel, id, {}}); }
void Input::FeedMousePosition(Vector2 p) { S().queue.push_back({EventKind::MousePosition, 0, p}); }
void Input::FeedMouseButton(int button, bool down) { S().queue.push_back({EventKind::MouseButton, button, {}, down}); }
void Input::FeedScroll(Vector2 delta) { S().queue.push_back({EventKind::Scroll, 0, delta}); }
void Input::FeedKey(KeyCode key, bool down) { S().queue.push_back({EventKind::Key, static_cast<int32_t>(key), {}, down}); }

// Null and repeated sources are ignored, so a source is pumped once per update. The list does not
// own them: a source must be removed before it is destroyed.
void Input::AddSource(IInputSource* source) {
  auto& v = S().sources;
  if (source && std::find(v.begin(), v.end(), source) == v.end()) v.push_back(source);
}
void Input::RemoveSource(IInputSource* source) { std::erase(S().sources, source); }

// ---- frame loop ----------------------------------------------------------------------------------

namespace {
// Kept outside State, so Reset does not remove the reader.
Input::FrameReader g_frameReader = nullptr;

// Lives in the runtime's hook list: when the runtime goes away, so does the attachment.
struct AttachToken {
  ~AttachToken() { S().attached = false; }
};
}  // namespace

void Input::Attach(Runtime& runtime) {
  Reset();
  auto token = std::make_shared<AttachToken>();
  S().attached = true;
  // The body never uses the token; the capture keeps it alive as long as the hook. Without it the
  // token would die when Attach returns and clear the flag just set. Being shared, it survives
  // copies of the lambda.
  runtime.AddHook(FramePhase::Input, [token] { Input::Update(); });
}

// Does nothing while no runtime exists, so a caller may have to try again later.
void Input::EnsureAttached() {
  if (!S().attached && Runtime::Exists()) Attach(Runtime::Get());
}

bool Input::attached() { return S().attached; }

void Input::SetFrameReader(FrameReader reader) { g_frameReader = reader; }

void Input::Update() {
  State& s = S();
  double now = Time::unscaledTimeAsDouble();
  // 1. the window's events and the sources queue this frame's events (a copy: a source may
  //    remove itself)
  PlatformInput::MapFrame(now, Time::frameCount());
  auto sources = s.sources;
  for (IInputSource* src : sources) src->Pump(now);

  // 2. touches that ended last frame are gone; the others start the frame unchanged
  std::erase_if(s.fingers, [](const Finger& f) { return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled; });
  for (Finger& f : s.fingers) {
    f.previous = f.position;
    f.phase = TouchPhase::Stationary;
  }
  // These copies must be taken before the queue is applied. Taken later, they would equal the new
  // states and no press or release would be seen.
  s.buttonsBefore = s.buttons;
  s.keysBefore = s.keys;
  Vector2 mouseBefore = s.mouse;

  // 3. the queue, in order
  ProcessQueue(now);

  // 4. phases of the touches that neither began nor ended this frame, and the frame's list
  s.touches.clear();
  for (Finger& f : s.fingers) {
    // Only the net movement counts: a finger that moved away and came back to the same position
    // within the frame stays Stationary.
    if (f.phase == TouchPhase::Stationary && f.position != f.previous) f.phase = TouchPhase::Moved;
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.deltaPosition = f.phase == TouchPhase::Began ? Vector2() : Vector2(f.position - f.previous);
    // Read before `lastChange` is updated below. A finger that began at 2.0 s, rested, and moved
    // at 2.5 s reports 0.5, and a newly begun one reports 0.
    t.deltaTime = static_cast<float>(now - f.lastChange);
    if (f.phase != TouchPhase::Stationary) f.lastChange = now;
    t.phase = f.phase;
    s.touches.push_back(t);
  }
  // All wheel events of the frame were summed, so the total is published once and the sum starts
  // again from zero.
  s.scroll = s.scrollAccum;
  s.scrollAccum = Vector2();

  // 5. the frame's reader (the UI's event system)
  if (g_frameReader) g_frameReader(InputFrame{s.touches, s.mouse, mouseBefore, s.scroll});
}

// Pending events go as well, including those held over from the last frame. The attached flag is
// untouched.
void Input::Reset() {
  PlatformInput::Reset();
  State& s = S();
  s.queue.clear();
  s.deferred.clear();
  s.fingers.clear();
  s.touches.clear();
  s.mouse = Vector2();
  s.buttons = {};
  s.buttonsBefore = {};
  s.scroll = s.scrollAccum = Vector2();
  s.keys = {};
  s.keysBefore = {};
}

}  // namespace engine
