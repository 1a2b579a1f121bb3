// The sound controller under the player's switches, on the dummy audio device: music off is
// silence and a stop, a tiny stored volume plays as none while the store keeps it, the track
// and the sound switch stops the effects that are playing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundTable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "game/services/SoundController.h"
#include "game/ui/ButtonSound.h"

namespace torvik {
namespace {

// Drives a sound controller through its buttons, its slots and the settings store, and reads the
// result back from the audio system. The fixture supplies the store, two clips and a parsed table,
// while each test makes its own audio system and hands it to Boot, which must run before anything
// is played. Stored settings a test wants in force from the start are written before Boot.
class SoundFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The switches and the volume are read through static members, so a value left by one test
    // would leak into the next. They are reset both before and after each test.
    SoundController::ResetStatics();
    dir = std::filesystem::temp_directory_path() / ("torvik-sound-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    store = std::make_unique<eng::SettingsStore>(dir / "p.db");
    music = clips.Add("music", std::vector<std::int16_t>(44100, 1000), true);
    blip = clips.Add("blip", std::vector<std::int16_t>(44100 * 3, 1000), false);
    std::string error;
    ASSERT_TRUE(eng::SoundTable::Parse(
        R"({"MenuBackgroundSound": {"Clip": "music", "Volume": 0.5}, "Hit": {"Clip": "blip"}})",
        "sounds", clips, table, error))
        << error;
  }
  void TearDown() override {
    SoundController::ResetStatics();
    std::filesystem::remove_all(dir);
  }
  SoundController& Boot(eng::AudioSystem& audio) {
    eng::GameObject* o = scene.CreateObject("Sound");
    // The object stays inactive until the store, audio and table pointers are set, so activation
    // and the first tick find them filled in.
    o->SetActive(false);
    auto* s = o->AddComponent<SoundController>();
    s->Store = store.get();
    s->Audio = &audio;
    s->Sounds = &table;
    o->SetActive(true);
    scene.Tick();
    return *s;
  }

  std::filesystem::path dir;
  std::unique_ptr<eng::SettingsStore> store;
  eng::ClipLibrary clips;
  eng::ClipId music, blip;
  eng::SoundTable table;
  eng::Scene scene;
};

TEST_F(SoundFixture, MusicOffIsSilenceAndOnAgainRestartsTheTrack) {
  eng::AudioSystem audio(clips);
  SoundController& s = Boot(audio);
  ASSERT_TRUE(audio.IsMusicPlaying());
  EXPECT_EQ(audio.CurrentMusic(), music);
  ButtonSound button(false, &s);
  button.Toggle();
  EXPECT_FALSE(SoundController::IsMusicOn());
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_EQ(s.EffectiveMusicVolume(), 0);
  // The fallback is 1, so reading 0 proves the switch was written to the store.
  EXPECT_EQ(store->GetInt("IsMusicOn", 1), 0);
  button.Toggle();
  EXPECT_TRUE(audio.IsMusicPlaying());
  // 0.5 is the slot's volume in the table, so 0.45 is expected.
  EXPECT_NEAR(s.EffectiveMusicVolume(), 0.5f * 0.9f, 1e-5f);
}

TEST_F(SoundFixture, ATinyStoredVolumePlaysAsNoneAndIsKeptAsGiven) {
  store->SetFloat("BgmVolume", 0.05f);
  eng::AudioSystem audio(clips);
  SoundController& s = Boot(audio);
  EXPECT_EQ(SoundController::BgmVolume(), 0);
  EXPECT_EQ(s.EffectiveMusicVolume(), 0);
  EXPECT_NEAR(store->GetFloat("BgmVolume", 1), 0.05f, 1e-6f);
}

TEST_F(SoundFixture, TheSoundSwitchStopsPlayingEffectsAndGatesNewOnes) {
  eng::AudioSystem audio(clips);
  SoundController& s = Boot(audio);
  for (int i = 0; i < 10; ++i) s.PlaySlot("Hit");
  // Ten playing effects can be counted only if the device opened; the checks after the switch hold
  // either way.
  if (audio.IsOpen()) {
    EXPECT_EQ(audio.PlayingEffectCount(), 10);
  }
  ButtonSound button(true, &s);
  button.Toggle();
  EXPECT_EQ(audio.PlayingEffectCount(), 0) << "off stops what is playing";
  // Taken after the switch, so an unchanged count concerns only the last PlaySlot.
  const int started = s.EffectsStarted();
  s.PlaySlot("Hit");
  EXPECT_EQ(s.EffectsStarted(), started) << "and no new effect starts";
}

}  // namespace
}  // namespace torvik
