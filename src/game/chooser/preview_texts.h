#pragma once

#include <QStringList>

#include <optional>

#include "questions/markup/display_markup.h"

struct Question;

// The words of the chooser's preview that follow from the question shown.

/// "Catalog # 1234".
[[nodiscard]] QString CatalogCaption(int number);

/// The difficulty's name, empty for none; nothing for a value without a name, which leaves the caption as it was.
[[nodiscard]] std::optional<QString> DifficultyCaption(int difficulty);

/// "Correct Answer: 3", or "No Correct Answer Given" for a question without a scored answer.
[[nodiscard]] QString CorrectAnswerCaption(const Question& question);

/// What the speak button reads: the question's plain text, then, unless the answers are shown one by one, each of
/// the first `answers` answers as shown (in `answerOrder`, such as "3142"; empty for the stored order), labelled in
/// `style`, as "Answer B) : Paris".
[[nodiscard]] QStringList SpokenPreviewTexts(const Question& question, int answers, bool oneByOne,
                                             DisplayLabelStyle style, QStringView answerOrder = {});
