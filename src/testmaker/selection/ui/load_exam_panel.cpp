#include "testmaker/selection/ui/load_exam_panel.h"

#include <QTreeWidget>

#include "common/wording.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "testmaker/selection/ui/selection_commands.h"

LoadExamPanel::LoadExamPanel(const ExamContext& context, SelectionCommands& commands)
    : ToolPanel(u"frameExams"_qs), context_(context), exams_(new QTreeWidget) {
    exams_->setObjectName(u"flexExams"_qs);
    exams_->setRootIsDecorated(false);
    exams_->setUniformRowHeights(true);
    exams_->setHeaderLabels({u"Exam"_qs, u"Date"_qs});
    exams_->setColumnWidth(0, fontMetrics().averageCharWidth() * 60);
    exams_->setFixedHeight(fontMetrics().height() * 11);
    const auto load = [this, &commands] {
        if (!exams_->currentItem() || isHidden())
            return;
        const ExamId id(exams_->currentItem()->data(0, Qt::UserRole).toInt());
        Close();
        RunCommand([&] { commands.LoadExam(id); });
    };
    connect(exams_, &QTreeWidget::itemClicked, this, load);
    connect(exams_, &QTreeWidget::itemActivated, this, load);

    QPushButton* fromDisk =
        MakeButton(u"btnImportFromDisk"_qs, u"Load from Dis&k..."_qs, u"document-import"_qs, [this, &commands] {
            Close();
            commands.LoadExamFromDisk();
        });
    SetContent(Row{Grow(exams_), Column{fromDisk, Stretch{}}}, u"btnCancelImport"_qs);
    setFocusProxy(exams_);
}

void LoadExamPanel::Open() {
    exams_->clear();
    for (const ExamRow& exam : context_.Store().All()) {
        auto* row = new QTreeWidgetItem(exams_, {exam.Name, FormatDbDate(exam.Date)});
        row->setData(0, Qt::UserRole, exam.Id.Number());
    }
    ToolPanel::Open();
}
