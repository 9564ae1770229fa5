#include "frontend/pages/edit/external_forces_rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "examples/example_designs.h"
#include "frontend/data/condition_file.h"
#include "frontend/data/number_text.h"
#include "frontend/pages/edit/conditions_rules.h"

namespace kostra::pages {
namespace {

using design::DesignData;
namespace Body = design::BodyReactionSlot;
namespace Wave = design::WaveForceSlot;

std::unique_ptr<DesignData> reset_design() {
    auto d = std::make_unique<DesignData>();
    design::ResetDesignData(*d);
    return d;
}

// A value of its own for every field the tab edits, exact in three decimals.
double distinct(int a, int b, int k) {
    return 1000.0 * a + 100.0 * b + k + 0.125;
}

constexpr int kBodySlots[] = {Body::DistributionWidth, Body::DispersionAngle, Body::GroundReaction};
constexpr int kWaveSlots[] = {
    Wave::WavePressure,      Wave::WavePressurePosition,     Wave::Uplift,
    Wave::UpliftPosition,    Wave::DynamicPressure,          Wave::DynamicPressurePosition,
    Wave::VerticalComponent, Wave::VerticalComponentPosition};

std::unique_ptr<DesignData> distinct_design() {
    auto d = reset_design();
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < 3; ++i) {
            d->ExternalForces[c][i] = {"外力" + std::to_string(10 * c + i), distinct(c, i, 1),
                                       distinct(c, i, 2), distinct(c, i, 3), distinct(c, i, 4)};
        }
    }
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            for (int s : kBodySlots) d->BodyReactions[t][c][s] = distinct(t, c, s);
            for (int s : kWaveSlots) d->WaveForces[t][c][s] = distinct(t, c, s);
        }
    }
    return d;
}

// Every pair of the table filled, then stored, in the order a designer visits them.
void visit_every_pair(ExternalForcesValues& v, DesignData& d) {
    for (int t : {1, 2, 3, 0}) {
        chooseTide(v, d, t);
        chooseCaseGroup(v, d, kSeismicGroupOption);
        chooseCaseGroup(v, d, kWaveGroupOption);
    }
}

// txt_gm19(15c + 5i + k); txt_gm20 by the table of the group. Box 23 is X of seismic row 2:
// distinct(1, 1, 3) = 1000 + 100 + 3 + 0.125; box 14 is Y of wave row 3: distinct(0, 2, 4) =
// 204.125; box 2 shows the held angle plus 30.
TEST(ExternalForcesFill, EveryBoxShowsItsFieldAndAStoreGivesTheDesignBack) {
    auto d = distinct_design();
    ExternalForcesValues v;
    FillExternalForcesTab(*d, v);
    EXPECT_EQ(v.force_texts[ForceBox(1, 1, kForceX)], "1103.125");
    EXPECT_EQ(v.force_texts[ForceBox(0, 2, kForceY)], "204.125");
    EXPECT_EQ(v.force_texts[ForceBox(1, 2, kForceName)], "外力12");
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < 3; ++i) {
            for (int k = 1; k < 5; ++k) {
                EXPECT_EQ(v.force_texts[ForceBox(c, i, k)],
                          design::format_number(distinct(c, i, k), "###0.000"));
            }
        }
    }
    EXPECT_EQ(v.load_texts[kDispersionAngle], "33.125");  // angle of (0, 0): 3.125 + 30

    struct Box {
        int box;
        int c;  // load case of the wave group; the seismic group adds 2
        int slot;
    };
    const Box wave[] = {{0, 0, Body::GroundReaction},
                        {1, 0, Body::DistributionWidth},
                        {3, 1, Body::GroundReaction},
                        {4, 1, Body::DistributionWidth}};
    const Box waves[] = {{6, 0, Wave::WavePressure},
                         {7, 0, Wave::WavePressurePosition},
                         {8, 0, Wave::Uplift},
                         {9, 0, Wave::UpliftPosition},
                         {10, 1, Wave::WavePressure},
                         {11, 1, Wave::WavePressurePosition},
                         {12, 1, Wave::Uplift},
                         {13, 1, Wave::UpliftPosition},
                         {14, 0, Wave::VerticalComponent},
                         {15, 0, Wave::VerticalComponentPosition}};
    const Box dynamic[] = {{6, 2, Wave::DynamicPressure},
                           {7, 2, Wave::DynamicPressurePosition},
                           {10, 3, Wave::DynamicPressure},
                           {11, 3, Wave::DynamicPressurePosition}};
    for (int t = 0; t < 4; ++t) {
        for (int g : {kWaveGroup, kSeismicGroup}) {
            FillLoadTable(*d, v, t, g);
            for (const Box& b : wave) {
                EXPECT_EQ(v.load_texts[b.box],
                          design::format_number(distinct(t, b.c + g, b.slot), "###0.000"))
                    << t << g << b.box;
            }
            EXPECT_EQ(
                v.load_texts[kReactionBoxesPerCase + kDispersionAngle],
                design::format_number(distinct(t, g + 1, Body::DispersionAngle) + 30, "###0.000"));
            if (g == kWaveGroup) {
                for (const Box& b : waves) {
                    EXPECT_EQ(v.load_texts[b.box],
                              design::format_number(distinct(t, b.c, b.slot), "###0.000"))
                        << t << b.box;
                }
            } else {
                for (const Box& b : dynamic) {
                    EXPECT_EQ(v.load_texts[b.box],
                              design::format_number(distinct(t, b.c, b.slot), "###0.000"))
                        << t << b.box;
                }
                for (int i : {8, 9, 12, 13, 14, 15}) EXPECT_EQ(v.load_texts[i], "0.000") << i;
            }
        }
    }

    // Stored into a new design, pair by pair: every field comes back but the vertical component
    // of load case 1, which the page never writes.
    auto back = reset_design();
    ExternalForcesValues w;
    FillExternalForcesTab(*d, w);
    StoreExternalForcesTab(w, *back);
    for (int t = 0; t < 4; ++t) {
        for (int g : {kWaveGroup, kSeismicGroup}) {
            FillLoadTable(*d, w, t, g);
            StoreLoadTable(w, *back, t, g);
        }
    }
    EXPECT_TRUE(back->ExternalForces == d->ExternalForces);
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            for (int s : kBodySlots) {
                EXPECT_EQ(back->BodyReactions[t][c][s], d->BodyReactions[t][c][s]) << t << c << s;
            }
            for (int s : kWaveSlots) {
                const bool written =
                    s != Wave::VerticalComponent && s != Wave::VerticalComponentPosition
                        ? (s == Wave::DynamicPressure || s == Wave::DynamicPressurePosition) ==
                              (c >= 2)
                        : c == 0;
                EXPECT_EQ(back->WaveForces[t][c][s], written ? d->WaveForces[t][c][s] : 0.0)
                    << t << c << s;
            }
        }
    }
}

