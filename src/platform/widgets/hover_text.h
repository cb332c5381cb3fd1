#pragma once

#include <QString>

class QLabel;
class QWidget;

/// While the pointer is over `control`, `label` shows `text`; afterwards it shows what it shows now.
void ShowTextOnHover(QWidget* control, QLabel* label, const QString& text);
