/*
 * Lets libzip reach files through the suite's file layer. libzip sends commands to a callback,
 * which passes them to a LayerSource: Answer carries them out, and Handle turns the layer's
 * exceptions into libzip errors. Reading runs from open through reads and seeks to close. Writing
 * goes to a draft beside the archive, from begin to a commit, which puts it in the archive's
 * place, or a rollback, which removes it. The object lives until libzip sends ZIP_SOURCE_FREE.
 */
#include "platform/system/zip_source.h"

#include <sys/stat.h>
#include <zip.h>

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/dbf/error.h"
#include "platform/system/file_layer.h"

namespace {

/// What libzip asks of a file: reading the old archive, and writing its successor beside it.
class LayerSource {
public:
    LayerSource(const QString& path, bool writable) : path_(NativePath(path)), writable_(writable) {
        zip_error_init(&error_);
    }
    ~LayerSource() { zip_error_fini(&error_); }

    // A dbf::Error must not pass through libzip's C code. It is kept in error_, where libzip
    // fetches it with ZIP_SOURCE_ERROR after the -1. Only a full disk keeps a cause of its own;
    // the rest become EIO.
    zip_int64_t Handle(void* data, zip_uint64_t length, zip_source_cmd_t command) {
        try {
            return Answer(data, length, command);
        } catch (const dbf::Error& failure) {
            const bool full = failure.Kind() == dbf::ErrorKind::DiskFull;
            const bool reading = command == ZIP_SOURCE_OPEN || command == ZIP_SOURCE_READ || command == ZIP_SOURCE_STAT;
            zip_error_set(&error_, reading ? ZIP_ER_READ : ZIP_ER_WRITE, full ? ENOSPC : EIO);
            return -1;
        }
    }

private:
    zip_int64_t Answer(void* data, zip_uint64_t length, zip_source_cmd_t command) {
        FileLayer& files = SuiteFiles();
        switch (command) {
            case ZIP_SOURCE_OPEN:
                Reopen(files.Open(path_, dbf::OpenMode::Read));
                offset_ = 0;
                return 0;
            case ZIP_SOURCE_READ: return Read(static_cast<char*>(data), length);
            case ZIP_SOURCE_CLOSE: Reopen(nullptr); return 0;
            case ZIP_SOURCE_STAT: return Stat(data, length);
            case ZIP_SOURCE_ERROR: return zip_error_to_data(&error_, data, length);
            case ZIP_SOURCE_SEEK: {
                // libzip works out the new place from its own arguments and refuses one before the
                // start or beyond the size, with the reason in error_.
                const zip_int64_t place = zip_source_seek_compute_offset(offset_, Size(), data, length, &error_);
                if (place < 0)
                    return -1;
                offset_ = static_cast<std::uint64_t>(place);
                return 0;
            }
            case ZIP_SOURCE_TELL: return static_cast<zip_int64_t>(offset_);
            case ZIP_SOURCE_BEGIN_WRITE:
                // The random number keeps the drafts of two writers apart, and the shared folder
                // lets the commit be a mere rename.
                draft_ = path_.parent_path() / ("." + path_.filename().string() + ".new-" +
                                                std::to_string(QRandomGenerator::global()->generate64()));
                out_ = files.Open(draft_, dbf::OpenMode::Create);
                written_ = end_ = 0;
                return 0;
            case ZIP_SOURCE_WRITE:
                out_->Write(written_, std::string_view(static_cast<const char*>(data), length));
                written_ += length;
                // libzip goes back to complete a header once a member is packed, so the place of
                // writing and the end differ: after 100 bytes, a seek to 10 and a write of 4,
                // written_ is 14 and end_ still 100.
                end_ = std::max(end_, written_);
                return static_cast<zip_int64_t>(length);
            case ZIP_SOURCE_SEEK_WRITE: {
                const zip_int64_t place = zip_source_seek_compute_offset(written_, end_, data, length, &error_);
                if (place < 0)
                    return -1;
                written_ = static_cast<std::uint64_t>(place);
                return 0;
            }
            case ZIP_SOURCE_TELL_WRITE: return static_cast<zip_int64_t>(written_);
            case ZIP_SOURCE_COMMIT_WRITE:
                // The draft is on disk before it takes the archive's name, and the name before
                // libzip hears of success. The old file is closed in between, along with all that
                // was cached of it.
                out_->Sync();
                out_.reset();
                Reopen(nullptr);
                files.Rename(draft_, path_);
                files.SyncFolderOf(path_);
                return 0;
            case ZIP_SOURCE_ROLLBACK_WRITE:
                out_.reset();
                files.Remove(draft_);
                return 0;
            case ZIP_SOURCE_REMOVE:
                Reopen(nullptr);
                files.Remove(path_);
                files.SyncFolderOf(path_);
                return 0;
            // Nothing may touch a member after this; Handle merely passes the 0 on.
            case ZIP_SOURCE_FREE: delete this; return 0;
            // The seekable set lacks the writing commands, so libzip does not write to an archive
            // opened for reading or to a file being packed.
            case ZIP_SOURCE_SUPPORTS: return writable_ ? ZIP_SOURCE_SUPPORTS_WRITABLE : ZIP_SOURCE_SUPPORTS_SEEKABLE;
            default: zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0); return -1;
        }
    }

