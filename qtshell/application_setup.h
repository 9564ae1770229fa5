#pragma once
// What every window program of the system sets up: the Japanese locale for Qt's texts and dates,
// Qt's own texts in Japanese (はい, いいえ, キャンセル, the print and file dialogs) and IPA Gothic
// as the application font where it is installed. Numbers never go through the locale.
class QApplication;

namespace kostra::ui {

// Before the QApplication is made: Qt reads the dates' locale from the environment once, when
// the application starts, so the file dialogs' dates are Japanese only when it is set first.
void UseJapaneseLocale();

// After: Qt's Japanese catalogue and our supplement of the texts it lacks (loaded after Qt's).
void SetUpJapaneseApplication(QApplication& app);

}  // namespace kostra::ui
