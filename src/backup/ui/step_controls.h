#pragma once

#include <QListWidget>

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

// What the pages of Hennsvik have in common. A page is a dialog: accepted means forward, rejected means back.

[[nodiscard]] QPushButton* MakeBackButton(QDialog* page);
[[nodiscard]] QPushButton* MakeContinueButton(Command onClick);

/// One of the large buttons among which a page lets the teacher choose.
[[nodiscard]] QPushButton* MakeTaskButton(const QString& name, const QString& caption, const QString& icon,
                                          Command onClick);

[[nodiscard]] QListWidget* MakeTextList(const QString& name);

/// A control under a caption, whose mnemonic leads to it.
[[nodiscard]] Column Captioned(const QString& caption, QWidget* control);

/// Gives a page its width, and the height that its wrapped texts then need.
void FitToWidth(QWidget* page, int width);
