/*
 * Summarizes the open exam once and shows the figures in a modal window, with the categories as an
 * expanded tree. The category counts are copied recursively into an item model before the window
 * is built, and printing is left to the function the caller passes in.
 */
#include "testmaker/vault/ui/summary_dialog.h"

#include <QStandardItemModel>

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/tree_list.h"
#include "testmaker/vault/exam_summary.h"
#include "trees/node_labels.h"
#include "trees/tree_nodes.h"

namespace {

void AddCategories(QStandardItem& parent, const OpenCourse& course, const std::vector<CategoryCount>& categories) {
    for (const CategoryCount& category : categories) {
        const QString name = GetNodeDisplayText(course, {kClassificationTree, category.Node}, Outline::Own);
        auto* item = new QStandardItem(u"%1 (%2)"_qs.arg(name, QString::number(category.Count)));
        item->setEditable(false);
        // Ownership of the item passes to parent here, and the recursion then fills it in place.
        parent.appendRow(item);
        AddCategories(*item, course, category.Children);
    }
}

}  // namespace

void ShowExamSummary(QWidget* parent, const ExamContext& context,
                     const std::function<void(QWidget* parent)>& showPrintingSuite) {
    const ExamSummary summary = SummarizeExam(context.Course, context.Exam.Entries());
    // Declared before the dialog so that it outlives the dialog and the tree in it.
    QStandardItemModel categories;
    AddCategories(*categories.invisibleRootItem(), context.Course, summary.Categories);

    QDialog dialog(parent);
    NameWindow(&dialog, u"frmExamInfo"_qs, u"Exam Information"_qs);
    auto* tree = new TreeList(u"tlstCats"_qs);
    tree->setModel(&categories);
    tree->expandAll();
    auto* back = MakeButton(u"btnBack"_qs, u"&Back"_qs, u"go-previous"_qs, [&] { dialog.reject(); });
    auto* print =
        MakePrimaryButton(u"btnPrint"_qs, u"&Print"_qs, u"document-print"_qs, [&] { showPrintingSuite(&dialog); });
    // Calling an empty std::function throws, so the button must stay disabled without one.
    print->setEnabled(bool(showPrintingSuite));

    Column{
        Row{Grow(Card(u"Average Level"_qs, MakeHeading(summary.AverageLevel, u"lblAverageLevel"_qs))),
            Grow(Card(u"Total Questions"_qs, MakeHeading(QString::number(summary.QuestionCount), u"lblTotal"_qs)))},
        Grow(tree),
        ButtonRow({print}, {back}),
    }
        .AttachTo(&dialog);
    dialog.resize(540, 560);
    dialog.exec();
}
