#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace veldras::ui {

// The texts once entered into input lines, one list per history number, newest first. The
// same number is shared by every input line that names it, across dialogs.
class HistoryStore {
 public:
  static constexpr std::size_t kMaxEntries = 20;

  // Records a text as the newest of its list; an older equal entry moves up, blanks are not
  // recorded, and the oldest entries fall out beyond kMaxEntries.
  void Add(std::uint8_t id, std::string_view text);
  const std::vector<std::string>& Entries(std::uint8_t id) const;
  void Clear() { lists_.clear(); }

  // The one store the running program shares between its dialogs.
  static HistoryStore& Shared();

 private:
  std::map<std::uint8_t, std::vector<std::string>> lists_;
};

}  // namespace veldras::ui
