/*
 * Walks the chosen questions through ClassifyOneByOne, showing each in the print preview with
 * three captions of its own, and turns the button pressed there into the answer the walk expects.
 */
#include "testmaker/standards/ui/classification_prompts.h"

#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "printing/job/ui/print_run.h"

namespace {

// UnflagQuestion becomes Flag because this prompt uses that choice for flagging. Printed counts as
// Leave, and a choice not named here, Cancelled among them, ends in Cancel.
ClassifyAnswer AnswerFor(PreviewChoice choice) {
    switch (choice) {
        case PreviewChoice::ChooseClassification: return ClassifyAnswer::Classify;
        case PreviewChoice::SkipQuestion:
        case PreviewChoice::Printed: return ClassifyAnswer::Leave;
        case PreviewChoice::UnflagQuestion: return ClassifyAnswer::Flag;
        default: return ClassifyAnswer::Cancel;
    }
}

}  // namespace

std::vector<QuestionId> ClassifySelectedQuestions(QWidget* parent, const OpenCourse& course,
                                                  const PrintSettings& settings, StandardKey node,
                                                  const QString& nodeLabel, const std::vector<QuestionId>& questions,
                                                  FlaggedQuestions& flagged) {
    const PreviewOptions preview{
        .AsksForClassification = true,
        .ClassifyPrompt = u"Classify this question in '%1'?"_qs.arg(nodeLabel),
        .ClassifyCaptions = {u"Yes, classify here."_qs, u"No, don't classify here."_qs, u"No, but flag for later."_qs}};
    const ClassificationWalk walk = ClassifyOneByOne(course, node, questions, flagged, [&](QuestionId id) {
        // A preview that returns no choice is taken as Cancelled, so it is never mistaken for a
        // plain no.
        return AnswerFor(
            PrintSingleQuestion(parent, course, settings, id, {}, preview).value_or(PreviewChoice::Cancelled));
    });
    // A cancelled walk gives no reminder about the questions left.
    if (walk.LeftCount > 0 && !walk.Cancelled)
        MessageBox(parent, LeftUnclassifiedMessage(walk.LeftCount), Icon::Exclamation);
    return walk.Settled;
}
