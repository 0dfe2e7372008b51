// Companion texts of any content: the reader takes what it can, and what it took survives
// being written and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/material_companion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace veldras;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto entries = ReadMaterialCompanion(text);
  if (ReadMaterialCompanion(WriteMaterialCompanion(entries)) != entries) __builtin_trap();
  return 0;
}
