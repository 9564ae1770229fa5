#include "frontend/shell/work_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

#include "common/cp932.h"
#include "common/file_problem.h"
#include "common/io_reason.h"
#include "common/print_data.h"
#include "common/run_stop.h"
#include "common/text_file.h"

namespace kostra::shell {
namespace {

// SYSVER.DAT holds one version item.
constexpr std::size_t kVersionFileLimit = 64 * 1024;

std::filesystem::path fs_path(const QString& s) {
    return std::filesystem::path(s.toStdString());
}

// Files of different sizes differ without a read; neither is held beyond the bound.
bool same_bytes(const QString& a, const QString& b) {
    if (QFileInfo(a).size() != QFileInfo(b).size()) return false;
    auto x = read_file(fs_path(a), nullptr, kWorkFileLimit);
    auto y = read_file(fs_path(b), nullptr, kWorkFileLimit);
    return x && y && *x == *y;
}

// Copies source over target through a temporary file, so that a half copy never stays. 0 or
// the errno of the failure (a full work folder: ENOSPC); *unread tells a source that could not
// be read (larger than any installation file, say).
int copy_over(const QString& source, const QString& target, bool* unread) {
    int error = 0;
    const auto bytes = read_file(fs_path(source), &error, kWorkFileLimit);
    *unread = !bytes;
    if (!bytes) return error;
    const std::filesystem::path temporary = fs_path(target + QStringLiteral(".new"));
    if (!write_file(temporary, *bytes, &error)) return error;
    QFile::setPermissions(QString::fromStdString(temporary.string()),
                          QFile::permissions(source) | QFile::WriteOwner);
    std::error_code ec;
    std::filesystem::rename(temporary, fs_path(target), ec);
    if (!ec) return 0;
    std::filesystem::remove(temporary, ec);
    return ec ? ec.value() : EIO;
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

// What stands in the way of a new lock file: a lock a live instance holds, or one that is left.
enum class LockHolder { Live, Nobody, Fault };

// Qt keeps an exclusive flock on the lock file while an instance holds it. A lock file that
// can be flocked is held by nobody: it is removed under that flock, so that two instances
// starting together do not both remove it.
LockHolder RemoveUnheldLock(const std::string& path, int& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = errno;
        return errno == ENOENT ? LockHolder::Nobody : LockHolder::Fault;
    }
    // Where no flock can be taken at all, the lock counts as held: two instances on one folder
    // would spoil each other's files.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return LockHolder::Live;
    }
    const bool removed = ::unlink(path.c_str()) == 0 || errno == ENOENT;
    error = errno;
    ::close(fd);
    return removed ? LockHolder::Nobody : LockHolder::Fault;
}

// The errno of creating and writing a small file in the folder; 0 when that works.
int FolderWriteError(const QString& dir) {
    const std::filesystem::path probe =
        fs_path(dir) / ("zorovav.probe" + std::to_string(QCoreApplication::applicationPid()));
    int error = 0;
    if (!write_file(probe, "probe\r\n", &error)) return error;
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    return 0;
}

QString Unusable(const char* what, const QString& path, int error) {
    return QString::fromUtf8(what) + QLatin1Char('\n') +
           QString::fromStdString(write_problem_line(fs_path(path), error));
}

}  // namespace

QString ResolveWorkFolder() {
    const QString given = qEnvironmentVariable("KOSTRA_WORK");
    if (!given.isEmpty()) return QDir::cleanPath(QDir(given).absolutePath());
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/work");
}

WorkFolderClaim ClaimWorkFolder(const QString& work_dir) {
    WorkFolderClaim claim;
    std::error_code ec;
    std::filesystem::create_directories(fs_path(work_dir), ec);
    if (!ec && !std::filesystem::is_directory(fs_path(work_dir))) {
        ec = std::make_error_code(std::errc::not_a_directory);
    }
    if (ec) {
        claim.message = Unusable("作業フォルダを作成できません。", work_dir, ec.value());
        return claim;
    }
    const QString lock_path = QDir(work_dir).filePath(QStringLiteral("zorovav.lock"));
    claim.lock = std::make_unique<QLockFile>(lock_path);
    claim.lock->setStaleLockTime(0);  // a lock is stale when nobody holds it, whatever its age
    int error = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (claim.lock->tryLock(0)) {
            claim.result = WorkFolderClaim::Result::Taken;
            return claim;
        }
        if (claim.lock->error() != QLockFile::LockFailedError) break;
        const LockHolder holder = RemoveUnheldLock(lock_path.toStdString(), error);
        if (holder == LockHolder::Live) {
            claim.result = WorkFolderClaim::Result::Running;
            return claim;
        }
        if (holder == LockHolder::Fault) {
            claim.message = Unusable("作業フォルダに書き込めません。", lock_path, error);
            return claim;
        }
    }
    error = FolderWriteError(work_dir);
    claim.message = Unusable("作業フォルダに書き込めません。", work_dir, error ? error : EIO);
    return claim;
}

