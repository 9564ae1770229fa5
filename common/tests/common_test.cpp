#include <gtest/gtest.h>

#include <filesystem>

#include "common/cp932.h"
#include "common/record_buffer.h"
#include "common/text_file.h"

namespace kostra {
namespace {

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

TEST(Cp932, UnencodableTextIsAnError) {
    EXPECT_THROW(utf8_to_cp932("\xF0\x9F\x98\x80"), EncodingError);  // an emoji
    EXPECT_THROW(cp932_to_utf8("\x82"), EncodingError);              // a lone lead byte
    EXPECT_EQ(cp932_to_utf8_lenient("A\x82"), "A\xEF\xBF\xBD");
}

TEST(Cp932, CutNeverSplitsADoubleByteCharacter) {
    std::string s = utf8_to_cp932("AB改良体");  // 2 + 3 x 2 bytes
    EXPECT_EQ(cut_cp932(s, 8), s);
    EXPECT_EQ(cut_cp932(s, 7), s.substr(0, 6));
    EXPECT_EQ(cut_cp932(s, 3), "AB");
    EXPECT_EQ(cut_cp932(s, 0), "");
    EXPECT_EQ(cut_cp932("\x82", 5), "");  // a truncated character is dropped
}

TEST(TextFile, WritesCrLfAndReadsBothLineEnds) {
    TextWriter w;
    w.line("one");
    w.printf("%5.2f|%-3s|", 1.5, "a");
    w.line("");
    EXPECT_EQ(w.content(), "one\r\n 1.50|a  |\r\n");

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

TEST(RecordBuffer, LittleEndianFieldsAndBoundsCheckedReads) {
    RecordWriter w;
    w.i32(1);
    w.f64(1.0);
    w.pad(2);
    w.text("AB", 4);
    ASSERT_EQ(w.size(), 4u + 8u + 2u + 4u);
    EXPECT_EQ(w.bytes().substr(0, 4), std::string("\x01\0\0\0", 4));
    EXPECT_EQ(w.bytes().substr(4, 8), std::string("\0\0\0\0\0\0\xF0\x3F", 8));

    RecordReader r(w.bytes());
    EXPECT_EQ(r.i32(), 1);
    EXPECT_EQ(r.f64(), 1.0);
    r.skip(2);
    EXPECT_EQ(r.text(4), "AB");
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_THROW(r.i32(), RecordError);
}

}  // namespace
}  // namespace kostra
