#pragma once
// The result windows the run and result commands open, modally over the main window: the
// judgement summary Form6, the eccentric inclined-load study by the chart method Form7 and by the
// bearing-factor method Form8. Each reads its files from the work folder itself.
#include <QStringList>

class QWidget;

namespace kostra::shell {

class MainWindow;

class ResultWindows {
  public:
    virtual ~ResultWindows() = default;
    virtual void Form6(QWidget* owner) = 0;
    virtual void Form7(QWidget* owner) = 0;
    virtual void Form8(QWidget* owner) = 0;
};

// The windows of frontend/results over the main window's design and work folder.
class QtResultWindows : public ResultWindows {
  public:
    explicit QtResultWindows(MainWindow& window) : window_(window) {}
    void Form6(QWidget* owner) override;
    void Form7(QWidget* owner) override;
    void Form8(QWidget* owner) override;

  private:
    MainWindow& window_;
};

// Test double: records the windows asked for ("Form6", ...).
class RecordingResultWindows : public ResultWindows {
  public:
    void Form6(QWidget*) override { asked << QStringLiteral("Form6"); }
    void Form7(QWidget*) override { asked << QStringLiteral("Form7"); }
    void Form8(QWidget*) override { asked << QStringLiteral("Form8"); }
    QStringList asked;
};

}  // namespace kostra::shell
