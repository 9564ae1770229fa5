/*
 * Reads the four files of the older design set in a fixed order into a new DesignData, and moves
 * that into the caller's store only when every step has succeeded. read_wnt fills an ImportArea
 * with the version, case switches, tide levels, external forces, page options and hand-over point
 * number. The version then decides which later sections each file carries. read_wnr reads blocks
 * straight into the new store, and read_wnp reads study points into the area. set_switches turns
 * the switches into the skip flags that read_tzo needs to find its records, and condense rewrites
 * those records around the check points. run_step wraps each file so that any read error becomes
 * an ImportFailure carrying that file's message.
 */
#include "frontend/data/old_import.h"

#include <memory>

#include "common/file_problem.h"
#include "common/text_file.h"
#include "frontend/data/bearing_factors.h"
#include "frontend/data/block_file.h"
#include "frontend/data/file_items.h"

namespace kostra::design {
namespace {

// These messages open any failure while the matching file is read; run_step and the hand-over
// check put one first in the returned text.
const char* const kWntRead = "条件ﾌｧｲﾙ(.WNT)が読み込み出来ません。";
const char* const kWnrRead = "壁体構成ﾌﾞﾛｯｸﾌｧｲﾙ(.WNR)が読み込み出来ません。";
const char* const kWnpRead = "検討点ﾌｧｲﾙ(.WNP)が読み込み出来ません。";
const char* const kTzoRead = "深層引き渡しﾌｧｲﾙ(.TZO)が読み込み出来ません。";

// Holds the part of one .WNP study-point record kept for the hand-over; the other items of the
// record are read and dropped.
struct StudyPoint {
    Int LevelCode = 0;
    Int LevelFlag = 0;
    std::array<double, 2> TopLevels{};
    std::array<double, 2> BottomLevels{};
    double LevelValue = 0;
};

// What the import keeps of the .WNT and .WNP files; a fresh one for every import.
struct ImportArea {
    Int ImportVersion = 0;
    std::array<std::array<Int, 4>, 8> ImportCaseSwitch{};  // 1 studied, anything else not
    std::array<double, 8> ImportTideLevel{};
    Int HandOverPointNo = 0;
    std::array<Int, 2> ImportPageOption{};
    std::array<std::array<ExternalForce, 3>, 2> ImportExternalForce{};
    Int ExtraPairFlag = 0;  // 1: every .TZO wave record carries slots 26 and 27
    std::array<StudyPoint, 16> StudyPoints{};
};

// Raised with the message of the file being read.
struct ImportFailure {
    const char* message;
    std::string detail;
};

// Reads and discards n items, only to move the reader past fields the import does not keep; a
// wrong count here shifts every later field.
void ints(ItemReader& in, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) (void)in.int_item();
}
void reals(ItemReader& in, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) (void)in.number_item();
}

// Ten lists whose kinds run real, integer, real, real, real, real, integer, integer, real, real.
void mixed_lists(ItemReader& in, std::size_t length) {
    const bool integer[10] = {false, true, false, false, false, false, true, true, false, false};
    // Each of the ten lists holds length items, so one call consumes 10 × length items, e.g. 80
    // for length 8.
    for (bool is_int : integer) is_int ? ints(in, length) : reals(in, length);
}

