#pragma once

class QWidget;
class Shell;

/// Shows the Printing Suite for the current exam until the teacher leaves it. `stateTreeId` may be 0.
void ShowPrintingSuite(QWidget* parent, Shell& shell, int stateTreeId);