QStringList InstallationFiles() {
    // The chart files: the bearing charts of the chart method and the coefficients of the
    // bearing-factor method, read by the result windows in the work folder.
    return {QStringLiteral("sj_keisu"),  QStringLiteral("SYSVER.DAT"), QStringLiteral("FAI30.CSV"),
            QStringLiteral("FAI35.CSV"), QStringLiteral("FAI40.CSV"),  QStringLiteral("FAI45.CSV"),
            QStringLiteral("KS_AB.CSV")};
}

QString CopyInstallationFiles(const QString& program_dir, const QString& work_dir) {
    const QDir program(program_dir), work(work_dir);
    QString problem;
    // The first failure is named; the other files are still tried.
    auto copy = [&](const QString& source, const QString& target) {
        bool unread = false;
        const int error = copy_over(source, target, &unread);
        if (error == 0 || !problem.isEmpty()) return;
        const char* message = "インストールファイルを作業フォルダにコピーできません。";
        problem = unread
                      ? QString::fromStdString(with_file_problem(message, fs_path(source), error))
                      : Unusable(message, target, error);
    };
    const QString options = QStringLiteral("VUZ_DAT.CST");
    if (!QFileInfo::exists(work.filePath(options)) &&
        QFileInfo(program.filePath(options)).isFile()) {
        copy(program.filePath(options), work.filePath(options));
    }
    for (const QString& name : InstallationFiles()) {
        const QString source = program.filePath(name);
        const QString target = work.filePath(name);
        if (!QFileInfo(source).isFile()) continue;
        // A folder in a file's place is left as it is: its reader names it when it is needed.
        if (QFileInfo(target).isDir()) continue;
        if (!QFileInfo::exists(target) || !same_bytes(source, target)) copy(source, target);
    }
    return problem;
}

bool MatchesPattern(const QString& name, const QString& pattern) {
    return match_from(name, 0, pattern, 0);
}

void DeleteRunResults(const QString& work_dir) {
    static const QStringList patterns = {
        QStringLiteral("*.PDT"),           QStringLiteral("CAL_AN?.DAT"),
        QStringLiteral("CAL_HEN.DAT"),     QStringLiteral("DAT_*.DAT"),
        QString::fromLatin1(kRunStopFile), QString::fromLatin1(kReportRecordFile)};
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

QString ReadSysVersion(const QString& work_dir, QString* problem) {
    const std::filesystem::path path =
        fs_path(QDir(work_dir).filePath(QStringLiteral("SYSVER.DAT")));
    int error = 0;
    auto lines = read_lines(path, &error, kVersionFileLimit);
    // The system says nothing of a missing or unreadable version file; one larger than any
    // version text is named, so that it is not read at every start.
    if (!lines && error == kFileTooLarge && problem) {
        *problem = QString::fromStdString(
            with_file_problem("バージョン情報ファイル(SYSVER.DAT)が読み込めません。", path, error));
    }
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

QString UnusableNameCharacters(const QString& file_name) {
    static const QString kWindowsReserved = QStringLiteral("\\:*?\"<>|");
    QStringList found;
    for (const QChar c : file_name.mid(file_name.lastIndexOf(QLatin1Char('/')) + 1)) {
        const QString shown = c.category() == QChar::Other_Control ? QStringLiteral("制御文字")
                              : kWindowsReserved.contains(c)       ? QString(c)
                                                                   : QString();
        if (!shown.isEmpty() && !found.contains(shown)) found << shown;
    }
    return found.join(QLatin1Char(' '));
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
