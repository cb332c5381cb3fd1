/*
 * Lists the schemes that a user may choose in one pass over the stored rows, and corrects outdated
 * rows in the database on the way. Each added entry is ranked, and the best so far is selected. An
 * entry for unsaved settings comes last and takes the selection over.
 */
#include "printing/schemes/scheme_list.h"

#include "database/course_database.h"
#include "exams/current_exam.h"

namespace {

/// How good a choice a scheme is to start with.
enum class Rank { None, Shared, UsersDefault, OfExam, Wanted };

bool HasFormerSharedName(const PrintSchemeRow& row) {
    return row.Name == kSharedSchemeCaption || row.Name == u"(Default Printer Scheme)";
}

}  // namespace

PrintSchemeList ListPrintSchemes(const CourseDatabase& course, const PrintSchemeQuery& query) {
    PrintSchemeList list;
    Rank best = Rank::None;
    const auto add = [&](PrintSchemeId id, const QString& caption, Rank rank) {
        if (id == query.Wanted)
            rank = Rank::Wanted;
        // Among equal ranks the first entry stays selected. The test for an empty list lets even a
        // first entry of rank None be selected, so a list with entries has a selection.
        if (rank > best || list.Choices.empty()) {
            best = rank;
            list.Selected = static_cast<int>(list.Choices.size());
        }
        list.Choices.push_back({id, caption});
    };

    bool hasDefault = false;
    for (PrintSchemeRow& row : course.PrintSchemes().Rows()) {
        // Done before the tests below, so that a renamed row is listed as the shared scheme in the
        // same pass.
        if (HasFormerSharedName(row)) {
            row.Name = ExamPrintScheme::kDefaultName.toString();
            row.Owner = kSharedOwnerId;
            course.PrintSchemes().Update(row);
        }
        if (row.Name == ExamPrintScheme::kDefaultName && row.Owner == kSharedOwnerId) {
            add(row.Id, kSharedSchemeCaption, Rank::Shared);
        } else if (row.Name == ExamPrintScheme::kPrivateName) {
            if (row.Id == query.OfExam)
                add(row.Id, u"(Saved Scheme for this Exam)"_qs, Rank::OfExam);
        } else if (row.Owner == query.User) {
            if (row.IsDefault && std::exchange(hasDefault, true)) {
                row.IsDefault = false;
                course.PrintSchemes().Update(row);
            }
            if (row.IsDefault)
                add(row.Id, row.Name + kDefaultSchemeMark, Rank::UsersDefault);
            else
                add(row.Id, row.Name, Rank::None);
        }
    }

    if (query.Unsaved) {
        list.Selected = static_cast<int>(list.Choices.size());
        list.Choices.push_back({PrintSchemeId(), u"(Current Scheme)"_qs});
    }
    return list;
}
