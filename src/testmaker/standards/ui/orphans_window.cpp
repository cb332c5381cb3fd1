/*
 * Holds two small maintenance dialogs that share no state. OrphansWindow queries the orphaned
 * questions once, while it is being built, and from then on copies and prints what its list widget
 * holds, so the output matches what is on screen. CleanWindow has a single button that removes
 * stray classification rows and reports how many went.
 */
#include "testmaker/standards/ui/orphans_window.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "common/wording.h"
#include "database/open_course.h"
#include "platform/pages/page_canvas.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "printing/ui/print_preview.h"
#include "testmaker/standards/orphans.h"

OrphansWindow::OrphansWindow(QWidget* parent, const OpenCourse& course)
    : QDialog(parent), course_(course), list_(new QListWidget) {
    NameWindow(this, u"frmOrphans"_qs, u"List Orphans"_qs);
    list_->setObjectName(u"lstOutput"_qs);
    list_->setFont(QFont(u"Liberation Mono"_qs, 9, QFont::Bold));
    {
        // The block ends the wait cursor as soon as the list is filled.
        const WaitCursor busy;
        for (const QuestionId id : ListOrphanQuestions(course))
            list_->addItem(QuestionIdText(id));
    }
    QPushButton* copy = MakeButton(u"cmdCopy"_qs, u"&Copy"_qs, u"edit-copy"_qs, [this] {
        QClipboard* clipboard = QApplication::clipboard();
        clipboard->setText(ListText());
        // The clipboard is read back, and a text that differs from the list is reported as a
        // failed copy.
        if (clipboard->text() != ListText())
            MessageBox(this, u"Error copying orphan list to clipboard."_qs, Icon::Critical);
    });
    // The total is worked out once, here, so the list has to be filled before this point.
    Column{
        Grow(list_), MakeLabel(u"Total: %1"_qs.arg(list_->count()), u"lblTotal"_qs),
        ButtonRow({MakePrimaryButton(u"cmdPrint"_qs, u"&Print"_qs, u"document-print"_qs, [this] { Print(); }), copy})}
        .AttachTo(this);
    resize(420, 520);
}

// Each item ends in a line break, the last one too: items A and B give "A\r\nB\r\n", and an empty
// list gives an empty string.
QString OrphansWindow::ListText() const {
    QString text;
    for (int i = 0; i < list_->count(); ++i)
        text += list_->item(i)->text() + u"\r\n"_qs;
    return text;
}

void OrphansWindow::Print() {
    PageCanvas canvas(kLetterPaper, windowTitle());
    canvas.Style.Font = {.Family = u"Courier New"_qs, .Size = 7};
    for (int i = 0; i < list_->count(); ++i)
        canvas.Paragraph(list_->item(i)->text());
    canvas.Paragraph();
    // The printer comes from the installation's settings, and the result of PrintDocument is
    // deliberately dropped.
    const QString printer = course_.Home().Setting(u"Printing"_qs, u"CurrentPrinterDevice"_qs);
    std::ignore = PrintDocument(this, canvas.Finish(), {printer});
}

CleanWindow::CleanWindow(QWidget* parent, const OpenCourse& course) : QDialog(parent), course_(course) {
    NameWindow(this, u"frmClean"_qs, u"Clean Database"_qs);
    Column{MakePrimaryButton(u"cmdStanQuesOrphans"_qs, u"Remove Orphaned StanQues Rows"_qs, u"edit-clear"_qs, [this] {
        RemoveStrayRows();
    })}.AttachTo(this);
}

void CleanWindow::RemoveStrayRows() {
    int removed = 0;
    {
        // The inner block restores the cursor before a message box waits for the user.
        const WaitCursor busy;
        removed = RemoveStrayClassifications(course_);
    }
    if (removed == 0)
        return MessageBox(this, u"No StanQues orphans found."_qs);
    MessageBox(this, FormatCountWithNoun(removed, u"StanQues orphan"_qs, u"StanQues orphans"_qs) + u" removed!"_qs);
}
