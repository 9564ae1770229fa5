/*
 * Moves the two seabed slopes between SeabedSlope and the page's two texts, harbour side first:
 * fill formats each with kSeabedFormat, store reads each text's leading number.
 */
#include "frontend/pages/edit/seabed_rules.h"

#include "common/sides.h"
#include "frontend/data/number_text.h"

namespace kostra::pages {

SeabedTexts FillSeabedPage(const design::DesignData& d) {
    return {design::entered_number(seabed_slope(d, kHarbourSide), kSeabedFormat),
            design::entered_number(seabed_slope(d, kSeaSide), kSeabedFormat)};
}

void StoreSeabedPage(design::DesignData& d, const SeabedTexts& texts) {
    d.SeabedSlope[seabed_slope_index(kHarbourSide)] = design::leading_number(texts[0]);
    d.SeabedSlope[seabed_slope_index(kSeaSide)] = design::leading_number(texts[1]);
}

}  // namespace kostra::pages
