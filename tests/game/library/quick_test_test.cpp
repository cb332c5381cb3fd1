#include <gmock/gmock.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "game/library/answer_sheet.h"
#include "game/library/quick_test_key.h"
#include "game/library/ui/quick_test_window.h"
#include "game/model/game.h"
#include "game/storage/saved_activities.h"
#include "platform/pages/page_output.h"
#include "platform/widgets/window_stack.h"
#include "responders/key_codes.h"
#include "responders/responder_hub.h"
#include "responders/ui/dialog_presses.h"
#include "responders/ui/keyboard_presses.h"
#include "responders/ui/stack_top_windows.h"
#include "support/debug_log_file.h"
#include "support/modal_script.h"
#include "support/pdf_words.h"
#include "support/press_recorder.h"
#include "support/test_installation.h"
#include "support/windows.h"

namespace {

constexpr int kFirst = 30001;

int IdAt(const GameState& game, int version, int position) {
    return game.AsSequence()
        ->Versions[static_cast<size_t>(version - 1)]
        .Entries[static_cast<size_t>(position)]
        .Id.Number();
}

TEST(QuickTestKey, VersionsKeepTheirOwnKeysAndNewRowsAloneAreSetUp) {
    GameState game(ActivityKind::QuickTest);
    QuickTestKey key(game, kFirst);
    key.SetVersionCount(3);
    key.SetRowCount(10);
    key.Load(1);
    key.Store();
    ASSERT_EQ(key.StoredCount(1), 10);
    EXPECT_EQ(IdAt(game, 1, 0), kFirst);
    EXPECT_EQ(key.StoredCount(2), 0) << "a version is stored only once it was shown";

    key.SetEntry(2, {KeyEntryKind::MultipleChoice, 3});
    key.SwitchTo(2);
    EXPECT_EQ(IdAt(game, 1, 2), kFirst + 3);
    key.SetEntry(4, {KeyEntryKind::TrueFalse, 1});
    key.SetEntry(5, {KeyEntryKind::ShortAnswer, -1});
    key.SwitchTo(1);
    const PlayQuestion& fifth = game.AsSequence()->Versions[1].Entries[4];
    EXPECT_EQ(fifth.Id.Number(), kFirst + 6);
    EXPECT_EQ(fifth.AnswerOrder, u"12345"_qs);
    EXPECT_EQ(fifth.QuestionOrder, 4);
    EXPECT_EQ(IdAt(game, 2, 5), kFirst + 7);
    EXPECT_EQ(key.Rows()[4], KeyEntry{}) << "version A has no true/false";
    EXPECT_EQ(key.Rows()[2].Answer, 3);

    // More rows keep what the first ones hold.
    key.SetRowCount(12);
    EXPECT_EQ(key.Rows()[2].Answer, 3);
    EXPECT_EQ(key.Rows()[11], KeyEntry{});
    key.SetRowCount(8);
    key.Store();
    EXPECT_EQ(key.StoredCount(1), 8);

    // While a stored key is read, nothing is written back.
    QuickTestKey reading(game, kFirst);
    reading.Detach();
    reading.SetRowCount(3);
    reading.Store();
    EXPECT_EQ(reading.StoredCount(1), 8);
}

TEST(QuickTestKey, EntriesAndStockQuestions) {
    for (int offset = 0; offset < 8; ++offset)
        EXPECT_EQ(StockOffsetOf(EntryOfStockOffset(offset)), offset);
    EXPECT_EQ(EntryOfStockOffset(42).Kind, KeyEntryKind::ShortAnswer) << "an id outside the set";
    EXPECT_EQ(KeyAnswerLabels(KeyEntryKind::MultipleChoice, 2)[2], u"C) "_qs);
    EXPECT_EQ(KeyAnswerLabels(KeyEntryKind::MultipleChoice, 1)[2], u"3) "_qs);
}

class QuickTestWindowTest : public testing::Test {
protected:
    /// The save that keeps what it is given in `saved_`.
    QuickTestWindow::Calls Keeping() {
        return {.Save = [this](const GameState& game, QWidget&) {
            saved_ = game;
            return true;
        }};
    }

    Game game_{ActivityKind::QuickTest};
    std::optional<GameState> saved_;
    WindowStack windows_;
};

TEST_F(QuickTestWindowTest, TheQuestionsAskedAsItOpensStandOverTheScreenBehindIt) {
    QWidget screen;
    ShowWindow(screen);
    for (const QString& prompt : {u"How many versions"_qs, u"How many questions"_qs}) {
        ExpectModal(u"frmInputBox"_qs, [&screen, prompt](QWidget& box) {
            EXPECT_EQ(box.parentWidget(), &screen) << "not over the window that is not shown yet";
            EXPECT_TRUE(Child<QLabel>(box, u"lblPrompt"_qs).text().startsWith(prompt));
            TypeInto(box, u"txtInput"_qs, u"1"_qs);
            Click(box, u"btnOK"_qs);
        });
    }
    QuickTestWindow window(game_, kFirst, {}, &screen);
    ExpectModal(u"frmQuickTest"_qs, [this](QWidget& shown) {
        EXPECT_EQ(windows_.Top(), &shown) << "on the window stack, where the companions stay usable";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        shown.close();
    });
    window.Run(windows_);
}

// The window grew a handle along its foot, which the window manager drew under it as a strip of its own: it has one
// right size, the rows scrolling inside it however many there are.
TEST_F(QuickTestWindowTest, ItKeepsTheSizeItOpensAtAndItsRowsScrollInside) {
    ExpectInput(u"How many versions"_qs, u"1"_qs);
    ExpectInput(u"How many questions"_qs, u"5"_qs);
    QuickTestWindow window(game_, kFirst, {});
    ExpectModal(u"frmQuickTest"_qs, [&window](QWidget& shown) {
        const QSize opened = shown.size();
        EXPECT_EQ(shown.minimumSize(), opened);
        EXPECT_EQ(shown.maximumSize(), opened) << "the window manager gives it an edge to size it by";
        auto& count = Child<QLineEdit>(window, u"txtNumQuests"_qs);
        count.setText(u"100"_qs);
        Click(window, u"btnOk"_qs);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown.size(), opened);
        EXPECT_TRUE(Child<QComboBox>(window, u"cboAns99"_qs).isVisibleTo(&shown));
        ExpectMessage(u"The answer key you entered has not been saved and will be lost."_qs, u"Yes"_qs);
        Click(shown, u"cmdBack"_qs);
    });
    window.Run(windows_);
}

