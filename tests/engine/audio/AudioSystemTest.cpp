/*
 * Runs AudioSystem against SDL's dummy audio driver, so the tests need no sound hardware. The
 * fixture synthesizes a few short clips into a ClipLibrary, and the test bodies build their own
 * AudioSystem over it, sometimes with a config that forces a failure or a small channel count.
 * Results are read through AudioSystem's queries and, where those could hide the real state,
 * straight from SDL_mixer's channels. SDL's audio state is shared by the whole process, so one
 * system has to be destroyed before the next is opened.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"

using namespace eng;

namespace {

// The envelope is attack, decay, sustain level and release. With a sustain of 0 the beep dies away
// about halfway: a 0.5 s clip falls silent after roughly 0.25 s, yet still occupies its channel
// for the full 0.5 s of samples.
std::vector<std::int16_t> Blip(float seconds) {
  Synth s(seconds);
  Voice v;
  v.StartHz = 880.0f;
  v.Env = Envelope{0.001f, seconds * 0.5f, 0.0f, 0.001f};
  s.Play(v, 0.0f, seconds * 0.9f);
  return s.ToPcm();
}

class AudioSystemTest : public ::testing::Test {
 protected:
  // The variable has to be set before a test builds its AudioSystem, because SDL reads it when
  // audio is initialized. The last argument of 1 overwrites a value already in the environment.
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The click is short so that waiting for its end is quick. The others are long enough to be
    // still sounding while a test checks them, and tests that need certainty loop them.
    _click = _clips.Add("click", Blip(0.04f), false);
    _tone = _clips.Add("tone", Blip(0.5f), false);
    _music = _clips.Add("music", Blip(2.0f), true);
    _other = _clips.Add("other_music", Blip(2.0f), true);
  }

  // The dummy driver mixes on its own thread in real time, so a one-shot ends after its length.
  static bool WaitUntilStopped(const AudioSystem& audio, EffectHandle h) {
    // Polls every 10 ms for at most 300 rounds, about 3 s, so a sound that never ends gives false
    // instead of hanging the run.
    for (int i = 0; i < 300 && audio.IsEffectPlaying(h); ++i) SDL_Delay(10);
    return !audio.IsEffectPlaying(h);
  }

  // Fixture members outlive the AudioSystem local to a test body, so the clips still exist while
  // that system shuts down.
  ClipLibrary _clips;
  ClipId _click, _tone, _music, _other;
};

}  // namespace

TEST_F(AudioSystemTest, OpensOnTheDummyDriverFromTheEnvironment) {
  AudioSystem audio(_clips);
  EXPECT_TRUE(audio.IsOpen());
  EXPECT_EQ(audio.Backend(), AudioBackend::Device);
  EXPECT_EQ(audio.DriverName(), "dummy");
  EXPECT_TRUE(audio.LastError().empty()) << audio.LastError();
  EXPECT_TRUE(audio.PlayEffect(_click).IsValid());
}

TEST_F(AudioSystemTest, FailedDriverFallsBackToDummy) {
  AudioDeviceConfig config;
  // The environment still asks for the dummy driver here, so this also shows that a driver named
  // in the config is tried ahead of it. The error text stays readable although the fallback
  // opened.
  config.Driver = "no-such-driver";
  AudioSystem audio(_clips, config);
  EXPECT_EQ(audio.Backend(), AudioBackend::DummyFallback);
  EXPECT_EQ(audio.DriverName(), "dummy");
  EXPECT_NE(audio.LastError().find("no-such-driver"), std::string::npos) << audio.LastError();
  EXPECT_TRUE(audio.PlayEffect(_click).IsValid());
}

TEST_F(AudioSystemTest, WithNoDeviceEverythingRunsSilently) {
  AudioDeviceConfig config;
  config.Driver = "no-such-driver";
  config.CanFallBackToDummy = false;
  {
    // The inner scope destroys this system before the check below that SDL audio is closed again.
    AudioSystem audio(_clips, config);
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_EQ(audio.Backend(), AudioBackend::Silent);
    EXPECT_FALSE(audio.LastError().empty());
    // The invalid handle is then passed to the query and stop calls, which must accept it without
    // a device.
    const EffectHandle h = audio.PlayEffect(_click, 1.0f, true);
    EXPECT_FALSE(h.IsValid());
    EXPECT_FALSE(audio.IsEffectPlaying(h));
    audio.StopEffect(h);
    audio.StopAllEffects();
    audio.SetMuted(true);
    // Settings are still kept and clamped with no device: 2.0 is stored as 1.0.
    audio.SetMasterVolume(2.0f);
    EXPECT_EQ(audio.MasterVolume(), 1.0f);
    audio.PlayMusic(_music);
    EXPECT_TRUE(audio.IsMusicPlaying());  // remembered, so it is the track if a device comes
    EXPECT_EQ(audio.CurrentMusic(), _music);
    audio.PauseAll();
    audio.ResumeAll();
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.PlayingEffectCount(), 0);
    EXPECT_EQ(audio.ChannelVolume(AudioSystem::kMusicChannel), 0);
    // Zero initialization leaves iscapture at 0, so this reports a lost output device. A system
    // that never opened one must stay closed.
    SDL_Event removed{};
    removed.type = SDL_AUDIODEVICEREMOVED;
    audio.HandleEvent(removed);
    EXPECT_FALSE(audio.IsOpen());
  }
  // The failed attempt left SDL audio closed: a later system opens normally.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  AudioSystem again(_clips);
  EXPECT_TRUE(again.IsOpen());
}

TEST_F(AudioSystemTest, VolumesClampToTheUnitRange) {
  AudioSystem audio(_clips);
  // NaN needs its own rule, since every ordered comparison with it is false and a plain min/max
  // clamp can let it through. Here it must become 0, which is silence, while infinity becomes 1.
  const struct {
    float In, Out;
  } cases[] = {{-1.0f, 0.0f},
               {0.0f, 0.0f},
               {0.25f, 0.25f},
               {1.0f, 1.0f},
               {7.0f, 1.0f},
               {std::numeric_limits<float>::quiet_NaN(), 0.0f},
               {std::numeric_limits<float>::infinity(), 1.0f}};
  for (const auto& c : cases) {
    audio.SetMasterVolume(c.In);
    audio.SetMusicVolume(c.In);
    audio.SetEffectsVolume(c.In);
    EXPECT_EQ(audio.MasterVolume(), c.Out) << c.In;
    EXPECT_EQ(audio.MusicVolume(), c.Out) << c.In;
    EXPECT_EQ(audio.EffectsVolume(), c.Out) << c.In;
  }
  // With both shared factors at full, the channel shows only the effect's own volume: 5.0 clamps
  // to 1.0, giving 128.
  audio.SetMasterVolume(1.0f);
  audio.SetEffectsVolume(1.0f);
  const EffectHandle loud = audio.PlayEffect(_tone, 5.0f, true);
  EXPECT_EQ(audio.ChannelVolume(loud.Channel), MIX_MAX_VOLUME);
}

TEST_F(AudioSystemTest, VolumesMultiplyAndMuteSilencesWithoutStopping) {
  AudioSystem audio(_clips);
  audio.SetMasterVolume(0.5f);
  audio.SetEffectsVolume(0.5f);
  audio.SetMusicVolume(0.8f);
  const EffectHandle loop = audio.PlayEffect(_tone, 1.0f, true);
  const EffectHandle quiet = audio.PlayEffect(_tone, 0.5f, true);
  audio.PlayMusic(_music, 0.5f);
  EXPECT_EQ(audio.ChannelVolume(loop.Channel), 32);                // 128 x 0.5 x 0.5
  EXPECT_EQ(audio.ChannelVolume(quiet.Channel), 16);               // and x 0.5 of its own
  // The product is 25.6, so 26 shows that the result is rounded; truncation would give 25.
  EXPECT_EQ(audio.ChannelVolume(AudioSystem::kMusicChannel), 26);  // 128 x 0.5 x 0.8 x 0.5

  audio.SetMuted(true);
  EXPECT_TRUE(audio.IsMuted());
  EXPECT_EQ(audio.ChannelVolume(loop.Channel), 0);
  EXPECT_EQ(audio.ChannelVolume(AudioSystem::kMusicChannel), 0);
  // A sound started while muted takes a channel at volume 0 and really plays, so unmuting below
  // can bring it up to 32.
  const EffectHandle whileMuted = audio.PlayEffect(_tone, 1.0f, true);
  EXPECT_EQ(audio.ChannelVolume(whileMuted.Channel), 0);
  EXPECT_TRUE(audio.IsEffectPlaying(loop));
  EXPECT_TRUE(audio.IsMusicPlaying());

  audio.SetMuted(false);
  EXPECT_EQ(audio.ChannelVolume(loop.Channel), 32);
  EXPECT_EQ(audio.ChannelVolume(whileMuted.Channel), 32);
  EXPECT_EQ(audio.ChannelVolume(AudioSystem::kMusicChannel), 26);
  audio.SetEffectsVolume(1.0f);  // changes reach sounds already playing
  EXPECT_EQ(audio.ChannelVolume(loop.Channel), 64);
}

TEST_F(AudioSystemTest, LoopsPlayUntilStoppedAndOneShotsEnd) {
  AudioSystem audio(_clips);
  const EffectHandle once = audio.PlayEffect(_click);
  const EffectHandle loop = audio.PlayEffect(_click, 1.0f, true);
  ASSERT_TRUE(once.IsValid());
  ASSERT_TRUE(loop.IsValid());
  EXPECT_NE(once.Channel, loop.Channel);
  EXPECT_TRUE(WaitUntilStopped(audio, once));
  EXPECT_TRUE(audio.IsEffectPlaying(loop));  // many times the clip's 40 ms later
  audio.StopEffect(loop);
  EXPECT_FALSE(audio.IsEffectPlaying(loop));
  EXPECT_EQ(audio.PlayingEffectCount(), 0);
}

TEST_F(AudioSystemTest, StaleHandleDoesNotStopTheNextSoundOnItsChannel) {
  AudioSystem audio(_clips);
  // Both sounds loop, so neither can end by itself and blur what the stop calls did.
  const EffectHandle first = audio.PlayEffect(_tone, 1.0f, true);
  audio.StopEffect(first);
  const EffectHandle second = audio.PlayEffect(_tone, 1.0f, true);
  ASSERT_EQ(second.Channel, first.Channel);  // the freed channel is taken again
  // Both handles now carry the same channel number, so the number alone cannot decide. The stale
  // handle has to be recognized by something else in it, or this call would cut off the second
  // sound.
  audio.StopEffect(first);
  EXPECT_FALSE(audio.IsEffectPlaying(first));
  EXPECT_TRUE(audio.IsEffectPlaying(second));
}

TEST_F(AudioSystemTest, StopAllEffectsLeavesTheMusic) {
  AudioSystem audio(_clips);
  audio.PlayMusic(_music);
  std::vector<EffectHandle> handles;
  // Looping keeps all five alive until the count is taken.
  for (int i = 0; i < 5; ++i) handles.push_back(audio.PlayEffect(_tone, 1.0f, true));
  EXPECT_EQ(audio.PlayingEffectCount(), 5);
  audio.StopAllEffects();
  EXPECT_EQ(audio.PlayingEffectCount(), 0);
  for (const EffectHandle h : handles) EXPECT_FALSE(audio.IsEffectPlaying(h));
  // Asks the mixer directly, because IsMusicPlaying can also be true for a track that is only
  // remembered.
  EXPECT_TRUE(Mix_Playing(AudioSystem::kMusicChannel));
}

TEST_F(AudioSystemTest, BusyChannelsGrowSoEveryEffectIsHeard) {
  AudioDeviceConfig config;
  // Ten endless effects on four channels leave nothing to reuse from the fifth on, so the system
  // has to add channels rather than refuse or cut off a sound.
  config.EffectChannels = 4;
  AudioSystem audio(_clips, config);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(audio.PlayEffect(_tone, 1.0f, true).IsValid()) << i;
  EXPECT_EQ(audio.PlayingEffectCount(), 10);
  EXPECT_GE(audio.EffectChannelCount(), 10);
  EXPECT_FALSE(Mix_Playing(AudioSystem::kMusicChannel));  // effects never take the music's channel
}

TEST_F(AudioSystemTest, MusicLoopsSwitchesAndStops) {
  AudioSystem audio(_clips);
  EXPECT_FALSE(audio.PlayEffect(ClipId{}).IsValid());
  audio.PlayMusic(_music);
  EXPECT_TRUE(audio.IsMusicPlaying());
  // alen counts bytes and a sample takes two, so 88200 samples make 176400 bytes. Equality means
  // the whole clip reached the mixer at its original size.
  EXPECT_EQ(Mix_GetChunk(AudioSystem::kMusicChannel)->alen, _clips.Get(_music).Pcm.size() * 2);

  // The callback is a plain function pointer, so its lambda cannot capture, and the counter must
  // be static. It is reset separately because a static keeps its value if the test is repeated in
  // one process.
  static int finishedOnMusic = 0;
  finishedOnMusic = 0;
  Mix_ChannelFinished(
      [](int channel) { finishedOnMusic += channel == AudioSystem::kMusicChannel; });
  audio.PlayMusic(_music, 0.5f);  // the same track again: keeps playing, new volume
  EXPECT_EQ(finishedOnMusic, 0);
  EXPECT_EQ(audio.ChannelVolume(AudioSystem::kMusicChannel), 64);
  // Switching tracks must end the old one exactly once, which moves the counter from 0 to 1.
  audio.PlayMusic(_other);
  EXPECT_EQ(finishedOnMusic, 1);
  EXPECT_EQ(audio.CurrentMusic(), _other);
  // Removed before the music is stopped, so later channel ends no longer reach the counter.
  Mix_ChannelFinished(nullptr);

  audio.StopMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_FALSE(Mix_Playing(AudioSystem::kMusicChannel));
  audio.PlayMusic(ClipId{99});  // unknown: ignored
  EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST_F(AudioSystemTest, PauseHoldsEverythingAndRefusesNewEffects) {
  AudioSystem audio(_clips);
  audio.PlayMusic(_music);
  const EffectHandle loop = audio.PlayEffect(_tone, 1.0f, true);
  audio.PauseAll();
  EXPECT_TRUE(audio.IsPaused());
  EXPECT_TRUE(Mix_Paused(AudioSystem::kMusicChannel));
  EXPECT_TRUE(Mix_Paused(loop.Channel));
  // An effect asked for during a pause is dropped, not queued; music is treated differently just
  // below.
  EXPECT_FALSE(audio.PlayEffect(_click).IsValid());
  audio.PlayMusic(_other);  // a new track while paused waits paused
  EXPECT_TRUE(Mix_Paused(AudioSystem::kMusicChannel));
  audio.ResumeAll();
  EXPECT_FALSE(Mix_Paused(AudioSystem::kMusicChannel));
  EXPECT_FALSE(Mix_Paused(loop.Channel));
  EXPECT_TRUE(audio.IsEffectPlaying(loop));
}

TEST_F(AudioSystemTest, LostDeviceIsReopenedWithMusicAndVolumes) {
  AudioSystem audio(_clips);
  audio.SetMusicVolume(0.5f);
  audio.PlayMusic(_music);
  // A looping effect can only disappear by being stopped, so the two counts below show which event
  // reset the device.
  audio.PlayEffect(_tone, 1.0f, true);
  SDL_Event capture{};
  capture.type = SDL_AUDIODEVICEREMOVED;
  capture.adevice.iscapture = 1;  // a microphone going away is not our business
  audio.HandleEvent(capture);
  EXPECT_EQ(audio.PlayingEffectCount(), 1);

  SDL_Event removed{};
  removed.type = SDL_AUDIODEVICEREMOVED;
  audio.HandleEvent(removed);
  EXPECT_TRUE(audio.IsOpen());
  // Effects are not restarted after the reopen, but the music is, at its earlier volume: 128 x 0.5
  // = 64.
  EXPECT_EQ(audio.PlayingEffectCount(), 0);
  EXPECT_TRUE(Mix_Playing(AudioSystem::kMusicChannel));
  EXPECT_EQ(audio.ChannelVolume(AudioSystem::kMusicChannel), 64);
  EXPECT_TRUE(audio.PlayEffect(_click).IsValid());
}
