// The profile file itself: any bytes given as the profile open as a profile, moved aside when
// they are not one, and the values read are only values the store can hold.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/profile/StoredKeys.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path dir = [] {
    eng::Log::SetSilent(true);
    return std::filesystem::temp_directory_path() /
           ("torvik-fuzz-profile-" + std::to_string(::getpid()));
  }();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  const auto path = dir / "profile.db";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  bool isCommitted = false;
  {
    eng::SettingsStore store(path);
    for (const torvik::StoredKey& key : torvik::StoredKeys::All()) {
      (void)store.GetInt(key.Name);
      (void)store.GetFloat(key.Name);
      (void)store.GetString(key.Name);
    }
    // A file SQLite may only read (a header asking for a newer writer) refuses the write, which
    // the store holds back and reports; only a committed value must read back.
    isCommitted = store.SetInt(torvik::StoredKeys::TotalCoin, 1) && !store.HasPendingWrites();
  }
  // What the store committed, it reads back.
  eng::SettingsStore again(path);
  if (isCommitted && again.IsPersistent() && again.GetInt(torvik::StoredKeys::TotalCoin) != 1)
    std::abort();
  return 0;
}
