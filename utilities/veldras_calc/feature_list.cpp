#include "feature_list.h"

#include "criterion_feature.h"
#include "norm_feature.h"
#include "report_feature.h"
#include "variation_feature.h"

namespace veldras::calc {

std::vector<std::unique_ptr<Feature>> MakeFeatures() {
  std::vector<std::unique_ptr<Feature>> features;
  features.push_back(MakeNormFeature());
  features.push_back(MakeCriterionFeature());
  features.push_back(MakeVariationFeature());
  features.push_back(MakeReportFeature());
  return features;
}

}  // namespace veldras::calc
