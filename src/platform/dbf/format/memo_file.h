#pragma once

#include "platform/dbf/format/layout.h"
#include "platform/dbf/storage/cached_file.h"

namespace dbf {

struct Memo {
    std::string Bytes;
    std::uint32_t Kind = 1;  ///< 1 is text; tables from other programs may hold pictures (0) and objects (2).
};

/// The `.fpt` format. A memo is never overwritten: a changed one is added at the end, and a pack reclaims the old.
class MemoFile {
public:
    static std::string EmptyFile();

    explicit MemoFile(CachedFile& file) : file_(file) {}

    /// Reads the header. With `salvage` nothing fails until a memo is read.
    void Load(bool salvage);

    /// The memo that `column` of `row` points at; empty if at none.
    Memo Read(const Column& column, std::string_view row);
    /// As Read, into `bytes`, whose memory is used again; answers the kind.
    std::uint32_t Read(const Column& column, std::string_view row, std::string& bytes);
    /// Whether that memo is `bytes`. A damaged one is not, so it can still be overwritten.
    bool Holds(const Column& column, std::string_view row, std::string_view bytes);
    /// Adds the memo, unless it is empty, and points `column` of `row` at it.
    void Write(const Column& column, std::string& row, const Memo& memo);
    void Clear();

    // A pack writes the kept memos afresh from the start, in two steps, so that none is overwritten before it is read
    // and none is held in memory: each in turn beyond the end of the memos there are now, then all of them down to
    // the start.

    /// Where the memos end now: the staging place.
    std::uint64_t End() const { return FirstOffset() + RoomInUse(); }
    /// Writes the memo `placed` bytes past the staging place `staging` and points `column` of `row` at where it will
    /// stand once moved down. Returns the room it takes.
    std::uint64_t Stage(const Column& column, std::string& row, const Memo& memo, std::uint64_t staging,
                        std::uint64_t placed);
    /// Moves the `room` bytes staged at `staging` to the start, and ends the file after them.
    void Unstage(std::uint64_t staging, std::uint64_t room);

    /// The bytes that a memo takes in the file, and that all of them take now.
    std::uint64_t RoomFor(const Memo& memo) const;
    std::uint64_t RoomInUse() const;
    const std::filesystem::path& Path() const { return file_.Path(); }

private:
    std::uint64_t BlockOf(const Column& column, std::string_view row) const;
    void Point(const Column& column, std::string& row, std::uint64_t block) const;
    std::uint64_t FirstOffset() const;
    void EndAt(std::uint64_t offset);

    CachedFile& file_;
    std::uint64_t blockSize_ = 0;
};

}  // namespace dbf
