/*
 * Lays out one question by giving the ordinary print job a request with a single entry and a copy
 * of the settings in which reordering, switching and headers are turned off. An exam, if given,
 * then supplies the entry and its formats, and an unsaved question its content and pictures.
 */
#include "printing/job/single_question.h"

#include "platform/system/random_source.h"
#include "printing/job/lay_out_print_job.h"

PrintResult LayOutSingleQuestion(const OpenCourse& course, const PrintSettings& settings, QuestionId id,
                                 const SingleQuestionOptions& options) {
    PrintSettings asItIs = settings;
    asItIs.PrintExam = true;
    asItIs.Order = QuestionOrder::AsIs;
    asItIs.MultipleChoiceFirst = false;
    asItIs.Answers = AnswerOrdering::AsIs;
    asItIs.MaxAnswerChoices = kMaxAnswers;
    asItIs.Language = LanguageSwitch::AsIs;
    asItIs.Columns = ExamColumns::AsIs;
    asItIs.QuestionsOnly = false;
    asItIs.Header1 = asItIs.Header2 = asItIs.Footer = {};
    // With 5 the question is numbered 5; 0 and kNoNumber (-1) both keep the settings' number, but
    // the latter also sets OmitNumbers below.
    if (options.Number > 0)
        asItIs.FirstQuestionNumber = options.Number;

    PrintRequest request;
    request.Kind = PrintKind::SingleQuestion;
    request.Entries = {SelectedQuestion{.Id = id}};
    request.OmitPictures = options.TextOnly;
    request.OmitNumbers = options.Number == SingleQuestionOptions::kNoNumber;
    request.ShowDictation = true;
    if (const CurrentExam* exam = options.Exam) {
        // A question outside the exam keeps the plain entry made above.
        if (const std::optional<int> position = exam->PositionOf(id))
            request.Entries = {exam->At(*position)};
        request.ShortAnswers = exam->ShortAnswers();
        request.ColumnFormats = exam->ColumnFormats();
    }

    RandomSource unused(0);
    PrintContext context{course, asItIs, unused};
    if (const UnsavedQuestion* unsaved = options.Unsaved) {
        request.Unsaved = unsaved->Content;
        // The former lookup is copied into the lambda before the assignment replaces it, so names
        // without an unsaved picture still reach it.
        context.Pictures = [unsaved, stored = context.Pictures](const QString& name) {
            const auto found = unsaved->Pictures.find(PictureId::FromText(name));
            return found == unsaved->Pictures.end() ? stored(name) : found->second;
        };
    }
    return LayOutPrintJob(context, request);
}
