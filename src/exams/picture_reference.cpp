/*
 * Finds picture numbers that stand between tags in a text; both functions walk the same matches,
 * so they agree on what a reference is.
 */
#include "exams/picture_reference.h"

namespace {

QRegularExpressionMatchIterator References(const QString& text) {
    static const QRegularExpression kNumberBetweenTags(u">([0-9]+)<"_qs);
    return kNumberBetweenTags.globalMatch(text.contains(u"<im") ? text : QString());
}

}  // namespace

QString PictureReferenceAt(const QString& text, int position) {
    for (const QRegularExpressionMatch& match : References(text)) {
        // In "<img>12<" the digits are at 5 and 6, so position 7 already lies outside.
        if (position >= match.capturedStart(1) && position < match.capturedEnd(1))
            return match.captured(1);
    }
    return {};
}

bool RefersToPicture(const QString& text, PictureId picture) {
    for (const QRegularExpressionMatch& match : References(text)) {
        if (match.captured(1).toInt() == picture.Number())
            return true;
    }
    return false;
}
