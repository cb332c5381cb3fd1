#include "game/flow/ui/save_prompt.h"

#include <gmock/gmock.h>

#include <QAbstractButton>

#include "game/model/game.h"
#include "support/modal_script.h"
#include "support/windows.h"

namespace {

TEST(SavePromptTest, AsksByTheGamesModeAndSaysSavedOnlyWhenItWas) {
    struct Case {
        ActivityKind kind;
        GameMode mode;
        QString question;
        QString answer;
        bool saves;
        Reply reply;
    };
    const Case cases[] = {
        {ActivityKind::Poll, GameMode::Preparing, u"save this activity for future use?"_qs, u"No"_qs, false, Reply::No},
        {ActivityKind::Race, GameMode::InPlay, u"resume at a later time?"_qs, u"Cancel"_qs, false, Reply::Cancel},
        {ActivityKind::GradedBoard, GameMode::Recording, u"record its results to the gradebook?"_qs, u"Yes"_qs, true,
         Reply::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question.toStdString());
        Game game(c.kind);
        game.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(c.mode)));
        ExpectMessage(c.question, c.answer);
        if (c.saves)
            ExpectMessage(u"Activity saved!"_qs);
        int saved = 0;
        EXPECT_EQ(AskSaveActivity(nullptr, game,
                                  [&] {
                                      ++saved;
                                      return c.saves;
                                  }),
                  c.reply);
        EXPECT_EQ(saved, c.answer == u"Yes" ? 1 : 0) << "a failed save is not reported as saved";
    }
}

// No to recording a finished game's results once left them standing. It takes them back out, and only where they
// were recorded: never a game stopped midway, one at mouse and keyboard, the team board, or a session looked back on.
TEST(SavePromptTest, NoTakesOutOnlyTheResultsThatTheGameRecorded) {
    struct Case {
        const char* what;
        ActivityKind kind;
        GameMode mode;
        PressSource device;
        bool reviewing;
        QString answer;
        bool keptOut;
    };
    const Case cases[] = {
        {"finished, No", ActivityKind::Race, GameMode::Recording, PressSource::Responder, false, u"No"_qs, true},
        {"finished, Yes", ActivityKind::Poll, GameMode::Recording, PressSource::Responder, false, u"Yes"_qs, false},
        {"midway", ActivityKind::GradedBoard, GameMode::InPlay, PressSource::Responder, false, u"No"_qs, false},
        {"keyboard", ActivityKind::Race, GameMode::Recording, PressSource::Keyboard, false, u"No"_qs, false},
        {"team board", ActivityKind::TeamBoard, GameMode::Recording, PressSource::Responder, false, u"No"_qs, false},
        {"reviewed", ActivityKind::Poll, GameMode::Recording, PressSource::Responder, true, u"No"_qs, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game(c.kind);
        game.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(c.mode)));
        game.SetOption(Opt::InputDevice, GameOptions::DeviceValue(c.device));
        game.Edit(GamePart::Session)->Session.Reviewing = c.reviewing;
        ExpectMessage(u"Would you like to"_qs, c.answer);
        if (c.answer == u"Yes")
            ExpectMessage(u"Activity saved!"_qs);
        bool keptOut = false;
        std::ignore = AskSaveActivity(
            nullptr, game, [] { return true; }, [&keptOut] { keptOut = true; });
        EXPECT_EQ(keptOut, c.keptOut);
    }
}

