#include "catalogue_source.h"

#include <set>
#include <string>

#include "data/material_file.h"
#include "source_lines.h"

namespace veldras::content {

namespace {

Result<MaterialEntry> ParseLayerMaterial(const SourceLine& line) {
  if (auto count = ExpectFieldCount(line, {6}); !count) return count.error();
  MaterialEntry entry;
  entry.Kind = kKindLayer;
  auto name = ParseText(line, 1, kMaterialNameCapacity, "name");
  if (!name) return name.error();
  entry.MaterialName = *name;
  auto lambda = ParsePositiveNumber(line, 2, "lambda");
  if (!lambda) return lambda.error();
  entry.LambdaAlpha = *lambda;
  auto mu = ParsePositiveNumber(line, 3, "mu");
  if (!mu) return mu.error();
  auto mu_min = ParsePositiveNumber(line, 4, "mu-min");
  if (!mu_min) return mu_min.error();
  auto mu_max = ParsePositiveNumber(line, 5, "mu-max");
  if (!mu_max) return mu_max.error();
  if (!(*mu_min <= *mu && *mu <= *mu_max)) {
    return LineError(line.number, "mu must lie between mu-min and mu-max");
  }
  entry.Mu = *mu;
  entry.MuMin = *mu_min;
  entry.MuMax = *mu_max;
  return entry;
}

Result<MaterialEntry> ParseTransition(const SourceLine& line) {
  if (auto count = ExpectFieldCount(line, {3}); !count) return count.error();
  MaterialEntry entry;
  entry.Kind = kKindTransition;
  auto name = ParseText(line, 1, kMaterialNameCapacity, "name");
  if (!name) return name.error();
  entry.MaterialName = *name;
  auto alpha = ParsePositiveNumber(line, 2, "alpha");
  if (!alpha) return alpha.error();
  entry.LambdaAlpha = *alpha;
  return entry;
}

}  // namespace

Result<std::vector<MaterialEntry>> ParseCatalogueSource(std::string_view utf8) {
  std::vector<MaterialEntry> entries;
  // Names identify materials for the example sources, so two entries may not share one.
  std::set<std::string> names;
  for (const SourceLine& line : SplitSourceLines(utf8)) {
    Result<MaterialEntry> entry = Error{};
    if (line.fields[0] == "Schicht") {
      entry = ParseLayerMaterial(line);
    } else if (line.fields[0] == "Übergang") {
      entry = ParseTransition(line);
    } else {
      return LineError(line.number, "unknown kind \"" + line.fields[0] +
                                        "\" (expected \"Schicht\" or \"Übergang\")");
    }
    if (!entry) return entry.error();
    if (!names.insert(entry->MaterialName).second) {
      return LineError(line.number, "name \"" + line.fields[1] + "\" is given twice");
    }
    if (entries.size() == static_cast<std::size_t>(kMaterialCapacity)) {
      return LineError(line.number, "more than " + std::to_string(kMaterialCapacity) +
                                        " entries do not fit the material table");
    }
    entries.push_back(*std::move(entry));
  }
  if (entries.size() < static_cast<std::size_t>(kMinUsableMaterials)) {
    return Error{"a catalogue needs at least " + std::to_string(kMinUsableMaterials) +
                 " entries, found " + std::to_string(entries.size())};
  }
  return entries;
}

}  // namespace veldras::content
