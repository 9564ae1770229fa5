#pragma once
// The codes of a block slot's BlockType and of the design's ImprovementType, as the design files,
// the calculation pair and both sides' records hold them.

namespace kostra {

enum BlockTypeCode : int {
    kBlockEmpty = -1,       // a free slot
    kBlockPolygon = 0,      // polygon block (outline relative to its origin)
    kBlockRectangle = 1,    // rectangular block
    kBlockCaisson = 2,      // cellular body with a bottom slab
    kBlockOpenCells = 3,    // the same cellular body without a bottom slab
    kBlockFourCorner = 4,   // four-corner block with a given weight, volumes and centroid
    kBlockPointList = 5,    // point list without weight or buoyancy
    kBlockSlopedLayer = 6,  // improved-soil layer with a sloping limit (held as a polygon)
    kBlockLevelLayer = 7,   // improved-soil layer with horizontal limits (held as a rectangle)
    kBlockPointGroup = 8,   // block drawn from a point group
};

// A slot that holds a block: every code from 0 up (a code below -1 holds none either).
constexpr bool is_used_block(int code) {
    return code >= kBlockPolygon;
}

// The improved-soil layers (6 and 7).
constexpr bool is_improved_layer(int code) {
    return code == kBlockSlopedLayer || code == kBlockLevelLayer;
}

// The cellular bodies built from named parts (2 and 3).
constexpr bool is_cellular_body(int code) {
    return code == kBlockCaisson || code == kBlockOpenCells;
}

// The footing arrangement of a cellular body (types 2 and 3, the record's SubKind): the sides
// that stand on a footing, and a footing haunch of height hf or over the whole footing width.
enum FootingCode : int {
    kFootingBothSides = 1,              // sea and harbour side, haunch hf
    kFootingBothSidesFullHaunch = 2,    // sea and harbour side, haunch over the footing width
    kFootingSeaSide = 3,                // sea side (left) only, haunch hf
    kFootingSeaSideFullHaunch = 4,      // sea side only, haunch over the footing width
    kFootingNone = 5,                   // no footing
    kFootingHarbourSide = 6,            // harbour side (right) only, haunch hf
    kFootingHarbourSideFullHaunch = 7,  // harbour side only, haunch over the footing width
};

// A footing on the sea side: every code below kFootingNone.
constexpr bool has_sea_side_footing(int code) {
    return code < kFootingNone;
}

// The footing haunch spans the whole footing width (2, 4 and 7).
constexpr bool has_full_width_haunch(int code) {
    return code == kFootingBothSidesFullHaunch || code == kFootingSeaSideFullHaunch ||
           code == kFootingHarbourSideFullHaunch;
}

// The shape of a point-list body (type 5, the SubKind of its list section); any other value is
// an upright body behind a footing with a sloped top.
enum PointListVariant : int {
    kListFootingHaunch = 1,  // upright body behind a footing with a 45-degree haunch
    kListLeaningFace = 3,    // body whose sea-side face leans
};

enum ImprovementTypeCode : int {
    kImprovementBlock = 0,          // ブロック式
    kImprovementWall = 1,           // 壁式
    kImprovementTangentCircle = 2,  // 接円式 (with an improvement ratio)
};

}  // namespace kostra
