/*
 * Tests the study page as the place where work starts: building an exam by question ID, opening
 * the other pages by mouse or key, fitting the window to screens of several sizes, and explaining
 * disabled commands. Each test builds its own installation and window, so no exam or setting
 * passes from one test to another. Where a click opens a dialog, the script for it, and for the
 * dialogs opened from inside it, is registered first.
 */
#include <gtest/gtest.h>

#include <QMenuBar>

#include "support/modal_script.h"
#include "support/test_tovrel.h"
#include "support/windows.h"

namespace {

TEST(StudyPageTest, ATestBuiltByIdGoesOnToTheSelectionAndOutlastsWritingQuestions) {
    const TestInstallation sample;
    TestTovrel tovrel(sample);
    MainWindow& window = tovrel.Window();
    // Question 101 is added with the button, but 102 is only typed. Ending the dialog with a
    // number still in the box raises the question about 102, and the answer Yes brings the exam to
    // 2 questions. Preview and Print open their own dialogs while this one is still up.
    ExpectModal(u"frmQuestIDs"_qs, [](QWidget& dialog) {
        TypeInto(dialog, u"txtQuestID"_qs, u"101"_qs);
        Click(dialog, u"cmdAdd"_qs);
        Click(dialog, u"cmdPreview"_qs);
        Click(dialog, u"cmdPrint"_qs);
        TypeInto(dialog, u"txtQuestID"_qs, u"102"_qs);
        Screenshot(dialog, u"build_by_id"_qs);
        Click(dialog, u"cmdEnd"_qs);
    });
    ExpectModal(u"frmPreview"_qs, [](QWidget& preview) { preview.close(); });
    ExpectModal(u"frmPrint"_qs, [](QWidget& suite) { Click(suite, u"cmdBack"_qs); });
    ExpectMessage(u"Did you want to add question 102"_qs, u"Yes"_qs);
    Click(window.FrontPage(), u"btnBuildById"_qs);
    EXPECT_EQ(window.Stage(), WorkStage::Selection);
    EXPECT_EQ(tovrel.Work().Exam.QuestionCount(), 2);

    // The editor was opened from the selection page, so its way back must name that page and not
    // the Study.
    ExpectModal(u"frmMain"_qs, [](QWidget& editor) {
        EXPECT_EQ(Child<QAction>(editor, u"mnuGoto"_qs).text(), u"&Select Questions Suite"_qs) << "where Back leads";
        editor.close();
    });
    // This is raised by closing the editor in the script above. The answer No drops the edit to
    // the question only: the exam must keep its 2 questions and its changed mark.
    ExpectMessage(u"save your changes to the question"_qs, u"No"_qs);
    Click(window, u"mnuCreate"_qs);
    EXPECT_EQ(tovrel.Work().Exam.QuestionCount(), 2);
    EXPECT_TRUE(tovrel.Work().Exam.IsChanged());
}

TEST(StudyPageTest, EnterPressesTheFocusedButton) {
    const TestInstallation sample;
    TestTovrel tovrel(sample);
    QWidget& button = Child(tovrel.Window().FrontPage(), u"btnBuildById"_qs);
    button.setFocus();
    // The dialog's appearance is the proof that Return pressed the button. Closing it at once lets
    // keyClick return.
    ExpectModal(u"frmQuestIDs"_qs, [](QWidget& dialog) { dialog.close(); });
    QTest::keyClick(&button, Qt::Key_Return);
}

TEST(StudyPageTest, TheMainWindowFitsADenseLaptopScreenOnEveryPage) {
    const TestInstallation sample;
    TestTovrel tovrel(sample);
    // 1280 by 900 pixels at 1.5 device pixels to the point; what does not fit scrolls.
    const QSize smallScreen(853, 600);
    // The window opens on the Study, so the first round needs no switch. The smallest size is
    // asked for again on each page, since it depends on what the page holds.
    for (const WorkStage stage : {WorkStage::Study, WorkStage::Selection, WorkStage::Vault}) {
        if (stage == WorkStage::Selection)
            tovrel.Window().ShowSelection(Arrival::Opened);
        if (stage == WorkStage::Vault)
            tovrel.Window().ShowVault();
        // Stops the test here, because a size measured on the wrong page would say nothing about
        // this stage.
        ASSERT_EQ(tovrel.Window().Stage(), stage);
        const QSize least = tovrel.Window().minimumSizeHint();
        EXPECT_TRUE(least.width() <= smallScreen.width() && least.height() <= smallScreen.height())
            << static_cast<int>(stage) << ": " << least.width() << "x" << least.height();
    }
}

// On a projector's screen the cards keep their size; on a large one they grow with the window and still fit in it.
TEST(StudyPageTest, TheCardsGrowOnALargeScreen) {
    const TestInstallation sample;
    TestTovrel tovrel(sample);
    MainWindow& window = tovrel.Window();
    window.show();
    for (const auto& [screen, grows] : {std::pair{QSize(1024, 768), false}, {QSize(1920, 1080), true}}) {
        window.resize(screen);
        // Resizing only posts the layout requests. They are delivered here so that the card is
        // measured at its new size.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
        Screenshot(window, u"study-%1x%2"_qs.arg(screen.width()).arg(screen.height()));
        QWidget& card = Child(window.FrontPage(), u"btnNewExam"_qs);
        // A card has grown when it is more than a quarter wider than its size hint. With a hint of
        // 200 the limit is 250, and 251 is the first width that counts.
        EXPECT_EQ(card.width() > card.sizeHint().width() * 5 / 4, grows) << screen.width() << ": " << card.width();
        // The card's position is relative to its parent, so it is mapped to the window before the
        // two rectangles are compared.
        const QRect onPage(card.mapTo(&window, QPoint()), card.size());
        EXPECT_TRUE(window.rect().contains(onPage)) << screen.width();
    }
}

TEST(StudyPageTest, TheCardsTakeEnterAndSpace) {
    const TestInstallation sample;
    TestTovrel tovrel(sample);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        QWidget& card = Child(tovrel.Window().FrontPage(), u"btnNewExam"_qs);
        // The window must be shown before the key is sent, since windowHandle() is null until a
        // native window exists. It is activated so that the card can take the focus.
        tovrel.Window().show();
        tovrel.Window().activateWindow();
        card.setFocus();
        // Through the window, as a key of the keyboard comes, so that shortcuts have their say.
        QTest::keyClick(tovrel.Window().windowHandle(), key);
        EXPECT_EQ(tovrel.Window().Stage(), WorkStage::Selection);
        // Goes back so that the second key also starts from the Study. Otherwise the check of the
        // stage would pass without the key having done anything.
        tovrel.Window().ShowStudy();
        ASSERT_EQ(tovrel.Window().Stage(), WorkStage::Study);
    }
}

