/*
 * Writes and reads the condition file through one field list, visit_conditions, which FieldWriter
 * and FieldReader both walk, so the order of lines is set in one place. write puts the version and
 * title lines first and then lets FieldWriter emit every field. read checks the version line, or
 * its absence, then lets FieldReader fill the store, with since() giving fixed values for lines an
 * older version lacks. Derived lines are computed on write and kept as found on read.
 * convert_version0 is a separate pass that folds old partial wave pressures; the caller runs it
 * after both files of a pair are read.
 */
#include "frontend/data/condition_file.h"

#include <algorithm>
#include <cstdlib>

#include "common/cp932.h"
#include "common/pair_fields.h"
#include "frontend/data/bearing_factors.h"
#include "frontend/data/file_items.h"

namespace kostra::design {
namespace {

namespace layout = pair_layout;

// Writes the fields a visit hands it, each list on one line.
class FieldWriter {
  public:
    explicit FieldWriter(ItemWriter& out) : o_(out) {}
    void integer(Int v) { o_.int_line(v); }
    void integers(const Int* first, std::size_t n) { o_.ints(first, n); }
    void code(Int v, const layout::CountField&) { o_.int_line(v); }
    void codes(const Int* first, std::size_t n, const layout::CountField&) { o_.ints(first, n); }
    void number(double v) { o_.number_line(v); }
    void numbers(const double* first, std::size_t n) { o_.numbers(first, n); }
    void number_tens(const double* first, std::size_t n) { o_.number_tens(first, n); }
    // Trimmed in the store as it is written; blanks for an empty text.
    void text(std::string& utf8, const char* what, int blanks) {
        // The trimmed text goes back into the store, so the store holds what the file holds; an
        // empty text is written as `blanks` spaces instead of being encoded.
        utf8 = trim_blanks(utf8);
        o_.text(utf8.empty() ? std::string(blanks, ' ') : encode_text(utf8, what));
    }
    // A line the writer derives from other fields; the reader keeps it as it stands.
    void derived(Int&, long written) { o_.int_line(written); }
    // Every line of the current version is written.
    template <class Visit, class Fixed>
    void since(int, Visit visit, Fixed) {
        // The writer ignores the first version and the fixed values: it always emits the current
        // layout.
        visit();
    }

  private:
    ItemWriter& o_;
};

// Reads the fields a visit hands it item by item; a code outside its field's values is refused,
// and a line the file's version lacks takes its fixed value.
class FieldReader {
  public:
    FieldReader(ItemReader& in, Int version) : in_(in), version_(version) {}
    void integer(Int& v) { v = in_.int_item(); }
    void integers(Int* first, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) first[k] = in_.int_item();
    }
    void code(Int& v, const layout::CountField& field) { v = in_.count_item(field); }
    void codes(Int* first, std::size_t n, const layout::CountField& field) {
        for (std::size_t k = 0; k < n; ++k) first[k] = in_.count_item(field);
    }
    void number(double& v) { v = in_.number_item(); }
    void numbers(double* first, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) first[k] = in_.number_item();
    }
    // Tens lines are read like any other list of numbers.
    void number_tens(double* first, std::size_t n) { numbers(first, n); }
    // The blanks width is used only by the writer.
    void text(std::string& utf8, const char* what, int) { utf8 = trim_blanks(in_.text_line(what)); }
    // The line is stored as found, not recomputed. For example, a LayerCountCopies entry keeps the
    // file's value even if the action points now give another count.
    void derived(Int& held, long) { held = in_.int_item(); }
    template <class Visit, class Fixed>
    void since(int first_version, Visit visit, Fixed fixed) {
        // A file older than first_version has no such line, so nothing is consumed and fixed()
        // gives the field its value.
        if (version_ >= first_version) {
            visit();
        } else {
            fixed();
        }
    }

  private:
    ItemReader& in_;
    Int version_;
};