TEST_F(QuickTestWindowTest, ANewKeyOfTwoVersionsIsTypedInAndCreated) {
    ExpectInput(u"How many versions"_qs, u"7"_qs);
    ExpectMessage(u"Please enter a number between 1 and 4."_qs);
    ExpectInput(u"How many versions"_qs, u"2"_qs);
    ExpectInput(u"How many questions"_qs, u"30"_qs);
    QuickTestWindow window(game_, kFirst, {.Save = [&](const GameState& game, QWidget&) {
                               saved_ = game;
                               return true;
                           }});
    ExpectModal(u"frmQuickTest"_qs, [&](QWidget&) {
        // The remote's Up from the count comes round by Back and Create Test to the last answer, scrolled into view.
        for (int step = 0; step < 3; ++step)
            std::ignore = window.TakePress({.Key = ResponderKey::Up});
        auto& last = Child<QComboBox>(window, u"cboAns29"_qs);
        EXPECT_EQ(window.focusWidget(), &last);
        EXPECT_FALSE(last.visibleRegion().isEmpty()) << "below the pane's edge";
        EXPECT_EQ(Child<QComboBox>(window, u"cboVer"_qs).count(), 2);
        Child<QComboBox>(window, u"cboType4"_qs).setCurrentIndex(1);
        emit Child<QComboBox>(window, u"cboType4"_qs).activated(1);
        Child<QComboBox>(window, u"cboAns4"_qs).setCurrentIndex(1);
        emit Child<QComboBox>(window, u"cboAns4"_qs).activated(1);
        Screenshot(window, u"quovlet-quick-test"_qs);
        EXPECT_TRUE(FitsSmallScreen(window));

        ExpectMessage(u"Input must be a number."_qs);
        TypeInto(window, u"txtNumQuests"_qs, u"abc"_qs);
        Click(window, u"btnOk"_qs);
        ExpectMessage(u"You may only have from 1 to 100 questions"_qs);
        TypeInto(window, u"txtNumQuests"_qs, u"150"_qs);
        Click(window, u"btnOk"_qs);
        EXPECT_EQ(Child<QLineEdit>(window, u"txtNumQuests"_qs).text(), u"100"_qs);
        EXPECT_EQ(window.Key().Rows().size(), 30u);

        emit Child<QComboBox>(window, u"cboVer"_qs).activated(1);
        Child<QComboBox>(window, u"cboAns0"_qs).setCurrentIndex(4);
        emit Child<QComboBox>(window, u"cboAns0"_qs).activated(4);
        Click(window, u"cmdCreate"_qs);
    });
    window.Run(windows_);
    ASSERT_TRUE(saved_);
    EXPECT_EQ(IdAt(*saved_, 1, 4), kFirst + 6) << "question 5 of version A is false";
    EXPECT_EQ(IdAt(*saved_, 2, 0), kFirst + 4) << "question 1 of version B is E";
    EXPECT_EQ(saved_->AsSequence()->Versions[1].Entries.size(), 30u);
    EXPECT_TRUE(game_.State() == *saved_);

    // Opened again, the stored key shows version A, with no questions asked.
    saved_.reset();
    QuickTestWindow again(game_, kFirst, {});
    ExpectModal(u"frmQuickTest"_qs, [&](QWidget&) {
        EXPECT_EQ(Child<QComboBox>(again, u"cboType4"_qs).currentText(), u"True/False"_qs);
        EXPECT_EQ(Child<QComboBox>(again, u"cboAns4"_qs).currentText(), u"False"_qs);
        Click(again, u"cmdBack"_qs);
    });
    again.Run(windows_);
    EXPECT_EQ(IdAt(game_.State(), 2, 0), kFirst + 4);
}

/// A click as the window system delivers it, which a window blocked by a modal one does not get.
void ClickAsTheSystemDoes(QWidget& button) {
    QWidget* window = button.window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, button.mapTo(window, button.rect().center()));
}

