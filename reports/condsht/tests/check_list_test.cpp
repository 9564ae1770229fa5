// The check list's lines: the code-to-text mappings, the per-case values taken from their slots
// of the input records, the soil rows and the byte widths of CP932 texts.
#include <algorithm>
#include <functional>

#include "condsht_fixture.h"

namespace kostra::condsht_test {
namespace {

// Converts each CP932 line to UTF-8, so expectations can be written as UTF-8 literals and compared
// whole.
std::vector<std::string> listing(const ConditionInput& c, const CustomInput& k) {
    std::vector<std::string> out;
    for (const std::string& l : check_list_lines(c, k)) out.push_back(cp932_to_utf8(l));
    return out;
}

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// rfind at position 0 only matches at the start, so this is a starts-with test, used for lines
// that must be missing.
bool has_prefix(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// The lines that follow the first line equal to head, as many as expected holds.
std::vector<std::string> lines_after(const std::vector<std::string>& lines, const std::string& head,
                                     std::size_t count) {
    auto at = std::find(lines.begin(), lines.end(), head);
    // A missing head yields one marker line naming it, so EXPECT_EQ fails and shows that head.
    if (at == lines.end()) return {"<no line " + head + ">"};
    ++at;
    // The count is clipped to the lines left after the head, so a list that ends early gives a
    // shorter result instead of reading past the end.
    return {at, at + std::min<std::ptrdiff_t>(count, lines.end() - at)};
}

// One row of CodesMapToTheirTexts. set changes freshly constructed inputs, then every present line
// must appear and no line may start with an absent prefix.
struct MappingCase {
    const char* what;
    std::function<void(ConditionInput&, CustomInput&)> set;
    std::vector<std::string> present;  // whole lines
    std::vector<std::string> absent;   // no line begins so
};

// Prefixes of the shape and Φ-formula lines, used where a code outside its mapping must drop the
// whole line.
const char* const kShape = "    改良地盤の形状";
const char* const kPhi = "    Φを求める式";

std::vector<MappingCase> mapping_cases() {
    std::vector<MappingCase> cases = {
        {"block type",
         [](ConditionInput& c, CustomInput&) { c.ImprovementType = 0; },
         {"    改良地盤の形状：ブロック式"},
         {"    短壁", "    長壁"}},
        {"wall type: the wall lines Ls, Ds and Ll, Bl1, Bl2",
         [](ConditionInput& c, CustomInput&) {
             c.ImprovementType = 1;
             // Wall values print with three decimals in fixed columns: 2 becomes 2.000 and 1.5
             // becomes 1.500.
             c.ShortWallLs = 2;
             c.ShortWallDs = 6;
             c.LongWallLl = 4;
             c.LongWallBl1 = 1.5;
             c.LongWallBl2 = 2.5;
         },
         {"    改良地盤の形状：壁式", "    短壁 Ls,Ds：                 2.000     6.000",
          "    長壁 Ll,Bl1,Bl2：            4.000     1.500     2.500"},
         {}},
        {"tangent circle, ratio 80",
         [](ConditionInput& c, CustomInput&) {
             c.ImprovementType = 2;
             // The ratio prints with one decimal in a five-wide field: 80 gets a leading blank,
             // while 100 in the next case fills the field.
             c.ImprovementRatio = 80;
         },
         {"    改良地盤の形状：接円式（改良率 80.0%）"},
         {"    短壁"}},
        {"tangent circle, ratio 100",
         [](ConditionInput& c, CustomInput&) {
             c.ImprovementType = 2;
             c.ImprovementRatio = 100;
         },
         {"    改良地盤の形状：接円式（改良率100.0%）"},
         {}},
        {"shape code 3: no shape line",
         [](ConditionInput& c, CustomInput&) { c.ImprovementType = 3; },
         {},
         {kShape, "    短壁"}},
        {"Φ formula 6: no formula line, the factors still printed",
         [](ConditionInput& c, CustomInput&) {
             // Formula codes 0 to 5 have texts, as the loop below shows. Code 6 lies outside them,
             // so only the formula line is dropped, and Φ, Nr and Nq still print with three
             // decimals.
             c.PhiFormula = 6;
             c.BearingPhi = 34;
             c.BearingNr = 37.98;
             c.BearingNq = 36.5;
         },
         {"    支持力係数  Φ：            34.000", "              Ｎｒ：            37.980",
          "              Ｎｑ：            36.500"},
         {kPhi}},
        {"factors of four decimals printed as entered, as the bearing page uses them",
         [](ConditionInput& c, CustomInput&) {
             // Nr and Nq keep their fourth decimal here, whereas 36.5 in the case above pads to
             // 36.500.
             c.BearingNr = 44.1234;
             c.BearingNq = 40.5678;
         },
         {"              Ｎｒ：           44.1234", "              Ｎｑ：           40.5678"},
         {}},
        {"sandy bearing layer",
         [](ConditionInput& c, CustomInput&) {
             // Mode 1 takes μ from tanΦ and prints the entered 0.6 only as unused. The clay-only
             // lines must stay out for this sandy layer.
             c.BearingMeanN = 30;
             c.FrictionMode = 1;
             c.FrictionCoef = 0.6;
             c.BearingPhi = 33.974;
         },
         {"    支持層タイプ：砂質土", "    平均Ｎ値：                      30",
          "    摩擦係数：μ=tanΦ",
          // tan 33.974° = 0.674: the μ used, then the input that is not.
          "    摩擦係数：              μ = tan33.974° = 0.674（入力値 0.600 は用いない）"},
         {"    基準面での粘着力", "    支持力計算式"}},
        {"sandy, friction given",
         [](ConditionInput& c, CustomInput&) { c.FrictionMode = 0; },
         {"    摩擦係数：入力値を使用"},
         {}},
        {"clayey, practical formula: no Nco",
         [](ConditionInput& c, CustomInput&) {
             // BearingKind 1 selects the clay texts. With the default formula code, the practical
             // formula is named and no Nco line appears. Every sand-only line is dropped.
             c.BearingKind = 1;
             c.BearingCohesion = 25;
             c.BearingCohesionGrad = 2.9;
         },
         {"    支持層タイプ：粘性土", "    基準面での粘着力：          25.000",
          "    粘着勾配：                   2.900", "    支持力計算式：実用式を用いる"},
         {"    支持力係数 Nco", "    平均Ｎ値", kPhi, "    摩擦係数"}},
        {"clayey, given Nco",
         [](ConditionInput& c, CustomInput&) {
             // Formula 1 selects the given-factor text and prints Nco 5.14 as 5.140.
             c.BearingKind = 2;
             c.BearingFormula = 1;
             c.BearingNco = 5.14;
         },
         {"    支持力計算式：支持力係数を指定", "    支持力係数 Nco：             5.140"},
         {}},
        {"negative eccentricity rule 1",
         [](ConditionInput& c, CustomInput&) { c.NegEccentricRule = 1; },
         {"    地盤反力を求める際の偏心量がｅ＜０の場合：|ｅ|として反力は台形荷重とする"},
         {"    地盤反力を求める際の偏心量がｅ＜０の場合：反力は"}},
        {"switches of the basic and seismic conditions set",
         [](ConditionInput& c, CustomInput&) {
             // Each switch picks one text. Apparent method 0 alone also prints a value, 0.2 as
             // 0.200 in parentheses.
             c.ClayFormulaNormal = 1;
             c.AtRestInWave = 1;
             c.SeismicCoefMode = 0;
             c.ApparentSeismicMethod = 0;
             c.ApparentSeismicValue = 0.2;
             c.ClayFormulaSeismic = 0;
             c.CompareSeabedBand = 1;
             c.CompareDeepLayers = 0;
         },
         {"    粘性土土圧強度式：（式-1）のみで土圧を計算する",
          "    ■受働土圧がまさりすぎ実現象と不整合となるため土圧は静止土圧を用いる",
          "    設計震度：直接入力", "    見かけの震度：直接入力（0.200）",
          "    粘性土土圧強度式：（式-1）と（式-2）を比較し、構造物に危険となる土圧分布をとる",
          "    海底面～海底面-10m：土層上限(海底面)の土圧強度と比較する",
          "    海底面-10ｍ以深：土層上限の土圧強度と下限値を比較しない"},
         {"    □受働土圧"}},
        {"comparison codes outside their mapping",
         [](ConditionInput& c, CustomInput&) {
             // Codes past their mappings (2, -1 and 4) print no line at all, rather than a blank
             // or a default text.
             c.CompareSeabedBand = 2;
             c.CompareDeepLayers = -1;
             c.ClaySeismicMethod = 4;
             c.ApparentSeismicMethod = 4;
         },
         {},
         {"    海底面～", "    海底面-10ｍ以深", "    粘性土土圧計算方法", "    見かけの震度"}},
        {"custom switches 1",
         [](ConditionInput&, CustomInput& k) {
             // Setting each custom switch to 1 turns both ■ lines into □ and picks the other
             // rounding and water-level texts.
             k.ToeSideConfinement = 1;
             k.BackfillVerticalForce = 1;
             k.SeismicRounding = 1;
             k.HarbourWaterPosition = 1;
             k.SeaWaterPosition = 1;
         },
         {"    □改良体の端趾圧の検討において、着底部における改良体端部の側方拘束圧を考慮する",
          "    □背面土の鉛直力（側面付着力・主働土圧の鉛直成分）を考慮する",
          "    設計震度、見かけの震度の丸め方法：二捨三五入、七捨八入",
          "    港内側水位位置：海底面を水位位置として使用",
          "    港外側水位位置：海底面を水位位置として使用"},
         {"    ■改良体", "    ■背面土"}},
        {"custom switches 0",
         [](ConditionInput&, CustomInput&) {},
         {"    ■改良体の端趾圧の検討において、着底部における改良体端部の側方拘束圧を考慮する",
          "    ■背面土の鉛直力（側面付着力・主働土圧の鉛直成分）を考慮する",
          "    設計震度、見かけの震度の丸め方法：四捨五入", "    港内側水位位置：実水位位置を使用",
          "    港外側水位位置：実水位位置を使用"},
         {"    □改良体", "    □背面土"}},
        {"negative-root rule 4: no line",
         [](ConditionInput&, CustomInput& k) { k.ClayNegativeRootRule = 4; },
         {},
         {"    粘性土の土圧強度を求める時"}},
        {"case switches: studied ■, not studied □",
         [](ConditionInput& c, CustomInput&) {
             // CaseSkip 0 prints ■ and 1 prints □, one column per load case in order, each
             // followed by blanks.
             c.CaseSkip[0] = {0, 1, 1, 0};
             c.CaseSkip[3] = {1, 0, 0, 1};
         },
         {"    ＨＷＬの検討：             ■   □   □   ■ ",
          "    任意潮位の検討：           □   ■   ■   □ "},
         {}},
        {"a tide level switched off, its cases marked: not studied, no wave or seismic block",
         [](ConditionInput& c, CustomInput&) {
             // TideSkip 1 overrides the case switches. Cases marked 0, which would otherwise print
             // ■, print □, and no HHWL block follows.
             c.TideSkip[2] = 1;
             c.CaseSkip[2] = {0, 0, 0, 0};
         },
         {"    ＨＨＷＬの検討：           □   □   □   □ "},
         {"    ＨＨＷＬ-"}},
        {"a tide level with all four switches 1: no wave or seismic block",
         [](ConditionInput& c, CustomInput&) {
             c.CaseSkip[1] = {1, 1, 1, 1};
         },
         {"    ＬＷＬの検討：             □   □   □   □ "},
         {"    ＬＷＬ-"}},
        {"only load case 1 studied: the whole wave block",
         [](ConditionInput& c, CustomInput&) {
             // Only load case 1 is marked studied, yet the wave block prints whole, including load
             // case 0's 980 as 980.000. The seismic block stays out.
             c.CaseSkip[1] = {1, 0, 1, 1};
             c.WaveForces[1][0][0] = 980;  // load case 0, printed as it stands
         },
         {"    ＬＷＬ-波圧時               波山    鉛直成分    波谷",
          "        波圧合力：             980.000     0.000     0.000"},
         {"    ＬＷＬ-地震時"}},
        {"layer counts 0 and -1: titles and heads, no row",
         [](ConditionInput& c, CustomInput&) {
             // The sea side reads index 3 and the harbour side index 2, so counts 0 and -1 give
             // headings but no numbered row.
             c.LayerCountCopies = {2, 2, -1, 0};  // [3] sea side, [2] harbour side
         },
         {"港外側土層", "港内側土層"},
         {"    1："}},
    };
    // Texts of formula codes 0 to 4. The loop's last case, code 5, expects the input-value text
    // instead.
    const char* const phi[] = {"(√12N)+15°", "(√12N)+20°", "(√12N)+25°", "(√20N)+15°",
                               "(√15N)+15°"};
    for (int f = 0; f < 6; ++f) {
        cases.push_back({"Φ formula",
                         [f](ConditionInput& c, CustomInput&) { c.PhiFormula = f; },
                         {f < 5 ? std::string("    Φを求める式：Φ＝") + phi[f]
                                : std::string("    Φを求める式：入力値を使用")},
                         {}});
    }
    // Texts of negative-root rules 0 to 3, in code order; rule 4 prints nothing, as tested above.
    const char* const roots[] = {"指定した崩壊角で計算", "常時の土圧式で計算", "岡部の式で計算",
                                 "Σγｈ＋ｗで計算"};
    for (int r = 0; r < 4; ++r) {
        cases.push_back(
            {"negative-root rule",
             [r](ConditionInput&, CustomInput& k) { k.ClayNegativeRootRule = r; },
             {std::string("    粘性土の土圧強度を求める時：ルート内がマイナス値の場合は") +
              roots[r]},
             {}});
    }
    const char* const methods[] = {
        "海底面-10m位置の見かけの震度を0として計算した土圧と直線補間をかける",
        "上・下共に見かけの震度を用いて土圧を計算する", "土圧強度を直線補間",
        "見かけの震度を直線補間"};
    // Entry 0 stays empty and unused. Code 0 prints the direct-input line with its value, so the
    // case for m 0 sets method 1 instead.
    const char* const apparent[] = {"", "一般式（r/(r-10)･K）", "二建の提案式",
                                    "荒井・横井の提案式"};
    for (int m = 0; m < 4; ++m) {
        // One case per m checks both mappings, each line looked up by the same index.
        MappingCase mc{"clay seismic method and apparent seismic method",
                       [m](ConditionInput& c, CustomInput&) {
                           c.ClaySeismicMethod = m;
                           c.ApparentSeismicMethod = m == 0 ? 1 : m;
                       },
                       {std::string("    粘性土土圧計算方法：") + methods[m],
                        std::string("    見かけの震度：") + apparent[m == 0 ? 1 : m]},
                       {}};
        cases.push_back(mc);
    }
    return cases;
}

TEST(CheckList, CodesMapToTheirTexts) {
    // Each case starts from default-constructed inputs, so its set lambda alone decides the lines.
    // SCOPED_TRACE names the case in any failure.
    for (const MappingCase& mc : mapping_cases()) {
        SCOPED_TRACE(mc.what);
        ConditionInput c;
        CustomInput k;
        mc.set(c, k);
        const auto lines = listing(c, k);
        // Present lines are compared whole and absent ones only by prefix, so an absent entry
        // rules out any line that starts with it.
        for (const std::string& l : mc.present) EXPECT_TRUE(has_line(lines, l)) << l;
        for (const std::string& p : mc.absent) EXPECT_FALSE(has_prefix(lines, p)) << p;
    }
}

// Every per-case value from its own slot: W(c)[i] = 1000 t + 100 c + i and
// R(c)[i] = 1000 t + 100 c + 50 + i, with only tide level 2 (H.H.W.L.) studied. The seismic
// resultant is the dynamic water pressure [9] at its level [20], as LOADWORK reads them, not the
// wave resultant [0] and [11]; the middle column is the vertical component of the first case.
TEST(CheckList, PerCaseValuesComeFromTheirSlots) {
    ConditionInput c;
    CustomInput k;
    // Every tide level is first switched off and filled, so a value read from the wrong tide, case
    // or index shows in its thousands, hundreds or units digit.
    for (int t = 0; t < 4; ++t) {
        c.CaseSkip[t] = {1, 1, 1, 1};
        for (int lc = 0; lc < 4; ++lc) {
            for (int i = 0; i < 24; ++i) c.WaveForces[t][lc][i] = 1000 * t + 100 * lc + i;
            for (int i = 0; i < 6; ++i) c.BodyReactions[t][lc][i] = 1000 * t + 100 * lc + 50 + i;
        }
    }
    // Tide level 2 alone is studied. Its wave block uses cases 0 and 1 and its seismic block uses
    // cases 2 and 3. For example, 2054 is R(0)[4] and 2309 is W(3)[9].
    c.CaseSkip[2] = {0, 0, 0, 0};
    const auto lines = listing(c, k);

    // The rows come from these slots: reaction R[4], width R[2], angle R[3] plus 30, wave W[0] and
    // W(0)[22], position W[11] and W(0)[23], uplift W[8] at W[19]. The right column is case 1.
    const std::vector<std::string> wave = {
        "        本体工の地盤反力：    2054.000            2154.000",
        "        分布幅：              2052.000            2152.000",
        "        分散角：              2083.000            2183.000",  // stored + 30
        "        波圧合力：            2000.000  2022.000  2100.000",
        "        作用位置：            2011.000  2023.000  2111.000",
        "        揚圧合力：            2008.000            2108.000",
        "        作用位置：            2019.000            2119.000",
    };
    EXPECT_EQ(lines_after(lines, "    ＨＨＷＬ-波圧時             波山    鉛直成分    波谷", 7),
              wave);
    // The same reaction slots come from cases 2 and 3, and the middle column holds W(2)[22] and
    // W(2)[23].
    const std::vector<std::string> seismic = {
        "        本体工の地盤反力：    2254.000            2354.000",
        "        分布幅：              2252.000            2352.000",
        "        分散角：              2283.000            2383.000",
        "        動水圧合力：          2209.000  2222.000  2309.000",
        "        作用位置：            2220.000  2223.000  2320.000",
    };
    EXPECT_EQ(lines_after(lines, "    ＨＨＷＬ-地震時             港外    鉛直成分    港内", 5),
              seismic);
    EXPECT_FALSE(has_prefix(lines, "    ＨＷＬ-"));
    EXPECT_FALSE(has_prefix(lines, "    任意潮位-"));

    // The check points: tide level 0, load case 0 (harbour side) and 1 (sea side).
    const std::vector<std::string> points = {
        "    上部工の検討点 港内：       50.000    51.000",
        "                   港外：      150.000   151.000",
    };
    // Tide level 0 is switched off yet still supplies the check points. R(0)[0] and R(0)[1] give
    // 50 and 51, and case 1 gives 150 and 151.
    EXPECT_EQ(lines_after(lines, "                                  X         Y", 2), points);
}

// A stored spread angle of -30 (an entered 0) prints 0.000.
TEST(CheckList, SpreadAngleIsTheStoredValuePlus30) {
    ConditionInput c;
    // Index 3 is set in every reaction row of every tide and case, so both printed columns read
    // 0.000.
    for (auto& tide : c.BodyReactions)
        for (auto& r : tide) r[3] = -30.0;
    const auto lines = listing(c, CustomInput{});
    EXPECT_TRUE(has_line(lines, "        分散角：                 0.000               0.000"));
}

// "%22s" and the soil rows count CP932 bytes: 波力 is 4 bytes, so 18 blanks go before it; a name
// of 28 bytes widens its line. Rows by the counts of lines 71 (sea side) and 72 (harbour side).
TEST(CheckList, NamesPadByCp932BytesAndRowsFollowTheCounts) {
    ConditionInput c;
    // Values print with three decimals after the bracketed name: 12.5 becomes 12.500 and -5.25
    // becomes -5.250.
    c.ExternalForces[0][0] = {to_cp932("波力"), 12.5, -3, 4, -5.25};
    c.ExternalForces[1][2] = {to_cp932("上載荷重（クレーン）の鉛直力"), 1, 2, 3, 4};  // 28 bytes
    // Index 3 (sea side) holds 2, so both sea rows print. Index 2 (harbour side) holds 1, so
    // SoilRows[1][1] is skipped.
    c.LayerCountCopies = {9, 9, 1, 2};
    // The fields are top, bottom, the two unit weights, kind (0 sandy, 1 clayey), Φ with two
    // decimals, cohesion and gradient. The printed row moves the weights to the end.
    c.SoilRows[0][0] = {-10, -15, 18, 9, 0, 30, 0, 0};
    c.SoilRows[0][1] = {-15, -22, 17, 7, 1, 0, 25.5, 2.9};
    c.SoilRows[1][0] = {-12, -20, 18, 8, 0, 35, 0, 0};
    c.SoilRows[1][1] = {-20, -30, 18, 8, 0, 36, 0, 0};  // beyond the harbour-side count
    const auto lines = listing(c, CustomInput{});
    EXPECT_TRUE(has_line(
        lines, "    波圧時：[                  波力]    12.500    -3.000     4.000    -5.250"));
    EXPECT_TRUE(has_line(
        lines,
        "            [上載荷重（クレーン）の鉛直力]     1.000     2.000     3.000     4.000"));
    const std::string head =
        "          上限    下限    土質  内部摩擦角 粘着力  粘着勾配  単重空中  単重水中";
    const std::vector<std::string> sea = {
        head,
        "    1： -10.000 -15.000  砂質土   30.00     0.000     0.000    18.000     9.000",
        "    2： -15.000 -22.000  粘性土    0.00    25.500     2.900    17.000     7.000",
        "",
        "港内側土層",
        head,
        "    1： -12.000 -20.000  砂質土   35.00     0.000     0.000    18.000     8.000",
        "",
        "カスタマイズ",
    };
    // The expected tail also fixes the order: sea rows, a blank, the harbour heading and rows, a
    // blank, then the custom section heading.
    EXPECT_EQ(lines_after(lines, "港外側土層", sea.size()), sea);
}

// A figure that fills its column is set off from what stands before it, so that its "-" reads as
// its sign: one blank before it, two before a negative one, whose page minus takes the room of
// one. An input with a fourth decimal prints every digit, an input of three no more.
TEST(CheckList, FiguresStandApartAndInputsPrintTheirDigits) {
    ConditionInput c;
    // -12000 and -9000 fill their columns. 123456.789 keeps its three decimals after a single
    // blank.
    c.ExternalForces[1][0] = {to_cp932("揚力"), -12000, 0, 5, -9000};
    c.ExternalForces[1][1] = {to_cp932("波力"), 30.1234, 123456.789, -1.5, 2};
    // Index 0 is HWL and index 3 the arbitrary level. 1.5125 keeps four decimals, and -1.25 pads
    // to -1.250.
    c.TideLevelValue = {1.5125, 0, 2.5, -1.25};
    c.SafetyFactor[0] = {1.225, 1.0125};
    // 0.15 prints with two decimals beside 0.1475 with four.
    c.DesignSeismicEarth = 0.15;
    c.DesignSeismicInertia = 0.1475;
    // One sea-side row (index 3) and none on the harbour side. Its 9.0625 keeps four decimals, and
    // -120.25 pads to -120.250.
    c.LayerCountCopies = {9, 9, 0, 1};
    c.SoilRows[0][0] = {-100, -120.25, 18, 9.0625, 0, 30, 0, 0};
    const auto lines = listing(c, CustomInput{});
    for (const char* line : {
             "    地震時：[                  揚力]  -12000.000     0.000     5.000 -9000.000",
             "            [                  波力]   30.1234 123456.789    -1.500     2.000",
             "    潮位（HWL）：                1.5125",
             "    潮位（任意）：               -1.250",
             "    滑り出し安全率：             1.225    1.0125",
             "    設計震度：                    0.15    0.1475",
             "    1：  -100.000  -120.250  砂質土   30.00     0.000     0.000    18.000    9.0625",
         }) {
        EXPECT_TRUE(has_line(lines, line)) << line;
    }
}

}  // namespace
}  // namespace kostra::condsht_test
