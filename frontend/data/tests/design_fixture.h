#pragma once
// A design with a distinct value in every field that the files carry, so a field read into the
// wrong place shows. Values are short decimals that the 15-digit text reproduces exactly.
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/field_domains.h"
#include "common/text_file.h"
#include "frontend/data/block_file.h"
#include "frontend/data/design_data.h"

namespace kostra::design::testdata {

inline std::unique_ptr<DesignData> fresh_design() {
    auto d = std::make_unique<DesignData>();
    ResetDesignData(*d);
    return d;
}

inline std::unique_ptr<DesignData> full_design() {
    auto d = fresh_design();
    double next = 0.25;
    auto v = [&next] { return next += 1.125; };
    Int n = 0;
    auto i = [&n] { return ++n; };
    d->DataTitle = "防波堤 検討, 断面 A";
    d->DateWords = {6, 5, 4};
    d->TimeWords = {3, 2, 1};
    d->ProjectName = "ＫＯＳＴＲＡ港, 第2期 ㎡ ﾃｽﾄ";
    d->TideSkip = {0, 1, 0, 1};
    d->WaveSkip = 0;
    d->SeismicSkip = 1;
    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < 4; ++c) d->CaseSkip[t][c] = static_cast<Int>((t + c) % 2);
    d->ImprovementType = 2;
    d->ImprovementRatio = 78.5;
    for (double& x : d->TideLevelValue) x = v();
    d->WaterUnitWeight = 10.3;
    d->CohesionBaseLevel = -12.5;
    // Free integers distinct; option codes within their values, neighbours differing.
    for (Int* p : {&d->SeismicOption3, &d->BodyLevelCode, &d->BodyLevelFlag, &d->PageOption1,
                   &d->PageOption2, &d->BearingKind, &d->BearingMeanN})
        *p = static_cast<Int>(i() + 1);
    d->ClayFormulaNormal = 1;
    d->AtRestInWave = 0;
    d->SeismicCoefMode = 1;
    d->ApparentSeismicMethod = 3;
    d->ClayFormulaSeismic = 0;
    d->ClaySeismicMethod = 2;
    d->CompareSeabedBand = 0;
    d->CompareDeepLayers = 1;
    d->PhiFormula = 4;
    d->FrictionMode = 0;
    d->BearingFormula = 1;
    d->NegEccentricRule = 0;
    for (auto& p : d->SafetyFactor)
        for (double& x : p) x = v();
    for (auto* p : {&d->AllowCompStress, &d->AllowShearStress, &d->DesignStrength, &d->RegionalCoef,
                    &d->GroundClassCoef, &d->ImportanceCoef, &d->SeabedSlope})
        for (double& x : *p) x = v();
    for (double* p : {&d->DesignSeismicEarth,
                      &d->ApparentSeismicValue,
                      &d->DesignSeismicInertia,
                      &d->BodyLevelValue,
                      &d->PlacementRef,
                      &d->BodyDim2,
                      &d->BodyWidth,
                      &d->BodyBottom,
                      &d->ShortWallDs,
                      &d->ShortWallLs,
                      &d->BodyBs,
                      &d->LongWallDl,
                      &d->LongWallLl,
                      &d->LongWallBl1,
                      &d->LongWallBl2,
                      &d->BearingUnitWeight,
                      &d->BearingShapeFactor,
                      &d->BearingPhi,
                      &d->BearingNr,
                      &d->BearingNq,
                      &d->BearingCohesion,
                      &d->BearingCohesionGrad,
                      &d->FrictionCoef,
                      &d->BearingNco})
        *p = -v();
    for (auto* p : {&d->BodyTopLevels, &d->BodyBottomLevels})
        for (double& x : *p) x = v();
    d->ActionPoints[0].n = 4;
    d->ActionPoints[1].n = 15;
    for (auto& side : d->ActionPoints)
        for (int j = 0; j < 15; ++j) {
            side.X[j] = v();
            side.Y[j] = -v();
        }
    d->LayerCountCopies = {3, 14, 3, 14};  // as the writer gives them
    for (auto& g : d->ExternalForces)
        for (auto& f : g) {
            f.Name = "外力," + std::to_string(i());
            f.VerticalForce = v();
            f.HorizontalForce = -v();
            f.X = v();
            f.Y = -v();
        }
    d->ExternalForces[1][2].Name.clear();  // written as blanks
    for (auto& side : d->SoilRows)
        for (auto& r : side) {
            r.TopLevel = -v();
            r.BottomLevel = -v();
            r.UnitWeightAir = v();
            r.UnitWeightSubmerged = v();
            r.Kind = static_cast<Int>(i() % 3);
            r.FrictionAngle = v();
            r.Cohesion = v();
            r.CohesionGrad = v();
        }
    d->DimPointCount = {50, 7};
    for (auto* p : {&d->DimPointX, &d->DimPointY})
        for (auto& l : *p)
            for (double& x : l) x = v();
    for (auto& tide : d->BodyReactions)
        for (auto& rec : tide)
            for (double& x : rec) x = v();
    for (auto& tide : d->WaveForces)
        for (auto& rec : tide)
            for (int s = 0; s < 28; ++s)
                if (s != 8 && s != 12 && s != 21 && s != 25) rec[s] = v();

