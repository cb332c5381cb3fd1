#include <gmock/gmock.h>

#include "game/model/game.h"
#include "game/setup/set_up_state.h"
#include "platform/system/random_source.h"

namespace {

using Page = SetUpPage;

TEST(ServerSignIn, TheServersPageComesBeforeTheOptionsAndAfterThemAndTheDevicesArePrompted) {
    struct Case {
        ActivityKind kind;
        std::vector<Page> pages;  ///< After the options, walked by Next.
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases{
        {ActivityKind::Poll, {Page::ServerSignIn, Page::RollCall}, {"roll call"}},
        {ActivityKind::GradedBoard,
         {Page::MoreOptions, Page::ServerSignIn, Page::TeamRemotes, Page::Tokens},
         {"teams", "tokens for a board"}},
        {ActivityKind::Tug, {Page::MoreOptions, Page::ServerSignIn, Page::TugSides}, {"teams of a tug of war"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Game game(c.kind);
        RandomSource random(3);
        SetUpState state(game, random, 0);
        std::vector<std::string> calls;
        bool teacherIn = false;
        state.UseServerResponders({
            .TeacherSignedIn = [&] { return teacherIn; },
            .RollCallBegins = [&] { calls.push_back("roll call"); },
            .PromptTeams = [&](bool tug) { calls.push_back(tug ? "teams of a tug of war" : "teams"); },
            .PromptTokens = [&](bool board) { calls.push_back(board ? "tokens for a board" : "tokens"); },
        });
        std::vector<Page> pages;
        QObject::connect(&state, &SetUpState::PageChanged, [&](Page, Page to, PageMove) {
            pages.push_back(to);
            state.EndMove();
        });
        state.SetClasses({{ClassId(7), u"Period 3"_qs, {{1, StudentId(101), u"Ann"_qs, u"Lee"_qs}}}});
        state.SetSessionName(u"Friday"_qs);
        ASSERT_TRUE(state.Begin());
        ASSERT_EQ(state.Page(), Page::ServerSignIn);
        EXPECT_TRUE(state.InputChoices().empty()) << "the server's responders are the only input";
        EXPECT_EQ(state.ServerSignInLines().second, u"Students, please wait until you are prompted and then sign in.");
        // Once the teacher has logged in, his line goes: the page shows that his log-in was taken.
        teacherIn = true;
        EXPECT_EQ(state.ServerSignInLines(),
                  std::pair(u"Students, please wait until you are prompted and then sign in."_qs, QString()));
        teacherIn = false;
        state.TakeKey({.Keypad = 0, .Key = ResponderKey::Clear});
        ASSERT_EQ(state.Page(), Page::Options);
        pages.clear();
        for (size_t step = 0; step < c.pages.size(); ++step) {
            if (state.Page() == Page::ServerSignIn) {
                EXPECT_EQ(state.ServerSignInLines().first,
                          u"Teachers, if you using Renaissance Responders, please sign in using the Teacher PIN now.");
                teacherIn = true;
                EXPECT_EQ(state.ServerSignInLines(),
                          std::pair(u"Students, please turn on your responders and sign in now."_qs, QString()));
            }
            if (state.Page() == Page::TeamRemotes)
                state.TakeKey({.Keypad = 1, .Key = ResponderKey::Key1});
            if (state.Page() == Page::RollCall)
                break;
            state.Next();
        }
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(state.Input(), PressSource::ServerResponder);
    }
}

}  // namespace
