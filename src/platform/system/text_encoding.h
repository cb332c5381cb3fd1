#pragma once

#include <QByteArray>
#include <QString>

// Tables and the suite's own files hold Windows-1252 text with CR LF. All 256 bytes survive a round trip.

QString FromWindows1252(QByteArrayView bytes);

/// A character that does not fit becomes '?'; check what a user typed with CharactersOutsideWindows1252 first.
QByteArray ToWindows1252(QStringView text);

/// The characters of `text` that cannot be stored, each once, in order; empty when all fit.
QString CharactersOutsideWindows1252(QStringView text);

/// `text` with every line break (CR LF, LF or a lone CR) written as CR LF.
QString WithCrLf(QString text);

/// `text` with every line break written as LF.
QString WithLf(QString text);
