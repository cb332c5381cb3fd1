#pragma once

#include <QDate>

#include <vector>

#include "database/course_database.h"
#include "game/model/game_state.h"

// Questions the game writes into the course's bank, and exams it reads from the course's vault.

/// Adds a question of the teacher's own under a new id of the user-made range, with a description of its own
/// unless `question.Group` names one, and files it in the hidden exam "User Made Questions".
[[nodiscard]] QuestionId CreateUserQuestion(const CourseDatabase& course, Question question, QDate today);

/// Stores a captured picture as a question the class is polled on: the picture is copied into the course folder
/// under a picture number of the user-made range and `picture` is deleted. The question reads "Screenshot", has five
/// answers that are never shown and answer 1 as correct until the teacher says otherwise. Makes the node "Activity
/// Bar Questions" of the classification tree when it is missing. A blank `picture` gives a question without one.
[[nodiscard]] QuestionId StoreScreenshotQuestion(const CourseDatabase& course, const QString& picture, QDate today);

/// Sets the stored correct answer of a captured question: 1 to 5, or 10 when none is correct. A missing question
/// keeps nothing.
void StoreScreenshotAnswer(const CourseDatabase& course, QuestionId id, int correct);

/// The hidden exam that lists the teacher's own questions, created on first use.
[[nodiscard]] ExamId UserMadeQuestionsExam(const CourseDatabase& course, QDate today);

/// Appends the question to the exam, numbered one after the highest.
void AddQuestionToExam(const CourseDatabase& course, ExamId exam, QuestionId question);

/// The kinds of answer key entry a quick test scores.
enum class QuickTestKind { MultipleChoice = 1, TrueFalse = 5, ShortAnswer = 2 };

/// The stock question that scores a quick-test entry: multiple choice with the correct answer 1 to 5, true (1) or
/// false (2), or short answer. Creates the course's eight stock questions, on consecutive free ids, when they are
/// missing or incomplete.
[[nodiscard]] QuestionId QuickTestQuestionId(const CourseDatabase& course, QuickTestKind kind, int answer);

/// A vault exam as questions in play, with the version (from 1) of each.
struct ExamQuestions {
    std::vector<PlayQuestion> Questions;
    std::vector<int> Versions;  ///< Per question, from 1.
    int LargestAnswerCount = 0;
    bool Invalid = false;  ///< The exam has no questions: "Exam data invalid.".
};
/// Page breaks and type-9 items are passed over and the later question numbers close up; a number that no
/// question carries gets a blank place.
[[nodiscard]] ExamQuestions LoadExamQuestions(const CourseDatabase& course, ExamId exam);

/// Puts a vault exam's questions into a sequence game, each version in its own place order; false, changing
/// nothing, for an exam without questions.
[[nodiscard]] bool ReadExamIntoGame(const CourseDatabase& course, ExamId exam, GameState& game);

/// The message for an exam without questions.
[[nodiscard]] QString InvalidExamMessage(const QString& supportTelephone);

/// One saved exam or session as the load lists show it, newest first: "(3/9/2026)" and seven blanks before its name.
struct ListedItem {
    QString Caption;
    int Id = 0;
};
[[nodiscard]] std::vector<ListedItem> ListVaultExams(const CourseDatabase& course);
/// Every session of the course; each class lists them all.
[[nodiscard]] std::vector<ListedItem> ListSessions(const CourseDatabase& course);

/// A teacher's class in the saved-sessions tree: its section, followed by "  (No Sessions)" when there are none, and
/// its own sessions, newest first: those a student of the class answered in, and those nobody of any class answered in.
struct ListedClass {
    QString Caption;
    ClassId Id;
    std::vector<ListedItem> Sessions;
};
[[nodiscard]] std::vector<ListedClass> ListClassSessions(const CourseDatabase& course, UserId teacher);
