/*
 * Builds the three-tab conditions page: basic conditions, seismic conditions and external forces.
 * Each tab sits inside a frame that is enabled only while its tab is chosen. Widgets are created
 * in the build helpers and named by index. collect reads the boxes and checks into values_, then a
 * Qt-free rule function changes values_, and apply writes values_ back. The applying_ flag is set
 * during that write, so option and text signals raised by it run no rule. The event filter turns a
 * click on the long caption into a click on its box. It also turns mouse moves over seismic
 * controls into hint texts, sent out through hintChanged.
 */
#include "frontend/pages/conditions_page.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/pair_layout.h"
#include "frontend/ui/number_box.h"
#include "frontend/ui/option_group.h"

namespace kostra::pages {
namespace {

// Pixel width of every number box. The project name box overrides it.
constexpr int kBoxWidth = 64;

// QString::fromStdString reads the bytes as UTF-8.
QString text_of(const std::string& s) {
    return QString::fromStdString(s);
}

QGroupBox* new_frame(QWidget* parent, const QString& name, const QString& caption) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    return frame;
}

QLabel* new_label(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

// Column heads written vertically: one character a line.
QLabel* vertical_label(QWidget* parent, const QString& name, const QString& caption) {
    QStringList lines;
    // One line per QChar, so for example 波山 becomes two lines.
    for (const QChar c : caption) lines << QString(c);
    QLabel* label = new_label(parent, name, lines.join(QLatin1Char('\n')));
    // Bottom alignment makes heads of different lengths end at the same height, just above the
    // check boxes.
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    return label;
}

// The fixed figures of the formulas: white text on black.
QLabel* formula_figure(QWidget* parent, const QString& name, const QString& html) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
    label->setFrameShape(QFrame::Box);
    label->setMargin(4);
    label->setTextFormat(Qt::RichText);
    label->setText(html);
    return label;
}

// Fixed figure of the basic tab's clay frame. The seismic figure below is set only once
// values_.figure_shown is true.
const QString kNormalFormulas = QStringLiteral(
    "［式－1］　P ＝ Σγh ＋ w － 2c<br>"
    "［式－2］　P ＝ Kc(Σγh ＋ w)");
const QString kSeismicFormulas = QStringLiteral(
    "［式－1］　P ＝ (Σγh ＋ w) sin(ζ ＋ θ) / (cosθ sinζ) － c / (cosζ sinζ)<br>"
    "　　　　　ζ ＝ tan<sup>-1</sup>√(1 － ((Σγh ＋ 2w) / 2c) tanθ)<br>"
    "［式－2］　P ＝ Kc(Σγh ＋ w)");

// Names of the basic tab's options and labels.
const QString kBasicOptionName = QStringLiteral("opt_gm1");
// Label names carry the given index rather than the order of creation, for example lbl_gm1_38 for
// the ratio label.
QString basic_label(int i) {
    return QStringLiteral("lbl_gm1_%1").arg(i);
}

QString seismic_label(int i) {
    return QStringLiteral("lbl_gm2_%1").arg(i);
}

// Shared by the tide frame, whose rows hold boxes 22 to 25, and by the rows of the case grid, in
// the same order.
const char* const kTideLevelCaptions[] = {"Ｈ．Ｗ．Ｌ", "Ｌ．Ｗ．Ｌ", "Ｈ．Ｈ．Ｗ．Ｌ", "任意潮位"};

void tighten(QLayout* layout) {
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(3);
}

// A grid of boxes by row, with the columns 常時 and 地震時 headed in row 0.
QGridLayout* state_grid(QGroupBox* frame, const QString& normal, const QString& seismic) {
    // Row 0 holds the heads; callers put normal values in column 1 and seismic values in column 2.
    auto* grid = new QGridLayout(frame);
    tighten(grid);
    grid->addWidget(new_label(frame, normal, QStringLiteral("常時")), 0, 1, Qt::AlignHCenter);
    grid->addWidget(new_label(frame, seismic, QStringLiteral("地震時")), 0, 2, Qt::AlignHCenter);
    return grid;
}

}  // namespace

