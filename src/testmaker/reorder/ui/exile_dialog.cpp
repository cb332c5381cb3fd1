/*
 * Shows a modal dialog in which the questions of stored exams and of exam files are added to the
 * context's ListedExiles, or that list is emptied. Each button acts on the shared context at once,
 * and finishing merely closes the window, so there is nothing to undo or apply at the end. Both
 * ways of adding check the choice, pass it to the exile functions and then refresh the count. The
 * exam list is filled once, in the constructor, and its row order must go on matching stored_.
 */
#include "testmaker/reorder/ui/exile_dialog.h"

#include <QHeaderView>
#include <QListWidget>
#include <QTreeWidget>

#include <algorithm>

#include "common/ui/message_box.h"
#include "common/wording.h"
#include "exams/ui/exam_details.h"
#include "exams/ui/exam_folder_browser.h"
#include "platform/system/failure.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/flowing_columns.h"
#include "platform/widgets/layout.h"
#include "testmaker/reorder/exiles.h"

namespace {

constexpr int kRoomyHeight = 500;
constexpr int kLeastExamRows = 5;

/// Side by side where the screen has room for both cards' long buttons, and one above the other where it has not.
QWidget* ExamSources(QWidget* vault, QWidget* files, QWidget& browser) {
    // One above the other, the folders make do with fewer rows, so that both cards stand on a small screen and the
    // Vault's exams, which most teachers choose from, keep a list of several.
    browser.setMinimumHeight(std::min(browser.minimumHeight(), 110));
    return new FlowingColumns({{{vault, 1}}, {{files, 1}}}, {{{vault, 1}, {files, 1}}}, 0);
}

/// Enough height for the header and `rows` exams.
int ListHeight(const QTreeWidget& list, int rows) {
    // An empty list has no row to measure and gives -1, so the height of the font stands in. With
    // a header of 24, rows of 20 and a frame of 1, five rows come to 24 + 100 + 2 = 126.
    const int row = std::max(list.sizeHintForRow(0), list.fontMetrics().height());
    return list.header()->sizeHint().height() + rows * row + 2 * list.frameWidth();
}

// Holds the context by reference and changes it while open, so the context must outlive the
// dialog.
class ExileDialog : public QDialog {
public:
    ExileDialog(QWidget* parent, ExamContext& context)
        : QDialog(parent), context_(context), browser_(new ExamFolderBrowser(context.Course)) {
        NameWindow(this, u"frmExileID"_qs, u"Exile Exam Questions"_qs);
        QPushButton* fromVault =
            MakeButton(u"cmdExile"_qs, u"Exile Questions from the above selected Exams saved in The &Vault"_qs, {},
                       [this] { ExileChosenExam(); });
        QPushButton* fromDisk =
            MakeButton(u"cmdEXDRIVe"_qs, u"Exile Questions from the above selected Exams saved to &Disk."_qs, {},
                       [this] { ExileChosenFile(); });
        QPushButton* finish =
            MakePrimaryButton(u"cmdCancel"_qs, u"I am &Finished Selecting Exams to Exile"_qs, {}, [this] { accept(); });
        Column{
            MakeHeading(u"Exile Exam Questions"_qs),
            MakeHint(u"Until you close this course, the questions of the exams you choose here are left out of the "
                     "bank's lists, and you are warned before one is added to a test."_qs),
            Grow(ExamSources(Card(u"The Vault"_qs, Column{Grow(exams_), fromVault}),
                             Card(u"Exam files"_qs, Column{Grow(browser_), fromDisk}), *browser_)),
            ButtonRow({finish}, {erase_, count_}),
        }
            .AttachTo(this);

        // A double click presses the matching button, so it passes through the same checks as a
        // single choice followed by the button. Its first click has already selected the row.
        connect(exams_, &QTreeWidget::itemDoubleClicked, fromVault, &QPushButton::click);
        connect(browser_->Files(), &QListWidget::itemDoubleClicked, fromDisk, &QPushButton::click);
        // Filled before the window takes its size, because the list's minimum height depends on
        // the rows it holds.
        ListExams();
        ShowCount();
        // The folders' rows that the small screen does without are given back where there is room.
        resize(sizeHint().expandedTo({0, kRoomyHeight}));
    }

private:
    void ListExams() {
        exams_->setObjectName(u"lstExams"_qs);
        exams_->setHeaderLabels({u"Exam"_qs, u"Date"_qs});
        exams_->setRootIsDecorated(false);
        // The name takes the spare width and the date only what it needs; a stretched last section
        // would give the spare width to the date.
        exams_->header()->setStretchLastSection(false);
        exams_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        exams_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
        try {
            // When this throws, stored_ stays empty and the dialog still opens, so exam files can
            // be chosen without the Vault's list.
            stored_ = context_.Store().All();
        } catch (const Failure& failure) {
            // The message belongs to the parent because this runs in the constructor, before the
            // dialog itself is on the screen.
            MessageBox(parentWidget(), MessageOf(failure), Icon::Critical, u"List Exams"_qs);
        }
        // Items are added in the order of stored_, and ExileChosenExam uses an item's index to
        // find its exam. Sorting the list, or skipping an exam here, would make it exile the wrong
        // one.
        for (const ExamRow& exam : stored_)
            exams_->addTopLevelItem(new QTreeWidgetItem({exam.Name, exam.Date.toString(u"MM/dd/yyyy")}));
        // A sole exam is selected beforehand, so the button works without a click in the list.
        if (stored_.size() == 1)
            exams_->setCurrentItem(exams_->topLevelItem(0));
        exams_->setMinimumHeight(ListHeight(*exams_, kLeastExamRows));
    }