    // Blocks of every type, and empty slots between them.
    auto head = [&](SectionHead& h, const std::string& name) {
        h.Name = name;
        for (double* p :
             {&h.OriginX, &h.OriginY, &h.AuxValue, &h.WetUnitWeight, &h.SubmergedUnitWeight,
              &h.SaturatedUnitWeight, &h.LabelX, &h.LabelY, &h.CentroidX, &h.CentroidY})
            *p = v();
        for (double& x : h.SpareValues) x = v();
    };
    auto outline = [&](BlockRecord& b, Int type, const std::string& name) {
        b.BlockType = type;
        head(b.Outline, name);
        b.Outline.PointCount = 118;
        b.Outline.PointFlag = static_cast<Int>(i());
        for (double& x : b.Outline.OutlineX) x = v();
        // Distinct values on a curve bending down: a clockwise outline with an area, within
        // the readers' bounds on a coordinate.
        const double x0 = b.Outline.OutlineX[0];
        for (int k = 0; k < kDesignOutlinePoints; ++k) {
            const double x = b.Outline.OutlineX[k] - x0;
            b.Outline.OutlineY[k] = -v() - std::floor(x * x / 16);
        }
    };
    auto body = [&](auto& s) {
        s.PointCount = 3;
        s.PointFlag = 2;
        for (auto& row : s.BodyDims)
            for (double& x : row) x = v();
        for (auto& row : s.CellWidths)
            for (double& x : row) x = v();
        s.PartCount = 8;
        for (std::size_t k = 0; k < s.PartNames.size(); ++k)
            s.PartNames[k] = "部材" + std::to_string(k);
        s.PartNames[7].clear();
        for (auto& row : s.PartDims)
            for (double& x : row) x = v();
        s.ShapeCount = static_cast<Int>(s.ShapeX.size());
        for (double& x : s.ShapeX) x = v();
        for (double& x : s.ShapeY) x = v();
        s.ShapeTail = static_cast<Int>(i());
    };
    auto corner = [&](CornerSection& s) {
        for (double* p : {&s.Weight, &s.BoxWidth, &s.BoxHeight, &s.BoxLength, &s.ExtraValue})
            *p = v();
        for (double& x : s.CornerX) x = v();
        for (double& x : s.CornerY) x = v();
    };
    outline(d->Blocks[0], 0, "上部工, 本体");
    outline(d->Blocks[1], 1, "矩形");
    BlockRecord& b2 = d->Blocks[3];
    b2.BlockType = 2;
    b2.SubKind = 3;
    head(b2.Body, "ケーソン");
    body(b2.Body);
    BlockRecord& b3 = d->Blocks[4];
    b3.BlockType = 3;
    b3.SubKind = 2;
    head(b3.Body, "");
    body(b3.Body);
    BlockRecord& b4 = d->Blocks[5];
    b4.BlockType = 4;
    head(b4.Corner, "四隅");
    corner(b4.Corner);
    BlockRecord& b5 = d->Blocks[6];
    b5.BlockType = 5;
    b5.PointList.SubKind = 3;
    head(b5.PointList, "点列");
    body(b5.PointList);
    outline(d->Blocks[7], 6, "改良土 上");
    outline(d->Blocks[8], 7, "改良土 下");
    BlockRecord& b8 = d->Blocks[9];
    b8.BlockType = 8;
    head(b8.Group, "ブロック8");
    corner(b8.Group);
    b8.Group.PointGroupIndex = 1;
    b8.Group.MirrorFlag = 1;
    for (int k = 0; k < 20; ++k) d->BlockOrder[k] = static_cast<Int>(19 - k);