ConditionsPage::ConditionsPage(design::DesignData& design, QWidget* parent)
    : PageControl(0, parent), design_(design) {
    // Each tab page holds one frame filling it. Only the frame of tab 0 starts enabled, and
    // tabChosen keeps only the chosen tab's frame enabled afterwards.
    for (int k = 0; k < 3; ++k) {
        auto* frame = new QFrame(tabPage(k));
        frame->setObjectName(QStringLiteral("fra_tb1_%1").arg(k));
        auto* holder = new QVBoxLayout(tabPage(k));
        holder->setContentsMargins(0, 0, 0, 0);
        holder->addWidget(frame);
        frame->setEnabled(k == 0);
        tab_frames_[k] = frame;
    }
    buildBasicTab(tab_frames_[0]);
    buildSeismicTab(tab_frames_[1]);
    // The forces tab works on values_.forces; collect and apply reach it through forces_tab_.
    forces_tab_ = new ExternalForcesTab(design_, values_.forces, tab_frames_[2]);
    auto* forces = new QVBoxLayout(tab_frames_[2]);
    forces->setContentsMargins(0, 0, 0, 0);
    forces->addWidget(forces_tab_);
    // Hints from the forces tab leave through this page's own hintChanged.
    connect(forces_tab_, &ExternalForcesTab::hintChanged, this, &ConditionsPage::hintChanged);
    // The second argument is the tab now chosen.
    connect(&tabs(), &ui::TabControl::tabChanged, this, [this](int, int tab) { tabChosen(tab); });
}

ui::NumberBox* ConditionsPage::newBox(QWidget* parent, const QString& name, int index,
                                      const char* format) {
    auto* box = new ui::NumberBox(QString::fromLatin1(format), parent);
    // Chained arg calls fill %1 and then %2, so txt_gm1 and 5 give txt_gm1_5.
    box->setObjectName(QStringLiteral("%1_%2").arg(name).arg(index));
    box->setFixedWidth(kBoxWidth);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QRadioButton* ConditionsPage::newOption(QWidget* parent, const QString& name, int index,
                                        const QString& caption) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(QStringLiteral("%1_%2").arg(name).arg(index));
    return option;
}

void ConditionsPage::buildBasicTab(QFrame* tab) {
    for (int i = 0; i < kConditionsTextBoxes; ++i) {
        // Indices in the unused range get no box. collect and apply skip those entries by testing
        // for null.
        if (i >= kUnusedBasicBoxFirst && i <= kUnusedBasicBoxLast) continue;
        basic_boxes_[i] = newBox(tab, QStringLiteral("txt_gm1"), i, ConditionsBoxFormat(i));
        // Basic boxes run their rule only on losing focus; seismic boxes also run one on each text
        // change.
        connect(basic_boxes_[i], &ui::NumberBox::focusLost, this, [this, i] { basicBoxLeft(i); });
    }
    basic_boxes_[kProjectName]->setTakesText();
    // QWIDGETSIZE_MAX lifts the fixed width that newBox set, so the name box stretches, with 300
    // pixels at least.
    basic_boxes_[kProjectName]->setFixedWidth(QWIDGETSIZE_MAX);
    basic_boxes_[kProjectName]->setMinimumWidth(300);
    basic_boxes_[kProjectName]->setAlignment(Qt::AlignLeft);
    // Typing is capped at the byte length of one text line of the pair layout.
    basic_boxes_[kProjectName]->setTypingByteLimit(pair_layout::kTextLineBytes);

    auto* top = new QVBoxLayout(tab);
    tighten(top);

    auto* name_row = new QHBoxLayout;
    name_row->addWidget(new_label(tab, basic_label(0), QStringLiteral("業務名称")));
    name_row->addWidget(basic_boxes_[kProjectName], 1);
    top->addLayout(name_row);

    // Left: shape, stresses, water; middle: safety factors, tide levels; right: case grid.
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* middle = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(middle);
    // Only the right column, holding the case grid, takes extra width.
    columns->addLayout(right, 1);
    top->addLayout(columns);

    left->addWidget(buildShapeFrame(tab));
    left->addWidget(buildStressFrame(tab));
    left->addLayout(buildWaterRows(tab));
    left->addStretch(1);
    middle->addWidget(buildSafetyFrame(tab));
    middle->addWidget(buildTideFrame(tab));
    middle->addStretch(1);
    right->addWidget(buildCaseGrid(tab));
    right->addWidget(buildAtRestFrame(tab));
    right->addStretch(1);
    top->addWidget(buildClayFrame(tab));
    top->addStretch(1);

    // Both groups feed basicOptionChosen. The ids are the option constants, so the index alone
    // tells which choice was made.
    connect(shape_group_, &ui::OptionGroup::selected, this, &ConditionsPage::basicOptionChosen);
    connect(clay_group_, &ui::OptionGroup::selected, this, &ConditionsPage::basicOptionChosen);
    // Captions for a false design strength flag until apply shows the flag from values_.
    stress_frame_->setTitle(QString::fromUtf8(StressCaptions(false).frame));
    first_stress_label_->setText(QString::fromUtf8(StressCaptions(false).first_row));
}

