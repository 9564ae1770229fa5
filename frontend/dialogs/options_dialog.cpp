/*
 * Edits the customisation settings held in the design data and mirrors them to the custom data
 * file in the working directory. The constructor reads the file into a CustomData copy and applies
 * it to the design only when the read succeeds. showSettings then copies the design's values into
 * the boxes, check boxes and radio groups. On OK the values are checked, takeControls writes every
 * control back into the design, and writeFile saves the design's settings; Cancel and Help also
 * close the dialog, rewriting the file only if it was read. kNumberBoxes ties each box to its file
 * field, grid place and CustomData member, and boxes_ is indexed the same way.
 */
#include "frontend/dialogs/options_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <filesystem>
#include <iterator>

#include "common/field_domains.h"
#include "common/file_problem.h"
#include "common/io_reason.h"
#include "frontend/dialogs/block_dialog_support.h"
#include "frontend/ui/number_box.h"
#include "frontend/ui/reading_order.h"
#include "qtshell/message_presenter.h"

namespace kostra::dialogs {

namespace {

const char* const kReadFailure = "カスタムﾌｧｲﾙ(VUZ_DAT.CST)が読み込み出来ません。";
const char* const kWriteFailure = "カスタムﾌｧｲﾙ(VUZ_DAT.CST)に書き込み出来ません。";
const char* const kPitchTooFine =
    "抜け出しの検討ピッチは %1 ｍ 以上としてください。\n"
    "（0 のときは土層ごとに検討します）";

std::filesystem::path to_path(const QString& s) {
    return std::filesystem::path(s.toStdString());
}

// Chooses one of the buttons, or none when index is outside them.
template <std::size_t N>
void choose(const std::array<QRadioButton*, N>& buttons, int index) {
    for (std::size_t k = 0; k < N; ++k) {
        QRadioButton* b = buttons[k];
        // Auto exclusivity is off while setting, because an exclusive checked button cannot be
        // unchecked; this lets an out-of-range index, such as 5 on four buttons, leave every
        // button clear.
        b->setAutoExclusive(false);
        b->setChecked(static_cast<int>(k) == index);
        b->setAutoExclusive(true);
    }
}

// The number boxes: the object name that binds each to its field of VUZ_DAT.CST
// (common/field_domains.h), whose name is the box's caption and whose domain bounds it; the
// label beside it, its place in the grid and the setting it shows.
struct NumberBoxPlace {
    const char* object;
    const char* label;
    int row;
    int column;
    // Returns a reference into a CustomData, so the same entry both reads a value for display and
    // receives one when the controls are taken.
    double& (*setting)(CustomData&);
};
const char* const kPitchBox = "txt_gm1_0";
// Left column: δ and ζ (normal, seismic) under its heading; right column: Kc, K0, the pull-out
// pitch.
const NumberBoxPlace kNumberBoxes[] = {
    {"txt_gm1_2", "壁面摩擦角 δ(度)", 0, 0,
     [](CustomData& k) -> double& { return k.WallFrictionAngle; }},
    {"txt_gm1_3", "    常時", 2, 0, [](CustomData& k) -> double& { return k.ClayFailureAngle[0]; }},
    {"txt_gm1_4", "    地震時", 3, 0,
     [](CustomData& k) -> double& { return k.ClayFailureAngle[1]; }},
    {"txt_gm1_6", "圧密平衡係数 Kc", 0, 1,
     [](CustomData& k) -> double& { return k.ConsolidationCoef; }},
    {"txt_gm1_7", "静止土圧係数 K0", 1, 1, [](CustomData& k) -> double& { return k.AtRestCoef; }},
    {kPitchBox, "抜け出しの検討ピッチ（ｍ）", 2, 1,
     [](CustomData& k) -> double& { return k.PullOutPitch; }},
};

const field_domains::Field& bound_field(const char* object) {
    // Dereferences the lookup without a check: each object name passed here must be bound to a
    // field of the custom file.
    return *field_domains::bound_to(field_domains::custom_file(), object);
}

}  // namespace

CustomData CustomSettings(const design::DesignData& d) {
    CustomData k;
    k.WallFrictionAngle = d.WallFrictionAngle;
    k.ClayFailureAngle = d.ClayFailureAngle;
    k.ConsolidationCoef = d.ConsolidationCoef;
    k.AtRestCoef = d.AtRestCoef;
    k.ClayNegativeRootRule = d.ClayNegativeRootRule;
    k.ToeSideConfinement = d.ToeSideConfinement;
    k.SeismicRounding = d.SeismicRounding;
    k.HarbourWaterPosition = d.HarbourWaterPosition;
    k.SeaWaterPosition = d.SeaWaterPosition;
    k.PullOutPitch = d.PullOutPitch;
    k.BackfillVerticalForce = d.BackfillVerticalForce;
    return k;
}

void SetCustomSettings(design::DesignData& d, const CustomData& k) {
    d.WallFrictionAngle = k.WallFrictionAngle;
    d.ClayFailureAngle = k.ClayFailureAngle;
    d.ConsolidationCoef = k.ConsolidationCoef;
    d.AtRestCoef = k.AtRestCoef;
    // The file's choice codes are narrowed to design::Int on the way into the design.
    d.ClayNegativeRootRule = static_cast<design::Int>(k.ClayNegativeRootRule);
    d.ToeSideConfinement = static_cast<design::Int>(k.ToeSideConfinement);
    d.SeismicRounding = static_cast<design::Int>(k.SeismicRounding);
    d.HarbourWaterPosition = static_cast<design::Int>(k.HarbourWaterPosition);
    d.SeaWaterPosition = static_cast<design::Int>(k.SeaWaterPosition);
    d.PullOutPitch = k.PullOutPitch;
    d.BackfillVerticalForce = static_cast<design::Int>(k.BackfillVerticalForce);
}

OptionsDialog::OptionsDialog(design::DesignData& d, const QString& work_dir,
                             ui::MessagePresenter& messages, HelpTopics help, QWidget* owner)
    : QDialog(owner),
      d_(d),
      path_(QDir(work_dir).filePath(QString::fromLatin1(kCustomDataFile))),
      messages_(messages),
      help_(std::move(help)) {
    ui::set_window_presenter(this, messages_);
    build();
    center_on_screen(this);
    // Read into a copy: a file that fails leaves the settings as they were.
    std::string why;
    // Only a successful read reaches the design; why carries the reader's reason, appended below
    // the failure line.
    if (const auto k = read_custom_data_file(to_path(path_), &why)) {
        SetCustomSettings(d_, *k);
        // read_ later decides whether closing without OK rewrites the file.
        read_ = true;
    } else {
        exclamation(messages_, QString::fromStdString(kReadFailure + ("\n" + why)), this);
    }
    showSettings();
}

void OptionsDialog::build() {
    setWindowTitle(QStringLiteral("カスタマイズ"));
    ui::KeepTabsInReadingOrder(this);
    auto* top = new QVBoxLayout(this);

    auto* values = new QGridLayout();
    auto* zeta = new QLabel(QStringLiteral("粘性土崩壊角 ζ(度)"), this);
    zeta->setObjectName(QStringLiteral("lbl_gm1_zeta"));
    values->addWidget(zeta, 1, 0, 1, 2);
    // Stops the build if a box is added to boxes_ or to the table without the other.
    static_assert(std::tuple_size_v<decltype(boxes_)> == std::size(kNumberBoxes));
    for (std::size_t k = 0; k < boxes_.size(); ++k) {
        const NumberBoxPlace& p = kNumberBoxes[k];
        const QString object = QString::fromLatin1(p.object);
        auto* l = new QLabel(QString::fromUtf8(p.label), this);
        // The label takes the box's name with its prefix swapped, e.g. txt_gm1_6 gives lbl_gm1_6.
        l->setObjectName(QStringLiteral("lbl") + object.mid(3));
        auto* b = new ui::NumberBox(QString::fromLatin1(kNumberFormat), this);
        b->setObjectName(object);
        b->setFixedWidth(80);
        // Each box is called as its value of the file, whatever label stands beside it (ζ's
        // heading shares K0's row).
        b->setCaption(QString::fromUtf8(bound_field(p.object).name));
        // Each table column takes two grid columns, label then box: column 1 lands in grid columns
        // 2 and 3, and grid column 2 is widened below.
        values->addWidget(l, p.row, p.column * 2);
        values->addWidget(b, p.row, p.column * 2 + 1);
        boxes_[k] = b;
    }
    values->setColumnMinimumWidth(2, 180);
    values->setHorizontalSpacing(10);
    top->addLayout(values);

    auto check = [&](const char* name, const QString& text) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(QString::fromLatin1(name));
        top->addWidget(c);
        return c;
    };
    check1_ = check("Check1", QStringLiteral("改良体の端趾圧の検討において、着底部における改良体"
                                             "端部の側方拘束圧を考慮する"));
    check3_ = check("Check3", QStringLiteral("背面土の鉛直力（側面付着力・主働土圧の鉛直成分）を"
                                             "考慮する"));

