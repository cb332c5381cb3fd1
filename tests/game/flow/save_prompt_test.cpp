#include "game/flow/ui/save_prompt.h"

#include <gmock/gmock.h>

#include "game/model/game.h"
#include "support/modal_script.h"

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
        {ActivityKind::TeamBoard, GameMode::Recording, u"save this activity for review?"_qs, u"Yes"_qs, false,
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

}  // namespace
