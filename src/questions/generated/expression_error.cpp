/*
 * Throws arithmetic faults as ExpressionError, numbered by enumerator value: DivisionByZero gives
 * 11.
 */
#include "questions/generated/expression_error.h"

namespace {

QString Wording(MathFault fault) {
    switch (fault) {
        case MathFault::InvalidArgument: return u"Invalid procedure call or argument"_qs;
        case MathFault::Overflow: return u"Overflow"_qs;
        case MathFault::SubscriptOutOfRange: return u"Subscript out of range"_qs;
        case MathFault::DivisionByZero: return u"Division by zero"_qs;
        case MathFault::TypeMismatch: return u"Type mismatch"_qs;
    }
    return {};
}

}  // namespace

void ThrowMathFault(MathFault fault) {
    // The source starts empty, so only a non-empty wording makes NestedError extend this error and
    // keep its number instead of starting a chain numbered 1.
    throw ExpressionError(static_cast<int>(fault), {}, Wording(fault));
}
