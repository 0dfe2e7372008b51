#include "dialogs/overall_parameters.h"

#include <memory>
#include <vector>

#include "data/number_text.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/scroll_bar.h"

namespace veldras::dialogs {
namespace {

constexpr std::uint16_t kHelpContext = 1031;
constexpr std::int32_t kMaxDegreeDays = 65535;
constexpr const char* kPartlyWrong = "Eingabe war teilweise fehlerhaft!";

class OverallDialog : public ConfirmingDialog {
 public:
  OverallDialog(const ui::Rect& bounds, std::string title)
      : ConfirmingDialog(bounds, std::move(title)) {}

  PictureInputLine* first = nullptr;
  PictureInputLine* last = nullptr;
  PictureInputLine* degree_days = nullptr;

  bool Valid(std::uint16_t command) override {
    if (!ConfirmingDialog::Valid(command)) return false;
    if (command == ui::cm::kCancel || command == ui::cm::kReleasedFocus) return true;
    for (PictureInputLine* line : {first, last}) {
      const ValResult<std::int32_t> position = ValInt(line->Data());
      if (position.ok() && (position.value < 1 || position.value > kComponentPositions)) {
        return Refuse(line, "Nur Positionen 1 bis 14 m\x94glich!");
      }
    }
    const ValResult<std::int32_t> days = ValInt(degree_days->Data());
    if (days.ok() && days.value > kMaxDegreeDays) {
      return Refuse(degree_days,
                    "H\x94"
                    "chstens 65535 Heizgradtage!");
    }
    return true;
  }

