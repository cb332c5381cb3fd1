#pragma once

#include <QString>

// Numbers in stored and typed text. Nothing here depends on the locale.

/// The number that `text` starts with, after any white space: "75%" is 75, "-1.5e2x" is -150, "x" is 0.
double LeadingNumber(QStringView text);

/// LeadingNumber rounded half to even.
int LeadingInteger(QStringView text);

/// The nearest whole number, halves going to the even one; held to the range of `int`.
int RoundHalfToEven(double value);

/// `value` with zeros in front up to `width` digits.
QString ZeroPadded(qint64 value, int width);
