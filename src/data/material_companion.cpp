#include "data/material_companion.h"

#include <charconv>
#include <map>

#include "data/text_lines.h"
#include "platform/file_names.h"

namespace veldras {
namespace {

constexpr std::string_view kLayerWord = "Schicht";
constexpr std::string_view kTransitionWord =
    "\x9A"
    "bergang";
constexpr std::size_t kClassicLayerFields = 6;
constexpr std::size_t kTransitionFields = 3;

std::string NumberText(double value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return {buffer, end};
}

std::optional<MaterialEntry> ReadLayer(const SourceLine& line) {
  const auto& f = line.fields;
  if (f.size() != kClassicLayerFields && f.size() != 8 && f.size() != 9) return std::nullopt;
  MaterialEntry entry;
  entry.Kind = kKindLayer;
  entry.MaterialName = f[1];
  double* values[] = {&entry.LambdaAlpha, &entry.Mu, &entry.MuMin, &entry.MuMax};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto value = ParseDecimal(f[2 + i]);
    if (!value) return std::nullopt;
    *values[i] = *value;
  }
  if (f.size() == kClassicLayerFields) return entry;
  const auto density = ParseDecimal(f[6]);
  const auto marks = ParseMaterialMarks(f[7]);
  if (!density || *density < 0.0 || !marks) return std::nullopt;
  entry.Density = *density;
  entry.CapillaryInactive = marks->CapillaryInactive;
  entry.Wood = marks->Wood;
  if (f.size() == 9) entry.SourceNote = f[8];
  return entry;
}

std::optional<MaterialEntry> ReadTransition(const SourceLine& line) {
  if (line.fields.size() != kTransitionFields) return std::nullopt;
  const auto alpha = ParseDecimal(line.fields[2]);
  if (!alpha) return std::nullopt;
  MaterialEntry entry;
  entry.Kind = kKindTransition;
  entry.MaterialName = line.fields[1];
  entry.LambdaAlpha = *alpha;
  return entry;
}

// A field may not hold the field separator or end the line.
std::string Field(std::string_view text) {
  std::string field(text);
  for (char& c : field) {
    if (c == '|' || c == '\n') c = ' ';
  }
  return field;
}

}  // namespace

std::optional<MaterialMarks> ParseMaterialMarks(std::string_view text) {
  MaterialMarks marks;
  if (text == kNoMarks) return marks;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    std::string_view word = text.substr(start, comma - start);
    while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
    while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
    start = comma + 1;
    if (word == kMarkCapillaryInactive && !marks.CapillaryInactive) {
      marks.CapillaryInactive = true;
    } else if ((word == kMarkTimber || word == kMarkWoodBasedPanel) &&
               marks.Wood == WoodKind::None) {
      marks.Wood = word == kMarkTimber ? WoodKind::Timber : WoodKind::WoodBasedPanel;
    } else {
      return std::nullopt;
    }
  }
  return marks;
}

std::string MaterialMarksText(const MaterialMarks& marks) {
  std::string text;
  if (marks.CapillaryInactive) text = kMarkCapillaryInactive;
  if (marks.Wood != WoodKind::None) {
    if (!text.empty()) text += ", ";
    text += marks.Wood == WoodKind::Timber ? kMarkTimber : kMarkWoodBasedPanel;
  }
  return text.empty() ? std::string(kNoMarks) : text;
}

std::vector<MaterialEntry> ReadMaterialCompanion(std::string_view cp437) {
  std::vector<MaterialEntry> entries;
  for (const SourceLine& line : SplitSourceLines(cp437)) {
    if (line.fields.size() < 2 || line.fields[1].empty()) continue;
    std::optional<MaterialEntry> entry;
    if (line.fields[0] == kLayerWord) entry = ReadLayer(line);
    if (line.fields[0] == kTransitionWord) entry = ReadTransition(line);
    if (entry) entries.push_back(*std::move(entry));
  }
  return entries;
}

std::string WriteMaterialCompanion(std::span<const MaterialEntry> entries) {
  std::string text =
      "# Schicht  | Bezeichnung | Lambda | \xE6 | \xE6-min | \xE6-max | Rohdichte | Merkmale | "
      "Quelle\n# \x9A"
      "bergang | Bezeichnung | Alpha\n";
  for (const MaterialEntry& entry : entries) {
    if ((entry.Kind & kKindTransition) != 0) {
      text += std::string(kTransitionWord) + " | " + Field(entry.MaterialName) + " | " +
              NumberText(entry.LambdaAlpha) + "\n";
      continue;
    }
    text += std::string(kLayerWord) + " | " + Field(entry.MaterialName);
    for (double value : {entry.LambdaAlpha, entry.Mu, entry.MuMin, entry.MuMax, entry.Density}) {
      text += " | " + NumberText(value);
    }
    text += " | " + MaterialMarksText({entry.CapillaryInactive, entry.Wood});
    if (!entry.SourceNote.empty()) text += " | " + Field(entry.SourceNote);
    text += "\n";
  }
  return text;
}

void TakeOverCompanion(std::span<const MaterialEntry> companion, std::span<MaterialEntry> table) {
  std::map<std::string_view, const MaterialEntry*> by_name;
  for (const MaterialEntry& entry : companion) by_name.emplace(entry.MaterialName, &entry);
  for (MaterialEntry& entry : table) {
    const auto found = by_name.find(entry.MaterialName);
    const MaterialEntry none;
    const MaterialEntry& from = found == by_name.end() ? none : *found->second;
    entry.Density = from.Density;
    entry.CapillaryInactive = from.CapillaryInactive;
    entry.Wood = from.Wood;
    entry.SourceNote = from.SourceNote;
  }
}

std::string CompanionPathOf(const std::string& material_path) {
  const FileNameParts parts = SplitFileName(material_path);
  return std::string(parts.directory) + std::string(parts.name) + ".TXT";
}

}  // namespace veldras
