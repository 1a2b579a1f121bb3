/*
 * Starts an item from its shape's defaults and looks values up by name, with one slot per
 * parameter in both arrays.
 */
#include "game/art/StageItem.h"

namespace torvik {

StageItem::StageItem(const StageShape& shape)
    : _shape(&shape), _numbers(shape.Params.size()), _colors(shape.Params.size()) {
  for (size_t i = 0; i < shape.Params.size(); ++i) _numbers[i] = shape.Params[i].Default;
}

double StageItem::Number(std::string_view key) const {
  const int i = _shape ? _shape->ParamIndex(key) : -1;
  return i < 0 ? 0.0 : _numbers[static_cast<size_t>(i)];
}

const Rgb& StageItem::Color(std::string_view key) const {
  // Static, because the returned reference has to outlive the call.
  static const Rgb kBlack{};
  const int i = _shape ? _shape->ParamIndex(key) : -1;
  return i < 0 ? kBlack : _colors[static_cast<size_t>(i)];
}

}  // namespace torvik