// Visits a whole std::array of Int as one list of N values.
template <class V, std::size_t N>
void ints(V& v, std::array<Int, N>& a) {
    v.integers(a.data(), N);
}

// The condition file after its version and title lines, in file order, for the writer and
// the reader alike.
template <class V>
void visit_conditions(V& v, DesignData& d) {
    using layout::number_line, layout::number_lines, layout::switch_line,
        layout::visit_forces_to_reactions;
    // The order below is the file's line order in both directions. Moving or inserting a visit
    // shifts every later line and breaks reading of existing files unless it is guarded by
    // since().
    ints(v, d.DateWords);
    ints(v, d.TimeWords);
    v.text(d.ProjectName, "業務名称", layout::kProjectNameBlanks);
    switch_line(v, d.TideSkip);
    // switch_line takes an array, so the two switches go through a local copy. Copying back is
    // what lets the reader's values reach the store.
    std::array<Int, 2> skips{d.WaveSkip, d.SeismicSkip};
    switch_line(v, skips);
    d.WaveSkip = skips[0];
    d.SeismicSkip = skips[1];
    v.code(d.ImprovementType, layout::kImprovementType);
    // Files older than kImprovementRatioSince get 100.0, the same value as the store's default.
    v.since(
        layout::kImprovementRatioSince, [&] { v.number(d.ImprovementRatio); },
        [&] { d.ImprovementRatio = 100.0; });
    for (auto& row : d.CaseSkip) switch_line(v, row);
    number_line(v, d.TideLevelValue);
    v.number(d.WaterUnitWeight);
    v.number(d.CohesionBaseLevel);
    v.code(d.ClayFormulaNormal, layout::kClayFormula);
    v.since(
        layout::kAtRestInWaveSince, [&] { v.code(d.AtRestInWave, layout::kAtRestInWave); },
        [&] { d.AtRestInWave = 0; });
    for (auto& pair : d.SafetyFactor) number_line(v, pair);
    number_line(v, d.AllowCompStress);
    number_line(v, d.AllowShearStress);
    v.since(
        layout::kDesignStrengthSince, [&] { number_line(v, d.DesignStrength); },
        [&] {
            d.DesignStrength = {0, 0};
        });
    v.code(d.SeismicCoefMode, layout::kSeismicCoefMode);
    v.code(d.ApparentSeismicMethod, layout::kApparentSeismicMethod);
    v.integer(d.SeismicOption3);
    v.code(d.ClayFormulaSeismic, layout::kClayFormula);
    v.code(d.ClaySeismicMethod, layout::kClaySeismicMethod);
    v.since(
        layout::kCompareLinesSince,
        [&] {
            v.code(d.CompareSeabedBand, layout::kCompareSwitch);
            v.code(d.CompareDeepLayers, layout::kCompareSwitch);
        },
        [&] {
            d.CompareSeabedBand = 1;
            d.CompareDeepLayers = 1;
        });
    v.number(d.DesignSeismicEarth);
    v.number(d.ApparentSeismicValue);
    v.number(d.DesignSeismicInertia);
    number_line(v, d.RegionalCoef);
    number_line(v, d.GroundClassCoef);
    number_line(v, d.ImportanceCoef);
    v.integer(d.BodyLevelCode);
    number_line(v, d.BodyTopLevels);
    number_line(v, d.BodyBottomLevels);
    v.number(d.BodyLevelValue);
    v.integer(d.BodyLevelFlag);
    // For each side the count line comes first, then kActionPointListLines lines of X and as many
    // of Y. The full arrays are always written, whatever n is.
    for (ActionPointSet& side : d.ActionPoints) {
        v.code(side.n, layout::kActionPointCount);
        for (auto* list : {&side.X, &side.Y}) {
            for (int k = 0; k < layout::kActionPointListLines; ++k) {
                v.numbers(list->data() + k * layout::kActionPointsPerLine,
                          layout::kActionPointsPerLine);
            }
        }
    }
    number_lines(v, {&d.PlacementRef, &d.BodyDim2, &d.BodyWidth, &d.BodyBottom, &d.ShortWallDs,
                     &d.ShortWallLs, &d.BodyBs, &d.LongWallDl, &d.LongWallLl, &d.LongWallBl1,
                     &d.LongWallBl2});
    // Backfill layer counts: one less than each side's action points.
    for (int k = 0; k < layout::kLayerCountLines; ++k) {
        // For example, a side with n = 5 writes 4; kLayerCountSide picks which side each of the
        // kLayerCountLines lines copies.
        v.derived(d.LayerCountCopies[k], d.ActionPoints[layout::kLayerCountSide[k]].n - 1);
    }
    v.integer(d.PageOption1);
    v.integer(d.PageOption2);
    // On write this counts the slots whose BlockType is not empty; the reader keeps the number
    // found in the file.
    v.derived(d.UsedBlockCount, used_block_count(d));
    v.number(d.SeabedSlope[0]);
    v.number(d.SeabedSlope[1]);
    v.code(d.BearingKind, layout::kBearingKind);
    v.number(d.BearingUnitWeight);
    v.number(d.BearingShapeFactor);
    v.integer(d.BearingMeanN);
    v.code(d.PhiFormula, layout::kPhiFormula);
    number_lines(
        v, {&d.BearingPhi, &d.BearingNr, &d.BearingNq, &d.BearingCohesion, &d.BearingCohesionGrad});
    v.since(
        layout::kFrictionSince,
        [&] {
            v.code(d.FrictionMode, layout::kFrictionMode);
            v.number(d.FrictionCoef);
        },
        [&] {
            d.FrictionMode = 1;
            d.FrictionCoef = 0;
        });
    v.since(
        layout::kBearingFormulaSince,
        [&] {
            v.code(d.BearingFormula, layout::kBearingFormula);
            v.number(d.BearingNco);
        },
        [&] {
            d.BearingFormula = 0;
            d.BearingNco = 0;
        });
    v.since(
        layout::kNegEccentricSince, [&] { v.code(d.NegEccentricRule, layout::kNegEccentricRule); },
        [&] { d.NegEccentricRule = 0; });
    visit_forces_to_reactions(v, d);
    for (auto& tide : d.WaveForces) {
        for (WaveForceRecord& rec : tide) {
            for (int k = 0; k < layout::kWaveLines; ++k) {
                // Each wave record is split into kWaveLines lines by the start and count tables;
                // only the last line depends on the version.
                double* first = rec.data() + layout::kWaveLineStart[k];
                const std::size_t n = layout::kWaveLineCount[k];
                if (k < layout::kWaveLines - 1) {
                    v.numbers(first, n);
                } else {
                    // Files older than kVerticalWaveSince lack the last line, so its values are
                    // zeroed instead of left as they were in the store.
                    v.since(
                        layout::kVerticalWaveSince, [&] { v.numbers(first, n); },
                        [&] { std::fill(first, first + n, 0.0); });
                }
            }
        }
    }
}

}  // namespace

