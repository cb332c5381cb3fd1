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
        game.SetOption(Opt::InputDevice, OptionValue::Integer(static_cast<int>(c.device)));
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
