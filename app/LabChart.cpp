/*
 * Draws the lab's table as one picture with cairo: bars for the win rate and a line for the median
 * winning time, on two scales that share the same plot area. Write first picks the rows and
 * derives columns and series from them, then fits the time scale, and only then draws, since each
 * position depends on those counts. Each fighter is drawn in turn, bars and line together, with
 * its legend entry last.
 */
#include "app/LabChart.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace app {
namespace {

constexpr int Width = 1280, Height = 640;
constexpr double Left = 70, Right = 80, Top = 60, Bottom = 70;

struct Rgb {
  double R, G, B;
};
// One colour per fighter, in the order they appear.
constexpr Rgb Palette[] = {{0.20, 0.47, 0.80}, {0.89, 0.42, 0.13}, {0.23, 0.62, 0.31},
                           {0.62, 0.29, 0.70}, {0.80, 0.20, 0.27}, {0.45, 0.45, 0.45}};

// The anchor is 0 for text that starts at x, 0.5 for centred and 1 for text that ends there; y is
// the baseline. Subtracting the bearing aligns the visible ink, not the pen origin. It draws in
// whatever colour is set.
void Text(cairo_t* cr, double x, double y, const std::string& s, double size, double alignX) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, s.c_str(), &ext);
  cairo_move_to(cr, x - ext.width * alignX - ext.x_bearing, y);
  cairo_show_text(cr, s.c_str());
}

// A round step of the time scale: 10, 20, 50, 100... seconds a grid line.
double NiceStep(double span) {
  // Aims at about five steps: a span of 60 gives raw 12 and p 10, and the first multiple not below
  // 12 is 20. The floor of 1 keeps the logarithm from going negative on short spans.
  const double raw = span / 5;
  const double p = std::pow(10.0, std::floor(std::log10(std::max(raw, 1.0))));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * p) return m * p;
  return 10 * p;
}

}  // namespace

