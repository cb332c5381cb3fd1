/*
 * Forms the hub of an open course, from which the user goes to the library, to building a test or
 * to the saved exams. A stack in the middle holds the choices as its first page and, once asked
 * for, the classification panel as its second. The office edition puts the staff tools beside the
 * stack, and any other edition puts the update panel above it. The ways of building a test end in
 * the selection suite, opened fresh or in review according to what the exam holds.
 */
#include "testmaker/study/ui/study_page.h"

#include <QResizeEvent>
#include <QStackedWidget>

#include <algorithm>

#include "common/installation.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/picture_button.h"
#include "testmaker/shell/ui/suites.h"
#include "testmaker/shell/workspace.h"
#include "testmaker/study/ui/classification_panel.h"
#include "testmaker/study/ui/office_panel.h"
#include "testmaker/study/ui/update_panel.h"

namespace {

// The page of a 1024 by 768 screen, beyond which the cards grow with it.
constexpr double kUsualWidth = 1100;
constexpr double kUsualHeight = 760;
// Growth ends at 1.6 times the usual page, which is 1760 by 1216.
constexpr double kLargestGrowth = 1.6;

}  // namespace

StudyPage::StudyPage(Shell& shell) : shell_(shell), center_(new QStackedWidget) {
    NameWindow(this, u"frmFiles"_qs, u"The Study"_qs);
    // This has to be the first page, as ToggleClassification() counts on index 0; making it also
    // sets the `newTest_` and `cards_` that Arrive() and resizeEvent() use.
    center_->addWidget(MakeChoices());
    if (shell.Work().Home.OfficeEdition()) {
        Row{MakeOfficePanel(this, shell, [this] { ToggleClassification(); }), Grow(center_)}.AttachTo(this);
    } else {
        updates_ = new UpdatePanel(shell);
        Column{Aligned(updates_, Qt::AlignRight), Grow(center_)}.AttachTo(this);
    }
}

bool StudyPage::MayLeave() {
    // The office edition makes no update panel, so there nothing keeps the user from leaving;
    // elsewhere the panel decides about a running download.
    return !updates_ || updates_->MayCancelDownload();
}

void StudyPage::Arrive(Arrival) {
    newTest_->setFocus();
}

QWidget* StudyPage::MakeChoices() {
    const Suites& suites = shell_.Windows();
    const OpenCourse& course = shell_.Work().Course;
    auto* library = new PictureButton(u"btnLibrary"_qs, u"The &Library"_qs, u"Close this course and choose another."_qs,
                                      u":/art/library.svg"_qs, [this] { shell_.ReturnToLibrary(); });
    newTest_ =
        new PictureButton(u"btnNewExam"_qs, u"&Build a Test"_qs, u"Browse the bank and select your questions."_qs,
                          u":/art/new_test.svg"_qs, [this] { GoToSelection(); });
    auto* vault = new PictureButton(u"btnFiled"_qs, u"The &Vault"_qs, u"Review, edit and print the exams you saved."_qs,
                                    u":/art/vault.svg"_qs, [this] { shell_.ShowVault(); });
    QPushButton* byId = MakeButton(u"btnBuildById"_qs, u"Build Test by &Quest ID"_qs, u"format-list-ordered"_qs,
                                   [this] { BuildById(); });
    QPushButton* atRandom = MakeButton(u"btnBuildAtRandom"_qs, u"Build Test With &Random Questions"_qs,
                                       u"media-playlist-shuffle"_qs, [this] { BuildAtRandom(); });
    cards_ = {library, newTest_, vault};
    // Buttons whose suite is not provided are disabled, so their handlers need not test for it.
    newTest_->setEnabled(bool(suites.MakeSelection));
    vault->setEnabled(bool(suites.MakeVault));
    atRandom->setEnabled(bool(suites.ShowRandom));

    QLabel* area = MakeHint(course.AreaName());
    area->setAlignment(Qt::AlignHCenter);
    return Column{
        Stretch{2},
        Aligned(MakeHeading(course.Name(), u"lblCourse"_qs), Qt::AlignHCenter),
        area,
        Space{20},
        Row{Stretch{}, library, newTest_, vault, Stretch{}}.Spacing(16),
        Space{16},
        Row{Stretch{}, byId, atRandom, Stretch{}},
        Stretch{3},
    }
        .ToWidget();
}

void StudyPage::resizeEvent(QResizeEvent* event) {
    Suite::resizeEvent(event);
    // On a large screen the cards grow with the page, so that the course's hub does not stand small in its middle.
    const double scale = std::clamp(std::min(width() / kUsualWidth, height() / kUsualHeight), 1.0, kLargestGrowth);
    for (QWidget* card : cards_) {
        if (scale > 1) {
            card->setFixedSize((QSizeF(card->sizeHint()) * scale).toSize());
        } else {
            // A fixed size sets both minimum and maximum, so both must be released here; otherwise
            // the cards would stay large after the page has shrunk.
            card->setMinimumSize(0, 0);
            card->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    }
}

void StudyPage::GoToSelection() {
    // An exam that already holds questions is opened for review, an empty one at the start of the
    // selection.
    shell_.ShowSelection(shell_.Work().Exam.IsEmpty() ? Arrival::Opened : Arrival::ReviewExam);
}

void StudyPage::BuildById() {
    AddByIdDialog dialog(this, shell_.Work().Exams, ExamPrintingOf(shell_));
    dialog.OfferSelectionSuite();
    // What the dialog added decides where GoToSelection() leads; a cancelled dialog leaves the
    // user here.
    if (dialog.exec() == QDialog::Accepted)
        GoToSelection();
}

void StudyPage::BuildAtRandom() {
    if (shell_.Windows().ShowRandom(this, shell_))
        shell_.ShowSelection(Arrival::ReviewExam);
}

void StudyPage::ToggleClassification() {
    // The panel is made at the first toggle and then kept, so its list survives switching away.
    // Adding it does not change the page shown.
    if (center_->count() == 1)
        center_->addWidget(new ClassificationPanel(shell_.Work().Course));
    // Swaps 0 and 1, which holds only as long as the stack has exactly these two pages.
    center_->setCurrentIndex(1 - center_->currentIndex());
}
