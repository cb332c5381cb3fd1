#pragma once

#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dbf {

/// Counts the 512-byte pages of an index file. Page 0 is the file's header, so it also stands for "no node".
using PageNumber = std::uint32_t;
constexpr int kIndexPageSize = 512;

/// The index cannot be trusted. It never leaves the engine: the index is rebuilt, and the operation tried again.
struct IndexDamage : std::exception {
    explicit IndexDamage(const char* problem) : Problem(problem) {}
    const char* what() const noexcept override { return Problem; }

    const char* Problem;
};

/// An entry is a key followed by its record number in four bytes, big-endian. So entries are all different, and sort
/// bytewise into key order with equal keys in record order.
constexpr int kEntryNumberSize = 4;
void AppendEntryNumber(std::uint32_t number, std::string& key);
std::uint32_t NumberOfEntry(std::string_view entry);
inline std::string_view KeyOfEntry(std::string_view entry) {
    return entry.substr(0, entry.size() - kEntryNumberSize);
}

struct KeyShape {
    static constexpr int kMaxLength = 240;

    int Length = 0;
    char Padding = ' ';

    bool operator==(const KeyShape&) const = default;
};

/// One page of a B-tree, unpacked. A branch holds the last entry of each of its children.
class Node {
public:
    Node(KeyShape shape, bool leaf) : shape_(shape), leaf_(leaf) {}

    /// Throws IndexDamage.
    static Node Decode(std::span<const char, kIndexPageSize> page, KeyShape shape);
    /// The node must fit.
    void Encode(std::span<char, kIndexPageSize> page) const;
    /// The bytes of its page that it leaves unused; negative if it does not fit.
    int FreeBytes() const;
    bool Fits() const { return FreeBytes() >= 0; }

    KeyShape Shape() const { return shape_; }
    bool IsLeaf() const { return leaf_; }
    int Count() const { return count_; }
    std::string_view Entry(int slot) const { return {entries_.data() + slot * EntrySize(), EntrySize()}; }
    std::string_view LastEntry() const { return Entry(count_ - 1); }
    PageNumber Child(int slot) const { return children_[slot]; }
    std::size_t MemoryUsed() const { return sizeof(Node) + std::max<std::size_t>(entries_.size(), kIndexPageSize); }

    /// The number of entries that sort before `prefix`; with `orMatching`, also those that start with it.
    int CountBefore(std::string_view prefix, bool orMatching) const;

    void Insert(int slot, std::string_view entry, PageNumber child = 0);
    void Erase(int slot);
    /// Moves the entries from `slot` on into a new node.
    Node SplitOff(int slot);
    /// A new node with copies of the entries from `from` to before `to`, and nothing else.
    Node Slice(int from, int to) const;

    bool IsRoot = false;
    PageNumber Left = 0;
    PageNumber Right = 0;

private:
    std::size_t EntrySize() const { return shape_.Length + kEntryNumberSize; }
    void DecodeBranch(const char* page);
    void DecodeLeaf(const char* page);
    void EncodeBranch(char* page) const;
    void EncodeLeaf(char* page) const;
    int SignificantLength(int slot) const;
    int SharedLength(int slot) const;
    int StoredLength(int slot) const;
    int PackedInfoSize() const;
    void Measure();

    KeyShape shape_;
    bool leaf_;
    int count_ = 0;
    std::string entries_;
    std::vector<PageNumber> children_;
    int keyBytes_ = 0;                 ///< Of a leaf: the room that its keys take once compressed.
    std::uint32_t highestNumber_ = 0;  ///< Of a leaf.
};

}  // namespace dbf