// Reads the .WNT items strictly in file order. Every skip count must match the layout for the
// file's version.
void read_wnt(ItemReader& in, ImportArea& a) {
    // Read first, because later sections appear only from 2120, 2134 and 2200 on, and read_wnr and
    // read_wnp branch on it too.
    a.ImportVersion = in.int_item();
    // Title and second text: not used, so not decoded either.
    (void)in.raw_line();
    ints(in, 6);
    (void)in.raw_line();
    ints(in, 20);
    // Reads eight tides of four cases each, though set_switches uses only the first four tides.
    for (auto& tide : a.ImportCaseSwitch)
        for (Int& s : tide) s = in.int_item();
    reals(in, 8);
    for (double& v : a.ImportTideLevel) v = in.number_item();
    reals(in, 40);
    ints(in, 8);
    reals(in, 8);
    ints(in, 8);
    reals(in, 1);
    ints(in, 2);
    a.HandOverPointNo = in.int_item();
    for (Int& v : a.ImportPageOption) v = in.int_item();
    reals(in, 14);
    // Five groups of 24 values each.
    for (int g = 0; g < 5; ++g) {
        ints(in, 1);
        reals(in, 12);
        ints(in, 2);
        reals(in, 9);
    }
    // Reads two groups of three forces. Each force is a name line with its blanks trimmed, then
    // four numbers; ImportOldFileSet copies the whole array to the store at the end.
    for (auto& group : a.ImportExternalForce) {
        for (ExternalForce& f : group) {
            f.Name = trim_blanks(in.text_line("外力名称"));
            f.VerticalForce = in.number_item();
            f.HorizontalForce = in.number_item();
            f.X = in.number_item();
            f.Y = in.number_item();
        }
    }
    ints(in, 2);
    reals(in, 200);
    reals(in, 10);
    // From 2120 on, this section adds 385 items, of which the mixed_lists calls take 80 and 160.
    if (a.ImportVersion >= 2120) {
        ints(in, 41);
        mixed_lists(in, 8);
        reals(in, 5);
        reals(in, 3);
        ints(in, 5);
        ints(in, 80);
        mixed_lists(in, 16);
        reals(in, 5);
        reals(in, 3);
        ints(in, 3);
    }
    if (a.ImportVersion >= 2134) reals(in, 32);
    // Files before 2200 do not carry the slot 26/27 pair.
    a.ExtraPairFlag = 0;
    if (a.ImportVersion >= 2200) {
        reals(in, 12);
        ints(in, 3);
        reals(in, 300);
        ints(in, 11);
        reals(in, 1);
        ints(in, 2);
        reals(in, 72);
        (void)in.raw_line();
        // The flag follows a skipped line; read_tzo reads slots 26 and 27 only when it is exactly
        // 1.
        a.ExtraPairFlag = in.int_item();
        reals(in, 37);
        ints(in, 1);
        for (int k = 0; k < 2; ++k) {
            ints(in, 1);
            reals(in, 1);
        }
    }
}

// Reads the block records straight into the new store, moving used records to the front. It then
// takes the print order from the file (2200 on) or renumbers it.
void read_wnr(ItemReader& in, const ImportArea& a, DesignData& d) {
    const int version = a.ImportVersion;
    // Picks the block layout from the import version: e.g. 2125 gives 2, 2150 gives 4, and 2200 or
    // later gives 5.
    const int block_version = version < 2130 ? 2 : version < 2200 ? 4 : 5;
    (void)in.int_item();
    d.BlockCountRead = in.int_item();
    int used = 0, empty = 0;
    std::array<bool, kDesignBlockSlots> record_used{};
    for (int r = 0; r < kDesignBlockSlots; ++r) {
        // With records typed used, empty, used, the used ones land in Blocks[0] and Blocks[1]. The
        // empty one lands in Blocks[kDesignBlockSlots - 1], because empty is incremented before it
        // is used.
        Int type = in.int_item();
        // Used records move up to the front in file order, empty ones gather at the end.
        BlockRecord& b =
            type == kBlockEmpty ? d.Blocks[kDesignBlockSlots - ++empty] : d.Blocks[used++];
        b = BlockRecord{};
        // Records usage by file position, so that the order list read later can be matched to the
        // compacted blocks.
        record_used[r] = type != kBlockEmpty;
        // Any other type value reads no further items for that record.
        if (type >= kBlockEmpty && type <= kBlockPointGroup) {
            BlockFile::read_record(in, b, type, block_version, r);
        } else {
            b.BlockType = type;  // a record of its type value alone
        }
    }
    if (version >= 2200) {
        int next = 0;
        const std::size_t order_line = in.line_no();
        for (int r = 0; r < kDesignBlockSlots; ++r) {
            // Every slot's order value is read so the reader keeps its place. Only those of used
            // records are kept, in the same compacted order as the blocks.
            Int order = in.int_item();
            if (record_used[r]) d.BlockOrder[next++] = order;
        }
        BlockFile::check_block_order(d, order_line);
        BlockFile::read_point_groups(in, d);
    } else {
        // Files before 2200 carry no order list.
        BlockFile::renumber_block_order(d);
    }
}

// Each of the 15 records is 40 items, of which seven are kept; from 2200 on, 45 more items follow.
void read_wnp(ItemReader& in, ImportArea& a) {
    for (int s = 0; s < 15; ++s) {
        StudyPoint& p = a.StudyPoints[s];
        p.LevelCode = in.int_item();
        ints(in, 1);
        p.LevelFlag = in.int_item();
        ints(in, 20);
        for (double& v : p.TopLevels) v = in.number_item();
        for (double& v : p.BottomLevels) v = in.number_item();
        reals(in, 4);
        p.LevelValue = in.number_item();
        ints(in, 1);
        reals(in, 7);
    }
    if (a.ImportVersion >= 2200) {
        reals(in, 30);
        ints(in, 15);
    }
}

