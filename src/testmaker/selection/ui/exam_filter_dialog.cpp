/*
 * Runs a modal dialog that offers one exam or a range of dates, and returns the pick as an
 * ExamChoice. The exams are gathered first, and an empty list ends the call with a message before
 * a window is made. Using the combo box or a date field checks the radio button it belongs to, so
 * at OK the checked button alone decides which input is read.
 */
#include "testmaker/selection/ui/exam_filter_dialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

#include "common/ui/message_box.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {

constexpr Space kIndent{22};

// The handler is connected after the starting date is set, so that date does not check `option`; a
// later change does.
QDateEdit* MakeDateEdit(const QString& name, QDate date, QRadioButton* option) {
    auto* edit = new QDateEdit(date);
    edit->setObjectName(name);
    edit->setDisplayFormat(u"MMM dd, yyyy"_qs);
    edit->setCalendarPopup(true);
    QObject::connect(edit, &QDateEdit::dateChanged, option, [option] { option->setChecked(true); });
    return edit;
}

}  // namespace

std::optional<ExamChoice> ChooseFilterExams(QWidget* parent, const ExamContext& context) {
    std::vector<ExamChoice> exams;
    QStringList names;
    // Names and choices grow in step, so a row of the combo box is also an index into `exams`.
    for (const ExamRow& exam : context.Course.Exams().Rows())
        names << exams.emplace_back(ExamChoice::Of(exam)).Description;
    if (exams.empty()) {
        MessageBox(parent, u"There are no exams to choose!"_qs);
        return std::nullopt;
    }

    QDialog dialog(parent);
    NameWindow(&dialog, u"frmExamFilter"_qs, u"Filter By Exam"_qs);
    QRadioButton* oneExam =
        MakeRadioButton(u"optExamFilter0"_qs, u"Only show questions that come from this exam"_qs, true);
    QRadioButton* byDate =
        MakeRadioButton(u"optExamFilter1"_qs, u"Only show questions that come from this exams in this date range"_qs);
    QComboBox* exam = MakeComboBox(u"cboExam"_qs, names);
    QObject::connect(exam, &QComboBox::activated, oneExam, [oneExam] { oneExam->setChecked(true); });
    const QDate today = context.Time.Today();
    QDateEdit* from = MakeDateEdit(u"dtFrom"_qs, today.addYears(-1), byDate);
    QDateEdit* to = MakeDateEdit(u"dtTo"_qs, today, byDate);
    Column{
        Card(Column{oneExam, Row{kIndent, Grow(exam)}, Space{}, byDate, Row{kIndent, Grow(from), u"to"_qs, Grow(to)}}),
        ButtonRow(
            {MakePrimaryButton(u"btnClose"_qs, u"OK"_qs, {}, [&] { dialog.accept(); }), MakeCancelButton(&dialog)}),
    }
        .AttachTo(&dialog);
    // The dialog has a layout only once AttachTo has run, so this must come after it.
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return oneExam->isChecked() ? exams.at(exam->currentIndex())
                                : ExamChoice::Between(context.Course, from->date(), to->date());
}
