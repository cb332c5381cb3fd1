/*
 * Asks the suite's questions and shows its notices through MessageWindow, and keeps answers the
 * user wants reused. Both kinds of question go through AskUnlessRemembered, which returns a stored
 * answer without opening a window, or else asks and stores the new answer if the box was ticked.
 * Zero means no answer throughout, so it is never recorded from a question. Timed and modeless
 * notices bypass the store.
 */
#include "common/ui/message_box.h"

#include <QPointer>
#include <QTimer>

#include "common/installation.h"
#include "common/ui/message_window.h"
#include "platform/system/failure.h"
#include "platform/system/ini_file.h"

namespace {

constexpr int kModelessMilliseconds = 9999;
const QString kAnswersSection = u"DefaultButtons"_qs;

struct ButtonSet {
    QStringList Captions;
    std::vector<Reply> Replies;
    // A position counted from 1, not an index into Captions; 0 when Esc matches none of the
    // buttons.
    int EscapeButton;
};

// Captions and Replies must stay in the same order, since a button's number picks its reply. Sets
// without Cancel give Esc no button, except the lone OK, which Esc presses too.
ButtonSet SetOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::OkCancel: return {{u"OK"_qs, u"Cancel"_qs}, {Reply::Ok, Reply::Cancel}, 2};
        case Buttons::AbortRetryIgnore:
            return {{u"&Abort"_qs, u"&Retry"_qs, u"&Ignore"_qs}, {Reply::Abort, Reply::Retry, Reply::Ignore}, 0};
        case Buttons::YesNoCancel:
            return {{u"&Yes"_qs, u"&No"_qs, u"Cancel"_qs}, {Reply::Yes, Reply::No, Reply::Cancel}, 3};
        case Buttons::YesNo: return {{u"&Yes"_qs, u"&No"_qs}, {Reply::Yes, Reply::No}, 0};
        case Buttons::RetryCancel: return {{u"&Retry"_qs, u"Cancel"_qs}, {Reply::Retry, Reply::Cancel}, 2};
        case Buttons::Ok: break;
    }
    return {{u"OK"_qs}, {Reply::Ok}, 1};
}

QString AnswersFile(Recall recall) {
    return recall.Store->ProgramFile(u"MessageBoxDefaults.ini"_qs);
}

// Message type 12 is kept under "Type12".
QString AnswerKey(Recall recall) {
    return u"Type%1"_qs.arg(recall.MessageType);
}

// Its own notices carry no Recall, so they cannot lead back here.
void RememberAndTell(QWidget* parent, Recall recall, int answer) {
    if (StoreDefaultButton(recall, answer))
        MessageBox(parent,
                   u"Your choice has been recorded and will be automatically selected for you from now on.\r\n\r\n"
                   "If you would like to change this option in the future, you may click on \"Settings\" from the "
                   "Main Menu, and then \"Stored Message Options\"."_qs);
    else
        MessageBox(parent, u"Your choice could not be recorded."_qs, Icon::Exclamation);
}

/// `answerOf` turns the number of a button into what the caller gets, which is also what is remembered.
int AskUnlessRemembered(QWidget* parent, const MessageRequest& request, const std::function<int(int)>& answerOf) {
    if (const int stored = GetStoredDefaultButton(request.Remember))
        return stored;
    // On the heap: an owner deleted while the question is open takes the window with it, and no button was pressed.
    const QPointer<MessageWindow> window = new MessageWindow(parent, request);
    // Deletes through the QPointer: if the owner has already deleted the window, this deletes
    // null, which does nothing.
    const auto release = qScopeGuard([&window] { delete window.data(); });
    const int answer = answerOf(window->Ask());
    // The window is tested first because Ask may return after it is gone; its check box, and the
    // parent, must not be touched then.
    if (window && window->RememberAnswer() && answer != 0)
        RememberAndTell(parent, request.Remember, answer);
    return answer;
}

}  // namespace

void MessageBox(QWidget* parent, const QString& text, Icon icon, const QString& title) {
    std::ignore = MessageBox(parent, text, Buttons::Ok, icon, title);
}

Reply MessageBox(QWidget* parent, const QString& text, Buttons buttons, Icon icon, const QString& title,
                 int defaultButton, Recall recall) {
    const ButtonSet set = SetOf(buttons);
    const MessageRequest request{text, title, icon, set.Captions, defaultButton, set.EscapeButton, recall};
    return static_cast<Reply>(AskUnlessRemembered(parent, request, [&](int number) {
        // Button 2 of a Yes/No box picks Replies[1], Reply::No, so 7 is returned and stored.
        // Button number 0 would index before the start, hence the test.
        return static_cast<int>(number > 0 ? set.Replies[number - 1] : Reply::None);
    }));
}

bool Confirm(QWidget* parent, const QString& text, const QString& title, Icon icon) {
    return MessageBox(parent, text, Buttons::YesNo, icon, title) == Reply::Yes;
}

int CustomMessageBox(QWidget* parent, const MessageRequest& request) {
    // The button's number is stored as it is, so a stored 2 means the second button here but
    // Reply::Cancel in MessageBox. The two should not share a message type.
    return AskUnlessRemembered(parent, request, std::identity());
}

void TimedMessageBox(QWidget* parent, const QString& text, const QString& title, int milliseconds) {
    const QPointer<MessageWindow> window =
        new MessageWindow(parent, {.Text = text, .Title = title, .Symbol = Icon::Exclamation});
    const auto release = qScopeGuard([&window] { delete window.data(); });
    // Started before Ask, which blocks until the window closes. With the window as its context,
    // the timer does nothing if the window is destroyed first.
    QTimer::singleShot(milliseconds, window, &QDialog::reject);
    window->Ask();
}

QWidget* ModelessMessageBox(QWidget* parent, const QString& text, const QString& title) {
    auto* window = new MessageWindow(parent, {.Text = text, .Title = title, .Symbol = Icon::Exclamation});
    window->setAttribute(Qt::WA_DeleteOnClose);
    QTimer::singleShot(kModelessMilliseconds, window, &QWidget::close);
    // Shown without Ask, so the caller carries on at once, and the notice reaches neither the
    // debug log nor the presenter.
    window->show();
    return window;
}

int GetStoredDefaultButton(Recall recall) {
    // Type 0 marks a question that is not remembered, so the file is not read for it.
    if (!recall.Store || recall.MessageType == 0)
        return 0;
    return IniFile::Load(AnswersFile(recall)).GetInteger(kAnswersSection, AnswerKey(recall));
}

bool StoreDefaultButton(Recall recall, int answer) {
    if (!recall.Store)
        return false;
    try {
        WriteIniString(AnswersFile(recall), kAnswersSection, AnswerKey(recall), QString::number(answer));
        return true;
    } catch (const Failure&) {
        // A failed write becomes false, which lets RememberAndTell report it while the answer just
        // given still reaches the caller.
        return false;
    }
}
