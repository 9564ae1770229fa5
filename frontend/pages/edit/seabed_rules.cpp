#include "frontend/pages/edit/seabed_rules.h"

#include "frontend/data/number_text.h"

namespace kostra::pages {

SeabedTexts FillSeabedPage(const design::DesignData& d) {
    return {design::entered_number(d.SeabedSlope[0], kSeabedFormat),
            design::entered_number(d.SeabedSlope[1], kSeabedFormat)};
}

void StoreSeabedPage(design::DesignData& d, const SeabedTexts& texts) {
    for (int i = 0; i < 2; ++i) d.SeabedSlope[i] = design::leading_number(texts[i]);
}

}  // namespace kostra::pages
