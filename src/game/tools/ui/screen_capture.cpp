#include "game/tools/ui/screen_capture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include "common/ui/message_box.h"
#include "game/tools/ui/drawing_board.h"
#include "platform/widgets/transition_cover.h"

QString FreeCaptureName(const QString& base) {
    for (int n = 0;; ++n) {
        const QString name = base + (n > 0 ? QString::number(n) : QString()) + u".jpg"_qs;
        if (!QFileInfo::exists(name))
            return name;
    }
}

namespace {

/// Shows the program's windows as they stand now. The black between two pages still shows the page that was there a
/// moment ago, such as the roll call the class has just left; and a window that has changed, or that another has just
/// uncovered, draws itself only once the events waiting get their turn, while the screen holds what it showed before.
void ShowOwnWindowsAsTheyStand() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->isMinimized())
            continue;
        for (TransitionCover* cover : window->findChildren<TransitionCover*>())
            cover->EndNow();
        window->repaint();
    }
}

}  // namespace

QString CaptureScreenToFile(QWidget* parent, QString base, QRect area, const QString& defaultFolder) {
    ShowOwnWindowsAsTheyStand();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap shot = screen && area.width() > 0 && area.height() > 0
                             ? screen->grabWindow(0, 0, 0, area.width(), area.height())
                             : QPixmap();
    if (base.isEmpty())
        base = QDir(defaultFolder).filePath(u"image"_qs);
    const QString name = FreeCaptureName(base);
    if (shot.isNull() || !shot.save(name, "JPG", 75)) {
        MessageBox(parent,
                   u"Error occured while taking snapshot of screen. No image will be saved with this question."_qs,
                   Icon::None, u"Screen Capture Error"_qs);
        return {};
    }
    return name;
}

QString CaptureQuestionImage(QWidget* parent, const CaptureSetting& setting, const QString& base) {
    QString safe = base;
    safe.replace(u'/', u'_').replace(u'\\', u'_');
    if (setting.Board && setting.Board->isVisible() && !setting.Board->isMinimized()) {
        QDir().mkpath(setting.SavesFolder);
        const QString path = setting.Board->SaveTempImage();
        if (!path.isEmpty())
            return path;
    }
    return CaptureScreenToFile(parent, QDir(setting.TempFolder).filePath(safe.isEmpty() ? u"image"_qs : safe),
                               setting.Area, setting.TempFolder);
}
