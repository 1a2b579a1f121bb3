#include "engine/audio/MixerLibrary.h"

#include <memory>

#include "engine/platform/SharedLibrary.h"

namespace eng {
namespace {

struct LoadedMixer {
  std::unique_ptr<SharedLibrary> Library;
  MixerLibrary Table;
  std::string Error;
};

// Binds every entry, or says which one is missing.
template <class Bind>
bool BindAll(MixerLibrary& t, Bind&& bind) {
  return bind(t.OpenAudioDevice, "Mix_OpenAudioDevice") && bind(t.CloseAudio, "Mix_CloseAudio") &&
         bind(t.AllocateChannels, "Mix_AllocateChannels") &&
         bind(t.ReserveChannels, "Mix_ReserveChannels") &&
         bind(t.QuickLoadRaw, "Mix_QuickLoad_RAW") && bind(t.FreeChunk, "Mix_FreeChunk") &&
         bind(t.PlayChannel, "Mix_PlayChannel") && bind(t.HaltChannel, "Mix_HaltChannel") &&
         bind(t.Playing, "Mix_Playing") && bind(t.Volume, "Mix_Volume") &&
         bind(t.Pause, "Mix_Pause") && bind(t.Resume, "Mix_Resume");
}

LoadedMixer* Load() {
  auto* loaded = new LoadedMixer();
#ifdef __EMSCRIPTEN__
  // The web build links the mixer into the page: there is nothing to load.
  loaded->Table =
      MixerLibrary{&::Mix_OpenAudioDevice, &::Mix_CloseAudio,    &::Mix_AllocateChannels,
                   &::Mix_ReserveChannels, &::Mix_QuickLoad_RAW, &::Mix_FreeChunk,
                   &::Mix_PlayChannel,     &::Mix_HaltChannel,   &::Mix_Playing,
                   &::Mix_Volume,          &::Mix_Pause,         &::Mix_Resume};
#else
  loaded->Library =
      SharedLibrary::Open(SharedLibrary::SdlCompanionFile("SDL2_mixer").c_str(), loaded->Error);
  const bool isBound =
      loaded->Library && BindAll(loaded->Table, [&](auto& function, const char* symbol) {
        return loaded->Library->Bind(function, symbol, loaded->Error);
      });
  if (!isBound) loaded->Table = MixerLibrary{};
#endif
  return loaded;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
  // Kept mapped until the process ends: an audio thread of the mixer may still be winding
  // down while statics are destroyed.
  static const LoadedMixer* const loaded = Load();
  if (loaded->Table.OpenAudioDevice == nullptr) {
    error = loaded->Error;
    return nullptr;
  }
  return &loaded->Table;
}

}  // namespace eng
