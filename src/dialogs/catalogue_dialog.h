#pragma once

#include <functional>
#include <optional>
#include <string>

#include "data/work_data.h"
#include "ui/group.h"

namespace veldras::dialogs {

// Asks for the name of a new material file; nothing when the user cancels.
using AskMaterialFileName = std::function<std::optional<std::string>(ui::Group& owner)>;

// The file dialog "Materialkatalog speichern als...".
std::optional<std::string> AskMaterialFileNameByDialog(ui::Group& owner);

// "Materialkatalog bearbeiten": the current material file in a list the user can search by
// typing, with buttons to add, change and delete entries and to save the file under its own
// or a new name. Saving makes the edited catalogue the program's current material file.
void EditMaterialCatalogue(ui::Group& owner, WorkData& data, const AskMaterialFileName& ask_name);

}  // namespace veldras::dialogs
