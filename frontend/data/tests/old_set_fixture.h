#pragma once
// An older file set (.WNT, .WNR, .WNP, .TZO) written item by item from the layouts of its four
// files, for the import tests and the front end's open command.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/text_file.h"

namespace kostra::design::testdata {

// Items of an older file, five numbers a line (the import does not care how they are grouped);
// a text is a line of its own. Unused integers are written as 7 and unused reals as 9.5, so an
// item read in the wrong place shows.
class OldWriter {
  public:
    void i(long v) { item(std::to_string(v)); }
    void r(double v) { item(format("%.10g", v)); }
    void ints(int n) {
        for (int k = 0; k < n; ++k) i(7);
    }
    void reals(int n) {
        for (int k = 0; k < n; ++k) r(9.5);
    }
    void text(const std::string& utf8) {
        flush();
        out_ += utf8_to_cp932(utf8) + "\r\n";
        ++texts;
    }
    std::string done() {
        flush();
        return out_;
    }

    int numbers = 0;  // items written, texts apart
    int texts = 0;

  private:
    void item(const std::string& s) {
        ++numbers;
        line_ += (count_ ? "," : "") + s;
        if (++count_ == 5) flush();
    }
    void flush() {
        if (count_) out_ += line_ + "\r\n";
        line_.clear();
        count_ = 0;
    }
    std::string out_, line_;
    int count_ = 0;
};

struct OldPoint {
    int code = 0, flag = 0;
    double top[2] = {0, 0}, bottom[2] = {0, 0}, value = 0;
};

// One older file set, written from the layouts of the four files.
struct OldSet {
    int version = 2200;
    int sw[8][4] = {};  // 1 studied, 2 not
    double tide[8] = {};
    int handover = 1;
    int page[2] = {0, 0};
    std::string force_name[2][3];
    double force[2][3][4] = {};
    int extra_pair = 0;
    OldPoint points[15];
    double wave[4][4][28] = {};  // as the .TZO holds them (heights and distances)
    double react[4][4][6] = {};
    // Block records in file order: type, name, a marker value in OriginX.
    struct Rec {
        int type;
        std::string name;
        double origin;
    };
    std::vector<Rec> records;
    int order[20] = {};
    int outline_count = 4;

    bool studied(int t, int c) const { return sw[t][c] == 1; }

    std::string wnt() const { return wnt_writer().done(); }

    OldWriter wnt_writer() const {
        OldWriter o;
        o.i(version);
        o.text("旧 タイトル");
        o.ints(6);
        o.text("旧 業務");
        o.ints(20);
        for (auto& t : sw)
            for (int s : t) o.i(s);
        o.reals(8);
        for (double v : tide) o.r(v);
        o.reals(40);
        o.ints(8);
        o.reals(8);
        o.ints(8);
        o.reals(1);
        o.ints(2);
        o.i(handover);
        o.i(page[0]);
        o.i(page[1]);
        o.reals(14);
        for (int g = 0; g < 5; ++g) {  // five groups of 24 values
            o.ints(1);
            o.reals(12);
            o.ints(2);
            o.reals(9);
        }
        for (int k = 0; k < 2; ++k)
            for (int f = 0; f < 3; ++f) {
                o.text(force_name[k][f]);
                for (double v : force[k][f]) o.r(v);
            }
        o.ints(2);
        o.reals(210);
        if (version >= 2120) {
            o.ints(41);
            for (int len : {8, 16}) {
                for (bool is_int :
                     {false, true, false, false, false, false, true, true, false, false})
                    is_int ? o.ints(len) : o.reals(len);
                if (len == 8) {
                    o.reals(8);
                    o.ints(85);
                }
            }
            o.reals(8);
            o.ints(3);
        }
        if (version >= 2134) o.reals(32);
        if (version >= 2200) {
            o.reals(12);
            o.ints(3);
            o.reals(300);
            o.ints(11);
            o.reals(1);
            o.ints(2);
            o.reals(72);
            o.text("  not trimmed, a text  ");
            o.i(extra_pair);
            o.reals(37);
            o.ints(1);
            o.i(7);
            o.r(9.5);
            o.i(7);
            o.r(9.5);
        }
        return o;
    }

    std::string wnr() const {
        OldWriter o;
        o.i(0);
        o.i(static_cast<long>(records.size()) -
            std::count_if(records.begin(), records.end(),
                          [](const Rec& r) { return r.type == -1; }));
        for (const Rec& rec : records) {
            o.i(rec.type);
            if (rec.type != -1 && rec.type != 0 && rec.type != 7 && rec.type != 2) continue;
            o.i(rec.type == 2 ? 3 : 0);
            o.i(0);
            o.text(rec.name);
            o.r(rec.origin);
            o.reals(12);
            if (rec.type == 2) {
                o.i(2);  // cells
                o.i(1);
                o.reals(32);
                o.i(0);
                for (int k = 0; k < 8; ++k) o.text("");
                o.reals(32);
                int n = version < 2130 ? 74 : 148;
                o.i(n);
                for (int k = 0; k < 2 * n; ++k) o.r(k < n ? k : -(k - n));
                o.i(0);
            } else {
                o.i(outline_count);
                o.i(0);
                // Points 1 and 2 raised: the first four make a clockwise outline.
                for (int k = 0; k < 236; ++k) o.r(k * 0.5 + (k == 119 || k == 120 ? 2 : 0));
                o.ints(3);
            }
        }
        if (version >= 2200) {
            for (int v : order) o.i(v);
            o.i(1);
            o.text("群, 1");
            o.text("");
            o.reals(6);
            o.i(1);
            o.reals(3);
            o.i(0);
            o.i(0);
        }
        return o.done();
    }

