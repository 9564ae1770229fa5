/*
 * Converts a ResultFile to the CAL_ANS.DAT bytes and back in a fixed block order: head, case
 * forces, tail, LOADWORK tables, OUTWORK checks, then INWORK checks. Each later block is present
 * only when the stage is at or past its program. The stage's value is its byte size, so decoding
 * checks the length first. The read and write functions wrap the file I/O, and the listing formats
 * the tide-0 case forces as text.
 */
#include "workcommon/result_file.h"

#include "common/cp932.h"
#include "common/record_buffer.h"
#include "common/text_file.h"

namespace kostra {
namespace {

// Eight doubles plus the int and 4 padding bytes make the 72-byte row.
void put_row(RecordWriter& w, const WorkLayerRow& row) {
    w.f64(row.top_level);
    w.f64(row.unit_weight_air);
    w.f64(row.unit_weight_sub);
    w.i32(row.soil_kind);
    w.pad(4);
    w.f64(row.friction_angle);
    w.f64(row.cohesion_base);
    w.f64(row.cohesion_gradient);
    w.f64(row.cohesion_top);
    w.f64(row.cohesion_bottom);
}

WorkLayerRow get_row(RecordReader& r) {
    WorkLayerRow row;
    row.top_level = r.f64();
    row.unit_weight_air = r.f64();
    row.unit_weight_sub = r.f64();
    row.soil_kind = r.i32();
    // Skips the 4 padding bytes that put_row writes.
    r.skip(4);
    row.friction_angle = r.f64();
    row.cohesion_base = r.f64();
    row.cohesion_gradient = r.f64();
    row.cohesion_top = r.f64();
    row.cohesion_bottom = r.f64();
    return row;
}

template <class Array>
void put_all(RecordWriter& w, const Array& a) {
    for (double v : a) w.f64(v);
}

template <class Array>
void get_all(RecordReader& r, Array& a) {
    for (double& v : a) v = r.f64();
}

}  // namespace

// Sets every check value to kNotComputed and every loaded width to 0.
void ResultFile::preset_external_checks() {
    for (auto& tide : ExternalCheckRecord)
        for (auto& rec : tide) rec.fill(kNotComputed);
    for (auto& tide : LoadedWidth) tide.fill(0.0);
}

void ResultFile::preset_internal_checks() {
    for (auto& tide : InternalCheckRecord)
        for (auto& rec : tide) {
            rec.fill(kNotComputed);
            // The internal stress slot starts at 0 rather than unset.
            rec[kInternalStress] = 0.0;
        }
}

std::string encode_result_file(const ResultFile& r, ResultStage stage) {
    RecordWriter w;
    // The write order must match decode_result_file exactly. Head 128 bytes plus forces 16·31·8 =
    // 3968 plus tail 136 gives the 4232 bytes of kSegwork.
    put_all(w, r.ResultHead);
    for (auto& tide : r.CaseForces)
        for (auto& rec : tide) put_all(w, rec);
    put_all(w, r.ResultTail);
    // Stages compare by size. The LOADWORK block is 8 + 50·72 = 3608 bytes, OUTWORK 640 + 128 =
    // 768 and INWORK 16·29·8 = 3712, giving 7840, 8608 and 12320.
    if (stage >= ResultStage::kLoadwork) {
        w.i32(r.ActiveRowCount);
        w.i32(r.PassiveRowCount);
        for (auto& row : r.ActiveLayerTable) put_row(w, row);
        for (auto& row : r.PassiveLayerTable) put_row(w, row);
    }
    if (stage >= ResultStage::kOutwork) {
        for (auto& tide : r.ExternalCheckRecord)
            for (auto& rec : tide) put_all(w, rec);
        for (auto& tide : r.LoadedWidth) put_all(w, tide);
    }
    if (stage >= ResultStage::kInwork) {
        for (auto& tide : r.InternalCheckRecord)
            for (auto& rec : tide) put_all(w, rec);
    }
    return w.bytes();
}

bool decode_result_file(std::string_view bytes, ResultStage stage, ResultFile& out) {
    // Checking the exact size first means the reader never runs past the end of the bytes.
    if (bytes.size() != result_file_size(stage)) return false;
    RecordReader r(bytes);
    // Working on a copy of out means blocks beyond the stage keep the caller's values.
    ResultFile f = out;
    get_all(r, f.ResultHead);
    for (auto& tide : f.CaseForces)
        for (auto& rec : tide) get_all(r, rec);
    get_all(r, f.ResultTail);
    if (stage >= ResultStage::kLoadwork) {
        f.ActiveRowCount = r.i32();
        f.PassiveRowCount = r.i32();
        for (auto& row : f.ActiveLayerTable) row = get_row(r);
        for (auto& row : f.PassiveLayerTable) row = get_row(r);
    }
    if (stage >= ResultStage::kOutwork) {
        for (auto& tide : f.ExternalCheckRecord)
            for (auto& rec : tide) get_all(r, rec);
        for (auto& tide : f.LoadedWidth) get_all(r, tide);
    }
    if (stage >= ResultStage::kInwork) {
        for (auto& tide : f.InternalCheckRecord)
            for (auto& rec : tide) get_all(r, rec);
    }
    // out is replaced only after every block has been read.
    out = f;
    return true;
}

ResultReadStatus read_result_file(const std::filesystem::path& path, ResultStage stage,
                                  ResultFile& r, int* error) {
    auto bytes = read_file(path, error, kWorkFileLimit);
    // read_file gave nothing: the file is absent or unreadable, and error is filled by read_file.
    if (!bytes) return ResultReadStatus::kMissing;
    // The bytes were read but their length is not the stage's size.
    return decode_result_file(*bytes, stage, r) ? ResultReadStatus::kOk
                                                : ResultReadStatus::kWrongSize;
}

bool write_result_file(const std::filesystem::path& path, const ResultFile& r, ResultStage stage,
                       int* error) {
    return write_file(path, encode_result_file(r, stage), error);
}

std::string result_listing_text(const ResultFile& r) {
    static const char* const kHeadings[4] = {"【波圧時／波の山】", "【波圧時／波の谷】",
                                             "【地震時／港外側】", "【地震時／港内側】"};
    struct Line {
        const char* label;
        int slots[3];
        int count;
        bool seismic_only;
    };
    static const Line kLines[] = {
        {"有効重量の合力",
         {kForceWeight, kForceWeightWithoutUnimproved, kForceWeightUnimprovedOnly},
         3,
         false},
        {"地震時慣性力の合力",
         {kForceInertia, kForceInertiaWithoutUnimproved, kForceInertiaUnimprovedOnly},
         3,
         true},
        {"主働土圧の水平成分合力", {kForceActive}, 1, false},
        {"受働土圧の水平合力", {kForcePassive}, 1, false},
        {"波圧の水平合力", {kForceWave}, 1, false},
        {"主働土圧の鉛直成分合力", {kForceActiveVertical}, 1, false},
        {"揚圧の鉛直合力", {kForceUplift}, 1, false},
        {"その他の外力の水平成分合力", {kForceOtherHorizontal}, 1, false},
        {"その他の外力の鉛直成分合力", {kForceOtherVertical}, 1, false},
        {"有効重量によるモーメント",
         {kMomentWeight, kMomentWeightWithoutUnimproved, kMomentWeightUnimprovedOnly},
         3,
         false},
        {"地震時慣性力によるモーメント",
         {kMomentInertia, kMomentInertiaWithoutUnimproved, kMomentInertiaUnimprovedOnly},
         3,
         true},
        {"主働土圧水平成分によるモーメント", {kMomentActive}, 1, false},
        {"受働土圧水平成分によるモーメント", {kMomentPassive}, 1, false},
        {"波圧の水平成分によるモーメント", {kMomentWave}, 1, false},
        {"主働土圧の鉛直成分によるモーメント", {kMomentActiveVertical}, 1, false},
        {"揚圧の水平成分によるモーメント", {kMomentUplift}, 1, false},
        {"その他の外力の水平成分モーメント", {kMomentOtherHorizontal}, 1, false},
        {"その他の外力の鉛直成分モーメント", {kMomentOtherVertical}, 1, false},
    };
    TextWriter w;
    for (int c = 0; c < 4; ++c) {
        // Only tide level 0 is listed, one heading per load case.
        const CaseForceRecord& f = r.CaseForces[0][c];
        w.line(to_cp932(kHeadings[c]));
        for (const Line& line : kLines) {
            // The label is converted to CP932 before padding, so the width of 36 counts CP932
            // bytes.
            std::string text = format("%-36s", to_cp932(line.label).c_str());
            if (line.seismic_only && c < 2) {
                // Seismic-only lines in the two wave cases print dashes, 32 characters wide like
                // three %10.3lf fields with their separators.
                text += "---------- ---------- ----------";
            } else {
                for (int k = 0; k < line.count; ++k) {
                    if (k > 0) text += ' ';
                    text += format("%10.3lf", f[line.slots[k]]);
                }
            }
            w.line(text);
        }
        // A blank line separates the cases, with none after the last.
        if (c < 3) w.line("");
    }
    return w.content();
}

}  // namespace kostra