    auto frame = [this](const char* name, const QString& title) {
        auto* g = new QGroupBox(title, this);
        g->setObjectName(QString::fromLatin1(name));
        return g;
    };
    auto radio = [](QGroupBox* g, QBoxLayout* layout, const char* name, const QString& text) {
        auto* r = new QRadioButton(text, g);
        r->setObjectName(QString::fromLatin1(name));
        layout->addWidget(r);
        return r;
    };
    QGroupBox* rounding = frame("fra_ogm3_1", QStringLiteral("設計震度、見かけの震度の丸め方法"));
    auto* rounding_row = new QHBoxLayout(rounding);
    rounding_[0] = radio(rounding, rounding_row, "opt_ogm3_2", QStringLiteral("四捨五入"));
    rounding_[1] =
        radio(rounding, rounding_row, "opt_ogm3_3", QStringLiteral("二捨三入、七捨八入"));
    rounding_row->addStretch();
    top->addWidget(rounding);

    QGroupBox* water = frame("fra_ogm1_0", QStringLiteral("見かけの震度を二建の式で計算する場合"));
    auto* water_row = new QHBoxLayout(water);
    QGroupBox* harbour = frame("fra_ogm1_2", QStringLiteral("港内側水位位置"));
    auto* harbour_column = new QVBoxLayout(harbour);
    harbour_[0] =
        radio(harbour, harbour_column, "opt_ogm1_2", QStringLiteral("実際の水位位置を使用"));
    harbour_[1] =
        radio(harbour, harbour_column, "opt_ogm1_3", QStringLiteral("海底面を水位位置として使用"));
    QGroupBox* sea = frame("fra_ogm1_3", QStringLiteral("港外側水位位置"));
    auto* sea_column = new QVBoxLayout(sea);
    sea_[0] = radio(sea, sea_column, "opt_ogm1_4", QStringLiteral("実際の水位位置を使用"));
    sea_[1] = radio(sea, sea_column, "opt_ogm1_5", QStringLiteral("海底面を水位位置として使用"));
    // The two side frames, created on the dialog, are moved under the water frame so they sit
    // inside it.
    harbour->setParent(water);
    sea->setParent(water);
    water_row->addWidget(harbour);
    water_row->addWidget(sea);
    top->addWidget(water);

