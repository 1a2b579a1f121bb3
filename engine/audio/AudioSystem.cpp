#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AlsaErrorSilencer.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/platform/Log.h"

namespace eng {
namespace {

constexpr int kMaxEffectChannels = 128;
constexpr const char* kDummyDriver = "dummy";

float Clamp01(float v) {
  if (!(v > 0.0f)) return 0.0f;  // also catches NaN
  return std::min(v, 1.0f);
}

int ToMixVolume(float v) { return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME)); }

}  // namespace

AudioSystem::AudioSystem(const ClipLibrary& clips, AudioDeviceConfig config)
    : _clips(clips), _config(config) {
  _config.EffectChannels = std::clamp(_config.EffectChannels, 1, kMaxEffectChannels);
  _channels.resize(static_cast<std::size_t>(_config.EffectChannels) + 1);
  Open(false);
}

AudioSystem::~AudioSystem() { Close(); }

bool AudioSystem::TryOpen(const char* driver, std::string& error) {
  std::string mixerError;
  if (!_mix) _mix = MixerLibrary::Get(mixerError);
  if (!_mix) {
    error += "mixer: " + mixerError + ". ";
    return false;
  }
  // The hint overrides SDL_AUDIODRIVER from the environment only for this attempt.
  if (driver != nullptr) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  AlsaErrorSilencer::Install();
  const bool isInit = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver != nullptr) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!isInit) {
    error += std::string("audio driver '") + (driver ? driver : "default") +
             "': " + SDL_GetError() + ". ";
    return false;
  }
  // No format changes allowed: SDL converts for the hardware, so the clips' mono 16-bit PCM
  // can be played as it is.
  if (_mix->OpenAudioDevice(kAudioSampleRate, AUDIO_S16SYS, 1, _config.BufferSamples, nullptr, 0) !=
      0) {
    error +=
        std::string("mixer on '") + (driver ? driver : "default") + "': " + Mix_GetError() + ". ";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  _hasSubsystem = true;
  const char* current = SDL_GetCurrentAudioDriver();
  _driverName = current ? current : "";
  return true;
}

bool AudioSystem::Open(bool isRetryAfterLoss) {
  std::string error;
  _backend = AudioBackend::Silent;
  _driverName.clear();
  if (TryOpen(_config.Driver, error)) {
    _backend = AudioBackend::Device;
  } else if ((_config.CanFallBackToDummy || isRetryAfterLoss) && TryOpen(kDummyDriver, error)) {
    _backend = AudioBackend::DummyFallback;
  }
  _lastError = error;
  if (!IsOpen()) {
    Log::Warn("audio: running silent: " + error);
    return false;
  }
  if (!error.empty()) Log::Info("audio: " + error + "using the dummy driver: the game runs silent");
  _mix->AllocateChannels(static_cast<int>(_channels.size()));
  _mix->ReserveChannels(1);  // channel 0 carries the music and is never picked for effects
  CreateChunks();
  ApplyAllVolumes();
  if (_isMusicOn) StartMusicChannel();
  return true;
}

void AudioSystem::Close() {
  if (IsOpen()) {
    _mix->HaltChannel(-1);
    FreeChunks();
    _mix->CloseAudio();
  }
  if (_hasSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  _hasSubsystem = false;
  _backend = AudioBackend::Silent;
}

void AudioSystem::CreateChunks() {
  _chunks.assign(_clips.Count(), nullptr);
  for (std::size_t i = 0; i < _clips.Count(); ++i) {
    const AudioClip& clip = _clips.Clips()[i];
    if (clip.Pcm.empty()) continue;
    // The mixer only reads the buffer; it does not own it (the chunk is not "allocated").
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip.Pcm.data()));
    _chunks[i] =
        _mix->QuickLoadRaw(bytes, static_cast<Uint32>(clip.Pcm.size() * sizeof(std::int16_t)));
  }
}

void AudioSystem::FreeChunks() {
  for (Mix_Chunk* chunk : _chunks) {
    if (chunk != nullptr) _mix->FreeChunk(chunk);
  }
  _chunks.clear();
}

Mix_Chunk* AudioSystem::ChunkOf(ClipId clip) const {
  return clip.IsValid() && clip.Value < _chunks.size() ? _chunks[clip.Value] : nullptr;
}

void AudioSystem::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_AUDIODEVICEREMOVED && event.adevice.iscapture == 0) {
    // Only opened devices report removal, and ours is the only output we open. Their looping
    // effects are gone with the device; the music is restarted by Open.
    if (!IsOpen()) return;
    Close();
    Open(true);
    return;
  }
  // No reopen on SDL_AUDIODEVICEADDED: the dummy driver announces its own device as added, so a
  // reopen there would loop forever, and it never reports real devices anyway.
}

void AudioSystem::SetMasterVolume(float volume) {
  _masterVolume = Clamp01(volume);
  ApplyAllVolumes();
}

void AudioSystem::SetMusicVolume(float volume) {
  _musicVolume = Clamp01(volume);
  ApplyAllVolumes();
}

