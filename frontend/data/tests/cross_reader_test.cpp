// A design written by this store as the calculation pair and read back by the console
// programs' readers: every field both sides hold must agree after the documented mappings.
#include <gtest/gtest.h>

#include <memory>

#include "common/cp932.h"
#include "common/text_file.h"
#include "design_fixture.h"
#include "frontend/data/condition_file.h"
#include "frontend/data/design_files.h"
#include "workcommon/block_input.h"
#include "workcommon/condition_fields.h"
#include "workcommon/condition_input.h"
#include "workcommon/testing/input_writer.h"
#include "workcommon/testing/test_support.h"

namespace kostra::design {
namespace {

using kostra::testing::TempFolder;

// Slots of the 24 wave values as the console records hold them.
constexpr int kWaveSlot[24] = {0,  1,  2,  3,  4,  5,  6,  7,  9,  10, 11, 13,
                               14, 15, 16, 17, 18, 19, 20, 22, 23, 24, 26, 27};

// Returns the value a single-precision console field holds; 0.1 becomes 0.100000001490116….
double as_float(double v) {
    return static_cast<double>(static_cast<float>(v));
}

// A text as the console reader holds it: CP932, blanks where the store's text is empty.
std::string held(const std::string& utf8, std::size_t blanks) {
    // An empty text becomes that many blanks, e.g. held("", 5) is five spaces. Any other text is
    // converted to CP932 without padding.
    return utf8.empty() ? std::string(blanks, ' ') : utf8_to_cp932(utf8);
}

struct ConsoleInputs {
    kostra::ConditionInput cond;
    std::unique_ptr<kostra::BlockInput> blocks = std::make_unique<kostra::BlockInput>();
};

// Puts a VUZ_DAT.CST made from a default CustomInput into dir, runs both console readers on that
// folder and copies out what they filled. A nonzero exit code fails the test and prints r.boxes.
ConsoleInputs read_with_console_readers(const std::filesystem::path& dir) {
    ConsoleInputs in;
    EXPECT_TRUE(write_file(dir / "VUZ_DAT.CST", kostra::custom_data_text(kostra::CustomInput{})));
    auto r = kostra::testing::run_in(dir, [&](kostra::WorkContext& ctx) {
        kostra::read_condition_files(ctx);
        kostra::read_block_file(ctx);
        in.cond = ctx.cond;
        *in.blocks = ctx.blocks;
    });
    EXPECT_EQ(r.exit_code, 0) << r.boxes;
    return in;
}

// Compares every head field exactly; an empty store name must read back as 16 blanks.
void expect_head(const kostra::InputBlock& b, const SectionHead& h) {
    EXPECT_EQ(b.Name, held(h.Name, 16));
    EXPECT_EQ(b.OriginX, h.OriginX);
    EXPECT_EQ(b.OriginY, h.OriginY);
    EXPECT_EQ(b.AuxValue, h.AuxValue);
    EXPECT_EQ(b.WetUnitWeight, h.WetUnitWeight);
    EXPECT_EQ(b.SubmergedUnitWeight, h.SubmergedUnitWeight);
    EXPECT_EQ(b.SaturatedUnitWeight, h.SaturatedUnitWeight);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(b.SpareValues[k], h.SpareValues[k]);
    EXPECT_EQ(b.LabelX, h.LabelX);
    EXPECT_EQ(b.LabelY, h.LabelY);
    EXPECT_EQ(b.CentroidX, h.CentroidX);
    EXPECT_EQ(b.CentroidY, h.CentroidY);
}

// single is true for blocks of type 2 and 3, whose shape points the reader holds in single
// precision, so those are compared after rounding through float. The 2-D store arrays are
// flattened row by row, e.g. console CellWidths[9] is s.CellWidths[1][1].
template <std::size_t N>
void expect_part_body(const kostra::InputBlock& b, const PartBodySection<N>& s, bool single) {
    EXPECT_EQ(b.PointCount, s.PointCount);
    EXPECT_EQ(b.PointFlag, s.PointFlag);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(b.BodyDims[k], s.BodyDims[k / 4][k % 4]);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(b.CellWidths[k], s.CellWidths[k / 8][k % 8]);
    EXPECT_EQ(b.PartCount, s.PartCount);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(b.PartNames[k], held(s.PartNames[k], 24));
    for (int k = 0; k < 32; ++k) EXPECT_EQ(b.PartDims[k], s.PartDims[k / 8][k % 8]);
    EXPECT_EQ(b.ShapeCount, s.ShapeCount);
    for (std::size_t k = 0; k < N; ++k) {
        EXPECT_EQ(b.ShapeX[k], single ? as_float(s.ShapeX[k]) : s.ShapeX[k]) << k;
        EXPECT_EQ(b.ShapeY[k], single ? as_float(s.ShapeY[k]) : s.ShapeY[k]) << k;
    }
    EXPECT_EQ(b.ShapeTail, s.ShapeTail);
}

void expect_corner(const kostra::InputBlock& b, const CornerSection& s) {
    EXPECT_EQ(b.Weight, s.Weight);
    EXPECT_EQ(b.BoxWidth, s.BoxWidth);
    EXPECT_EQ(b.BoxHeight, s.BoxHeight);
    EXPECT_EQ(b.BoxLength, s.BoxLength);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(b.CornerX[k], s.CornerX[k]);
        EXPECT_EQ(b.CornerY[k], s.CornerY[k]);
    }
    EXPECT_EQ(b.ExtraValue, s.ExtraValue);
    // Corner and group records must leave the console ValueTable all zeros.
    for (double v : b.ValueTable) EXPECT_EQ(v, 0);
}

double three_decimals(double v) {
    return std::stod(format("%.3f", v));
}

// Every condition field both sides hold agrees after the documented mappings, but for the two
// the front end's writer derives (the used-block count and the layer counts).
void expect_conditions_agree(const kostra::ConditionInput& c, const DesignData& d) {
    // Texts are compared after CP932 conversion, since the console side holds CP932.
    EXPECT_EQ(c.DataTitle, utf8_to_cp932(d.DataTitle));
    EXPECT_EQ(c.ProjectName, utf8_to_cp932(d.ProjectName));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(c.DateWords[k], d.DateWords[k]);
        EXPECT_EQ(c.TimeWords[k], d.TimeWords[k]);
    }
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(c.TideSkip[t], d.TideSkip[t]);
        EXPECT_EQ(c.TideLevelValue[t], d.TideLevelValue[t]);
        EXPECT_EQ(c.BodyTopLevels[t], d.BodyTopLevels[t]);
        EXPECT_EQ(c.BodyBottomLevels[t], d.BodyBottomLevels[t]);
        for (int lc = 0; lc < 4; ++lc) {
            EXPECT_EQ(c.CaseSkip[t][lc], d.CaseSkip[t][lc]);
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(c.BodyReactions[t][lc][k], d.BodyReactions[t][lc][k]);
            // Console value k sits in store slot kWaveSlot[k], e.g. value 8 in slot 9; store slots
            // 8, 12, 21 and 25 have no console value.
            for (int k = 0; k < 24; ++k) {
                EXPECT_EQ(c.WaveForces[t][lc][k], d.WaveForces[t][lc][kWaveSlot[k]])
                    << t << "," << lc << " value " << k;
            }
        }
    }
    // Each pair is indexed so that a failure names its k.
    const std::pair<int, Int> ints[] = {
        {c.WaveSkip, d.WaveSkip},
        {c.SeismicSkip, d.SeismicSkip},
        {c.ImprovementType, d.ImprovementType},
        {c.ClayFormulaNormal, d.ClayFormulaNormal},
        {c.AtRestInWave, d.AtRestInWave},
        {c.SeismicCoefMode, d.SeismicCoefMode},
        {c.ApparentSeismicMethod, d.ApparentSeismicMethod},
        {c.SeismicOption3, d.SeismicOption3},
        {c.ClayFormulaSeismic, d.ClayFormulaSeismic},
        {c.ClaySeismicMethod, d.ClaySeismicMethod},
        {c.CompareSeabedBand, d.CompareSeabedBand},
        {c.CompareDeepLayers, d.CompareDeepLayers},
        {c.BodyLevelCode, d.BodyLevelCode},
        {c.BodyLevelFlag, d.BodyLevelFlag},
        {c.PageOption1, d.PageOption1},
        {c.PageOption2, d.PageOption2},
        {c.BearingKind, d.BearingKind},
        {c.BearingMeanN, d.BearingMeanN},
        {c.PhiFormula, d.PhiFormula},
        {c.FrictionMode, d.FrictionMode},
        {c.BearingFormula, d.BearingFormula},
        {c.NegEccentricRule, d.NegEccentricRule},
        {c.DimPointCount[0], d.DimPointCount[0]},
        {c.DimPointCount[1], d.DimPointCount[1]},
    };
    for (std::size_t k = 0; k < std::size(ints); ++k) EXPECT_EQ(ints[k].first, ints[k].second) << k;
    const std::pair<double, double> numbers[] = {
        {c.ImprovementRatio, d.ImprovementRatio},
        {c.WaterUnitWeight, d.WaterUnitWeight},
        {c.CohesionBaseLevel, d.CohesionBaseLevel},
        {c.DesignSeismicEarth, d.DesignSeismicEarth},
        {c.ApparentSeismicValue, d.ApparentSeismicValue},
        {c.DesignSeismicInertia, d.DesignSeismicInertia},
        {c.BodyLevelValue, d.BodyLevelValue},
        {c.PlacementRef, d.PlacementRef},
        {c.BodyDim2, d.BodyDim2},
        {c.BodyWidth, d.BodyWidth},
        {c.BodyBottom, d.BodyBottom},
        {c.ShortWallDs, d.ShortWallDs},
        {c.ShortWallLs, d.ShortWallLs},
        {c.BodyBs, d.BodyBs},
        {c.LongWallDl, d.LongWallDl},
        {c.LongWallLl, d.LongWallLl},
        {c.LongWallBl1, d.LongWallBl1},
        {c.LongWallBl2, d.LongWallBl2},
        {c.BearingUnitWeight, d.BearingUnitWeight},
        {c.BearingShapeFactor, d.BearingShapeFactor},
        {c.BearingPhi, d.BearingPhi},
        {c.BearingNr, d.BearingNr},
        {c.BearingNq, d.BearingNq},
        {c.BearingCohesion, d.BearingCohesion},
        {c.BearingCohesionGrad, d.BearingCohesionGrad},
        {c.FrictionCoef, d.FrictionCoef},
        {c.BearingNco, d.BearingNco},
        {c.SeabedSlope[0], d.SeabedSlope[0]},
        {c.SeabedSlope[1], d.SeabedSlope[1]},
    };
    for (std::size_t k = 0; k < std::size(numbers); ++k) {
        EXPECT_EQ(numbers[k].first, numbers[k].second) << k;
    }
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(c.AllowCompStress[k], d.AllowCompStress[k]);
        EXPECT_EQ(c.AllowShearStress[k], d.AllowShearStress[k]);
        EXPECT_EQ(c.DesignStrength[k], d.DesignStrength[k]);
        EXPECT_EQ(c.RegionalCoef[k], d.RegionalCoef[k]);
        EXPECT_EQ(c.GroundClassCoef[k], d.GroundClassCoef[k]);
        EXPECT_EQ(c.ImportanceCoef[k], d.ImportanceCoef[k]);
        for (int f = 0; f < 4; ++f) EXPECT_EQ(c.SafetyFactor[f][k], d.SafetyFactor[f][k]);
        // Both sides hold 50 dimension points per side and compare them all, whatever
        // DimPointCount says.
        for (int j = 0; j < 50; ++j) {
            EXPECT_EQ(c.DimPointX[k][j], d.DimPointX[k][j]);
            EXPECT_EQ(c.DimPointY[k][j], d.DimPointY[k][j]);
        }
        for (int f = 0; f < 3; ++f) {
            const auto& cf = c.ExternalForces[k][f];
            const auto& df = d.ExternalForces[k][f];
            // An empty store name must read back as five blanks.
            EXPECT_EQ(cf.Name, held(df.Name, 5));
            EXPECT_EQ(cf.VerticalForce, df.VerticalForce);
            EXPECT_EQ(cf.HorizontalForce, df.HorizontalForce);
            EXPECT_EQ(cf.X, df.X);
            EXPECT_EQ(cf.Y, df.Y);
        }
        for (int r = 0; r < 15; ++r) {
            const auto& cr = c.SoilRows[k][r];
            const auto& dr = d.SoilRows[k][r];
            EXPECT_EQ(cr.TopLevel, dr.TopLevel);
            EXPECT_EQ(cr.BottomLevel, dr.BottomLevel);
            EXPECT_EQ(cr.UnitWeightAir, dr.UnitWeightAir);
            EXPECT_EQ(cr.UnitWeightSubmerged, dr.UnitWeightSubmerged);
            EXPECT_EQ(cr.Kind, dr.Kind);
            EXPECT_EQ(cr.FrictionAngle, dr.FrictionAngle);
            EXPECT_EQ(cr.Cohesion, dr.Cohesion);
            EXPECT_EQ(cr.CohesionGrad, dr.CohesionGrad);
        }
    }
}