QGroupBox* ConditionsPage::buildShapeFrame(QWidget* tab) {
    QGroupBox* shape =
        new_frame(tab, QStringLiteral("fra_gm1_0"), QStringLiteral("改良地盤の形状"));
    auto* shape_grid = new QGridLayout(shape);
    tighten(shape_grid);
    shape_group_ = new ui::OptionGroup(this);
    // Ids are the option constants, and the buttons fill columns 0 to 2 of row 0.
    const std::pair<int, const char*> shapes[] = {{kBlockTypeOption, "ブロック式"},
                                                  {kWallTypeOption, "壁式"},
                                                  {kTangentOption, "接円式　  →"}};
    int column = 0;
    for (const auto& [index, caption] : shapes) {
        basic_options_[index] =
            newOption(shape, kBasicOptionName, index, QString::fromUtf8(caption));
        shape_group_->addButton(basic_options_[index], index);
        shape_grid->addWidget(basic_options_[index], 0, column++);
    }
    auto* ratio = new QHBoxLayout;
    ratio->addStretch(1);
    ratio->addWidget(new_label(shape, basic_label(38), QStringLiteral("改良率 (％)")));
    ratio->addWidget(basic_boxes_[kImprovementRatio]);
    basic_boxes_[kImprovementRatio]->setParent(shape);
    shape_grid->addLayout(ratio, 1, 0, 1, 3);
    return shape;
}

QGroupBox* ConditionsPage::buildStressFrame(QWidget* tab) {
    stress_frame_ = new_frame(tab, QStringLiteral("fra_gm1_2"), QString());
    QGridLayout* stress = state_grid(stress_frame_, basic_label(3), basic_label(4));
    first_stress_label_ = new_label(stress_frame_, basic_label(1), QString());
    shear_stress_label_ =
        new_label(stress_frame_, basic_label(2), QStringLiteral("許容せん断応力度"));
    stress->addWidget(first_stress_label_, 1, 0);
    stress->addWidget(shear_stress_label_, 2, 0);
    for (int i = 1; i <= 4; ++i) {
        basic_boxes_[i]->setParent(stress_frame_);
        // Boxes 1 to 4 fill a 2 by 2 grid by rows: 1 and 2 in row 1, 3 and 4 in row 2. For
        // example, i 3 gives row 2, column 1, under 常時.
        stress->addWidget(basic_boxes_[i], 1 + (i - 1) / 2, 1 + (i - 1) % 2);
    }
    return stress_frame_;
}

QGridLayout* ConditionsPage::buildWaterRows(QWidget* tab) {
    auto* water = new QGridLayout;
    water->addWidget(new_label(tab, basic_label(20), QStringLiteral("水の単位体積重量 (kN/m3)")), 0,
                     0);
    water->addWidget(basic_boxes_[kWaterUnitWeight], 0, 1);
    water->addWidget(new_label(tab, basic_label(21), QStringLiteral("粘着基準線の標高 (m)")), 1, 0);
    water->addWidget(basic_boxes_[kCohesionBaseLevel], 1, 1);
    return water;
}

QGroupBox* ConditionsPage::buildSafetyFrame(QWidget* tab) {
    QGroupBox* safety = new_frame(tab, QStringLiteral("fra_gm1_1"), QStringLiteral("安全率"));
    QGridLayout* safety_grid = state_grid(safety, basic_label(18), basic_label(19));
    const char* checks[] = {"滑り出し", "転倒", "支持力", "抜け出し"};
    for (int k = 0; k < 4; ++k) {
        safety_grid->addWidget(new_label(safety, basic_label(14 + k), QString::fromUtf8(checks[k])),
                               k + 1, 0);
        for (int s = 0; s < 2; ++s) {
            // Box 12 + 2k + s holds check k's normal (s 0) or seismic (s 1) factor. For example,
            // the seismic 転倒 factor (k 1) is box 15.
            basic_boxes_[12 + 2 * k + s]->setParent(safety);
            safety_grid->addWidget(basic_boxes_[12 + 2 * k + s], k + 1, 1 + s);
        }
    }
    return safety;
}

