#pragma once

#include <QTextCursor>

#include "platform/richtext/text_document.h"

/// The game editor's tag commands. Without a selection nothing happens. The selection, less the white space at its
/// ends, is wrapped in <tag> and its closing tag ("<box2>" closes with "</box>"), and the caret ends behind it. With
/// `toggle`, a selection that holds both the opening and the closing tag instead takes that tag out of the whole text.
void ToggleTagOnSelection(QTextCursor& cursor, const BaseFont& base, const QString& tag, bool toggle);
