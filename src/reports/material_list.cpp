#include "reports/material_list.h"

#include <algorithm>

#include "data/number_text.h"
#include "platform/cp437.h"
#include "platform/print_job.h"
#include "reports/report_messages.h"

namespace veldras::reports {
namespace {

std::string Number(double value) {
  // Very large and very small values keep their digits visible; 0 is plain 0.000.
  int decimals = 3;
  if (value >= 1e9) {
    decimals = 0;
  } else if (value <= 1e-9 && value != 0) {
    decimals = 10;
  }
  return StrFixed(value, 12, decimals);
}

std::string StatusText(std::uint8_t kind) {
  if ((kind & kKindLayer) != 0) return "Schicht";
  if ((kind & kKindTransition) != 0) return Cp437("Übergang");
  return {};
}

class PagePrinter {
 public:
  PagePrinter(PrintJob& job, const MaterialListLayout& layout)
      : job_(job), margin_(layout.LeftMargin + 1, ' ') {}

  void Line(std::string_view text) {
    job_.Write(margin_);
    job_.Write(text);
    job_.LineEnd();
  }

 private:
  PrintJob& job_;
  std::string margin_;
};

void PrintHeader(PagePrinter& printer, const std::string& material_file_name) {
  printer.Line("VELDRAS-Materialliste;  Datei: " + material_file_name);
  printer.Line(std::string(67, '\xCD'));
  printer.Line(Cp437(" Lambda/Alpha             µ         µ_min         µ_max   Status"));
  printer.Line(std::string(67, '-'));
}

}  // namespace

Result<std::uint8_t> LinesPerPageOf(std::string_view text) {
  const auto lines = ValInt(text);
  if (!lines.ok() || lines.value < kMinLinesPerPage || lines.value > kMaxLinesPerPage) {
    return Error{Cp437(msg::kLinesPerPageRange)};
  }
  return static_cast<std::uint8_t>(lines.value);
}

std::uint8_t LeftMarginOf(std::string_view text) {
  const auto margin = ValInt(text);
  if (!margin.ok() || margin.value < 0) return 0;
  return static_cast<std::uint8_t>(std::min(margin.value, 255));
}

int MaterialsPerPage(const MaterialListLayout& layout) {
  return (layout.LinesPerPage - kMaterialListHeaderLines) / kLinesPerMaterial;
}

std::string MaterialLine1(int number, const MaterialEntry& entry) {
  return "Nr.:" + StrInt(number, 3) + "    Bezeichnung: " + entry.MaterialName;
}

std::string MaterialLine2(const MaterialEntry& entry) {
  return Number(entry.LambdaAlpha) + "  " + Number(entry.Mu) + "  " + Number(entry.MuMin) + "  " +
         Number(entry.MuMax) + "  " + StatusText(entry.Kind);
}

void PrintMaterialList(const WorkData& data, const MaterialListLayout& layout,
                       PrintPrompts& prompts) {
  if (data.MaterialFileName.empty()) {
    prompts.ShowError(Cp437(msg::kNoMaterialFile));
    return;
  }
  const int per_page = MaterialsPerPage(layout);
  // A page without room for a material would never finish the list.
  if (per_page <= 0) {
    prompts.ShowError(Cp437(msg::kLinesPerPageRange));
    return;
  }
  if (!PrinterReady(data.Options.PrinterPort)) {
    prompts.ShowError(Cp437(msg::kPrinterNotReady));
    return;
  }
  auto opened = PrintJob::Open(data.Options.PrinterPort);
  if (!opened) {
    prompts.ShowError(Cp437(msg::kPrinterNotReady));
    return;
  }
  PrintJob& job = opened.value();
  job.PrinterInit(data.Options.PrinterDriver);
  PagePrinter printer(job, layout);
  const int count = std::clamp(data.MaterialCount, 0, kMaterialCapacity);
  const std::string dashes = "-  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  - ";
  for (int next = 0; next < count;) {
    if (!job.Ready()) break;
    if (layout.PaperFeed == static_cast<std::uint16_t>(PaperFeed::kManual) &&
        !prompts.AskForPaper()) {
      break;
    }
    PrintHeader(printer, data.MaterialFileName);
    for (const int end = std::min(next + per_page, count); next < end; ++next) {
      const MaterialEntry& entry = data.Materials[next];
      printer.Line(MaterialLine1(next + 1, entry));
      printer.Line(MaterialLine2(entry));
      printer.Line(dashes);
    }
    job.FormFeed();
  }
  // Output that went nowhere is not passed off as printed.
  if (!job.Close()) prompts.ShowError(Cp437(msg::kPrinterNotReady));
}

}  // namespace veldras::reports
