/*
 * Turns the expected answer's markup into an ordered list of pieces, each a box to type in or
 * literal text. All three forms of answer are first cut into strings in which the mark "{!}"
 * stands for a box; one closing loop then strips the mark, builds the pieces and picks the
 * instruction.
 */
#include "questions/display/panel/typed_answer.h"

#include "questions/markup/markup_text.h"

namespace {

const QString kBox = u"{!}"_qs;

QStringList NonBlankParts(const QString& text, const QString& separator) {
    QStringList parts;
    for (const QString& part : text.split(separator)) {
        if (!part.trimmed().isEmpty())
            parts << part;
    }
    return parts;
}

QString RoundingInstruction(const QString& value) {
    // Counts the characters after the point: "3.25" has 4 with the point at 1, so 4 - 1 - 1 = 2
    // places.
    const qsizetype point = value.indexOf(u'.');
    const qsizetype places = value.size() - point - 1;
    return u"Round your answer to %1 %2"_qs.arg(places).arg(places == 1 ? u"place."_qs : u"places."_qs);
}

}  // namespace

QStringList TypedAnswer::Expected() const {
    QStringList values;
    for (const Piece& piece : Pieces) {
        if (piece.Box)
            values << piece.Text;
    }
    return values;
}

TypedAnswer CutTypedAnswer(const QString& expected) {
    TypedAnswer answer;
    QStringList parts;
    const bool fraction = expected.contains(u"<frac>"_qs, Qt::CaseInsensitive);
    if (!fraction && expected.contains(u"<answerValue>"_qs, Qt::CaseInsensitive)) {
        QString text = expected;
        // "<answerValue>3.25</answerValue> cm" becomes "{delim}{!}3.25{delim} cm", which splits
        // into the box "3.25" and the literal " cm".
        text.replace(u"<answerValue>"_qs, u"{delim}"_qs + kBox, Qt::CaseInsensitive);
        text.replace(u"</answerValue>"_qs, u"{delim}"_qs, Qt::CaseInsensitive);
        parts = NonBlankParts(RemoveMarkupTags(text), u"{delim}"_qs);
    } else if (!fraction) {
        QString text = expected;
        for (const QChar sign : {u'$', u',', u'%'})
            text.remove(sign);
        parts << kBox + text;
    } else {
        QString text = expected;
        // A whole number before the fraction is cut off as well, so three and a half gives the
        // boxes 3, 1 and 2.
        for (const QString& joint : {u"<frac><sup>"_qs, u"</sup><sub>"_qs, u"</sub></frac>"_qs, u"</sub><frac>"_qs})
            text.replace(joint, u"{BRAK}"_qs, Qt::CaseInsensitive);
        for (QString part : NonBlankParts(text, u"{BRAK}"_qs)) {
            part.remove(u"<answerValue>"_qs, Qt::CaseInsensitive);
            part.remove(u"</answerValue>"_qs, Qt::CaseInsensitive);
            parts << kBox + part;
        }
        answer.Fraction = true;
        answer.Instruction = u"Enter your answer in reduced form."_qs;
    }
    for (const QString& part : parts) {
        const bool box = part.contains(kBox);
        QString text = part;
        text.remove(kBox);
        // The last box with a decimal point decides, and replaces the reduced-form instruction.
        if (box && text.contains(u'.'))
            answer.Instruction = RoundingInstruction(text);
        answer.Pieces.push_back({.Box = box, .Text = box ? text.trimmed() : text});
    }
    return answer;
}
