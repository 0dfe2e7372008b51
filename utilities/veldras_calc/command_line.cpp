#include "command_line.h"

#include <optional>
#include <string_view>

#include "platform/cp437.h"
#include "whole_number.h"

namespace veldras::calc {
namespace {

const std::vector<OptionSpec>& OwnOptions() {
  static const std::vector<OptionSpec> options = {
      {"--jobs", "N", "N Dateien gleichzeitig rechnen (Standard: alle Prozessorkerne)"},
      {"--csv", "", "eine Tabelle der Kennwerte (CSV, eine Zeile je Datei) statt JSON"},
      {"--help", "", "diese Hilfe"},
  };
  return options;
}

Result<unsigned> ParseJobs(std::string_view text) {
  const std::optional<unsigned> jobs = WholeNumber<unsigned>(text);
  if (!jobs || *jobs < 1 || *jobs > 1024) {
    return Error{Cp437("--jobs erwartet eine Zahl von 1 bis 1024!")};
  }
  return *jobs;
}

Result<void> TakeOwn(CommandLine& line, std::string_view name, std::string_view value) {
  if (name == "--csv") {
    line.csv = true;
  } else if (name == "--help") {
    line.help = true;
  } else {
    auto jobs = ParseJobs(value);
    if (!jobs) return jobs.error();
    line.jobs = *jobs;
  }
  return {};
}

// Who takes an option, and whether it takes a value.
struct Found {
  Feature* owner = nullptr;
  bool known = false;
  bool takes_value = false;
};

Found Find(const std::vector<std::unique_ptr<Feature>>& features, std::string_view name) {
  for (const OptionSpec& own : OwnOptions()) {
    if (own.name == name) return {nullptr, true, !own.value_name.empty()};
  }
  for (const auto& feature : features) {
    for (const OptionSpec& option : feature->Options()) {
      if (option.name == name) return {feature.get(), true, !option.value_name.empty()};
    }
  }
  return {};
}

}  // namespace

Result<CommandLine> ParseCommandLine(int argc, const char* const* argv,
                                     const std::vector<std::unique_ptr<Feature>>& features) {
  CommandLine line;
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (options_end || !argument.starts_with("--")) {
      line.arguments.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      options_end = true;
      continue;
    }
    const auto equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const Found found = Find(features, name);
    if (!found.known) return Error{"Unbekannte Option: " + std::string(name)};
    std::string_view value;
    if (equals != std::string_view::npos) {
      if (!found.takes_value) return Error{std::string(name) + " erwartet keinen Wert!"};
      value = argument.substr(equals + 1);
    } else if (found.takes_value) {
      if (i + 1 >= argc) return Error{std::string(name) + " erwartet einen Wert!"};
      value = argv[++i];
    }
    const Result<void> taken =
        found.owner ? found.owner->Take(name, value) : TakeOwn(line, name, value);
    if (!taken) return taken.error();
  }
  return line;
}

std::string Usage(const std::vector<std::unique_ptr<Feature>>& features) {
  std::string text = "Aufruf: veldras-calc [Optionen] DATEI.ARB|VERZEICHNIS ...\n";
  auto add = [&](const OptionSpec& option) {
    std::string left = "  " + option.name;
    if (!option.value_name.empty()) left += " " + option.value_name;
    if (left.size() < 24) left.resize(24, ' ');
    text += left + " " + option.help + "\n";
  };
  for (const OptionSpec& option : OwnOptions()) add(option);
  for (const auto& feature : features) {
    for (const OptionSpec& option : feature->Options()) add(option);
  }
  return text;
}

}  // namespace veldras::calc
