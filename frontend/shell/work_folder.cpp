#include "frontend/shell/work_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

#include "common/cp932.h"
#include "common/text_file.h"

namespace kostra::shell {
namespace {

std::filesystem::path fs_path(const QString& s) {
    return std::filesystem::path(s.toStdString());
}

bool same_bytes(const QString& a, const QString& b) {
    auto x = read_file(fs_path(a));
    auto y = read_file(fs_path(b));
    return x && y && *x == *y;
}

// Copies source over target through a temporary file, so that a half copy never stays.
void copy_over(const QString& source, const QString& target) {
    const QString temporary = target + QStringLiteral(".new");
    QFile::remove(temporary);
    if (!QFile::copy(source, temporary)) return;
    QFile::setPermissions(temporary, QFile::permissions(source) | QFile::WriteOwner);
    std::error_code ec;
    std::filesystem::rename(fs_path(temporary), fs_path(target), ec);
    if (ec) QFile::remove(temporary);
}

bool match_from(const QString& name, qsizetype i, const QString& pattern, qsizetype j) {
    while (j < pattern.size()) {
        const QChar p = pattern[j];
        if (p == QLatin1Char('*')) {
            for (qsizetype k = i; k <= name.size(); ++k) {
                if (match_from(name, k, pattern, j + 1)) return true;
            }
            return false;
        }
        if (i >= name.size()) return false;
        if (p != QLatin1Char('?') && name[i].toUpper() != p.toUpper()) return false;
        ++i;
        ++j;
    }
    return i == name.size();
}

}  // namespace

QString ResolveWorkFolder() {
    const QString given = qEnvironmentVariable("KOSTRA_WORK");
    if (!given.isEmpty()) return QDir::cleanPath(QDir(given).absolutePath());
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/work");
}

QStringList InstallationFiles() {
    // The chart files: the bearing charts of the chart method and the coefficients of the
    // bearing-factor method, read by the result windows in the work folder.
    return {QStringLiteral("sj_keisu"),  QStringLiteral("SYSVER.DAT"), QStringLiteral("FAI30.CSV"),
            QStringLiteral("FAI35.CSV"), QStringLiteral("FAI40.CSV"),  QStringLiteral("FAI45.CSV"),
            QStringLiteral("KS_AB.CSV")};
}

void CopyInstallationFiles(const QString& program_dir, const QString& work_dir) {
    const QDir program(program_dir), work(work_dir);
    const QString options = QStringLiteral("VUZ_DAT.CST");
    if (!QFileInfo::exists(work.filePath(options)) &&
        QFileInfo(program.filePath(options)).isFile()) {
        copy_over(program.filePath(options), work.filePath(options));
    }
    for (const QString& name : InstallationFiles()) {
        const QString source = program.filePath(name);
        const QString target = work.filePath(name);
        if (!QFileInfo(source).isFile()) continue;
        if (!QFileInfo::exists(target) || !same_bytes(source, target)) copy_over(source, target);
    }
}

bool MatchesPattern(const QString& name, const QString& pattern) {
    return match_from(name, 0, pattern, 0);
}

void DeleteRunResults(const QString& work_dir) {
    static const QStringList patterns = {QStringLiteral("*.PDT"), QStringLiteral("CAL_AN?.DAT"),
                                         QStringLiteral("CAL_HEN.DAT"),
                                         QStringLiteral("DAT_*.DAT")};
    std::error_code ec;
    std::vector<std::filesystem::path> doomed;
    for (const auto& entry : std::filesystem::directory_iterator(fs_path(work_dir), ec)) {
        const auto status = entry.symlink_status(ec);
        if (ec) continue;
        if (!std::filesystem::is_regular_file(status) && !std::filesystem::is_symlink(status))
            continue;
        const QString name = QString::fromStdString(entry.path().filename().string());
        for (const QString& p : patterns) {
            if (MatchesPattern(name, p)) {
                doomed.push_back(entry.path());
                break;
            }
        }
    }
    // std::filesystem::remove deletes a symbolic link itself, not what it points to.
    for (const auto& p : doomed) std::filesystem::remove(p, ec);
}

QString ReadSysVersion(const QString& work_dir) {
    auto lines = read_lines(fs_path(QDir(work_dir).filePath(QStringLiteral("SYSVER.DAT"))));
    if (!lines || lines->empty()) return {};
    const std::string line = cp932_to_utf8_lenient(lines->front());
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos) return {};
    std::string item;
    if (line[i] == '"') {
        std::size_t end = line.find('"', i + 1);
        item = line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
    } else {
        item = line.substr(i, line.find(',', i) - i);
        item.erase(item.find_last_not_of(" \t") + 1);
    }
    return QString::fromStdString(item);
}

QString TitleFromFileName(const QString& name) {
    QString title = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = title.indexOf(QLatin1Char('.'));
    return dot < 0 ? title : title.left(dot);
}

QString FindPartner(const QString& stem, const QString& ext) {
    const QString exact = stem + QLatin1Char('.') + ext;
    if (QFileInfo::exists(exact)) return exact;
    const QFileInfo info(exact);
    const QString wanted = info.fileName();
    const qsizetype base_length = wanted.size() - ext.size();
    const QDir dir = info.dir();
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.size() == wanted.size() && name.left(base_length) == wanted.left(base_length) &&
            name.mid(base_length).compare(ext, Qt::CaseInsensitive) == 0) {
            return dir.filePath(name);
        }
    }
    return exact;
}

design::ProjectFiles ProjectFilesOf(const QString& stem) {
    return {fs_path(FindPartner(stem, QStringLiteral("KQD"))),
            fs_path(FindPartner(stem, QStringLiteral("KVD")))};
}

QString ProjectFileOf(const QString& name) {
    const QString ext = name.right(3).toLower();
    if (ext != QLatin1String("kqd") && ext != QLatin1String("wnt")) return name;
    return FindPartner(name.left(name.size() - 4), ext.toUpper());
}

bool SameProject(const QString& a, const QString& b) {
    if (a == b) return true;
    return a.right(3).compare(b.right(3), Qt::CaseInsensitive) == 0 &&
           ProjectFileOf(a) == ProjectFileOf(b);
}

design::OldFileSet OldFileSetOf(const QString& stem) {
    return {fs_path(FindPartner(stem, QStringLiteral("WNT"))),
            fs_path(FindPartner(stem, QStringLiteral("WNR"))),
            fs_path(FindPartner(stem, QStringLiteral("WNP"))),
            fs_path(FindPartner(stem, QStringLiteral("TZO")))};
}

}  // namespace kostra::shell
