#include <gmock/gmock.h>

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

#include <cmath>

#include "database/open_course.h"
#include "database/rows/classroom_rows.h"
#include "database/rows/question_rows.h"
#include "game/model/game_state.h"
#include "game/storage/activity_text.h"
#include "journeys/classroom.h"
#include "questions/generated/generated_questions.h"

// A teacher builds a graded wall in the category editor from a topic of the course and a math question made on the
// spot, saves it, and the class plays it to its end: the made question is asked with numbers of its own, and scored
// by its own key.

namespace {

using enum ResponderKey;

constexpr int kStudents = 10;
constexpr int kTeams = 2;
const QString kName = u"Measures and a sum"_qs;

/// The value of an expression of whole numbers, + − × ÷ and brackets, as the order of operations has it.
class Arithmetic {
public:
    explicit Arithmetic(QString text) : text_(text.remove(u' ')) {}

    /// None when the text is not such an expression.
    std::optional<double> Value() {
        const std::optional<double> value = Sum();
        return at_ == text_.size() ? value : std::nullopt;
    }

private:
    std::optional<double> Sum() {
        std::optional<double> value = Product();
        while (value && at_ < text_.size() && (text_[at_] == u'+' || text_[at_] == u'-')) {
            const bool minus = text_[at_++] != u'+';
            const std::optional<double> next = Product();
            value = next ? std::optional(minus ? *value - *next : *value + *next) : std::nullopt;
        }
        return value;
    }

    std::optional<double> Product() {
        std::optional<double> value = Factor();
        while (value && at_ < text_.size() && (text_[at_] == u'×' || text_[at_] == u'÷')) {
            const bool divide = text_[at_++] == u'÷';
            const std::optional<double> next = Factor();
            value = next ? std::optional(divide ? *value / *next : *value * *next) : std::nullopt;
        }
        return value;
    }

    std::optional<double> Factor() {
        if (at_ < text_.size() && text_[at_] == u'(') {
            ++at_;
            const std::optional<double> value = Sum();
            if (at_ >= text_.size() || text_[at_++] != u')')
                return std::nullopt;
            return value;
        }
        const qsizetype start = at_;
        while (at_ < text_.size() && (text_[at_].isDigit() || text_[at_] == u'.'))
            ++at_;
        bool number = false;
        const double value = text_.mid(start, at_ - start).toDouble(&number);
        return number ? std::optional(value) : std::nullopt;
    }

