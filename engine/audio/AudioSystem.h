#pragma once
// The game's audio output on SDL_mixer: one looping music track and overlapping sound effects,
// with master, music and effect volumes and a mute. Without a sound device it runs silent:
// every call still works and keeps its state, nothing is heard, nothing fails.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/ClipId.h"
#include "engine/audio/ClipLibrary.h"

union SDL_Event;
struct Mix_Chunk;

namespace eng {

struct MixerLibrary;

struct AudioDeviceConfig {
  const char* Driver = nullptr;    // SDL audio driver to ask for; nullptr lets SDL choose
  bool CanFallBackToDummy = true;  // when the device will not open, run on the dummy driver
  int BufferSamples = 1024;        // mixer period: 23 ms at 44.1 kHz
  int EffectChannels = 16;         // start count; grows when every one is busy
};

enum class AudioBackend : std::uint32_t {
  Silent = 0,         // no device at all: calls only keep state
  Device = 1,         // the driver SDL chose or was asked for
  DummyFallback = 2,  // the wanted driver failed, mixing runs on the dummy driver
};

// Refers to one playing effect. A later effect on the same channel gets a new generation, so a
// stale handle never stops someone else's sound.
struct EffectHandle {
  std::int32_t Channel = -1;
  std::uint32_t Generation = 0;
  constexpr bool IsValid() const { return Channel >= 0; }
};

// Only one may exist at a time: SDL_mixer is a single global mixer.
class AudioSystem {
 public:
  // The library must outlive this object: its PCM is played in place.
  explicit AudioSystem(const ClipLibrary& clips, AudioDeviceConfig config = {});
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  bool IsOpen() const { return _backend != AudioBackend::Silent; }
  AudioBackend Backend() const { return _backend; }
  const std::string& DriverName() const { return _driverName; }
  const std::string& LastError() const { return _lastError; }  // why the device did not open

  // Feed every SDL event here: a lost output device is reopened (or replaced by the dummy
  // driver) and the music resumes; a returning device is taken back from the dummy driver.
  void HandleEvent(const SDL_Event& event);

  // Volumes are clamped to 0..1 (NaN counts as 0). An effect plays at
  // master x effects x its own volume, music at master x music x track volume.
  void SetMasterVolume(float volume);
  void SetMusicVolume(float volume);
  void SetEffectsVolume(float volume);
  float MasterVolume() const { return _masterVolume; }
  float MusicVolume() const { return _musicVolume; }
  float EffectsVolume() const { return _effectsVolume; }

  // Silences everything without stopping it, so unmuting picks up where the sound is now.
  void SetMuted(bool isMuted);
  bool IsMuted() const { return _isMuted; }

  // Starts an effect; a looping one runs until StopEffect. Returns an invalid handle when the
  // clip is unknown, the device is closed or audio is paused.
  EffectHandle PlayEffect(ClipId clip, float volume = 1.0f, bool isLooping = false);
  void StopEffect(EffectHandle handle);
  bool IsEffectPlaying(EffectHandle handle) const;
  void StopAllEffects();
  int PlayingEffectCount() const;
  int EffectChannelCount() const { return static_cast<int>(_channels.size()) - 1; }

  // Loops a music track. Asking for the track already playing only updates its volume.
  void PlayMusic(ClipId clip, float volume = 1.0f);
  void StopMusic();
  void SetMusicTrackVolume(float volume);
  ClipId CurrentMusic() const { return _musicClip; }  // kept while silent, and after StopMusic
  bool IsMusicPlaying() const { return _isMusicOn; }

  // For the app going to the background: everything holds still, then carries on.
  void PauseAll();
  void ResumeAll();
  bool IsPaused() const { return _isPaused; }

  // Mixer volume (0..128) a channel was given; tests read it to check the volume rules.
  int ChannelVolume(std::int32_t channel) const;
  static constexpr std::int32_t kMusicChannel = 0;

 private:
  struct ChannelState {
    std::uint32_t Generation = 0;
    float Volume = 0.0f;  // the volume asked for in PlayEffect
  };

  bool Open(bool isRetryAfterLoss);
  bool TryOpen(const char* driver, std::string& error);
  void Close();
  void CreateChunks();
  void FreeChunks();
  bool GrowChannels();
  void ApplyEffectVolume(int channel);
  void ApplyAllVolumes();
  void StartMusicChannel();
  Mix_Chunk* ChunkOf(ClipId clip) const;

  const ClipLibrary& _clips;
  const MixerLibrary* _mix = nullptr;  // set once a device is first tried
  AudioDeviceConfig _config;
  AudioBackend _backend = AudioBackend::Silent;
  bool _hasSubsystem = false;
  std::string _driverName;
  std::string _lastError;
  std::vector<Mix_Chunk*> _chunks;      // one per clip, in id order
  std::vector<ChannelState> _channels;  // index 0 is the music channel
  float _masterVolume = 1.0f;
  float _musicVolume = 1.0f;
  float _effectsVolume = 1.0f;
  float _musicTrackVolume = 1.0f;
  bool _isMuted = false;
  bool _isPaused = false;
  bool _isMusicOn = false;
  ClipId _musicClip;
};

}  // namespace eng