// The version line comes first, zero-padded to kVersionDigits (version 10 becomes "*000010" at six
// digits), then the title. An empty title is written as "untitled".
std::string ConditionFile::write(DesignData& d) {
    ItemWriter o;
    const std::string version = std::to_string(kVersion);
    o.text("*" + std::string(layout::kVersionDigits - version.size(), '0') + version);
    o.text(d.DataTitle.empty() ? std::string("untitled") : encode_text(d.DataTitle, "タイトル"));
    FieldWriter w(o);
    visit_conditions(w, d);
    return o.content();
}

void ConditionFile::read(std::string_view bytes, DesignData& d) {
    ItemReader in(bytes);
    std::string first = in.raw_line();
    Int version = 0;
    std::string title;
    // A first line starting with "*" is the version line. Otherwise the file has no version line
    // and keeps version 0.
    if (!first.empty() && first[0] == '*') {
        const char* digits = first.c_str() + 1;
        char* end = nullptr;
        long v = std::strtol(digits, &end, 10);
        // Digits right after the "*", then nothing but blanks ("*000010abc" is no version line).
        const std::string_view rest(end,
                                    static_cast<std::size_t>(first.c_str() + first.size() - end));
        // strtol skips leading blanks and accepts a sign, so the first-digit test refuses "* 10"
        // and "*+10"; end == digits refuses "*" alone.
        if (end == digits || v < 0 || *digits < '0' || *digits > '9' ||
            rest.find_first_not_of(' ') != std::string_view::npos) {
            throw DesignReadError("1 行目: バージョン行「" + cp932_excerpt(first) +
                                  "」が読めません。");
        }
        // A later format may carry lines this reader does not know: every field after the
        // first of them would be misplaced.
        if (v > kVersion) {
            throw DesignReadError("このファイルのバージョン (" + std::to_string(v) +
                                  ") はこのプログラムより新しいため読めません。");
        }
        version = static_cast<Int>(v);
        title = in.text_line("タイトル");
    } else {
        // Without a version line the first line is already the title, so reading restarts from the
        // first byte.
        ItemReader again(bytes);
        in = std::move(again);
        title = in.text_line("タイトル");
    }
    title = trim_blanks(title);
    d.FileVersion = version;
    // Reverses the writer's placeholder: a title of "untitled" comes back as empty.
    d.DataTitle = title == "untitled" ? std::string() : title;
    FieldReader r(in, version);
    visit_conditions(r, d);
}

