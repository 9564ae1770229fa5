// Every value the report prints from DAT_PR is the value stored at its byte offset: the case
// data are filled with a distinct value per field, written by the codec, read back, and each
// printed field is compared with the raw bytes.
#include <cmath>
#include <functional>

#include "report_fixture.h"
#include "workcommon/numeric_helpers.h"

namespace kostra {
namespace {

using testing::field_groups;

// The encoded case data hold four blocks of 25 fixed-size records, one after another, starting 20
// bytes in: active rows of 672 bytes, passive rows of 216, active strengths of 136 and passive
// strengths of 32. Worked: kPassive = 20 + 16800 = 16820, kActiveStrength = 16820 + 5400 = 22220,
// kPassiveStrength = 22220 + 3400 = 25620.
constexpr std::size_t kActive = 20;
constexpr std::size_t kPassive = kActive + 25 * 672;
constexpr std::size_t kActiveStrength = kPassive + 25 * 216;
constexpr std::size_t kPassiveStrength = kActiveStrength + 25 * 136;

// Byte offset of a field in active row `row`: for example, A(1, 328) = 20 + 672 + 328 = 1020. The
// other three helpers work the same way, each with its own block start and record size.
std::size_t A(int row, std::size_t off) {
    return kActive + row * 672 + off;
}
std::size_t P(int row, std::size_t off) {
    return kPassive + row * 216 + off;
}
std::size_t SA(int row, std::size_t off) {
    return kActiveStrength + row * 136 + off;
}
std::size_t SP(int row, std::size_t off) {
    return kPassiveStrength + row * 32 + off;
}

// One checked field. `setup` adjusts the conditions and `section` writes the PDT content. `form`
// and `placement` choose which of that form's field groups to read: 0 is the first group and 1 the
// second. `field` is the numbered field in that group. `expected` rebuilds the text from the
// encoded bytes.
struct Printed {
    const char* what;
    std::function<void(ConditionInput&)> setup;
    std::function<void(const LoadReport&, PrintDataWriter&)> section;
    const char* form;
    int placement;
    int field;
    std::function<std::string(const std::string& bytes)> expected;
};

// Thin wrapper so that the expectation builders below all format the same way as the report's
// `format`.
std::string fmt(const char* f, double v) {
    return format(f, v);
}

// A raw value at an offset, printed by the format, optionally scaled.
std::function<std::string(const std::string&)> raw(const char* f, std::size_t off,
                                                   double scale = 1.0) {
    // The double read at `off` is multiplied by `scale` before formatting. The water rows pass 10,
    // so the text they expect is ten times the stored value.
    return [=](const std::string& b) { return fmt(f, testing::f64_at(b, off) * scale); };
}
// The value goes through round_decimal to two places before printf. The expected text therefore
// follows the same rounding helper the report is expected to use, not only printf's own rounding.
std::function<std::string(const std::string&)> rounded2(std::size_t off) {
    return [=](const std::string& b) {
        return fmt("%8.2lf", round_decimal(testing::f64_at(b, off), 2));
    };
}
// The stored angle is taken as radians and converted with 180/π, then printed in the given format.
std::function<std::string(const std::string&)> degrees(const char* f, std::size_t off) {
    return [=](const std::string& b) {
        return fmt(f, testing::f64_at(b, off) * 180.0 / 3.141592653589793);
    };
}
// Expected text comes from the library's degrees_1 helper rather than a plain conversion. This
// matches the passive θt field of the Arai-Yokoi table.
std::function<std::string(const std::string&)> degrees1(std::size_t off) {
    return [=](const std::string& b) { return fmt("%6.1lf", degrees_1(testing::f64_at(b, off))); };
}
// Combined "q + e" fields: the first value is rounded to two decimals before the second, unrounded
// value is added. The sum is printed with three decimals.
std::function<std::string(const std::string&)> q_plus_e(std::size_t q, std::size_t e) {
    return [=](const std::string& b) {
        return fmt("%8.3lf", round_decimal(testing::f64_at(b, q), 2) + testing::f64_at(b, e));
    };
}

// Builds a setup for the seismic tables from the apparent and clay method numbers. It also clears
// ClayFormulaSeismic, so every seismic case runs under the same clay formula switch.
auto method = [](int apparent, int clay) {
    return [=](ConditionInput& c) {
        c.ApparentSeismicMethod = apparent;
        c.ClaySeismicMethod = clay;
        c.ClayFormulaSeismic = 0;
    };
};
// Undoes the ClayFormulaNormal = 1 that the loop sets before each setup. Without this, the
// normal-condition cases would run with the switch at 1.
auto normal = [](ConditionInput& c) { c.ClayFormulaNormal = 0; };

TEST(LoadReportFields, EachPrintedValueIsTheStoredValueAtItsOffset) {
    const auto active = write_active_coefficients;
    const auto passive = write_passive_coefficients;
    const auto tables = write_pressure_coefficient_tables;
    // Each entry is one printed field of one form. The same form is listed once per field, so a
    // wrong offset is reported by the field's name in `what`.
    const std::vector<Printed> cases = {
        {"Arai-Yokoi head", method(3, 2), active, "ARAYOKO1.PFM", 0, 97, raw("%8.3lf", A(1, 328))},
        {"γ+10", method(3, 2), active, "ARAYOKO2.PFM", 0, 3, raw("%8.3lf", A(0, 24))},
        {"γ", method(3, 2), active, "ARAYOKO2.PFM", 0, 4, raw("%8.3lf", A(0, 16))},
        {"Σ(γ+10)h", method(3, 2), active, "ARAYOKO2.PFM", 0, 5, raw("%8.3lf", A(0, 336))},
        {"Σγh", method(3, 2), active, "ARAYOKO2.PFM", 0, 6, raw("%8.3lf", A(0, 352))},
        {"surcharge", method(3, 2), active, "ARAYOKO2.PFM", 0, 7, rounded2(A(0, 544))},
        {"kt", method(3, 2), active, "ARAYOKO2.PFM", 0, 8, raw("%6.2lf", A(0, 416))},
        {"kb", method(3, 2), active, "ARAYOKO2.PFM", 0, 9, raw("%6.2lf", A(0, 424))},
        {"a", method(3, 2), active, "HOKAN12.PFM", 0, 3, raw("%8.3lf", A(1, 344))},
        {"b", method(3, 2), active, "HOKAN12.PFM", 0, 4, raw("%8.3lf", A(1, 360))},
        {"k seabed", method(3, 2), active, "HOKAN12.PFM", 0, 5, raw("%6.2lf", A(1, 432))},
        {"θ seabed", method(3, 2), active, "HOKAN12.PFM", 0, 6, degrees("%6.1lf", A(1, 312))},
        {"passive head", method(3, 2), passive, "ARAYOKO1.PFM", 0, 97, raw("%8.3lf", P(1, 80))},
        {"passive Σ(γ+10)h", method(3, 2), passive, "ARAYOKO2.PFM", 0, 5, raw("%8.3lf", P(0, 88))},
        {"passive Σγh", method(3, 2), passive, "ARAYOKO2.PFM", 0, 6, raw("%8.3lf", P(0, 96))},
        {"passive kt", method(3, 2), passive, "ARAYOKO2.PFM", 0, 8, raw("%6.2lf", P(0, 136))},
        {"passive kb", method(3, 2), passive, "ARAYOKO2.PFM", 0, 9, raw("%6.2lf", P(0, 144))},
        {"passive θt", method(3, 2), passive, "ARAYOKO2.PFM", 0, 10, degrees1(P(0, 64))},
        {"overburden top", method(2, 2), active, "NIKEN2.PFM", 0, 4, raw("%8.3lf", A(0, 368))},
        {"overburden bottom", method(2, 2), active, "NIKEN2.PFM", 0, 5, raw("%8.3lf", A(0, 376))},
        {"surcharge top", method(2, 2), active, "NIKEN2.PFM", 0, 6, rounded2(A(0, 536))},
        {"water top", method(2, 2), active, "NIKEN2.PFM", 0, 8, raw("%8.3lf", A(0, 400), 10)},
        {"water bottom", method(2, 2), active, "NIKEN2.PFM", 0, 9, raw("%8.3lf", A(0, 408), 10)},
        {"seabed overburden", method(2, 2), active, "HOKAN22.PFM", 0, 2, raw("%8.3lf", A(1, 384))},
        {"passive overburden", method(2, 2), passive, "NIKEN2.PFM", 0, 4, raw("%8.3lf", P(0, 104))},
        {"passive water", method(2, 2), passive, "NIKEN2.PFM", 0, 9, raw("%8.3lf", P(0, 128), 10)},
        {"Ka cos δ top", normal, tables, "JO_DTK2.PFM", 0, 4, raw("%8.4lf", SA(0, 0))},
        {"Ka sin δ bottom", normal, tables, "JO_DTK2.PFM", 0, 7, raw("%8.4lf", SA(0, 24))},
        {"pa top", normal, tables, "JO_DTK2.PFM", 0, 12, raw("%8.3lf", SA(0, 64))},
        {"pa vertical bottom", normal, tables, "JO_DTK2.PFM", 0, 15, raw("%8.3lf", SA(0, 88))},
        {"q + overburden", normal, tables, "JO_DTK2.PFM", 0, 2, q_plus_e(A(0, 536), A(0, 368))},
        {"clay (1) bottom", normal, tables, "JO_DTK2.PFM", 1, 9, raw("%8.3lf", SA(1, 40))},
        {"clay (2) top", normal, tables, "JO_DTK2.PFM", 1, 10, raw("%8.3lf", SA(1, 48))},
        {"cohesion top", normal, write_pressure_strengths, "JO_DTT2.PFM", 1, 4,
         raw("%8.3lf", A(1, 456))},
        {"passive cohesion bottom", normal, write_pressure_strengths_2, "JO_DTT2.PFM", 1, 5,
         raw("%8.3lf", P(1, 176))},
        {"Kp bottom", normal, write_passive_strengths, "JU_DTP2.PFM", 0, 5,
         raw("%8.4lf", SP(0, 8))},
        {"pp top", normal, write_passive_strengths, "JU_DTP2.PFM", 0, 6, raw("%8.3lf", SP(0, 16))},
        {"-10 m: q + e", method(1, 0), tables, "JS_TOK2.PFM", 0, 1, q_plus_e(A(1, 544), A(1, 392))},
        {"-10 m: e2", method(1, 0), tables, "JS_TOK2.PFM", 0, 3, raw("%8.3lf", A(1, 480))},
        {"-10 m: (式-1)", method(1, 0), tables, "JS_TOK2.PFM", 0, 4, raw("%8.3lf", SA(1, 40))},
        {"-10 m: (式-2)", method(1, 0), tables, "JS_TOK2.PFM", 0, 5, raw("%8.3lf", SA(1, 56))},
        {"seabed: q + e", method(1, 2), tables, "JS_TOK5.PFM", 0, 1,
         q_plus_e(A(1, 536), A(1, 384))},
        {"seabed: e2", method(1, 2), tables, "JS_TOK5.PFM", 0, 3, raw("%8.3lf", A(1, 472))},
        {"seabed: (式-1)", method(1, 2), tables, "JS_TOK5.PFM", 0, 4, raw("%8.3lf", SA(1, 112))},
        {"seabed: (式-2)", method(1, 2), tables, "JS_TOK5.PFM", 0, 5, raw("%8.3lf", SA(1, 120))},
    };
    // Encoded once and shared by all cases. The bytes are both what decode_case_work_data reads
    // and what `expected` reads at raw offsets. A field printed from the wrong member therefore
    // shows a different distinct value.
    const std::string bytes = encode_case_work_data(testing::distinct_case());
    for (const Printed& c : cases) {
        // A fresh fixture per case, so one case's conditions or work data never carry over to the
        // next.
        testing::ReportFixture f;
        // Set before `setup`, so `normal` can clear it while the seismic setups leave it at 1.
        f.ctx.cond.ClayFormulaNormal = 1;
        c.setup(f.ctx.cond);
        // The seismic flag follows the chosen methods. For example, method(1, 0) gives apparent 1,
        // which makes the report seismic.
        f.r.seismic = f.ctx.cond.ApparentSeismicMethod != 0 || f.ctx.cond.ClaySeismicMethod != 0;
        std::string error;
        // ASSERT stops the test on a decode failure, because every later comparison would read
        // meaningless work data.
        ASSERT_TRUE(decode_case_work_data(bytes, f.r.work, error)) << error;
        PrintDataWriter pdt;
        c.section(f.r, pdt);
        const auto groups = field_groups(pdt.content(), c.form);
        // A placement of 1 needs at least two groups of the form. Without this check,
        // groups[c.placement] would index past the end.
        ASSERT_GT(groups.size(), static_cast<std::size_t>(c.placement)) << c.what;
        const auto& g = groups[c.placement];
        // Checked first, so a missing field fails with the case name instead of `at` throwing.
        ASSERT_TRUE(g.count(c.field)) << c.what;
        EXPECT_EQ(g.at(c.field), c.expected(bytes)) << c.what;
    }
}

}  // namespace
}  // namespace kostra

