// The result reports and the material list printout.

#include "app/main_application.h"
#include "dialogs/print_dialogs.h"

namespace veldras::app {

void MainApplication::PrintResults(reports::ReportKind kind) {
  dialogs::PrintReportDialog(Session(), kind, print_state_);
}

void MainApplication::PrintMaterials() {
  dialogs::PrintMaterialListDialog(Session(), material_list_layout_);
}

}  // namespace veldras::app
