#include "testmaker/selection/ui/load_exam_panel.h"

#include <QHeaderView>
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
    // The name takes what the date leaves, so that the date reads whole and the list needs no scrolling across.
    exams_->header()->setStretchLastSection(false);
    exams_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    exams_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // A dozen exams in sight where the screen has room; on a small one the list gives way down to three rows, so
    // that the suite's buttons stay on the screen while it is open.
    exams_->setMaximumHeight(fontMetrics().height() * 11);
    exams_->setMinimumHeight(exams_->header()->sizeHint().height() + 3 * exams_->fontMetrics().lineSpacing() +
                             2 * exams_->frameWidth());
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
