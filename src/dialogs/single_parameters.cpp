#include "dialogs/single_parameters.h"

#include <cmath>
#include <memory>
#include <vector>

#include "data/number_text.h"
#include "dialogs/material_dialog.h"
#include "ui/button.h"
#include "ui/scroll_bar.h"

namespace veldras::dialogs {
namespace {

constexpr std::uint16_t kHelpContext = 1019;
// The 43/50-line screen gives the list five more rows.
constexpr int kExtendedRows = 5;

std::string LambdaText(double value, RowBuild build) {
  const bool first = build == RowBuild::kFirst;
  if (value == 0.0) return first ? "00.0   " : "00.0  ";
  if (std::fabs(value) <= 1e-9) return first ? " --->0" : " --> 0";
  if (std::fabs(value) >= 1e9) return " -----";
  return StrFixed(value, 6, 3);
}

bool ExtendedScreen(const WorkData& data) {
  return (data.Options.ScreenMode & kScreenModeFont8x8) != 0;
}

class SingleDialog : public ConfirmingDialog {
 public:
  using ConfirmingDialog::ConfirmingDialog;

  PictureInputLine* first = nullptr;
  PictureInputLine* last = nullptr;

  bool Valid(std::uint16_t command) override {
    if (!ConfirmingDialog::Valid(command)) return false;
    if (command == ui::cm::kCancel || command == ui::cm::kReleasedFocus) return true;
    for (PictureInputLine* line : {first, last}) {
      const ValResult<std::int32_t> position = ValInt(line->Data());
      if (position.ok() && (position.value < 1 || position.value > kLayerPositions)) {
        if (Owner() != nullptr) {
          ShowLine(*Owner(), "Nur Positionen 1 bis 10 m\x94glich!",
                   ui::mf::kError | ui::mf::kOKButton);
        }
        line->Focus();
        line->SelectAll();
        return false;
      }
    }
    return true;
  }
};

}  // namespace

std::string LayerRowText(const WorkData& data, int position, RowBuild build) {
  const LayerEntry& entry = LayerAt(data, position);
  return StrInt(position, 2) + "   " + StrFixed(entry.Thickness, 6, 4) + "  " +
         (IsTransition(entry) ? "\xE0" : " ") + LambdaText(entry.LambdaAlpha, build) + "   " +
         entry.MaterialName;
}

LayerListBox::LayerListBox(const ui::Rect& bounds, ui::ScrollBar* scroll_bar,
                           framework::Session& host)
    : TableListBox(bounds, scroll_bar, host) {
  // Alt-R reaches the calculator from anywhere in the dialog, not only from the list.
  SetOptions(Options() | ui::of::kPostProcess);
}

void LayerListBox::RowChosen(int row) {
  WorkData& data = host_.data;
  if (data.MaterialFileName.empty() || data.MaterialCount < 10) {
    ShowLine(host_.owner, "Keine g\x81ltigen Materialdaten!", ui::mf::kError | ui::mf::kOKButton);
    return;
  }
  data.CurrentLayerRow = static_cast<std::uint16_t>(row + 1);
  if (EditMaterial(host_, row + 1) != ui::cm::kCancel) {
    SetItem(row, LayerRowText(data, row + 1, RowBuild::kRebuilt));
  }
}

void EditSingleParameters(framework::Session& host) {
  WorkData& data = host.data;
  ClimateData& climate = data.Climate;
  const LayerTable saved = data.Layers;
  const int extra = ExtendedScreen(data) ? kExtendedRows : 0;
  // Everything from row 8 on sits below the list.
  const auto below = [extra](int ax, int ay, int bx, int by) {
    return ui::Rect(ax, ay + extra, bx, by + extra);
  };

  SingleDialog dialog(ui::Rect(0, 0, 79, 22 + extra),
                      "Parameter Einzelberechnung" + FileSuffix(data));
  dialog.SetOptions(dialog.Options() | ui::of::kCentered);
  dialog.SetHelpCtx(kHelpContext);
  dialog.Insert(
      std::make_unique<ui::Button>(ui::Rect(65, 2, 76, 4), "~O~k", ui::cm::kOK, ui::bf::kDefault));
  dialog.Insert(std::make_unique<ui::Button>(ui::Rect(65, 4, 76, 6), "~A~bbruch", ui::cm::kCancel,
                                             ui::bf::kNormal));
  auto* bar = dialog.Insert(std::make_unique<ui::ScrollBar>(ui::Rect(62, 2, 63, 7 + extra)));
  auto* list =
      dialog.Insert(std::make_unique<LayerListBox>(ui::Rect(2, 2, 62, 7 + extra), bar, host));
  std::vector<std::string> rows;
  for (int position = 1; position <= kLayerPositions; ++position) {
    rows.push_back(LayerRowText(data, position, RowBuild::kFirst));
  }
  list->NewList(std::move(rows));
  list->FocusItem(data.CurrentLayerRow - 1);
  AddText(dialog, ui::Rect(2, 1, 5, 2), "Nr.");
  AddText(dialog, ui::Rect(7, 1, 16, 2), "Dicke/m");
  AddText(dialog, ui::Rect(17, 1, 39, 2), "Lambda/\xE0      Material");

  using namespace pictures;
  PictureInputLine* first = dialog.first =
      AddField(dialog, below(19, 8, 23, 9), 2, kUnsigned, below(2, 8, 17, 9), "~E~rste Position");
  PictureInputLine* last = dialog.last = AddField(dialog, below(19, 9, 23, 10), 2, kUnsigned,
                                                  below(2, 9, 18, 10), "Le~t~zte Position");
  auto* degree_days = AddField(dialog, below(42, 8, 48, 9), 4, kUnsigned, below(28, 8, 41, 9),
                               "He~i~zgradtage", below(49, 8, 50, 9), "K");
  auto* area = AddField(dialog, below(40, 9, 48, 10), 6, kUnsignedReal, below(28, 9, 35, 10),
                        "~F~l\x84"
                        "che",
                        below(49, 9, 51, 10), "m\xFD");
  AddText(dialog, below(2, 11, 34, 12),
          " \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 Tauperiode \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
          "\xBF");
  AddText(dialog, below(43, 11, 75, 12),
          " \xDA\xC4\xC4\xC4\xC4 Verdunstungsperiode \xC4\xC4\xC4\xC4\xBF");
  for (int x : {3, 33, 44, 74}) AddText(dialog, below(x, 12, x + 1, 13), "\xB3");

  // The two period boxes have the same five fields; x is the left edge of each column.
  struct Period {
    PictureInputLine* indoor_temp;
    PictureInputLine* outdoor_temp;
    PictureInputLine* indoor_humidity;
    PictureInputLine* outdoor_humidity;
    PictureInputLine* hours;
  };
  const auto add_period = [&](int label_x, int field_x, std::string_view indoor,
                              std::string_view outdoor, int duration_x) {
    Period period{};
    const int unit_x = field_x + 7;
    period.indoor_temp =
        AddField(dialog, below(field_x, 12, field_x + 7, 13), 5, kSignedReal,
                 below(label_x, 12, label_x + 16, 13), indoor, below(unit_x, 12, unit_x + 2, 13),
                 "\xF8"
                 "C");
    period.outdoor_temp =
        AddField(dialog, below(field_x, 14, field_x + 7, 15), 5, kSignedReal,
                 below(label_x, 14, label_x + 16, 15), outdoor, below(unit_x, 14, unit_x + 2, 15),
                 "\xF8"
                 "C");
    const int percent_x = field_x + 5;
    period.indoor_humidity = AddField(dialog, below(field_x, 16, field_x + 4, 17), 2, kUnsigned,
                                      below(label_x, 16, field_x - 1, 17), "Luftfeuchte Innen",
                                      below(percent_x, 16, percent_x + 1, 17), "%");
    period.outdoor_humidity = AddField(dialog, below(field_x, 18, field_x + 4, 19), 2, kUnsigned,
                                       below(label_x, 18, field_x - 1, 19),
                                       "Luftfeuchte Au\xE1"
                                       "en",
                                       below(percent_x, 18, percent_x + 1, 19), "%");
    period.hours = AddField(dialog, below(duration_x, 20, duration_x + 6, 21), 4, kUnsigned,
                            below(label_x, 20, label_x + 6, 21), "Dauer",
                            below(duration_x + 7, 20, duration_x + 14, 21), "Stunden");
    return period;
  };
  const Period dew = add_period(4, 23, "~I~nnentemperatur",
                                "A~u~\xE1"
                                "entemperatur",
                                11);
  const Period evap = add_period(45, 64, "I~n~nentemperatur",
                                 "Au\xE1"
                                 "en~t~emperatur",
                                 52);

  first->SetData(StrInt(climate.FirstLayer, 2));
  last->SetData(StrInt(climate.LastLayer, 2));
  degree_days->SetData(StrInt(data.Constants.DegreeDaysSingle, 4));
  area->SetData(StrFixed(climate.Area, 4, 1));
  const auto fill_period = [](const Period& period, double ti, double te, double hi, double he,
                              std::int32_t hours) {
    period.indoor_temp->SetData(StrFixed(ti, 4, 1));
    period.outdoor_temp->SetData(StrFixed(te, 4, 1));
    period.indoor_humidity->SetData(StrFixed(hi * 100, 2, 0));
    period.outdoor_humidity->SetData(StrFixed(he * 100, 2, 0));
    period.hours->SetData(StrInt(hours, 4));
  };
  fill_period(dew, climate.IndoorTempDew, climate.OutdoorTempDew, climate.IndoorHumidityDew,
              climate.OutdoorHumidityDew, climate.DewPeriodHours);
  fill_period(evap, climate.IndoorTempEvap, climate.OutdoorTempEvap, climate.IndoorHumidityEvap,
              climate.OutdoorHumidityEvap, climate.EvapPeriodHours);

  if (host.owner.ExecView(&dialog) != ui::cm::kOK) {
    data.Layers = saved;
    return;
  }
  data.Modified = true;
  data.MinMaxStale = true;
  data.VariationStale = true;
  Conversions convert;
  climate.FirstLayer = static_cast<std::uint8_t>(convert.Integer(first->Data()));
  climate.LastLayer = static_cast<std::uint8_t>(convert.Integer(last->Data()));
  data.Constants.DegreeDaysSingle =
      static_cast<std::uint16_t>(convert.Integer(degree_days->Data()));
  climate.Area = std::fabs(convert.Real(area->Data()));
  const auto read_period = [&convert](const Period& period, double& ti, double& te, double& hi,
                                      double& he, std::int32_t& hours) {
    ti = convert.Real(period.indoor_temp->Data());
    te = convert.Real(period.outdoor_temp->Data());
    hi = std::fabs(convert.Real(period.indoor_humidity->Data()) / 100);
    he = std::fabs(convert.Real(period.outdoor_humidity->Data()) / 100);
    hours = convert.Integer(period.hours->Data());
  };
  read_period(dew, climate.IndoorTempDew, climate.OutdoorTempDew, climate.IndoorHumidityDew,
              climate.OutdoorHumidityDew, climate.DewPeriodHours);
  read_period(evap, climate.IndoorTempEvap, climate.OutdoorTempEvap, climate.IndoorHumidityEvap,
              climate.OutdoorHumidityEvap, climate.EvapPeriodHours);
  if (convert.Failed()) {
    ShowLine(host.owner, "Teilweise falsche Eingaben!", ui::mf::kInformation | ui::mf::kOKButton);
  }
}

}  // namespace veldras::dialogs