// Each game once did its own thing on closing: a poll stopped midway asked about its results, a race or a graded board
// recorded them without a word, and a session recorded at the end said "Activity saved!" where Open then found
// nothing. The close now asks each game alike: midway, what was answered is recorded only on the teacher's Yes; at the
// end, an activity that is not a saved one is offered to be kept for future use.
TEST(SavePromptTest, ClosingAsksEveryGameAlike) {
    struct Case {
        const char* what;
        ActivityKind kind;
        GameMode mode;
        PressSource device;
        bool answered;
        bool saved;
        std::vector<std::pair<QString, QString>> asked;
        QString done;
    };
    const QString resume = u"resume at a later time?"_qs;
    const QString record = u"record its results to the gradebook?"_qs;
    const QString future = u"save this activity for future use?"_qs;
    const QString told = u"Activity saved!"_qs;
    const Case cases[] = {
        {"midway, No, then Yes",
         ActivityKind::Race,
         GameMode::InPlay,
         PressSource::Responder,
         true,
         false,
         {{resume, u"No"_qs}, {record, u"Yes"_qs}, {told, u"OK"_qs}},
         u"end record"_qs},
        {"midway, No, then No",
         ActivityKind::GradedBoard,
         GameMode::InPlay,
         PressSource::Responder,
         true,
         false,
         {{resume, u"No"_qs}, {record, u"No"_qs}},
         u"end drop"_qs},
        {"midway, nothing answered",
         ActivityKind::Poll,
         GameMode::InPlay,
         PressSource::Responder,
         false,
         false,
         {{resume, u"No"_qs}},
         {}},
        {"midway, team board",
         ActivityKind::TeamBoard,
         GameMode::InPlay,
         PressSource::Responder,
         true,
         false,
         {{resume, u"No"_qs}},
         {}},
        {"midway, at one keyboard",
         ActivityKind::Race,
         GameMode::InPlay,
         PressSource::Keyboard,
         true,
         false,
         {{resume, u"No"_qs}},
         {}},
        {"midway, kept",
         ActivityKind::Poll,
         GameMode::InPlay,
         PressSource::Responder,
         true,
         false,
         {{resume, u"Yes"_qs}, {told, u"OK"_qs}},
         u"keep"_qs},
        {"ended, not saved",
         ActivityKind::Poll,
         GameMode::Recording,
         PressSource::Responder,
         true,
         false,
         {{record, u"Yes"_qs}, {told, u"OK"_qs}, {future, u"Yes"_qs}, {told, u"OK"_qs}},
         u"record future"_qs},
        {"ended, not saved, not kept",
         ActivityKind::GradedBoard,
         GameMode::Recording,
         PressSource::Responder,
         true,
         false,
         {{record, u"Yes"_qs}, {told, u"OK"_qs}, {future, u"No"_qs}},
         u"record"_qs},
        {"ended, saved",
         ActivityKind::Race,
         GameMode::Recording,
         PressSource::Responder,
         true,
         true,
         {{record, u"Yes"_qs}, {told, u"OK"_qs}},
         u"record"_qs},
        {"ended, No",
         ActivityKind::Poll,
         GameMode::Recording,
         PressSource::Responder,
         true,
         false,
         {{record, u"No"_qs}},
         u"drop"_qs},
        // Nothing is recorded at one keyboard: the question's Yes keeps the game, once, rather than asking again.
        {"ended at one keyboard",
         ActivityKind::Poll,
         GameMode::Recording,
         PressSource::Keyboard,
         true,
         false,
         {{record, u"Yes"_qs}, {told, u"OK"_qs}},
         u"keep"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game(c.kind);
        {
            GameEdit edit = game.Edit(GamePart::All);
            edit->Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(c.mode)));
            edit->Options.Set(Opt::InputDevice, GameOptions::DeviceValue(c.device));
            PlayQuestion question{.Id = QuestionId(101)};
            if (c.answered)
                std::ignore = question.SetResponse(1, 2, 30);
            if (Board* board = edit->AsBoard())
                board->Columns[0].Slots[0].Question = question;
            else
                edit->AsSequence()->Version(1).Entries.push_back(question);
        }
        for (const auto& [question, answer] : c.asked)
            ExpectMessage(question, answer);
        QStringList done;
        const ClosingCalls calls{.KeepGame =
                                     [&] {
                                         done << u"keep"_qs;
                                         return true;
                                     },
                                 .RecordSession =
                                     [&] {
                                         done << u"record"_qs;
                                         return true;
                                     },
                                 .DropSession = [&] { done << u"drop"_qs; },
                                 .KeepActivity =
                                     [&] {
                                         done << u"future"_qs;
                                         return true;
                                     },
                                 .IsSaved = [&] { return c.saved; },
                                 // Before the mode says the game is over: the game's play ends first.
                                 .EndPlay =
                                     [&] {
                                         EXPECT_EQ(game.State().Options.Mode(), GameMode::InPlay);
                                         done << u"end"_qs;
                                     }};
        std::ignore = AskOnClosing(nullptr, game, calls);
        EXPECT_EQ(done.join(u' '), c.done);
    }
}

TEST(SavePromptTest, QuittingOffersOnlyYesAndNo) {
    for (const QString& answer : {u"Yes"_qs, u"No"_qs}) {
        ExpectModal(u"frmMsgBox"_qs, [answer](QWidget& box) {
            QStringList captions;
            QAbstractButton* chosen = nullptr;
            for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
                if (button->isHidden())
                    continue;
                captions << button->text().remove(u'&');
                if (captions.back() == answer)
                    chosen = button;
            }
            EXPECT_THAT(captions, testing::UnorderedElementsAre(u"Yes"_qs, u"No"_qs));
            Screenshot(box, u"quovlet-quit"_qs);
            ASSERT_TRUE(chosen);
            chosen->click();
        });
        EXPECT_EQ(ConfirmQuit(nullptr), answer == u"Yes");
    }
}

// Yes to keeping a game for later, then Back in the save dialog, once went straight on to the main menu with nothing
// kept. A save that kept nothing comes back to the question it came from, until the teacher keeps the game, goes on
// playing, or says No.
TEST(SavePromptTest, ASaveThatKeptNothingAsksAgain) {
    Game game(ActivityKind::GradedBoard);
    game.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    for (const QString& last : {u"No"_qs, u"Cancel"_qs, u"Yes"_qs}) {
        SCOPED_TRACE(last.toStdString());
        ExpectMessage(u"resume at a later time?"_qs, u"Yes"_qs);
        ExpectMessage(u"resume at a later time?"_qs, u"Yes"_qs);
        ExpectMessage(u"resume at a later time?"_qs, last);
        if (last == u"Yes")
            ExpectMessage(u"Activity saved!"_qs);
        int saves = 0;
        const Reply reply = AskSaveActivity(nullptr, game, [&] { return ++saves == 3; });
        EXPECT_EQ(reply, last == u"No" ? Reply::No : last == u"Cancel" ? Reply::Cancel : Reply::Yes);
        EXPECT_EQ(saves, last == u"Yes" ? 3 : 2);
    }
}

}  // namespace
