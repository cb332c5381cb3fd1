/*
 * Shows three large buttons for one finished report text and carries out the chosen output.
 * Writing the file or printing closes the dialog as accepted once it succeeds; after a failure the
 * dialog stays open, so another output can be chosen. The preview swaps the buttons for a grid in
 * the same dialog and does not close it.
 */
#include "testmaker/standards/ui/report_window.h"

#include <QDir>
#include <QHeaderView>
#include <QTableWidget>

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "printing/ui/print_preview.h"
#include "testmaker/standards/mapping_report.h"

ReportWindow::ReportWindow(QWidget* parent, const OpenCourse& course, QString report)
    : QDialog(parent), course_(course), report_(std::move(report)), grid_(new QTableWidget(0, 4)) {
    NameWindow(this, u"frmOptPattern"_qs, u"Print to..."_qs);
    grid_->setObjectName(u"flexOutput"_qs);
    grid_->setHorizontalHeaderLabels({u"M NodeID"_qs, u"Descript"_qs, u"States"_qs, u"Items"_qs});
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Stays hidden until DisplayPreview fills it, so the dialog opens at the low height that the
    // buttons need.
    grid_->hide();
    QFont big = font();
    big.setPointSize(12);
    big.setBold(true);
    // Takes a pointer to a member function, so the three buttons share one font and height.
    const auto button = [&](const QString& name, const QString& caption, const QString& icon, auto member) {
        QPushButton* made = MakeButton(name, caption, icon, [this, member] { (this->*member)(); });
        made->setFont(big);
        made->setMinimumHeight(56);
        return made;
    };
    buttons_ =
        Column{button(u"cmdFile"_qs, u"Print To File"_qs, u"document-save"_qs, &ReportWindow::PrintToFile),
               button(u"cmdPrinter"_qs, u"Print to Printer"_qs, u"document-print"_qs, &ReportWindow::PrintToPrinter),
               button(u"cmdPreview"_qs, u"Display Preview"_qs, u"document-preview"_qs, &ReportWindow::DisplayPreview)}
            .ToWidget();
    Column{buttons_, Grow(grid_)}.AttachTo(this);
    resize(840, 240);
}

// A Failure is reported with the path and leaves through the return, so accept() is reached only
// after a successful write.
void ReportWindow::PrintToFile() {
    const QString path = QDir(course_.Home().ProgramFolder()).filePath(u"Report.txt"_qs);
    try {
        WriteTextFile(path, report_ + u"\r\n"_qs);
    } catch (const Failure& failure) {
        return MessageBox(this, u"There was an error opening the file: %1\r\n\r\n%2"_qs.arg(path, MessageOf(failure)),
                          Icon::Critical);
    }
    accept();
}

void ReportWindow::PrintToPrinter() {
    const QString printer = course_.Home().Setting(u"Printing"_qs, u"CurrentPrinterDevice"_qs);
    if (PrintDocument(this, LayOutMappingReport(report_, QDate::currentDate()), {printer}))
        accept();
}

// Each row must have at least four cells, because the loop reads cells 0 to 3 without a check. The
// grid owns the items it is given.
void ReportWindow::DisplayPreview() {
    const std::vector<QStringList> rows = MappingReportRows(report_);
    grid_->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < 4; ++c)
            grid_->setItem(r, c, new QTableWidgetItem(rows[size_t(r)][c]));
    }
    buttons_->hide();
    grid_->show();
    resize(840, 560);
}
