#include "stability/common/check_print.h"

#include <cstdarg>

#include "common/cp932.h"
#include "stability/common/check_case.h"
#include "workcommon/frame.h"

namespace kostra {

std::string check_file_name(int tide, int load_case, std::string_view suffix) {
    return format("DB%1d%1d", tide, load_case) + std::string(suffix);
}

std::string check_title_line(std::string_view label_utf8, int tide, int load_case) {
    return sj(label_utf8) +
           format("[%-8s]%s", tide_level_name(tide).c_str(), load_case_name(load_case).c_str());
}

std::string check_header_line(const ConditionInput& c) {
    return format("%4d%4d%4d%4d%4d%4d%15s", c.DateWords[0], c.DateWords[1], c.DateWords[2],
                  c.TimeWords[0], c.TimeWords[1], c.TimeWords[2], c.DataTitle.c_str());
}

const std::string& relation_mark(bool greater) {
    static const std::string gt = sj("＞ "), lt = sj("＜ ");
    return greater ? gt : lt;
}

const std::string& verdict_mark(bool passes) {
    static const std::string ok = sj("Ｏ.Ｋ."), out = sj("ＯＵＴ");
    return passes ? ok : out;
}

std::string signed_number(double v, int width) {
    // + 0.0 turns a negative zero into a plain zero after the plus sign.
    if (v < 0) return format("-%*.3f", width, -v);
    return format("+%*.3f", width, v + 0.0);
}

CheckPrintData::CheckPrintData(std::string file_name, std::string_view title_cp932,
                               const ConditionInput& cond)
    : name_(std::move(file_name)) {
    out_.line(title_cp932);
    out_.line(check_header_line(cond));
}

void CheckPrintData::page(std::string_view form) {
    out_.line("$1  " + std::string(form));
}

void CheckPrintData::form(std::string_view form) {
    out_.line("$0  " + std::string(form));
}

void CheckPrintData::field(int number, const char* fmt, ...) {
    std::va_list args;
    va_start(args, fmt);
    std::string value = vformat(fmt, args);
    va_end(args);
    out_.line(format("%02d  ", number) + value);
}

void CheckPrintData::text(int number, std::string_view cp932) {
    out_.line(format("%02d  ", number) + std::string(cp932));
}

void CheckPrintData::relation(int number, bool greater) {
    text(number, relation_mark(greater));
}

void CheckPrintData::verdict(int number, bool passes) {
    text(number, verdict_mark(passes));
}

void CheckPrintData::signed_field(int number, int width, double v) {
    text(number, signed_number(v, width));
}

void CheckPrintData::save(const WorkContext& ctx) const {
    if (!out_.save(ctx.file(name_))) {
        ctx.stop("印刷データファイル (" + name_ + ") を作成できません。");
    }
}

}  // namespace kostra