    std::string wnp() const {
        OldWriter o;
        for (const OldPoint& p : points) {
            o.i(p.code);
            o.ints(1);
            o.i(p.flag);
            o.ints(20);
            for (double v : p.top) o.r(v);
            for (double v : p.bottom) o.r(v);
            o.reals(4);
            o.r(p.value);
            o.ints(1);
            o.reals(7);
        }
        if (version >= 2200) {
            o.reals(30);
            o.ints(15);
        }
        return o.done();
    }

    std::string tzo() const {
        OldWriter o;
        for (int t = 0; t < 4; ++t)
            for (int c = 0; c < 4; ++c) {
                if (!studied(t, c)) continue;
                const double* w = wave[t][c];
                o.ints(3);
                if (c < 2) {
                    for (int k = 0; k < 8; ++k) o.r(w[k]);
                    for (int k = 13; k <= 20; ++k) o.r(w[k]);
                    if (version >= 2200 && extra_pair == 1) {
                        o.r(w[26]);
                        o.r(w[27]);
                    }
                    o.ints(3);
                    o.r(w[9]);
                    o.r(w[22]);
                } else {
                    for (int k : {10, 11, 23, 24}) o.r(w[k]);
                }
            }
        for (auto& t : react)
            for (auto& rec : t)
                for (double v : rec) o.r(v);
        return o.done();
    }

    void write(const std::filesystem::path& base) const {
        auto put = [&](const char* ext, const std::string& s) {
            std::filesystem::path p = base;
            p += ext;
            ASSERT_TRUE(write_file(p, s));
        };
        put(".WNT", wnt());
        put(".WNR", wnr());
        put(".WNP", wnp());
        put(".TZO", tzo());
    }
};

// A set with studied and unstudied cases, forces, study points and mixed block records.
inline OldSet sample_set(int version) {
    OldSet s;
    s.version = version;
    for (int t = 0; t < 8; ++t) {
        s.tide[t] = 0.5 + t;
        for (int c = 0; c < 4; ++c) s.sw[t][c] = 2;
    }
    s.sw[0][0] = s.sw[0][1] = s.sw[0][2] = 1;
    s.sw[1][1] = 1;
    s.sw[2][3] = 1;
    s.handover = 3;
    s.page[0] = 2;
    s.page[1] = 1;
    for (int k = 0; k < 2; ++k)
        for (int f = 0; f < 3; ++f) {
            s.force_name[k][f] = "外力 " + std::to_string(k) + "," + std::to_string(f);
            for (int j = 0; j < 4; ++j) s.force[k][f][j] = 10 * k + 3 * f + j + 0.25;
        }
    for (int p = 0; p < 15; ++p)
        s.points[p] = {p + 1, 10 + p, {p + 0.5, p + 0.75}, {-p - 0.5, -p - 0.25}, 100.0 + p};
    s.records = {{0, "本体", 1.5}, {-1, "", 0}, {2, "ケーソン", 2.5},
                 {-1, "", 0},      {12, "", 0}, {7, "改良", 3.5}};
    while (s.records.size() < 20) s.records.push_back({-1, "", 0});
    for (int k = 0; k < 20; ++k) s.order[k] = 19 - k;
    // Case (0, 0): 10 at height 1.0 and 20 at 4.0; check point of case (0, 2) is the last for
    // load cases 0 and 2.
    s.wave[0][0][0] = 10;
    s.wave[0][0][1] = 20;
    s.wave[0][0][13] = 1.0;
    s.wave[0][0][14] = 4.0;
    s.wave[0][0][9] = 55;
    s.wave[0][0][22] = 1.5;
    s.wave[0][0][26] = 8;
    s.wave[0][0][27] = 0.5;
    // Case (1, 1): 7 at height 2.0.
    s.wave[1][1][3] = 7;
    s.wave[1][1][16] = 2.0;
    s.wave[1][1][22] = 0.25;
    s.wave[1][1][27] = 0.75;
    // Case (0, 2): dynamic pressures 50 at 3.0 less 20 at 6.0.
    s.wave[0][2][10] = 50;
    s.wave[0][2][11] = 20;
    s.wave[0][2][23] = 3.0;
    s.wave[0][2][24] = 6.0;
    // Case (2, 3): 9 at 1.0 and nothing subtracted.
    s.wave[2][3][10] = 9;
    s.wave[2][3][23] = 1.0;
    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 6; ++k) s.react[t][c][k] = 100 * t + 10 * c + k + 0.5;
    return s;
}

}  // namespace kostra::design::testdata
