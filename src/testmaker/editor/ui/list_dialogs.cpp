#include "testmaker/editor/ui/list_dialogs.h"

#include <QListWidget>

#include "common/ui/message_box.h"
#include "platform/system/numbers.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "testmaker/editor/edit_list.h"

namespace {

class JumpDialog : public QDialog {
public:
    JumpDialog(QWidget* parent, EditList& list) : QDialog(parent), list_(list) {
        NameWindow(this, u"frmJump"_qs, u"Jump to Question"_qs);
        number_->setAccessibleName(u"Question Number"_qs);
        number_->installEventFilter(this);
        numbers_->setObjectName(u"lstQuestions"_qs);
        numbers_->installEventFilter(this);
        for (int index = 0; index < list.Count(); ++index) {
            if (const int number = list.DisplayNumber(index); number != 0) {
                numbers_->addItem(QString::number(number));
                indexOfNumber_[number] = index;
            }
        }
        connect(numbers_, &QListWidget::currentTextChanged, number_, &QLineEdit::setText);
        connect(numbers_, &QListWidget::itemDoubleClicked, this, [this] { JumpToRow(numbers_->currentRow()); });

        Column{
            number_,
            Grow(numbers_),
            Grid{{MakeButton(u"btnFirst"_qs, u"&First"_qs, u"go-first"_qs, [this] { JumpToRow(0); }),
                  MakeButton(u"btnLast"_qs, u"&Last"_qs, u"go-last"_qs, [this] { JumpToRow(numbers_->count() - 1); })},
                 {MakePrimaryButton(u"btnOK"_qs, u"OK"_qs, {}, [this] { JumpTo(number_->text()); }),
                  MakeCancelButton(this)}},
        }
            .AttachTo(this);
        SelectNumber();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
        if (watched == number_ && key == Qt::Key_Down)
            numbers_->setFocus();
        else if ((watched == numbers_ && key == Qt::Key_Up && numbers_->currentRow() <= 0) ||
                 (watched == number_ && event->type() == QEvent::MouseButtonRelease))
            SelectNumber();
        else
            return QDialog::eventFilter(watched, event);
        return true;
    }

private:
    void SelectNumber() {
        number_->setFocus();
        number_->selectAll();
    }

    void JumpToRow(int row) {
        if (const QListWidgetItem* item = numbers_->item(row))
            JumpTo(item->text());
    }

    void JumpTo(const QString& number) {
        const auto found = indexOfNumber_.find(LeadingInteger(number));
        if (found == indexOfNumber_.end()) {
            MessageBox(this, u"The question number is not found."_qs, Icon::Critical, u"Cannot Jump"_qs);
            SelectNumber();
            return;
        }
        list_.MoveTo(found->second);
        accept();
    }

    EditList& list_;
    std::map<int, int> indexOfNumber_;
    QLineEdit* number_ = MakeLineEdit(u"txtQuestionNum"_qs, u"1"_qs);
    QListWidget* numbers_ = new QListWidget;
};

}  // namespace

bool AskJump(QWidget* parent, EditList& list) {
    return JumpDialog(parent, list).exec() == QDialog::Accepted;
}

bool AskQuestionToAdd(QWidget* parent, EditList& list) {
    QDialog dialog(parent);
    NameWindow(&dialog, u"frmAddQuestion"_qs, u"Add Question By ID"_qs);
    QLineEdit* id = MakeLineEdit(u"txtQuestionID"_qs);
    id->setAccessibleName(u"Question ID"_qs);

    const auto add = [&] {
        if (LeadingNumber(id->text()) <= 0)
            return MessageBox(&dialog, u"Please enter a valid number."_qs, Icon::Critical, u"Format Error"_qs);
        const int number = LeadingInteger(id->text());
        const AddToListResult result =
            number > kHighestRecordId ? AddToListResult::NotInBank : list.InsertFromBank(QuestionId(number));
        if (result == AddToListResult::Added)
            return dialog.accept();
        MessageBox(&dialog,
                   result == AddToListResult::AlreadyListed ? u"Question already exists in exam."_qs
                                                            : u"Question does not exist in the database."_qs,
                   Icon::Information, u"Cannot Add Question"_qs);
        id->clear();
        id->setFocus();
    };
    Column{
        Card(u"Enter the Question ID"_qs, id),
        ButtonRow({MakePrimaryButton(u"btnOk"_qs, u"OK"_qs, {}, add), MakeCancelButton(&dialog)}),
    }
        .AttachTo(&dialog);
    // Wide enough for the title bar to show the whole caption.
    dialog.setMinimumWidth(320);
    return dialog.exec() == QDialog::Accepted;
}