QGroupBox* ConditionsPage::buildTideFrame(QWidget* tab) {
    QGroupBox* tides = new_frame(tab, QStringLiteral("fra_gm1_5"), QStringLiteral("潮位(m)"));
    auto* tide_grid = new QGridLayout(tides);
    tighten(tide_grid);
    for (int t = 0; t < 4; ++t) {
        tide_grid->addWidget(
            new_label(tides, basic_label(22 + t), QString::fromUtf8(kTideLevelCaptions[t])), t, 0);
        // Tide boxes 22 to 25 follow the order of kTideLevelCaptions.
        basic_boxes_[22 + t]->setParent(tides);
        tide_grid->addWidget(basic_boxes_[22 + t], t, 1);
    }
    return tides;
}

QGroupBox* ConditionsPage::buildCaseGrid(QWidget* tab) {
    QGroupBox* grid_frame = new_frame(tab, QStringLiteral("Frame1"), QStringLiteral("検討レベル"));
    auto* grid = new QGridLayout(grid_frame);
    tighten(grid);
    grid->addWidget(new_label(grid_frame, basic_label(36), QStringLiteral("波圧時")), 0, 1, 1, 2,
                    Qt::AlignHCenter);
    grid->addWidget(new_label(grid_frame, basic_label(37), QStringLiteral("地震時")), 0, 3, 1, 2,
                    Qt::AlignHCenter);
    const char* heads[] = {"波山", "波谷", "港外", "港内"};
    for (int c = 0; c < 4; ++c) {
        grid->addWidget(
            vertical_label(grid_frame, basic_label(32 + c), QString::fromUtf8(heads[c])), 1, 1 + c,
            Qt::AlignHCenter);
    }
    for (int t = 0; t < 4; ++t) {
        grid->addWidget(
            new_label(grid_frame, basic_label(26 + t), QString::fromUtf8(kTideLevelCaptions[t])),
            2 + t, 0);
        for (int c = 0; c < 4; ++c) {
            auto* box = new QCheckBox(grid_frame);
            // Check 4t + c is at tide row t and column c. For example, Ｌ．Ｗ．Ｌ (t 1) under 港外 (c 2)
            // is check 6, so the grid uses checks 0 to 15.
            box->setObjectName(QStringLiteral("chk_gm1_%1").arg(4 * t + c));
            case_checks_[4 * t + c] = box;
            grid->addWidget(box, 2 + t, 1 + c, Qt::AlignHCenter);
        }
    }
    return grid_frame;
}

QGroupBox* ConditionsPage::buildAtRestFrame(QWidget* tab) {
    QGroupBox* at_rest = new_frame(tab, QStringLiteral("Frame3"),
                                   QStringLiteral("波圧時における受主働土圧計算方法"));
    auto* at_rest_row = new QHBoxLayout(at_rest);
    tighten(at_rest_row);
    case_checks_[kAtRestBox] = new QCheckBox(at_rest);
    case_checks_[kAtRestBox]->setObjectName(QStringLiteral("chk_gm1_16"));
    // The long caption wraps beside the box; a click on it ticks the box.
    auto* caption = new QLabel(
        QStringLiteral("受主働土圧を用いると受働土圧がまさりすぎて地盤反力が逆台形となり、"
                       "実際の現象と不整合となる為、静止土圧を用いる。"),
        at_rest);
    caption->setObjectName(QStringLiteral("chk_gm1_16_caption"));
    caption->setWordWrap(true);
    // The page's eventFilter catches the release on this caption and clicks the box.
    caption->installEventFilter(this);
    // Top alignment keeps the box beside the first line of the wrapped caption.
    at_rest_row->addWidget(case_checks_[kAtRestBox], 0, Qt::AlignTop);
    at_rest_row->addWidget(caption, 1);
    return at_rest;
}

