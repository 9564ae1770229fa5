// A design moved along the section gives the same figures: every check of the chain depends on
// where the blocks, the points and the loads stand against each other, not on where the section
// lies in the coordinate domain.
#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>

#include "chain_support.h"
#include "common/judgement_table.h"

namespace kostra::example_chain {
namespace {

struct Run {
    testing::TempFolder dir;
    JudgementTable table;
};

std::unique_ptr<Run> run_design(const design::DesignData& d) {
    auto r = std::make_unique<Run>();
    prepare_design_folder(d, r->dir.path());
    if (::testing::Test::HasFatalFailure()) return r;
    run_chain(r->dir.path());
    if (::testing::Test::HasFatalFailure()) return r;
    std::string error;
    EXPECT_TRUE(parse_judgement_text(file_bytes(r->dir / "CAL_ANZ.DAT"), r->table, error)) << error;
    return r;
}

// The block example (a level top: the searches for its corners and its edge start from the first
// point, not from a value the moved section lies beyond) and the wall example, moved 20000 m
// towards the harbour: every computed value, required value and verdict the same, and the shear
// pages, which print distances from the body's edge and levels, the same to the byte (the level
// top on the level top's form).
TEST(ADesignMovedAlongTheSection, GivesTheSameFigures) {
    for (const char* example : {"block_type", "wall_type"}) {
        SCOPED_TRACE(example);
        auto d = build_example(example);
        const auto here = run_design(*d);
        move_along(*d, 20000);
        const auto there = run_design(*d);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        for (int t = 0; t < 4; ++t) {
            for (int c = 0; c < 4; ++c) {
                SCOPED_TRACE(::testing::Message() << "tide " << t << " case " << c);
                EXPECT_EQ(there->table.computed[t][c], here->table.computed[t][c]);
                EXPECT_EQ(there->table.required[t][c], here->table.required[t][c]);
                EXPECT_EQ(there->table.out_flag[t][c], here->table.out_flag[t][c]);
                const std::string page = "DB" + std::to_string(t) + std::to_string(c) + "7SEN.PDT";
                EXPECT_EQ(file_bytes(there->dir / page), file_bytes(here->dir / page)) << page;
            }
        }
    }
}

// A design moved by a fraction of a millimetre, alone and beyond 20000 m: the places are not
// rounded, only the distances between them where the method rounds them, so every judgement
// row stays (the three examples stand on whole millimetres, none of their figures on a tie).
TEST(ADesignMovedByAFractionOfAMillimetre, KeepsItsJudgementRows) {
    for (const char* example : {"block_type", "wall_type", "tangent_circle"}) {
        auto d = build_example(example);
        const auto here = run_design(*d);
        for (double dx : {0.0004, 20000.0004}) {
            SCOPED_TRACE(::testing::Message() << example << " moved " << dx);
            auto moved = std::make_unique<design::DesignData>(*d);
            move_along(*moved, dx);
            const auto there = run_design(*moved);
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            for (int t = 0; t < 4; ++t) {
                for (int c = 0; c < 4; ++c) {
                    SCOPED_TRACE(::testing::Message() << "tide " << t << " case " << c);
                    EXPECT_EQ(there->table.computed[t][c], here->table.computed[t][c]);
                    EXPECT_EQ(there->table.required[t][c], here->table.required[t][c]);
                    EXPECT_EQ(there->table.out_flag[t][c], here->table.out_flag[t][c]);
                }
            }
        }
    }
}

// The tangent-circle example with its upper improved layer's top broken: a vertex at X 12,
// 0.3 m above the chord from (0, -11) to (24, -10).
std::unique_ptr<design::DesignData> broken_top_design() {
    auto d = build_example("tangent_circle");
    for (auto& b : d->Blocks) {
        if (b.BlockType != kBlockSlopedLayer) continue;
        auto& o = b.Outline;
        for (int k = 0; k < o.PointCount; ++k) {
            const int n = (k + 1) % o.PointCount;
            const double ya = o.OriginY + o.OutlineY[k], yb = o.OriginY + o.OutlineY[n];
            if (ya < -12 || yb < -12 || o.OutlineX[k] == o.OutlineX[n]) continue;
            for (int j = o.PointCount; j > k + 1; --j) {
                o.OutlineX[j] = o.OutlineX[j - 1];
                o.OutlineY[j] = o.OutlineY[j - 1];
            }
            o.OutlineX[k + 1] = (o.OutlineX[k] + o.OutlineX[n]) / 2;
            o.OutlineY[k + 1] = (o.OutlineY[k] + o.OutlineY[n]) / 2 + 0.3;
            ++o.PointCount;
            return d;
        }
    }
    ADD_FAILURE() << "no sloped layer with a top";
    return d;
}

// Every file the chain wrote, by name.
std::map<std::string, std::string> outputs(const std::filesystem::path& dir) {
    static const std::set<std::string> inputs = {"P.KQD",       "P.KVD",       "VELQJKN.CAL",
                                                 "VELQBLK.CAL", "VUZ_DAT.CST", "sj_keisu"};
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && !inputs.contains(name)) out[name] = file_bytes(e.path());
    }
    return out;
}

