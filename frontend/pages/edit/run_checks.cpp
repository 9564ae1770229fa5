#include "frontend/pages/edit/run_checks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "common/design_rules.h"
#include "common/field_domains.h"
#include "common/load_cases.h"
#include "common/pair_layout.h"
#include "common/text_file.h"
#include "frontend/data/block_file.h"
#include "frontend/data/condition_file.h"
#include "frontend/data/file_items.h"
#include "frontend/data/number_text.h"
#include "frontend/pages/edit/superstructure_rules.h"

namespace kostra::pages {
namespace {

using design::DesignData;
namespace rules = design_rules;

// The value as it was entered: in its box's format where that holds every digit, else every
// digit (a ratio of 100.04 is not shown as 100.0, a safety factor of 0.04 not as 0.0).
std::string shown(double v, std::string_view format) {
    return design::entered_number(v, format);
}

bool positive(double v) {
    return v > 0;
}
bool not_negative(double v) {
    return v >= 0;
}

// What a sound value is, in words.
std::string words_of(const design_rules::Rule& rule) {
    return rule.domain ? field_domains::describe(*rule.domain) : std::string(rule.range);
}

namespace domains = field_domains;

// The values a box takes, in words, as the user types into them: the field's domain narrowed by
// the rule of the design's use of the value (a unit weight of a block in use is not 0, a safety
// factor of a case studied is given), in the box's terms (the dispersion angle as typed, not as
// held less 30). Nothing where the narrowed domain cannot say the rule: its own words then.
std::optional<std::string> box_range(const domains::Field& f, bool (*rule)(double)) {
    domains::Domain d = f.domain;
    if (d.integer) return std::nullopt;
    if (rule && !rule(0)) {
        d.zero = nullptr;
        if (d.low == 0) d.low_open = true;
    }
    if (rule) {
        // The rule holds on the whole of what is left: its edges, inside them and near them.
        const double span = d.high - d.low;
        for (double p :
             {d.low, d.high, d.low + span / 2, d.low + span * 1e-9, d.high - span * 1e-9}) {
            if (d.sound(p) && !rule(p)) return std::nullopt;
        }
    }
    if (!f.shown) return domains::describe(d);
    // As typed; the unit without the note on how the value is held.
    const std::string unit = std::string(d.unit).substr(0, std::string(d.unit).find(" ("));
    return domains::describe(domains::Domain{f.shown(d.low), f.shown(d.high), d.low_open,
                                             d.high_open, d.zero, unit.c_str()});
}

// The field of a block record's value named so (the unit weights, the origin, the vertices).
const domains::Field* block_field(const std::string& caption) {
    for (domains::BlockSection s :
         {domains::BlockSection::kRecordHead, domains::BlockSection::kOutline}) {
        for (const domains::Field& f : domains::block_file(s).fields) {
            if (caption == f.name) return &f;
        }
    }
    return nullptr;
}

// A value of the condition file: its field and place.
struct ConditionPlace {
    const domains::Field* field = nullptr;
    int line = 0;
    int value = 0;
};

// The place of the condition-file value the design rules call so.
ConditionPlace place_named(const std::string& caption) {
    for (const domains::Field& f : domains::condition_file().fields) {
        for (int r = 0; r < f.repeats; ++r) {
            const int line = f.line + r * f.stride;
            for (int k = f.first; k < f.first + f.values; ++k) {
                if (domains::caption(f, line, k) == caption) return {&f, line, k};
            }
        }
    }
    return {};
}

class Findings {
  public:
    explicit Findings(const DesignData& d) : d_(d) {}