    void ExileChosenExam() {
        // The tree keeps its default of single selection, so there is at most one item and the
        // first is the choice.
        const QList<QTreeWidgetItem*> chosen = exams_->selectedItems();
        if (chosen.isEmpty())
            return MessageBox(this, u"Please select an exam first."_qs);
        ExileStoredExam(context_, stored_.at(static_cast<size_t>(exams_->indexOfTopLevelItem(chosen.front()))).Id);
        ShowCount();
    }

    void ExileChosenFile() {
        const QString path = browser_->ChosenFile();
        if (path.isEmpty())
            return MessageBox(this, u"Please select an exam first."_qs);
        // The check looks at the name alone and ignores case, so "Final.QYL" passes. Reading the
        // file is left to ExileExamFile.
        if (!path.endsWith(u".qyl"_qs, Qt::CaseInsensitive)) {
            return MessageBox(
                this, u"The file you selected was not a %1 test document!"_qs.arg(ShortProductName(context_.Course)));
        }
        ExileExamFile(context_, path);
        ShowCount();
    }

    void Erase() {
        // Empties the whole list, including what was exiled before this dialog was opened.
        context_.ListedExiles.clear();
        ShowCount();
    }

    void ShowCount() {
        // Read from the list itself instead of being added up, so the count is also right when the
        // dialog opens on a list that already has entries.
        count_->setText(FormatCountWithNoun(std::ssize(context_.ListedExiles), u"question is exiled."_qs,
                                            u"questions are exiled."_qs));
    }

    ExamContext& context_;
    std::vector<ExamRow> stored_;
    // The widgets made here exist before the constructor's body runs, which puts them into the
    // layout.
    QTreeWidget* exams_ = new QTreeWidget;
    ExamFolderBrowser* browser_;
    QLabel* count_ = MakeLabel({}, u"lblCount"_qs);
    QPushButton* erase_ =
        MakeButton(u"cmdErase"_qs, u"&Erase Exile List"_qs, u"edit-clear-all"_qs, [this] { Erase(); });
};

}  // namespace

void ShowExileDialog(QWidget* parent, ExamContext& context) {
    ExileDialog(parent, context).exec();
}
