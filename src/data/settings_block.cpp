#include "data/settings_block.h"

#include <array>
#include <cstring>

namespace veldras {
namespace {

constexpr std::array<std::uint8_t, 4> kScreenTag = {'V', 'S', 'C', 'R'};
constexpr std::uint8_t kScreenVersion = 1;
constexpr std::size_t kHeaderSize = 7;
constexpr std::uint8_t kClassicScreenBit = 0x01;

}  // namespace

void AppendSettingsBlocks(const Settings& options, std::vector<std::uint8_t>& bytes) {
  if (!options.ClassicScreen) return;
  bytes.insert(bytes.end(), kScreenTag.begin(), kScreenTag.end());
  bytes.push_back(kScreenVersion);
  bytes.push_back(1);
  bytes.push_back(0);
  bytes.push_back(kClassicScreenBit);
}

void DecodeSettingsBlocks(std::span<const std::uint8_t> bytes, Settings& options) {
  while (bytes.size() >= kHeaderSize) {
    const std::size_t length = bytes[5] | static_cast<std::size_t>(bytes[6]) << 8;
    if (bytes.size() - kHeaderSize < length) return;
    const std::span<const std::uint8_t> payload = bytes.subspan(kHeaderSize, length);
    if (std::memcmp(bytes.data(), kScreenTag.data(), kScreenTag.size()) == 0 &&
        bytes[4] == kScreenVersion && !payload.empty()) {
      options.ClassicScreen = (payload[0] & kClassicScreenBit) != 0;
    }
    bytes = bytes.subspan(kHeaderSize + length);
  }
}

}  // namespace veldras
