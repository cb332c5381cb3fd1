/*
 * Turns a board, a sequence or a plain list of questions into print requests. PrintoutOf picks
 * BoardPrintout or SequencePrintout by what the game holds; both leave out blank places and build
 * their entries through PrintedEntry, so a missing answer order gets the same default. The
 * remaining functions look questions up in the course, to collect user-made ones or to find a
 * speak tag.
 */
#include "game/chooser/activity_printout.h"

#include <set>

#include "database/course_database.h"

namespace {

constexpr int kFirstUserQuestion = 20000;

/// A question of the activity as the print engine takes it: only its id and answer order count there.
SelectedQuestion PrintedEntry(const PlayQuestion& question) {
    return {.Id = question.Id, .AnswerOrder = question.AnswerOrder.isEmpty() ? u"12345"_qs : question.AnswerOrder};
}

PrintRequest VersionRequest(const QuestionGroup& group, int version) {
    PrintRequest request;
    request.Version = version;
    for (const PlayQuestion& question : group.Entries) {
        if (!question.IsBlank())
            request.Entries.push_back(PrintedEntry(question));
    }
    return request;
}

bool ContainsSpeakTag(const QString& markup) {
    return markup.contains(u"<speak>"_qs, Qt::CaseInsensitive);
}

}  // namespace

QString BoardQuestionHeading(const Category& column, int row, bool withTitle) {
    QString heading;
    if (withTitle)
        heading = u"\r\n<box><b>%1</b></box>\r\n"_qs.arg(column.Title.trimmed());
    // The row sets the points, so row 3 reads 300 Points. The bold tag opened here is closed in
    // the last line, which puts the bonus mark inside it.
    heading += u"\r\n<b>%1 Points"_qs.arg(row * 100);
    if (column.Slots.at(static_cast<size_t>(row - 1)).Bonus != 0)
        heading += u" <i>(Bonus!)</i>"_qs;
    return heading + u":</b>"_qs;
}

bool ActivityPrintout::IsEmpty() const {
    // True when no version holds an entry, and so also for a printout without versions.
    return std::ranges::all_of(Versions, [](const PrintRequest& request) { return request.Entries.empty(); });
}

ActivityPrintout BoardPrintout(const Board& board) {
    PrintRequest request;
    for (int column = 1; column <= board.CategoryCount(); ++column) {
        const Category& category = board.Columns.at(static_cast<size_t>(column - 1));
        // Set once a question of the column has been printed, so when the first filled place
        // repeats an earlier question, the title goes to the next one that prints.
        bool titled = false;
        for (int row = 1; row <= 5; ++row) {
            const PlayQuestion& question = category.Slots.at(static_cast<size_t>(row - 1)).Question;
            if (question.IsBlank())
                continue;
            // A question that stands twice on the board prints once, under its first heading.
            if (request.Headings.contains(question.Id))
                continue;
            request.Entries.push_back(PrintedEntry(question));
            request.Headings[question.Id] = BoardQuestionHeading(category, row, !titled);
            titled = true;
        }
    }
    return {{std::move(request)}};
}

ActivityPrintout SequencePrintout(const Sequence& sequence, bool allVersions) {
    ActivityPrintout printout;
    const int count = allVersions ? static_cast<int>(sequence.Versions.size()) : 1;
    for (int version = 0; version < count; ++version)
        printout.Versions.push_back(VersionRequest(sequence.Versions.at(static_cast<size_t>(version)), version));
    // With all versions asked for and none stored, one empty request is added so that the list has
    // a first element.
    if (printout.Versions.empty())
        printout.Versions.emplace_back();
    return printout;
}

ActivityPrintout PrintoutOf(const GameState& game) {
    if (const Board* board = game.AsBoard())
        return BoardPrintout(*board);
    // A game that is not a board must hold a sequence here, as the pointer is used without a test.
    return SequencePrintout(*game.AsSequence(), game.Kind == ActivityKind::Timeline);
}

ActivityPrintout QuestionListPrintout(const std::vector<QuestionId>& questions) {
    PrintRequest request;
    for (QuestionId id : questions)
        request.Entries.push_back({.Id = id, .AnswerOrder = u"12345"_qs});
    return {{std::move(request)}};
}

std::vector<QuestionId> CollectUserMadeQuestions(const CourseDatabase& course, int tree, const QuestionTest& usable) {
    std::set<QuestionId> found;
    for (const ClassificationRow& row : course.Classifications().Rows(ClassificationRow::ByTreeAndQuestion, tree)) {
        // A question can be filed in several rows; the set drops the repeats and gives the sorted
        // order. Rows whose question is not in the bank are passed over.
        if (row.Question.Number() >= kFirstUserQuestion && !found.contains(row.Question) &&
            course.Bank().Contains(row.Question) && Accepts(usable, row.Question))
            found.insert(row.Question);
    }
    return {found.begin(), found.end()};
}

bool QuestionHasSpeakTag(const CourseDatabase& course, QuestionId question) {
    const std::optional<Question> found = course.Bank().Find(question);
    // A question missing from the bank counts as having no tag.
    return found && (ContainsSpeakTag(found->Text) || ContainsSpeakTag(found->Description.Text));
}

bool HasDictationQuestion(const CourseDatabase& course, const GameState& game) {
    return std::ranges::any_of(game.AllQuestions(), [&course](const PlayQuestion* question) {
        return !question->IsBlank() && QuestionHasSpeakTag(course, question->Id);
    });
}

int PrintedAnswerChoices(int mostAnswers) {
    // 0 and 1 give 5; 2 and above are used as they are.
    return mostAnswers < 2 ? 5 : mostAnswers;
}
