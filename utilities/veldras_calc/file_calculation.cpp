#include "file_calculation.h"

#include "calc_report.h"
#include "csv_table.h"
#include "data/work_file.h"
#include "platform/cp437.h"
#include "work_list.h"

namespace veldras::calc {
namespace {

using json = nlohmann::ordered_json;

std::string Message(const std::string& name, const std::string& cp437_message,
                    const CalculationSetup& setup) {
  const std::string text = Cp437ToUtf8(cp437_message);
  return setup.form == OutputForm::kPrettyJson ? text : name + ": " + text;
}

std::string Rendered(const json& report, const CalculationSetup& setup) {
  constexpr auto kReplace = json::error_handler_t::replace;
  switch (setup.form) {
    case OutputForm::kPrettyJson:
      return report.dump(2, ' ', false, kReplace) + '\n';
    case OutputForm::kJsonLines:
      return report.dump(-1, ' ', false, kReplace) + '\n';
    case OutputForm::kCsv:
      return CsvRow(setup.columns, report);
  }
  return {};
}

}  // namespace

FileOutcome CalculateFile(const std::string& name, const CalculationSetup& setup) {
  FileOutcome outcome;
  if (!HasWorkFileExtension(name)) {
    return {{}, Message(name, Cp437("Ungültiger Dateiname!"), setup), 1};
  }
  WorkData data = setup.base;
  if (auto read = ReadWorkFile(data, name); !read) {
    return {{}, Message(name, read.error().message, setup), 1};
  }
  for (const auto& feature : *setup.features) feature->Prepare(data);

  std::string failure;
  const json report = CalculationReport(data, name, [&](json& part, json& errors) {
    for (const auto& feature : *setup.features) {
      const Result<void> extended = feature->Extend(data, name, part, errors);
      if (!extended && failure.empty()) failure = extended.error().message;
    }
  });
  outcome.output = Rendered(report, setup);
  if (!failure.empty()) {
    outcome.message = Message(name, failure, setup);
    outcome.exit_code = 1;
  } else {
    outcome.exit_code = report["errors"].empty() ? 0 : 2;
  }
  return outcome;
}

}  // namespace veldras::calc
