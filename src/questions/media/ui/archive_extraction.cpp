/*
 * Unpacks the image archives of courses behind a progress window, and offers to do so when finding
 * a picture proves slow. SlowPictureWatch registers itself as the program's lookup listener; the
 * first slow report queues a question, and a yes sends every area through
 * ExtractAreaImageArchives, course by course. The work runs inside the call, so control returns
 * when the last course is done.
 */
#include "questions/media/ui/archive_extraction.h"

#include <QTimer>

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "common/ui/progress_window.h"
#include "platform/widgets/commands.h"
#include "questions/media/image_archive.h"
#include "questions/media/lookup_timing.h"

namespace {

constexpr std::chrono::seconds kSlowLookup{5};

ZipResult ExtractWithProgress(QWidget* parent, const AreaRecord& area, const CourseRecord& course,
                              const QString& password) {
    const WaitCursor waiting;
    ProgressWindow window(parent);
    window.setWindowTitle(u"Extracting %1 Images"_qs.arg(area.Name));
    const QString message =
        u"Extracting %1 Images...\nExtracting images, this may take a few minutes."_qs.arg(course.Name);
    return ExtractCourseImageArchive(course.Folder, password, [&](const QString&, int done, int total) {
        window.ShowProgress(message, done, total);
        return true;
    });
}

}  // namespace

void ExtractAreaImageArchives(QWidget* parent, const AreaRecord& area, const QString& password) {
    for (const CourseRecord& course : area.Courses) {
        const ZipResult result = ExtractWithProgress(parent, area, course, password);
        if (result)
            continue;
        const QString problem = u"Error extracting images from %1.  %2"_qs.arg(course.Name, result.Error);
        MessageBox(parent, problem + u"\n\nPress OK to continue extracting other courses."_qs, Icon::Exclamation);
    }
}

void ExtractAllImageArchives(QWidget* parent, const Installation& installation) {
    for (const AreaRecord& area : installation.Areas())
        ExtractAreaImageArchives(parent, area, installation.ArchivePassword());
}

SlowPictureWatch::SlowPictureWatch(const Installation& installation, QWidget* window)
    : QObject(window), installation_(installation), window_(window) {
    // The listener holds a bare pointer to this object, so the destructor has to take it away
    // before the next report.
    SetPictureLookupListener([this](std::chrono::milliseconds time) { LookupTook(time); });
}

SlowPictureWatch::~SlowPictureWatch() {
    // This clears whatever listener is set, even one from another watch, which is why a program
    // has one.
    SetPictureLookupListener({});
}

void SlowPictureWatch::LookupTook(std::chrono::milliseconds time) {
    // Exactly 5000 ms still passes as normal; 5001 ms does not.
    if (asked_ || time <= kSlowLookup)
        return;
    // Set before the question is queued, so further slow lookups in the meantime queue no second
    // one.
    asked_ = true;
    // The lookup may be part of a layout or a paint, which must finish before a window opens.
    QTimer::singleShot(0, this, [this] { RunCommand([this] { OfferExtraction(); }); });
}

void SlowPictureWatch::OfferExtraction() {
    const QString question =
        u"Loading this image has taken longer than expected. It is possible that this computer is running an "
        "anti-virus program which is slowing down your Zorvane software.\n\n"
        "Would you like to extract all question images? This will take a few minutes, but it will make loading "
        "images much faster."_qs;
    if (Confirm(window_, question, {}, Icon::Critical))
        ExtractAllImageArchives(window_, installation_);
}
