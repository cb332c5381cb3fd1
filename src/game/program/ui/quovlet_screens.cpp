#include "game/program/ui/quovlet_screens.h"

#include "game/flow/game_workspace.h"
#include "game/flow/supplemental.h"
#include "game/flow/ui/main_menu_page.h"
#include "game/flow/ui/screen_host.h"
#include "game/flow/ui/supplemental_window.h"
#include "game/model/game.h"
#include "responders/responder_hub.h"

QString ScreenName(Screen screen) {
    switch (screen) {
        case Screen::Library: return u"Subject Library"_qs;
        case Screen::MainMenu: return u"Main Menu"_qs;
        case Screen::Selection: return u"Activity Selection"_qs;
        case Screen::Editor: return u"Question Editor"_qs;
        case Screen::SetUp: return u"Game Set-Up"_qs;
        case Screen::Play: return u"Game"_qs;
        case Screen::End: break;
    }
    return {};
}

namespace {

QString KindName(ActivityKind kind) {
    switch (kind) {
        case ActivityKind::TeamBoard: return u"Team board game"_qs;
        case ActivityKind::GradedBoard: return u"Graded board game"_qs;
        case ActivityKind::Poll: return u"Poll"_qs;
        case ActivityKind::Timeline: return u"Timeline test"_qs;
        case ActivityKind::QuickTest: return u"Quick test"_qs;
        case ActivityKind::Race: return u"Race"_qs;
        case ActivityKind::Tug: return u"Tug of war"_qs;
    }
    return {};
}

}  // namespace

QString DescribeGameInPlay(const GameWorkspace& workspace) {
    if (!workspace.CurrentGame)
        return {};
    const GameState& game = workspace.CurrentGame->State();
    QStringList facts{KindName(game.Kind)};
    if (const Board* board = game.AsBoard(); board && board->Column > 0)
        facts << u"category %1, row %2"_qs.arg(board->Column).arg(board->Row);
    if (const Sequence* sequence = game.AsSequence(); sequence && sequence->Current > 0)
        facts << u"question %1"_qs.arg(sequence->Current);
    QStringList scores;
    for (const Team& team : game.Teams)
        scores << QString::number(team.Score);
    if (!scores.isEmpty())
        facts << u"scores "_qs + scores.join(u", "_qs);
    return facts.join(u" · "_qs);
}

Screens QuovletScreens(ScreenHost& host, [[maybe_unused]] WindowStack& windows) {
    Screens screens;
    screens.MainMenu = [&host](GameWorkspace& workspace, NextScreen next) {
        MainMenuPage::Calls calls{.Next = next};
        if (const OpenCourse* course = workspace.Course()) {
            if (std::optional<SupplementalOffer> offer = FindSupplementalOffer(*course)) {
                calls.SupplementalUpdates = [&host, &workspace, next, offer = *offer] {
                    SupplementalWindow(&host, workspace, offer, [next] { next(Screen::End); }).exec();
                };
            }
        }
        auto* page = new MainMenuPage(workspace, std::move(calls));
        host.ShowPage(page, [page] { page->Quit(); });
    };
    screens.Unbuilt = [&host](GameWorkspace& workspace, Screen shown, Screen back, NextScreen next) {
        auto goBack = [next, back] { next(back); };
        const QString detail = shown == Screen::Play ? DescribeGameInPlay(workspace) : QString();
        host.ShowPage(MakeUnbuiltPage(ScreenName(shown), goBack, detail, workspace.Responders.TeacherKeypad()), goBack);
    };
    return screens;
}