TEST(ConsoleReaders, ReadTheCalculationPairAsTheStoreHoldsIt) {
    TempFolder dir;
    auto d = testdata::full_design();
    d->WorkDir = dir.path().string();
    d->Blocks[3].Body.ShapeX[5] = 0.1;           // not exact in single precision
    d->PointGroups[1].VertexX[7] = 1.23456;      // cut to three decimals
    d->PointGroups[1].GroupValues[3] = -0.0004;  // "0.000"
    // Writes into WorkDir, the folder the readers then run in.
    ASSERT_TRUE(WriteDesignFiles(*d, "CAL", 1).ok());
    ConsoleInputs in = read_with_console_readers(dir.path());
    const kostra::ConditionInput& c = in.cond;

    EXPECT_EQ(c.FileVersion, 10);
    expect_conditions_agree(c, *d);
    // The fixture holds nine used slots. The block file head below reports the same count.
    EXPECT_EQ(c.UsedBlockCount, 9);
    // Lines 69 to 72 hold n - 1 of sides 0, 1, 0, 1 and land in [0], [1], [3], [2].
    EXPECT_EQ(c.LayerCountCopies,
              (std::array<int, 4>{d->ActionPoints[0].n - 1, d->ActionPoints[1].n - 1,
                                  d->ActionPoints[1].n - 1, d->ActionPoints[0].n - 1}));

    const kostra::BlockInput& bi = *in.blocks;
    // Head word 0 is always 0 in the written block file.
    EXPECT_EQ(bi.BlockFileHead[0], 0);
    EXPECT_EQ(bi.BlockFileHead[1], 9);
    // Compares each of the 20 slots through the section its type selects. Types 2 and 3 compare as
    // body with float shapes, 5 as a point list and 4 as a corner. Type 8 compares as a corner
    // plus its group index and mirror flag. Any other type compares as an outline.
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        const kostra::InputBlock& b = bi.InputBlocks[i];
        const BlockRecord& s = d->Blocks[i];
        EXPECT_EQ(b.BlockType, s.BlockType);
        // The print order has to agree slot by slot, not just as a set.
        EXPECT_EQ(bi.PrintOrder[i], d->BlockOrder[i]);
        EXPECT_EQ(b.SpareCode, 0);
        switch (s.BlockType) {
            case 2:
            case 3:
                EXPECT_EQ(b.SubKind, s.SubKind);
                expect_head(b, s.Body);
                expect_part_body(b, s.Body, true);
                break;
            case 5:
                EXPECT_EQ(b.SubKind, s.PointList.SubKind);
                expect_head(b, s.PointList);
                expect_part_body(b, s.PointList, false);
                break;
            case 4:
                expect_head(b, s.Corner);
                expect_corner(b, s.Corner);
                break;
            case 8:
                expect_head(b, s.Group);
                expect_corner(b, s.Group);
                EXPECT_EQ(b.PointGroupIndex, s.Group.PointGroupIndex);
                EXPECT_EQ(b.MirrorFlag, s.Group.MirrorFlag);
                break;
            default:
                EXPECT_EQ(b.SubKind, 0);
                expect_head(b, s.Outline);
                EXPECT_EQ(b.PointCount, s.Outline.PointCount);
                EXPECT_EQ(b.PointFlag, s.Outline.PointFlag);
                for (int k = 0; k < 118; ++k) {
                    EXPECT_EQ(b.OutlineX[k], s.Outline.OutlineX[k]);
                    EXPECT_EQ(b.OutlineY[k], s.Outline.OutlineY[k]);
                }
                break;
        }
    }
    EXPECT_EQ(bi.PointGroupCount, d->PointGroupCount);
    for (int g = 0; g < d->PointGroupCount; ++g) {
        const kostra::PointGroup& cg = bi.PointGroups[g];
        const PointGroup& dg = d->PointGroups[g];
        EXPECT_EQ(cg.GroupName, utf8_to_cp932(dg.GroupName));
        EXPECT_EQ(cg.GroupNote, utf8_to_cp932(dg.GroupNote));
        for (int k = 0; k < 6; ++k) EXPECT_EQ(cg.GroupValues[k], three_decimals(dg.GroupValues[k]));
        EXPECT_EQ(cg.VertexCount, dg.VertexCount);
        for (int j = 0; j < dg.VertexCount; ++j) {
            EXPECT_EQ(cg.VertexX[j], three_decimals(dg.VertexX[j]));
            EXPECT_EQ(cg.VertexY[j], three_decimals(dg.VertexY[j]));
            EXPECT_EQ(cg.VertexZ[j], three_decimals(dg.VertexZ[j]));
        }
        EXPECT_EQ(cg.PairCount, dg.PairCount);
        // Pairs and links are compared from index 1 up to their count, so index 0 is not checked.
        for (int j = 1; j <= dg.PairCount; ++j) {
            EXPECT_EQ(cg.PairA[j], three_decimals(dg.PairA[j]));
            EXPECT_EQ(cg.PairB[j], three_decimals(dg.PairB[j]));
        }
        EXPECT_EQ(cg.LinkCount, dg.LinkCount);
        for (int j = 1; j <= dg.LinkCount; ++j) {
            EXPECT_EQ(cg.LinkA[j], dg.LinkA[j]);
            EXPECT_EQ(cg.LinkB[j], dg.LinkB[j]);
        }
    }
    // Checks the three values edited above: 1.23456 reads back as 1.235, -0.0004 as zero, and 0.1
    // as its float value.
    EXPECT_EQ(bi.PointGroups[1].VertexX[7], 1.235);
    EXPECT_EQ(bi.PointGroups[1].GroupValues[3], 0.0);
    EXPECT_EQ(bi.InputBlocks[3].ShapeX[5], as_float(0.1));
}

