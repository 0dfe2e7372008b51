#pragma once

// Which result, chart and analysis commands the work data allow, so that the calculations
// are only reached with data inside their limits.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "data/work_data.h"

namespace veldras {

// Every command the rules decide on, in ascending order.
inline constexpr std::array<std::uint16_t, 12> kResultCommands = {103, 104, 105, 106, 111, 112,
                                                                  113, 115, 116, 118, 153, 154};

class CommandAvailability {
 public:
  // Only the commands of kResultCommands; anything else is not decided here.
  [[nodiscard]] bool IsEnabled(std::uint16_t command) const;
  [[nodiscard]] std::vector<std::uint16_t> Enabled() const;
  [[nodiscard]] std::vector<std::uint16_t> Disabled() const;

  void Enable(std::span<const std::uint16_t> commands);
  void Disable(std::span<const std::uint16_t> commands);

 private:
  std::array<bool, kResultCommands.size()> enabled_{};
};

// The rules: a cooler indoor than outdoor side, no positions, a missing transition at either
// end, a missing layer inside, a zero λ/α, zero total thickness or zero µ each take away the
// calculations that would divide by them or make no sense; missing µ-min/µ-max takes away the
// analyses; no components or zero area takes away the overall calculation. Table positions
// outside the tables disable whatever would read them.
CommandAvailability UpdateCommandAvailability(const WorkData& data);

}  // namespace veldras
