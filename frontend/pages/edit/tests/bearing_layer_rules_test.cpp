// The seabed and bearing-layer pages: fill and store, the phi derivation with its labels, the
// bearing factors of the installed table, the boxes that take a derived value, the layout.
#include "frontend/pages/edit/bearing_layer_rules.h"

#include <gtest/gtest.h>

#include <memory>

#include "frontend/pages/edit/seabed_rules.h"

namespace kostra::pages {
namespace {

using design::DesignData;

// The boxes show one decimal; the page holds every digit of the value.
TEST(SeabedPage, FillHoldsEveryDigitAndStoreTakesTheTextAsItStands) {
    auto d = std::make_unique<DesignData>();
    design::ResetDesignData(*d);
    StoreSeabedPage(*d, {"12.34", "-5"});
    EXPECT_EQ(d->SeabedSlope[0], 12.34);  // harbour side
    EXPECT_EQ(d->SeabedSlope[1], -5.0);
    EXPECT_EQ(FillSeabedPage(*d), (SeabedTexts{"12.34", "-5.0"}));
    StoreSeabedPage(*d, {"", "abc"});
    EXPECT_EQ(FillSeabedPage(*d), (SeabedTexts{"0.0", "0.0"}));
}

// A page over the installed table data/sj_keisu, filled from a reset design.
struct BearingPage : ::testing::Test {
    std::unique_ptr<DesignData> d = std::make_unique<DesignData>();
    BearingLayerValues v;
    BearingPage() {
        design::ResetDesignData(*d);
        d->WorkDir = KOSTRA_SOURCE_DIR "/data";
        FillBearingLayerPage(*d, v);
    }
    // Typing replaces the text and runs the box's change handling.
    void type(int box, const std::string& text) { SetBearingBoxText(*d, v, box, text); }
};

TEST_F(BearingPage, PhiLabelByFormula) {
    // sqrt(12 x 20) + 15 = 30.49, sqrt(20 x 20) + 15 = 35, sqrt(15 x 20) + 15 = 32.32: shown to
    // 0.1 degree with a second decimal 0.
    struct Case {
        const char* n;
        int formula;
        const char* phi;
    };
    // N is a whole number: 24.5, which the box refuses, gives no φ (not sqrt(12 x 24.5) + 15 =
    // 32.15), nor does text that is no number.
    const Case cases[] = {{"24.5", 0, ""},    {"2,5", 0, ""},     {"20", 0, "30.50"},
                          {"24", 0, "32.00"}, {"20", 3, "35.00"}, {"20", 4, "32.30"},
                          {"0", 0, "15.00"},  {"20", 1, "35.50"}, {"20", 5, "0.00"},
                          {"20", -1, "0.00"}};
    for (const Case& c : cases) {
        SelectPhiFormula(*d, v, c.formula);
        type(kMeanNBox, c.n);
        EXPECT_EQ(v.derived[kDerivedPhi], c.phi) << c.n << " / " << c.formula;
        EXPECT_EQ(v.bearing_texts[kPhiBox], "0.000") << "a box holding 0 keeps it";
    }
    // A negative mean N stops the derivation: the label keeps what it shows.
    SelectPhiFormula(*d, v, 0);
    type(kMeanNBox, "-3");
    EXPECT_EQ(v.derived[kDerivedPhi], "30.50");
}

TEST_F(BearingPage, FactorsOfTheEnteredAngle) {
    // Rows of data/sj_keisu: 30 gives 19.11 and 22.5, 39 gives 93.56 and 70.6; from 40 degrees
    // on 114 and 80; the table has row 0 (0.00, 1.0).
    struct Case {
        const char* phi;
        const char* nr;
        const char* nq;
    };
    const Case cases[] = {{"40", "114.00", "80.00"},
                          {"39.9", "93.56", "70.60"},
                          {"30.5", "19.11", "22.50"},
                          {"0", "0.00", "1.00"}};
    SelectPhiFormula(*d, v, kEnteredPhiFormula);
    for (const Case& c : cases) {
        type(kPhiBox, c.phi);
        EXPECT_EQ(v.derived[kDerivedNr], c.nr) << c.phi;
        EXPECT_EQ(v.derived[kDerivedNq], c.nq) << c.phi;
        EXPECT_TRUE(v.lookup_message.empty());
    }
    // Entry 5 leaves the entered angle alone when N changes; the factors follow box 3.
    type(kPhiBox, "-1");
    type(kMeanNBox, "20");
    EXPECT_EQ(v.bearing_texts[kPhiBox], "-1");
    EXPECT_EQ(v.derived[kDerivedPhi], "0.00");
}

TEST_F(BearingPage, NegativeBoxesTakeTheDerivedValues) {
    // Negative entries are kept while no angle is derived (entry 5, then a negative N).
    SelectPhiFormula(*d, v, kEnteredPhiFormula);
    type(kPhiBox, "-1");
    type(kNrBox, "-1");
    type(kNqBox, "0");
    type(kMeanNBox, "-5");
    SelectPhiFormula(*d, v, 0);
    EXPECT_EQ(v.bearing_texts[kPhiBox], "-1");
    type(kMeanNBox, "20");
    EXPECT_EQ(v.bearing_texts[kPhiBox], "30.500");
    EXPECT_EQ(v.derived[kDerivedNr], "19.11");  // row 30
    EXPECT_EQ(v.bearing_texts[kNrBox], "19.110");
    EXPECT_EQ(v.bearing_texts[kNqBox], "0") << "0 is kept until the arrow is pressed";
    CopyDerivedValue(*d, v, kDerivedNq);
    EXPECT_EQ(v.bearing_texts[kNqBox], "22.500");

    // sqrt(20 x 9) + 15 = 28.416: the label 28.40, the arrow gives 28.400.
    SelectPhiFormula(*d, v, 3);
    type(kMeanNBox, "9");
    EXPECT_EQ(v.derived[kDerivedPhi], "28.40");
    EXPECT_EQ(v.bearing_texts[kPhiBox], "30.500");
    CopyDerivedValue(*d, v, kDerivedPhi);
    EXPECT_EQ(v.bearing_texts[kPhiBox], "28.400");
    EXPECT_EQ(v.derived[kDerivedNr], "13.63");  // row 28 follows the new angle
}

TEST_F(BearingPage, LeavingABoxReformatsAllButTheOverburden) {
    for (int i : {0, 6, 10}) {
        type(i, "1.5");
        LeaveBearingBox(*d, v, i);
    }
    EXPECT_EQ(v.bearing_texts[kUnitWeightSandyBox], "1.500");
    EXPECT_EQ(v.bearing_texts[kOverburdenBox], "1.5");
    EXPECT_EQ(v.bearing_texts[kFrictionCoefBox], "1.500");
}

TEST_F(BearingPage, StoreRoundsTheMeanNHalfToEvenWithinSixteenBits) {
    const std::pair<const char*, int> cases[] = {{"12.5", 12},     {"13.5", 14},
                                                 {"12.51", 13},    {"-2.5", -2},
                                                 {"40000", 32767}, {"-40000", -32768}};
    for (const auto& [text, n] : cases) {
        type(kMeanNBox, text);
        StoreBearingLayerPage(v, *d);
        EXPECT_EQ(d->BearingMeanN, n) << text;
    }
    d->BearingMeanN = 15;
    FillBearingLayerPage(*d, v);
    EXPECT_EQ(v.bearing_texts[kMeanNBox], "15") << "a whole number shows no decimals";
    type(kMeanNBox, "16.0");
    LeaveBearingBox(*d, v, kMeanNBox);
    EXPECT_EQ(v.bearing_texts[kMeanNBox], "16");
}

TEST_F(BearingPage, StoreTakesEveryBoxAndTheUnitWeightOfTheKind) {
    for (int i = 0; i < kBearingBoxes; ++i) type(i, std::to_string(i + 1) + ".25");
    v.friction_option = kFrictionInputOption;
    v.formula_option = kNcoOption;
    v.negative_option = kTrapezoidReactionOption;
    SelectPhiFormula(*d, v, 4);
    for (int kind : {0, 1}) {
        v.kind_option = kind;
        StoreBearingLayerPage(v, *d);
        EXPECT_EQ(d->BearingKind, kind);
        EXPECT_EQ(d->BearingUnitWeight, kind == 0 ? 1.25 : 10.25);
    }
    EXPECT_EQ(d->BearingShapeFactor, 2.25);
    EXPECT_EQ(d->BearingMeanN, 3);  // 3.25
    EXPECT_EQ(d->BearingPhi, 4.25);
    EXPECT_EQ(d->BearingNr, 5.25);
    EXPECT_EQ(d->BearingNq, 6.25);
    EXPECT_EQ(d->BearingOverburden, 7.25);
    EXPECT_EQ(d->BearingCohesion, 8.25);
    EXPECT_EQ(d->BearingCohesionGrad, 9.25);
    EXPECT_EQ(d->FrictionMode, 0);
    EXPECT_EQ(d->FrictionCoef, 11.25);
    EXPECT_EQ(d->PhiFormula, 4);
    EXPECT_EQ(d->BearingFormula, 1);
    EXPECT_EQ(d->BearingNco, 12.25);
    EXPECT_EQ(d->NegEccentricRule, 1);

    // The fill brings them back, box 9 from the one unit weight; a formula code outside the
    // list selects no entry.
    d->PhiFormula = 9;
    BearingLayerValues back;
    FillBearingLayerPage(*d, back);
    EXPECT_EQ(back.kind_option, kClayeyOption);
    EXPECT_EQ(back.bearing_texts[kUnitWeightSandyBox], "10.250");
    EXPECT_EQ(back.bearing_texts[kUnitWeightClayeyBox], "10.250");
    EXPECT_EQ(back.phi_formula, -1);
    EXPECT_EQ(back.friction_option, kFrictionInputOption);
    EXPECT_EQ(back.formula_option, kNcoOption);
    EXPECT_EQ(back.negative_option, kTrapezoidReactionOption);
}

TEST_F(BearingPage, LayoutByKind) {
    const BearingFrameLayout sandy = BearingLayoutOfKind(0);
    const BearingFrameLayout clayey = BearingLayoutOfKind(1);
    EXPECT_EQ(sandy.shown, (std::array<bool, 6>{true, true, false, false, true, true}));
    EXPECT_EQ(sandy.frame5_top, 5580);
    EXPECT_EQ(clayey.shown, (std::array<bool, 6>{true, false, true, true, false, true}));
    EXPECT_EQ(clayey.frame5_top, 4320);
}

TEST_F(BearingPage, WithoutTheTableTheFactorsAreZeroAndTheMessageIsKept) {
    d->WorkDir = "/nonexistent/kostra";
    SelectPhiFormula(*d, v, 0);
    type(kPhiBox, "30");
    EXPECT_EQ(v.derived[kDerivedNr], "0.00");
    EXPECT_EQ(v.derived[kDerivedNq], "0.00");
    EXPECT_EQ(v.lookup_message,
              "支持力係数ﾌｧｲﾙ(sj_keisu)が読み込み出来ません。\n"
              "/nonexistent/kostra/sj_keisu: ファイルがありません");
}

TEST(DeriveBearingPhi, TheArrowsOfAFilledPage) {
    // Mean N 30, entry 0: sqrt(360) + 15 = 33.97, shown 34.0; row 34 gives 37.98 and 36.5.
    auto d = std::make_unique<DesignData>();
    design::ResetDesignData(*d);
    d->BearingMeanN = 30;
    d->PhiFormula = 0;
    d->WorkDir = "elsewhere";
    DeriveBearingPhi(*d, KOSTRA_SOURCE_DIR "/data");
    EXPECT_EQ(d->BearingPhi, 34.0);
    EXPECT_EQ(d->BearingNr, 37.98);
    EXPECT_EQ(d->BearingNq, 36.5);
    EXPECT_EQ(d->WorkDir, "elsewhere");
}

}  // namespace
}  // namespace kostra::pages
