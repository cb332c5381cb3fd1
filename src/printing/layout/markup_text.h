#pragma once

#include <QString>

/// Wherever it stands in a text, it makes the item run across the full width.
inline const QString kOneColumnTag = u"<1column>"_qs;

[[nodiscard]] bool HasOneColumnTag(QStringView markup);

/// The passage of a DBQ document under its "Document A:" label. Leading column and indent tags stay in front.
[[nodiscard]] QString AddDbqDocumentLabel(QString passage);
