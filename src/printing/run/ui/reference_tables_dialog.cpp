/*
 * Shows the tables of a course in a list that allows several choices, and passes the chosen ones
 * through the page layout to the print preview. Each list entry carries the id of its table, which
 * is all that printing reads back. Printing does not close the dialog, so further tables can be
 * chosen after a preview.
 */
#include "printing/run/ui/reference_tables_dialog.h"

#include <QListWidget>

#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/window_stack.h"
#include "printing/print_settings.h"
#include "printing/run/reference_tables.h"
#include "printing/ui/print_preview.h"

ReferenceTablesDialog::ReferenceTablesDialog(QWidget* parent, const OpenCourse& course, const PrintSettings& settings)
    : QDialog(parent), course_(course), settings_(settings), list_(new QListWidget(this)) {
    NameWindow(this, u"frmReftables"_qs, u"Print Reference tables"_qs);
    list_->setObjectName(u"lstreftables"_qs);
    list_->setAccessibleName(u"Reference tables"_qs);
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    // The list owns its entries. The id travels with the entry, so neither the row nor the title
    // has to identify a table later.
    for (const ReferenceTableRow& table : course.ReferenceTables().Rows())
        (new QListWidgetItem(table.Title, list_))->setData(Qt::UserRole, table.Id.Number());

    Column{
        Grow(list_),
        MakeHint(u"Click on the Reference Tables that you would like to print.  Then Press Print to print out the "
                 "selected Tables.When you are done selecting  tables. "_qs),
        ButtonRow(
            {MakePrimaryButton(u"cmdPrint"_qs, u"&Print"_qs, u"document-print"_qs, [this] { PrintChosenTables(); }),
             MakeButton(u"cmdCancel"_qs, u"&Cancel"_qs, {}, [this] { reject(); })}),
    }
        .AttachTo(this);
    resize(550, 320);
}

void ReferenceTablesDialog::PrintChosenTables() {
    std::vector<ReferenceTableId> chosen;
    // Collects by row, so the tables print in the order of the list and not in that of the clicks.
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->isSelected())
            chosen.emplace_back(list_->item(row)->data(Qt::UserRole).toInt());
    }
    if (chosen.empty()) {
        MessageBox(this, u"Please select some reference tables to print or press Cancel"_qs);
        // The dialog stays open for another try.
        return;
    }
    ShowPrintPreview(this, course_.Home(), LayOutReferenceTables(course_, chosen, settings_.PaperTwips()),
                     {.Destination = {.PrinterName = settings_.PrinterName}});
}

void ShowReferenceTables(QWidget* parent, const OpenCourse& course, const PrintSettings& settings) {
    // The constructor reads the tables, so it has to stand inside the try block along with the
    // run.
    try {
        ReferenceTablesDialog dialog(parent, course, settings);
        (void)RunProgramDialog(dialog);
    } catch (const DatabaseError& error) {
        // A fatal error is left to the callers. Any other is reported as a course without tables.
        if (error.IsFatal())
            throw;
        MessageBox(parent, u"There are no Reference tables in this database"_qs);
    }
}
