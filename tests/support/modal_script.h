#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// Answers for the modal windows that a test is about to cause, used up in order. Queue them before the click:
//
//     ExpectMessage(u"already exists"_qs, u"Yes"_qs);
//     Click(window, u"btnSave"_qs);
//
// A modal window that nobody expected, or that its answer leaves open, fails the test and is closed. So does an
// answer that is left over at the end. Progress windows need no answer.

/// The next modal window has this objectName; `answer` works it and must close it.
void ExpectModal(const QString& name, std::function<void(QWidget&)> answer);

/// The next one has this objectName, and is closed by the button named `button`.
void ExpectButton(const QString& name, const QString& button);

/// The next one is a message box whose text contains `text`. Presses the button with this caption ("&" left out), or
/// Esc when `button` is empty.
void ExpectMessage(const QString& text, const QString& button = u"OK"_qs);

/// The next one is an input box whose prompt contains `prompt`. Types `reply` and presses OK.
void ExpectInput(const QString& prompt, const QString& reply);

/// The next one is a file or folder dialog. Chooses `path`, or cancels when that is empty.
void ExpectFileDialog(const QString& path);

/// Until the test ends, modal windows are left to the test itself.
void SuspendModalScript();

/// Called once by the tests' `main`.
void InstallModalScript();
