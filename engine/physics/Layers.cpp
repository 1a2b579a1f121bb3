/*
 * Keeps one table of layer names for the whole program, filled with the built-in names on first
 * use and shared by the static methods.
 */
#include "engine/physics/Layers.h"

#include <array>

namespace eng {

namespace {

std::array<std::string, Layers::kCount> DefaultNames() {
  std::array<std::string, Layers::kCount> names{};
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = DefaultNames();
  return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  auto& names = Names();
  // With duplicate names the lowest layer number wins.
  for (int i = 0; i < kCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string empty;
  return IsValid(layer) ? Names()[layer] : empty;
}

void Layers::SetLayerName(int layer, std::string name) {
  if (IsValid(layer)) Names()[layer] = std::move(name);
}

void Layers::ResetNames() { Names() = DefaultNames(); }

}  // namespace eng
