#pragma once

#include <csignal>
#include <string>

#include "platform/dbf/error.h"
#include "platform/system/file_layer.h"

/// A file layer for the whole suite that counts every call that can fail, listings and folder syncs included, and fails
/// the one asked for. Reads of an open file, sizes and locks are not counted: a failed read is no different from a
/// failed open.
///
///     FailingFiles files;
///     const ScopedFileLayer inPlace(files);
///     for (int call = 0;; ++call) {
///         files.FailCall(call);
///         ... try the operation, check the outcome ...
///         if (!files.HasFailed()) break;
///     }
class FailingFiles final : public FileLayer {
public:
    /// Lets `calls` more calls succeed and fails the next one; with `andAfter`, every later one too, as if the machine
    /// had stopped. A negative count fails nothing.
    void FailCall(int calls, bool andAfter = false) {
        callsLeft_ = calls;
        andAfter_ = andAfter;
        failed_ = false;
        dies_ = false;
        calls_ = 0;
        failedCall_.clear();
    }
    /// Lets `calls` more calls succeed, and kills the process at the next one, as a power cut or a kill would.
    void DieAtCall(int calls) {
        FailCall(calls);
        dies_ = true;
    }
    bool HasFailed() const { return failed_; }
    /// The calls made since FailCall.
    int Calls() const { return calls_; }
    /// What the failed call was, for a test's trace.
    const std::string& FailedCall() const { return failedCall_; }

    std::unique_ptr<dbf::File> Open(const std::filesystem::path& path, dbf::OpenMode mode) override {
        Count(mode == dbf::OpenMode::Read ? "open" : "create", path);
        return std::make_unique<FailingFile>(*this, path, real_.Open(path, mode));
    }
    bool Exists(const std::filesystem::path& path) override { return real_.Exists(path); }
    std::optional<std::filesystem::path> Find(const std::filesystem::path& path) override {
        Count("find", path);
        return real_.Find(path);
    }
    void Remove(const std::filesystem::path& path) override {
        Count("remove", path);
        real_.Remove(path);
    }
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        Count("rename", to);
        real_.Rename(from, to);
    }
    void SyncFolderOf(const std::filesystem::path& path) override {
        Count("sync folder", path);
        real_.SyncFolderOf(path);
    }
    std::unique_ptr<dbf::File> OpenScratch() override {
        Count("create scratch", "(temporary file)");
        return std::make_unique<FailingFile>(*this, "(temporary file)", real_.OpenScratch());
    }
    std::optional<std::string> NetworkShare(const std::filesystem::path& path) override {
        return real_.NetworkShare(path);
    }
    std::vector<FolderEntry> List(const std::filesystem::path& folder) override {
        Count("list", folder);
        return real_.List(folder);
    }
    void CreateFolder(const std::filesystem::path& folder) override {
        Count("create folder", folder);
        real_.CreateFolder(folder);
    }
    void RemoveFolder(const std::filesystem::path& folder) override {
        Count("remove folder", folder);
        real_.RemoveFolder(folder);
    }
    std::unique_ptr<FolderHold> HoldFolder(const std::filesystem::path& folder) override {
        Count("hold folder", folder);
        return real_.HoldFolder(folder);
    }

private:
    class FailingFile final : public dbf::File {
    public:
        FailingFile(FailingFiles& files, std::filesystem::path path, std::unique_ptr<dbf::File> real)
            : files_(files), path_(std::move(path)), real_(std::move(real)) {}

        std::uint64_t Size() override { return real_->Size(); }
        std::size_t Read(std::uint64_t offset, std::span<char> into) override {
            if (files_.failed_ && files_.andAfter_)
                files_.Count("read", path_);
            return real_->Read(offset, into);
        }
        void Write(std::uint64_t offset, std::string_view bytes) override {
            files_.Count("write", path_);
            real_->Write(offset, bytes);
        }
        void Truncate(std::uint64_t size) override {
            files_.Count("truncate", path_);
            real_->Truncate(size);
        }
        void Sync() override {
            files_.Count("sync", path_);
            real_->Sync();
        }
        bool IsOrphaned() override { return real_->IsOrphaned(); }
        bool TryLock(dbf::ByteRange range, dbf::LockMode mode) override { return real_->TryLock(range, mode); }
        void Unlock(dbf::ByteRange range) noexcept override { real_->Unlock(range); }

    private:
        FailingFiles& files_;
        std::filesystem::path path_;
        std::unique_ptr<dbf::File> real_;
    };

    void Count(const char* call, const std::filesystem::path& path) {
        ++calls_;
        if (failed_ ? !andAfter_ : callsLeft_ < 0 || callsLeft_-- > 0)
            return;
        if (dies_)
            std::raise(SIGKILL);
        if (!failed_)
            failedCall_ = std::string(call) + ' ' + path.string();
        failed_ = true;
        throw dbf::Error(dbf::ErrorKind::InputOutput, path, std::string("cannot ") + call + ": Input/output error");
    }

    FileLayer& real_ = NativeFiles();
    int callsLeft_ = -1;
    bool andAfter_ = false;
    bool dies_ = false;
    bool failed_ = false;
    int calls_ = 0;
    std::string failedCall_;
};
