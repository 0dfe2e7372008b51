#include "ui/history.h"

#include <algorithm>

namespace veldras::ui {

void HistoryStore::Add(std::uint8_t id, std::string_view text) {
  if (text.find_first_not_of(' ') == std::string_view::npos) return;
  std::vector<std::string>& list = lists_[id];
  std::erase(list, text);
  list.insert(list.begin(), std::string(text));
  if (list.size() > kMaxEntries) list.resize(kMaxEntries);
}

const std::vector<std::string>& HistoryStore::Entries(std::uint8_t id) const {
  static const std::vector<std::string> kNone;
  auto it = lists_.find(id);
  return it == lists_.end() ? kNone : it->second;
}

HistoryStore& HistoryStore::Shared() {
  static HistoryStore store;
  return store;
}

}  // namespace veldras::ui
