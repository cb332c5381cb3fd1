/*
 * Answers a request for a picture from memory when the file's stamp still matches, and decodes and
 * keeps it otherwise. `kept_`, `order_` and `held_` change together under `mutex_`, so that
 * `held_` stays the sum of the kept pictures' sizes.
 */
#include "platform/images/picture_file_cache.h"

#include <sys/stat.h>

#include <QFile>

#include "platform/images/pictures.h"

std::optional<PictureFileCache::Stamp> PictureFileCache::StampOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return Stamp{status.st_ino, status.st_size,
                 static_cast<long long>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

QImage PictureFileCache::Load(const QString& path) {
    // Stamped before decoding: if the file changes meanwhile, the picture is kept under the old
    // stamp and the next Load decodes again.
    const std::optional<Stamp> stamp = StampOf(path);
    if (!stamp)
        return LoadPictureFile(path);
    {
        const std::lock_guard lock(mutex_);
        const auto found = kept_.constFind(path);
        if (found != kept_.cend() && found->Of == *stamp)
            return found->Picture;
    }

    // Decoded outside the lock, so that one large picture holds up no other reader.
    QImage picture = LoadPictureFile(path);
    if (picture.isNull() || picture.sizeInBytes() > budget_)
        return picture;
    const std::lock_guard lock(mutex_);
    // The entry may be outdated, or another thread may have added it during the decoding. Left in,
    // its bytes would count twice.
    if (const auto old = kept_.find(path); old != kept_.end()) {
        held_ -= old->Picture.sizeInBytes();
        kept_.erase(old);
        std::erase(order_, path);
    }
    MakeRoom(picture.sizeInBytes());
    kept_.insert(path, {*stamp, picture});
    order_.push_back(path);
    held_ += picture.sizeInBytes();
    return picture;
}

bool PictureFileCache::Holds(const QString& path) {
    const std::optional<Stamp> stamp = StampOf(path);
    const std::lock_guard lock(mutex_);
    const auto found = kept_.constFind(path);
    return stamp && found != kept_.cend() && found->Of == *stamp;
}

// The caller must hold `mutex_`.
void PictureFileCache::MakeRoom(qint64 bytes) {
    while (!order_.empty() && held_ + bytes > budget_) {
        held_ -= kept_.take(order_.front()).Picture.sizeInBytes();
        order_.pop_front();
    }
}
