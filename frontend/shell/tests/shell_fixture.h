#pragma once
// The main window as zorovav assembles it, on temporary program and work folders, with scripted
// boxes and dialogs, an in-memory settings store, recording result windows and help, and (for
// the shell's own tests) pages that record their steps.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "common/text_file.h"
#include "frontend/shell/assembly.h"
#include "frontend/shell/result_windows.h"
#include "frontend/shell/settings_store.h"
#include "frontend/ui/help_presenter.h"
#include "qtshell/testing/qt_printers.h"
#include "qtshell/testing/scripted_presenters.h"

namespace kostra::shell::testing {

inline std::string bytes_of(const QString& path) {
    auto b = read_file(std::filesystem::path(path.toStdString()));
    return b ? *b : std::string("<missing>");
}

inline void write_text(const QString& path, const std::string& bytes) {
    ASSERT_TRUE(write_file(std::filesystem::path(path.toStdString()), bytes)) << path.toStdString();
}

// A page that logs its steps ("store 3", "fill 1", "switch 5"); page 0 keeps ProjectName in a
// text box, which is how the tests edit the design.
class RecordingPage : public pages::InputPage {
  public:
    RecordingPage(int index, MainWindow& window, std::vector<std::string>& log)
        : index_(index), window_(window), log_(log), box_(new QLineEdit) {}
    QWidget* widget() override { return box_; }
    void fill() override {
        log_.push_back("fill " + std::to_string(index_));
        if (index_ == 0) box_->setText(QString::fromStdString(window_.design().ProjectName));
    }
    void store() override {
        log_.push_back("store " + std::to_string(index_));
        if (index_ == 0) window_.design().ProjectName = box_->text().toStdString();
    }
    void enter() override { log_.push_back("switch " + std::to_string(index_)); }
    QLineEdit* box() { return box_; }

  private:
    int index_;
    MainWindow& window_;
    std::vector<std::string>& log_;
    QLineEdit* box_;
};

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        program = root.filePath(QStringLiteral("bin"));
        work = root.filePath(QStringLiteral("work"));
        QDir().mkpath(program);
        for (const char* name : {"sj_keisu", "VUZ_DAT.CST", "SYSVER.DAT", "KS_AB.CSV", "FAI30.CSV",
                                 "FAI35.CSV", "FAI40.CSV", "FAI45.CSV"}) {
            QFile::copy(QStringLiteral(KOSTRA_SOURCE_DIR "/data/") + QString::fromLatin1(name),
                        QDir(program).filePath(QString::fromLatin1(name)));
        }
    }

    ShellEnvironment environment() {
        ShellEnvironment env;
        env.program_dir = program;
        env.work_dir = work;
        env.messages = &messages;
        env.files = &files;
        env.settings = &settings;
        return env;
    }

    // The assembled window; by default its result windows and help are the recording ones.
    void assemble(StandIns stand_ins) { window = AssembleMainWindow(environment(), stand_ins); }
    StandIns recording() { return {&results, nullptr, &help}; }
    // Its pages replaced by recording ones.
    void install_recording_pages() {
        for (int i = 0; i < kPageCount; ++i) {
            auto page = std::make_unique<RecordingPage>(i, *window, log);
            pages[i] = page.get();
            window->installPage(i, std::move(page));
        }
    }

    // Builds the window with recording pages, starts it up and shows it.
    MainWindow& start() {
        assemble(recording());
        install_recording_pages();
        EXPECT_TRUE(window->startUp());
        window->show();
        log.clear();
        return *window;
    }

    // Types a project name on page 0 (the design's edit of these tests).
    void edit(const QString& project_name) {
        window->pageButton(0)->click();
        pages[0]->box()->setText(project_name);
    }

    QString work_file(const QString& name) const { return QDir(work).filePath(name); }

    // A copy of an example project in a folder of its own.
    QString copy_example(const QString& name, const QString& folder = QStringLiteral("proj")) {
        const QString dir = root.filePath(folder);
        QDir().mkpath(dir);
        for (const char* ext : {".KQD", ".KVD"}) {
            QFile::copy(QStringLiteral(KOSTRA_SOURCE_DIR "/examples/") + name + QLatin1String(ext),
                        dir + QLatin1Char('/') + name + QLatin1String(ext));
        }
        return dir + QLatin1Char('/') + name + QStringLiteral(".KQD");
    }

    QString recent(int k) {
        return settings.value(QStringLiteral("Recent Files"),
                              QStringLiteral("RecentFile%1").arg(k));
    }

    QTemporaryDir root;
    QString program, work;
    ui::ScriptedMessagePresenter messages;
    ui::ScriptedFileDialogPresenter files;
    MemorySettingsStore settings;
    RecordingResultWindows results;
    ui::RecordingHelpPresenter help;
    std::unique_ptr<MainWindow> window;
    std::array<RecordingPage*, kPageCount> pages{};
    std::vector<std::string> log;
};

}  // namespace kostra::shell::testing
