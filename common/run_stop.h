#pragma once
// The record of a run that has not completed, in the work folder: CAL_STOP.DAT, the name of the
// program of the chain the run got to (e.g. "inwork") on one line. Each program of the chain
// writes it naming itself when it starts and, when it finishes, names the next program; the
// chain's last program finishing removes it. So a stop, a crash, a kill or a power cut leaves it
// naming where the run ended, and while it is there the results in the folder are those of a run
// that ended early: a check the run did not make is not read as passed. It also goes with the
// other results of the last run (deleted before a run).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/chain_programs.h"  // kChainPrograms: the chain's order, made from its one list
#include "common/judgement_table.h"

namespace kostra {

inline constexpr const char* kRunStopFile = "CAL_STOP.DAT";

// Writes the record naming the program; false (errno in *error) when it cannot be written.
bool write_run_stop(const std::filesystem::path& work_dir, std::string_view program,
                    int* error = nullptr);
void remove_run_stop(const std::filesystem::path& work_dir);

// Whether the name is a program of the chain.
bool is_chain_program(std::string_view name);

// A program of the chain starting: the record names it until it finishes. False (errno in
// *error) when the record cannot be written.
bool note_program_start(const std::filesystem::path& work_dir, std::string_view program,
                        int* error = nullptr);

// What a program's end means for the record: a stop (exit code 1) names the program; finishing
// (0) names the next program of the chain, and the chain's last program finishing removes it,
// for the judgement table is then whole. Any other end (a crash) leaves it as it is.
void note_program_end(const std::filesystem::path& work_dir, std::string_view program,
                      int exit_code);

// The program the last run stopped at; nullopt without a record. A record that cannot be read,
// or names no program of the chain, gives an empty name: the run stopped, where is not known.
std::optional<std::string> read_run_stop(const std::filesystem::path& work_dir);

// "計算は inwork で中断しました。"; "計算は途中で中断しました。" for an empty name.
std::string run_stop_notice(std::string_view program);

// Whether the line of the judgement table holding this flag was made by a run that stopped at
// the program: OUTWORK's lines (sliding, overturning, bearing) when a program after OUTWORK
// stopped; none when OUTWORK or an earlier program stopped (a table in the folder is then older
// than the run).
bool judgement_line_made(std::string_view stopped_at, OutFlag line);

// What a check the stopped run did not make shows in place of its value and verdict.
inline constexpr const char* kNotMadeText = "未計算（中断）";

}  // namespace kostra