// Run on the window stack, the quick test's window has what it opens stand above it and take the clicks, and the
// print of the answer sheet leaves the test to be created after it.
TEST_F(QuickTestWindowTest, WhatItOpensStandsAboveItAndTakesTheClicks) {
    QWidget screen;
    ShowWindow(screen);
    WindowStack windows;
    std::vector<QString> opened;
    const auto standIn = [&](const QString& name, QWidget& over) {
        QDialog dialog(&over);
        dialog.setObjectName(name);
        auto* close = new QPushButton(u"Close"_qs, &dialog);
        close->setObjectName(u"btnClose"_qs);
        QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
        ExpectModal(name, [&](QWidget& shown) {
            EXPECT_EQ(windows.Top(), &shown) << "on the stack, above the quick test";
            EXPECT_EQ(shown.parentWidget()->window()->objectName(), u"frmQuickTest"_qs);
            opened.push_back(name);
            ClickAsTheSystemDoes(Child<QPushButton>(shown, u"btnClose"_qs));
            EXPECT_FALSE(shown.isVisible()) << "the click reached it";
            if (shown.isVisible())
                dialog.reject();
        });
        windows.Run(dialog, WindowStack::Beneath::Disable);
    };
    const QuickTestWindow::Calls calls{
        .Save =
            [&](const GameState&, QWidget& over) {
                standIn(u"frmSaveActivity"_qs, over);
                return true;
            },
        .Print = [&](const AnswerSheet&, QWidget& over) { standIn(u"frmPreview"_qs, over); }};
    ExpectInput(u"How many versions"_qs, u"1"_qs);
    ExpectInput(u"How many questions"_qs, u"5"_qs);
    QuickTestWindow window(game_, kFirst, calls, &screen);
    ExpectModal(u"frmQuickTest"_qs, [&](QWidget& shown) {
        shown.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
        // Enter in the count applies it, and creates no test.
        auto& count = Child<QLineEdit>(shown, u"txtNumQuests"_qs);
        count.setFocus();
        count.setText(u"8"_qs);
        QTest::keyClick(&count, Qt::Key_Return);
        EXPECT_EQ(window.Key().Rows().size(), 8u);
        EXPECT_TRUE(shown.isVisible());
        EXPECT_TRUE(opened.empty()) << "Create Test was not pressed";

        ClickAsTheSystemDoes(Child<QPushButton>(shown, u"cmdPrint"_qs));
        EXPECT_TRUE(shown.isVisible()) << "the test can still be created";
        ClickAsTheSystemDoes(Child<QPushButton>(shown, u"cmdCreate"_qs));
    });
    window.Run(windows);
    EXPECT_EQ(opened, (std::vector<QString>{u"frmPreview"_qs, u"frmSaveActivity"_qs}));
    EXPECT_EQ(game_.State().AsSequence()->Versions[0].Entries.size(), 8u);
}

// Back out of the save dialog once threw the whole key away: with nothing kept, the window stays with the key typed.
TEST_F(QuickTestWindowTest, ATestThatWasNotSavedStaysOnTheWindow) {
    ExpectInput(u"How many versions"_qs, u"1"_qs);
    ExpectInput(u"How many questions"_qs, u"3"_qs);
    int saves = 0;
    QuickTestWindow window(game_, kFirst, {.Save = [&](const GameState&, QWidget&) { return ++saves > 1; }});
    ExpectModal(u"frmQuickTest"_qs, [&](QWidget& shown) {
        Child<QComboBox>(window, u"cboAns1"_qs).setCurrentIndex(2);
        emit Child<QComboBox>(window, u"cboAns1"_qs).activated(2);
        Click(window, u"cmdCreate"_qs);
        EXPECT_TRUE(shown.isVisible()) << "nothing was kept";
        EXPECT_EQ(Child<QComboBox>(window, u"cboAns1"_qs).currentIndex(), 2);
        Click(window, u"cmdCreate"_qs);
    });
    window.Run(windows_);
    EXPECT_EQ(saves, 2);
}

// Back once closed the window and threw the key typed away without a word: with something changed it asks first, by
// the button or the remote's Left, and No keeps the window with the key as typed. Yes leaves the rows shown unstored.
TEST_F(QuickTestWindowTest, BackAsksBeforeAKeyTypedInIsLost) {
    ExpectInput(u"How many versions"_qs, u"1"_qs);
    ExpectInput(u"How many questions"_qs, u"3"_qs);
    QuickTestWindow window(game_, kFirst, {}, nullptr, 5);
    bool closed = false;
    ExpectModal(u"frmQuickTest"_qs, [&](QWidget& shown) {
        Child<QComboBox>(window, u"cboAns1"_qs).setCurrentIndex(2);
        emit Child<QComboBox>(window, u"cboAns1"_qs).activated(2);
        ExpectMessage(u"The answer key you entered has not been saved and will be lost."_qs, u"No"_qs);
        Click(shown, u"cmdBack"_qs);
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(Child<QComboBox>(window, u"cboAns1"_qs).currentIndex(), 2);
        ExpectMessage(u"The answer key you entered has not been saved and will be lost."_qs, u"Yes"_qs);
        LastSaid() = window.TakePress({.Keypad = 5, .Key = ResponderKey::Left});
        closed = !shown.isVisible();
    });
    window.Run(windows_);
    EXPECT_TRUE(closed);
    EXPECT_EQ(IdAt(game_.State(), 1, 1), kFirst) << "the row shown is not stored";
}

// The teacher's remote works the window on top of the stack: it chooses answers, prints and creates the test.
TEST_F(QuickTestWindowTest, TheTeachersRemoteTypesTheKeyAndCreatesTheTest) {
    ResponderHub hub;
    WindowStack windows;
    const StackTopWindows windowsOnTop(hub, windows);
    int prints = 0;
    const QuickTestWindow::Calls calls{.Save =
                                           [&](const GameState& game, QWidget&) {
                                               saved_ = game;
                                               return true;
                                           },
                                       .Print = [&](const AnswerSheet&, QWidget&) { ++prints; }};
    ExpectInput(u"How many versions"_qs, u"1"_qs);
    ExpectInput(u"How many questions"_qs, u"3"_qs);
    QuickTestWindow window(game_, kFirst, calls, nullptr, 5);
    ExpectModal(u"frmQuickTest"_qs, [&](QWidget& shown) {
        EXPECT_EQ(hub.PressWindow(), &shown) << "the window on top takes the presses";
        // The focus given below moves the remote's choice as a click does, which has the window active.
        shown.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        const auto press = [&](ResponderKey key, int keypad = 5) {
            hub.Deliver({.Keypad = keypad, .Key = key});
            QCoreApplication::processEvents();
        };
        Child<QComboBox>(shown, u"cboType1"_qs).setFocus();
        press(ResponderKey::Right);  // True/False
        EXPECT_EQ(Child<QComboBox>(shown, u"cboType1"_qs).currentText(), u"True/False"_qs);
        press(ResponderKey::Down);
        press(ResponderKey::Key2);
        EXPECT_EQ(Child<QComboBox>(shown, u"cboAns1"_qs).currentText(), u"False"_qs);
        press(ResponderKey::Key3, 1);  // a student's key changes nothing
        EXPECT_EQ(Child<QComboBox>(shown, u"cboAns1"_qs).currentText(), u"False"_qs);

        Child<QPushButton>(shown, u"cmdPrint"_qs).setFocus();
        press(ResponderKey::Enter);
        EXPECT_EQ(prints, 1);
        Child<QPushButton>(shown, u"cmdCreate"_qs).setFocus();
        press(ResponderKey::Enter);
    });
    window.Run(windows);
    ASSERT_TRUE(saved_);
    EXPECT_EQ(IdAt(*saved_, 1, 1), kFirst + 6) << "question 2 is false";

    // Left is Back.
    QuickTestWindow again(game_, kFirst, {}, nullptr, 5);
    bool closed = false;
    ExpectModal(u"frmQuickTest"_qs, [&](QWidget& shown) {
        LastSaid() = again.TakePress({.Keypad = 5, .Key = ResponderKey::Left});
        closed = !shown.isVisible();
    });
    again.Run(windows_);
    EXPECT_TRUE(closed);
}

