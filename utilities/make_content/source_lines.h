#pragma once

// The line format shared by the readable sources of the shipped data: UTF-8 text, one record
// per line, fields separated by "|" and trimmed; blank lines and lines starting with "#" are
// skipped. Errors name the 1-based line they were found on.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace veldras::content {

struct SourceLine {
  int number = 0;                   // 1-based line number in the source
  std::vector<std::string> fields;  // trimmed, UTF-8
};

std::vector<SourceLine> SplitSourceLines(std::string_view text);

// An error that names the source line it belongs to: "line 7: ...".
Error LineError(int line, std::string_view message);

// A decimal number; a comma is taken as the decimal point, as German authors write it.
Result<double> ParseNumber(const SourceLine& line, std::size_t field, std::string_view what);

// A number greater than 0.
Result<double> ParsePositiveNumber(const SourceLine& line, std::size_t field,
                                   std::string_view what);

// A whole number within [min, max].
Result<long> ParseWholeNumber(const SourceLine& line, std::size_t field, std::string_view what,
                              long min, long max);

// A text field converted to CP437; refused when empty (if `allow_empty` is false), when it
// holds a character code page 437 lacks or when it is longer than `capacity` characters.
enum class EmptyText { kRefuse, kAllow };
Result<std::string> ParseText(const SourceLine& line, std::size_t field, std::size_t capacity,
                              std::string_view what, EmptyText empty = EmptyText::kRefuse);

// The whole source as CP437 text with line feeds, for the program's text viewer. Comments may
// hold characters the parser never looked at, so each line is checked.
Result<std::string> SourceToCp437(std::string_view utf8);

// Refuses a line whose field count is not one of those allowed.
Result<void> ExpectFieldCount(const SourceLine& line, std::initializer_list<std::size_t> allowed);

}  // namespace veldras::content
