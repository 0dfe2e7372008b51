#include "dialogs/material_entry_dialog.h"

#include <cmath>
#include <memory>

#include "dialogs/dialog_parts.h"
#include "dialogs/material_dialog.h"
#include "data/number_text.h"
#include "platform/cp437.h"
#include "ui/button.h"
#include "ui/cluster.h"
#include "ui/label.h"

namespace veldras::dialogs {
namespace {

constexpr std::uint16_t kHelpContext = 1141;

struct EntryFields {
  ui::InputLine* name = nullptr;
  ui::RadioButtons* kind = nullptr;
  PictureInputLine* lambda = nullptr;
  PictureInputLine* mu = nullptr;
  PictureInputLine* mu_min = nullptr;
  PictureInputLine* mu_max = nullptr;
  PictureInputLine* density = nullptr;
  ui::CheckBoxes* capillary = nullptr;
  ui::RadioButtons* wood = nullptr;
  ui::InputLine* source = nullptr;
};

EntryFields BuildFields(ui::Dialog& dialog) {
  using pictures::kUnsignedReal;
  EntryFields f;
  f.name = dialog.Insert(std::make_unique<ui::InputLine>(ui::Rect(3, 3, 45, 4), 40));
  dialog.Insert(std::make_unique<ui::Label>(ui::Rect(2, 2, 22, 3), "~M~aterialbezeichnung", f.name));
  f.kind = dialog.Insert(std::make_unique<ui::RadioButtons>(
      ui::Rect(48, 3, 62, 5), std::vector<std::string>{"Schicht", Cp437("Übergang")}));
  dialog.Insert(std::make_unique<ui::Label>(ui::Rect(48, 2, 55, 3), "~S~tatus", f.kind));
  f.lambda = AddField(dialog, ui::Rect(13, 6, 32, 7), 18, kUnsignedReal, ui::Rect(2, 6, 12, 7),
                      Cp437("~L~ambda/α"));
  f.density = AddField(dialog, ui::Rect(48, 6, 58, 7), 9, kUnsignedReal, ui::Rect(35, 6, 47, 7),
                       "~R~ohdichte", ui::Rect(59, 6, 66, 7), "kg/m^3");
  f.mu = AddField(dialog, ui::Rect(6, 8, 25, 9), 18, kUnsignedReal, ui::Rect(2, 8, 5, 9),
                  Cp437("~µ~"));
  f.mu_min = AddField(dialog, ui::Rect(34, 8, 53, 9), 18, kUnsignedReal, ui::Rect(27, 8, 33, 9),
                      Cp437("µ-m~i~n"));
  f.mu_max = AddField(dialog, ui::Rect(34, 9, 53, 10), 18, kUnsignedReal, ui::Rect(27, 9, 33, 10),
                      Cp437("µ-m~a~x"));
  f.capillary = dialog.Insert(std::make_unique<ui::CheckBoxes>(
      ui::Rect(3, 12, 45, 13), std::vector<std::string>{Cp437("kapillar nicht wasseraufnahmefähig")}));
  dialog.Insert(std::make_unique<ui::Label>(ui::Rect(2, 11, 22, 12), "~F~euchteschutz", f.capillary));
  f.wood = dialog.Insert(std::make_unique<ui::RadioButtons>(
      ui::Rect(48, 12, 66, 15), std::vector<std::string>{"kein Holz", "Vollholz", "Holzwerkstoff"}));
  dialog.Insert(std::make_unique<ui::Label>(ui::Rect(48, 11, 53, 12), "~H~olz", f.wood));
  f.source = dialog.Insert(std::make_unique<ui::InputLine>(ui::Rect(3, 17, 66, 18), 60));
  dialog.Insert(std::make_unique<ui::Label>(ui::Rect(2, 16, 10, 17), "~Q~uelle", f.source));
  dialog.Insert(std::make_unique<ui::Button>(ui::Rect(68, 3, 78, 5), "~O~k", ui::cm::kOK,
                                             ui::bf::kDefault));
  dialog.Insert(std::make_unique<ui::Button>(ui::Rect(68, 5, 78, 7), "A~b~bruch", ui::cm::kCancel,
                                             ui::bf::kNormal));
  return f;
}

void Fill(const EntryFields& f, const MaterialEntry& entry) {
  f.name->SetData(entry.MaterialName);
  f.kind->SetValue((entry.Kind & kKindTransition) != 0 ? 1 : 0);
  f.lambda->SetData(MaterialValueText(entry.LambdaAlpha, 3));
  f.mu->SetData(MaterialValueText(entry.Mu, 1));
  f.mu_min->SetData(MaterialValueText(entry.MuMin, 1));
  f.mu_max->SetData(MaterialValueText(entry.MuMax, 1));
  f.density->SetData(MaterialValueText(entry.Density, 0));
  f.capillary->SetValue(entry.CapillaryInactive ? 1 : 0);
  f.wood->SetValue(static_cast<std::uint32_t>(entry.Wood));
  f.source->SetData(entry.SourceNote);
}

// The entry the fields describe, or nothing when a number does not convert.
std::optional<MaterialEntry> Read(const EntryFields& f) {
  MaterialEntry entry;
  Conversions convert;
  entry.MaterialName = f.name->Data();
  entry.Kind = f.kind->Value() == 0 ? kKindLayer : kKindTransition;
  entry.LambdaAlpha = convert.Real(f.lambda->Data());
  entry.Mu = convert.Real(f.mu->Data());
  entry.MuMin = convert.Real(f.mu_min->Data());
  entry.MuMax = convert.Real(f.mu_max->Data());
  entry.Density = convert.Real(f.density->Data());
  entry.CapillaryInactive = f.capillary->Value() != 0;
  entry.Wood = static_cast<WoodKind>(std::min<std::uint32_t>(f.wood->Value(), 2));
  entry.SourceNote = f.source->Data();
  if (convert.Failed()) return std::nullopt;
  return entry;
}

}  // namespace

std::optional<int> EditCatalogueEntry(ui::Group& owner, MaterialCatalogue& catalogue, int index,
                                      const MaterialEntry& start) {
  ui::Dialog dialog(ui::Rect(0, 0, 80, 20),
                    index < 0 ? "Neues Material" : Cp437("Material ändern"));
  dialog.SetOptions(dialog.Options() | ui::of::kCentered);
  dialog.SetHelpCtx(kHelpContext);
  const EntryFields fields = BuildFields(dialog);
  Fill(fields, start);
  while (owner.ExecView(&dialog) != ui::cm::kCancel) {
    const std::optional<MaterialEntry> entry = Read(fields);
    if (!entry) {
      ShowLine(owner, "Teilweise falsche Eingaben!", ui::mf::kError | ui::mf::kOKButton);
      continue;
    }
    if (index < 0) {
      const Result<int> added = catalogue.Add(*entry);
      if (added) return added.value();
      ShowLine(owner, added.error().message, ui::mf::kError | ui::mf::kOKButton);
    } else {
      const Result<void> replaced = catalogue.Replace(index, *entry);
      if (replaced) return index;
      ShowLine(owner, replaced.error().message, ui::mf::kError | ui::mf::kOKButton);
    }
  }
  return std::nullopt;
}

}  // namespace veldras::dialogs