QGroupBox* ConditionsPage::buildClayFrame(QWidget* tab) {
    QGroupBox* clay =
        new_frame(tab, QStringLiteral("fra_gm1_4"), QStringLiteral("粘性土土圧強度式"));
    auto* clay_row = new QHBoxLayout(clay);
    tighten(clay_row);
    auto* clay_options = new QVBoxLayout;
    clay_group_ = new ui::OptionGroup(this);
    basic_options_[kCompareFormulasOption] =
        newOption(clay, kBasicOptionName, kCompareFormulasOption,
                  QStringLiteral("（式－1）と（式－2）を比較し、構造物に危険となる土圧分布をとる"));
    basic_options_[kFormulaOneOption] = newOption(clay, kBasicOptionName, kFormulaOneOption,
                                                  QStringLiteral("（式－1）のみで土圧を計算する"));
    // Both options join the clay group under their constants as ids.
    for (int i : {kCompareFormulasOption, kFormulaOneOption}) {
        clay_group_->addButton(basic_options_[i], i);
        clay_options->addWidget(basic_options_[i]);
    }
    clay_row->addLayout(clay_options);
    clay_row->addWidget(formula_figure(clay, QStringLiteral("Img_gm1"), kNormalFormulas), 1);
    return clay;
}

void ConditionsPage::buildSeismicTab(QFrame* tab) {
    for (int i = 0; i < kSeismicTextBoxes; ++i) {
        // A seismic box runs ChangeSeismicBox on every text change as well as LeaveSeismicBox on
        // losing focus.
        seismic_boxes_[i] = newBox(tab, QStringLiteral("txt_gm2"), i, SeismicBoxFormat(i));
        connect(seismic_boxes_[i], &QLineEdit::textChanged, this,
                [this, i] { seismicTextChanged(i); });
        connect(seismic_boxes_[i], &ui::NumberBox::focusLost, this,
                [this, i] { seismicBoxLeft(i); });
    }

    auto* columns = new QHBoxLayout(tab);
    tighten(columns);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right, 1);

    left->addWidget(buildSeismicCoefFrame(tab));
    left->addWidget(buildApparentFrame(tab));
    left->addStretch(1);

    // Stays empty until apply or a hint finds values_.figure_shown set.
    seismic_formula_ = formula_figure(tab, QStringLiteral("img_gm2"), QString());
    seismic_formula_->setMinimumHeight(64);
    right->addWidget(seismic_formula_);
    right->addWidget(buildSeismicClayFrame(tab));
    right->addStretch(1);

    const std::vector<std::vector<int>> groups = {
        {kSeismicDirectOption, kSeismicFactorsOption},
        {kApparentDirectOption, kApparentGeneralOption, kApparentNikenOption, kApparentAraiOption},
        {kSeismicCompareFormulasOption, kSeismicFormulaOneOption},
        {kClaySeismicMethodOptions, kClaySeismicMethodOptions + 4}};
    // Built after the frames, since the groups take their buttons from seismic_options_. Group g
    // holds the choice that apply selects as seismic_groups_[g], in the order coefficient,
    // apparent, clay formula, method.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        seismic_groups_[g] = new ui::OptionGroup(this);
        for (int i : groups[g]) seismic_groups_[g]->addButton(seismic_options_[i], i);
        connect(seismic_groups_[g], &ui::OptionGroup::selected, this,
                &ConditionsPage::seismicOptionChosen);
    }
}

QGroupBox* ConditionsPage::buildSeismicCoefFrame(QWidget* tab) {
    // newSeismicFrame records the frame by index and routes its mouse moves to the filter.
    QGroupBox* coef = newSeismicFrame(tab, kSeismicCoefFrame, QStringLiteral("設計震度"));
    auto* coef_grid = new QGridLayout(coef);
    tighten(coef_grid);
    auto* coef_options = new QHBoxLayout;
    coef_options->addWidget(
        newSeismicOption(coef, kSeismicDirectOption, QStringLiteral("直接入力")));
    coef_options->addWidget(
        newSeismicOption(coef, kSeismicFactorsOption, QStringLiteral("係数より計算")));
    coef_grid->addLayout(coef_options, 0, 0, 1, 3);
    coef_grid->addWidget(new_label(coef, seismic_label(5), QStringLiteral("地震時土圧")), 1, 1,
                         Qt::AlignHCenter);
    coef_grid->addWidget(new_label(coef, seismic_label(6), QStringLiteral("慣性力")), 1, 2,
                         Qt::AlignHCenter);
    const char* rows[] = {"地域別震度", "地盤種別係数", "重要度係数", "設計震度"};
    // Box index per row for the earth pressure column, with the inertia column next; row 3 is the
    // design coefficient of each.
    const int earth[] = {kEarthRegionalCoef, kEarthGroundClassCoef, kEarthImportanceCoef,
                         kDesignSeismicEarth};
    const int inertia[] = {kInertiaRegionalCoef, kInertiaGroundClassCoef, kInertiaImportanceCoef,
                           kDesignSeismicInertia};
    for (int r = 0; r < 4; ++r) {
        coef_grid->addWidget(new_label(coef, seismic_label(r), QString::fromUtf8(rows[r])), 2 + r,
                             0);
        seismic_boxes_[earth[r]]->setParent(coef);
        seismic_boxes_[inertia[r]]->setParent(coef);
        coef_grid->addWidget(seismic_boxes_[earth[r]], 2 + r, 1);
        coef_grid->addWidget(seismic_boxes_[inertia[r]], 2 + r, 2);
    }
    return coef;
}

