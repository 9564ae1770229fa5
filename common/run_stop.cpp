/*
 * Keeps CAL_STOP.DAT in the work folder naming the chain program a run reached. A start writes the
 * program's own name, and a stop (exit code 1) writes it again. A clean finish writes the next
 * program's name, or removes the file after the last program. Reading takes the first line and
 * keeps it only when it names a chain program. chain_index is the shared lookup behind the
 * membership test, the next-program step and the OUTWORK comparison.
 */
#include "common/run_stop.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "common/text_file.h"

namespace kostra {

bool write_run_stop(const std::filesystem::path& work_dir, std::string_view program, int* error) {
    TextWriter w;
    w.line(program);
    return w.save(work_dir / kRunStopFile, error);
}

void remove_run_stop(const std::filesystem::path& work_dir) {
    std::error_code ec;
    std::filesystem::remove(work_dir / kRunStopFile, ec);
}

namespace {

// The place of the program in the chain; the chain's length for none of it.
std::size_t chain_index(std::string_view name) {
    // An unknown name gives kChainPrograms.size(), so is_chain_program only has to compare against
    // the size.
    return static_cast<std::size_t>(std::find(kChainPrograms.begin(), kChainPrograms.end(), name) -
                                    kChainPrograms.begin());
}

}  // namespace

bool is_chain_program(std::string_view name) {
    return chain_index(name) < kChainPrograms.size();
}

bool note_program_start(const std::filesystem::path& work_dir, std::string_view program,
                        int* error) {
    return write_run_stop(work_dir, program, error);
}

void note_program_end(const std::filesystem::path& work_dir, std::string_view program,
                      int exit_code) {
    // A folder that takes no file has no results to mislead either.
    if (exit_code == 1) {
        write_run_stop(work_dir, program);
    } else if (exit_code == 0) {
        // An unknown program gives size() + 1, which fits neither branch and leaves the record as
        // it is. With five programs, the fifth gives next 5 and removes the record.
        const std::size_t next = chain_index(program) + 1;
        if (next == kChainPrograms.size()) {
            remove_run_stop(work_dir);
        } else if (next < kChainPrograms.size()) {
            write_run_stop(work_dir, kChainPrograms[next]);
        }
    }
}

std::optional<std::string> read_run_stop(const std::filesystem::path& work_dir) {
    const std::filesystem::path file = work_dir / kRunStopFile;
    std::error_code ec;
    // symlink_status does not follow a link, so a link counts as a record even when its target is
    // gone.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return std::nullopt;
    const auto bytes = read_file(file, nullptr, 4096);
    if (!bytes) return std::string();
    const auto lines = split_lines(*bytes);
    if (lines.empty()) return std::string();
    std::string name;
    // Blanks and tabs are dropped and letters lowercased, so " INWORK" reads as "inwork".
    for (char c : lines.front()) {
        if (c != ' ' && c != '\t')
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return is_chain_program(name) ? name : std::string();
}

std::string run_stop_notice(std::string_view program) {
    if (program.empty()) return "計算は途中で中断しました。";
    return "計算は " + std::string(program) + " で中断しました。";
}

bool judgement_line_made(std::string_view stopped_at, OutFlag line) {
    const std::size_t outwork = static_cast<std::size_t>(ChainProgram::kOutwork);
    // Only a stop after OUTWORK has made OUTWORK's lines; an unknown name gives false.
    if (!is_chain_program(stopped_at) || chain_index(stopped_at) <= outwork) return false;
    return line == kFlagSliding || line == kFlagOverturning || line == kFlagBearing;
}

}  // namespace kostra