    QString text_;
    qsizetype at_ = 0;
};

double Number(const QRegularExpressionMatch& match, int n) {
    return match.captured(n).toDouble();
}

/// The answer that a made question's own numbers give, from the kinds of question that the sample course's math
/// activities make; none for a text of another kind.
std::optional<double> AnswerFromItsNumbers(const QString& question) {
    static const QRegularExpression kEquation(u"^Solve for x: (\\d+)x \\+ (-?\\d+) = (-?\\d+)$"_qs);
    static const QRegularExpression kChange(u"buys (\\d+) .* at \\$([\\d.]+) each and pays with a \\$(\\d+) bill"_qs);
    static const QRegularExpression kEvaluate(u"^Evaluate: (.+)$"_qs);
    static const QRegularExpression kSquare(u"^What is the square of (\\d+)\\?$"_qs);
    static const QRegularExpression kTimes(u"^What is (\\d+) times (\\d+)\\?$"_qs);
    if (const auto match = kEquation.match(question); match.hasMatch())
        return (Number(match, 3) - Number(match, 2)) / Number(match, 1);
    if (const auto match = kChange.match(question); match.hasMatch())
        return Number(match, 3) - Number(match, 1) * Number(match, 2);
    if (const auto match = kEvaluate.match(question); match.hasMatch())
        return Arithmetic(match.captured(1)).Value();
    if (const auto match = kSquare.match(question); match.hasMatch())
        return Number(match, 1) * Number(match, 1);
    if (const auto match = kTimes.match(question); match.hasMatch())
        return Number(match, 1) * Number(match, 2);
    return std::nullopt;
}

/// The number in an answer such as "x = 4" or "$3.50".
double NumberIn(const QString& answer) {
    static const QRegularExpression kNumber(u"-?\\d+(\\.\\d+)?"_qs);
    return kNumber.match(answer).captured().toDouble();
}

/// The text without its markup, and with a plain minus for the printer's dashes.
QString PlainText(QString markup) {
    static const QRegularExpression kTags(u"<[^>]*>"_qs);
    return markup.remove(kTags).replace(u'–', u'-').replace(u'−', u'-').simplified();
}

int CountAnswers(const QuestionRow& question) {
    return int(std::ranges::count_if(question.Answers, [](const QuestionAnswer& answer) { return !answer.IsBlank(); }));
}

TEST(MadeQuestionArithmetic, ReadsTheKindsOfQuestionThatTheCoursesActivitiesMake) {
    const std::pair<QString, std::optional<double>> cases[] = {
        {PlainText(u"Solve for <i>x</i>: 8<i>x</i> + 2 = –46"_qs), -6},
        {u"Solve for x: 5x + -3 = 12"_qs, 3},
        {u"Ana buys 6 pencils at $3.00 each and pays with a $20 bill. How much change should Ana get back?"_qs, 2},
        {PlainText(u"Evaluate: (9 + 9) ÷ 2 − 4 × 2"_qs), 1},
        {u"Evaluate: 8 + 7 × 2"_qs, 22},
        {u"What is the square of 7?"_qs, 49},
        {u"What is 5 times 4?"_qs, 20},
        {u"Evaluate: (9 + 9"_qs, std::nullopt},
        {u"Which organ pumps blood?"_qs, std::nullopt},
    };
    for (const auto& [question, answer] : cases)
        EXPECT_EQ(AnswerFromItsNumbers(question), answer) << question.toStdString();
}

class BuiltBoard : public testing::Test {
protected:
    void OpenTheCategoryEditor() {
        room_.TeacherUntil(Enter, u"Activity menu: Select a Game at Question Wall"_qs);
        room_.TeacherUntil(Enter, u"Activity menu: Question Wall at Classic"_qs);
        room_.TeacherUntil(Down, u"Activity menu: Question Wall at Graded"_qs);
        room_.TeacherUntil(Enter, u"Activity menu: Graded Question Wall at Create"_qs);
        room_.Teacher(Enter);
        room_.Desktop().AwaitWindow(u"Quovlet! General Science Category Selection"_qs);
    }

    /// A column for Measurement and Data, where the course's calculations are, and on to its questions.
    void ChooseTheCategory() {
        // The tree has the keyboard: its top, then down to Working as a Scientist, open, and down to the topic.
        room_.Desktop().Press(u"Down Down Down Down Down Right Down Down"_qs);
        room_.Teacher(Key1);
        room_.Snap(u"built-category"_qs);
        room_.Desktop().Press(u"alt+s"_qs);
        room_.Desktop().AwaitWindow(u"Quovlet! Question Selection"_qs);
    }

