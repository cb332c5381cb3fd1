#pragma once

#include <QString>

#include <stdexcept>
#include <string>

/// A failure of the expression language, of a template or of a generated problem. Errors pass outward through the
/// routines that trap them, and each adds a numbered line to the source and the description, innermost first, so that
/// the message shows the whole way down to the first failure.
class ExpressionError : public std::runtime_error {
public:
    ExpressionError(qint64 number, QString source, QString description)
        : std::runtime_error(std::string()),
          Number(number),
          Source(std::move(source)),
          Description(std::move(description)) {}

    /// The description, converted when asked for: most errors are caught and passed on or dropped unread.
    const char* what() const noexcept override {
        what_ = Description.toStdString();
        return what_.c_str();
    }

    qint64 Number;
    QString Source;
    QString Description;

private:
    mutable std::string what_;
};

/// The evaluator's own failures.
inline constexpr qint64 kEvaluatorError = 0x800404D2;
/// Failures of the template reader, the images and the display.
inline constexpr qint64 kTemplateError = 0x80040200;

/// The arithmetic failures, with the numbers and wording that a template author knows from the old run time.
enum class MathFault {
    InvalidArgument = 5,
    Overflow = 6,
    SubscriptOutOfRange = 9,
    DivisionByZero = 11,
    TypeMismatch = 13
};

[[noreturn]] void ThrowMathFault(MathFault fault);