namespace kostra {
namespace {

// The seismic strength table prints the k' and θ = atan k' that LOADWORK computes the row's
// pressures with: a coefficient found by a formula re-rounded by the rounding switch (to 0.01,
// or to steps of 0.05), one entered directly as entered. By hand: atan 0.07 = 4.004°,
// atan 0.05 = 2.862°, atan 0.03 = 1.718°, atan 0.10 = 5.711°.
TEST(LoadReportFields, SeismicStrengthRowsPrintTheCoefficientThePressureUses) {
    // One rounding setting and one pair of entered coefficients, with the four texts expected in
    // the first row's fields 8 to 11.
    struct Case {
        const char* what;
        int apparent_method;
        int rounding;
        double kt, kb;
        const char *kt_text, *kb_text, *theta_t, *theta_b;
    };
    // Worked: under steps of 0.05 the formula case moves 0.07 and 0.03 both to 0.05, so θ = atan
    // 0.05 = 2.862°, printed "   2.9". Arai-Yokoi moves 0.12 and 0.08 both to 0.10, giving 5.711°,
    // printed "   5.7".
    const Case cases[] = {
        {"direct input, steps of 0.05: as entered", 0, 1, 0.07, 0.03, "  0.07", "  0.03", "   4.0",
         "   1.7"},
        {"general formula, steps of 0.05: re-rounded", 1, 1, 0.07, 0.03, "  0.05", "  0.05",
         "   2.9", "   2.9"},
        {"general formula, to 0.01", 1, 0, 0.07, 0.10, "  0.07", "  0.10", "   4.0", "   5.7"},
        {"Arai-Yokoi, steps of 0.05", 3, 1, 0.12, 0.08, "  0.10", "  0.10", "   5.7", "   5.7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ReportFixture f;
        f.ctx.cond.ApparentSeismicMethod = c.apparent_method;
        f.ctx.cond.ClaySeismicMethod = 1;  // no band rule: both ends printed
        // 0 rounds to 0.01 and 1 to steps of 0.05, as the cases' names state.
        f.ctx.custom.SeismicRounding = c.rounding;
        f.r.seismic = true;
        f.r.work = testing::distinct_case();
        // Only the first active row is overridden; the rest of distinct_case stays as built.
        f.r.work.active_work[0].seismic_coef = {c.kt, c.kb};
        f.r.work.active_work[0].seismic_coef_source = {2, 2};
        PrintDataWriter pdt;
        write_pressure_strengths(f.r, pdt);
        const auto rows = testing::field_groups(pdt.content(), "JS_DTT2.PFM");
        // The distinct case gives exactly two rows in this form. Checking the count first keeps
        // rows[0] in range.
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].at(8), c.kt_text);
        EXPECT_EQ(rows[0].at(9), c.kb_text);
        EXPECT_EQ(rows[0].at(10), c.theta_t);
        EXPECT_EQ(rows[0].at(11), c.theta_b);
    }
}

// A row of zero thickness between two equal levels (-20.000 and -20.000 + 2e-15) is no layer:
// no soil or coefficient table prints it, while the layers above and below keep their rows.
TEST(LoadReportFields, ZeroThicknessRowIsNoLayerOfAnyTable) {
    CaseWorkData d = testing::distinct_case();
    // Rows -10..-15, -15..-20, then -20..-20 (2e-15 thick), closing at -20 - 2e-15; the band
    // rule and the clay tables see the middle row as clayey below the seabed.
    d.active_row_count = d.passive_row_count = 4;
    // Row 2 is copied into row 3 before it is altered, so row 3 keeps the original third-row data
    // while row 2 becomes the zero-thickness row.
    d.active_work[3] = d.active_work[2];
    d.passive_work[3] = d.passive_work[2];
    d.active_strength[3] = d.active_strength[2];
    d.passive_strength[3] = d.passive_strength[2];
    // Both sides get the same 2e-15 thickness, so the active and passive tables see the same
    // degenerate row.
    for (auto* w : {&d.active_work[2].thickness, &d.passive_work[2].thickness}) *w = 2e-15;
    d.active_work[2].top_level = d.passive_work[2].top_level = -20.0 + 2e-15;
    // A friction angle of 0 is what makes the band rule and the clay tables treat this row as
    // clayey, as the comment above states.
    d.active_work[2].friction_angle = d.passive_work[2].friction_angle = 0.0;
    struct Case {
        const char* what;
        bool seismic;
        int apparent_method, clay_method;
        std::function<void(const LoadReport&, PrintDataWriter&)> section;
        const char* form;
    };
    // Every table that lists layers is covered, normal and seismic, active and passive, so each
    // printer's handling of the degenerate row is checked separately.
    const Case cases[] = {
        {"active soil, normal", false, 0, 0, write_pressure_strengths, "JO_DTT2.PFM"},
        {"active soil, seismic", true, 1, 2, write_pressure_strengths, "JS_DTT2.PFM"},
        {"passive soil, normal", false, 0, 0, write_pressure_strengths_2, "JO_DTT2.PFM"},
        {"passive soil, seismic", true, 1, 2, write_pressure_strengths_2, "JS_DTT2.PFM"},
        {"active coefficients, normal", false, 0, 0, write_pressure_coefficient_tables,
         "JO_DTK2.PFM"},
        {"active coefficients, seismic", true, 1, 1, write_pressure_coefficient_tables,
         "JS_DTK2.PFM"},
        {"passive coefficients", false, 0, 0, write_passive_strengths, "JU_DTP2.PFM"},
        {"apparent k, active, general", true, 1, 1, write_active_coefficients, "HYOJN2.PFM"},
        {"apparent k, active, Arai-Yokoi", true, 3, 1, write_active_coefficients, "ARAYOKO2.PFM"},
        {"apparent k, passive, second bureau", true, 2, 1, write_passive_coefficients,
         "NIKEN2.PFM"},
        {"interpolated k", true, 1, 3, write_active_coefficients, "HOKAN02.PFM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ReportFixture f;
        f.ctx.cond.ApparentSeismicMethod = c.apparent_method;
        f.ctx.cond.ClaySeismicMethod = c.clay_method;
        f.r.seismic = c.seismic;
        // `d` is copied for each case, so no section can change the data another case sees.
        f.r.work = d;
        PrintDataWriter pdt;
        c.section(f.r, pdt);
        const auto rows = testing::field_groups(pdt.content(), c.form);
        // An empty form would make the level check below pass without looking at anything.
        ASSERT_FALSE(rows.empty());
        for (const auto& row : rows) {
            // Levels: the top in field 00, the bottom in 01 (never both -20.000).
            EXPECT_FALSE(row.count(0) && row.count(1) &&
                         row.at(0).find("-20.0") != std::string::npos &&
                         row.at(1).find("-20.0") != std::string::npos)
                << row.at(0) << " " << row.at(1);
        }
        // The interpolation table lists only the clayey rows of the band; the others every layer.
        if (std::string(c.form) != "HOKAN02.PFM") {
            // Two rows means the zero-thickness row added none, while the layers around it each
            // kept theirs.
            EXPECT_EQ(rows.size(), 2u);
        }
    }
}

}  // namespace
}  // namespace kostra

