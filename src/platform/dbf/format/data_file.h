#pragma once

#include "platform/dbf/format/layout.h"
#include "platform/dbf/storage/journal.h"

namespace dbf {

constexpr char kLiveMark = ' ';
constexpr char kDeletedMark = '*';

/// The `.dbf` format: a header, the field descriptors, and rows of one length.
class DataFile {
public:
    static std::string EmptyFile(const Layout& layout, bool indexed);

    explicit DataFile(CachedFile& file) : file_(file) {}
    /// Where temporary files for work on the rows come from.
    FileSystem& Files() const { return file_.Files(); }

    /// Reads the header. With `salvage`, goes by the descriptors and the size of the file wherever it disagrees.
    void Load(bool salvage);

    const std::shared_ptr<const Layout>& Fields() const { return layout_; }
    int Count() const { return count_; }
    bool Contains(std::int64_t number) const { return number >= 1 && number <= count_; }

    void Read(RecordNumber number, std::string& row);
    /// `number` may be one past the last.
    void Write(RecordNumber number, std::string_view row);
    /// Ends a pack that left `count` rows.
    void FinishPack(int count);
    /// Changes with every pack. The lower half counts the rows that packs have removed.
    std::uint64_t Numbering() const;

    const TableHeader& Header() const { return header_; }
    /// Whether this engine has ever written to the table.
    bool IsStamped() const;
    void SetIndexed(bool indexed);
    /// Writes the header for a commit: count, date and a new stamp.
    void Seal();

private:
    std::uint64_t OffsetOf(std::int64_t number) const { return rowsAt_ + (number - 1) * layout_->RowLength(); }
    void LoadLayout();
    void CheckSize(std::uint64_t count);
    void EndAfterLastRow();

    CachedFile& file_;
    std::shared_ptr<const Layout> layout_;
    TableHeader header_ = {};
    std::uint64_t rowsAt_ = 0;
    int count_ = 0;
};

}  // namespace dbf
