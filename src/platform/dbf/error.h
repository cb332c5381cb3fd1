#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace dbf {

enum class ErrorKind {
    NotFound,       ///< The table's data file does not exist.
    AlreadyExists,  ///< A table was to be created over another.
    AccessDenied,   ///< No permission, or a write to a table opened for reading.
    DiskFull,
    InputOutput,    ///< Any other failure that the operating system reports.
    Damaged,        ///< The file contradicts its format.
    Unsupported,    ///< The file is sound but uses something that this engine cannot read or keep up to date.
    Locked,         ///< Someone else held a lock for longer than `Options::LockWait`.
    Conflict,       ///< The row or the file is no longer the one that was read, or the batch was abandoned.
    BadDefinition,  ///< A field or tag definition that cannot be stored.
    BadValue,       ///< A number too wide for its field, or a date that does not exist.
    NoSuchField,
    NoSuchTag,
    NoSuchRecord,
};

/// The one exception of the engine. `what()` is "<file>: <problem>".
class Error : public std::runtime_error {
public:
    Error(ErrorKind kind, const std::filesystem::path& file, const std::string& problem)
        : std::runtime_error(file.string() + ": " + problem), kind_(kind), file_(file) {}

    ErrorKind Kind() const { return kind_; }
    const std::filesystem::path& Path() const { return file_; }

private:
    ErrorKind kind_;
    std::filesystem::path file_;
};

}  // namespace dbf
