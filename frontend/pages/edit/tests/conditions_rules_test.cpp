#include "frontend/pages/edit/conditions_rules.h"

#include <gtest/gtest.h>

#include <memory>

#include "examples/example_designs.h"

namespace kostra::pages {
namespace {

using design::DesignData;

std::unique_ptr<DesignData> reset_design() {
    auto d = std::make_unique<DesignData>();
    design::ResetDesignData(*d);
    return d;
}

TEST(ConditionsFill, ResetDesignFillsTheDefaultsAndStoresBackUnchanged) {
    auto d = reset_design();
    ConditionsPageValues v;
    FillConditionsPage(*d, v);
    EXPECT_EQ(v.basic_texts[kProjectName], "");
    EXPECT_EQ(v.shape_option, kBlockTypeOption);
    EXPECT_FALSE(v.design_strength_frame);
    EXPECT_EQ(v.basic_texts[kImprovementRatio], "100.0");
    const char* stresses[] = {"600.00", "900.00", "300.00", "450.00"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v.basic_texts[kAllowCompStressFirst + i], stresses[i]) << i;
    }
    const char* factors[] = {"1.2", "1.0", "1.2", "1.1", "2.5", "1.5", "1.2", "1.0"};
    for (int i = kSafetyFactorFirst; i <= kSafetyFactorLast; ++i) {
        EXPECT_EQ(v.basic_texts[i], factors[i - kSafetyFactorFirst]) << i;
    }
    EXPECT_EQ(v.basic_texts[kWaterUnitWeight], "10.100");
    for (int i = kCohesionBaseLevel; i <= kTideLevelLast; ++i) {
        EXPECT_EQ(v.basic_texts[i], "0.000") << i;
    }
    EXPECT_EQ(v.clay_option, kCompareFormulasOption);
    for (int i = 0; i <= kAtRestBox; ++i) EXPECT_FALSE(v.case_checks[i]) << i;

    // Seismic tab: both "直接入力", the factor boxes disabled.
    EXPECT_EQ(v.coef_option, kSeismicDirectOption);
    EXPECT_EQ(v.apparent_option, kApparentDirectOption);
    EXPECT_EQ(v.seismic_clay_option, kSeismicCompareFormulasOption);
    EXPECT_EQ(v.seismic_method_option, kLowerByStrengthOption);
    const bool enabled[] = {false, false, false, true, true, true, false, false, false};
    const char* texts[] = {"0.00", "0.0", "0.0", "0.00", "0.00", "0.00", "0.00", "0.0", "0.0"};
    for (int i = 0; i < kSeismicTextBoxes; ++i) {
        EXPECT_EQ(v.seismic_enabled[i], enabled[i]) << i;
        EXPECT_EQ(v.seismic_texts[i], texts[i]) << i;
    }
    EXPECT_TRUE(v.seismic_checks[kCompareSeabedBandCheck]);
    EXPECT_TRUE(v.seismic_checks[kCompareDeepLayersCheck]);

