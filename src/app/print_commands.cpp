// The result reports and the material list printout.

#include "app/main_application.h"
#include "dialogs/print_dialogs.h"
#include "ui/desktop.h"

namespace veldras::app {

void MainApplication::PrintResults(reports::ReportKind kind) {
  dialogs::DialogHost host{*GetDesktop(), data_, {}};
  dialogs::PrintReportDialog(host, kind, print_state_);
}

void MainApplication::PrintMaterials() {
  dialogs::DialogHost host{*GetDesktop(), data_, {}};
  dialogs::PrintMaterialListDialog(host, material_list_layout_);
}

}  // namespace veldras::app
