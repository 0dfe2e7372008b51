#pragma once

// The diffusion report of the period method on one page: the norm and the component type,
// its boundary conditions, where the condensate falls, M_c and M_ev, every assessment rule
// and the overall verdict.

#include "data/work_data.h"
#include "engine/diffusion_assessment.h"
#include "reports/report_page.h"

namespace veldras::reports {

// Fills the page below the report header.
void PlacePeriodMethodReport(ReportPage& page, const WorkData& data,
                             const engine::DiffusionAssessment& assessment);

}  // namespace veldras::reports
