#pragma once

#include <QStringList>

#include <array>
#include <optional>

#include "questions/markup/display_markup.h"
#include "questions/markup/editor_markup.h"

// Questions for a word processor. Pass the result to WriteRtf or CopyToClipboard.

/// Markup as it reads outside the suite: formatted, fractions with a slash, <page> as a page break, <square> as "?",
/// and no indent, box, centre, keep or column tags. With a loader, picture tags become their pictures.
RichText DocumentTextFromMarkup(const QString& markup, const EditorSettings& settings = {},
                                const PictureLoader& pictures = {});

/// The picture at its printed size, 300 dots an inch, in a paragraph of its own; empty for a null picture.
RichText PictureParagraph(const QImage& picture);

/// A whole question as the editor holds it. Texts are markup; a null picture is none.
struct QuestionToCopy {
    struct Answer {
        QString Text{};
        QImage Picture{};  ///< Takes the place of the text.
    };

    /// Put before the description of a group question: the course's "GroupHeaderSingle".
    std::optional<QString> GroupHeader{};
    QString Description{};
    QImage Picture{};
    QString Text{};
    std::array<Answer, 5> Answers{};
    std::array<QString, 5> Letters = {u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs, u"E"_qs};
    QString LabelPrefix = u"("_qs;
    QString LabelSuffix = u")"_qs;
    std::optional<int> CorrectIndex{};
    QStringList Standards{};  ///< One line each; listed only with a correct answer.
};

inline const QString kDefaultGroupHeaderSingle = QStringLiteral("Base your answer to the following question on");

RichText QuestionDocument(const QuestionToCopy& question, const EditorSettings& settings = {});

/// Leaves QuestionDocument on the clipboard.
void CopyEntireQuestion(const QuestionToCopy& question, const EditorSettings& settings = {});
