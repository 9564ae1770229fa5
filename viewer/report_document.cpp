#include "viewer/report_document.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string_view>
#include <tuple>

#include "common/file_problem.h"
#include "common/io_reason.h"
#include "common/text_file.h"
#include "viewer/page_render.h"

namespace kostra::viewer {

namespace {

std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

// The reports before the cases, and those after them, as the programs name them.
constexpr std::string_view kOpening[] = {"DB0000CK.PDT", "DB0000JZ.PDT", "DBBLOCKZ.PDT"};
constexpr std::string_view kClosing[] = {"DBMATOME.PDT", "DBMCALAS.PDT"};
// The pages of one tide level and load case "DB<t><c><suffix>", in the chain's order.
constexpr std::string_view kCasePages[] = {
    "0BLK.PDT",  // wall weight (SEGWORK)
    "1DAT.PDT",  // earth pressure and loads (LOADSHT)
    "2KAT.PDT",  // sliding
    "3KAT.PDT",  // sliding of the wall type's second plane
    "3TEN.PDT",  // overturning
    "4HAN.PDT",  // ground reaction
    "5SIJ.PDT",  // bearing capacity
    "5SHK.PDT",  // its eccentric inclined-load study (the front end)
    "6TAN.PDT",  // toe pressure
    "7SEN.PDT",  // shear stress
    "8NUK.PDT",  // pull-out
    "6ORK.PDT",  // internal stress
};

// Group, tide level, load case, rank in the group; unknown names last.
std::tuple<int, int, int, int> reading_key(const std::string& name) {
    const std::string u = upper(name);
    for (int i = 0; i < static_cast<int>(std::size(kOpening)); ++i) {
        if (u == kOpening[i]) return {0, 0, 0, i};
    }
    for (int i = 0; i < static_cast<int>(std::size(kClosing)); ++i) {
        if (u == kClosing[i]) return {2, 0, 0, i};
    }
    if (u.size() == 12 && u.compare(0, 2, "DB") == 0 &&
        std::isdigit(static_cast<unsigned char>(u[2])) &&
        std::isdigit(static_cast<unsigned char>(u[3]))) {
        const std::string_view suffix = std::string_view(u).substr(4);
        for (int i = 0; i < static_cast<int>(std::size(kCasePages)); ++i) {
            if (suffix == kCasePages[i]) return {1, u[2] - '0', u[3] - '0', i};
        }
    }
    return {3, 0, 0, 0};
}

}  // namespace

std::vector<std::string> reading_order(std::vector<std::string> names) {
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const auto ka = reading_key(a);
        const auto kb = reading_key(b);
        if (ka != kb) return ka < kb;
        return a < b;
    });
    return names;
}

void number_document_pages(std::vector<Page>& pages) {
    constexpr double kCell = 17.0;      // the page head's and the report number's size
    constexpr double kBaseline = 45.0;  // above the sheet's foot, under the report's "n / N"
    for (std::size_t i = 0; i < pages.size(); ++i) {
        Page& page = pages[i];
        const std::string text = "- " + std::to_string(i + 1) + " -";
        const double width = kCell * static_cast<double>(text.size());
        page.items.push_back(PageText{(page.width() - width) / 2,
                                      page.height() - kBaseline,
                                      kCell,
                                      2 * kCell,
                                      0.0,
                                      {{text, TextShift::Normal}}});
    }
}

std::string design_title(const std::filesystem::path& folder,
                         const std::vector<std::string>& names) {
    for (const std::string& n : names) {
        const auto read = read_print_data(folder / n);
        if (const auto* d = std::get_if<PrintDataDocument>(&read); d && !d->data_title.empty()) {
            return d->data_title;
        }
    }
    return {};
}

namespace {

// The file a target name stands for: a link's file, so that the link stays.
std::filesystem::path through_links(const std::filesystem::path& target) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(target, ec)) return target;
    const auto real = std::filesystem::weakly_canonical(target, ec);
    return ec ? target : real;
}

}  // namespace

std::string pdf_target_problem(const std::filesystem::path& target) {
    const std::filesystem::path file = through_links(target);
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        return file_problem_line(target, S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile);
    }
    if (const int refusal = replace_refusal(file)) return file_problem_line(target, refusal);
    return {};
}

std::string save_pdf(const std::vector<Page>& pages, const std::filesystem::path& target,
                     const QString& title) {
    if (std::string problem = pdf_target_problem(target); !problem.empty()) return problem;
    // The whole PDF in memory first: a disk that fills up cuts our own write, which says so.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly)) return file_problem_line(target, ENOMEM);
        if (!write_pdf(pages, buffer, title)) return file_problem_line(target, ENOMEM);
    }
    const std::filesystem::path file = through_links(target);
    std::filesystem::path temporary = file;
    temporary += ".tmp" + std::to_string(::getpid());
    int fault = 0;
    if (write_file(temporary,
                   std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                   &fault)) {
        fault = replace_by_rename(temporary, file);
        if (fault == 0) return {};
    }
    std::error_code ec;
    if (std::filesystem::is_regular_file(temporary, ec)) std::filesystem::remove(temporary, ec);
    return write_problem_line(target, fault);
}

QString pdf_failure_text(const std::string& problem) {
    return QStringLiteral("PDF を書き込めません。\n") + QString::fromStdString(problem);
}

}  // namespace kostra::viewer
