// Configuration records of any content: out-of-range printer settings are refused, and what
// is taken over writes back to the same settings.
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/config_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace veldras;
  const auto content = DecodeConfigFile(std::span(data, size), {});
  if (!content) return 0;
  if (content->Options.PrinterDriver > kPrinterHpLaser) __builtin_trap();
  if (content->Options.PrinterPort > kPrinterPortLpt2) __builtin_trap();
  const auto again = DecodeConfigFile(EncodeConfigFile(content->Constants, content->Options), {});
  if (!again || !(*again == *content)) __builtin_trap();
  return 0;
}
