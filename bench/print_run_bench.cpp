#include <QApplication>

#include <algorithm>

#include "measure.h"
#include "platform/pages/page_output.h"
#include "platform/system/failure.h"
#include "printing/job/lay_out_print_job.h"
#include "printing/job/single_question.h"
#include "support/test_print.h"

namespace {

/// Four scrambled versions with their keys, from the tables to one PDF file.
double FourVersions(TestPrint& print, int runs, bool toPdf = true) {
    print.Settings.Order = QuestionOrder::Scramble;
    print.Settings.Answers = AnswerOrdering::Scramble;
    print.Settings.TeacherAnswerKey = true;
    print.Settings.Header1.Center = u"Final Exam"_qs;
    print.Settings.Footer = {u"Version <VerABC>"_qs, u"Page <Page#>"_qs};
    return MedianMilliseconds(runs, [&] {
        const PrintContext context = print.Context();
        PageDocument document;
        for (print.Request.Version = 0; print.Request.Version < 4; ++print.Request.Version)
            std::ranges::move(LayOutPrintJob(context, print.Request).Document.Pages,
                              std::back_inserter(document.Pages));
        if (toPdf && !WritePdf(document, print.ScratchPath(u"versions.pdf"_qs)))
            throw Failure(u"The PDF could not be written."_qs);
    });
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);

    TestPrint sample;
    sample.ChooseRange(101, 200);
    Report("print_4x100_ms", FourVersions(sample, 7), "ms");
    Report("print_4x100_layout_only_ms", FourVersions(sample, 7, false), "ms");

    const auto preview = [&](int id) {
        return MedianMilliseconds(
            21, [&] { std::ignore = LayOutSingleQuestion(sample.Course(), sample.Settings, QuestionId(id)); });
    };
    Report("preview_question_ms", preview(101), "ms");
    Report("preview_question_with_picture_ms", preview(107), "ms");

    RandomSource random(1);
    TestPrint large(TraceableCourse(1000, random));
    large.ChooseRange(1, 100);
    Report("print_4x100_text_ms", FourVersions(large, 7), "ms");
    large.ChooseRange(1, 1000);
    Report("print_4x1000_text_ms", FourVersions(large, 3), "ms");
}
