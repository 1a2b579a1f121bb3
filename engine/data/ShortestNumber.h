#pragma once
// The shortest decimal text that reads back as the same number, for files that people read too
// (0.45, not 0.449999988). The C++ library's to_chars writes it where the library has the
// floating-point form; the browser build's has not, and finds it digit by digit instead (the same
// text below 1e7, a different but equally exact form above).
namespace eng {

class ShortestNumber {
 public:
  // Writes the text into [first, last), unterminated; returns its end, or nullptr when it does not
  // fit. Allocates nothing.
  static char* Write(char* first, char* last, double value);
  // A float's text reads back as the same float through a double, as the JSON reader reads it.
  static char* Write(char* first, char* last, float value);
};

}  // namespace eng
