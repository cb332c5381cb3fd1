/*
 * Puts together whole files as strings from fixed-width pieces. DataFile derives its header from
 * the fields and rows, MemoFile places its memo where FirstMemoBlock says, and IndexFile spreads
 * the entries of a tag over two leaves below a branch. A test joins them by using the same block
 * number in its rows and the same row numbers in its index entries. The builders check nothing, so
 * row lengths, key lengths and key order are up to the caller.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// The bytes of tables, memos and indexes as other programs lay them out. Shares no code with the engine.

namespace foreign {

// Lowest byte first, so 256 in four bytes is 00 01 00 00. Bits beyond the size are dropped, which
// lets -1 come out as four bytes of FF.
inline std::string Little(std::uint64_t value, int size) {
    std::string bytes;
    for (; size > 0; --size, value >>= 8)
        bytes += static_cast<char>(value);
    return bytes;
}

inline std::string Big(std::uint64_t value, int size) {
    const std::string bytes = Little(value, size);
    return {bytes.rbegin(), bytes.rend()};
}

// Also cuts a string that is longer than the size.
inline std::string Padded(std::string bytes, std::size_t size, char padding = '\0') {
    bytes.resize(size, padding);
    return bytes;
}

constexpr char kFoxPro2 = '\xF5';
constexpr char kVisual = '\x30';
constexpr char kNullable = 2;

struct Field {
    std::string Name;
    char Type;
    char Length;
    char Flags = 0;
};

/// Each row starts with its deletion mark.
inline std::string DataFile(char version, const std::vector<Field>& fields, const std::vector<std::string>& rows,
                            const std::string& ending = "\x1A") {
    std::string descriptors;
    // Starts at 1 because the deletion mark takes byte 0 of a row. After the loop it is the row
    // length.
    int offset = 1;
    for (const Field& field : fields) {
        descriptors +=
            Padded(Padded(field.Name, 11) + field.Type + Little(offset, 4) + field.Length + '\0' + field.Flags, 32);
        offset += field.Length;
    }
    // The header length has to include the closing byte and, for kVisual, the 263 bytes after it.
    // With two fields that is 97 or 360.
    descriptors += '\r' + (version == kVisual ? Padded("..\\my data\\school.dbc", 263) : "");
    const std::string sizes = Little(rows.size(), 4) + Little(32 + descriptors.size(), 2) + Little(offset, 2);
    // The inner parentheses matter: they make a string first, whereas a char added to a literal
    // would move the pointer.
    std::string bytes = Padded(version + ("\x05\x06\x07" + sizes), 28) + Padded("\x03\x03", 4) + descriptors;
    for (const std::string& row : rows)
        bytes += row;
    return bytes + ending;
}

// The file header takes 512 bytes, rounded up to whole blocks: block 512 for a size of 1, 16 for
// 33 and 1 for 2048.
inline int FirstMemoBlock(int blockSize) {
    return (511 + blockSize) / blockSize;
}

/// With one memo, whose last block is not filled up.
inline std::string MemoFile(int blockSize, const std::string& text) {
    const int first = FirstMemoBlock(blockSize);
    // The next free block comes after the memo's eight bytes of head and its text, rounded up. For
    // "old memo" that is 16 bytes, hence block 17 with a size of 33.
    const std::string header = Big(first + (7 + text.size() + blockSize) / blockSize, 4) + Big(blockSize, 4);
    return Padded(header, first * blockSize) + Big(1, 4) + Big(text.size(), 4) + text;
}

struct Entry {
    std::string Key;
    int Row;
};

struct Tag {
    std::string Expression;
    std::vector<Entry> Entries;  ///< At least two, in order.
    char Padding = ' ';
    char Options = 0;
    // RowBits and twice LengthBits must add up to whole bytes: 16 + 8 gives entries of three
    // bytes, 10 + 6 of two.
    int RowBits = 16;
    int LengthBits = 4;
    std::string Collation = {};
};

constexpr std::uint32_t kNoPage = 0xFFFFFFFF;

inline std::string Leaf(const Tag& tag, int flags, std::uint32_t left, std::uint32_t right) {
    const int infoSize = (tag.RowBits + 2 * tag.LengthBits) / 8;
    std::string infos;
    std::string keys;
    std::string previous;
    for (const auto& [key, row] : tag.Entries) {
        // For a key of nothing but padding the search gives npos, and adding 1 turns that into a
        // length of 0.
        const std::string significant = key.substr(0, key.find_last_not_of(tag.Padding) + 1);
        const std::uint64_t shared = std::ranges::mismatch(significant, previous).in1 - significant.begin();
        // From the top: padding left out, characters shared with the key before, row number. "Al
        // " of row 2 followed by the same key of row 3 gives 0x200002 and 0x220003, and the second
        // adds no key text.
        infos += Little(((key.size() - significant.size()) << tag.LengthBits | shared) << tag.RowBits | row, infoSize);
        // Goes in front of the earlier text, so that the first key ends at the end of the page.
        keys.insert(0, significant.substr(shared));
        previous = key;
    }
    // The page head takes 24 of the 512 bytes; entries and key text must fit in the other 488.
    const std::size_t free = 488 - infos.size() - keys.size();
    return Little(flags, 2) + Little(tag.Entries.size(), 2) + Little(left, 4) + Little(right, 4) + Little(free, 2) +
           Little((1ull << tag.RowBits) - 1, 4) + std::string(2, static_cast<char>((1 << tag.LengthBits) - 1)) +
           Little(tag.RowBits, 1) + std::string(2, static_cast<char>(tag.LengthBits)) + Little(infoSize, 1) + infos +
           std::string(free, '\xCC') + keys;
}

/// One tag of two levels, and between its leaves a page on the list of free ones.
inline std::string IndexFile(const std::string& name, const Tag& tag) {
    // The pieces are joined in this order, so each must have its full size or the offsets after it
    // are wrong.
    constexpr int kNames = 1024, kHeader = 1536, kLeft = 2560, kFree = 3072, kRight = 3584, kRoot = 4096;
    Tag left = tag;
    Tag right = tag;
    left.Entries.pop_back();
    right.Entries = {tag.Entries.back()};
    // A branch names each child by its last key and row, which is what a search compares against.
    const auto branchEntry = [](const Entry& last, int page) { return last.Key + Big(last.Row, 4) + Big(page, 4); };

    const std::string start = Little(kRoot, 4) + Little(0, 8) + Little(tag.Entries[0].Key.size(), 2) +
                              static_cast<char>(0x60 | tag.Options) + '\x01';
    // The list of tags is itself a leaf, whose key is the tag's name and whose row number is the
    // offset of the tag's header.
    return Padded(Little(kNames, 4) + Little(kFree, 4) + Big(7, 4) + Little(10, 2) + "\xE0\x01", 1024) +
           Leaf({"", {{Padded(name, 10, ' '), kHeader}}}, 3, kNoPage, kNoPage) +
           Padded(Padded(start, 494) + tag.Collation, 512) + Padded(tag.Expression, 512) +
           Leaf(left, 2, kNoPage, kRight) + Padded(Little(0, 4), 512, '\xDD') + Leaf(right, 2, kLeft, kNoPage) +
           Padded(Little(1, 2) + Little(2, 2) + Little(kNoPage, 4) + Little(kNoPage, 4) +
                      branchEntry(left.Entries.back(), kLeft) + branchEntry(right.Entries.back(), kRight),
                  512, '\xCC');
}

}  // namespace foreign
