#pragma once

#include <QStringList>

class Installation;
class QWidget;

// Every question and notice of the suite. `parent` may be null. A title that is left out or empty is the program's.

enum class Icon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class Buttons { Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };

/// `None` is Esc on a box without Cancel. It is not consent: what overwrites or deletes goes on only on `Yes`.
enum class Reply { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

/// Lets the user have a question answered the same way from now on. The answer is kept under the message type in the
/// installation's MessageBoxDefaults.ini.
struct Recall {
    const Installation* Store = nullptr;
    int MessageType = 0;
};

/// A notice with an OK button.
void MessageBox(QWidget* parent, const QString& text, Icon icon = Icon::None, const QString& title = {});

/// A question. `defaultButton` counts from 1.
[[nodiscard]] Reply MessageBox(QWidget* parent, const QString& text, Buttons buttons, Icon icon = Icon::Question,
                               const QString& title = {}, int defaultButton = 1, Recall recall = {});

/// A Yes/No question; true only for Yes.
[[nodiscard]] bool Confirm(QWidget* parent, const QString& text, const QString& title = {}, Icon icon = Icon::Question);

struct MessageRequest {
    QString Text;
    QString Title = {};
    Icon Symbol = Icon::None;
    /// Up to three. An empty one leaves its button out.
    QStringList Captions = {};
    int DefaultButton = 1;
    /// What Esc answers; 0 for none of the buttons.
    int EscapeButton = 0;
    Recall Remember = {};
};

/// A question with the caller's own buttons. Returns the number, from 1, of the one pressed.
[[nodiscard]] int CustomMessageBox(QWidget* parent, const MessageRequest& request);

/// A notice without buttons; returns when it has closed itself.
void TimedMessageBox(QWidget* parent, const QString& text, const QString& title, int milliseconds);

/// Shows a notice without buttons and returns at once. It deletes itself after ten seconds or when closed, so hold it
/// in a `QPointer`.
QWidget* ModelessMessageBox(QWidget* parent, const QString& text, const QString& title = {});

/// The remembered answer; 0 for none. Storing 0 forgets it.
[[nodiscard]] int GetStoredDefaultButton(Recall recall);
[[nodiscard]] bool StoreDefaultButton(Recall recall, int answer);