    QGroupBox* root =
        frame("Frame1", QStringLiteral("粘性土の土圧強度を求める時、ルート内がマイナス値の場合"));
    auto* root_column = new QVBoxLayout(root);
    root_rule_[0] = radio(root, root_column, "Option3",
                          QStringLiteral("カスタマイズで指定した崩壊角を用いて計算する"));
    root_rule_[1] = radio(root, root_column, "Option4", QStringLiteral("常時の土圧式で計算する"));
    root_rule_[2] = radio(root, root_column, "Option2", QStringLiteral("岡部の式で計算する"));
    root_rule_[3] = radio(root, root_column, "Option5", QStringLiteral("Σγｈ＋ｗで計算する"));
    top->addWidget(root);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    const QString captions[3] = {QStringLiteral("OK"), QStringLiteral("ｷｬﾝｾﾙ"),
                                 QStringLiteral("ﾍﾙﾌﾟ")};
    for (int k = 0; k < 3; ++k) {
        auto* b = new QPushButton(captions[k], this);
        b->setObjectName(QStringLiteral("cmd_ogm_%1").arg(k));
        b->setAutoDefault(false);
        b->setFixedWidth(80);
        buttons->addWidget(b);
        // k is captured by value so each button reports its own index: 0 OK, 1 cancel, 2 help.
        connect(b, &QPushButton::clicked, this, [this, k] { buttonClicked(k); });
    }
    top->addLayout(buttons);
    // Fixes the dialog at the size the finished layouts ask for.
    setFixedSize(sizeHint());
}

void OptionsDialog::showSettings() {
    CustomData k = CustomSettings(d_);
    for (std::size_t n = 0; n < boxes_.size(); ++n) {
        boxes_[n]->setValue(kNumberBoxes[n].setting(k));
    }
    choose(root_rule_, d_.ClayNegativeRootRule);
    // The check boxes show the inverse of their codes: a stored 0 means checked, so
    // ToeSideConfinement 1 shows an empty box.
    check1_->setChecked(d_.ToeSideConfinement == 0);
    check3_->setChecked(d_.BackfillVerticalForce == 0);
    // Any non-zero code selects the second button of its group.
    choose(rounding_, d_.SeismicRounding != 0 ? 1 : 0);
    choose(harbour_, d_.HarbourWaterPosition != 0 ? 1 : 0);
    choose(sea_, d_.SeaWaterPosition != 0 ? 1 : 0);
}

