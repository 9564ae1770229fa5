/*
 * Converts text between UTF-8 and CP932 with glibc iconv, and cuts CP932 text on character
 * boundaries for messages. The three public conversions share one loop that fills a fixed buffer
 * and appends it to the result. That loop uses a converter per direction, made once per thread.
 * The strict conversions throw EncodingError on the first bad sequence, and the lenient one puts
 * U+FFFD in its place.
 */
#include "common/cp932.h"

#include <iconv.h>

#include <cerrno>

namespace kostra {
namespace {

// Converts the whole input; with lenient set, a bad byte becomes U+FFFD and the rest goes on.
// One converter per direction, opened once per thread and reset before every use.
class Converter {
  public:
    // A missing iconv conversion throws here, so the first conversion a thread asks for reports
    // it.
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw EncodingError(std::string("no converter from ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    // Resets the shift state, so a conversion that failed part way leaves nothing behind for the
    // next call.
    iconv_t get() {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        return cd_;
    }

  private:
    iconv_t cd_;
};

// Any target other than "CP932" gets the CP932-to-UTF-8 converter; thread_local gives each thread
// its own descriptor, since an iconv descriptor holds conversion state.
iconv_t converter(const char* to) {
    if (std::string_view(to) == "CP932") {
        thread_local Converter to_cp932("CP932", "UTF-8");
        return to_cp932.get();
    }
    thread_local Converter to_utf8("UTF-8", "CP932");
    return to_utf8.get();
}

std::string convert(const char* to, const char* from, std::string_view in, bool lenient) {
    iconv_t cd = converter(to);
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
            // E2BIG only means the 1024-byte buffer filled; it was already appended, so the loop
            // goes on with an empty buffer.
            if (errno == E2BIG) continue;
            // This covers an invalid sequence and also an incomplete one at the end of the input:
            // one byte is skipped and replaced, and the state is reset before going on.
            if (lenient) {
                out += "\xEF\xBF\xBD";
                ++src;
                --src_left;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                continue;
            }
            throw EncodingError(std::string("text cannot be converted from ") + from + " to " + to);
        }
    }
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
        // Stops at the byte limit and also before a lead byte whose trail byte lies past the end
        // of the input; e.g. "A" plus a two-byte character with max_bytes 2 gives "A".
        if (pos + len > max_bytes || pos + len > cp932.size()) break;
        pos += len;
    }
    return cp932.substr(0, pos);
}

std::string cp932_excerpt(std::string_view cp932, std::size_t max_bytes) {
    const std::string_view head = cut_cp932(cp932, max_bytes);
    std::string out = cp932_to_utf8_lenient(head);
    if (head.size() < cp932.size()) out += "…";
    return out;
}

}  // namespace kostra
