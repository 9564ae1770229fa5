// The bounds of the input values stated from the physics, apart from the table of domains: values
// a sound breakwater may well have are taken by every path (the console readers of the pair and
// of VUZ_DAT.CST, 実行 before it writes the pair, the options dialog's check), values no ground,
// water or structure can have are refused by each. A domain drawn too narrow or too wide in the
// table fails here, whatever the table says.
#include <map>
#include <memory>

#include "chain_support.h"
#include "common/field_domains.h"
#include "common/pair_layout.h"
#include "common/text_file.h"
#include "examples/example_designs.h"
#include "frontend/data/condition_file.h"
#include "frontend/pages/edit/run_checks.h"
#include "workcommon/condition_input.h"

namespace kostra::example_chain {
namespace {

namespace layout = pair_layout;
using Lines = std::vector<std::string>;

Lines with_item(Lines lines, int line, int item, const std::string& text) {
    std::string& l = lines[static_cast<std::size_t>(line - 1)];
    std::size_t start = 0;
    for (int k = 0; k < item; ++k) start = l.find(',', start) + 1;
    const std::size_t end = l.find(',', start);
    l.replace(start, end == std::string::npos ? std::string::npos : end - start, text);
    return lines;
}

// Lines of the condition file: the body reaction of tide level t, load case c; soil row i of
// side s (0 sea side), value k.
constexpr int reaction(int t, int c, int slot) {
    return layout::kBodyReactionFirstLine + (t * layout::kLoadCases + c) * 6 + slot;
}
constexpr int soil(int s, int i, int k) {
    return layout::kSoilFirstLine + (s * layout::kSoilRows + i) * layout::kSoilRowLines + k;
}

struct Value {
    const char* what;
    const char* example;
    int line;
    int item;
    const char* text;
};

// The design of an example as the front end holds it, and its condition file.
struct Example {
    std::unique_ptr<design::DesignData> design = std::make_unique<design::DesignData>();
    Lines lines;
};
const Example& example(const std::string& name) {
    static std::map<std::string, Example> built;
    Example& e = built[name];
    if (e.lines.empty()) {
        for (const auto& x : examples::example_designs()) {
            if (x.name == name) x.build(*e.design, kSource / "data");
        }
        e.lines = split_lines(design::ConditionFile::write(*e.design));
    }
    return e;
}

// Whether the console reader takes the condition file, and whether 実行 lets the design run.
struct Taken {
    bool reader;
    bool run;
    std::string said;
};
Taken take(const Value& v) {
    const Example& e = example(v.example);
    const Lines lines = with_item(e.lines, v.line, v.item, v.text);
    Taken t{true, true, ""};
    try {
        ConditionInput cond;
        read_condition_lines(lines, cond);
    } catch (const InputError& err) {
        t.reader = false;
        t.said = err.what();
    }
    auto d = std::make_unique<design::DesignData>(*e.design);
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    design::ConditionFile::read(bytes, *d);
    const std::vector<std::string> refused = pages::FindImpossibleInput(*d);
    t.run = refused.empty();
    if (!refused.empty()) t.said += " / " + refused.front();
    return t;
}

TEST(PhysicalBounds, SoundValuesOfTheConditionFileAreTakenByEveryPath) {
    const Value values[] = {
        // Friction between a concrete or improved base and rubble or sand: 0.2 to 1.2.
        {"friction coefficient 0.2", "block_type", 89, 0, "0.2"},
        {"friction coefficient 1.2", "block_type", 89, 0, "1.2"},
        // Stiff clay of a bearing layer and of a backfill.
        {"bearing cohesion 3000 kN/m2", "wall_type", 86, 0, "3000"},
        {"backfill cohesion 3000 kN/m2", "wall_type", soil(0, 0, 6), 0, "3000"},
        {"bearing friction angle 40", "block_type", 83, 0, "40"},
        {"backfill friction angle 45", "block_type", soil(1, 0, 5), 0, "45"},
        // A seabed falling away on either side.
        {"harbour-side seabed -15", "block_type", 76, 0, "-15"},
        {"sea-side seabed 15", "block_type", 77, 0, "15"},
        // Levels of deep water: the bottom of the improvement, the cohesion reference.
        {"improvement bottom -60 m", "block_type", 61, 0, "-60"},
        {"cohesion reference level -60 m", "block_type", 16, 0, "-60"},
        {"tide level -2.5 m", "block_type", 14, 1, "-2.5"},
        // Sea water and dense backfill.
        {"water 10.1 kN/m3", "block_type", 15, 0, "10.1"},
        {"backfill 20 kN/m3 saturated", "block_type", soil(0, 0, 2), 0, "20"},
        // A strong earthquake's design coefficients.
        {"seismic coefficient 0.25", "block_type", 33, 0, "0.25"},
        {"inertia coefficient 0.25", "block_type", 35, 0, "0.25"},
        {"regional factor 1.0", "block_type", 36, 0, "1.0"},
        {"regional factor 1.0 of the inertia", "block_type", 36, 1, "1.0"},
        // A port of the special class: importance factor 1.5; the softest ground 1.2.
        {"importance factor 1.5", "block_type", 38, 0, "1.5"},
        {"importance factor 1.5 of the inertia", "block_type", 38, 1, "1.5"},
        {"ground factor 1.2", "block_type", 37, 0, "1.2"},
        {"safety factor 1.2", "block_type", 19, 0, "1.2"},
        {"safety factor 2.5", "block_type", 21, 0, "2.5"},
        {"allowable compressive stress 3000 kN/m2", "block_type", 23, 0, "3000"},
        // The body's ground reaction spread at 30 to 60 degrees over a few metres.
        {"dispersion angle typed 30", "block_type", reaction(0, 0, 3), 0, "0"},
        {"dispersion angle typed 60", "block_type", reaction(0, 1, 3), 0, "30"},
        {"distribution width 5 m", "block_type", reaction(0, 0, 2), 0, "5"},
        {"ground reaction 300 kN/m2", "block_type", reaction(0, 0, 4), 0, "300"},
        {"external force 500 kN/m", "block_type", layout::kExternalForceFirstLine + 1, 0, "500"},
    };
    for (const Value& v : values) {
        SCOPED_TRACE(v.what);
        const Taken t = take(v);
        EXPECT_TRUE(t.reader) << t.said;
        EXPECT_TRUE(t.run) << t.said;
    }
}

TEST(PhysicalBounds, ImpossibleValuesOfTheConditionFileAreRefusedByEveryPath) {
    const Value values[] = {
        // Friction does not pull a sliding body forward.
        {"friction coefficient -0.1", "block_type", 89, 0, "-0.1"},
        // Water and soil weigh something, and less than any rock.
        {"water 0 kN/m3", "block_type", 15, 0, "0"},
        {"water -10 kN/m3", "block_type", 15, 0, "-10"},
        {"backfill 150 kN/m3", "block_type", soil(0, 0, 2), 0, "150"},
        // No soil stands at 90 degrees, no ground is vertical.
        {"bearing friction angle 90", "block_type", 83, 0, "90"},
        {"backfill friction angle -5", "block_type", soil(0, 0, 5), 0, "-5"},
        {"seabed vertical", "block_type", 76, 0, "90"},
        {"seabed overhanging", "block_type", 77, 0, "-95"},
        // A level 1000 km from the section.
        {"tide level 1e6 m", "block_type", 14, 0, "1000000"},
        // An earthquake of twice gravity; a negative coefficient is no magnitude.
        {"seismic coefficient 2", "block_type", 33, 0, "2"},
        {"seismic coefficient -0.1", "block_type", 35, 0, "-0.1"},
        // A check against a negative safety factor passes anything.
        {"safety factor -1", "block_type", 20, 1, "-1"},
        // The spread lies between the vertical and the level.
        {"dispersion angle typed 120", "block_type", reaction(0, 1, 3), 0, "90"},
        {"dispersion angle typed -10", "block_type", reaction(0, 0, 3), 0, "-40"},
        {"distribution width -1 m", "block_type", reaction(0, 0, 2), 0, "-1"},
        // The ground pushes on the body; it does not pull.
        {"ground reaction -1 kN/m2", "block_type", reaction(1, 0, 4), 0, "-1"},
    };
    for (const Value& v : values) {
        SCOPED_TRACE(v.what);
        const Taken t = take(v);
        EXPECT_FALSE(t.reader);
        EXPECT_FALSE(t.run);
    }
}

// VUZ_DAT.CST: the console reader and the options dialog's check (the domain of its box's value).
TEST(PhysicalBounds, TheOptionsAreBoundedByThePhysics) {
    struct Option {
        const char* what;
        int line;
        int item;
        const char* text;
        bool sound;
    };
    const Option options[] = {
        // At-rest pressure: loose sand 0.4, overconsolidated clay 1.5; never below 0.
        {"K0 0.4", 4, 0, "0.4", true},
        {"K0 1.5", 4, 0, "1.5", true},
        {"K0 -0.5", 4, 0, "-0.5", false},
        {"K0 10", 4, 0, "10", false},
        // Wall friction up to about half the friction angle, either way.
        {"wall friction 15", 1, 0, "15", true},
        {"wall friction -15", 1, 0, "-15", true},
        {"wall friction 60", 1, 0, "60", false},
        // A failure plane of clay between level and vertical.
        {"failure angle 45", 2, 1, "45", true},
        {"failure angle 90", 2, 0, "90", false},
        {"consolidation coefficient 0.5", 3, 0, "0.5", true},
        {"consolidation coefficient -0.5", 3, 0, "-0.5", false},
        {"pull-out pitch 0.5 m", 10, 0, "0.5", true},
        {"pull-out pitch -1 m", 10, 0, "-1", false},
    };
    const Lines sound = *read_lines(kSource / "data" / "VUZ_DAT.CST");
    for (const Option& o : options) {
        SCOPED_TRACE(o.what);
        bool read = true;
        try {
            read_custom_lines(with_item(sound, o.line, o.item, o.text));
        } catch (const InputError&) {
            read = false;
        }
        EXPECT_EQ(read, o.sound);
        const auto* f = field_domains::find(field_domains::custom_file(), o.line, o.item);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->domain.sound(std::stod(o.text)), o.sound) << "the options dialog";
    }
}

}  // namespace
}  // namespace kostra::example_chain
