/*
 * Writes an eccentric-load record as text and reads it back. The writer puts a date, time and
 * title line first, then one block of lines per tide, each holding four values or one. The reader
 * walks the same order and must stay field-for-field in step with the writer, or every later value
 * is read into the wrong member.
 */
#include "common/eccentric_load_file.h"

#include "common/line_cursor.h"
#include "common/text_file.h"

namespace kostra {
namespace {

constexpr const char* kLabel = "偏心荷重ファイル (CAL_HEN.DAT)";

std::string four(const std::array<double, 4>& v) {
    return format("%lf,%lf,%lf,%lf", v[0], v[1], v[2], v[3]);
}

void read_four(LineCursor& in, std::array<double, 4>& v) {
    in.doubles(v.data(), 4);
}

}  // namespace

std::string eccentric_load_text(const EccentricLoadRecord& r) {
    TextWriter w;
    w.line(format("%d,%d,%d,%d,%d,%d,%s", r.date[0], r.date[1], r.date[2], r.time[0], r.time[1],
                  r.time[2], r.title.c_str()));
    for (const auto& t : r.tides) {
        w.line(four(t.vertical));
        w.line(four(t.horizontal));
        w.line(four(t.resisting_moment));
        w.line(four(t.overturning_moment));
        w.line(format("%lf", t.base_width));
        w.line(four(t.eccentricity));
        w.line(four(t.eccentric_ratio));
        w.line(format("%lf", t.cohesion_gradient));
        w.line(format("%lf", t.base_cohesion));
        w.line(format("%lf", t.unit_weight));
        w.line(four(t.surcharge));
        w.line(four(t.reaction));
    }
    return w.content();
}

bool parse_eccentric_load_text(std::string_view text, EccentricLoadRecord& record,
                               std::string& error) {
    LineCursor in(split_lines(text), kLabel);
    // Parsed into a local copy, so the caller's record changes only when the whole text succeeds.
    EccentricLoadRecord r;
    try {
        // Six numbers, then the title to the end of the line.
        const std::string& head = in.text();
        std::size_t pos = 0;
        // Leaves pos just past the sixth comma: for "1,2,3,4,5,6,T,x" pos is 12, the numbers are
        // "1,2,3,4,5,6" and the title is "T,x", commas included.
        for (int i = 0; i < 6; ++i) {
            pos = head.find(',', pos);
            if (pos == std::string::npos) in.fail("数値の個数が足りません");
            ++pos;
        }
        std::int32_t stamp[6];
        // A separate cursor over the six numbers only, so the title's commas are never read as
        // values. Its error is re-raised through the outer cursor.
        LineCursor numbers({head.substr(0, pos - 1)}, "");
        try {
            numbers.ints(stamp, 6);
        } catch (const InputError& e) {
            in.fail(e.what());
        }
        for (int i = 0; i < 3; ++i) {
            r.date[i] = stamp[i];
            r.time[i] = stamp[3 + i];
        }
        r.title = head.substr(pos);
        // Same field order as the writer's loop above.
        for (auto& t : r.tides) {
            read_four(in, t.vertical);
            read_four(in, t.horizontal);
            read_four(in, t.resisting_moment);
            read_four(in, t.overturning_moment);
            t.base_width = in.double_value();
            read_four(in, t.eccentricity);
            read_four(in, t.eccentric_ratio);
            t.cohesion_gradient = in.double_value();
            t.base_cohesion = in.double_value();
            t.unit_weight = in.double_value();
            read_four(in, t.surcharge);
            read_four(in, t.reaction);
        }
        if (!in.at_end()) {
            in.skip();
            in.fail("余分な行があります");
        }
    } catch (const InputError& e) {
        error = input_error_message(e);
        return false;
    }
    record = r;
    return true;
}

}  // namespace kostra