    d->PointGroupCount = 2;
    for (int k = 0; k < 2; ++k) {
        PointGroup& g = d->PointGroups[k];
        g.GroupName = "形状, " + std::to_string(k);
        g.GroupNote = k ? "" : "注記";
        for (double& x : g.GroupValues) x = v();
        g.VertexCount = k ? 50 : 2;
        for (int j = 0; j < g.VertexCount; ++j) {
            g.VertexX[j] = v();
            g.VertexY[j] = -v();
            g.VertexZ[j] = v();
        }
        g.PairCount = k ? 100 : 0;
        for (int j = 1; j <= g.PairCount; ++j) {
            g.PairA[j] = v();
            g.PairB[j] = v();
        }
        g.LinkCount = k ? 100 : 0;
        for (int j = 1; j <= g.LinkCount; ++j) {
            g.LinkA[j] = static_cast<Int>(j);
            g.LinkB[j] = static_cast<Int>(101 - j);
        }
        // Its volume holds every submerged one and lies within its box.
        g.GroupValues[5] = 100000.5 + k;
    }
    // A section the console readers take for possible (the pair is read with them too), each
    // value still its own: soil kinds 0 and 1, a clayey bearing layer, friction angles and seabed
    // slopes below 90 degrees, positive sizes of the body, the rectangle and the level layer.
    d->BearingKind = 1;
    d->BodyWidth = 20.5;
    d->BearingUnitWeight = 9.75;
    d->SeabedSlope = {12.5, -7.5};
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < kDesignSoilRows; ++k) {
            auto& r = d->SoilRows[s][k];
            r.Kind = static_cast<Int>((s + k) % 2);
            r.FrictionAngle = 10.5 + 0.25 * (s * kDesignSoilRows + k);
        }
    }
    for (BlockRecord* b : {&d->Blocks[1], &d->Blocks[8]})
        b->Outline.OutlineY[0] = -b->Outline.OutlineY[0];
    // Within the domains of the fields (common/field_domains.h), each still its own value.
    d->PageOption1 = 2;  // named forces of 3
    d->PageOption2 = 3;
    d->DesignSeismicEarth = 0.105;
    d->ApparentSeismicValue = 0.115;
    d->DesignSeismicInertia = 0.125;
    d->RegionalCoef = {0.135, 0.145};
    d->GroundClassCoef = {1.05, 1.15};
    d->ImportanceCoef = {1.25, 1.35};
    d->ShortWallDs = 2.25;
    d->ShortWallLs = 1.75;
    d->LongWallDl = 3.5;
    d->LongWallLl = 2.75;
    d->LongWallBl1 = 1.25;
    d->LongWallBl2 = 1.125;
    d->BodyBs = d->BodyWidth - (d->LongWallBl1 + d->LongWallBl2);
    d->BearingShapeFactor = 0.45;
    d->BearingPhi = 31.5;
    d->BearingNr = 12.25;
    d->BearingNq = 18.75;
    d->BearingCohesionGrad = 1.625;
    d->FrictionCoef = 0.55;
    d->BearingNco = 5.25;
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < kDesignSoilRows; ++k) {
            auto& r = d->SoilRows[s][k];
            r.UnitWeightAir = 15.5 + 0.125 * (s * kDesignSoilRows + k);
            r.UnitWeightSubmerged = 5.5 + 0.125 * (s * kDesignSoilRows + k);
        }
    }
    // The cellular bodies' walls stand on their slab (height above its thickness), their fills
    // weigh as soils do.
    for (std::size_t cell_body = 0; cell_body < 2; ++cell_body) {
        auto& s = d->Blocks[3 + cell_body].Body;
        std::swap(s.BodyDims[0][0], s.BodyDims[0][1]);
        for (std::size_t w = 1; w < s.PartDims.size(); ++w)
            for (std::size_t j = 0; j < s.PartDims[w].size(); ++j)
                s.PartDims[w][j] = 10 + 0.125 * static_cast<double>(32 * cell_body + 8 * w + j);
    }
    // ... and make bodies: fills within the inner height, walls thinner than half the box,
    // three cells across and two along within it (distinct values all the same).
    for (std::size_t cell_body = 0; cell_body < 2; ++cell_body) {
        auto& s = d->Blocks[3 + cell_body].Body;
        const double e = 0.125 * static_cast<double>(cell_body);
        s.BodyDims[1] = {20 + e, 1.25, 0.5, 0.25};  // B, bf, tw, tp
        s.BodyDims[2] = {12 + e, 0.625, 0.375, 0};  // L, tw2, tp2
        for (std::size_t j = 0; j < s.PartDims[0].size(); ++j)
            s.PartDims[0][j] = 0.0625 + 0.0078125 * static_cast<double>(j);
        s.CellWidths[0] = {5.875, 6, 6.125, 0, 0, 0, 0, 0};
        s.CellWidths[1] = {5.25, 5.125, 0, 0, 0, 0, 0, 0};
    }
    d->Blocks[5].Corner.ExtraValue = 0.375;  // the four-corner block's top leans 3 in 8
    int k = 0;
    for (auto& tide : d->BodyReactions)
        for (auto& rec : tide) rec[3] = -29.5 + 1.5 * k++;
    for (int slot = 0; slot < kDesignBlockSlots; ++slot) {
        BlockRecord& b = d->Blocks[static_cast<std::size_t>(slot)];
        for (SectionHead* h :
             {static_cast<SectionHead*>(&b.Outline), static_cast<SectionHead*>(&b.Body),
              static_cast<SectionHead*>(&b.Corner), static_cast<SectionHead*>(&b.PointList),
              static_cast<SectionHead*>(&b.Group)}) {
            h->WetUnitWeight = 18 + 0.125 * slot;
            h->SubmergedUnitWeight = 8 + 0.125 * slot;
            h->SaturatedUnitWeight = 20 + 0.125 * slot;
        }
    }
    // The wave pressure, the uplift and the dynamic water pressure act on the body the blocks
    // make: their acting points within its base, its face and the water; the check points and
    // the named forces lie on it.
    {
        auto copy = std::make_unique<DesignData>(*d);
        const auto wall = field_domains::wall_body_extent(split_lines(BlockFile::write(*copy)));
        const double base = wall.bases.front().low;
        const auto& edge = wall.outlines.front().front();
        double along = 0.125;
        for (auto& g : d->ExternalForces)
            for (auto& f : g) {
                f.X = edge.a.x + along * (edge.b.x - edge.a.x);
                f.Y = edge.a.y + along * (edge.b.y - edge.a.y);
                along += 0.05;
            }
        int pair = 0;
        for (int t = 0; t < 4; ++t) {
            d->TideLevelValue[t] = wall.base + 2.5 + 0.25 * t;
            for (std::size_t c = 0; c < 4; ++c) {
                auto& w = d->WaveForces[t][c];
                const double step = 0.0625 * pair++;
                w[13] = wall.base + 1 + step;
                w[22] = base + 0.25 + step / 4;
                w[23] = wall.base + 0.5 + step / 4;
                w[27] = base + 0.5 + step / 4;
                d->BodyReactions[t][c][0] = wall.left + 1.5 + step;
                d->BodyReactions[t][c][1] = wall.base + 0.75 + step / 4;
            }
        }
    }
    return d;
}

// Lines of a file, CR LF split off.
inline std::vector<std::string> file_lines(const std::filesystem::path& p) {
    auto lines = read_lines(p);
    return lines ? *lines : std::vector<std::string>{};
}

inline std::string file_bytes(const std::filesystem::path& p) {
    auto b = read_file(p);
    return b ? *b : std::string("<missing>");
}

inline std::string join_lines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

}  // namespace kostra::design::testdata
