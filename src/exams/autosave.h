#pragma once

#include <QObject>

#include "exams/exam_context.h"
#include "exams/exam_import.h"

/// Keeps a copy of the current exam in the temporary folder, from which it can be restored after a crash.
///
/// Make one when a course is opened. From then on every change of an exam with entries is written at once; a copy that
/// cannot be written is only logged. Destroying it leaves the copy, so call Discard when the course or the program is
/// closed in good order.
class ExamAutosave : public QObject {
public:
    /// Takes what the last run left behind, if that was in this course.
    explicit ExamAutosave(const ExamContext& context);

    bool HasCrashedExam() const { return crashed_.has_value(); }
    /// Makes the crashed exam the current one, marked as changed.
    ImportReport RestoreCrashedExam();

    /// Nothing will be offered at the next start, unless the exam changes again.
    void Discard();

private:
    struct CrashedExam {
        ExamFile File;
        std::map<QuestionId, ColumnFormat> Columns;
    };

    std::optional<CrashedExam> FindCrashedExam() const;
    void Follow();
    void Write();

    const ExamContext& context_;
    std::optional<CrashedExam> crashed_;
};
