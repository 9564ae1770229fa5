// The test doubles of the presenters; a broken script is a failure of the running test.
#include "qtshell/testing/scripted_presenters.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kostra::ui {

namespace {

// ADD_FAILURE fails the running test but lets it go on, so the double still hands an answer back
// to the code under test.
void ReportScriptFailure(const QString& what) {
    ADD_FAILURE() << what.toStdString();
}

}  // namespace

MessageAnswer ScriptedMessagePresenter::show(const MessageBox& box) {
    boxes_.push_back(box);
    // The answers this box's buttons allow; both the fallback and a scripted answer are checked
    // against them.
    const std::vector<MessageAnswer> possible = answers_of(box.buttons);
    if (answers_.empty()) {
        ReportScriptFailure(
            QStringLiteral("unexpected message box \"%1\": %2").arg(box.title, box.text));
        // Cancel is tried before No: a Yes/No/Cancel box gets Cancel, a Yes/No box gets No, and a
        // box with neither gets its first possible answer.
        for (MessageAnswer safe : {MessageAnswer::Cancel, MessageAnswer::No}) {
            if (std::find(possible.begin(), possible.end(), safe) != possible.end()) return safe;
        }
        return possible.front();
    }
    MessageAnswer a = answers_.front();
    answers_.pop_front();
    // A scripted answer with no button is still taken off the script and returned, so the later
    // answers stay in step.
    if (std::find(possible.begin(), possible.end(), a) == possible.end()) {
        ReportScriptFailure(
            QStringLiteral("scripted answer has no button on the box: %1").arg(box.text));
    }
    return a;
}

std::vector<QString> ScriptedMessagePresenter::texts() const {
    std::vector<QString> t;
    for (const MessageBox& b : boxes_) t.push_back(b.text);
    return t;
}

std::optional<QString> ScriptedFileDialogPresenter::choose(const FileDialogRequest& request) {
    // Recorded before the script is read, so requests() counts unexpected dialogs too.
    requests_.push_back(request);
    if (answers_.empty()) {
        ReportScriptFailure(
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