/// The names of the disabled commands in the menus, and of the disabled buttons on the page, with their tooltips.
std::map<QString, QString> DeadCommands(MainWindow& window) {
    std::map<QString, QString> dead;
    for (const QAction* menu : window.menuBar()->actions()) {
        // Only the direct entries of each menu are read, and each entry of the menu bar must have
        // a menu. Separators are skipped, and so are hidden commands, which the user cannot see to
        // wonder about.
        for (const QAction* command : menu->menu()->actions()) {
            if (command->isVisible() && !command->isSeparator() && !command->isEnabled())
                dead[command->objectName()] = command->toolTip();
        }
    }
    for (const QPushButton* button : window.FrontPage().findChildren<QPushButton*>()) {
        // isVisible() is true only if the parents are shown too, so the window must be on screen
        // for a button to be counted.
        if (button->isVisible() && !button->isEnabled())
            dead[button->objectName()] = button->toolTip();
    }
    return dead;
}

TEST(StudyPageTest, OnlyWhatWaitsForAnUnbuiltPartIsDeadAndItSaysSo) {
    const QString notBuilt = u"Not available in this version."_qs;
    for (const bool office : {false, true}) {
        const TestInstallation sample;
        sample.Home().SetOfficeEdition(office);
        TestTovrel tovrel(sample);
        ASSERT_EQ(tovrel.Work().Exam.Add(QuestionId(101), tovrel.Work().Course.Bank()), AddResult::Added);
        // The exam was filled directly and not through the window, so the page is told of an
        // arrival before its buttons are read.
        tovrel.Window().FrontPage().Arrive(Arrival::Returned);
        // These two are disabled in both editions, and their tooltips are plain names. The office
        // edition adds one tool whose tooltip says that it is not available. Comparing whole maps
        // also catches a command that is disabled unexpectedly.
        std::map<QString, QString> expected{{u"mnuStudy"_qs, u"The Study"_qs},
                                            {u"mnureorder"_qs, u"Reorder Suite - Reorder Questions"_qs}};
        if (office) {
            for (const char16_t* tool : {u"cmdDeduplicateState"})
                expected[QString::fromUtf16(tool)] = notBuilt;
        }
        EXPECT_EQ(DeadCommands(tovrel.Window()), expected) << (office ? "office" : "standard");
    }
}

}  // namespace
