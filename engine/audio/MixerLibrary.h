#pragma once
// The SDL_mixer functions the game's audio uses, taken from the library when sound first
// starts. Only a run with sound needs the mixer, and the mixer pulls in the decoders of every
// format it can play (MIDI synthesis, trackers, Ogg, FLAC, MP3, Opus): some thirty libraries
// whose loading and start-up were most of a headless run's start.
#include <SDL_mixer.h>

#include <string>

namespace eng {

struct MixerLibrary {
  decltype(&::Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_ReserveChannels) ReserveChannels = nullptr;
  decltype(&::Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_Pause) Pause = nullptr;
  decltype(&::Mix_Resume) Resume = nullptr;

  // The one table, loaded on the first call and kept for the process; null, with `error`
  // saying why, when the library or one of its functions cannot be had.
  static const MixerLibrary* Get(std::string& error);
};

}  // namespace eng
