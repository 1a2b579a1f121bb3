#pragma once
// The player's files are on a disk on a desktop, but in a browser they live in memory and reach
// the page's persistent storage only when synced. Every write that must survive the tab being
// closed (the profile, the settings) asks for a sync; elsewhere this does nothing.
namespace eng {

class StorageSync {
 public:
  // Starts writing the player's files to the browser's storage now, or right after the sync
  // in flight; returns at once.
  static void AfterWrite();
};

}  // namespace eng