namespace kostra {
namespace {

// The general formula's k' = γsat / (γsat - 10) · k under the rounding to steps of 0.05: the
// value before the rounding is noted only where the rounding changed it. By hand with k = 0.10:
// γsat 20 gives 20 / 10 · 0.10 = 0.200, already on a step (no note); γsat 18 gives
// 18 / 8 · 0.10 = 0.225, which the rounding moves to 0.20 (noted as 0.225).
TEST(LoadReportFields, ARoundingNoteOnlyWhereTheRoundingChangedTheCoefficient) {
    // `note` is the text expected across fields 8 to 10, or nothing at all when the rounding left
    // k' unchanged.
    struct Case {
        const char* what;
        double unit_weight_sat;
        const char* note;  // nullptr: none
    };
    const Case cases[] = {
        {"k' on a step of 0.05", 20.0, nullptr},
        {"k' between steps", 18.0, "0.225"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ReportFixture f;
        f.ctx.cond.ApparentSeismicMethod = 1;
        f.ctx.cond.ClaySeismicMethod = 1;
        f.ctx.cond.DesignSeismicEarth = 0.10;
        f.ctx.custom.SeismicRounding = 1;
        f.r.seismic = true;
        f.r.work = testing::distinct_case();
        auto& row = f.r.work.active_work[0];
        row.unit_weight_sat = c.unit_weight_sat;
        // The coefficient is computed the way the report's row would be, with rounding to steps of
        // 0.05. For γsat 20: 20/10 × 0.10 = 0.200, which stays 0.20. For γsat 18: 18/8 × 0.10 =
        // 0.225, which becomes 0.20.
        const double k =
            round_seismic_coefficient(1, 1, c.unit_weight_sat / (c.unit_weight_sat - 10.0) * 0.10);
        // Both ends of the row carry the rounded value, so the only difference between the cases
        // is γsat.
        row.seismic_coef = {k, k};
        row.seismic_coef_source = {2, 2};
        PrintDataWriter pdt;
        write_active_coefficients(f.r, pdt);
        const auto rows = testing::field_groups(pdt.content(), "HYOJN2.PFM");
        ASSERT_FALSE(rows.empty());
        std::string notes;
        // The note may land in any of fields 8 to 10. The present fields are joined, so an empty
        // string means no note was printed.
        for (const int field : {8, 9, 10}) {
            if (rows[0].count(field)) notes += rows[0].at(field);
        }
        EXPECT_EQ(notes, c.note ? c.note : "");
        // The coefficient the row computes with: 0.225 falls to 0.20 (二捨三入 of its hundredths).
        EXPECT_EQ(rows[0].at(4), "  0.20");
    }
}

}  // namespace
}  // namespace kostra

namespace kostra {
namespace {

// The unit weights of the apparent-coefficient tables (二建 and Arai-Yokoi, both sides) are
// inputs: a γ' of 9.0625 and a γ of 18.0035 print as the overburden beside them takes them, not
// cut to 9.063 and 18.004; a γ' of 9.5 prints 9.500 as it always has.
TEST(LoadReportFields, CoefficientRowsPrintTheUnitWeightsAsEntered) {
    struct Case {
        const char* what;
        int method;
        bool passive;
        const char* form;
        int field;
        double sub, sat;
        const char* expected;
    };
    const Case cases[] = {
        {"二建, active γ'", 2, false, "NIKEN2.PFM", 3, 9.0625, 18.0035, "  9.0625"},
        {"二建, passive γ'", 2, true, "NIKEN2.PFM", 3, 9.0625, 18.0035, "  9.0625"},
        {"二建, three decimals", 2, false, "NIKEN2.PFM", 3, 9.5, 18.0, "   9.500"},
        {"Arai-Yokoi, active γ", 3, false, "ARAYOKO2.PFM", 3, 9.0625, 18.0035, " 18.0035"},
        {"Arai-Yokoi, passive γ", 3, true, "ARAYOKO2.PFM", 3, 9.0625, 18.0035, " 18.0035"},
        {"Arai-Yokoi, passive γ'", 3, true, "ARAYOKO2.PFM", 4, 9.0625, 18.0035, "  9.0625"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ReportFixture f;
        f.ctx.cond.ApparentSeismicMethod = c.method;
        f.ctx.cond.ClaySeismicMethod = 1;
        f.r.seismic = true;
        f.r.work = testing::distinct_case();
        // The first three rows of both sides get the same weights, so whichever row is printed
        // first shows the case's values.
        for (int i = 0; i < 3; ++i) {
            f.r.work.active_work[i].unit_weight_sub = c.sub;
            f.r.work.active_work[i].unit_weight_sat = c.sat;
            f.r.work.passive_work[i].unit_weight_sub = c.sub;
            f.r.work.passive_work[i].unit_weight_sat = c.sat;
        }
        PrintDataWriter pdt;
        // The passive cases go through the passive writer; both writers print into the same form
        // names.
        if (c.passive)
            write_passive_coefficients(f.r, pdt);
        else
            write_active_coefficients(f.r, pdt);
        const auto rows = field_groups(pdt.content(), c.form);
        ASSERT_FALSE(rows.empty());
        // Checked first, so a missing field fails the case instead of `at` throwing.
        ASSERT_TRUE(rows[0].count(c.field));
        // The expected texts keep all four decimals of 9.0625 and 18.0035. 9.5 keeps the
        // three-decimal form "   9.500".
        EXPECT_EQ(rows[0].at(c.field), c.expected);
    }
}

}  // namespace
}  // namespace kostra
