#include "common/design_rules.h"

#include <charconv>

namespace kostra::design_rules {

std::string rule_message(std::string_view caption, double value, const Rule& rule) {
    // The value as the file holds it: its shortest decimal form.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(caption) + " (" + std::string(buf, r.ptr) + ") は " +
           (rule.domain ? field_domains::describe(*rule.domain) : std::string(rule.range)) +
           " でなければなりません";
}

}  // namespace kostra::design_rules
