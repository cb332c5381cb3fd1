/*
 * Prints the teacher's key as one section of numbered entries in columns. PrintAnswerKey settles
 * the title first, because constructing AnswerPages already prints the first heading; it then
 * sends each numbered item through PrintEntry. An entry is measured, kept in one piece, numbered
 * and then answered according to its kind.
 */
#include "printing/reports/answer_key.h"

#include "database/open_course.h"
#include "exams/exam_store.h"
#include "printing/reports/answer_pages.h"
#include "printing/run/question_number.h"

namespace {

constexpr int kLabelBlanks = 16;
constexpr int kModelAnswerIndent = 480;

void PrintModelAnswer(PrintJob& job, PageCanvas& canvas, const PrintItem& item) {
    const CanvasScope scope(canvas);
    canvas.SetIndents(kModelAnswerIndent, 0);
    canvas.Paragraph();
    // Set on every call, so that the measuring pass and the printing pass both start from the
    // question's own number.
    job.Markup.Counters.NextBlank = ShownNumber(job.Settings, item);
    job.Markup.Print(canvas, item.ModelAnswer);
}

int EntryHeight(PrintJob& job, const PrintItem& item) {
    if (item.Answer != AnswerKind::Written)
        return job.Canvas.LineHeight();
    // The model answer is laid out by the same function that prints it later, so the measured
    // height follows the same indents and markup. Labels and the essay note count as one line.
    PageCanvas measurer = job.Canvas.Measurer();
    PrintModelAnswer(job, measurer, item);
    return measurer.Y() - job.Canvas.Y();
}

void PrintEntry(PrintJob& job, const AnswerPages& pages, const PrintItem& item) {
    PageCanvas& canvas = job.Canvas;
    pages.KeepTogether(EntryHeight(job, item));
    pages.PrintNumber(item);
    switch (item.Answer) {
        case AnswerKind::Choice:
            pages.PrintBlank(kLabelBlanks, item.CorrectLabel());
            canvas.Paragraph();
            break;
        case AnswerKind::Written: PrintModelAnswer(job, canvas, item); break;
        case AnswerKind::None: {
            const CanvasScope scope(canvas);
            canvas.Style.Font.Bold = job.Settings.QuestNumberFont.Bold;
            canvas.Paragraph(u"Essay");
            break;
        }
    }
    // Leaves space before the next entry.
    canvas.Paragraph();
}

/// An exam that has not been saved has no name yet: its key is headed by the test's own title, if it has one.
QString KeyTitle(const PrintJob& job) {
    // An activity name wins even when it is empty, since only its presence is tested.
    if (job.Request.ActivityName)
        return *job.Request.ActivityName;
    const ExamStore store(job.Course);
    if (!job.Request.Exam.IsBlank() && store.Find(job.Request.Exam))
        return store.NameOf(job.Request.Exam, true);
    return job.Resolved(job.Settings.Header1).Center.trimmed();
}

}  // namespace

void PrintAnswerKey(PrintJob& job) {
    const QString exam = KeyTitle(job);
    // The title is captured by value because the heading runs again on later pages.
    const AnswerPages pages(job, u"Teacher Answer Key"_qs, [exam](PageCanvas& canvas) {
        canvas.Style.Alignment = TextAlignment::Center;
        canvas.Paragraph(u"Answer Key");
        canvas.Paragraph(exam);
    });
    for (const PrintItem& item : job.Items) {
        if (item.Number)
            PrintEntry(job, pages, item);
    }
}
