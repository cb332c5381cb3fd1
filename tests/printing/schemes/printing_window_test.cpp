/*
 * Operates the printing windows through their named controls and checks their layout on small
 * screens, how the controls affect one another, and what is stored. Answers to dialogs are set up
 * before the press that raises them, and results are read from Settings, Exam, Previewed and the
 * scheme store. A Restart followed by Open plays the next session, which has only what was saved.
 * The last test does the same for the window that prints an activity.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "exams/exam_saving.h"
#include "platform/images/pictures.h"
#include "platform/system/files.h"
#include "printing/schemes/option_rules.h"
#include "printing/schemes/scheme_store.h"
#include "printing/schemes/scheme_text.h"
#include "printing/schemes/suite_fixture.h"
#include "printing/schemes/ui/activity_printing_window.h"
#include "support/modal_script.h"
#include "support/page_marks.h"
#include "support/test_print.h"
#include "support/windows.h"

namespace {

const QString kSchemes = u"cboPrintOpt"_qs;
const QString kCurrentScheme = u"(Current Scheme)"_qs;

class PrintingWindowTest : public testing::Test, protected SuiteFixture {
protected:
    void SaveAs(const QString& name, bool asDefault = false) {
        ExpectSaveAs(name, asDefault);
        Press(u"cmdPrintOptSave"_qs);
    }

    void PhotographTabs(QWidget& window, const QString& name) {
        auto& tabs = Child<QTabWidget>(window, u"vstTabs"_qs);
        // Goes backwards so that the first tab is the current one when the pictures are done.
        for (int tab = tabs.count() - 1; tab >= 0; --tab) {
            tabs.setCurrentIndex(tab);
            Screenshot(window, name + QString::number(tab));
        }
    }

    // Reads the stored schemes directly, so a test can tell what was saved from what the window
    // shows.
    const PrintSchemeStore Store{Installed.Course()};
};

}  // namespace

TEST_F(PrintingWindowTest, FitsADenseLaptopScreenAndScrollsItsPages) {
    // 1280 by 900 pixels at 1.5 device pixels to the point.
    const QSize smallScreen(853, 600);
    // The hint is the least size that the layout asks for; 1280 / 1.5 gives 853 points across and
    // 900 / 1.5 gives 600 down.
    const QSize least = Open().minimumSizeHint();
    EXPECT_LE(least.width(), smallScreen.width());
    EXPECT_LE(least.height(), smallScreen.height());
}

TEST_F(PrintingWindowTest, NoPageScrollsSidewaysOnAScreenOf800By600) {
    // Tovrel's own options and the office's, which add controls; the screen's width less a window frame.
    for (const bool office : {false, true}) {
        SCOPED_TRACE(office);
        Installed.Home().SetOfficeEdition(office);
        ExpectTabsFitAcross(Open(), u"vstTabs"_qs, {784, 560}, office ? u"suite-800-office"_qs : u"suite-800"_qs);
    }
}

// On a small screen a page that scrolls brings the box that a mnemonic reaches into sight, wherever it stands.
TEST_F(PrintingWindowTest, AMnemonicScrollsItsBoxIntoSight) {
    PrintingWindow& window = Open();
    window.resize(784, 560);
    ShowWindow(window);
    const auto inSight = [&](const QString& name) {
        // A layout change waits in the event queue, and positions read before it is delivered
        // would be those of the old layout.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QWidget& box = Child(window, name);
        const QWidget* area = box.parentWidget();
        // Climbs to the scroll area that holds the box. The box must lie in one, since the result
        // is used without a null check.
        while (area && !qobject_cast<const QScrollArea*>(area))
            area = area->parentWidget();
        const QWidget* viewport = static_cast<const QScrollArea*>(area)->viewport();
        // The box is mapped to the viewport's coordinates and must lie there as a whole; a partly
        // visible box does not count, nor does a visible one without the focus.
        return box.hasFocus() && viewport->rect().contains(QRect(box.mapTo(viewport, QPoint()), box.size()));
    };
    for (const auto& [key, name] : {std::pair{Qt::Key_N, u"cboNumVersions"_qs},
                                    {Qt::Key_R, u"cboPrinterName"_qs},
                                    {Qt::Key_C, u"cboCopies"_qs}}) {
        SCOPED_TRACE(qPrintable(name));
        QTest::keyClick(&window, key, Qt::AltModifier);
        // Polls while events are processed, because focus and scroll position need not have
        // settled when the key click returns.
        EXPECT_TRUE(QTest::qWaitFor([&] { return inSight(name); }));
    }
    Screenshot(window, u"suite-800-mnemonic"_qs);
}

// On a screen of 800 by 600 the heading gives way, so that a long scheme's name reads whole; where there is room for
// both, the heading stands beside it.
TEST_F(PrintingWindowTest, AWindowTooNarrowForTheHeadingKeepsTheSchemesNameWhole) {
    PrintingWindow& window = Open();
    const auto& schemes = Child<QComboBox>(window, kSchemes);
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    // The heading is recognised by having the same text as the window's title, and a label with
    // that text must exist.
    const QLabel* heading = *std::ranges::find(labels, window.windowTitle(), &QLabel::text);
    const auto expect = [&](QSize size, bool headed) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The part of the box that shows the name, within its frame and beside its arrow.
        QStyleOptionComboBox option;
        option.initFrom(&schemes);
        const QRect name =
            schemes.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &schemes);
        // Measured in the font of the box itself, so the comparison holds for whatever font the
        // platform gives it.
        EXPECT_GE(name.width(), schemes.fontMetrics().horizontalAdvance(schemes.currentText()))
            << qPrintable(schemes.currentText());
        EXPECT_EQ(heading->isVisible(), headed);
        Screenshot(window, u"suite-scheme-%1-%2"_qs.arg(size.width()).arg(schemes.currentText().size()));
    };
    // The shared schemes' names leave room for the heading; a longer one that comes in later takes it.
    expect({784, 560}, true);
    SaveAs(u"End of Year Science Exam, Two Columns"_qs);
    // Fatal, because the sizes below prove nothing if a different name is showing.
    ASSERT_EQ(schemes.currentText(), u"End of Year Science Exam, Two Columns"_qs);
    expect({784, 560}, false);
    expect({1200, 800}, true);
    // Repeats the narrow size after the wide one, so that the heading must also give way to a
    // resize and not just to a new name.
    expect({784, 560}, false);
}

TEST_F(PrintingWindowTest, VersionsAndFooterBoxesFollowEachOther) {
    Open();
    Press(u"chkTeacherStudentAnswer1"_qs);
    Press(u"chkPageNumber2"_qs);
    // The press above left the key switched off, as the return to one version shows below. Three
    // versions switch it on and lock its box.
    Enter(u"cboNumVersions"_qs, u"3"_qs);
    EXPECT_TRUE(IsChecked(u"chkTeacherStudentAnswer1"_qs));
    EXPECT_FALSE(Child(*Window, u"chkTeacherStudentAnswer1"_qs).isEnabled());
    Press(u"optVersionNumber1"_qs);
    EXPECT_EQ(TextOf(u"txtFooterLeft"_qs), u"Version <Ver123>"_qs);

    // Text typed into a footer works back on the options: <VerABC> in the centre selects the
    // lettered form, rewrites the left footer to match, and ticks the boxes for the centre.
    Enter(u"txtFooterCenter"_qs, u"<Page#> of form <VerABC>"_qs);
    EXPECT_EQ(TextOf(u"txtFooterLeft"_qs), u"Version <VerABC>"_qs);
    EXPECT_TRUE(IsChecked(u"optVersionNumber0"_qs) && IsChecked(u"chkPageNumber1"_qs) &&
                IsChecked(u"chkVersionNumber1"_qs));
    Press(u"chkTeacherStudentAnswer0"_qs);
    PhotographTabs(*Window, u"suite"_qs);

    Enter(u"cboNumVersions"_qs, u"1"_qs);
    // The version label goes with the versions, and so does the typed centre text; the page number
    // chosen on the right remains.
    EXPECT_EQ(Settings.Footer, (RunningText{.Right = u"Page <Page#>"_qs}));
    // The key that the versions forced on is not the teacher's choice, and no scheme saved later may keep it.
    EXPECT_FALSE(IsChecked(u"chkTeacherStudentAnswer1"_qs));
    EXPECT_TRUE(Child(*Window, u"chkTeacherStudentAnswer1"_qs).isEnabled());
    Enter(u"cboNumVersions"_qs, u"2"_qs);
    // The same rule applied to Settings without the window: the key that two versions forced on
    // must go off again.
    ReturnToOneVersion(Settings);
    EXPECT_FALSE(Settings.TeacherAnswerKey);
}

TEST_F(PrintingWindowTest, FontBoxesStayInStepAndRefuseWhatCannotPrint) {
    ShowWindow(Open());
    Enter(u"cboAnswerFont"_qs, u"Arial"_qs);
    EXPECT_TRUE(IsChecked(u"optQuestAnswerFont"_qs));
    // The entry of 33 is not kept: the answer font follows the test font, and its box shows 8.
    Enter(u"cboTestFontSize"_qs, u"33"_qs);
    EXPECT_TRUE(IsChecked(u"optTestFont"_qs));
    EXPECT_EQ(TextOf(u"cboAnswerFontSize"_qs), u"8"_qs);
    // With the shared font in use, this press changes nothing, whereas an entry in an answer font
    // box above did select separate fonts.
    Press(u"optQuestAnswerFont"_qs);
    EXPECT_TRUE(IsChecked(u"optTestFont"_qs));
    Enter(u"cboHeaderFont"_qs, u"No Such Font"_qs);
    EXPECT_EQ(TextOf(u"cboHeaderFont"_qs), u"Times New Roman"_qs);

    // The size is typed but the box is not left, so closing the window must still take over the
    // pending entry.
    Child(*Window, u"cboHeaderFontSize"_qs).setFocus();
    TypeInto(*Window, u"cboHeaderFontSize"_qs, u"20"_qs);
    Press(u"cmdBack"_qs);
    Open();
    EXPECT_EQ(Settings.HeaderFont.Size, 20);
    EXPECT_EQ(TextOf(kSchemes), kCurrentScheme);
}

TEST_F(PrintingWindowTest, SavingTouchesOnlyTheUsersOwnSchemes) {
    // Another user's default, with the name that is used further down. It must keep both its flag
    // and its contents.
    const PrintSchemeId others = Store.SaveOwn(UserId(7), u"Quiz"_qs, {}, true);
    Store.SaveOwn(User.Id, u"Quiz 2"_qs, {}, true);
    const auto rows = [this] { return Context.Course.PrintSchemes().Rows().ToVector(); };
    Open();
    Enter(u"cboCopies"_qs, u"30"_qs);

    // Each attempt from here to the comparison is refused or declined, so the stored rows must
    // come out identical and the unsaved 30 copies must still be in Settings.
    const std::vector<PrintSchemeRow> before = rows();
    for (const QString& name : {u"Default"_qs, u"_$PRIVATE"_qs, u"(Mine)"_qs, u" "_qs})
        SaveAs(name);
    ExpectSaveAs(kSharedSchemeCaption);
    ExpectMessage(u"Only administrators"_qs);
    Press(u"cmdPrintOptSave"_qs);
    // The name is given as the list shows it. The message speaks of plain Quiz 2, so the suffix is
    // not part of the name.
    ExpectSaveAs(u"Quiz 2 (your default)"_qs);
    ExpectMessage(u"named Quiz 2 already exists"_qs, u"No"_qs);
    Press(u"cmdPrintOptSave"_qs);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(Settings.Copies, 30);

    // The other user's Quiz is no obstacle: no question about overwriting is expected, and a
    // scheme of the user's own is made. A user has one default, so Quiz 2 loses its flag while the
    // other user's stays.
    SaveAs(u"Quiz"_qs, true);
    EXPECT_EQ(TextOf(kSchemes), u"Quiz (your default)"_qs);
    EXPECT_FALSE(Store.FindOwn(User.Id, u"Quiz 2"_qs)->IsDefault);
    EXPECT_TRUE(Context.Course.PrintSchemes().Find(others)->IsDefault);
    EXPECT_EQ(Store.Load(others, {}).Copies, 1);

    // With administrator rights the same choice leads to a question instead of a refusal. The
    // shared scheme can be overwritten but not deleted.
    User.IsAdministrator = true;
    ExpectSaveAs(kSharedSchemeCaption);
    ExpectMessage(u"overwrite the shared default"_qs, u"Yes"_qs);
    Press(u"cmdPrintOptSave"_qs);
    EXPECT_EQ(Store.Load(kDefaultPrintSchemeId, {}).Copies, 30);
    EXPECT_EQ(TextOf(kSchemes), kSharedSchemeCaption);
    EXPECT_FALSE(Child(*Window, u"cmdPrintOptDelete"_qs).isEnabled());
}

TEST_F(PrintingWindowTest, GoOnPicturesAreKeptWithTheSchemeAndGoWithIt) {
    QImage picture(120, 60, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString chosen = Installed.ScratchPath(u"arrow.png"_qs);
    SavePictureFile(picture, chosen);
    Open();
    ExpectModal(u"frmGoOnStop"_qs, [&](QWidget& dialog) {
        // Without a picture of the teacher's own, the one that prints.
        EXPECT_FALSE(Child<QToolButton>(dialog, u"imStop"_qs).icon().isNull());
        // Set up inside the handler of the outer dialog, before the click that opens the import
        // dialog on top of it.
        ExpectModal(u"ImageImport"_qs, [&](QWidget& import) {
            auto& path = Child<QLineEdit>(import, u"txtPath"_qs);
            path.setFocus();
            path.setText(chosen);
            QTest::keyClick(&path, Qt::Key_Return);
            Click(import, u"cmdImport"_qs);
        });
        Click(dialog, u"imGoOn"_qs);
        Screenshot(dialog, u"go_on_stop"_qs);
        // Escape closes the dialog, and that is when the new pictures are asked about, so the
        // answer has to be ready before the key.
        ExpectMessage(u"You have chosen new Go On/Stop images."_qs, u"Yes"_qs);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    Press(u"cmdGoOnStop"_qs);
    // The next visit to Import Image, from here or from the editor, starts in that folder.
    EXPECT_EQ(ImageFolder, QFileInfo(chosen).absolutePath());
    SaveAs(u"Signs"_qs, true);
    // With the chosen file gone, the picture found after the restart can only be a copy kept with
    // the scheme.
    DeleteFile(chosen);

    Restart();
    Open();
    EXPECT_TRUE(Settings.GoOnStop);
    EXPECT_EQ(LoadPictureFile(Settings.GoOnImagePath).size(), picture.size());
    Press(u"cmdPrintOptDelete"_qs);
    // Deleting the scheme must also remove the copied picture from the course folder.
    EXPECT_EQ(ListFiles(Context.Course.Folder(), {u"GoOn_*"_qs}), QStringList());
}

TEST_F(PrintingWindowTest, RefusedRunsAndDeclinedOrdersLeaveTheExamAlone) {
    Installed.Home().SetOfficeEdition(true);
    const ExamEntries entries = Exam.Entries();
    Open();
    Press(u"optQuestionOrder3"_qs);
    Enter(u"cboNumVersions"_qs, u"2"_qs);
    PhotographTabs(*Window, u"office"_qs);
    // Two versions in category order with unscrambled answers would not differ, so the run is
    // refused and no preview is expected.
    ExpectMessage(u"You must choose to randomize"_qs);
    Press(u"cmdPreview"_qs);

    Press(u"optAnswerOrder1"_qs);
    Press(u"chkExam"_qs);
    // With the exam itself switched off, the answers would be shuffled for a key that matches no
    // printed test. Declining stops the run before any preview.
    ExpectMessage(u"this answer key will not match"_qs, u"No"_qs);
    Press(u"cmdPreview"_qs);
    Press(u"chkExam"_qs);
    // Undoes the two choices that caused the question, so the next run gets as far as a preview.
    Press(u"optAnswerOrder0"_qs);

    Enter(u"cboNumVersions"_qs, u"1"_qs);
    Press(u"ckStatePrint"_qs);
    Press(u"ckPrintStandardsAbove"_qs);
    ExpectPreview();
    ExpectMessage(u"The order of questions or answers in this exam has changed."_qs, u"No"_qs);
    Press(u"cmdPreview"_qs);
    KeepPages(Previewed.at(0), u"by_categories"_qs);
    Press(u"cmdBack"_qs);
    // The preview was laid out by categories, but the answer No means that neither the order nor
    // the changed flag may reach the exam.
    EXPECT_EQ(Exam.Entries(), entries);
    EXPECT_FALSE(Exam.IsChanged());

    Exam.Clear();
    Open();
    ExpectMessage(u"You have no questions selected."_qs);
    Press(u"cmdPrint"_qs);
}

TEST_F(PrintingWindowTest, ShuffledAnswersStayUntilTheyAreResetOnce) {
    const ExamEntries entries = Exam.Entries();
    Open();
    for (const QString& order : {u"optAnswerOrder1"_qs, u"optAnswerOrder2"_qs}) {
        Press(order);
        ExpectPreview();
        ExpectMessage(u"has changed"_qs, u"No"_qs);
        Press(u"cmdPreview"_qs);
        // The first pass shuffles the answers, and they stay shuffled although saving is declined;
        // the second must bring back the order copied at the start. The last digit of the
        // control's name says which is expected.
        EXPECT_EQ(Exam.Entries() == entries, order.endsWith(u'2'));
    }
    // The reset is spent by one run: the choice falls back to leaving the answers as they are.
    EXPECT_TRUE(IsChecked(u"optAnswerOrder0"_qs));
}

TEST_F(PrintingWindowTest, SavedVersionsPrintTheSamePagesAfterARestart) {
    Exam.DetachFromVault();
    // Lets the saved exam carry the scheme; after the restart the list names it as the exam's
    // saved scheme.
    Context.PrintSchemeXml = [this] { return FormatPrintScheme(Settings); };
    Open();
    Enter(u"cboNumVersions"_qs, u"3"_qs);
    Press(u"optQuestionOrder2"_qs);
    Press(u"optAnswerOrder1"_qs);
    // These become Previewed 0 to 2; the preview after the restart is number 3.
    for (int version = 0; version < 3; ++version)
        ExpectPreview();
    ExpectMessage(u"multiple versions"_qs, u"Yes"_qs);
    ExpectModal(u"frmSaveExam"_qs, [&](QWidget& dialog) {
        SaveAsNewExam(Context, {.Name = u"Final"_qs, .Date = {2025, 6, 2}});
        dialog.close();
    });
    Press(u"cmdPreview"_qs);
    EXPECT_FALSE(IsChecked(u"chkBoldCorrectAnswers"_qs));
    Enter(u"cboCopies"_qs, u"9"_qs);
    // Opening again within a session keeps the 9 copies, although no scheme was saved with them.
    Open();
    EXPECT_EQ(Settings.Copies, 9);

    Restart();
    // Versions count from 0, so 1 is Version B. Its first page must equal the second preview and
    // differ from the first, which shows that the versions were not simply all alike.
    Context.Store().Retrieve(Exam.Id(), 1, Exam);
    Open();
    EXPECT_EQ(TextOf(kSchemes), u"(Saved Scheme for this Exam)"_qs);
    // The box asks for the room to show the name whole, which a screen wider than this one gives it.
    const auto& schemes = Child<QComboBox>(*Window, kSchemes);
    EXPECT_GE(schemes.sizeHint().width(), schemes.fontMetrics().horizontalAdvance(schemes.currentText()) + 24);
    // A retrieved version is already one of a set, so the number of versions can no longer be
    // chosen.
    EXPECT_FALSE(Child(*Window, u"cboNumVersions"_qs).isEnabled());
    ExpectPreview();
    Press(u"cmdPreview"_qs);
    const QString firstPage = Previewed.at(3).Pages[0].PlainText();
    EXPECT_TRUE(firstPage.contains(u"Version B"));
    EXPECT_EQ(firstPage, Previewed[1].Pages[0].PlainText());
    EXPECT_NE(firstPage, Previewed[0].Pages[0].PlainText());
}

TEST_F(PrintingWindowTest, TheOfficePrintsFromTheStoredNumberAndExportsTheSummary) {
    Installed.Home().SetOfficeEdition(true);
    ASSERT_TRUE(Context.Store().Renumber(Exam.Id(), 41));
    Open();
    Enter(u"cboPrinterName"_qs, u"PDF File"_qs);
    // The printer is remembered as soon as it is entered, before anything is printed.
    EXPECT_EQ(StartingPrintSettings(Installed.Home()).PrinterName, u"PDF File"_qs);
    Press(u"chkQuestionGenealogy2"_qs);
    Press(u"chkExportSummary"_qs);
    ExpectModal(u"frmSummaryOptions"_qs, [](QWidget& dialog) {
        Click(dialog, u"ckPValue"_qs);
        Screenshot(dialog, u"summary_options"_qs);
        Click(dialog, u"btnOK"_qs);
    });
    Press(u"cmdSumOpt"_qs);
    EXPECT_TRUE(Settings.SummaryShowPValue);

    // The answers are listed in the order in which the run asks: the first number, the file for
    // the exam, whether to save the summary, and the file for that. Swapping the two file dialogs
    // would swap the paths.
    ExpectMessage(u"start from 41."_qs, u"Yes"_qs);
    ExpectFileDialog(Installed.ScratchPath(u"exam.pdf"_qs));
    ExpectMessage(u"save the question summary?"_qs, u"Yes"_qs);
    ExpectFileDialog(Installed.ScratchPath(u"summary.csv"_qs));
    Press(u"cmdPrint"_qs);
    EXPECT_TRUE(ReadFileBytes(Installed.ScratchPath(u"exam.pdf"_qs)).startsWith("%PDF"));
    // The summary's row starts with 41, so the accepted number counts there as well.
    EXPECT_TRUE(ReadTextFile(Installed.ScratchPath(u"summary.csv"_qs)).contains(u"\n41,"));
}

TEST_F(PrintingWindowTest, TheGamePrintsTheChosenVersionUnderItsOwnLabel) {
    ActivityPrint activity{.Versions = {3, PrintRequest::ForExam(Exam)}, .Title = u"Friday Race"_qs, .Version = 0};
    // The three versions start out equal. Cutting the third to three entries lets the check of
    // PrintedVersions tell that it was the one chosen.
    activity.Versions[2].Entries.resize(3);
    {
        ActivityPrintingWindow window(nullptr, Context, Settings, Random, ImageFolder, activity);
        window.show();
        Child<QComboBox>(window, u"cboQVVersionList"_qs).setCurrentIndex(2);
        Screenshot(window, u"game"_qs);
        ExpectPreview();
        Click(window, u"cmdPreview"_qs);
        EXPECT_TRUE(FlatText(Previewed.at(0)).contains(u"Friday Race"));
        for (const Page& page : Previewed[0].Pages) {
            // Comparing addresses picks out the first page. It and the pages of the key must bear
            // the label exactly once; other pages are not checked.
            if (page.PlainText().contains(u"Answer Key") || &page == &Previewed[0].Pages.front()) {
                EXPECT_EQ(page.PlainText().count(u"Version C"_qs), 1);
            }
        }
        EXPECT_EQ(window.PrintedVersions().at(2).size(), 3u);

        Click(window, u"chkQVActivity"_qs);
        ExpectPreview();
        Click(window, u"cmdPreview"_qs);
        // The click switches the activity's own pages off, so fewer pages remain.
        EXPECT_LT(Previewed.at(1).PageCount(), Previewed[0].PageCount());
    }

    // The first window has been destroyed by now, so the two never work on the same Settings at
    // once.
    activity.Kind = ActivityPrint::Layout::QuestionList;
    ActivityPrintingWindow window(nullptr, Context, Settings, Random, ImageFolder, activity);
    window.show();
    Screenshot(window, u"game_list"_qs);
    // A printer and a paper size alone gain nothing from a larger window, and a window manager that is offered to
    // resize it draws its handle along the bottom edge.
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "offered for resizing";
    EXPECT_EQ(window.size(), window.sizeHint());
    // A question list brings its own settings: the questions with bold correct answers and ids,
    // which leaves no need for a separate key.
    EXPECT_TRUE(Settings.PrintExam && Settings.BoldCorrectAnswers && Settings.ShowQuestionId);
    EXPECT_FALSE(Settings.TeacherAnswerKey);
}
