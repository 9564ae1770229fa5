#pragma once
// The result windows the run and result commands open, modally over the main window: the
// judgement summary, the eccentric inclined-load study by the chart method and by the
// bearing-factor method. Each reads its files from the work folder itself.
#include <QStringList>

class QWidget;

namespace kostra::shell {

class MainWindow;

class ResultWindows {
  public:
    virtual ~ResultWindows() = default;
    virtual void showJudgementSummary(QWidget* owner) = 0;
    virtual void showChartMethod(QWidget* owner) = 0;
    virtual void showBearingFactor(QWidget* owner) = 0;
};

// The windows of frontend/results over the main window's design and work folder.
class QtResultWindows : public ResultWindows {
  public:
    explicit QtResultWindows(MainWindow& window) : window_(window) {}
    void showJudgementSummary(QWidget* owner) override;
    void showChartMethod(QWidget* owner) override;
    void showBearingFactor(QWidget* owner) override;

  private:
    MainWindow& window_;
};

// Test double: records the windows asked for by their object names ("Form6", ...).
class RecordingResultWindows : public ResultWindows {
  public:
    void showJudgementSummary(QWidget*) override { asked << QStringLiteral("Form6"); }
    void showChartMethod(QWidget*) override { asked << QStringLiteral("Form7"); }
    void showBearingFactor(QWidget*) override { asked << QStringLiteral("Form8"); }
    QStringList asked;
};

}  // namespace kostra::shell
