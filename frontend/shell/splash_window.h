#pragma once
// frmSplash: the borderless start-up picture with the product title and the version text.
#include <QWidget>

class QLabel;

namespace kostra::shell {

class SplashWindow : public QWidget {
    Q_OBJECT

  public:
    explicit SplashWindow(const QString& sys_version, QWidget* parent = nullptr);
    QLabel* lblProductName() const { return product_; }
    QLabel* lblVersion() const { return version_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QLabel* product_;
    QLabel* version_;
};

}  // namespace kostra::shell
