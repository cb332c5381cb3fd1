/*
 * Answers what a game asks about a question by reading the course's bank afresh on each call; the
 * class holds only references and caches nothing. Prepare is the one method that writes: it stores
 * a new problem in the course and points the play question at it, so it has to run before the
 * others are asked about that place. ReadAnswerOrders works apart from the class and brings the
 * orders a game holds into line with a bank.
 */
#include "game/play/game_questions.h"

#include "common/debug_log.h"
#include "database/open_course.h"
#include "database/rows/math_rows.h"
#include "database/rows/tree_rows.h"
#include "game/sound/spoken_question.h"
#include "game/storage/question_answers.h"
#include "questions/generated/expression_error.h"
#include "questions/generated/generated_questions.h"
#include "questions/generated/template_xml.h"

// The status is tested first, so the question is looked up only when the correct answer is not
// marked. A question with choices keeps the status it was given.
PanelStatus StatusShownToClass(const GameQuestions& questions, const PlayQuestion& question, PanelStatus status) {
    return !status.MarksCorrect() && questions.IsFreeResponse(question) ? PanelStatus::QuestionAlone() : status;
}

bool ReadAnswerOrders(GameState& game, const QuestionBank& bank) {
    bool changed = false;
    const auto read = [&](PlayQuestion& question) {
        // An empty order stays empty and is not counted as a change.
        if (question.IsBlank() || question.AnswerOrder.isEmpty())
            return;
        const std::optional<Question> stored = bank.Find(question.Id);
        // A question that the bank does not hold keeps its order as it stands.
        if (!stored)
            return;
        // Compared with the trimmed order, so one that differs only by spaces at its ends is
        // neither rewritten nor reported as changed.
        if (QString order = stored->AnswerOrderOf(question.AnswerOrder); order != question.AnswerOrder.trimmed()) {
            question.AnswerOrder = std::move(order);
            changed = true;
        }
    };
    if (Board* board = game.AsBoard()) {
        for (Category& column : board->Columns)
            for (BoardSlot& slot : column.Slots)
                read(slot.Question);
    } else if (Sequence* sequence = game.AsSequence()) {
        // Every version is read, not only the first, since each holds its own entries with their
        // own orders.
        for (QuestionGroup& group : sequence->Versions)
            for (PlayQuestion& question : group.Entries)
                read(question);
    }
    return changed;
}

int BankGameQuestions::AnswerCount(const PlayQuestion& question, int maxChoices) const {
    return question.IsBlank() ? 0 : ShownAnswerCount(course_.Bank(), question, maxChoices);
}

int BankGameQuestions::CorrectAnswer(const PlayQuestion& question) const {
    const std::optional<Question> found = question.IsBlank() ? std::nullopt : course_.Bank().Find(question.Id);
    // The place depends on the question's own order, so it must be asked for again once that order
    // changes. A blank question, one not in the bank and one with no correct place all give 10.
    return found ? found->CorrectPosition(question.AnswerOrder).value_or(10) : 10;
}

bool BankGameQuestions::IsFreeResponse(const PlayQuestion& question) const {
    const std::optional<Question> found = question.IsBlank() ? std::nullopt : course_.Bank().Find(question.Id);
    return found && found->IsFreeResponse();
}

bool BankGameQuestions::HasAnswerPictures(const PlayQuestion& question) const {
    const std::optional<Question> found = question.IsBlank() ? std::nullopt : course_.Bank().Find(question.Id);
    return found && found->HasAnswerPictures();
}

SpokenQuestion BankGameQuestions::Spoken(const PlayQuestion& question) const {
    return SpokenQuestionOf(course_.Bank(), question);
}

ReadingTimes BankGameQuestions::TimesOf(const PlayQuestion& question, const GameOptions& options) const {
    return question.IsBlank() ? ReadingTimes{} : CalculateReadingTimes(course_.Bank(), question, options);
}

bool BankGameQuestions::Prepare(PlayQuestion& question) {
    // A generated question is played as a fresh problem of its activity, stored as a question of its own, so that it
    // is shown and scored like any other and the place keeps it when the next generated place is played.
    const QuestionBank& bank = course_.Bank();
    // Blank and ordinary questions are ready as they stand, so this is success with nothing
    // changed.
    if (question.IsBlank() || !IsGeneratedQuestion(bank, question.Id))
        return true;
    const MathActivityId activityId = ActivityOfQuestion(course_, question.Id);
    std::optional<MathActivityRow> stored;
    for (const MathActivityRow& row : course_.TableOf<MathActivityRow>().Rows(MathActivityRow::ById, activityId))
        stored = row;
    // Without its activity no new problem can be made. The question has not been touched yet, so
    // the caller can still play it as it was.
    if (!stored)
        return false;
    int node = 0;
    // The first row in the classification tree decides where the new problem is filed, and later
    // rows are passed over. The node stays 0 when there is no such row.
    for (const ClassificationRow& row : course_.Classifications().Rows(ClassificationRow::ByQuestion, question.Id))
        if (node == 0 && row.Key.Tree == kClassificationTree)
            node = row.Key.Node;
    try {
        ProblemActivity activity = LoadActivityFromXml(stored->Xml);
        // One of the answers is the correct one, so a question with 4 answers asks for 3
        // distracters. The size is made an int before 1 is taken off, so an empty list gives -1,
        // raised to 0, rather than a huge unsigned number.
        const int distracters =
            std::max(static_cast<int>(ReadGeneratedQuestion(bank, question.Id).Answers.size()) - 1, 0);
        ExpressionEvaluator evaluator(random_);
        ProblemGenerator generator(evaluator);
        const GeneratedProblem problem = generator.GenerateFromActivity(activity, distracters, AnswerSorting::None);
        if (problem.IsEmpty())
            return false;
        // The first write to the question: each return of false above, and an ExpressionError
        // thrown while the problem is made, leaves it unchanged.
        question.Id = StorePlayedProblem(course_, activityId, problem, node, course_.UserMadeRange());
        // With no number left it is played from the question that the next problem made overwrites: the place can
        // show it only while it is asked.
        question.NotKept = question.Id == kImpromptuQuestionId;
        // The order, the count of answers shown and the status belonged to the problem before, and
        // would misplace or reveal answers of the new one.
        question.AnswerOrder.clear();
        question.AnswersShown = 0;
        question.Status = PanelStatus::QuestionAlone();
        return true;
    } catch (const ExpressionError& error) {
        // Only an ExpressionError becomes a plain false; any other exception goes on to the
        // caller.
        WriteDebugLog(u"A generated question could not be made: %1"_qs.arg(error.Description));
        return false;
    }
}
