/*
 * Turns an errno value, or one of the readers' two negative numbers, into a Japanese reason and
 * builds the "<path>: <reason>" lines of the user's messages on it. Every line function ends in
 * file_problem_text.
 */
#include "common/file_problem.h"

#include <cerrno>
#include <cstring>

namespace kostra {

std::string file_problem_text(int error_number) {
    // Numbers with the same wording share a case, e.g. EFBIG from a write and kFileTooLarge from a
    // reader.
    switch (error_number) {
        case kNotRegularFile:
            return "通常のファイルではありません";
        case kFileTooLarge:
        case EFBIG:
            return "ファイルが大きすぎます";
        case ENOENT:
            return "ファイルがありません";
        case ENOTDIR:
            return "フォルダではありません";
        case EACCES:
        case EPERM:
            return "アクセスが拒否されました";
        case EISDIR:
            return "フォルダです";
        case EIO:
            return "入出力エラーが発生しました";
        case ENOSPC:
        case EDQUOT:
            return "ディスクの空き容量が足りません";
        case EROFS:
            return "読み取り専用のドライブです";
        case ENAMETOOLONG:
            return "ファイル名が長すぎます";
        case ELOOP:
            return "シンボリックリンクが循環しています";
        case EMFILE:
        case ENFILE:
            return "開いているファイルが多すぎます";
        case ENOMEM:
            return "メモリが不足しています";
        case EBUSY:
        case ETXTBSY:
            return "ファイルが使用中です";
        case EEXIST:
            return "同じ名前のファイルがあります";
        case EXDEV:
            return "別のドライブへは移せません";
        default:
            break;
    }
    // Any number the switch does not name is shown with its value and the system's own wording,
    // e.g. "エラー 9999 (...)".
    char buf[256];
    // The GNU strerror_r returns the text, which need not be in buf.
    const char* text = strerror_r(error_number, buf, sizeof buf);
    return "エラー " + std::to_string(error_number) + " (" + text + ")";
}

std::string file_problem_text(const std::error_code& ec) {
    // Only the value is taken and read as an errno number, whatever the code's category.
    return file_problem_text(ec.value());
}

std::string file_problem_line(const std::filesystem::path& path, int error_number) {
    return path.string() + ": " + file_problem_text(error_number);
}

std::string write_problem_line(const std::filesystem::path& path, int error_number) {
    // A write into a missing folder fails with ENOENT, which for a write means the folder is
    // missing, not the file.
    if (error_number == ENOENT) return path.string() + ": フォルダがありません";
    return file_problem_line(path, error_number);
}

std::string with_file_problem(const std::string& message, const std::filesystem::path& path,
                              int error_number) {
    return message + "\n" + file_problem_line(path, error_number);
}

}  // namespace kostra
