#pragma once

#include <QString>

#include <stdexcept>

/// Something went wrong that the caller cannot be expected to handle. The message is a sentence for the user that
/// names the file, table or action; it is shown once, where the command began.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/// The message of any exception, ours or a library's.
inline QString MessageOf(const std::exception& error) {
    return QString::fromUtf8(error.what());
}
