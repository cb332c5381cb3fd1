#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "platform/widgets/commands.h"

// Controls in the suite's look. `name` is the objectName and `icon` a name for `ThemeIcon`, or empty. A control has no
// parent until a layout takes it.

/// Runs the command, if there is one, through `RunCommand` at every click.
void RunOnClick(QAbstractButton* button, Command command);

[[nodiscard]] QPushButton* MakeButton(const QString& name, const QString& caption, const QString& icon = {},
                                      Command onClick = {});
/// The one button that a window is about: in the accent colour and, in a dialog, pressed by Enter.
[[nodiscard]] QPushButton* MakePrimaryButton(const QString& name, const QString& caption, const QString& icon = {},
                                             Command onClick = {});
/// "Cancel", named btnCancel, which rejects the dialog.
[[nodiscard]] QPushButton* MakeCancelButton(QDialog* dialog);
/// A flat button that shows only its icon; `description` is its tooltip and accessible name.
[[nodiscard]] QToolButton* MakeIconButton(const QString& name, const QString& description, const QString& icon,
                                          Command onClick = {});
/// A flat button with icon and caption that follows the action.
[[nodiscard]] QToolButton* MakeActionButton(QAction* action);
/// Disables a command for good and gives the reason as its tooltip. A menu shows that tooltip only with
/// `QMenu::setToolTipsVisible`.
void DisableBecause(QWidget* control, const QString& reason);
void DisableBecause(QAction* command, const QString& reason);
/// Disables a command that waits for a part not built yet, and says so.
void DisableAsNotBuilt(QWidget* control);
void DisableAsNotBuilt(QAction* command);

/// Labels show plain text, so a teacher's "<" is never taken for markup.
[[nodiscard]] QLabel* MakeLabel(const QString& text = {}, const QString& name = {});
/// The large title of a window or page.
[[nodiscard]] QLabel* MakeHeading(const QString& text, const QString& name = {});
/// The bold title of a section.
[[nodiscard]] QLabel* MakeSubheading(const QString& text, const QString& name = {});
/// Text that wraps.
[[nodiscard]] QLabel* MakeParagraph(const QString& text, const QString& name = {});
/// Grey explanation that wraps.
[[nodiscard]] QLabel* MakeHint(const QString& text, const QString& name = {});
[[nodiscard]] QLabel* MakeIconLabel(const QString& icon, int size);
void SetTextColor(QWidget* widget, const QColor& color);
/// Loads the fonts of `window` and of every control in it, shown or hidden, as they stand: Qt loads a font when a
/// control first measures or draws its text, at a millisecond or more each, and a control shown later, such as a
/// game's clock, would otherwise take that from the frame that shows it. A control's font set anew is loaded anew.
void LoadFontsOf(QWidget& window);

[[nodiscard]] QLineEdit* MakeLineEdit(const QString& name, const QString& text = {});
[[nodiscard]] QSpinBox* MakeSpinBox(const QString& name, int minimum, int maximum, int value);
[[nodiscard]] QComboBox* MakeComboBox(const QString& name, const QStringList& items = {});
[[nodiscard]] QCheckBox* MakeCheckBox(const QString& name, const QString& caption, bool checked = false);
[[nodiscard]] QRadioButton* MakeRadioButton(const QString& name, const QString& caption, bool checked = false);

class QTableView;
/// The look of a list with columns: whole rows selected one at a time, no row header, no grid, no editing.
void StyleAsList(QTableView* table);

/// Names and titles a window.
void NameWindow(QWidget* window, const QString& name, const QString& title);
/// Keeps `window`, once it shows, at the size it shows with: a dialog with a fixed border, which the window manager
/// offers neither to resize nor to maximise, and draws without a resize handle along its bottom edge.
void KeepShownSize(QWidget& window);
/// Restores a minimised or maximised window and centres it on the usable part of its screen.
void CenterWindow(QWidget* window);
