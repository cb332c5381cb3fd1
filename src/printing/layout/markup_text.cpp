#include "printing/layout/markup_text.h"

bool HasOneColumnTag(QStringView markup) {
    // Most texts hold no tag, and a search that ignores case is slow.
    return markup.contains(u'<') && markup.contains(kOneColumnTag, Qt::CaseInsensitive);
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
