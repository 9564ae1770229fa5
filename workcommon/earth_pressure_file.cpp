/*
 * Writes and reads the binary records of DAT_ANS.DAT. Each record holds a count of active rows
 * followed by those rows, then a count of passive rows followed by those rows. The writer and
 * reader must keep the same field order and widths. The reader moves its position forward only
 * after a whole record has been read, and otherwise leaves a UTF-8 message in error_.
 */
#include "workcommon/earth_pressure_file.h"

#include "common/record_buffer.h"
#include "workcommon/result_file.h"

namespace kostra {

void append_earth_pressure_record(std::string& out, const EarthPressureRecord& rec) {
    RecordWriter w;
    w.i32(static_cast<std::int32_t>(rec.active.size()));
    for (const auto& a : rec.active) {
        w.i32(a.row);
        w.f64(a.top_level);
        w.f64(a.bottom_level);
        w.f64(a.strength_top);
        w.f64(a.strength_bottom);
        // Two zero doubles complete each active row (4 + 8 * 8 = 68 bytes); next skips these 16
        // bytes, so both sides must change together.
        w.f64(0.0);
        w.f64(0.0);
        w.f64(a.cohesion_gradient);
        w.f64(a.cohesion_base);
    }
    w.i32(static_cast<std::int32_t>(rec.passive.size()));
    for (const auto& p : rec.passive) {
        w.i32(p.row);
        w.f64(p.top_level);
        w.f64(p.bottom_level);
        w.f64(p.strength_top);
        w.f64(p.strength_bottom);
    }
    out += w.bytes();
}

bool EarthPressureReader::next(EarthPressureRecord& rec) {
    // Asking for a record once all bytes are used counts as a short file, not a quiet end; callers
    // test at_end first.
    if (at_end()) {
        error_ = "土圧計算ファイル (DAT_ANS.DAT) のレコードが足りません。";
        return false;
    }
    RecordReader r(std::string_view(bytes_).substr(pos_));
    EarthPressureRecord out;
    try {
        std::int32_t n = r.i32();
        // The count is checked before resize, so a corrupt count never allocates more than
        // kWorkLayerRows rows.
        if (n < 0 || n > kWorkLayerRows) {
            error_ = "土圧計算ファイル (DAT_ANS.DAT) の主働側の層数が正しくありません。";
            return false;
        }
        out.active.resize(static_cast<std::size_t>(n));
        for (auto& a : out.active) {
            a.row = r.i32();
            a.top_level = r.f64();
            a.bottom_level = r.f64();
            a.strength_top = r.f64();
            a.strength_bottom = r.f64();
            r.skip(16);
            a.cohesion_gradient = r.f64();
            a.cohesion_base = r.f64();
        }
        n = r.i32();
        if (n < 0 || n > kWorkLayerRows) {
            error_ = "土圧計算ファイル (DAT_ANS.DAT) の受働側の層数が正しくありません。";
            return false;
        }
        out.passive.resize(static_cast<std::size_t>(n));
        for (auto& p : out.passive) {
            p.row = r.i32();
            p.top_level = r.f64();
            p.bottom_level = r.f64();
            p.strength_top = r.f64();
            p.strength_bottom = r.f64();
        }
    } catch (const RecordError&) {
        // Running out of bytes mid-record surfaces here as RecordError and is reported as a file
        // that ends midway.
        error_ = "土圧計算ファイル (DAT_ANS.DAT) が途中で終わっています。";
        return false;
    }
    // pos_ and rec change only on success; after a failure both stay as they were, so a repeated
    // call meets the same fault.
    pos_ += r.position();
    rec = std::move(out);
    return true;
}

}  // namespace kostra