QGroupBox* ConditionsPage::buildApparentFrame(QWidget* tab) {
    QGroupBox* apparent = newSeismicFrame(tab, kApparentFrame, QStringLiteral("見かけの震度"));
    auto* apparent_grid = new QGridLayout(apparent);
    tighten(apparent_grid);
    apparent_grid->addWidget(
        newSeismicOption(apparent, kApparentDirectOption, QStringLiteral("直接入力")), 0, 0);
    seismic_boxes_[kApparentSeismicValue]->setParent(apparent);
    apparent_grid->addWidget(seismic_boxes_[kApparentSeismicValue], 0, 1, Qt::AlignLeft);
    apparent_grid->addWidget(newSeismicOption(apparent, kApparentGeneralOption,
                                              QStringLiteral("一般式（γ/（γ-10）・ｋ）")),
                             1, 0, 1, 2);
    apparent_grid->addWidget(
        newSeismicOption(apparent, kApparentNikenOption, QStringLiteral("二建の提案式")), 2, 0, 1,
        2);
    apparent_grid->addWidget(
        newSeismicOption(apparent, kApparentAraiOption, QStringLiteral("荒井・横井の提案式")), 3, 0,
        1, 2);
    return apparent;
}

QGroupBox* ConditionsPage::buildSeismicClayFrame(QWidget* tab) {
    // The caption-less frame holds three sub-frames. Each is created on the tab, registered by
    // newSeismicFrame, and then reparented into it.
    QGroupBox* clay = newSeismicFrame(tab, kClayFrame, QString());
    auto* clay_column = new QVBoxLayout(clay);
    tighten(clay_column);
    QGroupBox* formula = newSeismicFrame(tab, kClayFormulaFrame, QStringLiteral("土圧強度式"));
    formula->setParent(clay);
    auto* formula_column = new QVBoxLayout(formula);
    tighten(formula_column);
    formula_column->addWidget(newSeismicOption(
        formula, kSeismicCompareFormulasOption,
        QStringLiteral("（式－1）と（式－2）を比較し、構造物に危険となる土圧分布をとる")));
    formula_column->addWidget(newSeismicOption(formula, kSeismicFormulaOneOption,
                                               QStringLiteral("（式－1）のみで土圧を計算する")));
    clay_column->addWidget(formula);

    QGroupBox* method = newSeismicFrame(
        tab, kClayNearSeabedFrame, QStringLiteral("海底面～海底面-10mにある粘土層の土圧計算方法"));
    method->setParent(clay);
    auto* method_column = new QVBoxLayout(method);
    tighten(method_column);
    method_column->addWidget(
        newSeismicOption(method, kApparentBothOption,
                         QStringLiteral("上・下共に見かけの震度を用いて土圧を計算する")));
    method_column->addWidget(newSeismicOption(
        method, kLowerByStrengthOption, QStringLiteral("土圧強度を直線補間して下限値を求める")));
    method_column->addWidget(newSeismicOption(
        method, kBothByStrengthOption, QStringLiteral("土圧強度を直線補間して上・下限値を求める")));
    method_column->addWidget(
        newSeismicOption(method, kBothByApparentOption,
                         QStringLiteral("見かけの震度を直線補間して上・下限値を求める")));
    clay_column->addWidget(method);

    QGroupBox* compare = newSeismicFrame(tab, kClayCompareFrame,
                                         QStringLiteral("海底面以下にある粘土層の土圧採用値"));
    compare->setParent(clay);
    auto* compare_column = new QVBoxLayout(compare);
    tighten(compare_column);
    const char* captions[] = {"（海底面～海底面-10ｍ）土層上限や海底面での土圧強度と比較する",
                              "（海底面-10ｍ以深）土層上限の土圧強度と下限値を比較する"};
    for (int i = 0; i < 2; ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(captions[i]), compare);
        box->setObjectName(QStringLiteral("chk_gm2_%1").arg(i));
        // Mouse tracking delivers moves without a button held. The frame test in eventFilter also
        // uses it to recognise controls with their own hints.
        box->setMouseTracking(true);
        box->installEventFilter(this);
        seismic_checks_[i] = box;
        compare_column->addWidget(box);
    }
    clay_column->addWidget(compare);
    return clay;
}

