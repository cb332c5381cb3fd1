/*
 * Turns 512-byte index pages into nodes and back, and edits the nodes in between. Unpacked entries
 * lie end to end in one string at a fixed width, so a slot is found by multiplication. On its page
 * a leaf is compressed, so the room it needs depends on neighbouring keys and on its highest
 * record number: Measure works that out, Insert keeps it current, FreeBytes uses it. Edits may
 * overfill a node, but it must fit again before Encode.
 */
#include "platform/dbf/index/node.h"

#include <bit>
#include <cstring>

#include "platform/dbf/storage/bytes.h"

namespace dbf {
namespace {

constexpr int kRootFlag = 1;
constexpr int kLeafFlag = 2;
constexpr int kCountAt = 2;
constexpr int kLeftAt = 4;
constexpr int kRightAt = 8;
constexpr int kBranchEntriesAt = 12;
constexpr int kChildSize = 4;
// On a page all ones means no neighbour; in memory page 0 does. PageAt and OffsetOf translate.
constexpr std::uint64_t kNoNode = 0xFFFFFFFF;

// A leaf packs record number, shared length and padding length of each entry into a few bytes at the front, and keeps
// what remains of the keys at the back.
constexpr int kFreeBytesAt = 12;
constexpr int kNumberMaskAt = 14;
constexpr int kSharedMaskAt = 18;
constexpr int kPaddingMaskAt = 19;
constexpr int kNumberBitsAt = 20;
constexpr int kSharedBitsAt = 21;
constexpr int kPaddingBitsAt = 22;
constexpr int kInfoSizeAt = 23;
constexpr int kLeafEntriesAt = 24;

// The one is 64 bits wide so that a shift by 32 or more is defined; `bits` must stay below 64.
std::uint64_t Mask(int bits) {
    return (std::uint64_t{1} << bits) - 1;
}

int BitsFor(std::uint32_t value) {
    return static_cast<int>(std::bit_width(value));
}

PageNumber PageAt(std::uint64_t offset) {
    if (offset == kNoNode)
        return 0;
    if (offset % kIndexPageSize != 0)
        throw IndexDamage{"a pointer does not point at a page"};
    return static_cast<PageNumber>(offset / kIndexPageSize);
}

std::uint64_t OffsetOf(PageNumber page) {
    return page ? std::uint64_t{page} * kIndexPageSize : kNoNode;
}

}  // namespace

void AppendEntryNumber(std::uint32_t number, std::string& key) {
    char bytes[kEntryNumberSize];
    StoreBig(bytes, kEntryNumberSize, number);
    key.append(bytes, kEntryNumberSize);
}

std::uint32_t NumberOfEntry(std::string_view entry) {
    return static_cast<std::uint32_t>(LoadBig(&entry[entry.size() - kEntryNumberSize], kEntryNumberSize));
}

Node Node::Decode(std::span<const char, kIndexPageSize> page, KeyShape shape) {
    Node node(shape, page[0] & kLeafFlag);
    node.IsRoot = page[0] & kRootFlag;
    node.count_ = static_cast<int>(LoadLittle(&page[kCountAt], 2));
    node.Left = PageAt(LoadLittle(&page[kLeftAt], 4));
    node.Right = PageAt(LoadLittle(&page[kRightAt], 4));
    if (node.leaf_)
        node.DecodeLeaf(page.data());
    else
        node.DecodeBranch(page.data());
    // Equal neighbours count as damage too, since the record number makes entries unique.
    // CountBefore depends on this order for its binary search.
    for (int slot = 1; slot < node.count_; ++slot) {
        if (node.Entry(slot - 1) >= node.Entry(slot))
            throw IndexDamage{"keys are out of order"};
    }
    return node;
}

void Node::DecodeBranch(const char* page) {
    // The count comes straight from the page, so this test must precede the loop to keep its reads
    // inside. With keys of 10 bytes, an entry and its child take 18, so at most 27 fit.
    if (count_ == 0 || !Fits())
        throw IndexDamage{"a branch has an impossible number of keys"};
    const char* from = page + kBranchEntriesAt;
    for (int slot = 0; slot < count_; ++slot, from += EntrySize() + kChildSize) {
        entries_.append(from, EntrySize());
        // Child pointers are big-endian, unlike the little-endian Left and Right.
        children_.push_back(PageAt(LoadBig(from + EntrySize(), kChildSize)));
    }
}

void Node::DecodeLeaf(const char* page) {
    const int freeBytes = static_cast<int>(LoadLittle(page + kFreeBytesAt, 2));
    // An empty leaf is legal if all 488 bytes are free; its bit widths are then ignored.
    if (count_ == 0 && freeBytes == kIndexPageSize - kLeafEntriesAt)
        return;
    const auto byteAt = [&](int offset) -> int { return static_cast<unsigned char>(page[offset]); };
    const int numberBits = byteAt(kNumberBitsAt);
    const int sharedBits = byteAt(kSharedBitsAt);
    const int paddingBits = byteAt(kPaddingBitsAt);
    const int infoSize = byteAt(kInfoSizeAt);
    const int infosEnd = kLeafEntriesAt + count_ * infoSize;
    // Seven bytes keep an info and its shifts within 64 bits, and 8 bits suffice for a length up
    // to 240.
    if (infoSize < 1 || infoSize > 7 || sharedBits > 8 || paddingBits > 8 ||
        numberBits + sharedBits + paddingBits > infoSize * 8 || infosEnd > kIndexPageSize)
        throw IndexDamage{"a leaf has a malformed header"};

    entries_.assign(count_ * EntrySize(), shape_.Padding);
    int keysAt = kIndexPageSize;
    for (int slot = 0; slot < count_; ++slot) {
        const std::uint64_t info = LoadLittle(page + kLeafEntriesAt + slot * infoSize, infoSize);
        const int shared = static_cast<int>(info >> numberBits & Mask(sharedBits));
        const int padding = static_cast<int>(info >> (numberBits + sharedBits) & Mask(paddingBits));
        const int stored = shape_.Length - shared - padding;
        // Keys are stacked downwards from the end of the page, the first key nearest the end. With
        // a length of 10, 3 shared and 4 padding bytes, 3 are stored. The test below must precede
        // the copies, as it bounds them.
        keysAt -= stored;
        if (stored < 0 || keysAt < infosEnd || (slot == 0 && shared > 0))
            throw IndexDamage{"a leaf has a malformed key"};
        char* entry = &entries_[slot * EntrySize()];
        if (shared > 0)
            std::memcpy(entry, entry - EntrySize(), shared);
        std::memcpy(entry + shared, page + keysAt, stored);
        StoreBig(entry + shape_.Length, kEntryNumberSize, info & Mask(numberBits));
    }
    if (freeBytes != keysAt - infosEnd)
        throw IndexDamage{"a leaf's keys do not add up to its size"};
    Measure();
}

void Node::Encode(std::span<char, kIndexPageSize> page) const {
    std::ranges::fill(page, '\0');
    page[0] = static_cast<char>((IsRoot ? kRootFlag : 0) | (leaf_ ? kLeafFlag : 0));
    StoreLittle(&page[kCountAt], 2, count_);
    StoreLittle(&page[kLeftAt], 4, OffsetOf(Left));
    StoreLittle(&page[kRightAt], 4, OffsetOf(Right));
    if (leaf_)
        EncodeLeaf(page.data());
    else
        EncodeBranch(page.data());
}

void Node::EncodeBranch(char* page) const {
    char* to = page + kBranchEntriesAt;
    for (int slot = 0; slot < count_; ++slot, to += EntrySize() + kChildSize) {
        std::ranges::copy(Entry(slot), to);
        StoreBig(to + EntrySize(), kChildSize, OffsetOf(children_[slot]));
    }
}

void Node::EncodeLeaf(char* page) const {
    const int infoSize = PackedInfoSize();
    const int lengthBits = BitsFor(shape_.Length);
    // The number gets the bits that the two lengths leave over. Keys of 10 bytes need 4 bits per
    // length, so an info of 3 bytes leaves 16.
    const int numberBits = std::min(32, infoSize * 8 - 2 * lengthBits);
    StoreLittle(page + kFreeBytesAt, 2, kIndexPageSize - kLeafEntriesAt - count_ * infoSize - keyBytes_);
    StoreLittle(page + kNumberMaskAt, 4, Mask(numberBits));
    page[kSharedMaskAt] = page[kPaddingMaskAt] = static_cast<char>(Mask(lengthBits));
    page[kNumberBitsAt] = static_cast<char>(numberBits);
    page[kSharedBitsAt] = page[kPaddingBitsAt] = static_cast<char>(lengthBits);
    page[kInfoSizeAt] = static_cast<char>(infoSize);

    char* keys = page + kIndexPageSize;
    for (int slot = 0; slot < count_; ++slot) {
        const std::uint64_t significant = SignificantLength(slot);
        const std::uint64_t shared = SharedLength(slot);
        // From the top: padding, shared length, record number, as DecodeLeaf reads them. Padding 4
        // and shared 3 in 4 bits each give 67, which is then shifted above the number.
        const std::uint64_t lengths = (shape_.Length - significant) << lengthBits | shared;
        StoreLittle(page + kLeafEntriesAt + slot * infoSize, infoSize,
                    lengths << numberBits | NumberOfEntry(Entry(slot)));
        keys -= significant - shared;
        std::memcpy(keys, Entry(slot).data() + shared, significant - shared);
    }
}

int Node::SignificantLength(int slot) const {
    const char* key = Entry(slot).data();
    int length = shape_.Length;
    while (length > 0 && key[length - 1] == shape_.Padding)
        --length;
    return length;
}

/// Never reaches into the padding of either key, which not every reader fills in before it copies.
int Node::SharedLength(int slot) const {
    if (slot == 0)
        return 0;
    const char* key = Entry(slot).data();
    // In a 10-byte key padded with spaces, "ANNE" after "ANNA" shares 3 bytes and has 6 of
    // padding, so 1 is stored.
    const int limit = std::min(SignificantLength(slot - 1), SignificantLength(slot));
    return static_cast<int>(std::mismatch(key, key + limit, key - EntrySize()).first - key);
}

int Node::StoredLength(int slot) const {
    // Zero for the slot past the end, so that Insert can ask about a follower that may not exist.
    return slot < count_ ? SignificantLength(slot) - SharedLength(slot) : 0;
}

int Node::PackedInfoSize() const {
    // Rounded up to whole bytes. A 32-bit number with two 8-bit lengths takes 6, within the 7 that
    // DecodeLeaf accepts.
    return std::max(3, (BitsFor(highestNumber_) + 2 * BitsFor(shape_.Length) + 7) / 8);
}

void Node::Measure() {
    keyBytes_ = 0;
    highestNumber_ = 0;
    for (int slot = 0; leaf_ && slot < count_; ++slot) {
        keyBytes_ += StoredLength(slot);
        highestNumber_ = std::max(highestNumber_, NumberOfEntry(Entry(slot)));
    }
}

int Node::FreeBytes() const {
    // One high record number widens the info of every entry. With 10-byte keys, going from 65535
    // to 65536 raises it from 3 bytes to 4, so a leaf of 100 entries loses 100 bytes.
    if (leaf_)
        return kIndexPageSize - kLeafEntriesAt - count_ * PackedInfoSize() - keyBytes_;
    // The cast keeps the result signed, so that an overfull branch comes out negative.
    return kIndexPageSize - kBranchEntriesAt - count_ * static_cast<int>(EntrySize() + kChildSize);
}

// `prefix` must not be longer than an entry, because memcmp reads its full length. For keys A, B,
// B, C and prefix B the answer is 1, or 3 with `orMatching`.
int Node::CountBefore(std::string_view prefix, bool orMatching) const {
    if (prefix.empty())
        return orMatching ? count_ : 0;
    int low = 0;
    for (int high = count_; low < high;) {
        const int middle = (low + high) / 2;
        const int order = std::memcmp(Entry(middle).data(), prefix.data(), prefix.size());
        if (order < 0 || (order == 0 && orMatching))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void Node::Insert(int slot, std::string_view entry, PageNumber child) {
    // An insertion changes the compressed size of the new entry and its follower alone. The
    // follower's old size must come off while it still has its old neighbour; both are added
    // below.
    if (leaf_)
        keyBytes_ -= StoredLength(slot);
    entries_.insert(slot * EntrySize(), entry);
    ++count_;
    if (leaf_) {
        keyBytes_ += StoredLength(slot) + StoredLength(slot + 1);
        highestNumber_ = std::max(highestNumber_, NumberOfEntry(entry));
    } else {
        children_.insert(children_.begin() + slot, child);
    }
}

void Node::Erase(int slot) {
    entries_.erase(slot * EntrySize(), EntrySize());
    if (!leaf_)
        children_.erase(children_.begin() + slot);
    --count_;
    // The follower has a new neighbour and the highest number may be gone, so everything is
    // measured again.
    Measure();
}

Node Node::Slice(int from, int to) const {
    Node slice(shape_, leaf_);
    slice.count_ = to - from;
    slice.entries_.assign(entries_, from * EntrySize(), (to - from) * EntrySize());
    if (!leaf_)
        slice.children_.assign(children_.begin() + from, children_.begin() + to);
    slice.Measure();
    return slice;
}

Node Node::SplitOff(int slot) {
    Node rest(shape_, leaf_);
    rest.count_ = count_ - slot;
    rest.entries_ = entries_.substr(slot * EntrySize());
    count_ = slot;
    entries_.resize(slot * EntrySize());
    if (!leaf_) {
        rest.children_.assign(children_.begin() + slot, children_.end());
        children_.resize(slot);
    }
    // The first entry moved can no longer share bytes with the one before it, so both halves are
    // measured afresh. The new node's neighbours and root flag stay at their defaults.
    Measure();
    rest.Measure();
    return rest;
}

}  // namespace dbf
