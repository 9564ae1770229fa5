/*
 * Tests the eccentric load file. eccentric_load_text writes a record as 49 CRLF lines: a head line
 * with date, time and title, then fixed-point numbers with six decimals. parse_eccentric_load_text
 * reads that text back into an equal record. Text with a missing, extra or malformed line is
 * refused with a message giving the file name and the 1-based line number, and the target record
 * is left unchanged.
 */
#include "common/eccentric_load_file.h"

#include <gtest/gtest.h>

#include "common/text_file.h"

namespace kostra {
namespace {

// Only tide index 2 is filled; the other tides keep their defaults, and the round trip must
// reproduce those as well.
EccentricLoadRecord sample() {
    EccentricLoadRecord r;
    r.date = {26, 12, 12};
    r.time = {9, 5, 0};
    r.title = "PIER, NORTH";
    auto& t = r.tides[2];
    t.vertical = {1000, 0, 900.5, 0};
    t.horizontal = {80, 0, 120, 0};
    t.base_width = 10;
    t.eccentricity = {0.9, 0, -9999.99, 0};
    t.eccentric_ratio = {0.18, 0, -9999.99, 0};
    t.cohesion_gradient = 2;
    t.base_cohesion = 40;
    t.unit_weight = 8;
    t.surcharge = {18, 0, 18, 0};
    t.reaction = {194.005, 0, -9999.99, 0};
    return r;
}

TEST(EccentricLoadFile, WritesFortyNineLinesAndReadsThemBack) {
    const std::string text = eccentric_load_text(sample());
    auto lines = split_lines(text);
    ASSERT_EQ(lines.size(), 49u);
    // Date and time come first. The title is the rest of the line, so its own comma survives.
    EXPECT_EQ(lines[0], "26,12,12,9,5,0,PIER, NORTH");
    EXPECT_EQ(lines[25], "1000.000000,0.000000,900.500000,0.000000");
    EXPECT_EQ(lines[29], "10.000000");
    EXPECT_EQ(lines[36], "194.005000,0.000000,-9999.990000,0.000000");
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

    EccentricLoadRecord back;
    std::string error;
    ASSERT_TRUE(parse_eccentric_load_text(text, back, error)) << error;
    EXPECT_EQ(back, sample());  // the title keeps its comma
}

TEST(EccentricLoadFile, DamagedFilesAreRefusedNamingTheLine) {
    auto lines = split_lines(eccentric_load_text(sample()));
    struct Case {
        const char* what;
        std::size_t keep;  // lines kept
        int line;          // 1-based line replaced, 0 none
        const char* text;
        const char* expect;
    } cases[] = {
        {"empty", 0, 0, "", "の 1 行目"},
        {"cut after the head", 1, 0, "", "の 2 行目"},
        {"cut inside a block", 30, 0, "", "の 31 行目"},
        {"last line missing", 48, 0, "", "の 49 行目"},
        {"one line too many", 49, 50, "0", "の 50 行目"},
        {"a value too few", 49, 26, "1.0,2.0,3.0", "の 26 行目"},
        {"a value too many", 49, 30, "10.0,1.0", "の 30 行目"},
        {"a word for a number", 49, 33, "abc", "の 33 行目"},
        {"a word in the date", 49, 1, "26,12,x,9,5,0,T", "の 1 行目"},
        {"five numbers and a title", 49, 1, "26,12,12,9,5", "の 1 行目"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text;
        for (std::size_t k = 0; k < c.keep; ++k) {
            // Copies the first keep lines and swaps in the replacement at the 1-based line.
            // Keeping fewer than 49 lines simulates a file cut short.
            text += (static_cast<int>(k) + 1 == c.line ? std::string(c.text) : lines[k]) + "\r\n";
        }
        if (c.line == 50) text += std::string(c.text) + "\r\n";
        EccentricLoadRecord back = sample();
        // A failed parse must not write any field, so the marker title has to survive.
        back.title = "untouched";
        std::string error;
        EXPECT_FALSE(parse_eccentric_load_text(text, back, error));
        // The message names the file and the first line found wrong; for a short file that is the
        // first missing line.
        EXPECT_NE(error.find(std::string("偏心荷重ファイル (CAL_HEN.DAT) ") + c.expect),
                  std::string::npos)
            << error;
        EXPECT_EQ(back.title, "untouched");
    }
}

}  // namespace
}  // namespace kostra
