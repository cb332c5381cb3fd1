#include "printing/reports/ui/tree_report_preview.h"

#include "common/installation.h"
#include "common/ui/progress_window.h"
#include "database/open_course.h"
#include "printing/print_settings.h"
#include "printing/reports/tree_report_pages.h"
#include "printing/ui/print_preview.h"

namespace {

PageDocument LayOutTreeReport(QWidget* parent, const OpenCourse& course, const PrintSettings& settings, int tree,
                              const QString& title) {
    ProgressWindow window(parent);
    const auto progress = [&](const QString& activity, int done, int total) {
        window.ShowProgress(activity, done, total);
    };
    PageCanvas canvas(settings.PaperTwips(), title);
    canvas.Style.Font = settings.QuestFont;
    PrintTreeReport(canvas, WholeTreeReport(course, tree, title, progress), progress);
    return canvas.Finish();
}

}  // namespace

void PreviewTreeReport(QWidget* parent, const OpenCourse& course, const PrintSettings& settings, int tree,
                       const QString& title) {
    ShowPrintPreview(parent, course.Home(), LayOutTreeReport(parent, course, settings, tree, title),
                     {.Destination = {settings.PrinterName}, .OfficeEdition = course.Home().OfficeEdition()});
}
