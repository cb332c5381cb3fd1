/*
 * Lists the records of a transfer's source course that a user may pick for a custom backup.
 * ListBackupCandidates hands each kind to its own function, which reads the rows, drops what is
 * not to be offered and keeps the order in which they came. Questions are listed by number alone,
 * and their texts are read one at a time when asked for.
 */
#include "backup/custom/backup_candidates.h"

#include "common/wording.h"
#include "database/engine_errors.h"
#include "database/rows/classroom_rows.h"
#include "questions/markup/markup_text.h"

namespace {

using Candidates = std::vector<BackupCandidate>;

/// Sessions of classes from this number on are the gradebook's.
constexpr int kFirstGradebookClass = 10000;

Candidates Questions(const CourseDatabase& course, IdRange range) {
    Candidates found;
    for (const int id : TranslatingErrors([&] { return StoredIds(course, TableCode::Questions); })) {
        if (range.Contains(id))
            found.push_back({id});
    }
    return found;
}

Candidates Exams(const CourseDatabase& course) {
    Candidates found;
    for (const ExamRow& exam : course.Exams().Rows(ExamRow::ByDate))
        found.push_back({exam.Id.Number(), exam.Name + u"   "_qs + FormatDbDate(exam.Date)});
    return found;
}

Candidates Sessions(const CourseDatabase& course) {
    Candidates found;
    for (const SessionRow& session : course.TableOf<SessionRow>().Rows()) {
        // A session for which no class is found gets a default ClassId. Sessions of class 9999 are
        // still listed, those of class 10000 no longer.
        const ClassId playedBy = ClassOfSession(course, session.Id).value_or(ClassId());
        if (playedBy.Number() < kFirstGradebookClass)
            found.push_back({session.Id.Number(), session.Name, playedBy});
    }
    return found;
}

Candidates Classes(const CourseDatabase& course, const SignedOnUser& user) {
    Candidates found;
    for (const ClassRow& row : course.TableOf<ClassRow>().Rows()) {
        // An administrator gets the classes of every teacher, other users only their own.
        if ((user.IsAdministrator || row.Teacher == user.Id) && row.Id.Number() <= kClassIdRange.Last)
            found.push_back({row.Id.Number(), row.Section});
    }
    return found;
}

Candidates Students(const CourseDatabase& course, const SignedOnUser& user) {
    Candidates found;
    // Goes through Classes, so the same rule on teachers and class numbers holds for students, who
    // come grouped by class.
    for (const BackupCandidate& taught : Classes(course, user)) {
        for (const StudentRow& row : course.TableOf<StudentRow>().Rows(StudentRow::ByClass, ClassId(taught.Id)))
            found.push_back({row.Id.Number(), row.LastName.trimmed() + u", "_qs + row.FirstName.trimmed(), row.Class});
    }
    return found;
}

Candidates Activities(const CourseDatabase& course, const SignedOnUser& user) {
    Candidates found;
    // Goes by owner for administrators too, unlike Classes.
    for (const auto& activity : course.TableOf<ActivityTemplateRow>().Rows(ActivityTemplateRow::ByOwner, user.Id)) {
        if (!activity.Name.trimmed().isEmpty() && !activity.Name.startsWith(u'%'))
            found.push_back({activity.Id.Number(), activity.Name});
    }
    return found;
}

}  // namespace

Candidates ListBackupCandidates(const Transfer& transfer, TableCode kind, const SignedOnUser& user) {
    const CourseDatabase& course = transfer.Source();
    switch (kind) {
        case TableCode::Questions: return Questions(course, transfer.SelectableQuestionIds());
        case TableCode::Exams: return Exams(course);
        case TableCode::Sessions: return Sessions(course);
        case TableCode::Classes: return Classes(course, user);
        case TableCode::Students: return Students(course, user);
        case TableCode::Templates: return Activities(course, user);
        default: return {};
    }
}

QString QuestionCandidateText(const CourseDatabase& course, QuestionId id) {
    // A question that is not found gives an empty row, and so just its number and a colon.
    const QuestionRow question = course.Questions().Find(id).value_or(QuestionRow());
    QString text = id.Key() + u": "_qs + MarkupToListText(question.Text);
    int number = 0;
    for (const QuestionAnswer& answer : question.Answers) {
        // The first empty answer ends the list: with texts in answers 1, 2 and 4, only 1 and 2 are
        // shown.
        if (answer.Text.isEmpty())
            break;
        // The number is filled in before the answer is added, so a "%1" in the answer's text stays
        // as it is.
        text += u" %1) "_qs.arg(++number) + MarkupToListText(answer.Text);
    }
    return text;
}