// Only switch value 1 counts as studied. A tide is skipped when none of its four cases is studied.
// Cases 0 and 1 feed the wave flag and cases 2 and 3 the seismic flag. E.g. switches {0,1,0,0} for
// tide 0 give CaseSkip {1,0,1,1} and TideSkip 0, and they mark waves studied.
void set_switches(const ImportArea& a, DesignData& d) {
    bool wave = false, seismic = false;
    for (int t = 0; t < 4; ++t) {
        d.TideLevelValue[t] = a.ImportTideLevel[t];
        bool any = false;
        for (int c = 0; c < 4; ++c) {
            bool studied = a.ImportCaseSwitch[t][c] == 1;
            d.CaseSkip[t][c] = studied ? 0 : 1;
            any = any || studied;
            (c < 2 ? wave : seismic) |= studied;
        }
        d.TideSkip[t] = any ? 0 : 1;
    }
    d.WaveSkip = wave ? 0 : 1;
    d.SeismicSkip = seismic ? 0 : 1;
}

// Reads one record per studied tide and case, in that order, so CaseSkip must already be set;
// skipped pairs have no record in the file. Wave cases fill force slots 0–7, height slots 13–20,
// the optional pair, then 9 and 22. Seismic cases fill 10, 11, 23 and 24. Body reactions follow
// for every entry, studied or not.
void read_tzo(ItemReader& in, const ImportArea& a, DesignData& d) {
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            if (d.CaseSkip[t][c] != 0) continue;
            WaveForceRecord& w = d.WaveForces[t][c];
            ints(in, 3);
            if (c < 2) {
                for (int k = 0; k < 8; ++k) w[k] = in.number_item();
                for (int k = 13; k <= 20; ++k) w[k] = in.number_item();
                if (a.ExtraPairFlag == 1) {
                    w[26] = in.number_item();
                    w[27] = in.number_item();
                }
                ints(in, 3);
                w[9] = in.number_item();
                w[22] = in.number_item();
            } else {
                for (int k : {10, 11, 23, 24}) w[k] = in.number_item();
            }
        }
    }
    for (auto& tide : d.BodyReactions)
        for (BodyReactionRecord& rec : tide)
            for (double& v : rec) v = in.number_item();
}

// Check points of the last studied cases; heights and distances of the wave records are measured
// from them and become levels and X coordinates here.
void condense(DesignData& d) {
    // xa and ya come from case 0 or 2, and xb and yb from case 1 or 3. A later studied pair
    // overwrites an earlier one, and with none studied they stay 0.
    double xa = 0, ya = 0, xb = 0, yb = 0;
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            if (d.CaseSkip[t][c] != 0) continue;
            const BodyReactionRecord& r = d.BodyReactions[t][c];
            if (c == 0 || c == 2) {
                xa = r[0];
                ya = r[1];
            } else {
                xb = r[0];
                yb = r[1];
            }
        }
    }
    // Both check points are stored in the tide 0 records, whatever tide they came from.
    d.BodyReactions[0][0][BodyReactionSlot::CheckPointX] = xa;
    d.BodyReactions[0][0][BodyReactionSlot::CheckPointY] = ya;
    d.BodyReactions[0][1][BodyReactionSlot::CheckPointX] = xb;
    d.BodyReactions[0][1][BodyReactionSlot::CheckPointY] = yb;
    for (auto& tide : d.WaveForces) {
        for (int c = 0; c < 4; ++c) {
            WaveForceRecord& w = tide[c];
            const double x0 = (c == 0 || c == 2) ? xa : xb;
            const double y0 = (c == 0 || c == 2) ? ya : yb;
            if (c < 2) {
                // Sums the forces into p and their moments about the heights into m, so the
                // resultant acts at q = m / p. E.g. forces 2 and 3 at heights 1 and 2 give p = 5,
                // m = 8 and q = 1.6; with y0 = 10 the level becomes 11.6.
                double p = 0, m = 0;
                for (int k = 0; k < 8; ++k) {
                    p += w[k];
                    m += w[k] * w[13 + k];
                }
                // A zero total leaves the record as it is and avoids dividing by zero.
                if (p == 0) continue;
                double q = m / p;
                double y = RoundToUnit(q, 0.001, 0) + y0;
                // Case 0 measures distances toward negative X from the check point, case 1 toward
                // positive X. E.g. with x0 = 5 and w[22] = 2, case 0 gives 3 and case 1 gives 7.
                if (c == 0) {
                    w[22] = x0 - w[22];
                    w[27] = x0 - w[27];
                } else {
                    w[22] = x0 + w[22];
                    w[27] = x0 + w[27];
                }
                // Collapses the eight pairs into one resultant: the force in slot 0 and its level
                // in slot 13.
                for (int k = 0; k < 8; ++k) w[k] = w[13 + k] = 0;
                w[0] = p;
                w[13] = y;
            } else {
                // The net force is slot 10 minus slot 11. E.g. 6 at height 4 and 2 at height 1
                // give p = 4, m = 22 and q = 5.5.
                double p = w[10] - w[11];
                double m = w[10] * w[23] - w[11] * w[24];
                if (p == 0) continue;
                double q = m / p;
                w[10] = p;
                w[23] = RoundToUnit(q, 0.001, 0) + y0;
                w[11] = 0;
                w[24] = 0;
            }
        }
    }
}

