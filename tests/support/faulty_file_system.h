#pragma once

#include <functional>

#include "platform/dbf/error.h"
#include "platform/dbf/file_system.h"

/// A file layer for `dbf::Options::Files` that fails on demand. It counts the steps that change something: creating,
/// writing, truncating, syncing, renaming and removing. A write that fails first writes half of its bytes.
///
///     for (int step = 0;; ++step) {
///         files.FailAt(step, FaultyFileSystem::Fault::DiskFull);
///         ... try the operation, check the outcome ...
///         if (!files.HasFailed()) break;
///     }
class FaultyFileSystem final : public dbf::FileSystem {
public:
    enum class Fault {
        Once,      ///< Only that step fails.
        DiskFull,  ///< That step fails, and so does every later write that would make a file longer.
        Stop,      ///< That step and all later ones fail, as if the program had died.
    };

    explicit FaultyFileSystem(dbf::FileSystem& real = dbf::NativeFileSystem()) : real_(real) {}

    /// Lets `steps` more steps succeed. With `only`, counts just the files whose path contains that text. Temporary
    /// files count only when `only` is kScratch: with ever so many pages waiting in them, counting every step there
    /// would make a test that fails each step in turn take hours.
    void FailAt(int steps, Fault fault, std::string only = {}) {
        stepsLeft_ = steps;
        fault_ = fault;
        only_ = std::move(only);
        failed_ = false;
    }
    void Heal() { FailAt(-1, Fault::Once); }
    bool HasFailed() const { return failed_; }
    std::uint64_t BytesRead() const { return bytesRead_; }

    std::unique_ptr<dbf::File> Open(const std::filesystem::path& path, dbf::OpenMode mode) override {
        if (mode == dbf::OpenMode::Create)
            Step(path);
        return std::make_unique<FaultyFile>(*this, path, real_.Open(path, mode));
    }
    bool Exists(const std::filesystem::path& path) override { return real_.Exists(path); }
    std::optional<std::filesystem::path> Find(const std::filesystem::path& path) override { return real_.Find(path); }
    void Remove(const std::filesystem::path& path) override {
        Step(path);
        real_.Remove(path);
    }
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        Step(to);
        real_.Rename(from, to);
    }
    void SyncFolderOf(const std::filesystem::path& path) override {
        Step(path);
        real_.SyncFolderOf(path);
    }
    std::unique_ptr<dbf::File> OpenScratch() override {
        Step(kScratch);
        return std::make_unique<FaultyFile>(*this, kScratch, real_.OpenScratch());
    }
    std::optional<std::string> NetworkShare(const std::filesystem::path& path) override {
        return real_.NetworkShare(path);
    }
    /// The name under which the temporary files count.
    static constexpr const char* kScratch = "(temporary file)";

private:
    class FaultyFile final : public dbf::File {
    public:
        FaultyFile(FaultyFileSystem& system, std::filesystem::path path, std::unique_ptr<dbf::File> real)
            : system_(system), path_(std::move(path)), real_(std::move(real)) {}

        std::uint64_t Size() override { return real_->Size(); }
        bool IsOrphaned() override { return real_->IsOrphaned(); }
        bool TryLock(dbf::ByteRange range, dbf::LockMode mode) override { return real_->TryLock(range, mode); }
        void Unlock(dbf::ByteRange range) noexcept override { real_->Unlock(range); }

        std::size_t Read(std::uint64_t offset, std::span<char> into) override {
            system_.bytesRead_ += into.size();
            return real_->Read(offset, into);
        }
        void Write(std::uint64_t offset, std::string_view bytes) override {
            system_.Step(path_, offset + bytes.size() > Size(),
                         [&] { real_->Write(offset, bytes.substr(0, bytes.size() / 2)); });
            real_->Write(offset, bytes);
        }
        void Truncate(std::uint64_t size) override {
            system_.Step(path_);
            real_->Truncate(size);
        }
        void Sync() override {
            system_.Step(path_);
            real_->Sync();
        }

    private:
        FaultyFileSystem& system_;
        std::filesystem::path path_;
        std::unique_ptr<dbf::File> real_;
    };

    void Step(const std::filesystem::path& path, bool grows = false, const std::function<void()>& doHalf = {}) {
        if (!failed_) {
            const bool counted = only_.empty() ? path != kScratch : path.string().find(only_) != std::string::npos;
            if (stepsLeft_ < 0 || !counted || stepsLeft_-- > 0)
                return;
            failed_ = true;
            if (doHalf)
                doHalf();
        } else if (fault_ == Fault::Once || (fault_ == Fault::DiskFull && !grows)) {
            return;
        }
        if (fault_ == Fault::DiskFull)
            throw dbf::Error(dbf::ErrorKind::DiskFull, path, "cannot write: No space left on device");
        throw dbf::Error(dbf::ErrorKind::InputOutput, path, "cannot write: Input/output error");
    }

    dbf::FileSystem& real_;
    int stepsLeft_ = -1;
    Fault fault_ = Fault::Once;
    std::string only_;
    bool failed_ = false;
    std::uint64_t bytesRead_ = 0;
};
