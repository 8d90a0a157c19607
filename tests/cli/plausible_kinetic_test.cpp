#include "plausible_rows.h"

namespace {

// Crowded boxes of molecules at Fast and hot, which used to fly apart: atoms out of the box,
// bond lines across the scene.
const CPlausibleRow kRows[] = {
    {"ammonia, fifteen molecules: atoms thrown out of the box", {121, 1096, 100, 120, 1}, 170},
    {"methane, ten molecules: hydrogens flung about", {120, 1092, 100, 120, 2}, 440},
    {"water, fifteen molecules: hydrogens flung about", {122, 1096, 100, 120, 3}, 445},
    // A lone molecule that barely drifts, whose atoms the thermostat kept swinging faster.
    {"nitrogen, one molecule: atoms swing ever faster", {118, 1093, 100, 50, 3}, 220},
    {"water, one molecule, cold: atoms swing ever faster", {122, 1093, 100, 1, 2}, 500},
};

TEST(PlausibleKinetic, RowsThatOnceFailedStayPlausible) {
  for (const CPlausibleRow& row : kRows) ExpectPlausible(row);
}

}  // namespace
