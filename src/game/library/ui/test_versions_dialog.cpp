/*
 * Sets how many versions a game's test has and scrambles them as the teacher ticks. ShowDialog
 * does the work in a fixed order: it may ask for a count, prepares the radio buttons, runs the
 * window, scrambles only after OK, and last cuts the answer choices. The buttons built in the
 * constructor keep their state in the dialog, and ShowDialog reads it back once the window has
 * closed.
 */
#include "game/library/ui/test_versions_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "common/ui/input_box.h"
#include "common/ui/message_box.h"
#include "game/library/test_versions.h"
#include "platform/system/random_source.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "printing/run/ui/shuffle_dialog.h"
#include "responders/ui/dialog_presses.h"

TestVersionsDialog::TestVersionsDialog(QWidget* parent)
    : QDialog(parent),
      all_(new QRadioButton(u"Scramble All Versions"_qs, this)),
      current_(new QRadioButton(u"Scramble Current Version Only"_qs, this)),
      questions_(new QCheckBox(u" Scramble Question Order   "_qs, this)),
      answers_(new QCheckBox(u" Scramble Answer Order "_qs, this)) {
    NameWindow(this, u"frmTestVer"_qs, u"Test Version Creator"_qs);
    all_->setObjectName(u"optAll1"_qs);
    current_->setObjectName(u"optAll0"_qs);
    questions_->setObjectName(u"chkQuest"_qs);
    answers_->setObjectName(u"chkAnswer"_qs);
    // Question order starts ticked and answer order does not, so a plain OK on a new dialog leaves
    // the answers in their order.
    questions_->setChecked(true);
    auto* choice = new QGroupBox(this);
    choice->setObjectName(u"fraAll"_qs);
    Column{all_, current_}.AttachTo(choice);
    // Kept as a member because ShowDialog hides the whole group when there is no choice to offer.
    choice_ = choice;
    auto* scramble = new QGroupBox(this);
    scramble->setObjectName(u"fraScramble"_qs);
    Column{questions_, answers_}.AttachTo(scramble);
    QPushButton* ok = MakePrimaryButton(u"btnOkay"_qs, u"&OK"_qs, {}, [this] { accept(); });
    QPushButton* cancel = MakeButton(u"btnCancel"_qs, u"&Cancel"_qs, {}, [this] { reject(); });
    Column{choice, scramble, Row{Stretch{}, ok, cancel}}.AttachTo(this, 12);
}

bool TestVersionsDialog::ShowDialog(GameState& game, const QuestionBank& bank, int version, bool offerAll,
                                    int currentVersion, WindowStack& windows, int teacherKeypad) {
    // A game that is not a sequence has no versions to scramble, so it is turned away before
    // anything is asked.
    Sequence* sequence = game.AsSequence();
    if (!sequence)
        return false;
    // Zero stands for "not asked".
    int count = 0;
    if (version <= 0) {
        // Asks until the number is usable: 3 ends the loop, 7 brings the message and asks again,
        // and 0 asks again without a message. No answer leaves at once, before the sequence has
        // been touched.
        for (;;) {
            const std::optional<int> answer =
                InputBoxInteger(this, u"How many versions will this test contain(1-4)?"_qs, 1);
            if (!answer)
                return false;
            if (*answer >= 1 && *answer <= 4) {
                count = *answer;
                break;
            }
            if (*answer != 0)
                MessageBox(this, u"Please choose a number between 1 and 4"_qs, Icon::Critical);
        }
        version = 1;
    }
    if (offerAll && count > 0)
        sequence->Versions.resize(static_cast<size_t>(count));
    // The number of versions already stored serves here, and at least 1: three stored versions
    // give 3, so the resize after OK changes nothing, while an empty list gives 1.
    if (count == 0 || !offerAll)
        count = std::max<int>(1, static_cast<int>(sequence->Versions.size()));
    choice_->setVisible(offerAll);
    current_->setText(u"Scramble Version %1 Only"_qs.arg(currentVersion));
    if (offerAll)
        all_->setChecked(true);
    else
        (version >= 1 ? current_ : all_)->setChecked(true);
    // Clears the result of an earlier run, so that only an accept during this one counts as OK.
    setResult(QDialog::Rejected);
    RunWithTeacherPresses(*this, windows, teacherKeypad, DialogPresses::Keys::CloseOrAnswer);
    const bool accepted = result() == QDialog::Accepted;
    RandomSource random;
    if (accepted) {
        sequence->Versions.resize(static_cast<size_t>(count));
        const bool answers = answers_->isChecked();
        // Questions whose answers keep an order of their own are shuffled only when the teacher allows it, asked once.
        const int prompted = answers ? PromptedShuffleCount(*sequence, bank) : 0;
        // With answer order unticked, or with no such question, `prompted` is 0 and the permission
        // is granted without asking.
        const bool mayShufflePrompted = prompted == 0 || AskShufflePermission(parentWidget(), prompted);
        if (current_->isChecked())
            ScrambleOneVersion(*sequence, version, questions_->isChecked(), answers, bank, random, mayShufflePrompted);
        else
            ScrambleAllVersions(*sequence, count, questions_->isChecked(), answers, bank, random, mayShufflePrompted);
    }
    CutToMostAnswerChoices(game, bank, random);
    return accepted;
}
