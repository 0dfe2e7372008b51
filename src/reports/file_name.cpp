#include "reports/file_name.h"

namespace veldras::reports {
namespace {

constexpr std::string_view kForbidden = "\\./\"[]:|<>+=;,";

bool HasForbidden(std::string_view part, char allowed) {
  for (const char ch : part) {
    if (ch != allowed && kForbidden.find(ch) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

bool IsValidFileName(std::string_view path) {
  if (path.empty()) return false;
  for (const char ch : path) {
    if (static_cast<unsigned char>(ch) <= 32) return false;
  }
  const std::size_t slash = path.rfind('/');
  const std::size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
  const std::string_view directory = path.substr(0, name_start);
  std::string_view name = path.substr(name_start);
  std::string_view extension;
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) {
    extension = name.substr(dot);
    name = name.substr(0, dot);
  }
  return !name.empty() && !HasForbidden(name, '\0') && !HasForbidden(directory, '/') &&
         !HasForbidden(extension, '.');
}

}  // namespace veldras::reports
