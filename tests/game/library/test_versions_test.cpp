/*
 * Runs the test versions dialog over a ten-question timeline game and reads the outcome from the
 * game itself: which questions each version holds and which answers each question still shows. The
 * steps that answer a box or window are set up before ShowDialog is called, because that call
 * returns only after its windows have closed. The game is changed in place, so anything to be
 * compared later is copied out first.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>

#include "database/question_bank.h"
#include "game/library/ui/test_versions_dialog.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/ui/stack_top_windows.h"
#include "support/modal_script.h"
#include "support/test_installation.h"
#include "support/windows.h"

namespace {

// Keeps the order and any duplicates, so callers can compare the order as it stands, or sort first
// and compare only the contents.
std::vector<int> IdsOf(const QuestionGroup& group) {
    std::vector<int> ids;
    for (const PlayQuestion& question : group.Entries)
        ids.push_back(question.Id.Number());
    return ids;
}

/// Ten questions of the sample course with four or more answers, in their stored answer order.
GameState TestOfFourAnswerQuestions(const QuestionBank& bank) {
    // A new timeline game must already hold a sequence with one version, because Versions[0] is
    // used below without a check.
    GameState game(ActivityKind::Timeline);
    for (QuestionId id : bank.IdsOfType(QuestionType::MultipleChoice)) {
        const std::optional<Question> question = bank.Find(id);
        // Four answers leave something to drop when a test cuts to two or three. The correct index
        // must be set because ExpectCutTo dereferences it.
        if (question && question->AnswerCount() >= 4 && !question->HasAnswerPictures() && question->CorrectIndex)
            game.AsSequence()->Versions[0].Entries.push_back({.Id = id, .AnswerOrder = question->DefaultAnswerOrder()});
        if (game.AsSequence()->Versions[0].Entries.size() == 10)
            break;
    }
    // Reports a bank with too few fitting questions. It is EXPECT because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    EXPECT_EQ(game.AsSequence()->Versions[0].Entries.size(), 10u);
    return game;
}

/// Every question shows `most` answers, its correct one among them.
void ExpectCutTo(const GameState& game, const QuestionBank& bank, int most) {
    // The order has one character per answer, counted from '1', while CorrectIndex counts from 0.
    // With `most` at 3, an order of "142" passes for a CorrectIndex of 3, since '4' is in it, and
    // fails for 2.
    for (const QuestionGroup& version : game.AsSequence()->Versions) {
        for (const PlayQuestion& question : version.Entries) {
            EXPECT_EQ(question.AnswerOrder.size(), most) << question.Id.Number();
            EXPECT_TRUE(question.AnswerOrder.contains(QChar(u'1' + *bank.Get(question.Id).CorrectIndex)));
        }
    }
}

TEST(TestVersions, AllVersionsAreBuiltOneFromAnotherWithTheSameQuestions) {
    WindowStack windows;
    const TestInstallation place;
    const QuestionBank& bank = place.Course().Bank();
    GameState game = TestOfFourAnswerQuestions(bank);
    game.Options.Set(Opt::MaxAnswerChoices, OptionValue::Integer(3));
    TestVersionsDialog dialog;
    // A count of 7 is out of range, so the message comes and the question is put again. The 3 then
    // sets how many versions the game must end with.
    ExpectInput(u"How many versions will this test contain(1-4)?"_qs, u"7"_qs);
    ExpectMessage(u"Please choose a number between 1 and 4"_qs);
    ExpectInput(u"How many versions will this test contain(1-4)?"_qs, u"3"_qs);
    ExpectModal(u"frmTestVer"_qs, [](QWidget& window) {
        Screenshot(window, u"quovlet-test-versions"_qs);
        EXPECT_TRUE(FitsSmallScreen(window));
        Child<QCheckBox>(window, u"chkAnswer"_qs).setChecked(true);
        Click(window, u"btnOkay"_qs);
    });
    ASSERT_TRUE(dialog.ShowDialog(game, bank, 0, true, 1, windows));
    const Sequence& sequence = *game.AsSequence();
    ASSERT_EQ(sequence.Versions.size(), 3u);
    std::vector<int> first = IdsOf(sequence.Versions[0]);
    // Sorting takes the order out of the comparison but leaves repeats in, so 1, 2, 2 would still
    // differ from 1, 2, 3.
    std::ranges::sort(first);
    for (const QuestionGroup& version : sequence.Versions) {
        std::vector<int> ids = IdsOf(version);
        std::ranges::sort(ids);
        EXPECT_EQ(ids, first) << "each version holds every question once";
    }
    ExpectCutTo(game, bank, 3);
}

TEST(TestVersions, CancelScramblesNothingButStillCutsTheAnswerChoices) {
    WindowStack windows;
    const TestInstallation place;
    const QuestionBank& bank = place.Course().Bank();
    GameState game = TestOfFourAnswerQuestions(bank);
    const std::vector<int> before = IdsOf(game.AsSequence()->Versions[0]);
    game.Options.Set(Opt::MaxAnswerChoices, OptionValue::Integer(2));
    TestVersionsDialog dialog;
    ExpectModal(u"frmTestVer"_qs, [](QWidget& window) {
        EXPECT_FALSE(Child<QWidget>(window, u"fraAll"_qs).isVisible()) << "one version: nothing to choose";
        Click(window, u"btnCancel"_qs);
    });
    EXPECT_FALSE(dialog.ShowDialog(game, bank, 1, false, 1, windows));
    EXPECT_EQ(IdsOf(game.AsSequence()->Versions[0]), before);
    // The cut does not hang on the return value: ShowDialog gave false, yet each order is down to
    // two answers, the correct one included.
    ExpectCutTo(game, bank, 2);

    // With 0 passed as the third argument the count is asked for first, and rejecting that box
    // ends the call. No step is set up for frmTestVer, since it must not open.
    ExpectModal(u"frmInputBox"_qs, [](QWidget& box) { static_cast<QDialog&>(box).reject(); });
    EXPECT_FALSE(dialog.ShowDialog(game, bank, 0, true, 1, windows)) << "a cancelled count shows no dialog";
    EXPECT_EQ(game.AsSequence()->Versions.size(), 1u);
}

// Questions that ask before their answers are shuffled keep their order unless the teacher, asked once, allows it.
TEST(TestVersions, QuestionsThatAskFirstAreShuffledOnlyWithTheTeachersLeave) {
    WindowStack windows;
    const TestInstallation place;
    const QuestionBank& bank = place.Course().Bank();
    GameState game = TestOfFourAnswerQuestions(bank);
    // A reference into the game, so later reads see what the dialog wrote. It holds only while the
    // first version stays where it is in memory.
    std::vector<PlayQuestion>& entries = game.AsSequence()->Versions[0].Entries;
    // Marks the first and fourth questions. The question is a local copy, so the bank learns of
    // the change only through Update.
    for (const size_t n : {size_t{0}, size_t{3}}) {
        Question question = bank.Get(entries[n].Id);
        question.Shuffling = AnswerShuffling::Prompt;
        bank.Update(question);
    }
    // A real copy, unlike `entries`, and the fixed point for the comparisons in both loops.
    const std::vector<PlayQuestion> before = entries;
    const auto scrambleAnswers = [](QWidget& window) {
        // With question shuffling off, entry n stays the same question, so its answer order can be
        // compared with before[n] by index.
        Child<QCheckBox>(window, u"chkQuest"_qs).setChecked(false);
        Child<QCheckBox>(window, u"chkAnswer"_qs).setChecked(true);
        Click(window, u"btnOkay"_qs);
    };
    // Shuffled ten times, the others' orders are not all left as they were, whatever the draw.
    bool othersMoved = false;
    for (int round = 0; round < 10; ++round) {
        ExpectModal(u"frmTestVer"_qs, scrambleAnswers);
        ExpectModal(u"frmShuffle"_qs, [](QWidget& window) {
            // Two questions were marked above, and the label must give that number.
            EXPECT_THAT(window.findChild<QLabel*>(u"lblshufflecount"_qs)->text().toStdString(),
                        testing::HasSubstr("2"));
            Click(window, u"cmdNo"_qs);
        });
        TestVersionsDialog dialog;  // made for each time, as the program makes it
        ASSERT_TRUE(dialog.ShowDialog(game, bank, 1, false, 1, windows));
        EXPECT_EQ(entries[0].AnswerOrder, before[0].AnswerOrder);
        EXPECT_EQ(entries[3].AnswerOrder, before[3].AnswerOrder);
        othersMoved = othersMoved || entries[1].AnswerOrder != before[1].AnswerOrder;
    }
    EXPECT_TRUE(othersMoved);

    bool promptedMoved = false;
    // One draw may happen to give the old order again, so up to ten are allowed and the loop ends
    // at the first change.
    for (int round = 0; round < 10 && !promptedMoved; ++round) {
        ExpectModal(u"frmTestVer"_qs, scrambleAnswers);
        ExpectButton(u"frmShuffle"_qs, u"cmdYes"_qs);
        TestVersionsDialog dialog;
        ASSERT_TRUE(dialog.ShowDialog(game, bank, 1, false, 1, windows));
        promptedMoved = entries[0].AnswerOrder != before[0].AnswerOrder;
    }
    EXPECT_TRUE(promptedMoved) << "allowed, they shuffle too";
}

// On the window stack, where the on-screen remote stays usable, the teacher's remote works the window: the select key
// is OK and Clear cancels; a student's key does neither.
TEST(TestVersions, OnTheWindowStackTheTeachersRemoteOksOrCancels) {
    const TestInstallation place;
    const QuestionBank& bank = place.Course().Bank();
    for (const auto& [key, accepted] : {std::pair{ResponderKey::Enter, true}, std::pair{ResponderKey::Clear, false}}) {
        // The hub and the stack are declared before the object that refers to them, so they are
        // destroyed after it.
        ResponderHub hub;
        hub.SetTeacherKeypad(2);
        WindowStack windows;
        const StackTopWindows onTop(hub, windows);
        GameState game = TestOfFourAnswerQuestions(bank);
        TestVersionsDialog dialog;
        ExpectModal(u"frmTestVer"_qs, [&hub, key = key](QWidget&) {
            // A modal window would block input to the application's other windows, the on-screen
            // remote among them.
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            // The student's Enter goes first. If it counted, the Clear round would return true
            // instead of the expected false.
            hub.Deliver({.Keypad = 0, .Key = ResponderKey::Enter});
            hub.Deliver({.Keypad = 2, .Key = key});
        });
        EXPECT_EQ(dialog.ShowDialog(game, bank, 1, false, 1, windows, 2), accepted);
    }
}

}  // namespace
