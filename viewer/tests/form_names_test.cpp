// Every fixed form and sketch the programs can name has its definition, and the examples' print
// data lay out with no form shown as bare field values and no drawing missing.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "viewer/form_library.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/viewer_fixture.h"
#include "workcommon/testing/test_support.h"

namespace kostra::viewer {
namespace {

// The fixed forms the report programs, the stability checks and the eccentric studies name.
const char* const kFixedForms[] = {
    "QVX_TITL.PFM", "QVX_BWT.PFM",  "QVX_FRV.PFM",  "QVX_FRK.PFM",  "QVX_BXY.PFM",  "QVX_BK00.PFM",
    "QVX_BK01.PFM", "QVX_BK02.PFM", "QVX_BK03.PFM", "QVX_BK04.PFM", "JY_KAT01.PFM", "JY_KAT1e.PFM",
    "JY_KA01M.PFM", "JY_KA1eM.PFM", "JS_KAT01.PFM", "JS_KAT1e.PFM", "JS_KA01M.PFM", "JS_KA1eM.PFM",
    "JY_KAT11.PFM", "JY_KAT4e.PFM", "JY_KA11M.PFM", "JY_KA4eM.PFM", "JS_KAT11.PFM", "JS_KAT4e.PFM",
    "JS_KA11M.PFM", "JS_KA4eM.PFM", "JY_KAT02.PFM", "JS_KAT02.PFM", "JY_TEN01.PFM", "JY_TEN1e.PFM",
    "JS_TEN01.PFM", "JS_TEN1e.PFM", "JY_HAN01.PFM", "JY_HAN_1.PFM", "JS_HAN01.PFM", "JS_HAN_1.PFM",
    "JY_HAN11.PFM", "JY_HA_11.PFM", "JY_H_11e.PFM", "JY_HA11e.PFM", "JS_HAN11.PFM", "JS_HA_11.PFM",
    "JS_H_11e.PFM", "JS_HA11e.PFM", "JY_HAN02.PFM", "JY_HA02e.PFM", "JS_HAN02.PFM", "JS_HA02e.PFM",
    "JY_HAN12.PFM", "JY_HA12e.PFM", "JS_HAN12.PFM", "JS_HA12e.PFM", "JY_HAN05.PFM", "JY_HAN03.PFM",
    "JY_HAN04.PFM", "JY_HAN15.PFM", "JY_HAN13.PFM", "JY_HAN14.PFM", "JS_HAN05.PFM", "JS_HAN03.PFM",
    "JS_HAN04.PFM", "JS_HAN15.PFM", "JS_HAN13.PFM", "JS_HAN14.PFM", "JJ_SIJ01.PFM", "JJ_SIJ02.PFM",
    "JJ_SIJ03.PFM", "JJ_SIJ12.PFM", "JJ_SIJ13.PFM", "JJ_SIJ14.PFM", "CAL_ANS1.PFM", "CAL_ANS2.PFM",
    "CAL_ANS3.PFM", "JJ_TAN02.PFM", "JJ_TAN01.PFM", "JJ_NUK01.PFM", "JJ_NUK11.PFM", "JJ_NUK33.PFM",
    "JJ_NUK13.PFM", "JJ_NUK03.PFM", "JJ_NUK04.PFM", "JJ_NUK14.PFM", "JJ_NUK06.PFM", "JJ_NUK07.PFM",
    "JJ_NUK16.PFM", "JJ_NUK17.PFM", "JJ_NUK08.PFM", "JJ_SEN01.PFM", "JJ_SE01e.PFM", "QVX_BW00.PFM",
    "QVX_BW01.PFM", "QVX_BW02.PFM", "JJ_SEN02.PFM", "JJ_SE02e.PFM", "JJ_SEN03.PFM", "JJ_SE03e.PFM",
    "JJ_SEN11.PFM", "JJ_SE11e.PFM", "JJ_SEN12.PFM", "JJ_SE12e.PFM", "JJ_SEN13.PFM", "JJ_ORK01.PFM",
    "GAI_TITL.PFM", "MIKAKE1A.PFM", "MIKAKE2.PFM",  "MIKAKE3.PFM",  "MIKAKE4.PFM",  "SND_MSG1.PFM",
    "SND_MSG2.PFM", "SND_MSG3.PFM", "SND_MSG4.PFM", "ARAYOKO1.PFM", "ARAYOKOH.PFM", "ARAYOKO2.PFM",
    "ARAYOKO3.PFM", "NIKEN1.PFM",   "NIKEN_HD.PFM", "NIKEN2.PFM",   "HYOJN1.PFM",   "HYOJN_HD.PFM",
    "HYOJN2.PFM",   "HOKAN01.PFM",  "HOKAN11.PFM",  "HOKAN21.PFM",  "HOKAN31.PFM",  "HOKAN02.PFM",
    "HOKAN12.PFM",  "HOKAN22.PFM",  "HOKAN32.PFM",  "JO_DTS1.PFM",  "JO_DTS2.PFM",  "JO_DTS3.PFM",
    "JS_DTS1.PFM",  "JS_DTS2.PFM",  "JS_DTS3.PFM",  "JS_DTS10.PFM", "JS_DTS11.PFM", "JS_DTS12.PFM",
    "JS_DTS13.PFM", "JS_DTS16.PFM", "JS_DTS4.PFM",  "JS_DTS5.PFM",  "JS_DTS14.PFM", "JS_DTS15.PFM",
    "JS_DTSM1.PFM", "JS_DTSM2.PFM", "JS_DTSM3.PFM", "JS_DTSDS.PFM", "JS_DTS7.PFM",  "JS_DTS8.PFM",
    "JS_DTS6.PFM",  "JS_DTS9.PFM",  "SHINDO1.PFM",  "SHINDO2.PFM",  "SHINDO3.PFM",  "JO_DTT1.PFM",
    "JS_DTT1.PFM",  "JO_DTTHD.PFM", "JS_DTTHD.PFM", "JO_DTT2.PFM",  "JS_DTT2.PFM",  "JS_DLMSG.PFM",
    "JS_10MSG.PFM", "JS_HKMSG.PFM", "JO_DTK1.PFM",  "JO_DTK11.PFM", "JS_DTK1.PFM",  "JS_DTK11.PFM",
    "JO_DTKHD.PFM", "JO_DTHD1.PFM", "JS_DTKHD.PFM", "JS_DTHD1.PFM", "JO_DTK2.PFM",  "JO_DTK21.PFM",
    "JS_DTK2.PFM",  "JS_DTK21.PFM", "JO_DTKM.PFM",  "JS_TOK1.PFM",  "JS_TOK2.PFM",  "JS_TOK4.PFM",
    "JS_TOK5.PFM",  "JO_DTJ.PFM",   "JS_DTJ.PFM",   "JU_DTP1.PFM",  "JU_DTPHD.PFM", "JU_DTP2.PFM",
    "QVX_BKN0.PFM", "QVX_BKN1.PFM", "QVX_BKK.PFM",  "QVX_BKH.PFM",  "QVX_BKSK.PFM", "QVX_BKS0.PFM",
    "QVX_BKS1.PFM", "QVX_BKS2.PFM", "QVX_BKS3.PFM", "QVX_BKS4.PFM", "QVX_HKG1.PFM", "QVX_HKG2.PFM",
    "QVX_HKGN.PFM", "JJ_KAT99.PFM", "JJ_TEN99.PFM", "JJ_HAN99.PFM", "JJ_SIJ99.PFM",
};
// The fixed sketches they name.
const char* const kFixedDrawings[] = {
    "JJ_SEN01.PZK", "JJ_SEN11.PZK", "JJ_SEH01.PZK", "JJ_SEH11.PZK", "JJ_SEN13.PZK",
    "JJ_NUK01.PZK", "JO_DTS1.PZK",  "JS_DTS1.PZK",  "JS_DTS2.PZK",  "JS_DTS3.PZK",
    "JS_DTS16.PZK", "JO_DTJ.PZK",   "JS_DTJ.PZK",
};
// Names the programs write themselves (generated forms and drawings with a fixed name).
// The internal checks' pages of a check that cannot be computed and of a pull-out nothing drives.
const char* const kInternalNoValueForms[] = {"JJ_FUNO.PFM", "JJ_NUK09.PFM"};
// The shear pages of a band with no plane inside the body, of the band beside the heel (block
// and wall type) and of the band that governs with q1 on the heel.
const char* const kShearBandForms[] = {"JJ_SEN00.PFM", "JJ_SEH02.PFM", "JJ_SEH12.PFM",
                                       "JJ_SEH09.PFM"};

const char* const kGenerated[] = {"M_BLKDV.PZK",  "JY_KJKZ.PZK",  "QVX_CHEK.PFM",
                                  "DOATU_00.PZK", "M_FTYA_A.PFM", "M_FTYA_B.PFM",
                                  "M_FTYA_C.PFM", "M_FTYA_D.PFM", "M_HSK00H.PZK"};

TEST(InstalledForms, EveryFixedNameHasItsDefinition) {
    const FormLibrary library(testing::kInstalledForms);
    EXPECT_TRUE(library.errors().empty());
    for (const char* n : kFixedForms) EXPECT_NE(library.find(n), nullptr) << n;
    for (const char* n : kInternalNoValueForms) EXPECT_NE(library.find(n), nullptr) << n;
    for (const char* n : kShearBandForms) EXPECT_NE(library.find(n), nullptr) << n;
    for (const char* n : kFixedDrawings) {
        const auto d = read_fixed_drawing(testing::kInstalledForms, n);
        ASSERT_TRUE(d) << n;
        EXPECT_TRUE(std::holds_alternative<Drawing>(*d)) << n;
    }
}

// The writers' code names no fixed form outside the table: every name literal ("JY_KAT01.PFM",
// or the tail "KAT01.PFM" that a writer joins to its prefix) is a fixed name or a generated one.
TEST(InstalledForms, TheWritersNameNoOtherForm) {
    namespace fs = std::filesystem;
    std::set<std::string> known(std::begin(kFixedForms), std::end(kFixedForms));
    known.insert(std::begin(kFixedDrawings), std::end(kFixedDrawings));
    known.insert(std::begin(kGenerated), std::end(kGenerated));
    known.insert(std::begin(kInternalNoValueForms), std::end(kInternalNoValueForms));
    known.insert(std::begin(kShearBandForms), std::end(kShearBandForms));
    auto is_known = [&](const std::string& lit) {
        for (const std::string& k : known) {
            if (k.size() >= lit.size() && k.compare(k.size() - lit.size(), lit.size(), lit) == 0)
                return true;
        }
        return false;
    };
    const std::regex literal("\"([A-Za-z0-9_]+\\.(PFM|PZK))\"");
    int files = 0;
    for (const char* dir : {"stability", "reports", "segwork", "loadwork", "frontend/results"}) {
        for (const auto& e : fs::recursive_directory_iterator(fs::path(KOSTRA_SOURCE_DIR) / dir)) {
            const std::string path = e.path().string();
            if (e.path().extension() != ".cpp" || path.find("/tests/") != std::string::npos)
                continue;
            ++files;
            std::ifstream in(e.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (std::sregex_iterator it(s.begin(), s.end(), literal), end; it != end; ++it) {
                const std::string name = (*it)[1];
                // A name with a number a writer fills in is a generated one.
                EXPECT_TRUE(is_known(name)) << name << " in " << path;
            }
        }
    }
    EXPECT_GT(files, 20);
}

// The three examples' print data: every fixed form laid out from its definition with every field
// in place, every sketch drawn.
TEST(InstalledForms, ExamplesLayOutWithoutBareFieldsOrMissingDrawings) {
    const FormLibrary library(testing::kInstalledForms);
    for (const char* example : {"block_type", "wall_type", "tangent_circle"}) {
        kostra::testing::TempFolder work;
        testing::run_example(work.path(), example);
        const auto faults = testing::audit_fixed_forms(
            work.path(), [](const std::string&) { return true; }, library);
        EXPECT_EQ(testing::joined_faults(faults), "") << example;
        const auto names = list_print_data(work.path());
        ASSERT_TRUE(names);
        const std::string text =
            testing::all_text(layout_folder(work.path(), *names, testing::kInstalledForms));
        EXPECT_EQ(text.find("〔"), std::string::npos) << example;
        EXPECT_EQ(text.find("図のファイルがありません"), std::string::npos) << example;
    }
}

}  // namespace
}  // namespace kostra::viewer
