/*
 * Feeds the game's mix to an SDL output device and drives rumble. Three threads take part: the
 * main thread forwards voice commands to the feed, a short-lived thread opens the device, and
 * SDL's audio thread pulls finished blocks through the callback. `_state` is the handover between
 * the first two: it is stored with release order after the other fields are filled in, and joining
 * the opening thread gives the same guarantee to the getters.
 */
#include "engine/platform/sdl/SdlAudioDevice.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kRate = 44100;
constexpr Uint16 kSamples = 1024;
}  // namespace

SdlAudioSink::SdlAudioSink() {
  // The controllers (rumble) on this thread, as SDL wants; the audio device on its own.
  _inputSystems = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) == 0;
  _mixer = std::make_unique<AudioMixer>(kRate);
  _feed = std::make_unique<MixerAudioSink>(*_mixer);
  // Started last, because the callback may use the mixer as soon as the new thread unpauses the
  // device.
  _opening = std::thread([this] { OpenDevice(); });
}

void SdlAudioSink::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    _description = std::string("SDL audio could not start: ") + SDL_GetError();
    _state.store(State::Failed, std::memory_order_release);
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kSamples;
  want.callback = &SdlAudioSink::Callback;
  want.userdata = this;
  // No changes allowed: SDL converts to the device's own format behind the callback.
  _scratch.resize(2u * want.samples);
  _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (_device == 0) {
    _description = std::string("no audio device: ") + SDL_GetError();
    // Balances the init above; the destructor quits the audio subsystem only when a device was
    // opened.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _state.store(State::Failed, std::memory_order_release);
    return;
  }
  // SDL opens a device paused, so the callback is not using this buffer yet and it may still be
  // reallocated. A stereo frame takes two floats: 1024 frames need 2048.
  _scratch.resize(2u * std::max<Uint16>(have.samples, want.samples));
  const char* driver = SDL_GetCurrentAudioDriver();
  _description = std::string("driver '") + (driver ? driver : "?") + "', " + std::to_string(have.freq) + " Hz, " +
                 std::to_string(have.channels) + " channels";
  SDL_PauseAudioDevice(_device, 0);
  _state.store(State::Open, std::memory_order_release);
}

void SdlAudioSink::WaitForOpening() const {
  // The first caller joins; after that the thread is no longer joinable and later calls return at
  // once.
  if (_opening.joinable()) _opening.join();
}

bool SdlAudioSink::hasDevice() const {
  WaitForOpening();
  return _device != 0;
}

const std::string& SdlAudioSink::description() const {
  WaitForOpening();
  return _description;
}

SdlAudioSink::~SdlAudioSink() {
  // The opening must end first: `_device` is not settled until then, and destroying a thread that
  // is still joinable terminates the program.
  WaitForOpening();
  if (!_startedClips.empty()) {
    std::string line = "SdlAudioSink: played";
    for (const auto& [clip, count] : _startedClips) line += " " + clip + " x" + std::to_string(count) + ",";
    line.back() = '.';
    Debug::Log(line);
  }
  if (_device != 0) {
    SDL_CloseAudioDevice(_device);  // waits for the callback to return; the mixer outlives it
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (_haptic) SDL_HapticClose(_haptic);
  if (_inputSystems) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
}

void SdlAudioSink::Callback(void* userdata, Uint8* stream, int len) {
  auto* self = static_cast<SdlAudioSink*>(userdata);
  auto* out = reinterpret_cast<Sint16*>(stream);
  // `len` is in bytes and a stereo frame takes 4, so 4096 bytes are 1024 frames.
  int frames = len / static_cast<int>(2 * sizeof(Sint16));
  while (frames > 0) {
    // A request larger than the scratch buffer is rendered in several pieces, so nothing is
    // allocated on the audio thread.
    int n = std::min(frames, static_cast<int>(self->_scratch.size() / 2));
    self->_mixer->Render(self->_scratch.data(), n);
    // Loud mixes can leave the -1 to 1 range; clamping first keeps them from wrapping around in 16
    // bits. 1.0 becomes 32767 and -1.0 becomes -32767.
    for (int i = 0; i < 2 * n; ++i)
      out[i] = static_cast<Sint16>(std::lround(std::clamp(self->_scratch[i], -1.0f, 1.0f) * 32767.0f));
    out += 2 * n;
    frames -= n;
  }
}

void SdlAudioSink::Start(uint32_t voice, const AudioClip& clip, AudioGroup group, const VoiceMix& mix, bool loop,
                         float fadeIn) {
  // Only a failed opening drops the command. While the device is still opening it goes through and
  // the clip is counted.
  if (failed()) return;
  _feed->Start(voice, clip, group, mix, loop, fadeIn);
  ++_startedClips[clip.name];
}
void SdlAudioSink::Mix(uint32_t voice, const VoiceMix& mix) {
  if (!failed()) _feed->Mix(voice, mix);
}
void SdlAudioSink::Stop(uint32_t voice, float fadeOut) {
  if (!failed()) _feed->Stop(voice, fadeOut);
}
void SdlAudioSink::SetSuspended(bool suspended) {
  if (!failed()) _feed->SetSuspended(suspended);
}

void SdlAudioSink::OpenHaptics() {
  // Set before the search, so a machine without haptics is not searched again at each rumble.
  _hapticsSearched = true;
  if (!_inputSystems || SDL_NumHaptics() <= 0) return;
  _haptic = SDL_HapticOpen(0);
  if (_haptic && SDL_HapticRumbleInit(_haptic) != 0) {
    SDL_HapticClose(_haptic);
    _haptic = nullptr;
  }
}

// Tries every connected game controller, and turns to the haptic device only when none of them
// accepted the rumble. Returns whether something did.
bool SdlAudioSink::Rumble(float strength, int32_t milliseconds) {
  if (!_inputSystems) return false;
  bool done = false;
  // Scales to SDL's 16-bit motor range, dropping the fraction: 0.5 gives 32767.
  auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // Opening an open controller gives the same one back (and SDL counts the opens), so look first.
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (!pad) pad = SDL_GameControllerOpen(i);  // stays open until the subsystem ends
    if (pad && SDL_GameControllerRumble(pad, level, level, static_cast<Uint32>(milliseconds)) == 0) done = true;
  }
  if (done) return true;
  if (!_hapticsSearched) OpenHaptics();
  return _haptic && SDL_HapticRumblePlay(_haptic, std::clamp(strength, 0.0f, 1.0f), static_cast<Uint32>(milliseconds)) == 0;
}

}  // namespace engine
