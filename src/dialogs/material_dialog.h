#pragma once

#include <string>

#include "dialogs/dialog_parts.h"

namespace veldras::dialogs {

// The row of material record `index` (0-based) in the material list.
std::string MaterialRowText(const MaterialEntry& entry, int index);

// A value as its field shows it: fixed with `decimals` (at least two characters wide) when
// 1e-6 < |v| < 1e6 or v is 0, else in the 17-character exponent form.
std::string MaterialValueText(double value, int decimals);

// Fills a material list with the rows of the current material file; typing searches the names.
void FillMaterialList(ui::FilterListBox& list, const WorkData& data);

// The material list: Space or a double click copies the record into the dialog's fields by
// the broadcasts 133-138; Alt-R opens the calculator.
class MaterialListBox : public TableListBox {
 public:
  MaterialListBox(const ui::Rect& bounds, ui::ScrollBar* scroll_bar, DialogHost& host);

 protected:
  void RowChosen(int index) override;
};

// Edits the layer at `position` (1..10); returns the closing command. The caller has made
// sure that a material file with at least ten records is loaded.
std::uint16_t EditMaterial(DialogHost& host, int position);

}  // namespace veldras::dialogs
