#pragma once
// Test doubles of the presenters: boxes and file dialogs answered from a script. Built only into
// the Qt test programs (kostra_add_qt_tests); a broken script fails the running test.
#include <QString>
#include <deque>
#include <initializer_list>
#include <optional>
#include <vector>

#include "qtshell/file_dialog_presenter.h"
#include "qtshell/message_presenter.h"

namespace kostra::ui {

// Test double: answers each box with the next answer of the script and records every box. A
// box beyond the script fails the running test (and is answered with Cancel, else No, else OK),
// as does an answer the box has no button for.
class ScriptedMessagePresenter : public MessagePresenter {
  public:
    ScriptedMessagePresenter() = default;
    explicit ScriptedMessagePresenter(std::initializer_list<MessageAnswer> answers)
        : answers_(answers) {}

    void expect(MessageAnswer answer) { answers_.push_back(answer); }
    MessageAnswer show(const MessageBox& box) override;

    const std::vector<MessageBox>& boxes() const { return boxes_; }
    // Texts of the boxes shown, in order.
    std::vector<QString> texts() const;
    // Answers of the script not yet used.
    std::size_t pending() const { return answers_.size(); }
    void clear() {
        boxes_.clear();
        answers_.clear();
    }

  private:
    std::deque<MessageAnswer> answers_;
    std::vector<MessageBox> boxes_;
};

// Test double: answers each dialog with the next name of the script (nothing = Cancel) and
// records every request; a dialog beyond the script fails the running test and is cancelled.
class ScriptedFileDialogPresenter : public FileDialogPresenter {
  public:
    void expect(std::optional<QString> answer) { answers_.push_back(std::move(answer)); }
    void expect_cancel() { answers_.push_back(std::nullopt); }
    std::optional<QString> choose(const FileDialogRequest& request) override;

    const std::vector<FileDialogRequest>& requests() const { return requests_; }
    std::size_t pending() const { return answers_.size(); }

  private:
    std::deque<std::optional<QString>> answers_;
    std::vector<FileDialogRequest> requests_;
};

}  // namespace kostra::ui
