/*
 * Tests the shared helpers: conversion between UTF-8 and CP932, with a strict and a lenient mode;
 * excerpts and byte cuts that keep double-byte characters whole; CRLF text writing and line
 * splitting; file reads that report an error code, and the user's wording for those codes;
 * little-endian record packing with bounds-checked reads; and a format function that must give the
 * same text as snprintf.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "common/cp932.h"
#include "common/file_problem.h"
#include "common/record_buffer.h"
#include "common/text_file.h"

namespace kostra {
namespace {

// The same text in both encodings, so each case is checked in both directions.
struct CodecCase {
    const char* utf8;
    const char* cp932;
};

TEST(Cp932, ConvertsBothWays) {
    const CodecCase cases[] = {
        {"ABC 1.0", "ABC 1.0"},
        {"\\", "\\"},                            // 0x5C stays a backslash in CP932
        {"ﾌﾞﾛｯｸ", "\xCC\xDE\xDB\xAF\xB8"},       // half-width katakana: one byte each
        {"＋－＝", "\x81\x7B\x81\x7C\x81\x81"},  // full-width signs
        {"㎡", "\x87\x75"},                      // NEC special character
        {"Ｏ.Ｋ.", "\x82\x6E.\x82\x6A."},
        {"～", "\x81\x60"},  // FULLWIDTH TILDE maps to 0x8160 in CP932
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8_to_cp932(c.utf8), c.cp932) << c.utf8;
        EXPECT_EQ(cp932_to_utf8(c.cp932), c.utf8) << c.utf8;
    }
}

// The strict converters throw on anything they cannot map; the lenient reader puts U+FFFD in place
// of the bad byte and keeps the rest.
TEST(Cp932, UnencodableTextIsAnError) {
    EXPECT_THROW(utf8_to_cp932("\xF0\x9F\x98\x80"), EncodingError);  // an emoji
    EXPECT_THROW(cp932_to_utf8("\x82"), EncodingError);              // a lone lead byte
    EXPECT_EQ(cp932_to_utf8_lenient("A\x82"), "A\xEF\xBF\xBD");
}

// Excerpts are limited to 40 CP932 bytes: 41 nines give 40 and an ellipsis, while exactly 40 come
// back unchanged with no ellipsis.
TEST(Cp932, ExcerptOfAnItemForAMessage) {
    EXPECT_EQ(cp932_excerpt("1e308"), "1e308");
    EXPECT_EQ(cp932_excerpt(std::string(41, '9')), std::string(40, '9') + "…");
    EXPECT_EQ(cp932_excerpt(std::string(40, '9')), std::string(40, '9'));
    // Cut between characters: "A" and 19 of 改 (39 bytes); a broken byte shows as U+FFFD.
    std::string kanji = "A";
    // 1 + 30 x 2 = 61 bytes; the 20th kanji would end at byte 41, past the 40-byte limit, so only
    // 19 are kept.
    for (int k = 0; k < 30; ++k) kanji += "\x89\xfc";
    std::string shown = "A";
    for (int k = 0; k < 19; ++k) shown += "改";
    EXPECT_EQ(cp932_excerpt(kanji), shown + "…");
    EXPECT_EQ(cp932_excerpt("x\xFFy"), "x\xEF\xBF\xBDy");
    EXPECT_EQ(cp932_excerpt("x\x82"), "x…");  // a lead byte cut off at the end
}

TEST(Cp932, CutNeverSplitsADoubleByteCharacter) {
    // 2 + 3 x 2 bytes: 改 89 FC, and the extension kanji of names 髙 FB FC and 﨑 FA B1, whose
    // lead bytes lie at the top of the lead range.
    std::string s = utf8_to_cp932("AB改髙﨑");
    ASSERT_EQ(s, "AB\x89\xFC\xFB\xFC\xFA\xB1");
    // The limit counts bytes. A limit that falls on the second byte of a character drops that
    // whole character, so the result can be one byte shorter than the limit.
    EXPECT_EQ(cut_cp932(s, 8), s);
    EXPECT_EQ(cut_cp932(s, 7), s.substr(0, 6));  // inside 﨑: dropped whole
    EXPECT_EQ(cut_cp932(s, 6), s.substr(0, 6));
    EXPECT_EQ(cut_cp932(s, 5), s.substr(0, 4));  // inside 髙
    EXPECT_EQ(cut_cp932(s, 3), "AB");
    EXPECT_EQ(cut_cp932(s, 0), "");
    EXPECT_EQ(cut_cp932("\x82", 5), "");  // a truncated character is dropped
    EXPECT_EQ(cut_cp932("x\xFB", 5), "x");
    EXPECT_EQ(cp932_excerpt(s, 5), "AB改…");
}

TEST(TextFile, WritesCrLfAndReadsBothLineEnds) {
    TextWriter w;
    w.line("one");
    // printf adds no line end, so the empty line() that follows closes the formatted line with
    // CRLF.
    w.printf("%5.2f|%-3s|", 1.5, "a");
    w.line("");
    EXPECT_EQ(w.content(), "one\r\n 1.50|a  |\r\n");

    // Both CRLF and bare LF split lines. An empty line in the middle is kept, and a final line
    // with no ending still counts. A trailing CRLF adds no empty entry, which is why
    // "c\r\n\r\nlast" gives c, "", last.
    auto lines = split_lines("a\r\nb\nc\r\n\r\nlast");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1], "b");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "last");
    EXPECT_TRUE(split_lines("").empty());
}

TEST(TextFile, ReadsLongLinesWhole) {
    auto dir = std::filesystem::temp_directory_path() / "kostra_common_test";
    std::filesystem::create_directories(dir);
    std::string long_line(5000, 'x');
    ASSERT_TRUE(write_file(dir / "long.txt", long_line + "\r\nnext\r\n"));
    auto lines = read_lines(dir / "long.txt");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_EQ((*lines)[0], long_line);
    EXPECT_FALSE(read_lines(dir / "missing.txt"));
    std::filesystem::remove_all(dir);
}

// read_file reads plain files only and tells why it could not: nothing waits on a FIFO, nothing
// is thrown for a folder, and a file beyond the limit is not held.
TEST(TextFile, ReadFailuresCarryTheirReason) {
    // The process id in the folder name keeps concurrent runs apart, and the remove_all clears
    // anything an earlier run left behind.
    const auto dir =
        std::filesystem::temp_directory_path() / ("kostra_read_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder");
    ASSERT_TRUE(write_file(dir / "plain", "abc"));
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    std::filesystem::create_symlink(dir / "plain", dir / "link");
    const struct {
        const char* what;
        std::filesystem::path path;
        std::size_t limit;
        int error;
    } cases[] = {
        {"plain", dir / "plain", 3, 0},
        {"a link to a plain file", dir / "link", 100, 0},
        {"beyond the limit", dir / "plain", 2, kFileTooLarge},
        {"missing", dir / "missing", 100, ENOENT},
        {"below a plain file", dir / "plain" / "x", 100, ENOTDIR},
        {"folder", dir / "folder", 100, EISDIR},
        {"FIFO", dir / "fifo", 100, kNotRegularFile},
        {"device", "/dev/zero", 100, kNotRegularFile},
    };
    for (const auto& c : cases) {
        // The error starts at -99 so that the plain cases prove read_file writes 0 on success, and
        // does more than leave the value untouched.
        int error = -99;
        const auto bytes = read_file(c.path, &error, c.limit);
        EXPECT_EQ(error, c.error) << c.what;
        // Bytes are returned exactly when the error is 0. No case returns partial content together
        // with an error.
        EXPECT_EQ(bytes.has_value(), c.error == 0) << c.what;
        if (bytes) {
            EXPECT_EQ(*bytes, "abc") << c.what;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(FileProblem, ReasonsInWords) {
    const struct {
        int error;
        const char* text;
    } cases[] = {
        {ENOENT, "ファイルがありません"},
        {EACCES, "アクセスが拒否されました"},
        {EPERM, "アクセスが拒否されました"},
        {EISDIR, "フォルダです"},
        {kNotRegularFile, "通常のファイルではありません"},
        {kFileTooLarge, "ファイルが大きすぎます"},
        {EIO, "入出力エラーが発生しました"},
        {ENOSPC, "ディスクの空き容量が足りません"},
        {EROFS, "読み取り専用のドライブです"},
    };
    for (const auto& c : cases) EXPECT_EQ(file_problem_text(c.error), c.text) << c.error;
    // Any other number by itself and the system's words.
    EXPECT_EQ(file_problem_text(EPIPE).rfind("エラー " + std::to_string(EPIPE) + " (", 0), 0u);
    // with_file_problem keeps the message, then adds a new line with the path, a colon and the
    // reason text.
    EXPECT_EQ(with_file_problem("条件ﾌｧｲﾙ(.KQD)が読み込み出来ません。", "/p/x.KQD", ENOENT),
              "条件ﾌｧｲﾙ(.KQD)が読み込み出来ません。\n/p/x.KQD: ファイルがありません");
}

TEST(RecordBuffer, LittleEndianFieldsAndBoundsCheckedReads) {
    RecordWriter w;
    w.i32(1);
    w.f64(1.0);
    w.pad(2);
    w.text("AB", 4);
    // 4 for i32, 8 for f64, 2 of padding and a text field of fixed width 4: 18 bytes.
    ASSERT_EQ(w.size(), 4u + 8u + 2u + 4u);
    EXPECT_EQ(w.bytes().substr(0, 4), std::string("\x01\0\0\0", 4));
    // 1.0 as an IEEE 754 double is 0x3FF0000000000000, stored low byte first.
    EXPECT_EQ(w.bytes().substr(4, 8), std::string("\0\0\0\0\0\0\xF0\x3F", 8));

    RecordReader r(w.bytes());
    EXPECT_EQ(r.i32(), 1);
    EXPECT_EQ(r.f64(), 1.0);
    r.skip(2);
    // The text field is read at its full width of 4, and the padding after "AB" is not part of the
    // result.
    EXPECT_EQ(r.text(4), "AB");
    EXPECT_EQ(r.remaining(), 0u);
    // Once nothing remains, a further read throws and does not read past the end.
    EXPECT_THROW(r.i32(), RecordError);
}

}  // namespace
}  // namespace kostra

namespace kostra {
namespace {

// The print formats go through a fast path; it must give printf's text to the byte.
TEST(Format, AgreesWithPrintfOnThePrintFormats) {
    // These formats are each checked against every value below. The list includes halfway cases
    // such as 0.0015 and 2.5, signed zero, the smallest subnormal 5e-324, and the extremes ±1e300.
    const char* double_formats[] = {"%lf",    "%10.3lf", "%9.3f",  "%-8.3f", "%6.3f", "%12.3f",
                                    "%.2f",   "%10.0f",  "%5.1lf", "%.0f",   "%f",    "%3.3f",
                                    "%+8.3f", "%08.3f",  "%e",     "%g",     "%.12f", "%-12.6lf"};
    std::vector<double> values = {0.0,  -0.0,     0.0005,   0.0015,   2.0025, -1.23456,
                                  1e15, -9999.99, 9999.999, 123.4565, 0.5,    1.5,
                                  2.5,  -2.5,     1e-7,     1e300,    -1e300, 5e-324};
    // A fixed seed and a linear congruential step give the same 2000 values on every run. Each
    // value is a magnitude from 0 to 99.999, scaled by a power of ten from 10^-3 to 10^3, with a
    // random sign.
    unsigned seed = 12345;
    for (int k = 0; k < 2000; ++k) {
        seed = seed * 1103515245u + 12345u;
        double mag = static_cast<double>(seed % 100000) / 1000.0;
        seed = seed * 1103515245u + 12345u;
        values.push_back((seed & 1 ? -mag : mag) * std::pow(10.0, static_cast<int>(seed % 7) - 3));
    }
    values.push_back(std::numeric_limits<double>::infinity());
    values.push_back(-std::numeric_limits<double>::quiet_NaN());
    // 512 bytes hold the longest expected text: 1e300 under %.12f is about 301 integer digits plus
    // 13, roughly 315 characters.
    char expected[512];
    for (const char* f : double_formats) {
        for (double v : values) {
            std::snprintf(expected, sizeof expected, f, v);
            // ASSERT stops at the first mismatch, so one bad format does not flood the log across
            // thousands of values.
            ASSERT_EQ(format(f, v), expected) << f << " " << v;
        }
    }
    // The minimum int is written as -2147483647 - 1 because the literal 2147483648 does not fit in
    // an int.
    for (int v : {0, 1, -1, 42, 2147483647, -2147483647 - 1}) {
        for (const char* f : {"%d", "%4d", "%-4d", "%1d", "%02d", "%ld"}) {
            if (std::string(f) == "%ld") {
                // %ld must receive a long on both sides, otherwise snprintf would read the wrong
                // argument width.
                std::snprintf(expected, sizeof expected, f, static_cast<long>(v));
                EXPECT_EQ(format(f, static_cast<long>(v)), expected);
                continue;
            }
            std::snprintf(expected, sizeof expected, f, v);
            EXPECT_EQ(format(f, v), expected) << f << " " << v;
        }
    }
    EXPECT_EQ(format("%-8s|%4s|%s%%", "ab", "abcdef", "x"), "ab      |abcdef|x%");
    // Width 1 is a minimum and never truncates, so each value prints its single digit.
    EXPECT_EQ(format("DB%1d%1d2KAT.PDT", 3, 1), "DB312KAT.PDT");
    EXPECT_EQ(format("05  %9.3f %8.3f", 72.0, -0.5), "05     72.000   -0.500");
    EXPECT_EQ(format("%.3s|%c", "abcdef", 'z'), "abc|z");
}

}  // namespace
}  // namespace kostra
