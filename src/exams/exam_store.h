#pragma once

#include <QDate>

#include <optional>

#include "database/rows/exam_rows.h"
#include "database/signed_on_user.h"
#include "exams/current_exam.h"

class CourseDatabase;

/// One version of a stored exam, as the Vault lists it.
struct StoredExamLine {
    ExamId Id{};
    QString Name{};
    QDate Date{};
    int Version = 0;
    bool HasVersions = false;            ///< The exam has other versions too.
    bool HasScrambledAnswers = false;    ///< In any version.
    bool HasScrambledQuestions = false;  ///< Some version orders its questions otherwise than another.

    /// The name, with " (v2)" behind it when there are several versions.
    QString Title() const;
    bool operator==(const StoredExamLine&) const = default;
};

/// One version of a stored exam, read against the bank.
struct StoredExam {
    ExamEntries Entries{};
    std::vector<ShortAnswerEntry> ShortAnswers{};
    std::vector<QuestionId> Missing{};  ///< No longer in the bank, and so not among the entries.
};

/// The exams saved in a course; see docs/exams.md. A cheap handle, valid as long as the course. Failures throw
/// DatabaseError. The questions of an exam change all at once or not at all, whenever the program is stopped.
class ExamStore {
public:
    static constexpr int kMaxNameLength = 50;
    static constexpr int kMaxQuestionNumber = 999;

    explicit ExamStore(const CourseDatabase& course) : course_(&course) {}

    // Reading

    std::optional<ExamRow> Find(ExamId id) const;
    std::optional<ExamRow> Find(const QString& name, QDate date) const;
    /// Everybody's exams, newest first; of one day, the higher id first.
    std::vector<ExamRow> All() const;
    /// A line per version of the user's own and the shared exams, or of all exams. Newest first.
    std::vector<StoredExamLine> List(UserId user, bool everyones) const;

    /// The rows of all versions, in stored order.
    std::vector<ExamQuestionRow> Rows(ExamId id) const;
    bool HasQuestions(ExamId id) const;
    /// In the order first met; none for an exam without questions.
    std::vector<int> Versions(ExamId id) const;
    /// The version to work on when none was chosen.
    int FirstVersion(ExamId id) const;
    /// In the order of the question numbers.
    StoredExam Read(ExamId id, int version) const;

    /// Makes that version the current exam, which takes the name of the stored print scheme unless it is set to the
    /// current options. Returns the questions that are no longer in the bank.
    std::vector<QuestionId> Retrieve(ExamId id, int version, CurrentExam& exam) const;

    /// The name, on request with " [date]"; "[New Exam]" when there is no such exam.
    QString NameOf(ExamId id, bool withDate = false) const;
    /// How windows call the current exam: "New Exam" while it is empty, else its dated name and version.
    QString CaptionOf(const CurrentExam& exam) const;

    /// Where the exam came from, in words; empty when that is not known.
    QString Source(ExamId id) const;

    // Writing

    /// An empty text removes it.
    void SetSource(ExamId id, const QString& source) const;

    /// Stores a new exam under a new id. The rows' own ids and exam are filled in here.
    ExamId Create(ExamRow exam, std::vector<ExamQuestionRow> rows = {}) const;
    /// Replaces the rows of one version, or without one all rows.
    void ReplaceRows(ExamId id, std::optional<int> version, std::vector<ExamQuestionRow> rows) const;
    void AppendRows(ExamId id, std::vector<ExamQuestionRow> rows) const;

    /// The exam then belongs to `owner`. False when it is gone.
    [[nodiscard]] bool Rename(ExamId id, const QString& name, QDate date, UserId owner) const;
    /// The exam itself goes with its last version.
    void DeleteVersion(ExamId id, int version) const;
    /// Numbers each version from `first`, in its order. False, changing nothing, when the numbers would not fit.
    [[nodiscard]] bool Renumber(ExamId id, int first) const;

    /// Makes each question name the last exam that holds it.
    void RepairQuestionLinks() const;

    const CourseDatabase& Course() const { return *course_; }

private:
    const CourseDatabase* course_;
};

/// The row that stores an entry, still without its own id and exam.
ExamQuestionRow MakeExamQuestionRow(const SelectedQuestion& entry, const std::optional<ShortAnswerEntry>& space,
                                    int version);

/// What is stored for a question that was given no answer order.
QString FallbackAnswerOrder(int answerCount);
