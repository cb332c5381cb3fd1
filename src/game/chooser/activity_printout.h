#pragma once

#include <QString>

#include <vector>

#include "game/model/game_state.h"
#include "printing/print_job.h"
#include "trees/node_questions.h"

class CourseDatabase;

// What the question chooser hands to the game's print window: the activity's questions as print requests.

/// The markup above the question in row `row` (1 to 5) of a board column: the column's title in a box when
/// `withTitle`, then the row's points, marked when the place is a bonus one.
[[nodiscard]] QString BoardQuestionHeading(const Category& column, int row, bool withTitle);

/// The questions of an activity, one request per version of a timeline test and one for any other activity.
struct ActivityPrintout {
    std::vector<PrintRequest> Versions;

    /// Whether any version holds a question.
    [[nodiscard]] bool IsEmpty() const;
};

/// A board column by column, each question under its heading. A column's title stands above its first filled place,
/// wherever that is.
[[nodiscard]] ActivityPrintout BoardPrintout(const Board& board);

/// Every version of a timeline test, or only the first of any other sequence, in place order. Blank places are left
/// out, and a question without an answer order prints its answers as stored, "12345".
[[nodiscard]] ActivityPrintout SequencePrintout(const Sequence& sequence, bool allVersions);

/// The activity as the game prints it: a board or a sequence.
[[nodiscard]] ActivityPrintout PrintoutOf(const GameState& game);

/// The questions in this order, without headings.
[[nodiscard]] ActivityPrintout QuestionListPrintout(const std::vector<QuestionId>& questions);

/// The teacher-made questions (from 20000 up) filed in the tree that `usable` accepts, by number, each once.
[[nodiscard]] std::vector<QuestionId> CollectUserMadeQuestions(const CourseDatabase& course, int tree,
                                                               const QuestionTest& usable = {});

/// Whether the question's text or passage holds something the teacher reads out.
[[nodiscard]] bool QuestionHasSpeakTag(const CourseDatabase& course, QuestionId question);

/// Whether any question of the activity, in any version, is such a dictation question.
[[nodiscard]] bool HasDictationQuestion(const CourseDatabase& course, const GameState& game);

/// The number of answer choices that the print shows: the activity's limit, with 5 for none (below 2).
[[nodiscard]] int PrintedAnswerChoices(int mostAnswers);
