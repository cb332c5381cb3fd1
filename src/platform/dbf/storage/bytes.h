/*
 * Converts integers to and from byte sequences in either byte order, and does the ASCII-only text
 * work of case, trimming and comparison. The functions share no state. Those that trim return
 * views into the caller's text, so that text must outlive them.
 */
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace dbf {

inline std::uint64_t LoadLittle(const char* from, int size) {
    // Counts and numberings are read for every row: a whole word at once where the processor stores words so.
    if constexpr (std::endian::native == std::endian::little) {
        if (size == 8) {
            std::uint64_t value = 0;
            std::memcpy(&value, from, 8);
            return value;
        }
        if (size == 4) {
            std::uint32_t value = 0;
            std::memcpy(&value, from, 4);
            return value;
        }
    }
    std::uint64_t value = 0;
    // Runs from the last byte down: 34 12 gives 0x12, then 0x1234. The cast stops a byte of 0x80
    // or more from spreading its sign over the higher bits.
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(from[i]);
    return value;
}

inline std::uint64_t LoadBig(const char* from, int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | static_cast<unsigned char>(from[i]);
    return value;
}

// Keeps only the low `size` bytes: 0x12345 stored in two bytes becomes 45 23, without an error.
inline void StoreLittle(char* to, int size, std::uint64_t value) {
    for (int i = 0; i < size; ++i, value >>= 8)
        to[i] = static_cast<char>(value);
}

inline void StoreBig(char* to, int size, std::uint64_t value) {
    for (int i = size - 1; i >= 0; --i, value >>= 8)
        to[i] = static_cast<char>(value);
}

inline std::uint64_t RoundUp(std::uint64_t value, std::uint64_t unit) {
    // `unit` must not be 0. With 512, 513 becomes 1024 / 512 * 512 = 1024, while 512 stays 512.
    return (value + unit - 1) / unit * unit;
}

inline char UpperAscii(char c) {
    // Bytes above 127 pass unchanged, whatever the locale.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = UpperAscii(c);
    return upper;
}

inline bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

/// Without the blanks, or the zero bytes that some programs write instead, at its end.
inline std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.remove_suffix(1);
    return text;
}

inline std::string_view Trim(std::string_view text) {
    // Zero bytes are removed at the end only; a leading one stays and stops this loop.
    while (text.starts_with(' '))
        text.remove_prefix(1);
    return TrimEnd(text);
}

inline std::string_view UpToZero(std::string_view text) {
    // Without a zero byte, find gives npos and substr takes the whole text.
    return text.substr(0, text.find('\0'));
}

}  // namespace dbf
