#pragma once
// Process-wide table of interned names (animations, events, attachments), so the animation
// runtime compares and stores small ids instead of strings, and hands out string_views that stay
// valid for the life of the program. Used from the main thread only, like the rest of the scene.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

// Id of an interned name. 0 is the empty name and means "none" wherever an id is optional.
using NameId = std::uint32_t;
inline constexpr NameId kNoName = 0;

class NameTable {
 public:
  // Returns the id of `name`, adding it on first sight (the only time this allocates).
  static NameId Intern(std::string_view name);
  // Returns the id of `name` if it was interned before, else kNoName; never allocates.
  static NameId Find(std::string_view name);
  // The text of an id; the view stays valid forever. Unknown ids give "".
  static std::string_view Name(NameId id);

 private:
  static NameTable& Instance();
  NameTable();

  std::deque<std::string>
      _names;  // a deque never moves its elements, so views into them stay valid
  std::unordered_map<std::string_view, NameId> _ids;
};

}  // namespace eng