    // The only place where file_ changes, so that the stretch, size and status cached from one
    // file never answer for another.
    void Reopen(std::unique_ptr<dbf::File> file) {
        file_ = std::move(file);
        ahead_.clear();
        aheadAt_ = 0;
        size_.reset();
        status_.reset();
    }

    /// The library asks for the size and the status again for every member, and the archive holds still while it is
    /// open: each is looked up once for as long as it stays open.
    std::uint64_t Size() {
        if (!size_)
            size_ = file_->Size();
        return *size_;
    }

    /// The library reads an archive in small pieces: a member's header, then a few kilobytes at a time. They come from
    /// a stretch read ahead, so that most members cost no reading of their own.
    zip_int64_t Read(char* data, zip_uint64_t length) {
        constexpr std::size_t kReadAhead = std::size_t(256) << 10;
        std::size_t done = 0;
        // With a stretch from 0 to 262144 and the offset at 262000, a read of 1000 takes 144 bytes
        // from it, then fetches the next stretch at 262144 and takes the other 856.
        if (offset_ >= aheadAt_ && offset_ < aheadAt_ + ahead_.size()) {
            done = static_cast<std::size_t>(std::min<std::uint64_t>(length, aheadAt_ + ahead_.size() - offset_));
            std::memcpy(data, ahead_.data() + (offset_ - aheadAt_), done);
        }
        const std::uint64_t rest = length - done;
        // A large request goes straight into libzip's buffer, which spares a copy and leaves the
        // stretch as it is.
        if (rest >= kReadAhead) {
            done += file_->Read(offset_ + done, std::span(data + done, rest));
        } else if (rest > 0) {
            ahead_.resize(kReadAhead);
            aheadAt_ = offset_ + done;
            // Cut to what was really read. At the end of the file that is nothing, and the 0
            // returned tells libzip so.
            ahead_.resize(file_->Read(aheadAt_, std::span(ahead_)));
            const std::size_t taken = std::min<std::size_t>(ahead_.size(), rest);
            std::memcpy(data + done, ahead_.data(), taken);
            done += taken;
        }
        offset_ += done;
        return static_cast<zip_int64_t>(done);
    }

    zip_int64_t Stat(void* data, zip_uint64_t length) {
        auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error_);
        if (!stat)
            return -1;
        zip_stat_init(stat);
        if (!status_) {
            struct ::stat status {};
            if (::stat(path_.c_str(), &status) != 0) {
                // libzip makes a new archive when it learns that there is none.
                zip_error_set(&error_, ZIP_ER_READ, errno);
                return -1;
            }
            // A status taken while the file is closed is not kept, as the file may still change
            // before it is opened.
            if (!file_)
                return Fill(*stat, status);
            status_ = status;
        }
        return Fill(*stat, *status_);
    }

    // The time is given along with the size, and so reaches a packed member from its source.
    // libzip expects the size of the filled structure as the answer.
    static zip_int64_t Fill(zip_stat_t& stat, const struct ::stat& status) {
        stat.size = static_cast<zip_uint64_t>(status.st_size);
        stat.mtime = status.st_mtime;
        stat.valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }

    std::filesystem::path path_;
    bool writable_;
    zip_error_t error_;
    std::unique_ptr<dbf::File> file_;
    // Where the next read starts, counted in the file and not in the stretch.
    std::uint64_t offset_ = 0;
    std::string ahead_;  ///< The bytes from `aheadAt_` on.
    std::uint64_t aheadAt_ = 0;
    std::optional<std::uint64_t> size_;
    std::optional<struct ::stat> status_;
    std::filesystem::path draft_;
    std::unique_ptr<dbf::File> out_;
    std::uint64_t written_ = 0;
    std::uint64_t end_ = 0;
};

}  // namespace

zip_source* OpenZipSource(const QString& path, bool writable, zip_error* error) {
    auto* state = new LayerSource(path, writable);
    const auto callback = [](void* self, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        return static_cast<LayerSource*>(self)->Handle(data, length, command);
    };
    // From here the source owns the state and has it deleted through ZIP_SOURCE_FREE. Without a
    // source that command never comes, so the state is deleted by hand.
    zip_source_t* source = zip_source_function_create(callback, state, error);
    if (!source)
        delete state;
    return source;
}