// Gives every field of a console record its own value in its field's range (a visitor of the
// condition file's field list).
class DistinctValues {
  public:
    // One counter serves every kind of field, so no two fields get the same value.
    void integer(int& v) { v = ++n_; }
    void integers(int* first, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) integer(first[k]);
    }
    // Keeps codes within [low, high]: e.g. low 1, high 3 and a counter of 7 give 1 + 7 % 3 = 2.
    void code(int& v, const pair_layout::CountField& f) { v = f.low + ++n_ % (f.high - f.low + 1); }
    void codes(int* first, std::size_t n, const pair_layout::CountField& f) {
        for (std::size_t k = 0; k < n; ++k) code(first[k], f);
    }
    // Yields quarter steps starting at -39.75; a counter of 160 gives 0.
    void number(double& v) { v = ++n_ * 0.25 - 40; }
    void numbers(double* first, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) number(first[k]);
    }
    void number_tens(double* first, std::size_t n) { numbers(first, n); }
    // Each text holds a comma, non-ASCII characters and the counter, converted to CP932.
    void text(std::string& s, const char*, int) {
        s = utf8_to_cp932("名称, " + std::to_string(++n_));
    }
    // Leaves action points alone; the test then expects every side's n in the store to be 0.
    void action_points() {}

  private:
    int n_ = 0;
};