QGroupBox* ConditionsPage::newSeismicFrame(QWidget* tab, int index, const QString& caption) {
    QGroupBox* f = new_frame(tab, QStringLiteral("fra_gm2_%1").arg(index), caption);
    // With tracking, plain moves over the frame reach eventFilter.
    f->setMouseTracking(true);
    f->installEventFilter(this);
    seismic_frames_[index] = f;
    return f;
}

QRadioButton* ConditionsPage::newSeismicOption(QWidget* parent, int index, const QString& caption) {
    QRadioButton* o = newOption(parent, QStringLiteral("opt_gm2"), index, caption);
    o->setMouseTracking(true);
    o->installEventFilter(this);
    seismic_options_[index] = o;
    return o;
}

void ConditionsPage::tabChosen(int tab) {
    // Leaving a tab disables its frame, so at most the chosen tab's controls take input.
    for (int k = 0; k < 3; ++k) tab_frames_[k]->setEnabled(k == tab);
}

void ConditionsPage::disableTabFrames() {
    // All three frames are disabled; enter enables the chosen one again.
    for (QFrame* frame : tab_frames_) frame->setEnabled(false);
}

void ConditionsPage::enter() {
    // A negative tab means none is chosen, so every frame stays disabled.
    if (tabs().tab() >= 0) tab_frames_[tabs().tab()]->setEnabled(true);
}

void ConditionsPage::collect() {
    for (int i = 0; i < kConditionsTextBoxes; ++i) {
        // Null entries are the unused indices, which have no box.
        if (basic_boxes_[i]) values_.basic_texts[i] = basic_boxes_[i]->enteredText().toStdString();
    }
    for (int i = 0; i < kSeismicTextBoxes; ++i) {
        values_.seismic_texts[i] = seismic_boxes_[i]->enteredText().toStdString();
    }
    // Indices 0 to kAtRestBox cover the case grid and the at-rest box.
    for (int i = 0; i <= kAtRestBox; ++i) values_.case_checks[i] = case_checks_[i]->isChecked();
    for (int i = 0; i < 2; ++i) values_.seismic_checks[i] = seismic_checks_[i]->isChecked();
    // The forces tab collects into values_.forces, which it holds.
    forces_tab_->collect();
}

void ConditionsPage::apply() {
    // The rules have run on values_; showing their result must not run them again.
    applying_ = true;
    // Writing only a text that differs leaves an unchanged box untouched.
    auto set_text = [](ui::NumberBox* box, const std::string& text) {
        const QString t = text_of(text);
        if (box->enteredText() != t) box->setEnteredText(t);
    };
    for (int i = 0; i < kConditionsTextBoxes; ++i) {
        if (basic_boxes_[i]) set_text(basic_boxes_[i], values_.basic_texts[i]);
    }
    for (int i = 0; i < kSeismicTextBoxes; ++i) {
        set_text(seismic_boxes_[i], values_.seismic_texts[i]);
        // A rule may have disabled a seismic box, for example one whose option makes it unused.
        seismic_boxes_[i]->setEnabled(values_.seismic_enabled[i]);
    }
    for (int i = 0; i <= kAtRestBox; ++i) case_checks_[i]->setChecked(values_.case_checks[i]);
    for (int i = 0; i < 2; ++i) seismic_checks_[i]->setChecked(values_.seismic_checks[i]);
    // No signal blocker is used here. A selected signal raised by this reaches basicOptionChosen
    // or seismicOptionChosen, which return while applying_ is set.
    auto select = [](ui::OptionGroup* group, int id) {
        if (group->checkedId() == id) return;
        if (id < 0) {
            group->clearAll();
        } else {
            group->select(id);
        }
    };
    select(shape_group_, values_.shape_option);
    select(clay_group_, values_.clay_option);
    select(seismic_groups_[0], values_.coef_option);
    select(seismic_groups_[1], values_.apparent_option);
    select(seismic_groups_[2], values_.seismic_clay_option);
    select(seismic_groups_[3], values_.seismic_method_option);

    // With the design strength frame, the title and first row change, and the shear row with both
    // its boxes is hidden.
    const StressFrameCaptions captions = StressCaptions(values_.design_strength_frame);
    stress_frame_->setTitle(QString::fromUtf8(captions.frame));
    first_stress_label_->setText(QString::fromUtf8(captions.first_row));
    shear_stress_label_->setVisible(!values_.design_strength_frame);
    for (int s = 0; s < 2; ++s) {
        basic_boxes_[kAllowShearStressFirst + s]->setVisible(!values_.design_strength_frame);
    }
    // The figure is set once, when first shown, and apply never clears it.
    if (values_.figure_shown && seismic_formula_->text().isEmpty())
        seismic_formula_->setText(kSeismicFormulas);
    // Cleared before the forces tab shows its values, which it handles itself.
    applying_ = false;
    forces_tab_->apply();
}

