#pragma once

#include <QByteArray>

#include "platform/richtext/rich_text.h"

/// The body of an RTF document with its fonts, sizes, character styles, indents, list labels and pictures. Table
/// cells end in a tab and rows in a paragraph break. A damaged document gives what could be read, and anything that
/// is not RTF gives the empty text.
RichText ReadRtf(const QByteArray& rtf);