 private:
  bool Refuse(PictureInputLine* line, std::string_view message) {
    if (Owner() != nullptr) ShowLine(*Owner(), message, ui::mf::kError | ui::mf::kOKButton);
    line->Focus();
    line->SelectAll();
    return false;
  }
};

ui::Button* AddButton(ui::Group& dialog, const ui::Rect& bounds, std::string_view title,
                      std::uint16_t command, std::uint8_t flags) {
  return dialog.Insert(std::make_unique<ui::Button>(bounds, title, command, flags));
}

}  // namespace

std::string ComponentRowText(const WorkData& data, int position) {
  const ComponentEntry& entry = ComponentAt(data, position);
  return StrInt(position, 3) + " " + PadRight(entry.ComponentName, 42) + " " +
         StrFixed(entry.Area, 6, 2) + "   " + StrFixed(entry.KValue, 5, 3) + "   " +
         StrFixed(entry.Factor, 3, 2);
}

ComponentListBox::ComponentListBox(const ui::Rect& bounds, ui::ScrollBar* scroll_bar,
                                   framework::Session& host)
    : TableListBox(bounds, scroll_bar, host) {}

void ComponentListBox::RowChosen(int row) {
  if (EditComponent(host_, row + 1) != ui::cm::kCancel) {
    SetItem(row, ComponentRowText(host_.data, row + 1));
  }
}

void EditOverallParameters(framework::Session& host) {
  WorkData& data = host.data;
  const ComponentTable saved = data.Components;
  OverallDialog dialog(ui::Rect(1, 1, 80, 23),
                       "Berechnungsparameter Gesamtberechnung" + FileSuffix(data));
  dialog.SetOptions(dialog.Options() | ui::of::kCentered);
  dialog.SetHelpCtx(kHelpContext);
  AddButton(dialog, ui::Rect(61, 17, 72, 19), "~O~k", ui::cm::kOK, ui::bf::kDefault);
  AddButton(dialog, ui::Rect(61, 19, 72, 21), "~A~bbruch", ui::cm::kCancel, ui::bf::kNormal);
  auto* bar = dialog.Insert(std::make_unique<ui::ScrollBar>(ui::Rect(75, 2, 76, 16)));
  auto* list = dialog.Insert(std::make_unique<ComponentListBox>(ui::Rect(3, 2, 75, 16), bar, host));
  std::vector<std::string> rows;
  for (int position = 1; position <= kComponentPositions; ++position) {
    rows.push_back(ComponentRowText(data, position));
  }
  list->NewList(std::move(rows));
  list->FocusItem(1);
  using pictures::kUnsigned;
  dialog.first = AddField(dialog, ui::Rect(21, 17, 25, 18), 2, kUnsigned, ui::Rect(4, 17, 19, 18),
                          "~E~rste Position");
  dialog.last = AddField(dialog, ui::Rect(21, 19, 25, 20), 2, kUnsigned, ui::Rect(4, 19, 20, 20),
                         "~L~etzte Position");
  dialog.degree_days =
      AddField(dialog, ui::Rect(44, 17, 51, 18), 5, kUnsigned, ui::Rect(30, 17, 43, 18),
               "~H~eizgradtage", ui::Rect(52, 17, 53, 18), "K");
  AddText(dialog, ui::Rect(4, 1, 17, 2), "Nr.   Bauteil");
  AddText(dialog, ui::Rect(51, 1, 57, 2),
          "Fl\x84"
          "che");
  AddText(dialog, ui::Rect(59, 1, 76, 2), "k-Wert  Faktor");
  dialog.first->SetData(StrInt(data.Climate.FirstComponent, 2));
  dialog.last->SetData(StrInt(data.Climate.LastComponent, 2));
  dialog.degree_days->SetData(StrInt(data.Constants.DegreeDaysOverall, 5));

  if (host.owner.ExecView(&dialog) != ui::cm::kOK) {
    data.Components = saved;
    return;
  }
  data.Modified = true;
  Conversions convert;
  data.Climate.FirstComponent = convert.Integer(dialog.first->Data());
  data.Climate.LastComponent = convert.Integer(dialog.last->Data());
  data.Constants.DegreeDaysOverall =
      static_cast<std::uint16_t>(convert.Integer(dialog.degree_days->Data()));
  if (convert.Failed()) ShowLine(host.owner, kPartlyWrong, ui::mf::kError | ui::mf::kOKButton);
}

std::uint16_t EditComponent(framework::Session& host, int position) {
  if (position < 1 || position > kComponentPositions) return ui::cm::kCancel;
  ComponentEntry& entry = ComponentAt(host.data, position);
  ui::Dialog dialog(ui::Rect(16, 6, 63, 17),
                    "Parameter Bauteil " + StrInt(position, 2) + FileSuffix(host.data));
  dialog.SetOptions(dialog.Options() | ui::of::kCentered);
  dialog.SetHelpCtx(kHelpContext);
  AddButton(dialog, ui::Rect(11, 8, 22, 10), "~O~k", ui::cm::kOK, ui::bf::kDefault);
  AddButton(dialog, ui::Rect(27, 8, 38, 10), "~A~bbruch", ui::cm::kCancel, ui::bf::kNormal);
  auto* name = dialog.Insert(std::make_unique<ui::InputLine>(ui::Rect(13, 2, 43, 3), 40));
  dialog.Insert(std::make_unique<ui::Label>(ui::Rect(4, 2, 12, 3), "~B~auteil", name));
  using pictures::kUnsignedReal;
  auto* k_value = AddField(dialog, ui::Rect(13, 4, 22, 5), 8, kUnsignedReal, ui::Rect(4, 4, 11, 5),
                           "~K~-Wert", ui::Rect(23, 4, 31, 5), "W/(m\xFD\xF9K)");
  auto* area = AddField(dialog, ui::Rect(13, 6, 21, 7), 6, kUnsignedReal, ui::Rect(4, 6, 11, 7),
                        "~F~l\x84"
                        "che",
                        ui::Rect(22, 6, 24, 7), "m\xFD");
  auto* factor = AddField(dialog, ui::Rect(38, 6, 43, 7), 4, kUnsignedReal, ui::Rect(30, 6, 37, 7),
                          "~F~aktor");
  name->SetData(entry.ComponentName);
  k_value->SetData(TrimLeft(StrFixed(entry.KValue, 7, 4)));
  area->SetData(TrimLeft(StrFixed(entry.Area, 5, 1)));
  factor->SetData(TrimLeft(StrFixed(entry.Factor, 2, 1)));

  const std::uint16_t result = host.owner.ExecView(&dialog);
  if (result == ui::cm::kCancel) return result;
  entry.ComponentName = name->Data();
  Conversions convert;
  entry.KValue = convert.Real(k_value->Data());
  entry.Area = convert.Real(area->Data());
  entry.Factor = convert.Real(factor->Data());
  if (convert.Failed()) ShowLine(host.owner, kPartlyWrong, ui::mf::kError | ui::mf::kOKButton);
  return result;
}

}  // namespace veldras::dialogs