void OptionsDialog::takeControls() {
    // Starting from the current settings keeps every field no box shows; each box then overwrites
    // its own member through the table.
    CustomData shown = CustomSettings(d_);
    for (std::size_t n = 0; n < boxes_.size(); ++n) {
        kNumberBoxes[n].setting(shown) = boxes_[n]->value();
    }
    SetCustomSettings(d_, shown);
    // If no root-rule button is checked, as after opening with a code outside 0..3, the rule keeps
    // its value.
    for (int k = 0; k < 4; ++k) {
        if (root_rule_[k]->isChecked()) d_.ClayNegativeRootRule = static_cast<design::Int>(k);
    }
    // Inverse of showSettings: checked stores 0, unchecked stores 1.
    d_.ToeSideConfinement = check1_->isChecked() ? 0 : 1;
    d_.BackfillVerticalForce = check3_->isChecked() ? 0 : 1;
    d_.SeismicRounding = rounding_[0]->isChecked() ? 0 : 1;
    d_.HarbourWaterPosition = harbour_[0]->isChecked() ? 0 : 1;
    d_.SeaWaterPosition = sea_[0]->isChecked() ? 0 : 1;
}

void OptionsDialog::writeFile() {
    int error = 0;
    // Writes the design's settings as they stand; a failure only shows the path problem, and the
    // caller still closes the dialog.
    if (!write_custom_data_file(to_path(path_), CustomSettings(d_), &error)) {
        exclamation(messages_,
                    QString::fromUtf8(kWriteFailure) + QLatin1Char('\n') +
                        QString::fromStdString(write_problem_line(to_path(path_), error)),
                    this);
    }
}

bool OptionsDialog::pitchTaken() {
    // A pitch is a length: below the smallest of its domain, a negative one too, it is refused
    // by its own message; one beyond the domain's top by the domain's.
    ui::NumberBox* box = findChild<ui::NumberBox*>(QString::fromLatin1(kPitchBox));
    const field_domains::Domain& pitch = bound_field(kPitchBox).domain;
    const double v = box->value();
    // A value the domain accepts passes. One outside it but at least pitch.low passes too and is
    // left for valuesTaken to refuse with the domain's message. Only a value below low, negatives
    // included, gets the pitch message here.
    if (pitch.sound(v) || v >= pitch.low) return true;
    exclamation(messages_, QString::fromUtf8(kPitchTooFine).arg(formatted(pitch.low)), this);
    box->setFocus();
    box->selectAll();
    return false;
}

bool OptionsDialog::valuesTaken() {
    // Boxes are checked in table order; the first refused one gets the message, the focus and its
    // text selected.
    for (std::size_t k = 0; k < boxes_.size(); ++k) {
        const double v = boxes_[k]->value();
        const field_domains::Field& f = bound_field(kNumberBoxes[k].object);
        if (f.domain.sound(v)) continue;
        exclamation(messages_,
                    QString::fromStdString(field_domains::refusal(f.name, v, f.domain) + "。"),
                    this);
        boxes_[k]->setFocus();
        boxes_[k]->selectAll();
        return false;
    }
    return true;
}

void OptionsDialog::buttonClicked(int index) {
    if (index == 0) {
        if (ui::RefuseUnreadableBox(this)) return;
        // The pitch is checked first, so a too-small pitch gets its own message before the
        // domain's general one.
        if (!pitchTaken() || !valuesTaken()) return;
        takeControls();
        writeFile();
        accept();
        return;
    }
    // Help calls the topic handler and then falls through to close the dialog as cancel does.
    if (index == 2 && help_) help_(this);
    // The values read are written back in their normal form; after a failed read the file the
    // user did not touch stays as it is.
    if (read_) writeFile();
    reject();
}

int ShowOptionsDialog(design::DesignData& d, const QString& work_dir,
                      ui::MessagePresenter& messages, HelpTopics help, QWidget* owner) {
    OptionsDialog dialog(d, work_dir, messages, std::move(help), owner);
    // Returns Accepted only after OK has passed its checks.
    return dialog.exec();
}

}  // namespace kostra::dialogs