// The count is the last row with a vertical or horizontal force, so that the calculation, which
// applies rows 1 to n, reaches every force in use.
TEST(ExternalForcesStore, CountsReachTheLastRowInUse) {
    struct Case {
        const char* name;
        std::vector<int> boxes;  // boxes typed "5"
        int wave;
        int seismic;
    };
    const Case cases[] = {
        {"names and points only", {3, 4, 8, 18, 29}, 0, 0},
        {"wave rows 1 and 2", {1, 7}, 2, 0},
        {"wave row 2 alone", {6}, 2, 0},
        {"seismic row 3, horizontal only", {27}, 0, 3},
    };
    for (const Case& c : cases) {
        auto d = reset_design();
        ExternalForcesValues v;
        FillExternalForcesTab(*d, v);
        for (int i = 0; i < 30; i += 5) v.force_texts[i] = "名称";
        for (int i : c.boxes) v.force_texts[i] = "5";
        StoreExternalForcesTab(v, *d);
        EXPECT_EQ(d->PageOption1, c.wave) << c.name;
        EXPECT_EQ(d->PageOption2, c.seismic) << c.name;
    }
}

TEST(ExternalForcesBoxes, NamesAreTrimmedByTheStoreAndNumbersReadTheirLeadingNumber) {
    auto d = reset_design();
    ExternalForcesValues v;
    FillExternalForcesTab(*d, v);
    v.force_texts[ForceBox(0, 1, kForceName)] = "  上載荷重 ";
    LeaveExternalForceBox(v, ForceBox(0, 1, kForceName));
    EXPECT_EQ(v.force_texts[ForceBox(0, 1, kForceName)], "  上載荷重 ");
    // Longer than the typing limit, as a file may bring it: stored whole.
    v.force_texts[ForceBox(1, 1, kForceName)] =
        "一二三四五六七八九十一二三四五六七八九十一二三四五";
    v.force_texts[ForceBox(0, 1, kForceVertical)] = "12.5abc";
    LeaveExternalForceBox(v, ForceBox(0, 1, kForceVertical));
    EXPECT_EQ(v.force_texts[ForceBox(0, 1, kForceVertical)], "12.500");
    v.force_texts[ForceBox(0, 1, kForceHorizontal)] = "abc";
    LeaveExternalForceBox(v, ForceBox(0, 1, kForceHorizontal));
    EXPECT_EQ(v.force_texts[ForceBox(0, 1, kForceHorizontal)], "0.000");
    v.force_texts[ForceBox(0, 1, kForceX)] = "12.5abc";  // stored without leaving the box
    StoreExternalForcesTab(v, *d);
    EXPECT_EQ(d->ExternalForces[0][1].Name, "上載荷重");
    EXPECT_EQ(d->ExternalForces[0][1].VerticalForce, 12.5);
    EXPECT_EQ(d->ExternalForces[0][1].HorizontalForce, 0.0);
    EXPECT_EQ(d->ExternalForces[0][1].X, 12.5);
    EXPECT_EQ(d->ExternalForces[1][1].Name, v.force_texts[ForceBox(1, 1, kForceName)]);
    FillExternalForcesTab(*d, v);
    EXPECT_EQ(v.force_texts[ForceBox(0, 1, kForceName)], "上載荷重");
    EXPECT_EQ(v.force_texts[ForceBox(0, 1, kForceX)], "12.500");
}

