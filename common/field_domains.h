#pragma once
// The domain of every number of the three input files of a run: the condition file (VELQJKN.CAL,
// a project's .KQD), the block file (VELQBLK.CAL, .KVD) and the options (VUZ_DAT.CST). One table
// per file section gives, line by line, what a value may physically be and what its edges mean,
// and for a value a page shows the box that shows it (its name, format and the value it shows);
// the console programs' readers check every number they read against it (common/line_cursor.h),
// the front end checks the pair it is about to write and the options dialog the options it is
// about to write. A value outside its domain is refused, naming the file, the line and the value.
//
// The table states the domain of a value wherever it stands. Where the design makes a value
// stricter (a unit weight of a layer in use must be above 0, a safety factor of a case studied
// must be given), common/design_rules.h adds the rule; the relations between fields (the wall
// type's Bs, the two copies of the backfill layer counts) are stated below.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/pair_layout.h"
#include "common/tolerances.h"

namespace kostra::field_domains {

// The largest magnitude of a coordinate, a level or a size (m): a section is a few hundred metres
// across.
inline constexpr double kCoordinateLimit = 100000.0;

// The values a number may take: [low, high] with either end open, and 0 besides when `zero` says
// what 0 means (a value not given, a row not in use).
struct Domain {
    double low;
    double high;
    bool low_open = false;
    bool high_open = false;
    const char* zero = nullptr;  // the meaning of 0 outside [low, high] (UTF-8), or none
    const char* unit = "";       // e.g. "m", "度"
    bool integer = false;        // a code or a count: its values low to high

