#pragma once
// Windows code page 932 (Shift-JIS with the NEC and IBM extensions), the encoding of every
// text file the system exchanges. Conversion goes through glibc iconv "CP932".
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kostra {

// A text that cannot be carried over into the other encoding.
class EncodingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// UTF-8 to CP932; throws EncodingError for a character CP932 does not have.
std::string utf8_to_cp932(std::string_view utf8);
// CP932 to UTF-8; throws EncodingError for a byte sequence that is not CP932.
std::string cp932_to_utf8(std::string_view cp932);
// CP932 to UTF-8 for messages: a broken byte shows as U+FFFD instead of failing.
std::string cp932_to_utf8_lenient(std::string_view cp932);

// True when the byte opens a double-byte CP932 character.
constexpr bool is_cp932_lead_byte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The longest prefix of at most max_bytes bytes that ends on a character boundary.
std::string_view cut_cp932(std::string_view cp932, std::size_t max_bytes);

// The start of a CP932 item for a message, in UTF-8: at most max_bytes bytes of it, cut on a
// character boundary, "…" marking a cut; broken bytes show as U+FFFD.
std::string cp932_excerpt(std::string_view cp932, std::size_t max_bytes = 40);

// The CP932 bytes of a literal written in UTF-8 in the source.
inline std::string to_cp932(std::string_view utf8) {
    return utf8_to_cp932(utf8);
}

}  // namespace kostra
