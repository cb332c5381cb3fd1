#include "platform/widgets/paint_pace.h"

#include <QCoreApplication>

void PaintPace::Paint(QEventLoop::ProcessEventsFlags flags) {
    QCoreApplication::processEvents(flags);
    Restart();
}
