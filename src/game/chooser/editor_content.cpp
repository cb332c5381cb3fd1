/*
 * Turns the boxes of the question editor into something that can be stored, and a stored question
 * back into boxes, without touching widgets or the database. ContentOfQuestion unpacks a question.
 * Before a save, CompactAnswers closes the gaps in place and decides whether the save may go on,
 * and TypeOfContent derives the type from the filled boxes. A box counts as empty when nothing is
 * left after trimming, so text and picture answers share one compaction.
 */
#include "game/chooser/editor_content.h"

namespace {

/// Moves entry `from` into the empty place `to`; the mark follows it, and a mark on the empty place goes.
template <typename Entries>
void MoveUp(Entries& entries, std::optional<int>& mark, int to, int from) {
    // The exchange leaves a default entry at `from`, so the answer is held once and its old box
    // reads as empty when the loop in `Compact` gets there.
    entries[static_cast<size_t>(to)] = std::exchange(entries[static_cast<size_t>(from)], {});
    if (mark == from)
        mark = to;
    else if (mark == to)
        mark.reset();
}

/// Compacts the entries that `filled` accepts; the number of entries, or -1 when even the first is missing.
template <typename Entries, typename Filled>
int Compact(Entries& entries, std::optional<int>& mark, Filled filled) {
    // With A, empty, C, empty, E and the mark on 2, C moves to 1 and takes the mark along, then E
    // moves from 4 to 2. Place 3 finds nothing later, so the result is 3.
    const int size = static_cast<int>(entries.size());
    int count = 0;
    for (int place = 0; place < size; ++place) {
        if (!filled(entries[static_cast<size_t>(place)])) {
            int later = place + 1;
            while (later < size && !filled(entries[static_cast<size_t>(later)]))
                ++later;
            // Nothing filled remains, and `count` equals `place` here; at place 0 that means no
            // entry at all.
            if (later == size)
                return place == 0 ? -1 : count;
            MoveUp(entries, mark, place, later);
        }
        ++count;
    }
    return count;
}

}  // namespace

std::optional<int> EditorContent::Mark() const {
    switch (Panel) {
        case AnswerPanel::Pictures: return PictureMark;
        case AnswerPanel::MediaOnly: return MediaMark;
        case AnswerPanel::Text: break;
    }
    return TextMark;
}

// Only white space is blank; markup made of nothing but tags counts as filled.
bool IsBlankMarkup(QStringView markup) {
    return markup.trimmed().isEmpty();
}

AnswerCheck CompactAnswers(EditorContent& content, bool storedAsMediaOnly) {
    AnswerCheck check;
    switch (content.Panel) {
        case AnswerPanel::Text:
            check.Count = Compact(content.Answers, content.TextMark,
                                  [](const QString& answer) { return !IsBlankMarkup(answer); });
            if (check.Count < 0)
                return {-1,
                        u"You must have at least one answer for this question. If this is a free response "
                        "question, please put the correct answer in the first answer field."_qs};
            break;
        case AnswerPanel::Pictures:
            check.Count = Compact(content.Pictures, content.PictureMark,
                                  [](const PictureAnswer& picture) { return !IsBlankMarkup(picture.File); });
            if (check.Count < 0) {
                // Returns ahead of the mark check below, so this case needs no correct answer
                // either.
                if (storedAsMediaOnly)
                    return {0, {}};
                return {-1, u"You MUST have at least one answer before saving this question."_qs};
            }
            break;
        case AnswerPanel::MediaOnly:
            if (IsBlankMarkup(content.Media.File))
                return {-1, u"You must select a media file for this question"_qs};
            check.Count = 4;
            break;
    }
    // After compaction a lone answer sits in box 0, so the mark is set there, replacing even
    // kNoAnswerMark.
    if (check.Count == 1)
        content.TextMark = 0;
    // kNoAnswerMark is a value and passes; only a panel where nothing was chosen is refused.
    if (!content.Mark())
        return {-1, u"You MUST select a correct answer before saving this question."_qs};
    return check;
}

EditorContent ContentOfQuestion(const Question& question, const QString& mediaFile,
                                const std::array<QString, kPictureAnswerCount>& pictureFiles) {
    EditorContent content;
    content.Text = question.Text;
    content.Description = question.Description.Text;
    for (size_t index = 0; index < content.Answers.size(); ++index)
        content.Answers[index] = question.Answers[index].Text;

    const int mark = question.CorrectIndex.value_or(kNoAnswerMark);
    content.TextMark = mark;
    content.MediaMark = mark;
    // Text has five answers and pictures four, so a stored mark of 4 has no picture box and
    // becomes "No Answer".
    content.PictureMark = mark < kPictureAnswerCount ? mark : kNoAnswerMark;

    const bool hasMedia = !question.Description.Picture.IsBlank();
    if (hasMedia) {
        content.Media.Kind = question.Media == MediaType::None ? MediaKind::Picture : ToMediaKind(question.Media);
        content.Media.File = mediaFile;
    }
    // Answer pictures decide first: a question that has them opens on the picture panel even when
    // its type is media only.
    if (question.HasAnswerPictures()) {
        content.Panel = AnswerPanel::Pictures;
        for (size_t index = 0; index < content.Pictures.size(); ++index)
            content.Pictures[index].File = pictureFiles[index];
    } else if (hasMedia && question.EffectiveType() == QuestionType::MediaOnly) {
        content.Panel = AnswerPanel::MediaOnly;
    }
    return content;
}

QuestionType TypeOfContent(const EditorContent& content) {
    if (content.Panel == AnswerPanel::MediaOnly)
        return QuestionType::MediaOnly;
    // Exactly one filled box gives a short answer; none at all still counts as multiple choice.
    const auto written =
        content.Panel == AnswerPanel::Pictures
            ? std::ranges::count_if(content.Pictures, [](const PictureAnswer& p) { return !IsBlankMarkup(p.File); })
            : std::ranges::count_if(content.Answers, [](const QString& a) { return !IsBlankMarkup(a); });
    return written == 1 ? QuestionType::ShortAnswer : QuestionType::MultipleChoice;
}
