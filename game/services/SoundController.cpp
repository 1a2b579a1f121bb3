/*
 * Keeps the sound switches and volumes in static fields and applies them to the audio device
 * through the live component. Each static setter updates its field, writes the setting if there is
 * a store, and raises a hook that OnCreated has pointed at ApplyVolumes. The setters can therefore
 * be called with no controller alive, when they only change the fields. Music and effects are
 * looked up by slot name in the sound table and then passed to the device, if there is one.
 */
#include "game/services/SoundController.h"

#include "engine/audio/AudioSystem.h"
#include "engine/store/SettingsStore.h"

namespace torvik {

namespace {
// 0.05 becomes 0, while 0.1 itself stays as it is.
float Audible(float v) { return v < 0.1f ? 0.f : v; }
void Raise(const std::function<void()>& fn) {
  if (fn) fn();
}
}  // namespace

void SoundController::SetIsSoundOn(bool value) {
  _isSoundOn = value;
  if (_store) _store->SetInt("IsSoundOn", value ? 1 : 0);
  Raise(OnSfxVolumeChanged);
}

void SoundController::SetIsMusicOn(bool value) {
  _isMusicOn = value;
  if (_store) _store->SetInt("IsMusicOn", value ? 1 : 0);
  Raise(OnBgmVolumeChanged);
}

void SoundController::SetBgmVolume(float value) {
  // Only NaN differs from itself. It would slip through Audible, since every comparison with NaN
  // is false, and would then be stored.
  if (!(value == value)) value = 0;  // not a number
  _bgmVolume = Audible(value);
  Raise(OnBgmVolumeChanged);
  if (_store) _store->SetFloat("BgmVolume", value);
}

void SoundController::SetSfxVolume(float value) {
  if (!(value == value)) value = 0;
  _sfxVolume = Audible(value);
  Raise(OnSfxVolumeChanged);
  if (_store) _store->SetFloat("SfxVolume", value);
}

void SoundController::ResetStatics() {
  Instance = nullptr;
  OnBgmVolumeChanged = nullptr;
  OnSfxVolumeChanged = nullptr;
  _isSoundOn = _isMusicOn = true;
  _bgmVolume = 0.9f;
  _sfxVolume = 1;
  _store = nullptr;
}

void SoundController::OnCreated() {
  Instance = this;
  _store = Store;
  // The hooks are set before the settings are read, so each setter below also reaches the device.
  OnBgmVolumeChanged = [this] { ApplyVolumes(); };
  OnSfxVolumeChanged = [this] { ApplyVolumes(); };
  // A key not yet stored falls back to 1, so both switches start on.
  auto readBool = [this](std::string_view key) { return !Store || Store->GetInt(key, 1) != 0; };
  SetBgmVolume(Store ? Store->GetFloat("BgmVolume", 0.9f) : 0.9f);
  SetSfxVolume(Store ? Store->GetFloat("SfxVolume", 1.f) : 1.f);
  SetIsMusicOn(readBool("IsMusicOn"));
  SetIsSoundOn(readBool("IsSoundOn"));
}

void SoundController::OnStart() { PlayMusicSlot(MenuMusicSlot); }

void SoundController::PlayMusicSlot(std::string_view slot) {
  if (!Sounds || !Sounds->HasSlot(slot)) return;
  const auto& refs = Sounds->Slot(slot);
  // The pointer into the table is needed only during the call, as PlayBackgroundMusic copies the
  // entry.
  if (!refs.empty()) PlayBackgroundMusic(&refs.front());
}

void SoundController::OnDestroyed() {
  // A newer controller may have taken over Instance already, and it must keep it.
  if (Instance == this) Instance = nullptr;
  OnBgmVolumeChanged = nullptr;
  OnSfxVolumeChanged = nullptr;
}

float SoundController::EffectiveMusicVolume() const {
  // For a track of volume 0.8, a music volume of 0.9 and ducking on, this gives 0.8 * 0.9 * 0.25 =
  // 0.18.
  return _isMusicOn ? _curBackgroundMusic.Volume * _bgmVolume * (_isDucked ? kDuckedMusic : 1.f)
                    : 0.f;
}

void SoundController::SetDucked(bool isDucked) {
  _isDucked = isDucked;
  ApplyVolumes();
}

void SoundController::ApplyVolumes() {
  if (!Audio) return;
  // The track's own volume is left out here because PlayMusic passes it separately.
  Audio->SetMusicVolume(_isMusicOn ? _bgmVolume * (_isDucked ? kDuckedMusic : 1.f) : 0.f);
  Audio->SetEffectsVolume(_sfxVolume);
}

void SoundController::PlayBackgroundMusic(const eng::SoundRef* sound) {
  if (sound) {
    const bool isSame =
        _hasMusic && Audio && Audio->IsMusicPlaying() && Audio->CurrentMusic() == sound->Clip;
    // Remembered even without a device or when the track is already playing, so a later call with
    // no sound knows what to restart.
    _curBackgroundMusic = *sound;
    _hasMusic = true;
    if (isSame) return;
  }
  if (!_hasMusic || !Audio) return;
  ApplyVolumes();
  Audio->StopMusic();  // from the start
  Audio->PlayMusic(_curBackgroundMusic.Clip, _curBackgroundMusic.Volume);
}

void SoundController::StopBackgroundMusic() {
  if (Audio) Audio->StopMusic();
}

void SoundController::PlaySoundEffect(const eng::SoundRef& sound) {
  if (!_isSoundOn) return;
  // Counted before the device is tested, so the count also rises in a silent run.
  ++_effectsStarted;
  if (Audio) Audio->PlayEffect(sound.Clip, sound.Volume);
}

void SoundController::PlaySlot(std::string_view slot, int index) {
  if (!Sounds || !Sounds->HasSlot(slot)) return;
  const auto& refs = Sounds->Slot(slot);
  if (refs.empty()) return;
  // With three entries, index 4 plays entry 1; a negative index plays entry 0.
  PlaySoundEffect(refs[static_cast<std::size_t>(index < 0 ? 0 : index) % refs.size()]);
}

void SoundController::StopAllSoundEffect() {
  if (Audio) Audio->StopAllEffects();
}

}  // namespace torvik