    /// A question made from the topic's math activities, on the column's first place; the rest filled at random.
    void MakeAMathQuestionAndFillTheBoard() {
        // The window opens with the keyboard in the tree, where End chooses its last topic, Calculations, whose
        // activities make questions; else back through the controls at the foot until the tree has it. The buttons
        // on the way take no End.
        room_.Log().Skip();
        room_.Desktop().Press(u"End"_qs);
        for (int control = 0; room_.Log().Find(u"updating question count"_qs, 1500).isEmpty(); ++control) {
            if (control == 12)
                throw std::runtime_error("the tree never had the keyboard");
            room_.Log().Skip();
            room_.Desktop().Press(u"shift+Tab End"_qs);
        }
        room_.Snap(u"built-math-topic"_qs);
        room_.Desktop().Press(u"alt+g"_qs);
        room_.Desktop().AwaitWindow(u"Generated Questions Preview"_qs);
        room_.Desktop().Press(u"alt+g"_qs);
        // Select is offered once the question is made, and files it in the course.
        for (int attempt = 0; !MadeQuestion(1500); ++attempt) {
            if (attempt == 20)
                throw std::runtime_error("no question was made");
            room_.Desktop().Press(u"alt+s"_qs);
        }
        room_.Snap(u"built-generated"_qs);
        room_.Desktop().Press(u"alt+o"_qs);
        // The keyboard goes back to the selection that opened the window, not to the main window behind.
        room_.Desktop().AwaitWindow(u"Quovlet! Question Selection"_qs);
        // Out of the tree, which would take the digit as a search, and onto the first place.
        room_.Desktop().Press(u"Tab 1"_qs);
        room_.Desktop().Press(u"alt+a"_qs);
        room_.Answer(u"Would you like to have bonus questions in this activity?"_qs, u"alt+n"_qs);
        room_.Desktop().AwaitWindow(u"Quovlet! Question Selection"_qs);
        room_.Snap(u"built-filled"_qs);
    }

    void SaveTheBoard() {
        room_.Desktop().Press(u"alt+s"_qs);
        room_.Desktop().AwaitWindow(u"Quovlet!"_qs);
        room_.Desktop().Press(u"alt+f alt+n"_qs);  // to the database only
        room_.TypeTheName(kName);
        room_.Desktop().Press(u"Return"_qs);
        room_.Answer(u"Would you like to share this activity with other users?"_qs, u"alt+n"_qs);
        room_.Answer(u"Activity saved to database!"_qs, u"Return"_qs);
        room_.Desktop().Activate(u"Quovlet! Question Selection"_qs);
        room_.Desktop().Press(u"alt+n"_qs);
    }

    /// Whether the course holds a made question within `milliseconds`.
    bool MadeQuestion(int milliseconds) const {
        for (const QDeadlineTimer deadline(milliseconds);; QThread::msleep(50)) {
            const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
            const QuestionId first(course.UserMadeRange().First);
            if (course.Bank().Find(first) && IsGeneratedQuestion(course.Bank(), first))
                return true;
            if (deadline.hasExpired())
                return false;
        }
    }

    /// The question asked last, as the log has it once its answers are shown: a made one is made afresh as it
    /// opens.
    PlayQuestion Asked() {
        static const QRegularExpression kAsking(u"Play: asking (\\d+) in the order (\\d*)"_qs);
        PlayQuestion asked;
        for (auto match = kAsking.globalMatch(room_.Log().All()); match.hasNext();) {
            const QRegularExpressionMatch line = match.next();
            asked.Id = QuestionId(line.captured(1).toInt());
            asked.AnswerOrder = line.captured(2);
        }
        return asked;
    }

    /// Odd students answer right, even ones answer the next place.
    void PlayAQuestion(int row) {
        if (row > 1)
            room_.TeacherUntil(Down, u"Play: board column 1, row %1, stage 0"_qs.arg(row));
        room_.TeacherUntil(Enter, u", stage 1"_qs);
        room_.Snap(u"built-question-%1"_qs.arg(row));
        room_.TeacherUntil(Enter, u", stage 2"_qs);
        const PlayQuestion asked = Asked();
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        const QuestionRow stored = course.Bank().Get(asked.Id);
        const int right = asked.PlaceOfStored(stored.CorrectIndex.value() + 1);
        const int shown = CountAnswers(stored);
        room_.TeacherUntil(Enter, u", stage 3"_qs);
        std::vector<std::pair<int, ResponderKey>> answers;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            answers.emplace_back(keypad, AnswerKey(keypad % 2 == 1 ? right : right % shown + 1));
        room_.StudentsUntil(answers, u"Play: %1 answered"_qs.arg(kStudents));
        room_.TeacherUntil(Right, u", stage 7"_qs);
        room_.Snap(u"built-answer-%1"_qs.arg(row));
        room_.TeacherUntil(Right, u"FINISHED SAVING SESSION"_qs);
        room_.TeacherUntil(Enter, u", stage 0"_qs);
    }

