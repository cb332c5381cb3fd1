/*
 * Asks the questions that come up when an exam entry is moved, all in one small modal window with
 * a text, optional inputs and two buttons. Each MoveDialogs method builds its inputs, runs the
 * window and reads the answer while the window still exists. A cancelled window gives 0, nothing
 * or false, according to the method.
 */
#include "testmaker/reorder/ui/move_dialog.h"

#include <QRegularExpressionValidator>

#include "common/ui/message_box.h"
#include "platform/system/numbers.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {

class MoveDialog : public QDialog {
public:
    MoveDialog(QWidget* parent, const QString& question, std::initializer_list<QWidget*> inputs = {})
        : QDialog(parent) {
        NameWindow(this, u"frmMVQuest"_qs, u"Move Question"_qs);
        QLabel* label = MakeParagraph(question, u"lblQuestion"_qs);
        label->setFixedWidth(340);
        Column column{label};
        for (QWidget* input : inputs)
            column.Add(input);
        QPushButton* ok = MakePrimaryButton(u"btnok"_qs, u"Ok"_qs, {}, [this] { accept(); });
        column.Add(Space{}).Add(ButtonRow({ok, MakeCancelButton(this)})).AttachTo(this);
        // The window always has exactly the size of its content, so it fits each form and cannot
        // be resized by hand.
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    }

    bool Ask() { return exec() == Accepted; }
};

}  // namespace

int MoveDialogs::AskQuestionNumber() {
    QLineEdit* number = MakeLineEdit(u"txtNumber"_qs);
    number->setAccessibleName(u"Question number"_qs);
    // Allows up to four digits and no sign, so the largest number is 9999. An empty field passes
    // too.
    number->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,4}"_qs), number));
    MoveDialog dialog(parent_, u"Make the highlighted question number "_qs, {number});
    number->setFocus();
    // Cancelling gives the same 0 that stands for no number, so the caller has a single case to
    // test.
    return dialog.Ask() ? LeadingInteger(number->text()) : 0;
}

std::optional<MoveSide> MoveDialogs::ChooseSideOfGroup() {
    // Preselected, so pressing Ok at once means above the group.
    QRadioButton* above = MakeRadioButton(u"Optabove"_qs, u"&Above the Group."_qs, true);
    QRadioButton* below = MakeRadioButton(u"Optbelow"_qs, u"&Below the Group."_qs);
    MoveDialog dialog(
        parent_,
        u"Sorry, you can NOT insert this question into this group. Where would you like to move this question?"_qs,
        {above, below});
    // A cancel must be told apart from the preselected side, which would otherwise count as
    // chosen.
    if (!dialog.Ask())
        return std::nullopt;
    // One of the two buttons is always checked, so testing the first settles both.
    return above->isChecked() ? MoveSide::Before : MoveSide::After;
}

bool MoveDialogs::MayMoveWholeGroup() {
    MoveDialog dialog(
        parent_,
        u"Sorry, you can NOT separate this group question from its group. Would you like to move the entire group?"_qs);
    return dialog.Ask();
}

void MoveDialogs::Refuse(const QString& reason) {
    MessageBox(parent_, reason);
}