void AudioSystem::SetEffectsVolume(float volume) {
  _effectsVolume = Clamp01(volume);
  ApplyAllVolumes();
}

void AudioSystem::SetMusicTrackVolume(float volume) {
  _musicTrackVolume = Clamp01(volume);
  ApplyAllVolumes();
}

void AudioSystem::SetMuted(bool isMuted) {
  _isMuted = isMuted;
  ApplyAllVolumes();
}

void AudioSystem::ApplyEffectVolume(int channel) {
  const float v = _isMuted ? 0.0f : _masterVolume * _effectsVolume * _channels[channel].Volume;
  _mix->Volume(channel, ToMixVolume(v));
}

void AudioSystem::ApplyAllVolumes() {
  if (!IsOpen()) return;
  const float music = _isMuted ? 0.0f : _masterVolume * _musicVolume * _musicTrackVolume;
  _mix->Volume(kMusicChannel, ToMixVolume(music));
  for (int ch = 1; ch < static_cast<int>(_channels.size()); ++ch) ApplyEffectVolume(ch);
}

bool AudioSystem::GrowChannels() {
  const int effects = EffectChannelCount();
  if (effects >= kMaxEffectChannels) return false;
  const int grown = std::min(kMaxEffectChannels, effects * 2);
  _channels.resize(static_cast<std::size_t>(grown) + 1);
  _mix->AllocateChannels(grown + 1);
  return true;
}

EffectHandle AudioSystem::PlayEffect(ClipId clip, float volume, bool isLooping) {
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!IsOpen() || _isPaused || chunk == nullptr) return {};
  int channel = _mix->PlayChannel(-1, chunk, isLooping ? -1 : 0);
  // Every channel busy: grow the set once, as the number of sounds heard together only
  // rises to some peak and stays there.
  if (channel < 0 && GrowChannels()) channel = _mix->PlayChannel(-1, chunk, isLooping ? -1 : 0);
  if (channel < 0) return {};
  ChannelState& state = _channels[channel];
  ++state.Generation;
  state.Volume = Clamp01(volume);
  ApplyEffectVolume(channel);
  return EffectHandle{channel, state.Generation};
}

bool AudioSystem::IsEffectPlaying(EffectHandle handle) const {
  if (!IsOpen() || handle.Channel <= kMusicChannel ||
      handle.Channel >= static_cast<std::int32_t>(_channels.size())) {
    return false;
  }
  return _channels[handle.Channel].Generation == handle.Generation &&
         _mix->Playing(handle.Channel) != 0;
}

void AudioSystem::StopEffect(EffectHandle handle) {
  if (IsEffectPlaying(handle)) _mix->HaltChannel(handle.Channel);
}

void AudioSystem::StopAllEffects() {
  if (!IsOpen()) return;
  for (int ch = 1; ch < static_cast<int>(_channels.size()); ++ch) _mix->HaltChannel(ch);
}

int AudioSystem::PlayingEffectCount() const {
  if (!IsOpen()) return 0;
  int count = 0;
  for (int ch = 1; ch < static_cast<int>(_channels.size()); ++ch) count += _mix->Playing(ch) != 0;
  return count;
}

void AudioSystem::StartMusicChannel() {
  Mix_Chunk* chunk = ChunkOf(_musicClip);
  if (chunk == nullptr) return;
  _mix->PlayChannel(kMusicChannel, chunk, -1);
  ApplyAllVolumes();
  if (_isPaused) {
    if (SDL_GetTicks64() == 0) SDL_Delay(1);  // see PauseAll
    _mix->Pause(kMusicChannel);
  }
}

void AudioSystem::PlayMusic(ClipId clip, float volume) {
  if (_clips.TryGet(clip) == nullptr) return;
  _musicTrackVolume = Clamp01(volume);
  if (_isMusicOn && clip == _musicClip && (!IsOpen() || _mix->Playing(kMusicChannel))) {
    ApplyAllVolumes();
    return;
  }
  _musicClip = clip;
  _isMusicOn = true;
  if (IsOpen()) StartMusicChannel();
}

void AudioSystem::StopMusic() {
  _isMusicOn = false;
  if (IsOpen()) _mix->HaltChannel(kMusicChannel);
}

void AudioSystem::PauseAll() {
  _isPaused = true;
  if (!IsOpen()) return;
  // The mixer marks a channel paused with the current tick count, so a pause in the very first
  // millisecond after SDL started would read as "not paused" and be lost.
  if (SDL_GetTicks64() == 0) SDL_Delay(1);
  _mix->Pause(-1);
}

void AudioSystem::ResumeAll() {
  _isPaused = false;
  if (IsOpen()) _mix->Resume(-1);
}

int AudioSystem::ChannelVolume(std::int32_t channel) const {
  if (!IsOpen() || channel < 0 || channel >= static_cast<std::int32_t>(_channels.size())) return 0;
  return _mix->Volume(channel, -1);
}

}  // namespace eng
