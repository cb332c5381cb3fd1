#include "testmaker/shell/workspace.h"

#include "common/installation.h"
#include "printing/schemes/option_rules.h"

Workspace::Workspace(const Installation& installation, const CourseRecord& course, SignedOnUser user,
                     const Clock& clock, QString& imageFolder)
    : Home(installation),
      ImageFolder(imageFolder),
      User(std::move(user)),
      Course(installation, course),
      Exams{Course, User, Exam, clock},
      Autosave(Exams),
      Printing(StartingPrintSettings(installation)) {
    // A stored exam is to print as it was stored.
    QObject::connect(&Exam, &CurrentExam::Loaded, &Exam, [this] {
        ReturnToOneVersion(Printing);
        Printing.Order = QuestionOrder::AsIs;
        if (Printing.Answers == AnswerOrdering::Scramble)
            Printing.Answers = AnswerOrdering::AsIs;
    });
}

CourseSpelling& Workspace::Spelling() {
    if (!spelling_)
        spelling_ = OpenCourseSpelling(Course);
    return *spelling_;
}