    // False for a value that is not a number, too.
    constexpr bool sound(double v) const {
        if (zero && v == 0) return true;
        return (low_open ? v > low : v >= low) && (high_open ? v < high : v <= high);
    }
};

// Domains many fields share, and the design rules with them (common/design_rules.h).
inline constexpr Domain kCoordinateDomain{
    -kCoordinateLimit, kCoordinateLimit, false, false, nullptr, "m"};
inline constexpr Domain kSizeDomain{0, kCoordinateLimit, false, false, nullptr, "m"};
// No ground stands vertical: the earth-pressure coefficients divide by cos β.
inline constexpr Domain kSlopeDomain{-90, 90, true, true, nullptr, "度"};
inline constexpr Domain kFrictionAngleDomain{0, 90, false, true, nullptr, "度"};

// The domain in words, e.g. "0 (与えられていない) または 0.1 以上 100 以下".
std::string describe(const Domain& d);
// "<caption> (<value>) は <range> でなければなりません"; for a code or a count
// "<caption> (<value>) が範囲 <low>～<high> を外れています".
std::string refusal(const std::string& caption, double value, const Domain& d);
// The same with the value as the file writes it.
std::string refusal(const std::string& caption, const std::string& text, const Domain& d);
// A figure worked out from the files' values as they write theirs: plain decimals, without the
// noise of binary arithmetic or an exponent (14.682, -100000, 0.0005).
std::string figure(double v);

// How a value's caption names its place among the repeats of its field.
enum class Place {
    kNone,
    kSoilRow,   // repeat r: side r / 15 ("港外", "港内"), layer r % 15 + 1
    kTideCase,  // repeat r: tide level r / 4, load case r % 4
    kForce,     // repeat r: group r / 3 ("波圧時", "地震時"), force r % 3 + 1
    kSide,      // repeat r: side r ("港外", "港内")
    kPoint,     // the value's index in a list of ten a line (or five for action points), from 1
    kRow,       // repeat r: row r + 1
};

// A field: `repeats` lines from `line` (1-based within its section), `stride` lines apart,
// values first .. first + values - 1 of each.
struct Field {
    int line;
    int repeats;
    int stride;
    int first;
    int values;
    const char* name;  // "<page>: <box>" where the front end shows the value
    Domain domain;
    Place place = Place::kNone;
    int per_line = pair_layout::kListLineValues;  // kPoint: values of a full list line
    int list_line = 0;                            // kPoint: the line of the list's first values
    // The box a page shows the value in, named as the box names itself in its messages ("<page>
    // <tab>: <frame> <caption>"), its place in braces: {tide} the tide tab, {group} 波圧時 or
    // 地震時, {case} the load case's column; {side} and {layer} of a soil row, {n} a force's or
    // a point's number. nullptr for a value no box shows.
    const char* box = nullptr;
    const char* format = nullptr;  // the box's display format
    // The value as the box shows it, from the value held (the dispersion angle is held less 30);
    // nullptr: as held.
    double (*shown)(double) = nullptr;
    // kTideCase: the load cases (bit c for case c) whose value a box shows.
    unsigned shown_cases = 0xF;
    // The object name of the dialog box bound to the value (the options dialog's), which takes
    // its caption and domain from here; nullptr for none.
    const char* object = nullptr;
};

// The field given the box that shows it.
constexpr Field shown_in(Field f, const char* box, const char* format,
                         double (*shown)(double) = nullptr, unsigned cases = 0xF) {
    f.box = box;
    f.format = format;
    f.shown = shown;
    f.shown_cases = cases;
    return f;
}

// The field bound to the dialog box of that object name.
constexpr Field in_box(Field f, const char* object) {
    f.object = object;
    return f;
}

// A section of a file: the condition file and the options file are one section each; a block
// file is read section by section (its head, each record's head and tail, the print order, the
// point-group library).
struct Section {
    const char* what;
    std::span<const Field> fields;
};

// The field of value `value` (0-based) on line `line` (1-based) of a section; nullptr for a
// position the table does not cover.
const Field* find(const Section& s, int line, int value);

// The field bound to the dialog box named `object`; nullptr for none.
const Field* bound_to(const Section& s, std::string_view object);

// The caption of the value at (line, value) of field f: its name and its place.
std::string caption(const Field& f, int line, int value);

// The line of the condition-file value that caption() calls so; 0 for none.
int condition_line(const std::string& caption);

// The name of the box that shows the value at (line, value) of field f, its place filled in;
// empty where no box shows it.
std::string box_name(const Field& f, int line, int value);
// The value as the box shows it, from the value held.
constexpr double shown_value(const Field& f, double held) {
    return f.shown ? f.shown(held) : held;
}

// A value of a text outside its domain: its line (1-based in the text), index, caption and text,
// and in words what a sound value is.
struct Outside {
    int line;
    int index;
    std::string caption;
    std::string text;
    std::string sound;
    bool relation = false;  // bound by other values of its record, not by its field's domain
};
// The values of lines [first, first + count) of a file's lines (0-based) outside their domains,
// lines[first] being line next_line of the section. Items that are no numbers (texts) are
// passed over.
std::vector<Outside> find_outside(const Section& s, const std::vector<std::string>& lines,
                                  std::size_t first, std::size_t count, int next_line = 1);

// The condition file, whole, at its current version.
const Section& condition_file();
// VUZ_DAT.CST, whole.
const Section& custom_file();

// The block file's sections; a record's head is its lines R1 to R10, its tail from R11.
enum class BlockSection {
    kFileHead,
    kRecordHead,
    kOutline,     // types -1, 0, 1, 6, 7
    kCellular,    // types 2 and 3
    kPointList,   // type 5
    kFourCorner,  // type 4
    kPointGroup,  // type 8
    kOrder,
    kGroupCount,
    kGroupHead,  // a point group's values and vertex count
    kGroupVertices,
    kGroupPairCount,
    kGroupPairs,
    kGroupLinkCount,
    kGroupLinks,
    // The heads by type of the records the front end carries but does not edit.
    kCaissonHead,
    kOpenCellsHead,
    kFourCornerHead,
    kPointListHead,
    kPointGroupHead,
};
// The head and the tail (from line 11) of a record of block type `type`.
BlockSection record_head(int type);
BlockSection record_tail(int type);
// The lines of a record of block type `type`, head and tail.
int record_lines(int type);

// The values of a block record that other values of the record bound: the cells and fill layers
// a cellular body's counts put in use (types 2 and 3) have sizes and unit weights above 0; the
// volume a four-corner block displaces (type 4) is no more than its box B x H x L. lines[first]
// is the record's type line.
// Besides, what makes a body: a cellular body's fills within its inner height (H - ts), its
// side walls thinner than half the box they close (2 tw < B, 2 tw2 < L), its cells and
// partitions within the box between them; a four-corner block's weight over its box at most the
// unit weight allowed for every other block.
std::vector<Outside> find_record_faults(const std::vector<std::string>& lines, std::size_t first);

// The values of a point group of the library that its others bound: its volume within its box,
// a submerged volume above 0 where the water stands above the group's bottom and not above the
// group's volume, the ends of its lines among its points. lines[first] is the group's line of
// values (width, height, length, volume, ...); group: its index in the library.
std::vector<Outside> find_group_faults(const std::vector<std::string>& lines, std::size_t first,
                                       int group);

// The wall body the forces of a case act on: the blocks that weigh (every used type but the
// drawn point list and the improved-soil layers), from a block file's lines. A caisson's footings
// widen its base; a point-group block is the shape its group's lines draw.
struct BodyPoint {
    double x;
    double y;
};
struct BodySpan {
    double low;
    double high;
};
// A line of a block's outline, from a to b.
struct BodyEdge {
    BodyPoint a;
    BodyPoint b;
};
// A strip of the wall body's underside: its span of x and the level of the bottom at its two
// ends.
struct BodyStrip {
    double low;
    double high;
    double level_low;
    double level_high;
};
struct BodyExtent {
    bool any = false;  // a block that weighs was found
    // The box around every block.
    double left = 0;
    double right = 0;
    double base = 0;
    double crest = 0;
    // Each block's outline as its lines (world coordinates): a polygon's sides in the order of
    // its points, a caisson's outer shape, a four-corner block's corners, a point group's drawn
    // lines; the box of a block whose record holds no outline.
    std::vector<std::vector<BodyEdge>> outlines;
    // Where a block stands: the spans of x and of levels that some block covers, from left to
    // right and from the base up, merged where blocks overlap or meet.
    std::vector<BodySpan> widths;
    std::vector<BodySpan> levels;
    // The underside of the wall body, where it stands on what is beneath (the improved body, or
    // a mound that carries it), strip by strip from left to right: in each strip of x, the bottom
    // of the lowest block of the body there, unless that block is carried by another (a crown on
    // its caissons: not over the gap between them). A block stands on a key under it (a thinner
    // block within its span, a shear key) and beside it alike. A mound is a block that carries
    // the body standing on it, reaches out beyond it further than it is high and is lower than
    // it: it is beneath the body, not of it.
    std::vector<BodyStrip> underside;
    // The base: the spans of x of the underside, merged where they meet.
    std::vector<BodySpan> bases;
    // The improved-soil layers' outlines: the improved body under the wall body.
    std::vector<std::vector<BodyEdge>> improved;
    // Whether (x, y) lies inside or on the outline of one of the blocks, to the thousandth.
    bool holds(double x, double y) const;
    // The same of the blocks of the wall body or of the improved body, which a named external
    // force may load.
    bool carries(double x, double y) const;
};
BodyExtent wall_body_extent(const std::vector<std::string>& lines);

// A value of a block file outside its domain or bound by its record: slot, or -1 for the
// point-group library.
struct BlockOutside {
    int slot;
    Outside value;
};
// Every record of a block file as the front end writes it (records by their types, the
// point-group library) against the table and the record's bounds; a count beyond its room is
// taken at the room's edge.
std::vector<BlockOutside> find_block_file_outside(const std::vector<std::string>& lines);
// The blocks that lie in water at `water` (the highest tide level a run studies): a four-corner
// block whose bottom lies below it displaces a volume Vd above 0.
std::vector<BlockOutside> find_water_faults(const std::vector<std::string>& lines, double water);
const Section& block_file(BlockSection s);

// The domain of a safety factor a check is judged against (0, "not given", aside): also the
// design safety factor typed into the studies of the eccentric inclined load.
const Domain& safety_factor();
// The domain of a unit weight of a block in use (0, "not used", aside), and of a size a block
// dialog takes (a rectangle's width and height, above 0): what the block dialogs refuse where
// they are typed, as a run would.
const Domain& unit_weight_in_use();
const Domain& block_size();

// ---- Relations between fields ----

// A tolerance is inclusive, widened by kArithmeticNoise.

// The wall type's Bs (line 64) is derived from B - (Bl1 + Bl2) when the page is stored; a file
// whose Bs differs from that by more than half a thousandth holds two widths for one wall.
constexpr bool derived_bs_holds(double bs, double b, double bl1, double bl2) {
    const double d = bs - (b - (bl1 + bl2));
    return d <= kHalfThousandth + kArithmeticNoise && d >= -kHalfThousandth - kArithmeticNoise;
}

// The wall type's Dl (line 65) is derived when the page is stored: the height the improved-soil
// layer blocks span, less Ds. Each level and Dl are written to the thousandth, so a sound pair
// agrees within three half-thousandths (kDerivedDepthTolerance); a Dl off by more holds walls of
// another depth.
constexpr bool derived_dl_holds(double dl, double layers_height, double ds) {
    const double d = dl - (layers_height - ds);
    return d <= kDerivedDepthTolerance + kArithmeticNoise &&
           d >= -kDerivedDepthTolerance - kArithmeticNoise;
}

// The two copies of a side's backfill layer count (lines 69 and 71, 70 and 72) are written from
// one count; programs read one copy or the other, so copies that differ give each program
// another soil.
constexpr bool layer_copies_agree(int first, int second) {
    return first == second;
}

}  // namespace kostra::field_domains
