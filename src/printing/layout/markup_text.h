#pragma once

#include <QString>

/// Whether the text begins with the tag that makes its item run across the full width.
[[nodiscard]] bool HasOneColumnTag(QStringView markup);

/// The passage of a DBQ document under its "Document A:" label. Leading column and indent tags stay in front.
[[nodiscard]] QString AddDbqDocumentLabel(QString passage);
