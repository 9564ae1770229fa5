#include "common/io_reason.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kostra {

std::string io_reason(int error_number) {
    switch (error_number) {
        case EACCES:
        case EPERM:
            return "アクセスが拒否されました";
        case EROFS:
            return "読み取り専用のファイルシステムです";
        case ENOSPC:
        case EDQUOT:
            return "ディスクの空き容量が不足しています";
        case EISDIR:
            return "フォルダです";
        case ENOTDIR:
            return "フォルダではありません";
        case ENOENT:
            return "ファイルまたはフォルダがありません";
        case EEXIST:
            return "同じ名前のものが既にあります";
        case ENAMETOOLONG:
            return "名前が長すぎます";
        case EIO:
            return "入出力エラーが発生しました";
        case EBUSY:
        case ETXTBSY:
            return "使用中です";
        case EMFILE:
        case ENFILE:
            return "開いているファイルが多すぎます";
        default:
            // strerror in the "C" locale the programs keep: English, but names the fault.
            return "エラー " + std::to_string(error_number) + " (" + std::strerror(error_number) +
                   ")";
    }
}

std::string path_and_reason(const std::filesystem::path& path, int error_number) {
    return path.string() + ": " + io_reason(error_number);
}

int replace_refusal(const std::filesystem::path& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    // The effective user's right, as an open for writing would judge it.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    return 0;
}

int replace_by_rename(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    if (int refusal = replace_refusal(target)) return refusal;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) ::chmod(temporary.c_str(), st.st_mode & 0777);
    if (std::rename(temporary.c_str(), target.c_str()) != 0) return errno;
    return 0;
}

}  // namespace kostra