// From the teacher's remote alone: the count typed by its digits, an answer chosen by its digit and Enter going on
// from it rather than stepping it to the next answer, and Create Test reached by Down.
TEST_F(QuickTestWindowTest, TheRemoteAloneTypesTheCountChoosesAnswersAndGoesDownToCreateTest) {
    ExpectInput(u"How many versions"_qs, u"2"_qs);
    ExpectInput(u"How many questions"_qs, u"20"_qs);
    QuickTestWindow window(game_, kFirst, Keeping(), nullptr, 5);
    ExpectModal(u"frmQuickTest"_qs, [&](QWidget& shown) {
        const auto press = [&](ResponderKey key) {
            LastSaid() = window.TakePress({.Keypad = 5, .Key = key});
            return LastSaid()->Outcome() == PressOutcome::Refused ? LastSaid()->Reason().toStdString() : "acted";
        };
        auto& count = Child<QLineEdit>(shown, u"txtNumQuests"_qs);
        ASSERT_EQ(shown.focusWidget(), &count);
        EXPECT_EQ(press(ResponderKey::Key6), "acted");
        EXPECT_EQ(count.text(), u"6"_qs) << "the first digit takes the count's place";
        EXPECT_EQ(press(ResponderKey::Key0), "acted");
        EXPECT_EQ(count.text(), u"60"_qs);
        EXPECT_EQ(press(ResponderKey::Clear), "acted");
        EXPECT_EQ(count.text(), u"6"_qs) << "Clear takes back the last digit";
        ExpectMessage(u"Warning: All questions after #6 will be erased!"_qs, u"Yes"_qs);
        EXPECT_EQ(press(ResponderKey::Enter), "acted");
        ASSERT_EQ(window.Key().Rows().size(), 6u);

        // Down by OK, the prefix and the version to the first question's type and answer.
        for (int step = 0; step < 5; ++step)
            ASSERT_EQ(press(ResponderKey::Down), "acted");
        auto& answer = Child<QComboBox>(shown, u"cboAns0"_qs);
        ASSERT_EQ(shown.focusWidget(), &answer);
        EXPECT_EQ(press(ResponderKey::Key3), "acted");
        EXPECT_EQ(press(ResponderKey::Enter), "acted");
        EXPECT_EQ(answer.currentIndex(), 2) << "Enter leaves the answer chosen";
        EXPECT_EQ(shown.focusWidget(), &Child<QComboBox>(shown, u"cboType1"_qs)) << "and goes on";

        const auto& create = Child<QPushButton>(shown, u"cmdCreate"_qs);
        int steps = 0;
        while (shown.focusWidget() != &create && steps++ < 40)
            ASSERT_EQ(press(ResponderKey::Down), "acted");
        ASSERT_EQ(shown.focusWidget(), &create) << "Down never reached Create Test";
        EXPECT_EQ(press(ResponderKey::Enter), "acted");
    });
    window.Run(windows_);
    ASSERT_TRUE(saved_);
    EXPECT_EQ(IdAt(*saved_, 1, 0), kFirst + 2) << "question 1 is C";
    EXPECT_EQ(saved_->AsSequence()->Versions[0].Entries.size(), 6u);
}

// The questions a new key asks as it opens are answered from the teacher's remote alone: its digits type the number
// over the one shown, Left takes one back, a student's key and Left on an empty box change nothing, and Enter answers.
TEST_F(QuickTestWindowTest, TheRemotesDigitsAnswerTheQuestionsAsItOpens) {
    struct Answer {
        const char* Prompt;
        std::vector<std::pair<ResponderKey, const char*>> Presses;  // each key, and what the box then holds
    };
    const std::vector<Answer> answers{
        {"How many versions",
         {{ResponderKey::Key3, "3"},
          {ResponderKey::Left, ""},
          {ResponderKey::Left, "the box is empty already"},
          {ResponderKey::Key2, "2"}}},
        {"How many questions", {{ResponderKey::Key1, "1"}, {ResponderKey::Key2, "12"}}},
    };
    for (const Answer& answer : answers) {
        ExpectModal(u"frmInputBox"_qs, [&answer](QWidget& box) {
            EXPECT_TRUE(Child<QLabel>(box, u"lblPrompt"_qs).text().startsWith(QString::fromLatin1(answer.Prompt)));
            InputBoxPresses presses(box, 5);
            const auto& field = Child<QLineEdit>(box, u"txtInput"_qs);
            for (const auto& [key, after] : answer.Presses) {
                const PressResult result = presses.TakePress({.Keypad = 5, .Key = key});
                if (result.Outcome() == PressOutcome::Refused)
                    EXPECT_EQ(result.Reason(), QString::fromLatin1(after));
                else
                    EXPECT_EQ(field.text(), QString::fromLatin1(after)) << ResponderKeyName(key).toStdString();
            }
            EXPECT_EQ(presses.TakePress({.Keypad = 1, .Key = ResponderKey::Key9}).Outcome(), PressOutcome::Refused);
            EXPECT_EQ(presses.TakePress({.Keypad = 5, .Key = ResponderKey::Enter}).Outcome(), PressOutcome::Acted);
        });
    }
    QuickTestWindow window(game_, kFirst, {}, nullptr, 5);
    ExpectModal(u"frmQuickTest"_qs, [](QWidget& shown) { shown.close(); });
    window.Run(windows_);
    EXPECT_EQ(window.Key().VersionCount(), 2);
    EXPECT_EQ(window.Key().Rows().size(), 12u);
}

