/*
 * Opens a modal window on the classification tree and files the questions of one stored exam under
 * the node picked there. A click in the tree updates the label and the button, and the button asks
 * for confirmation, classifies and reports. The result of that step decides whether the window
 * closes.
 */
#include "testmaker/vault/ui/classify_to_dialog.h"

#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "exams/exam_store.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/theme.h"
#include "testmaker/vault/exam_classification.h"
#include "trees/tree_nodes.h"
#include "trees/ui/family_tree.h"

namespace {

bool Classify(QWidget* parent, const OpenCourse& course, ExamId exam, StandardKey node) {
    // All four texts go in through a single arg call, so a %2 inside an exam name is not replaced
    // in its turn.
    const QString question =
        u"Do you wish to classify all questions in: %1 (ID: %2) into Subtopic: %3 (Node ID: %4) ?"_qs.arg(
            ExamStore(course).NameOf(exam, true), exam.Key(), GetNodeText(course, node), QString::number(node.Node));
    if (!Confirm(parent, question, u"Are you sure?"_qs, Icon::Information))
        return false;
    if (!ClassifyExamQuestions(course, exam, node)) {
        MessageBox(parent, u"There are no questions in the exam."_qs, Icon::Exclamation, u"uh oh"_qs);
        return false;
    }
    MessageBox(parent, u"Classification Complete."_qs, Icon::Exclamation, u"yay"_qs);
    return true;
}

}  // namespace

void ShowClassifyTo(QWidget* parent, const OpenCourse& course, ExamId exam) {
    QDialog dialog(parent);
    NameWindow(&dialog, u"frmClassifyTo"_qs, u"Classify To"_qs);

    auto* tree = new FamilyTree(course, {});
    tree->setObjectName(u"ftZorvane"_qs);
    tree->SetDisplayedTree(kClassificationTree);
    QLabel* chosen = MakeSubheading(u"Node ID: "_qs, u"lblNodeID"_qs);
    SetTextColor(chosen, Theme::Danger);
    QPushButton* classify = MakePrimaryButton(u"btnClassify"_qs, u"C&lassify"_qs, u"tag"_qs, [&] {
        // A refused question or an exam without questions leaves the window open, so that another
        // node can be tried.
        if (Classify(&dialog, course, exam, tree->SelectedKey()))
            dialog.accept();
    });
    classify->setEnabled(false);
    // A selected ID of 0 disables the button again, so a click on it cannot start a
    // classification.
    QObject::connect(tree, &FamilyTree::Click, &dialog, [=] {
        chosen->setText(u"Selected Node ID: %1"_qs.arg(tree->SelectedNodeID()));
        classify->setEnabled(tree->SelectedNodeID() != 0);
    });

    Column{Grow(tree), ButtonRow({classify, MakeCancelButton(&dialog)}, {chosen})}.AttachTo(&dialog);
    dialog.resize(480, 520);
    dialog.exec();
}