// The console programs' records written by the tests' writer and read by the front end.
TEST(ConsoleReaders, TheStoreReadsWhatTheTestWriterWrites) {
    kostra::ConditionInput c;
    DistinctValues fill;
    kostra::visit_condition_fields(fill, c);
    // FileVersion and the title are set after the fill, which would otherwise give them counter
    // values.
    c.FileVersion = 10;
    c.DataTitle = utf8_to_cp932("防波堤の検討");
    c.LayerCountCopies = {3, 5, 5, 3};  // lines of sides 0, 1, 0, 1
    auto d = testdata::fresh_design();
    // Parses the written text into a fresh store, which goes through the front end's own reader.
    ConditionFile::read(kostra::condition_file_text(c), *d);

    EXPECT_EQ(d->FileVersion, 10);
    EXPECT_EQ(d->DataTitle, "防波堤の検討");
    expect_conditions_agree(c, *d);
    EXPECT_EQ(d->UsedBlockCount, c.UsedBlockCount);
    // The console side holds the lines of sides 0, 1, 0, 1 in [0], [1], [3], [2]. So c's {3,5,5,3}
    // comes back as {3,5,3,5}.
    EXPECT_EQ(d->LayerCountCopies, (std::array<Int, 4>{3, 5, 3, 5})) << "in file order";
    for (const ActionPointSet& side : d->ActionPoints) EXPECT_EQ(side.n, 0);
}