bool LabChart::Write(const LabTable& table, const std::string& path, std::string& error) {
  std::vector<const LabTable::Row*> rows;
  for (const LabTable::Row& r : table.Rows())
    if (r.Mode == "story") rows.push_back(&r);
  if (rows.empty())
    for (const LabTable::Row& r : table.Rows()) rows.push_back(&r);
  // Columns are levels (or bouts); series are fighters.
  std::vector<std::pair<std::string, int>> columns;  // mode, level
  std::vector<int> fighters;
  for (const LabTable::Row* r : rows) {
    // Columns keep the order in which the table's rows first show them, and so do the fighters.
    if (std::find(columns.begin(), columns.end(), std::make_pair(r->Mode, r->Level)) ==
        columns.end())
      columns.emplace_back(r->Mode, r->Level);
    if (std::find(fighters.begin(), fighters.end(), r->Fighter) == fighters.end())
      fighters.push_back(r->Fighter);
  }
  // The scale covers at least a minute; a row without a win has a negative median and cannot lower
  // it.
  double maxTime = 60;
  for (const LabTable::Row* r : rows) maxTime = std::max(maxTime, r->MedianWin);
  const double step = NiceStep(maxTime);
  // Rounded up to whole steps so that the top of the plot is a labelled value: 130 s has a step of
  // 50 and a scale up to 150.
  maxTime = std::ceil(maxTime / step) * step;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);

  const double plotW = Width - Left - Right, plotH = Height - Top - Bottom;
  const double x0 = Left, y0 = Top + plotH;
  // Cairo's y grows downwards, so values are subtracted from the bottom edge.
  auto yRate = [&](double rate) { return y0 - rate * plotH; };
  auto yTime = [&](double s) { return y0 - s / maxTime * plotH; };
  const double colW = plotW / std::max<std::size_t>(columns.size(), 1);

  // Grid and scales: win rate on the left, seconds on the right.
  cairo_set_line_width(cr, 1);
  for (int i = 0; i <= 4; ++i) {
    const double y = yRate(i / 4.0);
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x0 + plotW, y);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    Text(cr, x0 - 8, y + 4, std::to_string(i * 25) + "%", 12, 1);
  }
  // The half second of slack keeps the last label if the sum of steps drifts slightly above the
  // maximum.
  for (double s = 0; s <= maxTime + 0.5; s += step) {
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    Text(cr, x0 + plotW + 8, yTime(s) + 4, std::to_string(static_cast<int>(s)) + "s", 12, 0);
  }

  // The bars of one column share 80% of its width; the offset of a tenth below leaves an equal gap
  // on both sides.
  const double barW = colW * 0.8 / std::max<std::size_t>(fighters.size(), 1);
  for (std::size_t f = 0; f < fighters.size(); ++f) {
    // A seventh fighter starts again at the first colour.
    const Rgb c = Palette[f % std::size(Palette)];
    std::vector<std::pair<double, double>> line;  // the median time, broken where no win
    // Draws the points gathered so far and empties the list, so each unbroken stretch of won
    // columns becomes its own line.
    auto flush = [&]() {
      if (line.empty()) return;
      cairo_set_source_rgb(cr, c.R * 0.6, c.G * 0.6, c.B * 0.6);
      cairo_set_line_width(cr, 2.5);
      for (std::size_t i = 0; i < line.size(); ++i)
        (i ? cairo_line_to : cairo_move_to)(cr, line[i].first, line[i].second);
      cairo_stroke(cr);
      for (auto [x, y] : line) {
        // The dots also show a single point between two gaps, for which the stroke alone draws
        // nothing.
        cairo_arc(cr, x, y, 4, 0, 2 * M_PI);
        cairo_fill(cr);
      }
      line.clear();
    };
    for (std::size_t col = 0; col < columns.size(); ++col) {
      const LabTable::Row* r = nullptr;
      for (const LabTable::Row* row : rows)
        if (row->Mode == columns[col].first && row->Level == columns[col].second &&
            row->Fighter == fighters[f])
          r = row;
      const double bx = x0 + col * colW + colW * 0.1 + f * barW;
      if (r && r->Runs > 0) {
        cairo_set_source_rgba(cr, c.R, c.G, c.B, 0.55);
        cairo_rectangle(cr, bx, yRate(r->WinRate), barW - 1, r->WinRate * plotH);
        cairo_fill(cr);
        // No bar at all reads as "not played": a level never won says so.
        if (r->Wins == 0) {
          cairo_set_source_rgb(cr, 0.8, 0.15, 0.15);
          Text(cr, bx + barW / 2, y0 - 6, "0", 12, 0.5);
        }
      }
      // A column with no row or no win ends the current stretch, so the line does not bridge it.
      if (r && r->MedianWin >= 0)
        line.emplace_back(bx + barW / 2, yTime(r->MedianWin));
      else
        flush();
    }
    flush();
    std::string name = fighters[f] >= 0 ? "fighter " + std::to_string(fighters[f]) : "fighter";
    const double lx = x0 + 10 + f * 150;
    cairo_set_source_rgba(cr, c.R, c.G, c.B, 0.55);
    cairo_rectangle(cr, lx, Top - 22, 14, 12);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    Text(cr, lx + 20, Top - 12, name, 13, 0);
  }

  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_set_line_width(cr, 1.5);
  cairo_rectangle(cr, x0, Top, plotW, plotH);
  cairo_stroke(cr);
  for (std::size_t col = 0; col < columns.size(); ++col) {
    const auto& [mode, level] = columns[col];
    Text(cr, x0 + (col + 0.5) * colW, y0 + 18, level > 0 ? std::to_string(level) : mode, 12, 0.5);
  }
  Text(cr, x0 + plotW / 2, Height - 20,
       columns.size() && columns[0].second > 0 ? "story level" : "mode", 14, 0.5);
  Text(cr, Width / 2.0, 26, "Difficulty curve: win rate (bars) and median time to win (line)", 18,
       0.5);

  cairo_destroy(cr);
  // The status is read before the surface is released.
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = path + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace app