    // Negated tests, so that a value that is not a number is refused too. A value of the
    // condition file that a box shows is named as the box names itself, with the box's text;
    // words: what a sound value is.
    void check(const std::string& where, double v, std::string_view format, bool (*sound)(double),
               const std::string& words) {
        rules_[where] = sound;
        if (sound(v)) return;
        const ConditionPlace p = place_named(where);
        if (p.field && p.field->box) {
            add(*p.field, p.line, p.value, v, sound, box_range(*p.field, sound).value_or(words));
        } else {
            add_line(where, shown(v, format), words);
        }
    }
    void operator()(const rules::ConditionValue& c) {
        check(c.caption, c.value, c.format, c.rule.sound, words_of(c.rule));
    }
    // A value of the condition file outside the domain of its field.
    void outside(const domains::Outside& o) {
        const domains::Field* f = domains::find(domains::condition_file(), o.line, o.index);
        double v = 0;
        std::from_chars(o.text.data(), o.text.data() + o.text.size(), v);
        if (f && !domains::box_name(*f, o.line, o.index).empty()) {
            add(*f, o.line, o.index, v, nullptr,
                words_for(domains::caption(*f, o.line, o.index), *f, o.sound));
        } else if (repeats_check_point_box(o.line)) {
            // The line of the box it repeats names it.
        } else if (f && f->format) {
            // A copy no box shows, of a field a box shows elsewhere: written as that box would.
            add_line(o.caption, box_text(*f, v, nullptr), o.sound);
        } else {
            add_line(o.caption, o.text, o.sound);
        }
    }
    // A value of a block record outside its domain, unless a line names its caption already.
    void outside(const std::string& caption, const std::string& text, const std::string& words) {
        add_line(caption, text, words);
    }
    // What the box of a value (its field f) takes, the rule of its use included where one was
    // checked under that caption; else words.
    std::string words_for(const std::string& caption, const domains::Field& f,
                          const std::string& words) const {
        const auto rule = rules_.find(caption);
        return box_range(f, rule == rules_.end() ? nullptr : rule->second).value_or(words);
    }
    // Whether a line names a caption that begins so.
    bool names(const std::string& prefix) const {
        for (const std::string& l : lines_) {
            if (l.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }
    // An acting point off the part of the body it acts on, named by its box, with the span.
    void placed(const rules::PlacedValue& v) {
        if (v.sound()) return;
        const ConditionPlace p = place_named(v.caption);
        // A check point of another tide level or case that repeats the superstructure page's box
        // is named by that box.
        const int line = repeats_check_point_box(v.line) ? shown_check_point_line(v.line) : p.line;
        std::string name = p.field ? domains::box_name(*p.field, line, p.value) : std::string();
        if (name.empty()) name = v.caption;
        // Named already: outside its domain, or the same box of another case.
        if (names(name + " ")) return;
        const std::string format = p.field && p.field->format ? p.field->format : "###0.000";
        lines_.push_back(name + " " + shown(v.value, format) + " (" + rules::placed_spans(v) +
                         " の外)");
    }
    // A check point off every block of the wall body, named by its two boxes (or, where the
    // record repeats no box, its two values' captions).
    void point(const rules::PlacedPoint& p) {
        if (p.sound) return;
        const bool boxed = repeats_check_point_box(p.line) && repeats_check_point_box(p.line + 1);
        const std::string x = boxed ? p.box_x : p.caption_x;
        const std::string y = boxed ? p.box_y : p.caption_y;
        // Named already: outside its domain, or the same boxes of another case.
        if (names(x + " ") || names(y + " ")) return;
        // The page's boxes name the sides alike but for the letter: "… 港内 Ｘ 0.000 Ｙ 0.000".
        const std::string y_name =
            boxed && y.rfind(" ") != std::string::npos ? y.substr(y.rfind(" ") + 1) : y;
        lines_.push_back(x + " " + shown(p.x, "###0.000") + (boxed ? " " : "、") + y_name + " " +
                         shown(p.y, "###0.000") + " (" + rules::kPointOffBody + ")");
    }
    // A named external force acting at a point off every block of the wall body and the
    // improved body, named by its two boxes.
    void force_point(const rules::PlacedPoint& p) {
        if (p.sound) return;
        if (names(p.box_x + " ") || names(p.box_y + " ")) return;
        // "設計条件 外力: 波圧時 1 X座標 (m) 2.000、Y座標 (m) 0.000", the force under the name
        // the designer gave it ("波圧時 係留力"), each figure as entered.
        const std::string prefix = p.box_x.substr(0, p.box_x.rfind(" X"));
        const std::string y_name =
            p.box_y.rfind(prefix + " ", 0) == 0 ? p.box_y.substr(prefix.size() + 1) : p.box_y;
        const std::string x_name = p.box_x.substr(prefix.size() + 1);
        lines_.push_back(named_force(prefix, p.line) + " " + x_name + " " + shown(p.x, "###0.000") +
                         "、" + y_name + " " + shown(p.y, "###0.000") + " (" +
                         rules::kForceOffBlocks + ")");
    }
    // A fault that no one value shows.
    void note(const std::string& line) { lines_.push_back(line); }
    std::vector<std::string> take() { return std::move(lines_); }

  private:
    // "設計条件 外力: 波圧時 1" of the force whose X is on line x_line, its number replaced by
    // the force's name where it has one.
    std::string named_force(const std::string& prefix, int x_line) const {
        const int index =
            (x_line - 3 - pair_layout::kExternalForceFirstLine) / pair_layout::kForceLines;
        if (index < 0 || index >= 2 * pair_layout::kForcesPerGroup) return prefix;
        const std::string name =
            design::trim_blanks(d_.ExternalForces[index / pair_layout::kForcesPerGroup]
                                                 [index % pair_layout::kForcesPerGroup]
                                                     .Name);
        const std::size_t number = prefix.rfind(' ');
        if (name.empty() || number == std::string::npos) return prefix;
        return prefix.substr(0, number + 1) + name;
    }
    // The value held v of field f at (line, value): the box's name and text. sound: the rule
    // that refuses it, else the field's domain.
    void add(const domains::Field& f, int line, int value, double v, bool (*sound)(double),
             const std::string& words) {
        std::string name = domains::box_name(f, line, value);
        // The bearing layer's frame of its kind.
        if (const std::size_t at = name.find("{bearing}"); at != std::string::npos) {
            name.replace(at, 9, d_.BearingKind == 0 ? "砂質土地盤" : "粘性土地盤");
        }
        add_line(name, box_text(f, v, sound), words);
    }
    // The value held v of field f as its box takes it: as entered, every digit, where the box
    // holds the value itself; a value the box shows in other terms (held less an offset) as the
    // box rounds it, or when that rounding would make it look sound, its shortest decimal form.
    static std::string box_text(const domains::Field& f, double v, bool (*sound)(double)) {
        const double on_box = domains::shown_value(f, v);
        if (!f.shown) return shown(v, f.format);
        std::string text = design::format_number(on_box, f.format);
        const double held = design::leading_number(text) - domains::shown_value(f, 0.0);
        if (sound ? sound(held) : f.domain.sound(held)) {
            char buf[32];
            const auto r = std::to_chars(buf, buf + sizeof buf, on_box);
            text.assign(buf, r.ptr);
        }
        return text;
    }
    // Whether the condition-file line holds a check point of another tide level or case than
    // the two the superstructure page shows, equal to the one of the box that page stores into
    // it (it stores its boxes into every tide level and case).
    bool repeats_check_point_box(int line) const {
        namespace Body = design::BodyReactionSlot;
        const int at = line - pair_layout::kBodyReactionFirstLine;
        const int records = pair_layout::kTideLevels * pair_layout::kLoadCases;
        if (at < 0 || at >= records * pair_layout::kBodyReactionValues) return false;
        const int slot = at % pair_layout::kBodyReactionValues;
        if (slot != Body::CheckPointX && slot != Body::CheckPointY) return false;
        const int record = at / pair_layout::kBodyReactionValues;
        const int c = record % pair_layout::kLoadCases;
        const double copy = d_.BodyReactions[record / pair_layout::kLoadCases][c][slot];
        const double shown = d_.BodyReactions[0][CheckPointShownCase(c)][slot];
        return copy == shown || (std::isnan(copy) && std::isnan(shown));
    }
    // The line of the superstructure page's box that a check-point line repeats.
    static int shown_check_point_line(int line) {
        const int at = line - pair_layout::kBodyReactionFirstLine;
        const int slot = at % pair_layout::kBodyReactionValues;
        const int c = at / pair_layout::kBodyReactionValues % pair_layout::kLoadCases;
        return pair_layout::kBodyReactionFirstLine +
               CheckPointShownCase(c) * pair_layout::kBodyReactionValues + slot;
    }
    // One line per box: its name, its value and what a sound value is.
    void add_line(const std::string& name, const std::string& text, const std::string& words) {
        if (!names(name + " ")) lines_.push_back(name + " " + text + " (" + words + ")");
    }
    const DesignData& d_;
    std::vector<std::string> lines_;
    // The rule each value checked is under, by its caption.
    std::map<std::string, bool (*)(double)> rules_;
};

// The letter the drawing gives a block, and its name when it has one.
std::string block_label(const DesignData& d, int slot) {
    std::string label = BlockLetter(d, slot);
    // The name is that of the section the block's type writes.
    const auto& b = d.Blocks[slot];
    const std::string& name = is_cellular_body(b.BlockType)     ? b.Body.Name
                              : b.BlockType == kBlockFourCorner ? b.Corner.Name
                              : b.BlockType == kBlockPointList  ? b.PointList.Name
                              : b.BlockType == kBlockPointGroup ? b.Group.Name
                                                                : b.Outline.Name;
    if (name.find_first_not_of(' ') != std::string::npos) label += "「" + name + "」";
    return label;
}

// The checks a design's improvement type makes and the measure each judges against: a safety
// factor, an allowable stress or a design strength of 0 or below would pass any value. The seismic
// element counts only when a seismic case is studied, the normal one when a wave case is.
void check_measures(Findings& f, const DesignData& d) {
    bool studied[2] = {false, false};
    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < 4; ++c)
            if (d.TideSkip[t] == 0 && d.CaseSkip[t][c] == 0) studied[seismic_case(c)] = true;
    static const char* const times[2] = {"常時", "地震時"};
    const std::string kAbove0 = "0 より大きい値";
    static const char* const checks[4] = {"滑り出し", "転倒", "支持力", "抜け出し"};
    const bool wall = d.ImprovementType == kImprovementWall;
    const bool tangent = d.ImprovementType == kImprovementTangentCircle;
    for (int s = 0; s < 2; ++s) {
        if (!studied[s]) continue;
        // Pull-out is a check of the wall type only.
        for (int k = 0; k < (wall ? 4 : 3); ++k) {
            f.check(std::string("設計条件: 安全率 ") + checks[k] + " " + times[s],
                    d.SafetyFactor[k][s], "###0.0", positive, kAbove0);
        }
        if (tangent) {
            // The tangent-circle sliding takes the allowable shear stress as the body's
            // resistance along its base.
            f.check(std::string("設計条件: 許容せん断応力度 ") + times[s], d.AllowShearStress[s],
                    "###0.00", positive, kAbove0);
            // Internal stress: a design strength of 0 is one not given (older files), which the
            // check marks as not computed; below 0 it is no strength.
            f.check(std::string("設計条件: 設計基準強度 ") + times[s], d.DesignStrength[s],
                    "###0.00", not_negative, "0 以上");
        } else {
            // Toe pressure and shear stress of the block and wall types.
            f.check(std::string("設計条件: 許容圧縮応力度 ") + times[s], d.AllowCompStress[s],
                    "###0.00", positive, kAbove0);
            f.check(std::string("設計条件: 許容せん断応力度 ") + times[s], d.AllowShearStress[s],
                    "###0.00", positive, kAbove0);
        }
    }
}

// Wall blocks (上部工: polygons and rectangles) or improved-soil layers (改良体).
void check_blocks(Findings& f, const DesignData& d, bool layers) {
    for (int i = 0; i < design::kDesignBlockSlots; ++i) {
        const auto& b = d.Blocks[i];
        if (is_improved_layer(b.BlockType) != layers) continue;
        const std::string where =
            (layers ? "改良体: 改良土層 " : "上部工: ブロック ") + block_label(d, i) + " ";
        rules::visit_block_rules(b.BlockType, b.Outline, [&](const rules::BlockValue& v) {
            const domains::Field* field = block_field(v.caption);
            const auto range = field ? box_range(*field, v.rule.sound) : std::nullopt;
            f.check(where + v.caption, v.value, v.format, v.rule.sound,
                    range.value_or(words_of(v.rule)));
        });
        // The layer dialog keeps a sloped layer's corners in order: 0 sea-side top, 1
        // harbour-side top, 2 harbour-side bottom, 3 sea-side bottom. (A pair may hold a
        // polygon's vertices in another order; its outline is judged as a whole there.)
        const auto& y = b.Outline.OutlineY;
        if (b.BlockType == kBlockSlopedLayer && b.Outline.PointCount >= 4) {
            f.check(where + "層厚 港外側", y[0] - y[3], "###0.000", rules::kThickness.sound,
                    words_of(rules::kThickness));
            f.check(where + "層厚 港内側", y[1] - y[2], "###0.000", rules::kThickness.sound,
                    words_of(rules::kThickness));
        }
    }
}

// A value of a block a dialog edits, as the dialog's box shows it.
std::string dialog_text(const design::BlockRecord& block, const domains::Outside& o) {
    std::string text = o.text;
    rules::visit_block_rules(block.BlockType, block.Outline, [&](const rules::BlockValue& v) {
        if (v.caption != o.caption) return;
        double held = 0;
        const auto r = std::from_chars(o.text.data(), o.text.data() + o.text.size(), held);
        if (r.ec == std::errc() && r.ptr == o.text.data() + o.text.size()) {
            text = shown(held, v.format);
        }
    });
    return text;
}

// Every number of the pair the run writes against the domain of its field
// (common/field_domains.h): the condition file whole, every block record by its type, with the
// bounds its own values set, and the point-group library.
void check_domains(Findings& f, const DesignData& d) {
    auto copy = std::make_unique<DesignData>(d);
    std::string cond, blocks;
    try {
        cond = design::ConditionFile::write(*copy);
        blocks = design::BlockFile::write(*copy);
    } catch (const design::DesignWriteError&) {
        return;  // a value that is no number, named by the rules above
    }
    const std::vector<std::string> c = split_lines(cond);
    for (const auto& o : domains::find_outside(domains::condition_file(), c, 0, c.size())) {
        f.outside(o);
    }
    const std::vector<std::string> b = split_lines(blocks);
    for (const auto& [slot, o] : domains::find_block_file_outside(b)) {
        if (slot < 0) {
            f.outside("上部工: " + o.caption, o.text, o.sound);
            continue;
        }
        const int type = d.Blocks[slot].BlockType;
        const bool edited =
            type == kBlockPolygon || type == kBlockRectangle || is_improved_layer(type);
        const std::string where =
            (is_improved_layer(type) ? "改良体: 改良土層 " : "上部工: ブロック ") +
            block_label(d, slot) + " ";
        // The rules above name an edited block's values in the words of its dialog.
        if (edited && f.names(where)) continue;
        const domains::Field* field = edited ? block_field(o.caption) : nullptr;
        f.outside(where + o.caption, edited ? dialog_text(d.Blocks[slot], o) : o.text,
                  field ? f.words_for(where + o.caption, *field, o.sound) : o.sound);
    }
    // The forces act on the wall body the blocks make; a block in water displaces some.
    const domains::BodyExtent body = domains::wall_body_extent(b);
    if (!body.any) f.note(rules::kNoWallBody);
    rules::visit_acting_point_rules(d, body, [&f](const rules::PlacedValue& v) { f.placed(v); });
    rules::visit_check_point_rules(d, body, [&f](const rules::PlacedPoint& p) { f.point(p); });
    rules::visit_named_force_rules(d, body,
                                   [&f](const rules::PlacedPoint& p) { f.force_point(p); });
    for (const auto& [slot, o] : domains::find_water_faults(b, rules::studied_water(d))) {
        f.outside("上部工: ブロック " + block_label(d, slot) + " " + o.caption, o.text, o.sound);
    }
    // A group block draws on a group of the library.
    for (int i = 0; i < design::kDesignBlockSlots; ++i) {
        const auto& blk = d.Blocks[i];
        if (blk.BlockType != kBlockPointGroup || blk.Group.PointGroupIndex < d.PointGroupCount)
            continue;
        f.outside("上部工: ブロック " + block_label(d, i) + " 形状グループの番号",
                  std::to_string(blk.Group.PointGroupIndex),
                  "0 以上 " + std::to_string(d.PointGroupCount - 1) + " 以下 (形状グループの数 " +
                      std::to_string(d.PointGroupCount) + ")");
    }
}

// Where a case is studied each side needs a backfill layer, between two acting points: the
// points the user places, not the layer count the files derive from them, name the fault.
void check_acting_points(Findings& f, const DesignData& d) {
    bool any = false;
    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < 4; ++c) any = any || (d.TideSkip[t] == 0 && d.CaseSkip[t][c] == 0);
    if (!any) return;
    static const char* const sides[2] = {"港外", "港内"};
    const std::string where = "土圧作用点 のタブで、図をクリックして登録します)";
    for (int s = 0; s < 2; ++s) {
        const int n = d.ActionPoints[s].n;
        if (rules::kStudiedLayerCount.sound(n - 1)) continue;
        const std::string side = std::string("土圧作用 土圧作用点: ") + sides[s] + " の作用点";
        const std::string range =
            " (2 点以上 " + std::to_string(pair_layout::kSoilRows) + " 点以下。";
        f.note(n <= 0 ? side + "が登録されていません" + range + where
                      : side + " " + std::to_string(n) + " 点" + range + where);
    }
}

}  // namespace

std::string BlockLetter(const DesignData& d, int slot) {
    const int order = ((d.BlockOrder[slot] % 26) + 26) % 26;
    return std::string(1, static_cast<char>('A' + order));
}

std::vector<std::string> FindImpossibleInput(const DesignData& d) {
    Findings f(d);
    rules::visit_condition_rules(d, f);
    check_measures(f, d);
    check_blocks(f, d, false);
    rules::visit_body_rules(d, f);
    check_blocks(f, d, true);
    // The wall type's Dl is the height of the improved-soil layers less Ds: without a layer
    // there is none to check its walls by.
    if (d.ImprovementType == kImprovementWall &&
        std::none_of(d.Blocks.begin(), d.Blocks.end(),
                     [](const auto& b) { return is_improved_layer(b.BlockType); })) {
        f.note("改良体: 改良土層がありません (改良体 › 登録 で登録します)");
    }
    // The backfill layers between consecutive acting points of each side.
    rules::visit_ground_rules(d, {d.ActionPoints[0].n - 1, d.ActionPoints[1].n - 1}, f);
    check_acting_points(f, d);
    check_domains(f, d);
    return f.take();
}

std::string BoxRange(const DesignData& d, const std::string& box_name) {
    Findings f(d);
    rules::visit_condition_rules(d, f);
    check_measures(f, d);
    rules::visit_body_rules(d, f);
    rules::visit_ground_rules(d, {d.ActionPoints[0].n - 1, d.ActionPoints[1].n - 1}, f);
    const std::string kind = d.BearingKind == 0 ? "砂質土地盤" : "粘性土地盤";
    for (const domains::Field& field : domains::condition_file().fields) {
        for (int r = 0; r < field.repeats; ++r) {
            const int line = field.line + r * field.stride;
            for (int k = field.first; k < field.first + field.values; ++k) {
                std::string name = domains::box_name(field, line, k);
                if (const std::size_t at = name.find("{bearing}"); at != std::string::npos) {
                    name.replace(at, 9, kind);
                }
                if (name.empty() || name != box_name) continue;
                return f.words_for(domains::caption(field, line, k), field,
                                   domains::describe(field.domain));
            }
        }
    }
    return {};
}

std::string ImpossibleInputMessage(const std::vector<std::string>& lines) {
    std::string text = "次の入力値では計算できません。";
    for (const std::string& l : lines) text += "\n" + l;
    return text;
}

}  // namespace kostra::pages
