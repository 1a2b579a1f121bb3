#pragma once
// Every setting a player can change, by one name each, whichever place changes it: the settings
// page, `--set KEY=VALUE` on the command line, a test. A change is applied at once (volumes,
// shake strength, flash reduction, interface scale here; fullscreen and vsync by the runner,
// told through OnChanged), saved at once (in the profile or the desktop settings file) and
// traced as `setting_changed`.
//
// Switches read "on"/"off" (also true/false, 1/0); the rest are whole percents.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

class DesktopSettings;
class UiManager;

class GameSettings {
 public:
  enum class Kind : int { Switch = 0, Percent = 1 };
  struct Entry {
    std::string_view Name;
    Kind Type = Kind::Switch;
    int Min = 0, Max = 1;
  };

  GameSettings(UiManager& ui, DesktopSettings* desktop);

  static const std::vector<Entry>& Entries();
  static const Entry* Find(std::string_view name);

  // The setting's value (0/1 for a switch, else the percent); 0 for an unknown name.
  int Get(std::string_view name) const;
  bool IsOn(std::string_view name) const { return Get(name) != 0; }
  // Clamps to the setting's range; false for an unknown name.
  bool Set(std::string_view name, int value);
  // KEY=VALUE as the command line gives it; false with one line naming what is wrong.
  static bool Parse(std::string_view assignment, const Entry*& entry, int& value,
                    std::string& error);
  bool SetFromText(std::string_view assignment, std::string& error);
  // Every setting with its value as text, in the table's order.
  nlohmann::ordered_json ToJson() const;
  // Applies the settings that act on the running game (after a fight's camera is made too).
  void ApplyAll();

  // A setting changed and was saved: the runner applies what belongs to the window.
  std::function<void(std::string_view name)> OnChanged;

 private:
  void Apply(std::string_view name);
  std::string Shown(const Entry& entry) const;

  UiManager& _ui;
  DesktopSettings* _desktop;  // null: the desktop settings keep their defaults, unsaved
};

}  // namespace torvik
