#pragma once

#include "database/question.h"

class QuestionBank;

/// Where a passage's picture is shown, as far as the wording of the question depends on it.
enum class PicturePlacement { Below, Right, Above };

enum class AnswerDisplay { Hidden, Shown, CorrectInBold };

struct QuestionMarkupOptions {
    QString AnswerOrder{};  ///< Such as "31524"; empty for the stored order.
    AnswerDisplay Answers = AnswerDisplay::Shown;
    int MostAnswers = 0;  ///< Shows only the first so many; 0 for all.
    PicturePlacement Placement = PicturePlacement::Below;
    bool SharesDescription = false;  ///< See QuestionBank::IsGrouped.
    bool HideDictation = false;      ///< For a class, which must not see what the teacher reads out.
};

/// One markup text of the description, the question and its text answers.
QString QuestionMarkup(const Question& question, const QuestionMarkupOptions& options = {});

/// The text with its first "below" changed to where the picture really is.
QString AdaptPlacementWord(QString text, PicturePlacement placement);

/// The question's text for a list; see MarkupToListText and ShortenedListText. Empty when there is no such question.
QString QuestionListText(const QuestionBank& bank, QuestionId id, bool shorten = false);
