#pragma once
// What is wrong with a control script: the file, the 1-based line (0 when the file itself could
// not be read) and a plain message.
#include <string>

namespace eng {

struct ScriptError {
  std::string File;
  int Line = 0;
  std::string Message;

  // "file:line: message", the form editors and terminals link to.
  std::string ToString() const {
    return Line > 0 ? File + ":" + std::to_string(Line) + ": " + Message : File + ": " + Message;
  }
};

}  // namespace eng
