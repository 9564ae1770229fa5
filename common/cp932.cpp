#include "common/cp932.h"

#include <iconv.h>

#include <cerrno>

namespace kostra {
namespace {

// Converts the whole input; with lenient set, a bad byte becomes U+FFFD and the rest goes on.
std::string convert(const char* to, const char* from, std::string_view in, bool lenient) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw EncodingError(std::string("no converter from ") + from + " to " + to);
    }
    std::string out;
    char buffer[1024];
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    while (src_left > 0) {
        char* dst = buffer;
        std::size_t dst_left = sizeof buffer;
        std::size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
        out.append(buffer, dst - buffer);
        if (rc == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) continue;
            if (lenient) {
                out += "\xEF\xBF\xBD";
                ++src;
                --src_left;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                continue;
            }
            iconv_close(cd);
            throw EncodingError(std::string("text cannot be converted from ") + from + " to " + to);
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string utf8_to_cp932(std::string_view utf8) {
    return convert("CP932", "UTF-8", utf8, false);
}

std::string cp932_to_utf8(std::string_view cp932) {
    return convert("UTF-8", "CP932", cp932, false);
}

std::string cp932_to_utf8_lenient(std::string_view cp932) {
    return convert("UTF-8", "CP932", cp932, true);
}

std::string_view cut_cp932(std::string_view cp932, std::size_t max_bytes) {
    std::size_t pos = 0;
    while (pos < cp932.size()) {
        std::size_t len = is_cp932_lead_byte(static_cast<unsigned char>(cp932[pos])) ? 2 : 1;
        if (pos + len > max_bytes || pos + len > cp932.size()) break;
        pos += len;
    }
    return cp932.substr(0, pos);
}

}  // namespace kostra
