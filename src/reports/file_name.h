#pragma once

#include <string_view>

namespace veldras::reports {

// Whether a report or chart file may be written under `path` (CP437, as typed). The path is
// split into directory (up to the last "/"), name and extension (from the name's last full
// stop). Refused are: an empty path, any character of code 32 or less, an empty name, and
// any of \ . / " [ ] : | < > + = ; , in the name; the same characters but "/" in the
// directory, so that no ".." or "." leads out of or around the current directory; the same
// but the full stop in the extension. Every character is checked, however long the name.
bool IsValidFileName(std::string_view path);

}  // namespace veldras::reports
