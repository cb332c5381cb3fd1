#include "common/program_title.h"

#include <QCoreApplication>

namespace {

// Kept on the application object rather than as its display name, which Qt would append to every window's caption.
constexpr char kTitleProperty[] = "programTitle";

}  // namespace

void SetProgramTitle(const QString& title) {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->setProperty(kTitleProperty, title);
}

QString ProgramTitle() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application ? application->property(kTitleProperty).toString() : QString();
}
