/*
 * Reads the on-screen controls' layout from JSON and gives the touch view its button styles. Load
 * fetches the text and Parse checks it, filling a fresh object that replaces the caller's only
 * when no fault was found. Places go into Layout and appearance into Looks, joined by button id,
 * and Style later passes the looks on. Control names are looked up in the given table, so the
 * controls must be registered first.
 */
#include "game/controls/TouchLayoutFile.h"

#include <nlohmann/json.hpp>

#include "engine/data/JsonFault.h"
#include "engine/data/JsonFile.h"
#include "engine/data/JsonReader.h"

namespace torvik {

namespace {

using Json = nlohmann::json;

// "#RRGGBB" into a colour; false for anything else.
bool ParseHex(const std::string& text, eng::Color& out) {
  // One '#' and six digits make 7 characters, so short forms and colours with alpha are refused.
  if (text.size() != 7 || text[0] != '#') return false;
  unsigned value = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    unsigned digit = 0;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<unsigned>(c - 'A' + 10);
    else
      return false;
    // Each hex digit moves the earlier ones up by four bits: "#FF8000" ends as 0xFF8000. Six
    // digits fit easily in the unsigned value.
    value = value * 16 + digit;
  }
  out = eng::Color::Hex(value);
  return true;
}

// Reads one button into its place and its look. It goes on after a bad field, so one pass can
// report several faults of the same button.
void ReadButton(const Json& json, const std::string& source, const std::string& path,
                const eng::InputControls& controls, eng::TouchButtonLayout& button,
                TouchLayoutFile::ButtonLook& look, std::vector<std::string>& errors) {
  eng::JsonReader r(json, source, path, errors);
  if (!r.IsObject()) return;
  r.SetRequired(true);
  std::string control, icon, accent;
  r.String("Control", control);
  r.Vec2("Center", button.Center);
  r.Float("Radius", button.Radius, 1);
  r.String("Label", look.Label);
  r.String("Icon", icon);
  r.String("Accent", accent);
  r.RefuseUnknownFields();
  if (!control.empty()) {
    // The same id goes into both halves, since Style finds a look's button by it.
    if (auto id = controls.FindButton(control))
      button.Button = look.Button = *id;
    else
      r.Fail("Control", "no button is called \"" + control + "\"");
  }
  // The edges count as on the screen, and only the centre is tested: a button's rim may reach past
  // the edge.
  const bool isOnScreen = button.Center.x >= 0 && button.Center.y >= 0 &&
                          button.Center.x <= eng::TouchLayout::kReferenceWidth &&
                          button.Center.y <= eng::TouchLayout::kReferenceHeight;
  if (!isOnScreen) r.Fail("Center", "must lie on the 1920x1080 reference screen");
  if (!icon.empty()) {
    if (auto found = FightIcons::FromName(icon))
      look.Icon = *found;
    else
      r.Fail("Icon", "no icon is called \"" + icon + "\"");
  }
  if (!accent.empty() && !ParseHex(accent, look.Accent))
    r.Fail("Accent", "expected a colour as \"#RRGGBB\", got \"" + accent + "\"");
}

// An unknown name is reported and leaves `out` as it was.
void ReadAxis(eng::JsonReader& r, const char* key, const eng::InputControls& controls,
              eng::AxisId& out) {
  std::string name;
  r.String(key, name);
  if (name.empty()) return;
  if (auto id = controls.FindAxis(name))
    out = *id;
  else
    r.Fail(key, "no axis is called \"" + name + "\"");
}

}  // namespace

bool TouchLayoutFile::Parse(const std::string& text, const std::string& source,
                            const eng::InputControls& controls, TouchLayoutFile& out,
                            std::vector<std::string>& errors) {
  Json root;
  if (!eng::JsonFile::Parse(text, source, root, errors)) return false;
  // `errors` may already hold faults from elsewhere, so success is judged by growth and not by
  // emptiness: 2 before and 2 after is a good file.
  const std::size_t before = errors.size();
  TouchLayoutFile file;
  eng::TouchLayout& layout = file.Layout;
  eng::JsonReader r(root, source, "", errors);
  if (!r.IsObject()) return false;
  r.SetRequired(true);
  r.Float("StickTopMargin", layout.StickTopMargin, 0);
  r.Vec2("StickRestCenter", layout.StickRestCenter);
  r.Float("StickRadius", layout.StickRadius, 1);
  r.Float("StickDeadZone", layout.StickDeadZone, 0);
  r.Float("ButtonHitSlop", layout.ButtonHitSlop, 1);
  ReadAxis(r, "StickX", controls, layout.StickX);
  ReadAxis(r, "StickY", controls, layout.StickY);
  if (layout.StickDeadZone >= 1) r.Fail("StickDeadZone", "must be less than 1");
  if (const Json* list = r.Array("Buttons")) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      eng::TouchButtonLayout button;
      ButtonLook look;
      ReadButton((*list)[i], source, r.PointerOf("Buttons", i), controls, button, look, errors);
      // Runs before the button joins the list, so it is not compared with itself. A button whose
      // name was not found has no valid id and is passed over, as its fault is reported already.
      for (const eng::TouchButtonLayout& earlier : layout.Buttons)
        if (button.Button.IsValid() && earlier.Button == button.Button)
          r.FailAt(r.PointerOf("Buttons", i) + "/Control", "the button is placed twice");
      // Both lists grow together, faulty buttons included, so index i means the same button in
      // each; a fault makes Parse drop the whole result anyway.
      layout.Buttons.push_back(button);
      file.Looks.push_back(std::move(look));
    }
  }
  r.RefuseUnknownFields();
  if (errors.size() != before) return false;
  out = std::move(file);
  return true;
}

// Parsing is skipped when the file cannot be read. The path also serves as the source name in the
// fault lines.
bool TouchLayoutFile::Load(const std::string& path, const eng::InputControls& controls,
                           TouchLayoutFile& out, std::vector<std::string>& errors) {
  std::string text;
  return eng::JsonFile::ReadText(path, text, errors) && Parse(text, path, controls, out, errors);
}

// Needs a layout that Parse has accepted, so that the ids in Looks are real buttons of the view.
void TouchLayoutFile::Style(eng::TouchControlsView& view) const {
  for (const ButtonLook& look : Looks) {
    // Made anew for each button, so one without an icon does not inherit the drawer of the button
    // before it.
    eng::TouchButtonStyle style;
    style.Label = look.Label;
    style.Accent = look.Accent;
    if (look.Icon != FightIcon::None) style.Icon = FightIcons::Drawer(look.Icon);
    view.SetStyle(look.Button, std::move(style));
  }
}

}  // namespace torvik
