#include "dialogs/material_dialog.h"

#include <cmath>
#include <memory>
#include <vector>

#include "data/number_text.h"
#include "ui/button.h"
#include "ui/cluster.h"
#include "ui/label.h"
#include "ui/scroll_bar.h"
#include "ui/static_text.h"

namespace veldras::dialogs {
namespace {

constexpr std::uint16_t kHelpContext = 1019;
constexpr std::uint16_t kStatusHelpContext = 1060;

// A field that takes its text from a broadcast, unless the user is in it.
template <typename Line>
class FilledLine : public Line {
 public:
  template <typename... Args>
  FilledLine(std::uint16_t command, Args&&... args)
      : Line(std::forward<Args>(args)...), command_(command) {
    this->SetEventMask(this->EventMask() | ev::kBroadcast);
  }
  void HandleEvent(Event& event) override {
    if (event.what == ev::kBroadcast && event.message.command == command_) {
      if (!this->Selected() && event.message.info_ptr != nullptr) {
        this->SetData(*static_cast<const std::string*>(event.message.info_ptr));
        this->DrawView();
      }
      return;
    }
    Line::HandleEvent(event);
  }

 private:
  std::uint16_t command_;
};

class StatusButtons : public ui::RadioButtons {
 public:
  StatusButtons(const ui::Rect& bounds)
      : RadioButtons(bounds, {"Schicht",
                              "\x9A"
                              "bergang"}) {
    SetEventMask(EventMask() | ev::kBroadcast);
  }
  void HandleEvent(Event& event) override {
    if (event.what == ev::kBroadcast && event.message.command == cmd::kMaterialKind) {
      if (!Selected()) {
        SetValue(static_cast<std::uint32_t>(event.message.info_int & 0xFFFF) != 0 ? 1 : 0);
        DrawView();
      }
      return;
    }
    RadioButtons::HandleEvent(event);
  }
};

std::string LambdaColumn(double value) {
  if (value >= 1e9) return "----- ";
  if (value <= 1e-9) return "\xC4\xC4> 0 ";
  return StrFixed(value, 6, 4);
}

std::string MuColumn(const MaterialEntry& entry, double value) {
  if ((entry.Kind & kKindTransition) != 0) return "------";
  if (value >= 1e9) return "\xC4\xC4> \xEC ";
  if (value <= 1e-9) return "------";
  return StrFixed(value, 6, 1);
}

void Broadcast(ui::Group& dialog, std::uint16_t command, const std::string* text, int value) {
  Event event;
  event.what = ev::kBroadcast;
  event.message.command = command;
  event.message.info_ptr = const_cast<std::string*>(text);
  event.message.info_int = value;
  dialog.HandleEvent(event);
}

// The typed search text under the list, there only while the list is narrowed.
void ShowSearch(ui::StaticText& line, const std::string& filter) {
  if (filter.empty()) {
    line.Hide();
    return;
  }
  line.SetText("Suche: " + filter + "   (R\x81" "cktaste k\x81rzt, Esc hebt auf)");
  line.Show();
  line.DrawView();
}

}  // namespace

void FillMaterialList(ui::FilterListBox& list, const WorkData& data) {
  const int count = std::clamp(data.MaterialCount, 0, kMaterialCapacity);
  std::vector<std::string> rows;
  std::vector<std::string> names;
  for (int k = 0; k < count; ++k) {
    const MaterialEntry& entry = data.Materials[static_cast<std::size_t>(k)];
    rows.push_back(MaterialRowText(entry, k));
    names.push_back(entry.MaterialName);
  }
  list.NewList(std::move(rows), std::move(names));
}

std::string MaterialValueText(double value, int decimals) {
  const double size = std::fabs(value);
  if (value == 0.0 || (size > 1e-6 && size < 1e6)) return StrFixed(value, 2, decimals);
  return StrScientific(value);
}

std::string MaterialRowText(const MaterialEntry& entry, int index) {
  return StrInt(index + 1, 3) + " " + PadRight(entry.MaterialName, 41) +
         ((entry.Kind & kKindTransition) != 0 ? "\xE0 " : "  ") +
         PadRight(LambdaColumn(entry.LambdaAlpha), 8) + " " +
         PadRight(MuColumn(entry, entry.MuMin), 8) + " " + MuColumn(entry, entry.MuMax);
}

MaterialListBox::MaterialListBox(const ui::Rect& bounds, ui::ScrollBar* scroll_bar,
                                 DialogHost& host)
    : TableListBox(bounds, scroll_bar, host) {}

void MaterialListBox::RowChosen(int index) {
  if (Owner() == nullptr || index < 0 || index >= host_.data.MaterialCount) return;
  host_.data.CurrentMaterialRow = static_cast<std::uint16_t>(index + 1);
  const MaterialEntry& entry = host_.data.Materials[static_cast<std::size_t>(index)];
  const std::string lambda = TrimLeft(MaterialValueText(entry.LambdaAlpha, 3));
  const std::string mu = TrimLeft(MaterialValueText(entry.Mu, 1));
  const std::string mu_min = TrimLeft(MaterialValueText(entry.MuMin, 1));
  const std::string mu_max = TrimLeft(MaterialValueText(entry.MuMax, 1));
  ui::Group& dialog = *Owner();
  Broadcast(dialog, cmd::kMaterialLambda, &lambda, 0);
  Broadcast(dialog, cmd::kMaterialName, &entry.MaterialName, 0);
  Broadcast(dialog, cmd::kMaterialMu, &mu, 0);
  Broadcast(dialog, cmd::kMaterialMuMin, &mu_min, 0);
  Broadcast(dialog, cmd::kMaterialMuMax, &mu_max, 0);
  Broadcast(dialog, cmd::kMaterialKind, nullptr, (entry.Kind & kKindTransition) != 0 ? 1 : 0);
}

std::uint16_t EditMaterial(DialogHost& host, int position) {
  WorkData& data = host.data;
  if (position < 1 || position > kLayerPositions) return ui::cm::kCancel;
  LayerEntry& entry = LayerAt(data, position);

  ConfirmingDialog dialog(ui::Rect(0, 0, 79, 22),
                          "Material-Parameter   Schicht " + StrInt(position) + FileSuffix(data));
  dialog.SetOptions(dialog.Options() | ui::of::kCentered);
  dialog.SetHelpCtx(kHelpContext);
  dialog.Insert(std::make_unique<ui::Button>(ui::Rect(63, 15, 74, 17), "~O~k", ui::cm::kOK,
                                             ui::bf::kDefault));
  dialog.Insert(std::make_unique<ui::Button>(ui::Rect(63, 17, 74, 19), "A~b~bruch", ui::cm::kCancel,
                                             ui::bf::kNormal));
  auto* bar = dialog.Insert(std::make_unique<ui::ScrollBar>(ui::Rect(76, 2, 77, 12)));
  auto* list = dialog.Insert(std::make_unique<MaterialListBox>(ui::Rect(2, 2, 76, 12), bar, host));
  auto* search = dialog.Insert(std::make_unique<ui::StaticText>(ui::Rect(2, 12, 76, 13), ""));
  search->Hide();
  list->EnableFilter([search](const std::string& filter) { ShowSearch(*search, filter); });
  FillMaterialList(*list, data);
  list->FocusSource(data.CurrentMaterialRow - 1);
  AddText(dialog, ui::Rect(3, 1, 6, 2), "Nr.");
  AddText(dialog, ui::Rect(9, 1, 77, 2),
          "Material                                Lambda/\xE0   \xE6 min    \xE6 max");

  using pictures::kUnsignedReal;
  auto* name = dialog.Insert(
      std::make_unique<FilledLine<ui::InputLine>>(cmd::kMaterialName, ui::Rect(2, 15, 42, 16), 40));
  dialog.Insert(
      std::make_unique<ui::Label>(ui::Rect(2, 14, 22, 15), "~M~aterialbezeichnung", name));
  const auto add = [&dialog](std::uint16_t command, const ui::Rect& field, int max_len,
                             const ui::Rect& label_bounds, std::string_view label) {
    auto* line = dialog.Insert(
        std::make_unique<FilledLine<PictureInputLine>>(command, field, max_len, kUnsignedReal));
    dialog.Insert(std::make_unique<ui::Label>(label_bounds, label, line));
    return line;
  };
  auto* lambda = add(cmd::kMaterialLambda, ui::Rect(12, 17, 21, 18), 18, ui::Rect(2, 17, 11, 18),
                     "~L~ambda/\xE0");
  auto* thickness = add(0, ui::Rect(30, 17, 39, 18), 7, ui::Rect(23, 17, 29, 18), "~D~icke");
  AddText(dialog, ui::Rect(41, 17, 42, 18), "m");
  auto* mu = add(cmd::kMaterialMu, ui::Rect(5, 19, 14, 20), 18, ui::Rect(2, 19, 4, 20), "~\xE6~");
  auto* mu_min = add(cmd::kMaterialMuMin, ui::Rect(23, 19, 32, 20), 18, ui::Rect(16, 19, 22, 20),
                     "\xE6-m~i~n");
  auto* mu_max = add(cmd::kMaterialMuMax, ui::Rect(41, 19, 50, 20), 18, ui::Rect(34, 19, 40, 20),
                     "\xE6-m~a~x");
  auto* status = dialog.Insert(std::make_unique<StatusButtons>(ui::Rect(46, 15, 60, 17)));
  status->SetHelpCtx(kStatusHelpContext);
  dialog.Insert(std::make_unique<ui::Label>(ui::Rect(46, 14, 53, 15), "~S~tatus", status));

  name->SetData(entry.MaterialName);
  lambda->SetData(MaterialValueText(entry.LambdaAlpha, 3));
  thickness->SetData(StrFixed(entry.Thickness, 6, 4));
  mu->SetData(MaterialValueText(entry.Mu, 1));
  mu_min->SetData(MaterialValueText(entry.MuMin, 1));
  mu_max->SetData(MaterialValueText(entry.MuMax, 1));
  // An empty row (kind 0) starts as a layer; a row marked both ways counts as a transition,
  // as the calculation treats it.
  status->SetValue(IsTransition(entry) ? 1 : 0);

  const std::uint16_t result = host.owner.ExecView(&dialog);
  if (result == ui::cm::kCancel) return result;
  entry.MaterialName = name->Data();
  entry.Kind = status->Value() == 0 ? kKindLayer : kKindTransition;
  Conversions convert;
  entry.LambdaAlpha = convert.Real(lambda->Data());
  entry.Thickness = std::fabs(convert.Real(thickness->Data()));
  entry.Mu = std::fabs(convert.Real(mu->Data()));
  entry.MuMin = std::fabs(convert.Real(mu_min->Data()));
  entry.MuMax = std::fabs(convert.Real(mu_max->Data()));
  if (convert.Failed()) {
    ShowLine(host.owner, "Teilweise falsche Eingaben!", ui::mf::kInformation | ui::mf::kOKButton);
  }
  return ui::cm::kOK;
}

}  // namespace veldras::dialogs
