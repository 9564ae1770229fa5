/*
 * Builds the Japanese messages that report a value breaking a design rule. Every figure in them is
 * written by field_domains::figure. It also holds helpers that look up the captions and box names
 * of condition-file values, and one that clips the spans where the wall body's blocks stand to a
 * wanted range.
 */
#include "common/design_rules.h"

namespace kostra::design_rules {

// A rule with a domain is described by the domain's own words; otherwise by the rule's range text.
std::string rule_message(std::string_view caption, double value, const Rule& rule) {
    // The value as the file writes it.
    return std::string(caption) + " (" + field_domains::figure(value) + ") は " +
           (rule.domain ? field_domains::describe(*rule.domain) : std::string(rule.range)) +
           " でなければなりません";
}

std::string derived_bs_message(double bs, double b, double bl1, double bl2) {
    using field_domains::figure;
    // The message shows the Bs the file holds next to the width it should equal. For example, B
    // 10, Bl1 2 and Bl2 2 show the expected figure as 10 - (2 + 2) = 6.
    return "改良体: 壁式の諸元 Ｂｓ (" + figure(bs) +
           ") が 改良幅 Ｂ － (Ｂｌ１ ＋ Ｂｌ２) = " + figure(b - (bl1 + bl2)) + " と一致しません";
}

std::string derived_dl_message(double dl, double layers_height, double ds) {
    using field_domains::figure;
    // The subtraction is spelled out: the layers' height, Ds, then their difference.
    return "改良体: 壁式の諸元 Ｄｌ (" + figure(dl) +
           ") が 改良土ブロックの高さ － Ｄｓ = " + figure(layers_height) + " － " + figure(ds) +
           " = " + figure(layers_height - ds) + " と一致しません";
}

std::string placed_message(const PlacedValue& v) {
    std::string text = v.caption + " (" + field_domains::figure(v.value) + ") は " + v.span;
    // Each span is written as "<low> 以上 <high> 以下", and several spans are joined by "または" after
    // the span words.
    for (std::size_t i = 0; i < v.spans.size(); ++i) {
        if (i > 0) text += " または ";
        text += field_domains::figure(v.spans[i].low) + " 以上 " +
                field_domains::figure(v.spans[i].high) + " 以下";
    }
    return text + " でなければなりません";
}

std::string placed_spans(const PlacedValue& v) {
    std::string text = v.span;
    for (std::size_t i = 0; i < v.spans.size(); ++i) {
        if (i > 0) text += ", ";
        text +=
            field_domains::figure(v.spans[i].low) + "～" + field_domains::figure(v.spans[i].high);
    }
    return text;
}

std::string point_message(const PlacedPoint& p) {
    return p.caption_x + " (" + field_domains::figure(p.x) + ")、Y (" + field_domains::figure(p.y) +
           ") は 壁体のブロックの内側か外形線上の点 でなければなりません";
}

std::string force_point_message(const PlacedPoint& p) {
    return p.caption_x + " (" + field_domains::figure(p.x) + ")、Y (" + field_domains::figure(p.y) +
           ") は 壁体か改良体のブロックの内側か外形線上の点 でなければなりません";
}

namespace detail {

// A line and value that no field of the condition file covers give an empty caption.
std::string condition_caption(int line, int k) {
    const field_domains::Field* f = field_domains::find(field_domains::condition_file(), line, k);
    return f ? field_domains::caption(*f, line, k) : std::string();
}

std::string condition_box(int line, int k) {
    const field_domains::Field* f = field_domains::find(field_domains::condition_file(), line, k);
    return f ? field_domains::box_name(*f, line, k) : std::string();
}

// Each span is clipped to [low, high] and dropped when nothing is left. For example, spans [-5,
// -2] and [0, 4] with low -3 and high 2 give [-3, -2] and [0, 2].
std::vector<field_domains::BodySpan> spans_within(const std::vector<field_domains::BodySpan>& spans,
                                                  double low, double high) {
    std::vector<field_domains::BodySpan> out;
    for (const field_domains::BodySpan& s : spans) {
        const double a = std::max(s.low, low), b = std::min(s.high, high);
        if (a <= b) out.push_back({a, b});
    }
    // The fallback keeps the result non-empty, so callers may take front() and back().
    if (out.empty()) out.push_back({low, high});
    return out;
}

}  // namespace detail

}  // namespace kostra::design_rules
