#pragma once

#include <QByteArray>

#include "platform/richtext/rich_text.h"

/// A whole RTF document, for the clipboard or a file that a word processor opens. Pictures are embedded and signs are
/// written as Unicode, so it needs nothing from this computer. The base font serves text that names none.
QByteArray WriteRtf(const RichText& text, const QString& baseFont = u"Times New Roman"_qs, int baseSize = 12);