void ConditionsPage::fill() {
    // Collected first, so values_ holds the widgets' current state for the fill to work from.
    collect();
    FillConditionsPage(design_, values_);
    apply();
}

void ConditionsPage::store() {
    collect();
    StoreConditionsPage(values_, design_);
}

void ConditionsPage::basicOptionChosen(int index) {
    if (applying_) return;
    collect();
    // This rule also gets the design, unlike the seismic option rule.
    SelectConditionsOption(values_, design_, index);
    apply();
}

void ConditionsPage::seismicOptionChosen(int index) {
    if (applying_) return;
    collect();
    SelectSeismicOption(values_, index);
    apply();
}

void ConditionsPage::seismicTextChanged(int index) {
    if (applying_) return;
    collect();
    ChangeSeismicBox(values_, index);
    apply();
}

void ConditionsPage::basicBoxLeft(int index) {
    collect();
    LeaveConditionsBox(values_, index);
    apply();
}

void ConditionsPage::seismicBoxLeft(int index) {
    collect();
    LeaveSeismicBox(values_, index);
    apply();
}

void ConditionsPage::seismicMouseMove(SeismicHintSource source, int index) {
    // The rule returns no text when the hint should stay as it is; it may also set figure_shown.
    const auto text = MoveOverSeismicControl(values_, source, index);
    // A hint can be the first moment the figure is needed, so it is set here as in apply.
    if (values_.figure_shown && seismic_formula_->text().isEmpty())
        seismic_formula_->setText(kSeismicFormulas);
    if (text) emit hintChanged(text_of(*text));
}

bool ConditionsPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        watched->objectName() == QLatin1String("chk_gm1_16_caption")) {
        case_checks_[kAtRestBox]->click();
        return true;
    }
    // Only mouse moves are turned into hints; other events pass to the base filter.
    if (event->type() != QEvent::MouseMove) return PageControl::eventFilter(watched, event);
    for (int i = 0; i < 2; ++i) {
        if (watched == seismic_checks_[i]) {
            seismicMouseMove(SeismicHintSource::CheckBox, i);
            // Returning false lets the control still receive its own move.
            return false;
        }
    }
    for (int i = 0; i < static_cast<int>(seismic_options_.size()); ++i) {
        if (seismic_options_[i] && watched == seismic_options_[i]) {
            seismicMouseMove(SeismicHintSource::Option, i);
            return false;
        }
    }
    for (int i = 0; i < static_cast<int>(seismic_frames_.size()); ++i) {
        if (!seismic_frames_[i] || watched != seismic_frames_[i]) continue;
        // A move a control of its own passed on (it handled it already) or one over a box is
        // not the frame's.
        const auto* move = static_cast<QMouseEvent*>(event);
        // The position is in frame coordinates, and childAt returns the deepest child under it.
        QWidget* child = seismic_frames_[i]->childAt(move->position().toPoint());
        // The walk goes from that child up to the frame. An ancestor with mouse tracking, such as
        // a seismic option, check box or inner frame, already gave its own hint. A number box
        // gives no frame hint.
        for (QWidget* w = child; w && w != seismic_frames_[i]; w = w->parentWidget()) {
            if (w->hasMouseTracking() || qobject_cast<ui::NumberBox*>(w)) return false;
        }
        seismicMouseMove(SeismicHintSource::Frame, i);
        return false;
    }
    // A move over a watched object that none of the lists hold goes to the base filter.
    return PageControl::eventFilter(watched, event);
}

}  // namespace kostra::pages
