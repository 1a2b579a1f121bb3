/*
 * Draws a mock fight HUD and the touch controls through the UI canvas, saves the picture as a PNG,
 * and checks two pixels and the number of draw commands. Both tests build the controls the same
 * way: layout from the fight touch file, view size, then a view added to the fixture's canvas and
 * styled. The controls hold the pointer state and the view draws from it, so a test changes the
 * controls or feeds the view an event and then draws again. The fixture's draw list is shared, so
 * it is cleared before each drawing; otherwise the commands of earlier drawings would be counted
 * too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/input/InputControls.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchControlsView.h"
#include "engine/ui/UiRenderFixture.h"
#include "game/controls/FightInput.h"

using namespace eng;
using eng::test::UiRenderFixture;

namespace {

using test::kH;
using test::kW;

// Returns the new child by reference so the caller can turn it into a bar with Fill or add an
// outline. A radius of half the height gives fully round ends, as with 43 for a plate 86 high.
Image& Panel(Widget& parent, Vec2 anchor, Vec2 position, Vec2 size, Color top, Color bottom,
             float radius) {
  Image& img = parent.Add<Image>();
  img.Place(anchor, position, size);
  img.Form = Image::Shape::RoundedRect;
  img.CornerRadius = radius;
  img.Tint = top;
  img.HasGradient = true;
  img.GradientBottom = bottom;
  return img;
}

// The outline is always on; colour and shadow are left for the caller to set on the returned text.
Text& Label(Widget& parent, std::string_view s, Vec2 anchor, Vec2 position, Vec2 size, float font,
            FontFace face = FontFace::Title, TextAlign align = TextAlign::Left) {
  Text& t = parent.Add<Text>(s);
  t.Place(anchor, position, size);
  t.FontSize = font;
  t.Face = face;
  t.Align = align;
  t.HasOutline = true;
  return t;
}

// A HUD of a fight: player HP and ki, boss bar, level progress, combo, pause, skill cooldown.
void BuildHud(Widget& root) {
  auto& hud = root.Add<CanvasGroup>();
  hud.Name = "Hud";
  // Player plate, top-left.
  Widget& plate = hud.Add<Widget>();
  plate.Place({0, 0}, {36, 30}, {640, 150});
  Panel(plate, {0, 0}, {70, 34}, {560, 86}, Color::Hex(0x1B2236, 0.85f),
        Color::Hex(0x0D111C, 0.85f), 43)
      .OutlineWidth = 3;
  auto& hpBack =
      Panel(plate, {0, 0}, {150, 52}, {440, 30}, Color::Hex(0x3A1115), Color::Hex(0x230A0D), 15);
  (void)hpBack;
  // Same rectangle as the dark bar added just before, so that one shows through where the fill
  // stops: at 0.72 of 440, about 317 units are bright and 123 dark. Adding them in the other order
  // would cover the fill.
  Image& hp =
      Panel(plate, {0, 0}, {150, 52}, {440, 30}, Color::Hex(0x7CFF6B), Color::Hex(0x22B04A), 15);
  hp.Fill = Image::FillMethod::Horizontal;
  hp.SetFillAmount(0.72f);
  Image& ki =
      Panel(plate, {0, 0}, {150, 90}, {300, 16}, Color::Hex(0x6BE3FF), Color::Hex(0x2A7BFF), 8);
  ki.Fill = Image::FillMethod::Horizontal;
  ki.SetFillAmount(0.5f);
  Label(plate, "100%", {0, 0}, {462, 80}, {120, 36}, 36).Tint = Color::Hex(0x9BE8FF);
  Image& avatarRing = plate.Add<Image>();
  avatarRing.Place({0, 0}, {0, 0}, {150, 150});
  avatarRing.Form = Image::Shape::Circle;
  avatarRing.Tint = Color::Hex(0xFFD24A);
  avatarRing.HasGradient = true;
  avatarRing.GradientBottom = Color::Hex(0xE07A10);
  Image& avatar = plate.Add<Image>();
  // Inset by 10 on each side of the 150-wide circle, which leaves a ring 10 units thick.
  avatar.Place({0, 0}, {10, 10}, {130, 130});
  avatar.Form = Image::Shape::Circle;
  avatar.Tint = Color::Hex(0x2B3A66);
  avatar.HasGradient = true;
  avatar.GradientBottom = Color::Hex(0x141B33);
  Label(avatar, "P1", {0.5f, 0.5f}, {0, 0}, {130, 70}, 64, FontFace::Title, TextAlign::Center);

  // Boss bar, top-right.
  Widget& boss = hud.Add<Widget>();
  boss.Place({1, 0}, {-36, 40}, {560, 110});
  Panel(boss, {0, 0}, {0, 24}, {470, 62}, Color::Hex(0x1B2236, 0.85f), Color::Hex(0x0D111C, 0.85f),
        31)
      .OutlineWidth = 3;
  Panel(boss, {0, 0}, {22, 40}, {400, 30}, Color::Hex(0x3A1115), Color::Hex(0x230A0D), 15);
  Image& bossHp =
      Panel(boss, {0, 0}, {22, 40}, {400, 30}, Color::Hex(0xFF6B5B), Color::Hex(0xC0182A), 15);
  bossHp.Fill = Image::FillMethod::Horizontal;
  // Fills from the right, so at 0.58 of 400 the bright part is the right-hand 232 units and the
  // dark 168 lie on the left.
  bossHp.Origin = Image::FillOrigin::Right;
  bossHp.SetFillAmount(0.58f);
  Label(boss, "BOSS", {0, 0}, {24, -2}, {200, 36}, 34).Tint = Color::Hex(0xFFB0A6);
  Image& bossAvatar = boss.Add<Image>();
  bossAvatar.Place({1, 0}, {0, 0}, {110, 110});
  bossAvatar.Form = Image::Shape::Circle;
  bossAvatar.Tint = Color::Hex(0x6A1020);
  bossAvatar.OutlineWidth = 8;
  bossAvatar.OutlineColor = Color::Hex(0xFF5A4A);
  Label(bossAvatar, "B", {0.5f, 0.5f}, {0, 0}, {110, 60}, 60, FontFace::Title, TextAlign::Center);

  // Level progress, top centre, with the marker at the fill's end.
  Widget& progress = hud.Add<Widget>();
  progress.Place({0.5f, 0}, {0, 60}, {330, 22});
  Panel(progress, {0, 0}, {0, 0}, {330, 22}, Color::Hex(0x0D111C, 0.8f), Color::Hex(0x1B2236, 0.8f),
        11);
  Image& fill =
      Panel(progress, {0, 0}, {0, 0}, {330, 22}, Color::Hex(0xFFE066), Color::Hex(0xFFA41B), 11);
  fill.Fill = Image::FillMethod::Horizontal;
  fill.SetFillAmount(0.5f);
  Image& marker = progress.Add<Image>();
  // The fill ends at 0.5 * 330 = 165, and taking off half of the marker's 44 centres it there. The
  // two are not linked: a new fill amount needs a new position here.
  marker.Place({0, 0.5f}, {165 - 22, 0}, {44, 44});
  marker.Form = Image::Shape::Circle;
  marker.Tint = Color::White();
  marker.OutlineWidth = 6;
  marker.OutlineColor = Color::Hex(0xFFA41B);
  Label(progress, "WAVE 2/3", {0.5f, 1}, {0, 34}, {330, 36}, 34, FontFace::Title,
        TextAlign::Center);

  // Pause button beside the player plate.
  Button& pause = hud.Add<Button>();
  pause.Name = "ButtonPause";
  pause.Place({0, 0}, {700, 52}, {96, 96});
  pause.BackgroundTop = Color::Hex(0x36415E, 0.9f);
  pause.BackgroundBottom = Color::Hex(0x1A2033, 0.9f);
  pause.CornerRadius = 28;
  pause.OutlineWidth = 3;
  pause.OutlineColor = Color::Hex(0x8EA0C8);
  for (float x : {-14.f, 14.f}) {
    Image& bar = pause.Add<Image>();
    // Centred 14 either side of the middle and 16 wide, the bars leave a gap of 12 between them.
    bar.Place({0.5f, 0.5f}, {x, 0}, {16, 44});
    bar.Form = Image::Shape::RoundedRect;
    bar.CornerRadius = 5;
  }

  // Combo counter, right of centre.
  Text& combo =
      Label(hud, "12", {1, 0.5f}, {-420, -150}, {240, 130}, 130, FontFace::Title, TextAlign::Right);
  combo.Tint = Color::Hex(0xFFE066);
  combo.ShadowColor = Color::Hex(0xC4410F);
  combo.ShadowOffset = {5, 6};
  Text& hits = Label(hud, "HITS", {1, 0.5f}, {-300, -130}, {200, 60}, 56);
  hits.Tint = Color::Hex(0xFFFFFF);
  // Replaces the position given to Label above, so this is the one that counts.
  hits.Position = {-214, -110};
}

void DrawBackdrop(DrawList& list) {
  // A dusk arena so the controls are judged over something like a fight.
  UiPainter p;
  p.Begin(list, 0, 1);
  p.FillRect({-400, 0, 2720, 700},
             UiPaint::Vertical(Color::Hex(0x3B4E8C), Color::Hex(0xE88A5A), 0, 700));
  p.FillCircle({1300, 520}, 160, UiPaint::Solid(Color::Hex(0xFFD58A, 0.8f)));
  for (int i = 0; i < 7; ++i) {
    float x = -200.f + static_cast<float>(i) * 380.f;
    // Each hill is as wide as the step of 380, so neighbours meet at their corners. Peaks cycle
    // through y 470, 510 and 550. The lowest point, at 720, dips under the horizon and is covered
    // by the ground painted next.
    const Vec2 hill[4] = {{x, 700},
                          {x + 190, 470.f + static_cast<float>(i % 3) * 40},
                          {x + 380, 700},
                          {x + 190, 720}};
    p.FillPolygon(hill, UiPaint::Solid(Color::Hex(0x2B2E52)));
  }
  p.FillRect({-400, 700, 2720, 380},
             UiPaint::Vertical(Color::Hex(0x5A4A3C), Color::Hex(0x2E241D), 700, 1080));
  p.FillRect({-400, 700, 2720, 8}, UiPaint::Solid(Color::Hex(0x8A7058)));
  p.End();
}

}  // namespace

TEST_F(UiRenderFixture, SampleHudAndTouchControlsLookFinished) {
  BuildHud(canvas.Root());
  InputControls names;
  const torvik::TouchLayoutFile file = test::FightTouchFile(test::WithFightControls(names));
  TouchControls controls(file.Layout);
  // Button centres depend on the view size, so it is set before any pointer is aimed at them.
  controls.SetViewSize(kW, kH);
  TouchControlsView& view = canvas.Root().Add<TouchControlsView>(controls);
  file.Style(view);
  view.SetCharge(test::Ultimate, 0.7f);
  view.SetCooldown(test::NormalSkill, 0.4f);
  // A thumb on the stick pushing up-right, a finger on Attack.
  controls.PointerDown(1, {230, 520});
  // Moves 60 right and 40 up from where the thumb landed, since y grows downwards.
  controls.PointerMove(1, {290, 480});
  controls.PointerDown(2, controls.Buttons()[0].Center);

  canvas.Update(1.f / 60);
  list.Clear();
  // Goes into the list before the canvas so that the HUD and controls are painted over it.
  DrawBackdrop(list);
  canvas.Draw(list);
  renderer->BeginFrame(Color::Black());
  renderer->Draw(list, camera);
  std::filesystem::path out =
      std::filesystem::path(TORVIK_BINARY).parent_path() / "ui_hud_sample.png";
  std::string error;
  ASSERT_TRUE(window->SavePng(out.string(), &error)) << error;

  // The pressed Attack button is lit from inside; an idle one is dark glass over the scene.
  Vec2 attack = canvas.ViewToReference(controls.Buttons()[0].Center);
  // Centres are in view pixels while the pixel reads below use reference units. Converting first
  // keeps the offsets of 80 and 55 in reference units whatever the window size.
  Vec2 dash = canvas.ViewToReference(controls.Buttons()[1].Center);
  Rgba8 lit = AtReference(attack + Vec2{0, 80});
  Rgba8 idle = AtReference(dash + Vec2{0, 55});
  EXPECT_GT(lit.R, 150);
  EXPECT_LT(idle.R + idle.G + idle.B, lit.R + lit.G + lit.B);
  EXPECT_GT(renderer->Texts().GlyphCount(), 5u);

  // Hidden controls vanish at once.
  controls.Hide();
  list.Clear();
  // Drawn without another Update, so hiding has to take effect in Draw itself. The backdrop is
  // left out of both counts, which therefore compare the canvas alone.
  canvas.Draw(list);
  std::size_t withoutControls = list.Commands().size();
  controls.Show();
  list.Clear();
  canvas.Draw(list);
  EXPECT_GT(list.Commands().size(), withoutControls + 20);
}

TEST_F(UiRenderFixture, TouchButtonsAreDrawnOnlyWhileTouchIsTheInputInUse) {
  InputControls names;
  const torvik::TouchLayoutFile file = test::FightTouchFile(test::WithFightControls(names));
  TouchControls controls(file.Layout);
  controls.SetViewSize(kW, kH);
  TouchControlsView& view = canvas.Root().Add<TouchControlsView>(controls);
  file.Style(view);
  auto drawn = [&] {
    list.Clear();
    canvas.Draw(list);
    return list.Commands().size();
  };
  // Taken before any event is noted, so the view has to start out drawn. Later counts are compared
  // with this one for equality, which works because nothing is pressed in between.
  const std::size_t shown = drawn();
  ASSERT_GT(shown, 20u);
  auto event = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  };
  SDL_Event click = event(SDL_MOUSEBUTTONDOWN);
  click.button.button = SDL_BUTTON_LEFT;
  SDL_Event rightClick = click;
  rightClick.button.button = SDL_BUTTON_RIGHT;
  SDL_Event restingStick = event(SDL_CONTROLLERAXISMOTION);
  // About 9% of the axis range, too little to count as using the controller. The pushed value is
  // about 92% and negative, so the direction must not matter.
  restingStick.caxis.value = 3000;
  SDL_Event pushedStick = restingStick;
  pushedStick.caxis.value = -30000;
  struct Step {
    SDL_Event Event;
    bool IsDrawn;
  };
  // The steps share one view, so each starts from the state the last one left. The resting stick
  // expects true because the click before it brought touch back; the right click and mouse motion
  // expect false because neither may undo the pushed stick.
  const Step steps[] = {
      {event(SDL_KEYDOWN), false},
      {event(SDL_FINGERDOWN), true},
      {event(SDL_CONTROLLERBUTTONDOWN), false},
      {click, true},
      {restingStick, true},
      {pushedStick, false},
      {rightClick, false},
      {event(SDL_MOUSEMOTION), false},
      {event(SDL_FINGERDOWN), true},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    view.NoteInput(steps[i].Event);
    EXPECT_EQ(view.IsTouchInUse(), steps[i].IsDrawn) << "step " << i;
    EXPECT_EQ(drawn() == shown, steps[i].IsDrawn) << "step " << i;
  }
  // Out of view the buttons still work: the touch that brings them back is not lost.
  view.NoteInput(event(SDL_KEYDOWN));
  // Noting a key changes only what the view draws. Unlike Hide(), it leaves the controls taking
  // pointers, so the press registers while the buttons are not drawn.
  controls.PointerDown(2, controls.Buttons()[0].Center);
  EXPECT_TRUE(controls.Buttons()[0].IsPressed);
}