// The numbers of a line and what stands between them.
struct Figures {
    std::vector<std::string> text;
    std::vector<double> numbers;
};

// A wider figure takes the room of the blanks before it.
std::string unspaced(std::string text) {
    std::erase(text, ' ');
    return text;
}

Figures figures(const std::string& line) {
    static const std::regex number(R"([-+]?\d+(\.\d+)?)");
    Figures f;
    std::size_t at = 0;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), number);
         it != std::sregex_iterator(); ++it) {
        f.text.push_back(unspaced(line.substr(at, static_cast<std::size_t>(it->position()) - at)));
        f.numbers.push_back(std::stod(it->str()));
        at = static_cast<std::size_t>(it->position() + it->length());
    }
    f.text.push_back(unspaced(line.substr(at)));
    return f;
}

// The lines of a text output that differ other than by a coordinate moved by dx or a moment
// about the origin moved by dx times a force the output prints (each to the thousandth).
std::vector<std::string> unexplained(const std::string& here, const std::string& there, double dx) {
    std::vector<std::string> out;
    const auto a = split_lines(here), b = split_lines(there);
    if (a.size() != b.size())
        return {"lines: " + std::to_string(a.size()) + " against " + std::to_string(b.size())};
    std::vector<double> printed;
    for (const auto& l : a) {
        const auto f = figures(l).numbers;
        printed.insert(printed.end(), f.begin(), f.end());
    }
    std::sort(printed.begin(), printed.end());
    auto explained = [&](double d) {
        if (d == 0 || std::fabs(d - dx) < 0.0015) return true;
        const double force = d / dx, within = 0.0005 + 0.002 / std::fabs(dx);
        const auto it = std::lower_bound(printed.begin(), printed.end(), force - within);
        return it != printed.end() && *it <= force + within;
    };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        const Figures fa = figures(a[i]), fb = figures(b[i]);
        bool moved = fa.text == fb.text;
        for (std::size_t k = 0; moved && k < fa.numbers.size(); ++k)
            moved = explained(fb.numbers[k] - fa.numbers[k]);
        if (!moved) out.push_back(std::to_string(i + 1) + ": " + a[i] + " | " + b[i]);
    }
    return out;
}

// Moved 20000 m towards the harbour, the block example (level top) and a design with a broken
// top give every output the same, drawings included: a report line differs only where it prints a
// coordinate, which moves by 20000.
TEST(ADesignMovedAlongTheSection, GivesTheSameOutputs) {
    constexpr double dx = 20000;
    struct Case {
        const char* name;
        std::unique_ptr<design::DesignData> (*build)();
    } cases[] = {
        {"block_type", [] { return build_example("block_type"); }},
        {"broken top", broken_top_design},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = c.build();
        const auto here = run_design(*d);
        move_along(*d, dx);
        const auto there = run_design(*d);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const auto a = outputs(here->dir.path()), b = outputs(there->dir.path());
        std::vector<std::string> names_a, names_b;
        for (const auto& [n, _] : a) names_a.push_back(n);
        for (const auto& [n, _] : b) names_b.push_back(n);
        ASSERT_EQ(names_b, names_a);
        for (const auto& [name, bytes] : a) {
            const std::string& moved = b.at(name);
            if (moved == bytes) continue;
            if (name == kReportRecordFile) {
                // The record's line of a report differs where the report does.
                const auto ra = split_lines(bytes), rb = split_lines(moved);
                ASSERT_EQ(ra.size(), rb.size());
                for (std::size_t i = 0; i < ra.size(); ++i) {
                    const std::string report = ra[i].substr(0, ra[i].find(' '));
                    if (ra[i] != rb[i] && a.contains(report) && b.contains(report)) {
                        EXPECT_NE(a.at(report), b.at(report)) << ra[i];
                    }
                }
                continue;
            }
            for (const auto& l : unexplained(utf8_file(here->dir.path() / name),
                                             utf8_file(there->dir.path() / name), dx))
                ADD_FAILURE() << name << " " << l;
        }
    }
}

}  // namespace
}  // namespace kostra::example_chain
