#pragma once
// The one player of the game's audio: a looping music track and overlapping effects, under the
// player's switches and volumes, which are kept in the settings store ("IsSoundOn",
// "IsMusicOn", "BgmVolume", "SfxVolume") and written on every change. The sound switch gates
// new effects; turning it off also stops those playing. Without an audio device (headless) it
// keeps every state and plays nothing.
#include <functional>
#include <string_view>

#include "engine/audio/SoundTable.h"
#include "engine/scene/Component.h"

namespace eng {
class AudioSystem;
class SettingsStore;
}  // namespace eng

namespace torvik {

class SoundController : public eng::Component {
 public:
  static inline SoundController* Instance = nullptr;
  static inline std::function<void()> OnBgmVolumeChanged;
  static inline std::function<void()> OnSfxVolumeChanged;

  static bool IsSoundOn() { return _isSoundOn; }
  static void SetIsSoundOn(bool value);
  static bool IsMusicOn() { return _isMusicOn; }
  static void SetIsMusicOn(bool value);
  // A volume below 0.1 plays as 0; the stored value is the one given.
  static float BgmVolume() { return _bgmVolume; }
  static void SetBgmVolume(float value);
  static float SfxVolume() { return _sfxVolume; }
  static void SetSfxVolume(float value);
  static void ResetStatics();

  // Set before the component is created.
  eng::SettingsStore* Store = nullptr;
  eng::AudioSystem* Audio = nullptr;        // null: silent
  const eng::SoundTable* Sounds = nullptr;  // the slots by name
  std::string_view MenuMusicSlot = "MenuBackgroundSound";
  std::string_view FightMusicSlot = "FightBackgroundSound";

  // With a sound: plays it (a track already playing keeps playing). Without: restarts the
  // remembered track.
  void PlayBackgroundMusic(const eng::SoundRef* sound = nullptr);
  // The track of the menus or of a fight (its slot's first sound); a slot the table lacks
  // keeps the music as it is.
  void PlayMusicSlot(std::string_view slot);
  void StopBackgroundMusic();
  void PlaySoundEffect(const eng::SoundRef& sound);
  // Plays entry `index` (wrapped) of a slot; nothing for an unknown slot.
  void PlaySlot(std::string_view slot, int index = 0);
  void StopAllSoundEffect();
  // The music volume the device is given now (0 while music is off).
  float EffectiveMusicVolume() const;
  // The music plays at kDuckedMusic of its volume while the window is out of focus.
  static constexpr float kDuckedMusic = 0.25f;
  void SetDucked(bool isDucked);
  bool IsDucked() const { return _isDucked; }
  int EffectsStarted() const { return _effectsStarted; }

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnDestroyed() override;

 private:
  void ApplyVolumes();

  static inline bool _isSoundOn = true;
  static inline bool _isMusicOn = true;
  static inline float _bgmVolume = 0.9f;
  static inline float _sfxVolume = 1;
  static inline eng::SettingsStore* _store = nullptr;

  eng::SoundRef _curBackgroundMusic{};
  bool _hasMusic = false;
  bool _isDucked = false;
  int _effectsStarted = 0;
};

}  // namespace torvik
