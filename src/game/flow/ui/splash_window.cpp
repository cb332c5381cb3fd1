/*
 * Builds the start-up picture once in the constructor; after that only the step line changes,
 * through SetStep.
 */
#include "game/flow/ui/splash_window.h"

#include <QCoreApplication>
#include <QLabel>

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/theme.h"

SplashWindow::SplashWindow(const QString& brand) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(u"frmSplash"_qs);
    setWindowTitle(u"Quovlet!"_qs);
    QLabel* title = MakeHeading(u"Quovlet!"_qs, u"lblProduct"_qs);
    QFont font = title->font();
    font.setPointSize(36);
    title->setFont(font);
    step_ = MakeLabel(u"Starting..."_qs, u"lblStep"_qs);
    // The version is read once here, so it has to be set on the application before the splash is
    // built.
    QLabel* version =
        MakeLabel(u"%1 · Version %2"_qs.arg(brand, QCoreApplication::applicationVersion()), u"lblVersion"_qs);
    for (QLabel* label : {title, step_, version})
        SetTextColor(label, Qt::white);
    Column{Aligned(MakeIconLabel(u":/art/quovlet.svg"_qs, 112), Qt::AlignHCenter), Aligned(title, Qt::AlignHCenter),
           Aligned(step_, Qt::AlignHCenter), Stretch{}, Aligned(version, Qt::AlignHCenter)}
        .AttachTo(this, 28);
    QPalette colors;
    colors.setColor(QPalette::Window, Theme::Banner);
    setPalette(colors);
    setAutoFillBackground(true);
    setFixedSize(480, 340);
}

void SplashWindow::SetStep(const QString& step) {
    // setText only schedules a repaint: the new step shows once events are processed, not while
    // start-up work holds the thread.
    step_->setText(step);
}
