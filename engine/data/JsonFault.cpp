/*
 * Joins the three parts of a fault into one line.
 */
#include "engine/data/JsonFault.h"

namespace eng {

std::string JsonFault::Text(std::string_view source, std::string_view pointer,
                            std::string_view what) {
  std::string text;
  // The 5 covers two separators and the "/" for an empty pointer.
  text.reserve(source.size() + pointer.size() + what.size() + 5);
  text.append(source);
  text.append(": ");
  text.append(pointer.empty() ? std::string_view("/") : pointer);
  text.append(": ");
  text.append(what);
  return text;
}

}  // namespace eng