// A key of the teacher's remote that would leave the key as it is, as Enter on the count that the test has or a choice
// that a list shows already, is refused with why rather than said to act.
TEST_F(QuickTestWindowTest, TheRemotesKeysThatChangeNothingAreRefusedWithWhy) {
    ExpectInput(u"How many versions"_qs, u"1"_qs);
    ExpectInput(u"How many questions"_qs, u"3"_qs);
    QuickTestWindow window(game_, kFirst, {}, nullptr, 5);
    ExpectModal(u"frmQuickTest"_qs, [&](QWidget& shown) {
        shown.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        const auto refusal = [&](ResponderKey key) {
            LastSaid() = window.TakePress({.Keypad = 5, .Key = key});
            return LastSaid()->Outcome() == PressOutcome::Refused ? LastSaid()->Reason().toStdString() : "acted";
        };
        auto& count = Child<QLineEdit>(shown, u"txtNumQuests"_qs);
        count.setFocus();
        EXPECT_EQ(refusal(ResponderKey::Enter), "the test has that many questions already");
        count.setText(u"many"_qs);
        EXPECT_EQ(refusal(ResponderKey::Enter), "the number of questions is not a number");
        count.setText(u"0"_qs);
        EXPECT_EQ(refusal(ResponderKey::Enter), "the number of questions is below 1");
        count.setText(u"4"_qs);
        EXPECT_EQ(refusal(ResponderKey::Enter), "acted");
        EXPECT_TRUE(shown.findChild<QComboBox*>(u"cboType3"_qs)) << "the fourth question came";
        // A count typed with a half is rounded to the even number, as every number of the program is.
        count.setText(u"4.5"_qs);
        EXPECT_EQ(refusal(ResponderKey::Enter), "the test has that many questions already");

        auto& kind = Child<QComboBox>(shown, u"cboType1"_qs);
        kind.setFocus();
        ASSERT_EQ(kind.currentIndex(), 0);
        EXPECT_EQ(refusal(ResponderKey::Key1), "that choice is shown already");
        EXPECT_EQ(refusal(ResponderKey::Key2), "acted");
        EXPECT_EQ(kind.currentIndex(), 1);
        ExpectMessage(u"The answer key you entered has not been saved and will be lost."_qs, u"Yes"_qs);
        shown.close();
    });
    window.Run(windows_);
}

TEST_F(QuickTestWindowTest, TheScannerPanelAsksForTheSheetsAndImportsNothing) {
    QuickTestWindow window(game_, kFirst, {});
    ExpectModal(u"frmQuickTest"_qs, [&](QWidget& shown) {
        EXPECT_EQ(window.Key().Rows().size(), 1u) << "a scanned key starts with one question, nothing asked";
        EXPECT_TRUE(Child<QWidget>(shown, u"vseScan"_qs).isVisible());
        EXPECT_FALSE(Child<QWidget>(shown, u"vseForm"_qs).isEnabled());
        ExpectMessage(u"Please enter a number between 1 and 5"_qs);
        TypeInto(shown, u"txtNumVer"_qs, u"9"_qs);
        Click(shown, u"btnScanVerOK"_qs);
        TypeInto(shown, u"txtNumVer"_qs, u"3"_qs);
        Click(shown, u"btnScanVerOK"_qs);
        EXPECT_THAT(Child<QLabel>(shown, u"Label3"_qs).text().toStdString(), testing::HasSubstr("Version A"));
        EXPECT_EQ(Child<QComboBox>(shown, u"cboVer"_qs).count(), 3);
        Screenshot(shown, u"quovlet-quick-test-scanner"_qs);
        window.ScannerImport(u"sheet"_qs);
        Click(shown, u"cmdScanCancel"_qs);
        EXPECT_TRUE(Child<QWidget>(shown, u"vseForm"_qs).isEnabled());
        Click(shown, u"cmdBack"_qs);
    });
    window.RunForScanner(windows_);
    EXPECT_EQ(game_.State().AsSequence()->Versions.size(), 1u) << "the activity's versions are not changed";
}

TEST(AnswerSheet, OneVersionHasNoVersionColumnAndSeveralAreNumbered) {
    const AnswerSheet one = MakeAnswerSheet(
        {{{KeyEntryKind::MultipleChoice, 1}, {KeyEntryKind::TrueFalse, 0}, {KeyEntryKind::ShortAnswer, -1}}}, 2);
    EXPECT_EQ(one.Header, (QStringList{u"Question #"_qs, u"Answer"_qs}));
    ASSERT_EQ(one.Rows.size(), 3u);
    EXPECT_EQ(one.Rows[0], (QStringList{u"Q1"_qs, u"B) "_qs}));
    EXPECT_EQ(one.Rows[1], (QStringList{u"Q2"_qs, u"True"_qs}));
    EXPECT_EQ(one.Rows[2], (QStringList{u"Q3"_qs, QString()}));
    const AnswerSheet two = MakeAnswerSheet({{{}, {}}, {{}, {}}}, 1);
    EXPECT_EQ(two.Header.size(), 3);
    EXPECT_EQ(two.Rows[2], (QStringList{u"2"_qs, u"Q1"_qs, u"1) "_qs}));
}

