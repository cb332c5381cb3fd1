/*
 * Finds the number around a text position by testing the position against each run of digits
 * enclosed by tags.
 */
#include "testmaker/editor/picture_reference.h"

QString PictureReferenceAt(const QString& text, int position) {
    if (!text.contains(u"<im"))
        return {};
    static const QRegularExpression kNumberBetweenTags(u">([0-9]+)<"_qs);
    for (const QRegularExpressionMatch& match : kNumberBetweenTags.globalMatch(text)) {
        // The end is exclusive: in ">42<" positions 1 and 2 give "42", and 3 gives nothing.
        if (position >= match.capturedStart(1) && position < match.capturedEnd(1))
            return match.captured(1);
    }
    return {};
}
