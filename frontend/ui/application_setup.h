#pragma once
// What every window program of the system sets up: Qt's own texts in Japanese (はい, いいえ,
// キャンセル) and IPA Gothic as the application font where it is installed.
class QApplication;

namespace kostra::ui {

void SetUpJapaneseApplication(QApplication& app);

}  // namespace kostra::ui