TEST(AnswerSheet, AKeyOfThirtyQuestionsOnTwoVersionsPrintsTheSameSheetAfterARestart) {
    const TestInstallation place;
    Game game(ActivityKind::QuickTest);
    std::vector<AnswerSheet> printed;
    const QuickTestWindow::Calls calls{.Save = {},
                                       .Print = [&](const AnswerSheet& sheet, QWidget&) { printed.push_back(sheet); }};
    ExpectInput(u"How many versions"_qs, u"2"_qs);
    ExpectInput(u"How many questions"_qs, u"30"_qs);
    WindowStack windows;
    QuickTestWindow window(game, kFirst, calls);
    ExpectModal(u"frmQuickTest"_qs, [&](QWidget& shown) {
        for (int version : {0, 1}) {
            emit Child<QComboBox>(shown, u"cboVer"_qs).activated(version);
            for (int row = 0; row < 30; ++row) {
                auto& kind = Child<QComboBox>(shown, u"cboType%1"_qs.arg(row));
                const int k = (row + version) % 3;
                kind.setCurrentIndex(k);
                emit kind.activated(k);
                auto& answer = Child<QComboBox>(shown, u"cboAns%1"_qs.arg(row));
                if (k == 0) {
                    answer.setCurrentIndex((row * 7 + version) % 5);
                    emit answer.activated(answer.currentIndex());
                }
            }
        }
        Click(shown, u"cmdPrint"_qs);
        EXPECT_EQ(Child<QComboBox>(shown, u"cboVer"_qs).currentIndex(), 1) << "the last version stays shown";
        Click(shown, u"cmdCreate"_qs);
    });
    window.Run(windows);
    ASSERT_EQ(printed.size(), 1u);
    ASSERT_EQ(printed[0].Rows.size(), 60u);
    EXPECT_EQ(printed[0].Rows[30], (QStringList{u"2"_qs, u"Q1"_qs, u"True"_qs}));
    EXPECT_EQ(printed[0].Rows[31], (QStringList{u"2"_qs, u"Q2"_qs, QString()}));

    // Saved and read back, as after a restart, the key prints the same sheet.
    const ActivityTemplateId id =
        SaveActivityToDatabase(place.Course(), game.State(), UserId(1), {.Name = u"Paper test"_qs});
    Game reloaded(*LoadSavedActivity(place.Course(), id));
    QuickTestWindow again(reloaded, kFirst, calls);
    ExpectModal(u"frmQuickTest"_qs, [&](QWidget& shown) {
        Click(shown, u"cmdPrint"_qs);
        Click(shown, u"cmdBack"_qs);
    });
    again.Run(windows);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[1].Rows, printed[0].Rows);

    // On paper, every row of the key is there, under the course and the teacher.
    const PageDocument document = AnswerSheetDocument(printed[0], u" General Science "_qs, u"VIOLIN"_qs);
    QString text;
    for (const Page& page : document.Pages)
        text += page.PlainText();
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("Course: General Science"));
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("User: VIOLIN"));
    for (const QStringList& row : printed[0].Rows)
        EXPECT_TRUE(text.contains(row[1])) << row.join(u',').toStdString();
    // Its title stands over the middle of the page, as the table does.
    const std::vector<PdfWord> words = PdfWordsOf(document);
    const PdfWord& title = OnlyWord(words, u"Sheet"_qs);
    EXPECT_NEAR(title.Box.left(), document.Pages.front().Paper.width() / 2.0, 1000.0);
    const QString pdf = place.ScratchPath(u"sheet.pdf"_qs);
    EXPECT_TRUE(WritePdf(document, pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    QLabel picture;
    picture.setPixmap(QPixmap::fromImage(RenderPage(document.Pages.front(), 48)));
    ShowWindow(picture);
    Screenshot(picture, u"quovlet-answer-sheet-page"_qs);
}

// Up and Down go through the window as the teacher reads it: from the last answer Down reaches Create Test, and Up
// from the first field comes round to Back and Create Test.
TEST_F(QuickTestWindowTest, CreateTestIsInTheRemotesUpAndDownCycle) {
    ExpectInput(u"How many versions"_qs, u"1"_qs);
    ExpectInput(u"How many questions"_qs, u"3"_qs);
    QuickTestWindow window(game_, kFirst, Keeping(), nullptr, 5);
    ExpectModal(u"frmQuickTest"_qs, [&](QWidget& shown) {
        const auto press = [&](ResponderKey key) {
            std::ignore = window.TakePress({.Keypad = 5, .Key = key});
            QCoreApplication::processEvents();
            return shown.focusWidget() ? shown.focusWidget()->objectName() : QString();
        };
        // From the count, chosen as the window opens.
        EXPECT_EQ(press(ResponderKey::Up), u"cmdBack"_qs);
        EXPECT_EQ(press(ResponderKey::Up), u"cmdCreate"_qs);
        EXPECT_EQ(press(ResponderKey::Down), u"cmdBack"_qs);
        EXPECT_EQ(press(ResponderKey::Down), u"txtNumQuests"_qs);
        EXPECT_EQ(press(ResponderKey::Down), u"btnOk"_qs);
        EXPECT_EQ(press(ResponderKey::Down), u"cboAnsPrefix"_qs);
        EXPECT_EQ(press(ResponderKey::Down), u"cboType0"_qs) << "the version list shows only for several versions";
        for (const char* next : {"cboAns0", "cboType1", "cboAns1", "cboType2", "cboAns2"})
            EXPECT_EQ(press(ResponderKey::Down), QString::fromLatin1(next));
        EXPECT_EQ(press(ResponderKey::Down), u"cmdCreate"_qs) << "past the answer sheet, which cannot print here";
        press(ResponderKey::Enter);
    });
    window.Run(windows_);
    EXPECT_TRUE(saved_);
}

// The window says which control the remote works, not the toolkit's focus of the moment: a press that comes before
// the window manager has given the window the keyboard, the focus put elsewhere as the window is given it, and the
// window covered by the answer sheet's preview and uncovered again each once sent the remote's Down one control
// short, so that Enter printed rather than created the test.
TEST_F(QuickTestWindowTest, TheRemoteWorksTheControlTheWindowChoseWhereverTheFocusStands) {
    WindowStack windows;
    int prints = 0;
    const QuickTestWindow::Calls calls{
        .Save =
            [&](const GameState& game, QWidget&) {
                saved_ = game;
                return true;
            },
        .Print =
            [&](const AnswerSheet&, QWidget& over) {
                ++prints;
                QDialog preview(&over);
                preview.setObjectName(u"frmPreview"_qs);
                ExpectModal(u"frmPreview"_qs, [](QWidget& shown) { static_cast<QDialog&>(shown).accept(); });
                windows.Run(preview, WindowStack::Beneath::Disable);
            }};
    ExpectInput(u"How many versions"_qs, u"1"_qs);
    ExpectInput(u"How many questions"_qs, u"1"_qs);
    QuickTestWindow window(game_, kFirst, calls, nullptr, 5);
    ExpectModal(u"frmQuickTest"_qs, [&](QWidget& shown) {
        const auto focus = [&] { return shown.focusWidget() ? shown.focusWidget()->objectName() : QString(); };
        const auto press = [&](ResponderKey key) {
            std::ignore = window.TakePress({.Keypad = 5, .Key = key});
            QCoreApplication::processEvents();
            return focus();
        };
        EXPECT_EQ(focus(), u"txtNumQuests"_qs) << "the count shows chosen";
        // No control has the focus yet, as before the window manager gives the window the keyboard.
        if (QWidget* focused = shown.focusWidget())
            focused->clearFocus();
        EXPECT_EQ(press(ResponderKey::Down), u"btnOk"_qs);
        // Given the keyboard, the window has the focus put on a control of the toolkit's liking; it shows its own.
        shown.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        Child<QPushButton>(shown, u"cmdBack"_qs).setFocus(Qt::ActiveWindowFocusReason);
        EXPECT_TRUE(QTest::qWaitFor([&] { return focus() == u"btnOk"_qs; }));
        EXPECT_EQ(press(ResponderKey::Down), u"cboAnsPrefix"_qs);
        EXPECT_EQ(press(ResponderKey::Down), u"cboType0"_qs);
        EXPECT_EQ(press(ResponderKey::Down), u"cboAns0"_qs);
        press(ResponderKey::Key2);
        EXPECT_EQ(press(ResponderKey::Down), u"cmdPrint"_qs);
        // Covered by the preview and uncovered, the window comes back at the control that opened it.
        press(ResponderKey::Enter);
        EXPECT_EQ(prints, 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return focus() == u"cmdPrint"_qs; })) << focus().toStdString();
        EXPECT_EQ(press(ResponderKey::Down), u"cmdCreate"_qs);
        press(ResponderKey::Enter);
    });
    window.Run(windows);
    EXPECT_EQ(prints, 1);
    ASSERT_TRUE(saved_) << "Enter came to Create Test";
    EXPECT_EQ(IdAt(*saved_, 1, 0), kFirst + 1) << "the answer chosen by the remote's 2";
}