    void EndTheGame() {
        room_.KeysUntilWindow(u"Escape"_qs, u"Quovlet!"_qs);
        room_.Log().Await(u"Message: Would you like to save this session and record its results"_qs);
        room_.Desktop().Press(u"alt+y"_qs);
        room_.Answer(u"Activity saved!"_qs, u"Return"_qs);
        room_.Log().Await(u"Screen state 3"_qs);
    }

    /// The board as the teacher saved it.
    std::optional<GameState> Saved() const {
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        for (const ActivityTemplateRow& row : course.TableOf<ActivityTemplateRow>().Rows()) {
            if (row.Name.trimmed() == kName)
                return ReadActivityText(row.Activity).Game;
        }
        return std::nullopt;
    }

    Classroom room_{kStudents};
};

TEST_F(BuiltBoard, AMadeMathQuestionIsPlayedWithItsNumbersAndScoredByItsKey) {
    std::optional<GameState> played;
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheCategoryEditor();
        ChooseTheCategory();
        MakeAMathQuestionAndFillTheBoard();
        SaveTheBoard();
        room_.SetUpTheWallForTeams(RoundTheTeams(kStudents, kTeams), kStudents);
        for (int row = 1; row <= 5; ++row)
            PlayAQuestion(row);
        played = room_.AwaitKeptGame([](const GameState& game) { return game.AsBoard()->Ended; });
        EndTheGame();
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"built-failed"_qs);
        throw;
    }

    const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
    const QuestionBank& bank = course.Bank();
    const std::optional<GameState> saved = Saved();
    ASSERT_TRUE(saved) << "the board was saved under its name";
    const Category& column = saved->AsBoard()->Columns[0];
    EXPECT_EQ(column.Title.trimmed(), u"Measurement and Data"_qs);
    const QuestionId made = column.Slots[0].Question.Id;
    ASSERT_TRUE(IsGeneratedQuestion(bank, made)) << made.Number();
    for (size_t row = 1; row < 5; ++row)
        EXPECT_FALSE(column.Slots[row].Question.IsBlank()) << "filled at random";

    // The made question was asked as a problem of its own, with numbers whose answer is its key.
    ASSERT_TRUE(played);
    const PlayQuestion& asked = played->AsBoard()->Columns[0].Slots[0].Question;
    EXPECT_NE(asked.Id, made) << "made afresh for the game";
    const QuestionRow question = bank.Get(asked.Id);
    const QString text = PlainText(question.Text);
    const std::optional<double> answer = AnswerFromItsNumbers(text);
    ASSERT_TRUE(answer) << text.toStdString();
    ASSERT_TRUE(question.CorrectIndex);
    const QString key = PlainText(question.Answers[*question.CorrectIndex].Text);
    EXPECT_NEAR(NumberIn(key), *answer, 0.051) << text.toStdString() << " has the key " << key.toStdString();

    // Each student was scored by that key.
    for (size_t row = 0; row < 5; ++row) {
        const PlayQuestion& place = played->AsBoard()->Columns[0].Slots[row].Question;
        for (int keypad = 1; keypad <= kStudents; ++keypad) {
            const Response& response = place.ResponseOf(keypad);
            EXPECT_NE(response.Answer, 0) << keypad << " on row " << row + 1;
            // An answer at once takes no time, which has no sign.
            if (keypad % 2 == 1)
                EXPECT_GE(response.Time, 0) << keypad << " on row " << row + 1;
            else
                EXPECT_LE(response.Time, 0) << keypad << " on row " << row + 1;
        }
    }
}

}  // namespace
