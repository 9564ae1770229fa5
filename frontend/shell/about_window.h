#pragma once
// frmAbout: the product title and the version text, opened by ﾊﾞｰｼﾞｮﾝ情報.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kostra::shell {

class AboutWindow : public QDialog {
    Q_OBJECT

  public:
    explicit AboutWindow(const QString& sys_version, QWidget* owner = nullptr);
    QLabel* lblVersion() const { return version_; }
    QPushButton* cmdOk() const { return ok_; }

  private:
    QLabel* version_;
    QPushButton* ok_;
};

}  // namespace kostra::shell
