#pragma once
// Record files: little-endian IEEE doubles and 32-bit integers, written field by field into a
// byte buffer; a reader checks every read against the end of the buffer.
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kostra {

static_assert(std::endian::native == std::endian::little, "record files are little-endian");

class RecordWriter {
  public:
    void f64(double v) { put(&v, sizeof v); }
    void i32(std::int32_t v) { put(&v, sizeof v); }
    void i16(std::int16_t v) { put(&v, sizeof v); }
    // Zero padding bytes.
    void pad(std::size_t n) { bytes_.append(n, '\0'); }
    // A fixed text field: the bytes, cut to the room, then zeros up to the room.
    void text(std::string_view s, std::size_t room) {
        std::size_t n = s.size() < room ? s.size() : room;
        bytes_.append(s.data(), n);
        pad(room - n);
    }
    std::size_t size() const { return bytes_.size(); }
    const std::string& bytes() const { return bytes_; }

  private:
    void put(const void* p, std::size_t n) { bytes_.append(static_cast<const char*>(p), n); }
    std::string bytes_;
};

// Thrown when a record file is shorter than what is being read from it.
class RecordError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class RecordReader {
  public:
    explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}
    double f64() { return get<double>(); }
    std::int32_t i32() { return get<std::int32_t>(); }
    std::int16_t i16() { return get<std::int16_t>(); }
    void skip(std::size_t n) {
        need(n);
        pos_ += n;
    }
    std::string text(std::size_t room) {
        need(room);
        std::string_view field = bytes_.substr(pos_, room);
        pos_ += room;
        std::size_t nul = field.find('\0');
        return std::string(field.substr(0, nul));
    }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }

  private:
    template <class T>
    T get() {
        need(sizeof(T));
        T v;
        std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }
    void need(std::size_t n) const {
        if (bytes_.size() - pos_ < n) throw RecordError("record file ends early");
    }
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

}  // namespace kostra
