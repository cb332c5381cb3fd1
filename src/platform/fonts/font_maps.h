#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

// Stored text names fonts that need not be installed. Two of them, "Symbol" and "Zorvane", are sign fonts: their
// text is a string of 8-bit codes. Screen and print both draw through these maps, so they show the same signs.

inline const QString kSymbolFontName = QStringLiteral("Symbol");
inline const QString kSignFontName = QStringLiteral("Zorvane");
/// The stored name of the family that the program's own windows are drawn in, Liberation Sans.
inline const QString kScreenFontName = QStringLiteral("Arial");

/// The installed families that draw the named font, best first. An unknown name stands for itself.
QStringList DrawingFamilies(const QString& fontName);

/// A font of `DrawingFamilies`, with size and style left to the caller.
QFont DrawingFont(const QString& fontName);

/// Whether text in this font is stored as codes that must pass through `DrawnText`. Names compare without case.
bool IsSignFont(const QString& fontName);

/// The Unicode character that draws a stored one. Ordinary fonts and codes without a sign give `stored` back.
QChar DrawnCharacter(const QString& fontName, QChar stored);

/// `DrawnCharacter` for every character; the length stays the same.
QString DrawnText(const QString& fontName, QString stored);

/// The stored character that the font draws as `drawn`, or nothing when the font has no such sign.
std::optional<QChar> StoredCharacter(const QString& fontName, QChar drawn);