// The folding uses the check points of tide level 0 (BodyReactions[0]) for every tide level. Load
// cases 0 and 1 carry partial pressures; 2 and 3 carry dynamic water pressures.
void ConditionFile::convert_version0(DesignData& d) {
    const BodyReactionRecord& b0 = d.BodyReactions[0][0];
    const BodyReactionRecord& b1 = d.BodyReactions[0][1];
    for (auto& tide : d.WaveForces) {
        for (int c = 0; c < 4; ++c) {
            WaveForceRecord& w = tide[c];
            if (c < 2) {
                // Resultant of the partial wave pressures and the level of its moment.
                double s = 0, m = 0;
                for (int k = 0; k < 8; ++k) {
                    s += w[k];
                    m += w[k] * w[13 + k];
                }
                // With a zero resultant the record is left as it is, uplift position included.
                if (s == 0) continue;
                // For example, 10 at level 2 and 30 at level 4 give s = 40, m = 140 and q = 3.5. y
                // is q passed through RoundToUnit at 0.001, plus the check point's Y.
                double q = m / s;
                double y = RoundToUnit(q, 0.001, 0);
                if (c == 0) {
                    y += b0[1];
                    // The uplift position is taken from the check point's X: subtracted from it
                    // for load case 0, added to it for load case 1.
                    w[22] = b0[0] - w[22];
                } else {
                    y += b1[1];
                    w[22] = b1[0] + w[22];
                }
                // Partial pressures and their levels are cleared before the resultant goes to slot
                // 0 and its level to slot 13.
                for (int k = 0; k < 8; ++k) w[k] = w[13 + k] = 0;
                w[0] = s;
                w[13] = y;
            } else {
                // Net dynamic water pressure and its level.
                double net = w[10] - w[11];
                double m = w[10] * w[23] - w[11] * w[24];
                if (net == 0) continue;
                // For example, 5 at level 3 less 2 at level 1 gives net = 3, m = 13 and q of about
                // 4.333, before RoundToUnit and the check point's Y.
                double q = m / net;
                double y = RoundToUnit(q, 0.001, 0) + (c == 2 ? b0[1] : b1[1]);
                w[10] = net;
                w[23] = y;
                w[11] = 0;
                w[24] = 0;
            }
        }
    }
}

}  // namespace kostra::design
