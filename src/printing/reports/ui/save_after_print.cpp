#include "printing/reports/ui/save_after_print.h"

#include <algorithm>

#include "common/ui/message_box.h"
#include "exams/ui/exam_commands.h"

namespace {

template <typename Aspect>
bool AlikeIn(const ExamEntries& one, const ExamEntries& other, Aspect aspect) {
    return std::ranges::equal(one, other, {}, aspect, aspect);
}

bool AskToSave(QWidget* parent, bool severalVersions) {
    const QString news = severalVersions ? u"You have printed an exam with multiple versions."_qs
                                         : u"The order of questions or answers in this exam has changed."_qs;
    const QString warning =
        u"You MUST save this %1 if you plan to administer a Hard-Copy Test in the Quovlet! or grade the exam "
        "electronically using Apperson Scanners."_qs.arg(severalVersions ? u"exam"_qs : u"new version"_qs);
    return Confirm(parent, u"%1\n\n%2\n\nWould you like to save this new version for future use?"_qs.arg(news, warning),
                   {}, Icon::Exclamation);
}

}  // namespace

void PromptSaveAfterPrint(QWidget* parent, const ExamContext& context, std::vector<ExamEntries> versions,
                          const std::function<void()>& beforeSaving) {
    if (versions.empty())
        return;
    CurrentExam& exam = context.Exam;
    const bool several = versions.size() > 1;
    const bool sameQuestions = !several && AlikeIn(versions.front(), exam.Entries(), &SelectedQuestion::Id);
    if (sameQuestions && AlikeIn(versions.front(), exam.Entries(), &SelectedQuestion::AnswerOrder))
        return;

    // Choices that were cut for this print must not vanish from the exam unless the teacher saves it so.
    const auto choiceCount = [](const SelectedQuestion& entry) { return entry.AnswerOrder.size(); };
    const bool onlyShuffled = sameQuestions && AlikeIn(versions.front(), exam.Entries(), choiceCount);

    const bool save = AskToSave(parent, several);
    if (save || onlyShuffled) {
        const CurrentExam::Batch batch(exam);
        exam.SetPrintedVersions(std::move(versions));
        // Several versions are saved as printed, each of its own; the exam that the teacher goes on with keeps the
        // order the teacher gave it. A single version is saved as the exam itself, and so becomes its order.
        if (several)
            exam.KeepPrintedVersions();
        else
            exam.AdoptPrintedOrder();
    }
    if (!save)
        return;
    if (beforeSaving)
        beforeSaving();
    SavePrintedExam(parent, context);
}