TEST(LoadTable, NewDesignShowsThirtyDegreesInEveryPair) {
    auto d = reset_design();
    ExternalForcesValues v;
    for (int t = 0; t < 4; ++t) {
        for (int g : {kWaveGroup, kSeismicGroup}) {
            FillLoadTable(*d, v, t, g);
            for (int i = 0; i < kLoadTableBoxes; ++i) {
                const bool angle =
                    i == kDispersionAngle || i == kReactionBoxesPerCase + kDispersionAngle;
                EXPECT_EQ(v.load_texts[i], angle ? "30.000" : "0.000") << t << g << i;
            }
        }
    }
}

// The angle is held less 30: 45 typed on L.W.L. stores 15 into (1, 1), and the condition file
// carries 15; a 0 typed (or letters) holds -30 and shows 0.000 again.
TEST(LoadTable, DispersionAngleIsHeldLessThirty) {
    auto d = reset_design();
    ExternalForcesValues v;
    FillExternalForcesTab(*d, v);
    chooseTide(v, *d, 1);
    v.load_texts[kReactionBoxesPerCase + kDispersionAngle] = "45";
    v.load_texts[kDispersionAngle] = "0";
    StoreExternalForcesTab(v, *d);
    EXPECT_EQ(d->BodyReactions[1][1][Body::DispersionAngle], 15.0);
    EXPECT_EQ(d->BodyReactions[1][0][Body::DispersionAngle], -30.0);
    FillExternalForcesTab(*d, v);
    EXPECT_EQ(v.load_texts[kDispersionAngle], "0.000");
    EXPECT_EQ(v.load_texts[kReactionBoxesPerCase + kDispersionAngle], "45.000");
    chooseCaseGroup(v, *d, kSeismicGroupOption);
    v.load_texts[kDispersionAngle] = "abc";
    chooseCaseGroup(v, *d, kWaveGroupOption);
    EXPECT_EQ(d->BodyReactions[1][2][Body::DispersionAngle], -30.0);
}

