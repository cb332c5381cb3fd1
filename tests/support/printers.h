/*
 * Writes Qt values as short text for GoogleTest's messages.
 */
#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <ostream>

// How GoogleTest shows Qt's strings in a failure.

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Unprintable bytes show as codes, a line break as %0A; the characters listed stay as they are.
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"' << bytes.toPercentEncoding(" <>=/:,[]").toStdString() << '"';
}

// A rectangle at 10,20 of 30 by 40 reads "10,20 30x40".
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}
