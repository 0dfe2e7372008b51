#pragma once

#include <memory>

#include "feature.h"

namespace veldras::calc {

// --variation R [--seed S]: the variation analysis of R random draws per file. One seed gives
// the same draws for every file and every run; without one each file takes a seed from the
// clock, and the output names it so the run can be repeated.
std::unique_ptr<Feature> MakeVariationFeature();

}  // namespace veldras::calc