// Either question of a new key has a way out: cancelled (the remote's Clear, Escape, Cancel), the window is not
// shown and the activity is as it was.
TEST_F(QuickTestWindowTest, CancellingAQuestionOfANewKeyLeavesAtOnce) {
    for (const bool atVersions : {true, false}) {
        if (!atVersions)
            ExpectInput(u"How many versions"_qs, u"2"_qs);
        ExpectModal(u"frmInputBox"_qs, [](QWidget& box) { static_cast<QDialog&>(box).reject(); });
        const GameState before = game_.State();
        QuickTestWindow window(game_, kFirst, {});
        window.Run(windows_);
        EXPECT_EQ(game_.State(), before);
    }
}

}  // namespace

// Enter in the count box at the keyboard applies the count as OK does, but passes over a count that is no number or
// is below 1 without a message: the log says so, where it told such an Enter as acted.
TEST_F(QuickTestWindowTest, TheKeyboardsEnterOnACountThatStaysIsRefusedWithWhy) {
    const DebugLogFile log;
    ResponderHub hub;
    const StackTopWindows windowsOnTop(hub, windows_);
    const KeyboardPresses keyboard(hub);
    ExpectInput(u"How many versions"_qs, u"1"_qs);
    ExpectInput(u"How many questions"_qs, u"5"_qs);
    QuickTestWindow window(game_, kFirst, Keeping());
    ExpectModal(u"frmQuickTest"_qs, [&](QWidget& shown) {
        shown.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        auto& count = Child<QLineEdit>(shown, u"txtNumQuests"_qs);
        count.setFocus();
        const auto enterOn = [&](const QString& text) {
            count.setText(text);
            QTest::keyClick(&count, Qt::Key_Return);
            EXPECT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0; }, 2000));
            return log.LastLineWith(u"(Enter) on txtNumQuests"_qs).toStdString();
        };
        for (const auto& [text, why] : {std::pair(u"abc"_qs, "the number of questions is not a number"),
                                        std::pair(u"0"_qs, "the number of questions is below 1"),
                                        std::pair(u"5"_qs, "the test has that many questions already")}) {
            EXPECT_THAT(enterOn(text), testing::EndsWith(std::string("Refused Input: Wand = 0, Key = 0 (Enter) on "
                                                                     "txtNumQuests by frmQuickTest, ") +
                                                         why))
                << text.toStdString();
            EXPECT_TRUE(shown.findChild<QComboBox*>(u"cboAns4"_qs)) << "the rows stay";
        }
        EXPECT_THAT(enterOn(u"7"_qs),
                    testing::EndsWith("Acted Input: Wand = 0, Key = 0 (Enter) on txtNumQuests by frmQuickTest"));
        EXPECT_TRUE(shown.findChild<QComboBox*>(u"cboAns6"_qs)) << "seven rows";
        Click(shown, u"cmdCreate"_qs);
    });
    window.Run(windows_);
    ASSERT_TRUE(saved_);
    EXPECT_EQ(saved_->AsSequence()->Versions[0].Entries.size(), 7U);
}

