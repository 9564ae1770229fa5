// Every number of the three input files of a run against the table of their domains
// (common/field_domains.h). The places are those the console readers take from the files (every
// number of the files themselves), not the table's: a number the table does not cover fails.
// Each number is put just outside its domain at either end, at 1e300 and at 1e-9: the readers
// refuse it naming the line and the value, or take it where the table's domain holds it; before
// a run the front end refuses every value of the condition file outside its domain that it keeps.
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>

#include "chain_support.h"
#include "common/field_domains.h"
#include "common/text_file.h"
#include "examples/example_designs.h"
#include "frontend/data/condition_file.h"
#include "frontend/data/file_items.h"
#include "frontend/pages/edit/improved_body_rules.h"
#include "frontend/pages/edit/run_checks.h"
#include "workcommon/block_input.h"
#include "workcommon/condition_input.h"
#include "workcommon/design_checks.h"
#include "workcommon/testing/input_writer.h"

namespace kostra::example_chain {
namespace {

namespace fs = std::filesystem;
namespace domains = field_domains;
using Lines = std::vector<std::string>;
using Place = std::pair<int, int>;  // line (1-based), item
using Reader = std::function<void(Lines, std::vector<NumberVisit>*)>;

std::string shortest(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::vector<std::string> items(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(',', start);
        out.push_back(line.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

bool is_number(const std::string& s) {
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Every item of the lines that is a number.
std::vector<Place> numbers_of(const Lines& lines) {
    std::vector<Place> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto it = items(lines[i]);
        for (std::size_t k = 0; k < it.size(); ++k) {
            if (is_number(it[k])) out.emplace_back(static_cast<int>(i + 1), static_cast<int>(k));
        }
    }
    return out;
}

Lines with_item(Lines lines, Place p, const std::string& text) {
    auto it = items(lines[static_cast<std::size_t>(p.first - 1)]);
    it[static_cast<std::size_t>(p.second)] = text;
    std::string line;
    for (std::size_t k = 0; k < it.size(); ++k) line += (k ? "," : "") + it[k];
    lines[static_cast<std::size_t>(p.first - 1)] = line;
    return lines;
}

struct Probe {
    std::string text;
    double value;
    bool integral;  // a text an integer field can hold
};

// Just outside the domain at either end (where an integer field has an outside), 1e300, 1e-9.
std::vector<Probe> probes(const domains::Domain& d, bool integer) {
    std::vector<Probe> out;
    constexpr double kIntLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kIntHigh = std::numeric_limits<std::int32_t>::max();
    if (integer) {
        if (d.low > kIntLow) out.push_back({shortest(d.low - 1), d.low - 1, true});
        if (d.high < kIntHigh) out.push_back({shortest(d.high + 1), d.high + 1, true});
    } else {
        const double below = d.low_open ? d.low : d.low - std::max(std::fabs(d.low) * 1e-9, 1e-9);
        const double above =
            d.high_open ? d.high : d.high + std::max(std::fabs(d.high) * 1e-9, 1e-9);
        out.push_back({shortest(below), below, false});
        out.push_back({shortest(above), above, false});
    }
    out.push_back({"1e300", 1e300, false});
    out.push_back({"1e-9", 1e-9, false});
    return out;
}

// The places worth a probe: of the items of one line under one field (a list), the first and
// the last; every other place alone.
std::set<Place> list_ends(const std::map<Place, NumberVisit>& places) {
    std::map<std::pair<int, const domains::Field*>, std::pair<int, int>> span;
    for (const auto& [place, visit] : places) {
        auto [it, fresh] = span.try_emplace({place.first, visit.field}, place.second, place.second);
        if (!fresh) {
            it->second.first = std::min(it->second.first, place.second);
            it->second.second = std::max(it->second.second, place.second);
        }
    }
    std::set<Place> ends;
    for (const auto& [key, s] : span) {
        ends.insert({key.first, s.first});
        ends.insert({key.first, s.second});
    }
    return ends;
}

struct Tally {
    int places = 0;
    int refused = 0;
    int taken = 0;
};

// Reads the sound lines with a trace, checks that the table covers every number read and that
// the reader reads every number of the file, then puts every probe in every place.
Tally walk(const std::string& file, const Lines& sound, const Reader& read) {
    Tally tally;
    std::vector<NumberVisit> trace;
    try {
        read(sound, &trace);
    } catch (const InputError& e) {
        ADD_FAILURE() << file << ": the sound file is refused: " << input_error_message(e);
        return tally;
    }
    std::map<Place, NumberVisit> read_places;
    for (const NumberVisit& v : trace) {
        EXPECT_NE(v.field, nullptr) << file << " line " << v.line << " item " << v.index + 1
                                    << ": a number without a domain in the table";
        read_places.emplace(Place{v.line, v.index}, v);
    }
    for (const Place& p : numbers_of(sound)) {
        EXPECT_TRUE(read_places.count(p))
            << file << " line " << p.first << " item " << p.second + 1 << ": not read";
    }
    const auto ends = list_ends(read_places);
    for (const auto& [place, visit] : read_places) {
        if (!visit.field) continue;
        ++tally.places;
        if (!ends.count(place)) continue;
        for (const Probe& probe : probes(visit.field->domain, visit.integer)) {
            const bool inside =
                (probe.integral || !visit.integer) && visit.field->domain.sound(probe.value);
            const std::string what = file + " line " + std::to_string(place.first) + " item " +
                                     std::to_string(place.second + 1) + " (" + visit.field->name +
                                     ") = " + probe.text;
            try {
                read(with_item(sound, place, probe.text), nullptr);
                ++tally.taken;
                EXPECT_TRUE(inside) << what << ": taken, outside its domain";
            } catch (const InputError& e) {
                ++tally.refused;
                const std::string said = e.what();
                if (inside) {
                    // A rule of the design or a relation between fields may refuse it still,
                    // naming its own line.
                    EXPECT_GT(e.line_no(), 0) << what;
                    continue;
                }
                EXPECT_EQ(e.line_no(), place.first) << what << ": " << said;
                EXPECT_TRUE(said.find(probe.text) != std::string::npos ||
                            said.find(shortest(probe.value)) != std::string::npos)
                    << what << ": the value is not named: " << said;
            }
        }
    }
    return tally;
}

Lines lines_of(const std::string& text) {
    return split_lines(text);
}

// The example's block file with a block of every other kind in its empty slots and a point
// group: every record layout of the file.
Lines blocks_of_every_kind(const Lines& example) {
    auto in = std::make_unique<BlockInput>();
    read_block_lines(example, *in);
    std::vector<int> empty;
    for (int i = 0; i < kBlockSlots; ++i) {
        if (in->InputBlocks[i].BlockType == kBlockEmpty) empty.push_back(i);
    }
    EXPECT_GE(empty.size(), 5u);
    const int kinds[5] = {kBlockCaisson, kBlockOpenCells, kBlockFourCorner, kBlockPointList,
                          kBlockPointGroup};
    for (int k = 0; k < 5 && k < static_cast<int>(empty.size()); ++k) {
        const int slot = empty[static_cast<std::size_t>(k)];
        InputBlock b;
        b.BlockType = static_cast<std::int16_t>(kinds[k]);
        b.Name = "B";
        b.OriginX = 40 + 5 * k;
        b.OriginY = -10;
        b.WetUnitWeight = 22;
        b.SubmergedUnitWeight = 12;
        b.SaturatedUnitWeight = 22;
        b.PointCount = 2;
        b.PointFlag = 2;
        // A body 10 m high, 9 m wide and 10 m long, its walls 0.5 m thick, two cells each way
        // and one fill layer; a point list's sizes.
        b.SubKind = is_cellular_body(kinds[k]) ? kFootingBothSides : 0;
        b.BodyDims = {10, 0.5, 0.5, 0, 9, 1, 0.5, 0.2, 10, 0.5, 0.2, 0, 0.2, 0.2, 0.3, 0};
        b.CellWidths = {3.9, 3.9, 0, 0, 0, 0, 0, 0, 4.4, 4.4};
        b.PartCount = 1;
        b.PartDims[0] = 4.5;
        for (int w = 1; w < 4; ++w) b.PartDims[static_cast<std::size_t>(8 * w)] = 18;
        b.ShapeCount = 4;
        b.Weight = 100;
        b.BoxWidth = 2;
        b.BoxHeight = 2;
        b.BoxLength = 1;
        b.PointGroupIndex = 0;
        in->InputBlocks[static_cast<std::size_t>(slot)] = b;
        in->PrintOrder[static_cast<std::size_t>(slot)] = slot;
    }
    in->PointGroupCount = 1;
    PointGroup& g = in->PointGroups[0];
    g.GroupName = "G";
    g.GroupValues = {2, 1, 2, 0.5, 0.5, 4};
    g.VertexCount = 2;
    g.VertexX = {0, 1};
    g.VertexZ = {0, 2};
    g.PairCount = 2;
    g.PairA = {0, 0, 2};
    g.PairB = {0, 0, 2};
    g.LinkCount = 1;
    g.LinkA = {0, 1};
    g.LinkB = {0, 2};
    return lines_of(block_file_text(*in));
}

TEST(FieldDomains, EveryNumberOfTheConsoleReadersFilesIsRefusedOutsideItsDomain) {
    const Lines condition = *read_lines(kSource / "examples" / "wall_type.KQD");
    const Tally c = walk("VELQJKN.CAL", condition, [](Lines l, std::vector<NumberVisit>* t) {
        ConditionInput cond;
        read_condition_lines(std::move(l), cond, t);
    });
    EXPECT_GT(c.places, 1000);
    const Lines custom = *read_lines(kSource / "data" / "VUZ_DAT.CST");
    const Tally k = walk("VUZ_DAT.CST", custom, [](Lines l, std::vector<NumberVisit>* t) {
        read_custom_lines(std::move(l), t);
    });
    EXPECT_EQ(k.places, 12);
    const Lines blocks = blocks_of_every_kind(*read_lines(kSource / "examples" / "block_type.KVD"));
    const Tally b = walk("VELQBLK.CAL", blocks, [](Lines l, std::vector<NumberVisit>* t) {
        auto in = std::make_unique<BlockInput>();
        read_block_lines(std::move(l), *in, t);
    });
    EXPECT_GT(b.places, 3000);
    // 1e300 is refused everywhere, and so is what lies outside.
    for (const Tally* t : {&c, &k, &b}) EXPECT_GT(t->refused, t->taken);
}

// The values found to give a check mark though meaningless, each refused naming its line.
TEST(FieldDomains, TheValuesFoundMeaninglessAreRefused) {
    struct Case {
        const char* what;
        const char* example;
        const char* file;
        int line;
        int item;
        const char* text;
    };
    const Case cases[] = {
        {"K0 -1", "wall_type", "VUZ_DAT.CST", 4, 0, "-1"},
        {"K0 1e5", "wall_type", "VUZ_DAT.CST", 4, 0, "100000"},
        {"Kc -0.5", "wall_type", "VUZ_DAT.CST", 3, 0, "-0.5"},
        {"pull-out pitch -1", "wall_type", "VUZ_DAT.CST", 10, 0, "-1"},
        {"switch of line 6 at 3", "wall_type", "VUZ_DAT.CST", 6, 0, "3"},
        {"switch of line 7 at -1", "wall_type", "VUZ_DAT.CST", 7, 0, "-1"},
        {"switch of line 11 at 90", "wall_type", "VUZ_DAT.CST", 11, 0, "90"},
        {"allowable shear stress -1", "tangent_circle", "VELQJKN.CAL", 24, 0, "-1"},
        {"bearing safety factor 1e-9", "block_type", "VELQJKN.CAL", 21, 0, "1e-9"},
        {"friction coefficient -0.6", "block_type", "VELQJKN.CAL", 89, 0, "-0.6"},
        {"Nr -37.98", "block_type", "VELQJKN.CAL", 84, 0, "-37.98"},
        {"check point 1000 km away", "block_type", "VELQJKN.CAL", 384, 0, "-1000000"},
        {"distribution width 1e-300", "block_type", "VELQJKN.CAL", 386, 0, "1e-300"},
        {"dispersion angle 1e9", "block_type", "VELQJKN.CAL", 387, 0, "1000000000"},
        {"backfill submerged unit weight 1e5", "block_type", "VELQJKN.CAL", 126, 0, "100000"},
        {"backfill cohesion 1e9", "block_type", "VELQJKN.CAL", 129, 0, "1000000000"},
        {"Bs not B - (Bl1 + Bl2)", "wall_type", "VELQJKN.CAL", 64, 0, "15"},
        // Short walls of no length: their shear stress of 0.000 passed.
        {"short walls of no length", "wall_type", "VELQJKN.CAL", 63, 0, "0"},
        {"short walls of 1e-9 m", "wall_type", "VELQJKN.CAL", 63, 0, "1e-9"},
        {"a layer-count copy 0", "wall_type", "VELQJKN.CAL", 69, 0, "0"},
        {"uplift -420", "block_type", "VELQJKN.CAL", 481, 0, "-420"},
        // Record (tide 0, load case 2): its dynamic water pressure.
        {"dynamic water pressure -50", "block_type", "VELQJKN.CAL", 480 + 2 * 7 + 2, 0, "-50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool custom = std::string(c.file) == "VUZ_DAT.CST";
        const Lines sound =
            custom ? *read_lines(kSource / "data" / "VUZ_DAT.CST")
                   : *read_lines(kSource / "examples" / (std::string(c.example) + ".KQD"));
        const Lines spoilt = with_item(sound, {c.line, c.item}, c.text);
        try {
            if (custom) {
                read_custom_lines(spoilt);
            } else {
                ConditionInput cond;
                read_condition_lines(spoilt, cond);
            }
            ADD_FAILURE() << "taken";
        } catch (const InputError& e) {
            EXPECT_EQ(e.line_no(), c.line) << e.what();
            // As the file writes it, or in plain decimals where a rule of the design refuses it.
            double v = 0;
            std::from_chars(c.text, c.text + std::strlen(c.text), v);
            const std::string said = e.what();
            EXPECT_TRUE(said.find("(" + std::string(c.text)) != std::string::npos ||
                        said.find("(" + domains::figure(v)) != std::string::npos)
                << said;
        }
    }
    // A four-corner block weighing -500.
    const Lines blocks = blocks_of_every_kind(*read_lines(kSource / "examples" / "block_type.KVD"));
    std::vector<NumberVisit> trace;
    auto in = std::make_unique<BlockInput>();
    read_block_lines(blocks, *in, &trace);
    const auto weight = std::find_if(trace.begin(), trace.end(), [](const NumberVisit& v) {
        return v.field && std::string(v.field->name) == "重量";
    });
    ASSERT_NE(weight, trace.end());
    try {
        read_block_lines(with_item(blocks, {weight->line, 0}, "-500"), *in);
        ADD_FAILURE() << "a block of -500 kN/m taken";
    } catch (const InputError& e) {
        EXPECT_EQ(e.line_no(), weight->line);
        EXPECT_NE(std::string(e.what()).find("重量 (-500)"), std::string::npos) << e.what();
    }
}

// The wall type's Dl against the layer blocks of the block file: the wall-type example's layers
// span 15 m and Ds is 6, so Dl is 9. A Dl of 0 or a hair above it made the short walls reach the
// whole depth and passed their shear check (73.556 where 91.922 is due); a Dl off by more than the
// thousandths the files are written to is refused naming its line, a Dl within them is taken.
TEST(FieldDomains, TheWallDepthDlAgreesWithTheLayerBlocks) {
    const Lines condition = *read_lines(kSource / "examples" / "wall_type.KQD");
    auto blocks = std::make_unique<BlockInput>();
    read_block_lines(*read_lines(kSource / "examples" / "wall_type.KVD"), *blocks);
    double height = 0;
    ASSERT_TRUE(improved_layer_span(*blocks, height));
    EXPECT_DOUBLE_EQ(height, 15.0);
    const struct {
        const char* dl;
        bool taken;
    } cases[] = {{"9", true},       {"9.001", true}, {"8.999", true}, {"8.9985", true},
                 {"9.0015", true},  {"0", false},    {"1e-9", false}, {"9.002", false},
                 {"8.9984", false}, {"40", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dl);
        ConditionInput cond;
        read_condition_lines(with_item(condition, {65, 0}, c.dl), cond);
        try {
            check_wall_depth(cond, *blocks, kConditionLabel);
            EXPECT_TRUE(c.taken);
        } catch (const InputError& e) {
            EXPECT_FALSE(c.taken) << e.what();
            EXPECT_EQ(e.line_no(), 65);
            EXPECT_NE(std::string(e.what()).find("15 － 6 = 9"), std::string::npos) << e.what();
        }
    }
    // Another type keeps no such relation.
    ConditionInput cond;
    read_condition_lines(with_item(with_item(condition, {65, 0}, "0"), {8, 0}, "0"), cond);
    EXPECT_NO_THROW(check_wall_depth(cond, *blocks, kConditionLabel));
}

// Before a run: a value of the condition file the front end keeps (read back from the file it
// writes and written again) outside its domain is named, and the run refused.
TEST(FieldDomains, TheRunRefusesEveryKeptValueOfTheConditionFileOutsideItsDomain) {
    const auto& examples = examples::example_designs();
    const auto& wall = *std::find_if(examples.begin(), examples.end(),
                                     [](const auto& e) { return e.name == "wall_type"; });
    auto d = std::make_unique<design::DesignData>();
    wall.build(*d, kSource / "data");
    ASSERT_TRUE(pages::FindImpossibleInput(*d).empty());
    const Lines written = lines_of(design::ConditionFile::write(*d));
    std::vector<NumberVisit> trace;
    ConditionInput cond;
    read_condition_lines(written, cond, &trace);
    std::map<Place, NumberVisit> places;
    for (const NumberVisit& v : trace) places.emplace(Place{v.line, v.index}, v);
    const auto ends = list_ends(places);
    int kept = 0, named = 0;
    for (const NumberVisit& v : trace) {
        ASSERT_NE(v.field, nullptr);
        const Place place{v.line, v.index};
        if (!ends.count(place)) continue;
        const std::string before =
            items(written[static_cast<std::size_t>(v.line - 1)])[static_cast<std::size_t>(v.index)];
        for (const Probe& probe : probes(v.field->domain, v.integer)) {
            if (!probe.integral && v.integer) continue;  // no integer: refused on opening
            auto e = std::make_unique<design::DesignData>(*d);
            std::string bytes;
            for (const std::string& l : with_item(written, place, probe.text)) bytes += l + "\r\n";
            try {
                design::ConditionFile::read(bytes, *e);
            } catch (const design::DesignReadError&) {
                continue;  // refused on opening
            }
            auto again = std::make_unique<design::DesignData>(*e);
            const Lines rewritten = lines_of(design::ConditionFile::write(*again));
            const std::string after = items(
                rewritten[static_cast<std::size_t>(v.line - 1)])[static_cast<std::size_t>(v.index)];
            if (after == before) continue;  // a value the front end derives, not keeps
            ++kept;
            if (v.field->domain.sound(probe.value)) continue;
            const auto lines = pages::FindImpossibleInput(*e);
            EXPECT_FALSE(lines.empty()) << "line " << v.line << " (" << v.field->name
                                        << ") = " << probe.text << ": the run is not refused";
            named += !lines.empty();
        }
    }
    EXPECT_GT(kept, 500);
    EXPECT_GT(named, 500);
}

// The refusals of the readers name the field and the value as the file writes it; figures
// worked out from the values carry no binary noise and no exponent; a stated tolerance holds at
// its edge; a value no program uses (the date, which every program stamps anew) stops no run.
TEST(FieldDomains, RefusalsReadAsTheFileIsWritten) {
    struct Case {
        const char* what;
        const char* example;
        int line;
        int item;
        const char* text;
        int refused_at;  // 0: taken
        const char* said;
    };
    const Case cases[] = {
        {"nan among the tide levels", "block_type", 14, 1, "nan", 14,
         "数値として読めない値「nan」があります（設計条件: 潮位 Ｌ．Ｗ．Ｌ）"},
        {"inf", "block_type", 14, 3, "inf", 14, "「inf」があります（設計条件: 潮位 任意潮位）"},
        {"-inf", "block_type", 15, 0, "-inf", 15,
         "「-inf」があります（設計条件: 水の単位体積重量）"},
        {"-100000 written out", "block_type", 386, 0, "-100000", 386,
         "分布幅 潮位 1 ケース 1 (-100000)"},
        {"0.0005 written out", "block_type", 386, 0, "0.0005", 386, "(0.0005) は"},
        {"Bs at its tolerance", "wall_type", 64, 0, "14.0005", 0, ""},
        {"Bs at its tolerance below", "wall_type", 64, 0, "13.9995", 0, ""},
        {"Bs beyond it", "wall_type", 64, 0, "14.0006", 64, "Ｂｓ (14.0006)"},
        {"a year of 2006", "wall_type", 3, 0, "2006", 0, ""},
        {"an hour of 99", "wall_type", 4, 0, "99", 0, ""},
        // Beyond a 32-bit integer: the reader's message, then the value and its field.
        {"a year of 2147483648", "wall_type", 3, 0, "2147483648", 3,
         "整数の値が大きすぎます。\n値「2147483648」（作成日 (使われない)） が 32 ビット整数の範囲 "
         "-2147483648～2147483647 を外れています"},
        {"a minute of 2147483648", "wall_type", 4, 1, "2147483648", 4,
         "値「2147483648」（作成時刻 (使われない)）"},
        {"-2147483649 in line 28", "block_type", 28, 0, "-2147483649", 28,
         "値「-2147483649」（設計震度: 予備の整数 (使われない)）"},
        {"2147483648 in line 39", "block_type", 39, 0, "2147483648", 39,
         "値「2147483648」（引継ぎ値: 標高コード (使われない)）"},
        {"2147483648 in line 43", "tangent_circle", 43, 0, "2147483648", 43,
         "値「2147483648」（引継ぎ値: フラグ (使われない)）"},
        {"2147483647 in line 43", "tangent_circle", 43, 0, "2147483647", 0, ""},
        // The copies of the sea side's count: the one that changed is named.
        {"line 69 changed", "wall_type", 69, 0, "3", 69, "2 つの写し (3 と "},
        {"line 71 changed", "wall_type", 71, 0, "3", 71, "2 つの写し ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Lines sound = *read_lines(kSource / "examples" / (std::string(c.example) + ".KQD"));
        try {
            ConditionInput cond;
            read_condition_lines(with_item(sound, {c.line, c.item}, c.text), cond);
            EXPECT_EQ(c.refused_at, 0) << "taken";
        } catch (const InputError& e) {
            EXPECT_EQ(e.line_no(), c.refused_at) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
        }
    }
    // A side may have no layer (no acting points) whether a case is studied or not: every
    // program reads it, and loadwork stops on it where it computes a case, which the run refuses
    // before (run_checks_test).
    Lines idle = *read_lines(kSource / "examples" / "wall_type.KQD");
    for (int k = 69; k <= 72; ++k) idle = with_item(idle, {k, 0}, "-1");
    idle = with_item(idle, {44, 0}, "0");
    idle = with_item(idle, {51, 0}, "0");
    ConditionInput cond;
    EXPECT_NO_THROW(read_condition_lines(idle, cond));

    const struct {
        double v;
        const char* text;
    } figures[] = {{14.681999999999999, "14.682"}, {8.681999999999999, "8.682"},
                   {-100000, "-100000"},           {0.0005, "0.0005"},
                   {1e-9, "0.000000001"},          {-20005.998, "-20005.998"}};
    for (const auto& f : figures) EXPECT_EQ(domains::figure(f.v), f.text);
}

// A wall type whose improved layers were all deleted: the run says there is none, and Dl, which
// the page derives from their height, is not left at the scan's starting values.
TEST(FieldDomains, AWallTypeWithoutImprovedLayersIsNamed) {
    const auto& examples = examples::example_designs();
    const auto& wall = *std::find_if(examples.begin(), examples.end(),
                                     [](const auto& e) { return e.name == "wall_type"; });
    auto d = std::make_unique<design::DesignData>();
    wall.build(*d, kSource / "data");
    for (auto& b : d->Blocks) {
        if (is_improved_layer(b.BlockType)) b.BlockType = kBlockEmpty;
    }
    pages::DeriveImprovedBodyValues(*d);
    EXPECT_EQ(d->LongWallDl, 0);
    const auto lines = pages::FindImpossibleInput(*d);
    ASSERT_FALSE(lines.empty());
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    EXPECT_NE(all.find("改良体: 改良土層がありません"), std::string::npos) << all;
    EXPECT_EQ(all.find("20005"), std::string::npos) << all;
    const Lines written = lines_of(design::ConditionFile::write(*d));
    EXPECT_EQ(written[65 - 1], "0");
}

}  // namespace
}  // namespace kostra::example_chain
