// VUZ_DAT.CST: the number form of its writer, the whole file text and the write through a
// temporary file.
#include "common/custom_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <limits>

#include "common/text_file.h"

namespace kostra {
namespace {

namespace fs = std::filesystem;

// Writer numbers have at most 15 significant digits and never an exponent. Trailing zeros and the
// point are dropped, while infinities and NaN are written as 0.
TEST(CustomData, PlainDecimalsWithoutExponentOrTrailingZeros) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double v;
        const char* want;
    } cases[] = {
        {30, "30"},
        {30.000, "30"},
        {0.5, "0.5"},
        {1e-5, "0.00001"},
        {1e20, "100000000000000000000"},
        {-2.25, "-2.25"},
        {0.1 + 0.2, "0.3"},  // 0.30000000000000004 at 17 digits, 0.3 at 15
        {-0.0, "0"},
        {123456789012345678.0, "123456789012346000"},  // 15 significant digits
        {1.0 / 3.0, "0.333333333333333"},
        {inf, "0"},
        {-inf, "0"},
        {std::nan(""), "0"},
        {1e-320, "0"},  // rounds to 15 digits of a subnormal, still printed plainly
    };
    for (const Case& c : cases) {
        // A subnormal at 15 digits gives a long run of zeros whose exact digits are not pinned
        // down, so only the plain form and the leading "0.000" are checked.
        if (c.v == 1e-320) {
            const std::string s = plain_decimal(c.v);
            EXPECT_EQ(s.find('e'), std::string::npos);
            EXPECT_EQ(s.rfind("0.000", 0), 0u) << s;
            continue;
        }
        EXPECT_EQ(plain_decimal(c.v), c.want) << c.v;
    }
}

// Eleven CRLF lines, one value each, and two comma-separated values on the clay angle line. Fields
// left unset print as 0, and 1.0 prints as 1.
TEST(CustomData, ElevenLinesOfTheInstallationForm) {
    CustomData k;
    k.WallFrictionAngle = 15;
    k.ClayFailureAngle = {45, 45};
    k.ConsolidationCoef = 0.5;
    k.AtRestCoef = 0.5;
    k.PullOutPitch = 1.0;
    EXPECT_EQ(custom_data_text(k),
              "15\r\n45,45\r\n0.5\r\n0.5\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n");
    k.WallFrictionAngle = 20;
    k.ClayFailureAngle = {45, 40};
    k.ClayNegativeRootRule = 7;
    k.ToeSideConfinement = 1;
    k.BackfillVerticalForce = 1;
    k.PullOutPitch = 0.75;
    EXPECT_EQ(custom_data_text(k),
              "20\r\n45,40\r\n0.5\r\n0.5\r\n7\r\n1\r\n0\r\n0\r\n0\r\n0.75\r\n1\r\n");
}

// The process id plus a counter gives every test its own folder. The destructor uses the
// error_code overload, so cleanup failures are silent rather than thrown.
struct Folder {
    fs::path path;
    Folder() {
        static std::atomic<int> n{0};
        path = fs::temp_directory_path() /
               ("kostra_custom_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

TEST(CustomData, WriteReplacesWholeOrKeepsTheOldFile) {
    Folder f;
    const fs::path file = f.path / kCustomDataFile;
    CustomData k;
    k.WallFrictionAngle = 12.5;
    // The written bytes must equal custom_data_text, and reading them back must give an equal
    // record.
    ASSERT_TRUE(write_custom_data_file(file, k));
    EXPECT_EQ(read_file(file), custom_data_text(k));
    EXPECT_EQ(read_custom_data_file(file), k);

    // The temporary file's place taken by a folder: the write fails, the old file stays.
    fs::path tmp = file;
    // Built with the same name the writer uses for its temporary file.
    tmp += ".tmp" + std::to_string(::getpid());
    fs::create_directories(tmp / "x");
    CustomData other = k;
    other.WallFrictionAngle = 99;
    EXPECT_FALSE(write_custom_data_file(file, other));
    EXPECT_EQ(read_file(file), custom_data_text(k));
    EXPECT_TRUE(fs::is_directory(tmp / "x"));
    // Only the data file and the blocking folder remain; no partial temporary file is left beside
    // them.
    EXPECT_EQ(std::distance(fs::directory_iterator(f.path), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace kostra
