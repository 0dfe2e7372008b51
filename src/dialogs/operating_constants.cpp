#include "dialogs/operating_constants.h"

#include <memory>

#include "data/number_text.h"
#include "ui/button.h"
#include "ui/cluster.h"
#include "ui/label.h"

namespace veldras::dialogs {
namespace {
constexpr std::uint16_t kHelpContext = 1035;
constexpr std::uint16_t kCriterionHelpContext = 1060;
}  // namespace

void EditOperatingConstants(framework::Session& host) {
  OperatingConstants& constants = host.data.Constants;
  ui::Dialog dialog(ui::Rect(0, 0, 62, 15), "Betriebskonstanten");
  dialog.SetOptions(dialog.Options() | ui::of::kCentered);
  dialog.SetHelpCtx(kHelpContext);
  dialog.Insert(
      std::make_unique<ui::Button>(ui::Rect(41, 9, 52, 11), "~O~k", ui::cm::kOK, ui::bf::kDefault));
  AddText(dialog, ui::Rect(3, 2, 14, 3), "Heigradtage");
  AddText(dialog, ui::Rect(37, 2, 55, 3), "Gesamtwirkungsgrad");
  using pictures::kUnsigned;
  auto* single = AddField(dialog, ui::Rect(21, 4, 27, 5), 4, kUnsigned, ui::Rect(3, 4, 20, 5),
                          "~E~inzelberechnung", ui::Rect(28, 4, 29, 5), "K");
  auto* overall = AddField(dialog, ui::Rect(21, 6, 27, 7), 4, kUnsigned, ui::Rect(3, 6, 20, 7),
                           "~G~esamtberechnung", ui::Rect(28, 6, 29, 7), "K");
  auto* central = AddField(dialog, ui::Rect(53, 4, 57, 5), 2, kUnsigned, ui::Rect(37, 4, 52, 5),
                           "~Z~entralheizung", ui::Rect(58, 4, 59, 5), "%");
  auto* electric = AddField(dialog, ui::Rect(53, 6, 57, 7), 2, kUnsigned, ui::Rect(37, 6, 52, 7),
                            "E~l~ektroheizung", ui::Rect(58, 6, 59, 7), "%");
  auto* criterion = dialog.Insert(std::make_unique<ui::RadioButtons>(
      ui::Rect(3, 11, 29, 13), std::vector<std::string>{"Gesamtkondensatmenge",
                                                        "Fl\x84"
                                                        "che"}));
  criterion->SetHelpCtx(kCriterionHelpContext);
  dialog.Insert(
      std::make_unique<ui::Label>(ui::Rect(3, 9, 24, 10), "Be~w~ertungskriterium ", criterion));
  AddText(dialog, ui::Rect(4, 10, 26, 11), "(Diffusionsberechnung)");
  dialog.Insert(std::make_unique<ui::Button>(ui::Rect(41, 11, 52, 13), "A~b~bruch", ui::cm::kCancel,
                                             ui::bf::kNormal));

  single->SetData(StrInt(constants.DegreeDaysSingle, 4));
  overall->SetData(StrInt(constants.DegreeDaysOverall, 4));
  central->SetData(StrFixed(constants.EfficiencyCentral * 100, 2, 0));
  electric->SetData(StrFixed(constants.EfficiencyElectric * 100, 2, 0));
  criterion->SetValue(constants.EvaluationCriterion == 0 ? 0 : 1);

  if (host.owner.ExecView(&dialog) != ui::cm::kOK) return;
  host.data.MinMaxStale = true;
  host.data.VariationStale = true;
  constants.EvaluationCriterion = criterion->Value() == 0 ? 0 : 1;
  Conversions convert;
  constants.DegreeDaysSingle = static_cast<std::uint16_t>(convert.Integer(single->Data()));
  constants.DegreeDaysOverall = static_cast<std::uint16_t>(convert.Integer(overall->Data()));
  constants.EfficiencyCentral = convert.Real(central->Data()) / 100;
  constants.EfficiencyElectric = convert.Real(electric->Data()) / 100;
  if (convert.Failed()) {
    ShowLine(host.owner, "Eingabe(n) nicht korrekt!", ui::mf::kError | ui::mf::kOKButton);
  }
}

}  // namespace veldras::dialogs
