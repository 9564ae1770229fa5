#pragma once
// The options dialog "カスタマイズ": the eleven calculation options of VUZ_DAT.CST in the work
// folder, read when it opens and written when it closes by "OK" (what is shown), "ｷｬﾝｾﾙ" and
// "ﾍﾙﾌﾟ" (the values read). OK refuses a pull-out pitch finer than the smallest one, naming
// it. After a failed read the settings stay as they were and only "OK" writes. Escape and the
// close button write nothing.
#include <QDialog>
#include <QString>
#include <array>
#include <functional>

#include "common/custom_data.h"
#include "frontend/data/design_data.h"

class QCheckBox;
class QRadioButton;

namespace kostra::ui {
class MessagePresenter;
class NumberBox;
}  // namespace kostra::ui

namespace kostra::dialogs {

// Opens the help topics with the dialog as owner.
using HelpTopics = std::function<void(QWidget* owner)>;

class OptionsDialog : public QDialog {
    Q_OBJECT

  public:
    OptionsDialog(design::DesignData& d, const QString& work_dir, ui::MessagePresenter& messages,
                  HelpTopics help, QWidget* owner = nullptr);

    // The buttons: 0 "OK", 1 "ｷｬﾝｾﾙ", 2 "ﾍﾙﾌﾟ".
    void buttonClicked(int index);

  private:
    void build();
    void showSettings();
    // The pull-out pitch shown may be taken: 0 (the soil layers only) or no finer than the
    // smallest pitch of its domain; else a box says so and the box takes the focus.
    bool pitchTaken();
    // OK refuses a box whose value lies outside its domain, naming it, and gives it the focus.
    bool valuesTaken();
    void takeControls();
    void writeFile();

    design::DesignData& d_;
    QString path_;
    ui::MessagePresenter& messages_;
    HelpTopics help_;
    bool read_ = false;  // the file was read whole at opening
    // The number boxes, each bound to its field of the file by its object name.
    std::array<ui::NumberBox*, 6> boxes_{};
    QCheckBox* check1_ = nullptr;
    QCheckBox* check3_ = nullptr;
    std::array<QRadioButton*, 4> root_rule_{};  // Option3, Option4, Option2, Option5
    std::array<QRadioButton*, 2> rounding_{};   // opt_ogm3(2), (3)
    std::array<QRadioButton*, 2> harbour_{};    // opt_ogm1(2), (3)
    std::array<QRadioButton*, 2> sea_{};        // opt_ogm1(4), (5)
};

// The custom settings of the store as the file holds them, and back.
CustomData CustomSettings(const design::DesignData& d);
void SetCustomSettings(design::DesignData& d, const CustomData& k);

// Opens the dialog modally with owner as its owner and returns when it has closed.
int ShowOptionsDialog(design::DesignData& d, const QString& work_dir,
                      ui::MessagePresenter& messages, HelpTopics help, QWidget* owner);

}  // namespace kostra::dialogs
