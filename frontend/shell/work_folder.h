#pragma once
// The file steps of the main window around the work folder: where it is, the installation files
// copied into it, the results of the last run, the version text, and the names of a project's
// files on a file system that tells name.KQD from name.kqd.
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>

#include "frontend/data/design_files.h"
#include "frontend/data/old_import.h"

namespace kostra::shell {

// KOSTRA_WORK made absolute, else the per-user AppLocalDataLocation + "/work".
QString ResolveWorkFolder();

// The work folder taken for this instance: created when missing and locked by "zorovav.lock".
struct WorkFolderClaim {
    enum class Result {
        Taken,     // lock holds the folder for this instance
        Running,   // a live instance holds the lock
        Unusable,  // the folder cannot be created or written; message says which and why
    };
    Result result = Result::Unusable;
    QString message;
    std::unique_ptr<QLockFile> lock;
};

// Only a lock that a live instance holds counts as a second start. A lock file nobody holds
// (its instance ended, or it was left damaged, however young) is taken over.
WorkFolderClaim ClaimWorkFolder(const QString& work_dir);

// The installation files other than the user's options, copied whenever they differ.
QStringList InstallationFiles();

// Copies VUZ_DAT.CST from the program folder when the work folder lacks it (it holds the user's
// options), and every file of InstallationFiles() when it is missing or differs. Empty, or the
// message on the first file that could not be copied (its path and the reason on line 2).
QString CopyInstallationFiles(const QString& program_dir, const QString& work_dir);

// Deletes the results of the last run directly in the work folder: the entries matching
// "*.PDT", "CAL_AN?.DAT", "CAL_HEN.DAT", "DAT_*.DAT" and the record of a stopped run
// (CAL_STOP.DAT) in any case of letters. Files only; a
// symbolic link is removed as a link, never its target; folders are left alone.
void DeleteRunResults(const QString& work_dir);

// True when name matches a pattern of "*" (any run) and "?" (one character), ignoring case.
bool MatchesPattern(const QString& name, const QString& pattern);

// The first item of SYSVER.DAT in the work folder (comma-list syntax, quotes dropped); empty
// when the file is missing. A file there that cannot be read (larger than 64 KiB, a folder)
// also gives empty, and *problem names it with the reason.
QString ReadSysVersion(const QString& work_dir, QString* problem = nullptr);

// The characters of a file name (after its last "/") that a project's name cannot hold, in the
// order typed, each once and separated by blanks; empty when there is none. They are those a
// Windows file name cannot hold (\ : * ? " < > |) and control characters ("制御文字"): the
// project pair is exchanged with Windows machines, and a name without them passes every step
// of the save as it stands.
QString UnusableNameCharacters(const QString& file_name);

// The file title: the name after its last "/", cut before its first ".".
QString TitleFromFileName(const QString& name);

// The file stem + "." + ext: the exact name when it exists, else a file of the folder whose
// extension differs only in case, else the exact name (a new file).
QString FindPartner(const QString& stem, const QString& ext);

design::ProjectFiles ProjectFilesOf(const QString& stem);

// The file that opening or saving the project of this name reads or writes: the partner .KQD
// of a ".kqd" name and the .WNT of a ".wnt" name, in the case of letters found on the disk;
// any other name unchanged.
QString ProjectFileOf(const QString& name);

// Whether two names reach the same project, that is the same file pair.
bool SameProject(const QString& a, const QString& b);
design::OldFileSet OldFileSetOf(const QString& stem);

}  // namespace kostra::shell
