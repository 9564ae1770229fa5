#pragma once
// The system's help: pages of our own in the help folder of the program folder, shown in one
// non-modal QTextBrowser window. Tests hand in a recording double.
#include <QPointer>
#include <QString>

class QTextBrowser;
class QWidget;

namespace kostra::ui {

class MessagePresenter;

class HelpPresenter {
  public:
    virtual ~HelpPresenter() = default;
    // Shows the help topics (the contents page 目次).
    virtual void showHelpTopics(QWidget* owner) = 0;
};

// The help window: opens at help/index.html of the program folder, raised when asked again;
// without the help folder an exclamation box names the folder.
class HelpWindowPresenter : public HelpPresenter {
  public:
    HelpWindowPresenter(QString program_dir, MessagePresenter& messages);
    ~HelpWindowPresenter() override;
    void showHelpTopics(QWidget* owner) override;
    QTextBrowser* window() const;

  private:
    QString program_dir_;
    MessagePresenter& messages_;
    QPointer<QTextBrowser> window_;
};

// Test double: counts the requests and remembers the last owner.
class RecordingHelpPresenter : public HelpPresenter {
  public:
    void showHelpTopics(QWidget* owner) override {
        ++calls;
        last_owner = owner;
    }
    int calls = 0;
    QWidget* last_owner = nullptr;
};

}  // namespace kostra::ui
