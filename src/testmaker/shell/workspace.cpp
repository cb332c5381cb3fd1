#include "testmaker/shell/workspace.h"

#include "common/installation.h"
#include "database/database_error.h"
#include "printing/schemes/option_rules.h"
#include "printing/schemes/scheme_list.h"
#include "printing/schemes/scheme_store.h"

Workspace::Workspace(const Installation& installation, const CourseRecord& course, SignedOnUser user,
                     const Clock& clock, QString& imageFolder)
    : Home(installation),
      ImageFolder(imageFolder),
      User(std::move(user)),
      Course(installation, course),
      Exams{Course, User, Exam, clock},
      Autosave(Exams),
      Printing(StartingPrintSettings(installation)) {
    ShowWhatANewExamPrintsWith();
    // A stored exam is to print as it was stored.
    QObject::connect(&Exam, &CurrentExam::Loaded, &Exam, [this] {
        ReturnToOneVersion(Printing);
        Printing.Order = QuestionOrder::AsIs;
        if (Printing.Answers == AnswerOrdering::Scramble)
            Printing.Answers = AnswerOrdering::AsIs;
    });
}

void Workspace::ShowWhatANewExamPrintsWith() {
    // The preview shows a question as it prints; a new exam prints with the scheme that the Printing Suite opens for
    // it, the teacher's default or the shared one, long before the suite is first opened.
    try {
        const PrintSchemeList schemes = ListPrintSchemes(Course, {User.Id});
        if (schemes.Selected >= 0) {
            const PrintSchemeId id = schemes.Choices.at(static_cast<size_t>(schemes.Selected)).Id;
            Printing = PrintSchemeStore(Course).Load(id, Printing);
            ReplaceMissingFonts(Printing);
        }
    } catch (const DatabaseError&) {
        // The course opens with the settings of the program; the Printing Suite tells what is wrong with the schemes.
    }
}

CourseSpelling& Workspace::Spelling() {
    if (!spelling_)
        spelling_ = OpenCourseSpelling(Course);
    return *spelling_;
}
