#include "common/design_rules.h"

namespace kostra::design_rules {

std::string rule_message(std::string_view caption, double value, const Rule& rule) {
    // The value as the file writes it.
    return std::string(caption) + " (" + field_domains::figure(value) + ") は " +
           (rule.domain ? field_domains::describe(*rule.domain) : std::string(rule.range)) +
           " でなければなりません";
}

std::string placed_message(const PlacedValue& v) {
    return v.caption + " (" + field_domains::figure(v.value) + ") は " + v.span +
           field_domains::figure(v.low) + " 以上 " + field_domains::figure(v.high) +
           " 以下 でなければなりません";
}

}  // namespace kostra::design_rules
