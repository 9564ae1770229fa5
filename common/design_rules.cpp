#include "common/design_rules.h"

namespace kostra::design_rules {

std::string rule_message(std::string_view caption, double value, const Rule& rule) {
    // The value as the file writes it.
    return std::string(caption) + " (" + field_domains::figure(value) + ") は " +
           (rule.domain ? field_domains::describe(*rule.domain) : std::string(rule.range)) +
           " でなければなりません";
}

}  // namespace kostra::design_rules
