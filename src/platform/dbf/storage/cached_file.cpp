/*
 * Serves reads and writes of a file from 16 KB pages in memory, and writes the changes back on
 * Flush. Read and Write reach their bytes through PageAt, which first makes room and then fills
 * the page from the scratch file, the stored file or zeros. A changed page is either in memory or
 * in the scratch file, not in both, and stays listed in `changedPages_` until Flush or Reset.
 * Three sizes are kept apart: the file as seen now, as stored, and the stored part that may still
 * be fetched.
 */
#include "platform/dbf/storage/cached_file.h"

#include <algorithm>
#include <cstring>

#include "platform/dbf/error.h"

namespace dbf {
namespace {

// Bounds the buffer in WriteOut, since a merged range can be as long as the file.
constexpr std::uint64_t kLargestWrite = 256 << 10;

}  // namespace

CachedFile::CachedFile(std::filesystem::path path, std::function<void()> beforeFetch, std::size_t mostChangedBytes,
                       FileSystem* files)
    : path_(std::move(path)),
      beforeFetch_(std::move(beforeFetch)),
      mostChangedBytes_(mostChangedBytes),
      files_(files ? files : &NativeFileSystem()) {}

void CachedFile::Attach(std::filesystem::path path, std::unique_ptr<File> file) {
    path_ = std::move(path);
    file_ = std::move(file);
}

void CachedFile::Reset() {
    pages_.clear();
    changedPages_.clear();
    // The scratch file itself stays open for reuse; without these entries its old contents are
    // never read.
    spilled_.clear();
    loadedPages_ = changedInMemory_ = 0;
    size_ = storedSize_ = intactSize_ = file_ ? file_->Size() : 0;
    if (size_ > kMaxSize)
        throw Error(ErrorKind::Unsupported, path_, "the file is larger than the 2 GB that its format allows");
}

void CachedFile::RequireRange(std::uint64_t offset, std::uint64_t length) const {
    // Written as a subtraction so that a huge length cannot overflow the sum; the first test keeps
    // the subtraction from going below zero. With a size of 100, offset 90 and length 10 pass,
    // length 11 throws.
    if (offset > size_ || length > size_ - offset)
        throw Error(ErrorKind::Damaged, path_, "the file is cut short");
}

void CachedFile::Read(std::uint64_t offset, std::span<char> into) {
    RequireRange(offset, into.size());
    while (!into.empty()) {
        const std::size_t start = offset % kPageSize;
        const std::size_t count = std::min(into.size(), kPageSize - start);
        // The page is used up before the next PageAt call, which may let it go. Ten bytes at
        // offset 16380 take 4 from page 0 and 6 from page 1.
        std::memcpy(into.data(), PageAt(offset / kPageSize).Bytes + start, count);
        into = into.subspan(count);
        offset += count;
    }
}

void CachedFile::ReadChanges(std::uint64_t offset, std::span<char> into) {
    RequireRange(offset, into.size());
    while (!into.empty()) {
        const std::size_t number = offset / kPageSize;
        const std::size_t start = offset % kPageSize;
        const std::size_t count = std::min(into.size(), kPageSize - start);
        // PageAt would bring the page back into memory and drop its scratch entry, and could spill
        // others to make room. Each page lies in the scratch file at its own offset, so `offset`
        // serves there too.
        if (number < pages_.size() && !pages_[number] && spilled_.contains(number)) {
            try {
                if (spill_->Read(offset, into.first(count)) != count)
                    throw Error(ErrorKind::InputOutput, path_, "the temporary file was cut short");
            } catch (const Error& error) {
                throw Error(error.Kind(), path_, "changes waiting in a temporary file could not be read back");
            }
        } else {
            std::memcpy(into.data(), PageAt(number).Bytes + start, count);
        }
        into = into.subspan(count);
        offset += count;
    }
}

std::string CachedFile::Read(std::uint64_t offset, std::size_t length) {
    // Checked before the string is made, so that an absurd length from a damaged file throws
    // instead of asking for the memory.
    RequireRange(offset, length);
    std::string bytes(length, '\0');
    Read(offset, std::span(bytes));
    return bytes;
}

void CachedFile::Write(std::uint64_t offset, std::string_view bytes) {
    if (offset + bytes.size() > kMaxSize)
        throw Error(ErrorKind::DiskFull, path_, "the file would outgrow the 2 GB that its format allows");
    // The zeros are written as real changes, because a page in memory may still hold old bytes
    // beyond a Truncate. The inner call starts exactly at the end, so it goes no deeper.
    if (offset > size_)
        Write(size_, std::string(offset - size_, '\0'));
    while (!bytes.empty()) {
        const std::size_t start = offset % kPageSize;
        const std::size_t count = std::min(bytes.size(), kPageSize - start);
        Page& page = PageAt(offset / kPageSize);
        // A page that comes back from the scratch file brings its sector bits along, so it is not
        // listed a second time.
        if (page.ChangedSectors == 0) {
            changedPages_.push_back(offset / kPageSize);
            ++changedInMemory_;
        }
        // One bit for each of the 32 sectors, including those touched only in part: 20 bytes at
        // 500 mark sectors 0 and 1.
        for (std::size_t sector = start / kSectorSize; sector * kSectorSize < start + count; ++sector)
            page.ChangedSectors |= 1u << sector;
        std::memcpy(page.Bytes + start, bytes.data(), count);
        bytes.remove_prefix(count);
        offset += count;
        size_ = std::max(size_, offset);
    }
}

void CachedFile::Truncate(std::uint64_t size) {
    size_ = std::min(size_, size);
    // Stays lowered if the file grows again, so that bytes once cut off are not fetched back from
    // the disk. `storedSize_` is left alone, which tells Flush to shorten the file.
    intactSize_ = std::min(intactSize_, size);
}

// The reference holds only until a later call loads another page, since making room may let this
// one go.
CachedFile::Page& CachedFile::PageAt(std::size_t number) {
    if (number >= pages_.size())
        pages_.resize(number + 1);
    if (pages_[number])
        return *pages_[number];

    // Room is made before loading, so the new page cannot be among those dropped. 48 MB of
    // unchanged pages is 3072 pages.
    if ((loadedPages_ - changedInMemory_) * kPageSize >= mostUnchangedBytes_)
        DropUnchangedPages();
    if (changedInMemory_ * kPageSize >= mostChangedBytes_)
        SpillChangedPages();
    // Filled by the reads below, so that only what they leave is set to zero: most pages are read whole.
    auto page = std::make_unique_for_overwrite<Page>();
    std::size_t filled = 0;
    if (const auto spilled = spilled_.find(number); spilled != spilled_.end()) {
        try {
            if (spill_->Read(number * kPageSize, page->Bytes) != kPageSize)
                throw Error(ErrorKind::InputOutput, path_, "the temporary file was cut short");
        } catch (const Error& error) {
            throw Error(error.Kind(), path_, "changes waiting in a temporary file could not be read back");
        }
        // The page counts as changed in memory again, and its scratch copy is given up, as it
        // would go stale with the next write.
        page->ChangedSectors = spilled->second;
        spilled_.erase(spilled);
        ++changedInMemory_;
        filled = kPageSize;
    } else if (const std::uint64_t offset = number * kPageSize; offset < intactSize_) {
        beforeFetch_();
        // With 20000 intact bytes, page 1 starts at 16384 and reads 3616; the remaining 12768 are
        // zeroed below.
        const std::size_t length = std::min<std::uint64_t>(kPageSize, intactSize_ - offset);
        if (file_->Read(offset, {page->Bytes, length}) != length)
            throw Error(ErrorKind::Damaged, path_, "the file was cut short while it was open");
        filled = length;
    }
    std::memset(page->Bytes + filled, 0, kPageSize - filled);
    // Counted and stored only now, so a fetch that throws leaves no half-filled page behind.
    ++loadedPages_;
    pages_[number] = std::move(page);
    return *pages_[number];
}

void CachedFile::DropUnchangedPages() {
    for (auto& page : pages_) {
        if (page && page->ChangedSectors == 0)
            page.reset();
    }
    loadedPages_ = changedInMemory_;
}

void CachedFile::SpillChangedPages() {
    try {
        if (!spill_)
            spill_ = files_->OpenScratch();
    } catch (const Error& error) {
        throw Error(error.Kind(), path_, "no temporary file could be made for the changes that wait");
    }
    for (const std::size_t number : changedPages_) {
        std::unique_ptr<Page>& page = pages_[number];
        // Already waiting in the scratch file since an earlier spill.
        if (!page)
            continue;
        try {
            spill_->Write(number * kPageSize, {page->Bytes, kPageSize});
        } catch (const Error& error) {
            throw Error(error.Kind(), path_, "the changes that wait could not be kept in a temporary file");
        }
        // Recorded only after the write has succeeded; if that throws, the page and its changes
        // are still in memory.
        spilled_[number] = page->ChangedSectors;
        page.reset();
        --loadedPages_;
        --changedInMemory_;
    }
}

std::uint32_t CachedFile::ChangedSectorsOf(std::size_t number) const {
    // Only for numbers listed in `changedPages_`; for others `at` may throw.
    return pages_[number] ? pages_[number]->ChangedSectors : spilled_.at(number);
}

std::vector<ByteRange> CachedFile::ChangedRanges() const {
    std::vector<std::size_t> numbers = changedPages_;
    // Pages are listed in the order they were first changed; sorted, neighbours can merge into one
    // range, even across a page border.
    std::ranges::sort(numbers);
    std::vector<ByteRange> ranges;
    for (const std::size_t number : numbers) {
        for (std::size_t sector = 0; sector < kPageSize / kSectorSize; ++sector) {
            const std::uint64_t offset = number * kPageSize + sector * kSectorSize;
            // Pages beyond a Truncate stay listed, so their sectors are passed over here.
            if (offset >= size_ || !(ChangedSectorsOf(number) >> sector & 1))
                continue;
            if (ranges.empty() || ranges.back().Offset + ranges.back().Length != offset)
                ranges.push_back({offset, 0});
            // The last sector may be short: with a size of 700 and both sectors changed, the range
            // is 512 + 188 = 700 bytes.
            ranges.back().Length += std::min<std::uint64_t>(kSectorSize, size_ - offset);
        }
    }
    return ranges;
}

void CachedFile::WriteOut(ByteRange range) {
    std::string bytes;
    // An empty range writes nothing, which Flush relies on when the header is unchanged or is all
    // that changed.
    for (std::uint64_t done = 0; done < range.Length; done += kLargestWrite) {
        bytes.resize(std::min(kLargestWrite, range.Length - done));
        ReadChanges(range.Offset + done, bytes);
        file_->Write(range.Offset + done, bytes);
    }
}

void CachedFile::Flush() {
    ByteRange header;
    for (ByteRange range : ChangedRanges()) {
        if (range.Offset == 0) {
            header.Length = std::min<std::uint64_t>(range.Length, kSectorSize);
            // A range of 1536 bytes at 0 becomes a header of 512 and a remainder of 1024 at 512.
            range = {header.Length, range.Length - header.Length};
        }
        WriteOut(range);
    }
    if (size_ < storedSize_)
        file_->Truncate(size_);
    WriteOut(header);

    // The marks are cleared only after every write has succeeded, so after a failure the changes
    // are still listed and can be flushed again.
    for (const std::size_t number : changedPages_) {
        if (pages_[number])
            pages_[number]->ChangedSectors = 0;
    }
    changedPages_.clear();
    spilled_.clear();
    changedInMemory_ = 0;
    // The file now holds all that the pages do, so any of them can be dropped and fetched again.
    storedSize_ = intactSize_ = size_;
}

}  // namespace dbf
