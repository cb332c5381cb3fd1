#pragma once

#include <QString>
#include <QStringList>

class QWidget;

/// Every text under `window` that does not show whole: a label, a button, a check box or a list whose text needs more
/// room than its control has, or a control that its parents or the window's edges cut. Each entry names the control,
/// its text and what is lost, for a test's message. Hidden controls, and labels that show a picture or rich text, are
/// passed over; a label that scrolls in a scroll area counts as whole. With `over`, a window that stands above it such
/// as the on-screen remote, a control that it hides any part of counts as cut too.
[[nodiscard]] QStringList CutTexts(QWidget& window, const QWidget* over = nullptr);

/// Every pair of controls under `window` that stand over each other: labels with a text or a picture, buttons, lists,
/// boxes and number boxes, each named with what it overlaps, for a test's message. A control inside another, such as a
/// number box's own field, is passed over.
[[nodiscard]] QStringList OverlappingControls(QWidget& window);