// At the keyboard, Enter on a row's answer was taken for Create Test: the key, half typed, was made a test at once.
// It keeps the answer shown and goes on to the next control, as the remote's Enter does, by the keyboard's one road.
// Space opens a list's entries there, as on any list.
TEST_F(QuickTestWindowTest, EnterOnAListAtTheKeyboardKeepsItsChoiceAndGoesOn) {
    ResponderHub hub;
    const StackTopWindows windowsOnTop(hub, windows_);
    const KeyboardPresses keyboard(hub);
    ExpectInput(u"How many versions"_qs, u"1"_qs);
    ExpectInput(u"How many questions"_qs, u"5"_qs);
    QuickTestWindow window(game_, kFirst, Keeping());
    ExpectModal(u"frmQuickTest"_qs, [&](QWidget& shown) {
        shown.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        auto& answer = Child<QComboBox>(window, u"cboAns0"_qs);
        answer.setFocus();
        answer.setCurrentIndex(2);
        emit answer.activated(2);
        QTest::keyClick(&answer, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0; }, 2000));
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.isVisible()) << "taken for Create Test";
        EXPECT_EQ(answer.currentIndex(), 2);
        EXPECT_EQ(QApplication::focusWidget(), &Child<QComboBox>(window, u"cboType1"_qs)) << "on to the next, once";
        auto& next = Child<QComboBox>(window, u"cboType1"_qs);
        QTest::keyClick(&next, Qt::Key_Space);
        EXPECT_TRUE(QTest::qWaitFor([&] { return next.view()->isVisible(); }, 2000)) << "its entries open";
        next.hidePopup();
        QCoreApplication::processEvents();
        Click(window, u"cmdCreate"_qs);
    });
    window.Run(windows_);
    ASSERT_TRUE(saved_);
    EXPECT_EQ(IdAt(*saved_, 1, 0), kFirst + 2) << "question 1's answer C, as chosen";
}

// A digit means one thing on the window, at the keyboard as from the remote: it chooses that entry of the list chosen
// (once: not again by the list's own search for an entry that begins with it), and elsewhere, as on OK, it is refused
// with that rule, where the log said the window had no use for digits.
TEST_F(QuickTestWindowTest, ADigitChoosesAListsEntryAndElsewhereIsRefusedWithTheWindowsRule) {
    const DebugLogFile log;
    ResponderHub hub;
    const StackTopWindows windowsOnTop(hub, windows_);
    const KeyboardPresses keyboard(hub);
    ExpectInput(u"How many versions"_qs, u"1"_qs);
    ExpectInput(u"How many questions"_qs, u"3"_qs);
    QuickTestWindow window(game_, kFirst, Keeping(), nullptr, 5);
    ExpectModal(u"frmQuickTest"_qs, [&](QWidget& shown) {
        shown.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        // The key typed at `control`, and the line that the log then ends with.
        const auto typed = [&](const QString& control, Qt::Key key, const QString& name) {
            auto& at = Child<QWidget>(shown, control);
            at.setFocus();
            QTest::keyClick(&at, key);
            EXPECT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0; }, 2000));
            return log.LastLineWith(u"(%1) by frmQuickTest"_qs.arg(name)).section(u' ', 1).toStdString();
        };
        const std::string onOk =
            "a digit chooses an entry of a list or types the number of questions, and btnOk is neither";
        const std::string okLine = typed(u"btnOk"_qs, Qt::Key_3, u"3"_qs);
        EXPECT_THAT(okLine, testing::StartsWith("Refused Input"));
        EXPECT_THAT(okLine, testing::EndsWith(onOk));
        EXPECT_EQ(window.TakePress({.Keypad = 5, .Key = ResponderKey::Key4}).Reason().toStdString(), onOk);

        EXPECT_THAT(typed(u"cboType1"_qs, Qt::Key_2, u"2"_qs), testing::StartsWith("Acted Input"));
        EXPECT_EQ(Child<QComboBox>(shown, u"cboType1"_qs).currentText(), u"True/False"_qs);
        EXPECT_EQ(Child<QComboBox>(shown, u"cboAns1"_qs).currentText(), u"True"_qs) << "the row is set up afresh";
        EXPECT_THAT(typed(u"cboAns0"_qs, Qt::Key_3, u"3"_qs), testing::StartsWith("Acted Input"))
            << "chosen once, not by the list's search and then refused as shown already";
        EXPECT_EQ(Child<QComboBox>(shown, u"cboAns0"_qs).currentIndex(), 2);
        EXPECT_THAT(typed(u"cboAns0"_qs, Qt::Key_0, u"0"_qs),
                    testing::EndsWith("the entries of cboAns0 are numbered from 1"));
        EXPECT_EQ(Child<QComboBox>(shown, u"cboAns0"_qs).currentIndex(), 2);
        Click(shown, u"cmdCreate"_qs);
    });
    window.Run(windows_);
    ASSERT_TRUE(saved_);
    EXPECT_EQ(IdAt(*saved_, 1, 0), kFirst + 2) << "question 1's answer 3";
    EXPECT_EQ(IdAt(*saved_, 1, 1), kFirst + 5) << "question 2 true";
}
