#pragma once
// The viewer program in its PDF mode on a work folder, and a work folder cut down to the print
// data a test looks at.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/print_data.h"
#include "common/text_file.h"
#include "viewer/page_render.h"

namespace kostra::viewer::testing {

struct PdfRun {
    int code = -1;
    std::string err;
};

// rizirod2 /PDTOPEN with KOSTRA_VIEWER_PDF=out.pdf in the folder: its exit code (-2 for a crash,
// -1 when it did not end) and what it wrote on standard error.
inline PdfRun run_pdf(const std::filesystem::path& work) {
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(work.string()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOSTRA_VIEWER_PDF"), QStringLiteral("out.pdf"));
    p.setProcessEnvironment(env);
    p.start(QString::fromStdString((std::filesystem::path(KOSTRA_BIN_DIR) / "rizirod2").string()),
            {QStringLiteral("/PDTOPEN")});
    if (!p.waitForFinished(600000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2,
            QString::fromUtf8(p.readAllStandardError()).toStdString()};
}

// Removes every print data of the folder but those named, and their lines from the record of
// the reports the run wrote, as if the run had written only those.
inline void keep_only(const std::filesystem::path& work, const std::vector<std::string>& kept) {
    const auto names = list_print_data(work);
    ASSERT_TRUE(names);
    std::vector<std::string> removed;
    for (const std::string& n : *names) {
        if (std::find(kept.begin(), kept.end(), n) != kept.end()) continue;
        std::filesystem::remove(work / n);
        removed.push_back(n);
    }
    const auto record = read_file(work / kReportRecordFile);
    if (!record) return;
    std::string left;
    for (const std::string& l : split_lines(*record)) {
        const std::string name = l.substr(0, l.find(' '));
        if (!l.empty() && std::find(removed.begin(), removed.end(), name) == removed.end()) {
            left += l + "\r\n";
        }
    }
    ASSERT_TRUE(write_file(work / kReportRecordFile, left));
}

}  // namespace kostra::viewer::testing