// A failed read or a DesignReadError from step becomes an ImportFailure carrying message plus the
// file and its detail, so ImportOldFileSet catches a single type.
template <class Step>
void run_step(const std::filesystem::path& file, const char* message, Step step) {
    int error = 0;
    auto bytes = read_file(file, &error, kDesignFileLimit);
    if (!bytes) throw ImportFailure{message, file_problem_line(file, error)};
    try {
        ItemReader in(*bytes);
        step(in);
    } catch (const DesignReadError& e) {
        throw ImportFailure{message, file.string() + ": " + e.what()};
    }
}

// Appends rather than replaces: "a.b" becomes "a.b.WNT", where replace_extension would give
// "a.WNT".
std::filesystem::path with_ext(const std::filesystem::path& path, const char* ext) {
    std::filesystem::path p = path;
    p += ext;
    return p;
}

}  // namespace

FileStatus ImportOldDesignFiles(DesignData& d, const std::filesystem::path& path) {
    return ImportOldFileSet(d, {with_ext(path, ".WNT"), with_ext(path, ".WNR"),
                                with_ext(path, ".WNP"), with_ext(path, ".TZO")});
}

FileStatus ImportOldFileSet(DesignData& d, const OldFileSet& files) {
    // The copy of d is reset before reading, and only the final move touches d, so a throw at any
    // step leaves d unchanged.
    auto fresh = std::make_unique<DesignData>(d);
    ResetDesignData(*fresh);
    DesignData& n = *fresh;
    ImportArea a;
    try {
        run_step(files.wnt, kWntRead, [&](ItemReader& in) { read_wnt(in, a); });
        run_step(files.wnr, kWnrRead, [&](ItemReader& in) { read_wnr(in, a, n); });
        run_step(files.wnp, kWnpRead, [&](ItemReader& in) { read_wnp(in, a); });
        // Must run after the .WNT and before the .TZO, because read_tzo reads records only for the
        // cases this leaves unskipped.
        set_switches(a, n);
        run_step(files.tzo, kTzoRead, [&](ItemReader& in) { read_tzo(in, a, n); });
        condense(n);
        n.ExternalForces = a.ImportExternalForce;
        n.PageOption1 = a.ImportPageOption[0];
        n.PageOption2 = a.ImportPageOption[1];
        // The number comes from the .WNT but fails under the .TZO message; any value outside 1–16
        // aborts the whole import.
        if (a.HandOverPointNo < 1 || a.HandOverPointNo > 16) {
            throw ImportFailure{kTzoRead, files.tzo.string() + ": 検討点の番号 (" +
                                              std::to_string(a.HandOverPointNo) +
                                              ") が範囲 1～16 を外れています。"};
        }
        const StudyPoint& p = a.StudyPoints[a.HandOverPointNo - 1];
        n.BodyLevelCode = p.LevelCode;
        // The two levels are repeated to fill four entries, in the order 0, 1, 0, 1.
        n.BodyTopLevels = {p.TopLevels[0], p.TopLevels[1], p.TopLevels[0], p.TopLevels[1]};
        n.BodyBottomLevels = {p.BottomLevels[0], p.BottomLevels[1], p.BottomLevels[0],
                              p.BottomLevels[1]};
        n.BodyLevelValue = p.LevelValue;
        n.BodyLevelFlag = p.LevelFlag;
    } catch (const ImportFailure& f) {
        // Status -1 marks failure; the detail follows the message after a line break when there is
        // one.
        return {-1, f.detail.empty() ? std::string(f.message) : f.message + ("\n" + f.detail)};
    }
    d = std::move(n);
    return {};
}

}  // namespace kostra::design
