#pragma once

#include <QString>

class Hints;
class QWidget;

/// Shows the hint, unless hints are off or the one with this number has been shown since the program started.
void ShowHint(QWidget* parent, Hints& hints, const QString& text, int hintNumber);
