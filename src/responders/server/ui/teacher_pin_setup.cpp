/*
 * Asks at start-up whether the wireless server's responders are to be used, and has the teacher
 * choose a PIN where none is stored. The question leads on to the PIN boxes only after Yes with an
 * empty stored PIN. Cancelling there ends as No does: the link is made inactive and the result is
 * false. On Yes with a PIN the link is left as it was.
 */
#include "responders/server/ui/teacher_pin_setup.h"

#include "common/ui/input_box.h"
#include "responders/server/server_link.h"
#include "responders/server/teacher_pin.h"

namespace {

constexpr int kServerQuestion = 2;

}  // namespace

bool SetUpTeacherPin(QWidget* parent, const TeacherPin& pin) {
    const InputOptions masked{.Password = true};
    for (;;) {
        const std::optional<QString> first =
            InputBox(parent, u"A teacher PIN has not been set. Please choose a secret PIN:"_qs, {}, masked);
        if (!first)
            return false;
        qint64 value = 0;
        const TeacherPin::Entry entry = TeacherPin::Check(*first, &value);
        if (entry == TeacherPin::Entry::NotNumeric) {
            MessageBox(parent, u"PIN must be numeric"_qs, Icon::Critical);
            continue;
        }
        // A number that is not positive brings the first question back with no message of its own.
        if (entry == TeacherPin::Entry::NotPositive)
            continue;
        const std::optional<QString> again = InputBox(parent, u"Please verify your PIN"_qs, {}, masked);
        if (!again)
            return false;
        qint64 verified = 0;
        // The entries are compared as numbers, not as text. A mismatch starts again from the first
        // question, so only a number given twice is stored.
        if (TeacherPin::Check(*again, &verified) != TeacherPin::Entry::Valid || verified != value)
            continue;
        pin.Write(value);
        MessageBox(parent, u"The teacher PIN has been set"_qs);
        return true;
    }
}

bool AskUseServerResponders(QWidget* parent, ServerLink& link, const TeacherPin& pin, Recall recall) {
    if (!link.IsInstalled())
        return false;
    recall.MessageType = kServerQuestion;
    // Read before the question is shown, because the answer is kept under `recall` and an earlier
    // answer could then not be told from this one.
    const bool remembered = GetStoredDefaultButton(recall) != 0;
    const int answer = CustomMessageBox(
        parent, {.Text = u"The Quovlet! has detected that a Renaissance Wireless Server has been installed.\r\n\r\n"
                         u"Would you like to use your Renaissance Responders or Neo2 Laptop, or practice with a "
                         u"Simulated Renaissance Responder?"_qs,
                 .Title = u"Quovlet!"_qs,
                 .Symbol = Icon::Question,
                 .Captions = {u"Yes"_qs, u"No"_qs},
                 .DefaultButton = 1,
                 .EscapeButton = 2,
                 .Remember = recall});
    // Answer 1 is the first caption, Yes. A stored PIN skips the set-up, and No or Esc, both
    // answer 2, never reaches it.
    const bool hasPin = answer == 1 && (!pin.Read().isEmpty() || SetUpTeacherPin(parent, pin));
    if (!hasPin) {
        link.SetActive(false);
        return false;
    }
    if (!remembered)
        MessageBox(parent,
                   u"Once you have begun an activity for your class you will recieve more information about using "
                   u"your Renaissance Responder."_qs,
                   Icon::Information, u"Renaissance Responders"_qs);
    return true;
}
