/*
 * Links generated math activities to leaf categories of the classification tree. A click in the
 * tree loads the activities linked to that category, and a change of the current template draws a
 * sample problem. Classify and Declassify change the links in the course and then reload the
 * linked list, so it shows what is stored.
 */
#include "testmaker/standards/ui/templates_window.h"

#include <QDir>
#include <QListWidget>

#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "database/rows/tree_rows.h"
#include "platform/system/paths.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "questions/display/question_markup.h"
#include "questions/display/ui/markup_view.h"
#include "questions/generated/generated_questions.h"
#include "questions/generated/problem_preview.h"
#include "trees/tree_nodes.h"
#include "trees/ui/family_tree.h"

// Decided only by whether the activities table exists in the course folder; the table is not
// opened.
bool IsMathActivityCourse(const OpenCourse& course) {
    return PathExists(ResolvePath(QDir(course.Folder()).filePath(u"mathactivities.dbf"_qs)));
}

// An empty folder setting gives an empty template list instead of a search. Item n of the list
// stands for activities_[n], so the list must not be sorted or filtered on its own.
TemplatesWindow::TemplatesWindow(const OpenCourse& course, const QString& activitiesFolder, RandomSource& random,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window),
      course_(course),
      random_(random),
      activities_(activitiesFolder.isEmpty() ? std::vector<ProblemActivity>() : FindActivities(activitiesFolder)),
      templates_(new QListWidget),
      tree_(new FamilyTree(course, {.EditAllowed = true, .NarrowTree = true})),
      linked_(new QListWidget),
      preview_(new MarkupView) {
    NameWindow(this, u"frmTemplates"_qs, u"Template Management"_qs);
    // The window is opened without waiting for it, so it frees itself on closing. It must
    // therefore be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    templates_->setObjectName(u"lstTemplates"_qs);
    templates_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SetTextColor(templates_, QColor(58, 91, 141));
    for (const ProblemActivity& activity : activities_)
        templates_->addItem(activity.Name);
    tree_->setObjectName(u"ftZorvane"_qs);
    tree_->SetDisplayedTree(kClassificationTree);
    linked_->setObjectName(u"lstLinkedTemplates"_qs);
    SetTextColor(linked_, QColor(255, 128, 0));
    preview_->setObjectName(u"mmPreview"_qs);
    connect(tree_, &TreeEventSource::Click, this, [this] { RunCommand([this] { LoadLinkedActivities(); }); });
    connect(templates_, &QListWidget::currentRowChanged, this, [this] { PreviewActivity(); });
    QPushButton* link = MakePrimaryButton(u"btnLink"_qs, u"Classify"_qs, {}, [this] { Classify(); });
    QPushButton* unlink = MakeButton(u"btnUnlink"_qs, u"Declassify"_qs, {}, [this] { Declassify(); });
    Column{
        Grow(Row{Grow(Column{Grow(templates_), link}), Grow(tree_, 2), Grow(Column{Grow(linked_), unlink})}, 3),
        Grow(preview_),
    }
        .AttachTo(this);
    resize(1000, 760);
}

// Without a current row, which is -1, the preview is emptied. An exception while generating also
// empties it, so the problem of an earlier template is not left standing beside the new selection.
void TemplatesWindow::PreviewActivity() {
    const int row = templates_->currentRow();
    if (row < 0)
        return preview_->SetMarkup({});
    try {
        ProblemPreview generator({activities_[size_t(row)]}, random_);
        // The generator was given just the one activity, so its index here is 0 whatever the row
        // in the list.
        const std::vector<PreviewProblem> made = generator.Generate({.Activity = 0}, 1);
        preview_->SetMarkup(QuestionMarkup(AsQuestion(made.front().Problem), {.Answers = AnswerDisplay::Shown}));
    } catch (const std::exception&) {
        preview_->SetMarkup({});
        MessageBox(this, u"Error displaying preview."_qs, Icon::Critical, u"Bye"_qs);
    }
}

void TemplatesWindow::LoadLinkedActivities() {
    linked_->clear();
    linked_->addItems(LinkedActivities(course_, tree_->SelectedKey()));
}

// Needs a node of 1 or higher and a current template, then links every selected template to the
// node. With rows 0 and 2 selected, activities_[0] and activities_[2] are linked.
void TemplatesWindow::Classify() {
    const int node = tree_->SelectedNodeID();
    if (node < 1 || templates_->currentRow() < 0)
        return MessageBox(this, u"Please select an Activity and a Category to place it in."_qs, Icon::Critical,
                          u"Can't Classify"_qs);
    const StandardKey key = tree_->SelectedKey();
    // Only leaves take activities. A Yes merely moves the selection to the first leaf; nothing is
    // linked until Classify is pressed again, which lets the user see the new target first.
    if (HasChildNodes(course_, key)) {
        if (MessageBox(this,
                       u"You can only classify under the lowest level in the category tree. Do you want me to select "
                       "the first leaf node in this category?"_qs,
                       Buttons::YesNo, Icon::Critical, u"Cannot Classify"_qs) == Reply::Yes)
            std::ignore = tree_->SelectStandard({key.Tree, GetFirstLeafNode(course_, key)});
        return;
    }
    for (int row = 0; row < templates_->count(); ++row) {
        if (templates_->item(row)->isSelected())
            LinkActivity(course_, activities_[size_t(row)], key);
    }
    LoadLinkedActivities();
    MessageBox(this, u"Templates have been classified."_qs, Icon::Information, u"Done"_qs);
}

// The activity is identified by its name alone; the selected tree node is not passed. The name has
// to be read before the reload, which clears the list and deletes its items.
void TemplatesWindow::Declassify() {
    if (!linked_->currentItem())
        return MessageBox(this, u"Please select an activity to declassify."_qs);
    std::ignore = DeclassifyActivity(course_, linked_->currentItem()->text());
    LoadLinkedActivities();
    MessageBox(this, u"Activity has been declassified."_qs, Icon::Information, u"Done"_qs);
}