    auto stored = reset_design();
    StoreConditionsPage(v, *stored);
    EXPECT_TRUE(*stored == *d);
}

TEST(ConditionsFill, FillThenStoreKeepsEachExampleDesign) {
    for (const auto& e : examples::example_designs()) {
        auto d = reset_design();
        e.build(*d, KOSTRA_SOURCE_DIR "/data");
        auto stored = std::make_unique<DesignData>(*d);
        ConditionsPageValues v;
        FillConditionsPage(*d, v);
        StoreConditionsPage(v, *stored);
        EXPECT_TRUE(*stored == *d) << e.name;
    }
}

// The grid is tide-level major; a tick means studied (CaseSkip 0).
TEST(ConditionsStore, CaseGridGivesTheSkipFlags) {
    struct Case {
        const char* name;
        std::vector<int> ticked;
        std::array<int, 4> tide;
        int wave;
        int seismic;
    };
    const Case cases[] = {
        {"none", {}, {1, 1, 1, 1}, 1, 1},
        {"H.W.L. wave crest", {0}, {0, 1, 1, 1}, 0, 1},
        // One of each pair of columns: the wave flag reads columns 0 and 1 only, the seismic
        // flag 2 and 3 only.
        {"L.W.L. wave trough", {5}, {1, 0, 1, 1}, 0, 1},
        {"H.W.L. seismic sea side", {2}, {0, 1, 1, 1}, 1, 0},
        {"任意潮位 harbour side", {15}, {1, 1, 1, 0}, 1, 0},
        {"all", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        auto d = reset_design();
        ConditionsPageValues v;
        FillConditionsPage(*d, v);
        for (int i : c.ticked) v.case_checks[i] = true;
        StoreConditionsPage(v, *d);
        for (int t = 0; t < 4; ++t) EXPECT_EQ(d->TideSkip[t], c.tide[t]) << c.name << " " << t;
        EXPECT_EQ(d->WaveSkip, c.wave) << c.name;
        EXPECT_EQ(d->SeismicSkip, c.seismic) << c.name;
        if (c.ticked.size() == 1) {
            const int i = c.ticked[0];
            EXPECT_EQ(d->CaseSkip[i / 4][i % 4], 0) << c.name;
        }
    }
}

TEST(ConditionsShape, TangentShowsTheDesignStrengthAndLeavesTheAllowableStresses) {
    auto d = reset_design();
    d->DesignStrength = {1500.0, 2000.0};
    ConditionsPageValues v;
    FillConditionsPage(*d, v);
    SelectConditionsOption(v, *d, kTangentOption);
    EXPECT_TRUE(v.design_strength_frame);
    EXPECT_STREQ(StressCaptions(true).frame, "設計基準強度（kN/m2）");
    EXPECT_EQ(v.basic_texts[kAllowCompStressFirst], "1500.00");
    EXPECT_EQ(v.basic_texts[kAllowCompStressFirst + 1], "2000.00");

    // What was typed in box 1 is replaced by the stored value at the next shape click.
    v.basic_texts[kAllowCompStressFirst] = "1234";
    SelectConditionsOption(v, *d, kBlockTypeOption);
    EXPECT_EQ(v.basic_texts[kAllowCompStressFirst], "600.00");
    SelectConditionsOption(v, *d, kTangentOption);
    EXPECT_EQ(v.basic_texts[kAllowCompStressFirst], "1500.00");
    // A click on the selected button runs no rule.
    v.basic_texts[kAllowCompStressFirst] = "1777";
    SelectConditionsOption(v, *d, kTangentOption);
    EXPECT_EQ(v.basic_texts[kAllowCompStressFirst], "1777");

    v.basic_texts[kAllowShearStressFirst] = "1";  // hidden shear box: not stored under 接円式
    StoreConditionsPage(v, *d);
    EXPECT_EQ(d->ImprovementType, 2);
    EXPECT_EQ(d->DesignStrength[0], 1777.0);
    EXPECT_EQ(d->AllowCompStress[0], 600.0);
    EXPECT_EQ(d->AllowShearStress[0], 300.0);
}

// A code outside 0 to 2 keeps the selection; boxes 1 to 4 follow the selected option, and the
// store writes the selected option's code into the field the boxes showed.
TEST(ConditionsShape, CodeOutsideTheOptionsFollowsTheSelectedOption) {
    for (int code : {-1, 5}) {
        auto tangent = reset_design();
        tangent->ImprovementType = 2;
        tangent->DesignStrength = {1500.0, 2000.0};
        ConditionsPageValues v;
        FillConditionsPage(*tangent, v);

        auto d = reset_design();
        d->ImprovementType = static_cast<design::Int>(code);
        d->DesignStrength = {1100.0, 1200.0};
        FillConditionsPage(*d, v);
        EXPECT_EQ(v.shape_option, kTangentOption) << code;
        EXPECT_EQ(v.basic_texts[kAllowCompStressFirst], "1100.00") << code;
        StoreConditionsPage(v, *d);
        EXPECT_EQ(d->ImprovementType, 2) << code;
        EXPECT_EQ(d->DesignStrength[0], 1100.0) << code;
        EXPECT_EQ(d->AllowCompStress[0], 600.0) << code;

        // No option selected yet (the first fill): the allowable stresses, the code kept.
        ConditionsPageValues fresh;
        auto e = reset_design();
        e->ImprovementType = static_cast<design::Int>(code);
        e->AllowCompStress = {610.0, 910.0};
        FillConditionsPage(*e, fresh);
        EXPECT_EQ(fresh.shape_option, -1) << code;
        EXPECT_EQ(fresh.basic_texts[kAllowCompStressFirst], "610.00") << code;
        fresh.basic_texts[kAllowCompStressFirst] = "620";
        StoreConditionsPage(fresh, *e);
        EXPECT_EQ(e->ImprovementType, code);
        EXPECT_EQ(e->AllowCompStress[0], 620.0) << code;
        EXPECT_EQ(e->DesignStrength[0], 0.0) << code;
    }
}

TEST(ConditionsBoxes, LeavingABoxReformatsByItsIndex) {
    struct Case {
        int index;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        // Every digit kept where the format would drop one (the box shows 1.3 and 600.13).
        {12, "1.26", "1.26"},    {13, "abc", "0.0"}, {1, "600.125", "600.125"},
        {20, " 10.1", "10.100"}, {26, "1,5", "1.0"}, {0, " 業務 ", " 業務 "},
    };
    for (const Case& c : cases) {
        ConditionsPageValues v;
        v.basic_texts[c.index] = c.typed;
        LeaveConditionsBox(v, c.index);
        EXPECT_EQ(v.basic_texts[c.index], c.shown) << c.index << " " << c.typed;
    }
    // A store after leaving keeps the value typed, not the one shown; the project name keeps
    // its blanks.
    auto d = reset_design();
    ConditionsPageValues v;
    FillConditionsPage(*d, v);
    v.basic_texts[SafetyFactorBox(0, 0)] = "1.26";
    LeaveConditionsBox(v, SafetyFactorBox(0, 0));
    v.basic_texts[kProjectName] = "  防波堤 ";
    StoreConditionsPage(v, *d);
    EXPECT_EQ(d->SafetyFactor[0][0], 1.26);
    EXPECT_EQ(d->ProjectName, "  防波堤 ");
}

// The product of the factors as their boxes show them (0.00, 0.0, 0.0), to 0.01, worked by hand:
// 0.15 × 1.0 × 1.2 = 0.18; 0.13 × 1.2 × 1.2 = 0.1872 → 0.19; 1.25 typed shows 1.3: 0.15 × 1.3 =
// 0.195 → 0.20 (not 0.1875 → 0.19 of the typed figure), 1.24 shows 1.2: 0.18 (not 0.186 →
// 0.19); 0.154 shows 0.15; 0.35 × 1.5 = 0.525 → 0.53 (binary 0.5249999… must not show 0.52);
// an overflow shows 0.00.
TEST(ConditionsSeismic, ProductRule) {
    struct Case {
        const char* a;
        const char* b;
        const char* c;
        const char* product;
    };
    const Case cases[] = {
        {"0.15", "1.0", "1.2", "0.18"},  {"0.13", "1.2", "1.2", "0.19"},
        {"", "1.2", "1.2", "0.00"},      {"0.15", "1.25", "1.0", "0.20"},
        {"0.15", "1.24", "1.0", "0.18"}, {"0.154", "1.0", "1.0", "0.15"},
        {"0.35", "1.5", "1.0", "0.53"},  {"1e200", "1e200", "1", "0.00"},
    };
    for (const Case& c : cases) {
        for (int first : {0, 6}) {
            ConditionsPageValues v;
            const int coef = first == 0 ? 3 : 4;
            v.seismic_texts[first] = c.a;
            v.seismic_texts[first + 1] = c.b;
            v.seismic_texts[first + 2] = c.c;
            ChangeSeismicBox(v, first + 2);
            EXPECT_EQ(v.seismic_texts[coef], c.product) << c.a << " " << first;
            EXPECT_EQ(v.seismic_texts[first == 0 ? 4 : 3], "") << "the other column stays";
        }
    }
    EXPECT_EQ(ShownSeismicProduct(0.15, 1.2, 1.0), 0.18);

    // Box 3, 4 or 5 changing runs nothing.
    ConditionsPageValues v;
    v.seismic_texts = {"0.2", "1.0", "1.0", "0.5", "", "", "", "", ""};
    for (int i : {3, 4, 5}) ChangeSeismicBox(v, i);
    EXPECT_EQ(v.seismic_texts[kDesignSeismicEarth], "0.5");

    // Leaving box 1 with 0.125 (its box shows 0.1) keeps 0.125; the product is that of the
    // factors shown, 0.2 × 0.1 × 1.0 = 0.02 (not 0.025 → 0.03 of the typed figure).
    v.seismic_texts[kEarthGroundClassCoef] = "0.125";
    ChangeSeismicBox(v, kEarthGroundClassCoef);
    EXPECT_EQ(v.seismic_texts[kDesignSeismicEarth], "0.02");
    LeaveSeismicBox(v, kEarthGroundClassCoef);
    EXPECT_EQ(v.seismic_texts[kEarthGroundClassCoef], "0.125");
    EXPECT_EQ(v.seismic_texts[kDesignSeismicEarth], "0.02");
}

TEST(ConditionsSeismic, StoredCoefficientFillsOverTheProductAndDisabledBoxesAreStored) {
    auto d = reset_design();
    d->SeismicCoefMode = 1;
    d->RegionalCoef = {0.15, 0.13};
    d->GroundClassCoef = {1.0, 1.2};
    d->ImportanceCoef = {1.2, 1.2};
    d->DesignSeismicEarth = 0.20;
    d->DesignSeismicInertia = 0.19;
    d->ApparentSeismicMethod = 1;
    d->ApparentSeismicValue = 0.25;
    ConditionsPageValues v;
    FillConditionsPage(*d, v);
    EXPECT_EQ(v.seismic_texts[kDesignSeismicEarth], "0.20");
    EXPECT_EQ(v.seismic_texts[kDesignSeismicInertia], "0.19");
    const bool enabled[] = {true, true, true, false, false, false, true, true, true};
    for (int i = 0; i < kSeismicTextBoxes; ++i) EXPECT_EQ(v.seismic_enabled[i], enabled[i]) << i;

    // Back to "直接入力": boxes 3 and 4 keep their texts; the disabled factor and apparent boxes
    // are stored as they show.
    SelectSeismicOption(v, kSeismicDirectOption);
    EXPECT_EQ(v.seismic_texts[kDesignSeismicEarth], "0.20");
    v.seismic_texts[kEarthRegionalCoef] = "0.3";
    v.seismic_texts[kApparentSeismicValue] = "0.4";
    auto stored = std::make_unique<DesignData>(*d);
    StoreConditionsPage(v, *stored);
    EXPECT_EQ(stored->SeismicCoefMode, 0);
    EXPECT_EQ(stored->RegionalCoef[0], 0.3);
    EXPECT_EQ(stored->DesignSeismicEarth, 0.20);
    EXPECT_EQ(stored->ApparentSeismicMethod, 1);
    EXPECT_EQ(stored->ApparentSeismicValue, 0.4);
    EXPECT_EQ(stored->SeismicOption3, d->SeismicOption3);
}

TEST(ConditionsSeismic, OptionsStoreTheirCodes) {
    // ClaySeismicMethod 0 to 3 on the buttons 12, 13, 6, 7; apparent method 0 to 3 on 2 to 5.
    const int method_buttons[] = {12, 13, 6, 7};
    for (int code = 0; code < 4; ++code) {
        auto d = reset_design();
        d->ClaySeismicMethod = static_cast<design::Int>(code);
        d->ApparentSeismicMethod = static_cast<design::Int>(code);
        d->ClayFormulaSeismic = 1;
        ConditionsPageValues v;
        FillConditionsPage(*d, v);
        EXPECT_EQ(v.seismic_method_option, method_buttons[code]);
        EXPECT_EQ(v.apparent_option, 2 + code);
        EXPECT_EQ(v.seismic_enabled[kApparentSeismicValue], code == 0);
        EXPECT_EQ(v.seismic_clay_option, 11);
        auto back = reset_design();
        StoreConditionsPage(v, *back);
        EXPECT_EQ(back->ClaySeismicMethod, code);
        EXPECT_EQ(back->ApparentSeismicMethod, code);
        EXPECT_EQ(back->ClayFormulaSeismic, 1);
    }
}

TEST(ConditionsSeismic, HintsAndTheFigure) {
    using S = SeismicHintSource;
    ConditionsPageValues v;
    // hint_no starts at 0: the frame "設計震度" leaves the status bar.
    EXPECT_FALSE(MoveOverSeismicControl(v, S::Frame, 0));
    EXPECT_EQ(*MoveOverSeismicControl(v, S::CheckBox, 1),
              "上限・下限値のうち下限が上限より小さくなる場合は下限に上限値を採用する");
    EXPECT_FALSE(MoveOverSeismicControl(v, S::Frame, 7));
    EXPECT_FALSE(v.figure_shown);
    EXPECT_FALSE(MoveOverSeismicControl(v, S::Frame, 4));
    EXPECT_TRUE(v.figure_shown);
    EXPECT_EQ(v.hint_no, 4);
    // Now "設計震度" blanks the hint a check box left.
    EXPECT_EQ(*MoveOverSeismicControl(v, S::Frame, 0), " ");
    EXPECT_FALSE(MoveOverSeismicControl(v, S::Option, 3));
    EXPECT_EQ(v.hint_no, 4);
    MoveOverSeismicControl(v, S::Option, 11);
    EXPECT_EQ(v.hint_no, 11);
    EXPECT_TRUE(MoveOverSeismicControl(v, S::CheckBox, 0)->starts_with("上限・下限値ともに"));
    // A fill keeps the figure.
    auto d = reset_design();
    FillConditionsPage(*d, v);
    EXPECT_TRUE(v.figure_shown);
}

}  // namespace
}  // namespace kostra::pages
