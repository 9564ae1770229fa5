// The test doubles of the presenters. They report a broken script through
// ReportScriptFailure, which the test program defines (a test failure); the program itself
// never links this file.
#include <algorithm>

#include "frontend/ui/file_dialog_presenter.h"
#include "frontend/ui/message_presenter.h"
#include "frontend/ui/testing/script_failure.h"

namespace kostra::ui {

MessageAnswer ScriptedMessagePresenter::show(const MessageBox& box) {
    boxes_.push_back(box);
    const std::vector<MessageAnswer> possible = answers_of(box.buttons);
    if (answers_.empty()) {
        testing::ReportScriptFailure(
            QStringLiteral("unexpected message box \"%1\": %2").arg(box.title, box.text));
        for (MessageAnswer safe : {MessageAnswer::Cancel, MessageAnswer::No}) {
            if (std::find(possible.begin(), possible.end(), safe) != possible.end()) return safe;
        }
        return possible.front();
    }
    MessageAnswer a = answers_.front();
    answers_.pop_front();
    if (std::find(possible.begin(), possible.end(), a) == possible.end()) {
        testing::ReportScriptFailure(
            QStringLiteral("scripted answer has no button on the box: %1").arg(box.text));
    }
    return a;
}

std::optional<QString> ScriptedFileDialogPresenter::choose(const FileDialogRequest& request) {
    requests_.push_back(request);
    if (answers_.empty()) {
        testing::ReportScriptFailure(
            QStringLiteral("unexpected file dialog with filter %1").arg(request.filter));
        return std::nullopt;
    }
    // Taken apart rather than copied whole: GCC 12 takes a copied empty optional's string for
    // uninitialised.
    const bool chosen = answers_.front().has_value();
    QString name = chosen ? *answers_.front() : QString();
    answers_.pop_front();
    if (!chosen) return std::nullopt;
    return name;
}

}  // namespace kostra::ui
