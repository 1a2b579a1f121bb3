#pragma once
// SQLite's memory, kept for reuse. The system SQLite is built without its own per-connection
// arena, so every write (a coin picked up mid-fight) would ask the heap for its records,
// cursors and journal frames and give them back when it commits. Installed before SQLite
// starts, this hands SQLite blocks in size classes and keeps the blocks it frees on a list per
// class, so a write reuses what the writes before it freed and the heap is left alone. Each
// list keeps a bounded number of bytes; beyond that blocks go back to the heap.
#include <cstddef>

namespace eng {

class SqliteMemory {
 public:
  // Before SQLite is first used in the process; once SQLite has started, SQLite keeps the
  // heap and this returns false (a later call, after sqlite3_shutdown, may still install it).
  // Main thread only, before any connection of another thread.
  static bool Install();
  static bool IsInstalled();

  // The size SQLite gets for a request of `bytes` (the block's whole usable size).
  static std::size_t ClassSize(std::size_t bytes);
};

}  // namespace eng