// A new design (the reset store) as the first run would hand it over: every slot empty, no
// texts, no action points; one rectangle slot as an outline record.
TEST(ConsoleReaders, ReadTheResetDesignAndOneOutlineSlot) {
    TempFolder dir;
    auto d = testdata::fresh_design();
    d->WorkDir = dir.path().string();
    BlockRecord& odd = d->Blocks[4];
    odd.BlockType = 1;
    odd.Outline.Name = "  別種  ";
    odd.Outline.PointCount = 3;
    odd.Outline.OutlineX[2] = -1.5;
    odd.Body.PartDims[0][0] = 1.0;  // another section: not written
    // Numbers that the 15-digit form writes with an exponent.
    d->BearingNco = 1.25e-7;
    d->SoilRows[1][14].CohesionGrad = 3.5e-20;
    d->WaveForces[3][3][27] = 1.0 / 3.0;
    // Unit weights the readers take for possible (the reset store holds none).
    d->BearingUnitWeight = 9.0;
    odd.Outline.WetUnitWeight = 18;
    odd.Outline.SubmergedUnitWeight = 10;
    odd.Outline.SaturatedUnitWeight = 20;
    ASSERT_TRUE(WriteDesignFiles(*d, "CAL", 1).ok());
    ConsoleInputs in = read_with_console_readers(dir.path());
    const kostra::ConditionInput& c = in.cond;

    EXPECT_EQ(c.FileVersion, 10);
    // The reset store's empty title is written as "untitled", and its empty project name as 64
    // blanks.
    EXPECT_EQ(c.DataTitle, "untitled");
    EXPECT_EQ(c.ProjectName, std::string(64, ' '));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(c.LayerCountCopies[k], -1) << "n - 1 of no points";
    // Only slot 4 is used.
    EXPECT_EQ(c.UsedBlockCount, 1);
    // These are reset defaults as the pair carries them.
    EXPECT_EQ(c.BodyLevelCode, -1);
    EXPECT_EQ(c.FrictionMode, 1);
    EXPECT_EQ(c.CompareSeabedBand, 1);
    EXPECT_EQ(c.CompareDeepLayers, 1);
    EXPECT_EQ(c.ImprovementRatio, 100.0);
    EXPECT_EQ(c.WaterUnitWeight, 10.1);
    EXPECT_EQ(c.SafetyFactor[1][1], 1.1);
    EXPECT_EQ(c.AllowCompStress[1], 900);
    EXPECT_EQ(c.AllowShearStress[0], 300);
    EXPECT_EQ(c.BearingNco, 1.25e-7);
    EXPECT_EQ(c.SoilRows[1][14].CohesionGrad, 3.5e-20);
    // Store slot 27 arrives as console value 23 (kWaveSlot[23] is 27).
    EXPECT_NEAR(c.WaveForces[3][3][23], 1.0 / 3.0, 1e-15) << "15 significant digits";
    for (int t = 0; t < 4; ++t) {
        // A reset store studies nothing, so every tide and case is skipped.
        EXPECT_EQ(c.TideSkip[t], 1);
        for (int lc = 0; lc < 4; ++lc) EXPECT_EQ(c.CaseSkip[t][lc], 1);
    }
    for (const auto& group : c.ExternalForces)
        for (const auto& f : group) EXPECT_EQ(f.Name, std::string(5, ' '));

    const kostra::BlockInput& bi = *in.blocks;
    EXPECT_EQ(bi.BlockFileHead[1], 1);
    EXPECT_EQ(bi.PointGroupCount, 0);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        const kostra::InputBlock& b = bi.InputBlocks[i];
        const BlockRecord& s = d->Blocks[i];
        // Empty slots carry type -1 and only slot 4 carries 1; every slot, empty ones included, is
        // compared as an outline.
        EXPECT_EQ(b.BlockType, i == 4 ? 1 : -1);
        EXPECT_EQ(b.SubKind, 0);
        // The reset store has no print order, so every entry reads 0.
        EXPECT_EQ(bi.PrintOrder[i], 0);
        expect_head(b, s.Outline);
        EXPECT_EQ(b.PointCount, s.Outline.PointCount);
        for (int k = 0; k < 118; ++k) {
            EXPECT_EQ(b.OutlineX[k], s.Outline.OutlineX[k]);
            EXPECT_EQ(b.OutlineY[k], s.Outline.OutlineY[k]);
        }
        // Every tail code of every record reads back as 0.
        for (std::int16_t code : b.TailCodes) EXPECT_EQ(code, 0);
    }
    EXPECT_EQ(d->Blocks[4].Outline.Name, "別種") << "trimmed in the store as it is written";
    EXPECT_EQ(bi.InputBlocks[4].Name, utf8_to_cp932("別種"));
    EXPECT_EQ(bi.InputBlocks[4].OutlineX[2], -1.5);
    EXPECT_EQ(bi.InputBlocks[0].OutlineY[117], 9999.0) << "unset points";
}

}  // namespace
}  // namespace kostra::design