// A switch stores the pair on show, then fills the new one; the seismic group writes no wave
// field, and the vertical component of load case 1 is never written.
TEST(LoadTable, SwitchesStoreThePairLeftAndFillTheNewOne) {
    auto d = reset_design();
    d->WaveForces[0][2][Wave::DynamicPressure] = 85.3;
    d->WaveForces[0][3][Wave::DynamicPressure] = 86.4;
    d->WaveForces[2][0][Wave::VerticalComponent] = 7.5;
    ExternalForcesValues v;
    FillExternalForcesTab(*d, v);

    v.load_texts[kFirstResultant] = "980";
    chooseCaseGroup(v, *d, kSeismicGroupOption);
    EXPECT_EQ(d->WaveForces[0][0][Wave::WavePressure], 980.0);
    EXPECT_EQ(v.group, kSeismicGroup);
    EXPECT_EQ(v.load_texts[kFirstResultant], "85.300");
    EXPECT_EQ(v.load_texts[kSecondResultant], "86.400");
    for (int i : {8, 9, 12, 13, 14, 15}) EXPECT_FALSE(LoadTableBoxShown(kSeismicGroup, i)) << i;
    for (int i : {0, 5, 6, 7, 10, 11}) EXPECT_TRUE(LoadTableBoxShown(kSeismicGroup, i)) << i;
    EXPECT_FALSE(LoadTableLabelShown(kSeismicGroup, 5));
    EXPECT_FALSE(LoadTableLabelShown(kSeismicGroup, 6));
    EXPECT_TRUE(LoadTableLabelShown(kSeismicGroup, 7));
    EXPECT_STREQ(LoadTableCaption(kSeismicGroup, 7), "（鉛直成分）");
    EXPECT_STREQ(LoadTableCaption(kSeismicGroup, 4), "動水圧合力(kN/m)");
    EXPECT_STREQ(LoadTableCaption(kSeismicGroup, 1), "港内");
    EXPECT_STREQ(LoadTableCaption(kWaveGroup, 2), "波山");

    // The same option again: nothing stored, nothing filled.
    v.load_texts[kFirstResultantPosition] = "-4.36";
    chooseCaseGroup(v, *d, kSeismicGroupOption);
    EXPECT_EQ(v.load_texts[kFirstResultantPosition], "-4.36");

    // A tab change under 地震時 stores load cases 2 and 3 of H.W.L. and no wave field; the
    // hidden boxes are not read.
    const auto waves_before = d->WaveForces[0];
    v.load_texts[kGroundReaction] = "300";
    v.load_texts[kFirstUplift] = "999";
    v.load_texts[kVerticalComponent] = "999";
    chooseTide(v, *d, 2);
    EXPECT_EQ(d->WaveForces[0][2][Wave::DynamicPressurePosition], -4.36);
    EXPECT_EQ(d->BodyReactions[0][2][Body::GroundReaction], 300.0);
    EXPECT_EQ(d->WaveForces[0][0], waves_before[0]);
    EXPECT_EQ(d->WaveForces[0][1], waves_before[1]);
    EXPECT_EQ(v.tide, 2);
    EXPECT_EQ(v.group, kSeismicGroup);

    // The vertical component on H.W.L. 波圧時, then H.H.W.L.: (0, 0) holds it, the box shows (2,
    // 0).
    chooseTide(v, *d, 0);
    chooseCaseGroup(v, *d, kWaveGroupOption);
    v.load_texts[kVerticalComponent] = "15";
    v.load_texts[kVerticalComponentPosition] = "8";
    chooseTide(v, *d, 2);
    EXPECT_EQ(d->WaveForces[0][0][Wave::VerticalComponent], 15.0);
    EXPECT_EQ(d->WaveForces[0][0][Wave::VerticalComponentPosition], 8.0);
    EXPECT_EQ(v.load_texts[kVerticalComponent], "7.500");
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(d->WaveForces[t][1][Wave::VerticalComponent], 0.0) << t;
        EXPECT_EQ(d->WaveForces[t][1][Wave::VerticalComponentPosition], 0.0) << t;
    }
}

TEST(LoadTable, LeavingABoxReformatsItAndBoxes14And15CarryTheHint) {
    ExternalForcesValues v;
    v.load_texts[kDispersionAngle] = "45.25x";
    EXPECT_FALSE(LeaveLoadTableBox(v, kDispersionAngle));
    EXPECT_EQ(v.load_texts[kDispersionAngle], "45.250");
    for (int i : {kVerticalComponent, kVerticalComponentPosition}) {
        EXPECT_EQ(EnterLoadTableBox(i), kVerticalComponentHint);
        v.load_texts[i] = "";
        EXPECT_EQ(LeaveLoadTableBox(v, i), std::string(60, ' '));
        EXPECT_EQ(v.load_texts[i], "0.000");
    }
    EXPECT_FALSE(EnterLoadTableBox(kSecondUpliftPosition));
    // The reaction and width boxes clear the hint they gave when left.
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(LeaveLoadTableBox(v, i), std::string(60, ' ')) << i;
    for (int i : {2, 5, 6, 15, -1, 16}) {
        EXPECT_EQ(ReactionBoxHint(kWaveGroup, i), "") << i;
    }
}

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Filling the page, visiting every tide tab and both groups and storing changes no byte of the
// condition file of an example.
TEST(ExternalForcesFill, EveryPairVisitedKeepsEachExampleByteForByte) {
    for (const auto& e : examples::example_designs()) {
        auto d = reset_design();
        e.build(*d, KOSTRA_SOURCE_DIR "/data");
        ConditionsPageValues v;
        FillConditionsPage(*d, v);
        visit_every_pair(v.forces, *d);
        StoreConditionsPage(v, *d);
        EXPECT_EQ(design::ConditionFile::write(*d),
                  file_bytes(KOSTRA_SOURCE_DIR "/examples/" + e.name + ".KQD"))
            << e.name;
    }
}

}  // namespace
}  // namespace kostra::pages
