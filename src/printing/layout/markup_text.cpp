#include "printing/layout/markup_text.h"

bool HasOneColumnTag(QStringView markup) {
    return markup.contains(kOneColumnTag, Qt::CaseInsensitive);
}

QString AddDbqDocumentLabel(QString passage) {
    qsizetype position = 0;
    for (const QStringView tags : {u"<1column><indent>", u"<indent><1column>", u"<1column>", u"<indent>"}) {
        if (passage.startsWith(tags)) {
            position = tags.size();
            break;
        }
    }
    return passage.insert(position, u"<b>Document <dbqdocnum>:</b>\r\n\r\n"_qs);
}
