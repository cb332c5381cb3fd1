#include "game/program/ui/quovlet_screens.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QPointer>

#include "common/ui/message_box.h"
#include "game/flow/game_workspace.h"
#include "game/flow/start_up.h"
#include "game/flow/supplemental.h"
#include "game/flow/ui/main_menu_page.h"
#include "game/flow/ui/save_prompt.h"
#include "game/flow/ui/screen_host.h"
#include "game/flow/ui/supplemental_window.h"
#include "game/model/game.h"
#include "game/play/ui/question_viewer.h"
#include "game/polls/ui/activity_bar.h"
#include "game/storage/default_options.h"
#include "game/storage/session_store.h"
#include "platform/system/ini_file.h"
#include "questions/display/course_display.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/media/course_pictures.h"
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

/// Until the game screens are built, the page of a game in play shows its current question to the class.
void ShowCurrentQuestion(GameWorkspace& workspace, QWidget& page) {
    const OpenCourse* course = workspace.Course();
    const PlayQuestion* current = workspace.CurrentGame ? workspace.CurrentGame->Current() : nullptr;
    auto* column = qobject_cast<QBoxLayout*>(page.layout());
    if (!course || !current || current->Id.IsBlank() || !column)
        return;
    const std::optional<Question> question = course->Bank().Find(current->Id);
    if (!question)
        return;
    auto* panel = new QuestionPanel(&page);
    DisplayOptions options = DisplayOptionsOf(*course);
    options.Size = 19;
    panel->SetOptions(options);
    panel->setMinimumHeight(300);
    column->insertWidget(1, panel, 6);
    page.resize(page.size().expandedTo({800, 600}));
    page.layout()->activate();
    PanelSession session;
    const QuestionMarkupOptions shown{.AnswerOrder = current->AnswerOrder,
                                      .SharesDescription = course->Bank().IsGrouped(current->Id),
                                      .HideDictation = true};
    LoadQuestionIntoPanel(*panel, session, *question, shown, CoursePictures(*course), kWithAnswers);
}

/// A poll runs on the bar docked at the bottom, its question in the viewer above; the page behind stays as it was.
void RunPoll(GameWorkspace& workspace, WindowStack& windows, OpenCourse& course, std::function<void()> done) {
    Game& game = *workspace.CurrentGame;
    auto* viewer = new QuestionViewer(course, workspace.Time);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    const auto bankQuestion = [&course](const PlayQuestion& shown) { return course.Bank().Find(shown.Id); };
    ActivityBar::Calls calls{
        .SaveSession =
            [&workspace, &course, &game](bool force) {
                const UserId owner = workspace.User() ? workspace.User()->Id : UserId{};
                auto edit = game.Edit(GamePart::Session);
                SaveSession(course, *edit, owner, QDateTime::currentDateTime(), {.SessionsOff = false, .Force = force});
            },
        .OpenStatistics = {},
        .CorrectAnswer =
            [bankQuestion](const PlayQuestion& shown) {
                const std::optional<Question> question = bankQuestion(shown);
                return question ? question->CorrectPosition(shown.AnswerOrder).value_or(10) : 10;
            },
        .AnswerCount =
            [bankQuestion, &game](const PlayQuestion& shown) {
                const std::optional<Question> question = bankQuestion(shown);
                const int most = game.Option(24).ToInt() > 0 ? game.Option(24).ToInt() : 5;
                return question ? std::min(question->AnswerCount(), most) : 0;
            },
        .ConfirmClose = {},
        .Closed = {},
        .StoreRespondersStayLit =
            [&workspace](bool stayLit) {
                const QString file = GameSettingsFile(workspace.Home);
                IniFile settings = IniFile::Load(file);
                SetRespondersStayLit(settings, stayLit);
                settings.Save(file);
            },
    };
    auto* bar = new ActivityBar(game, workspace.Time, workspace.Responders.TeacherKeypad(), std::move(calls));
    bar->setAttribute(Qt::WA_DeleteOnClose);
    bar->SetViewer(viewer);
    workspace.Responders.SetWandWindow(bar);
    QObject::connect(bar, &QObject::destroyed, viewer, &QWidget::close);
    QObject::connect(bar, &QObject::destroyed, &workspace,
                     [&workspace] { workspace.Responders.SetWandWindow(nullptr); });
    // The bar is told afterwards, so that it can close itself.
    ActivityBar::Calls& kept = bar->Hooks();
    kept.ConfirmClose = [bar, &workspace, &course, &game] {
        if (!Confirm(bar, u"Are you sure you want to exit the activity?"_qs))
            return false;
        // During play Yes keeps the game to resume later; after the end it records the session's results.
        const auto save = [&workspace, &course, &game] {
            const UserId owner = workspace.User() ? workspace.User()->Id : UserId{};
            const bool recording = game.State().Options.Mode() == GameMode::Recording;
            auto edit = game.Edit(GamePart::Session);
            return SaveSession(course, *edit, owner, QDateTime::currentDateTime(), {.Force = recording});
        };
        return AskSaveActivity(bar, game, save) != Reply::Cancel;
    };
    kept.ShowMenu = [&windows, &workspace, bar](const std::vector<QMenuItem>& items) {
        return ShowQMenu(windows, bar, items, workspace.Responders.TeacherKeypad());
    };
    kept.Closed = [bar, done = std::move(done)] {
        bar->close();
        done();
    };
    const ActivityRecord::LoadType load = workspace.Activity.Load;
    bar->Begin(load == ActivityRecord::LoadType::Resumed    ? PollFlow::Opening::Resumed
               : load == ActivityRecord::LoadType::Reviewed ? PollFlow::Opening::Reviewed
                                                            : PollFlow::Opening::New);
    bar->Cells().SetFlashStatusStay(RespondersStayLit(IniFile::Load(GameSettingsFile(workspace.Home))));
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

Screens QuovletScreens(ScreenHost& host, WindowStack& windows) {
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
    screens.Unbuilt = [&host, &windows](GameWorkspace& workspace, Screen shown, Screen back, NextScreen next) {
        auto goBack = [next, back] { next(back); };
        const QString detail = shown == Screen::Play ? DescribeGameInPlay(workspace) : QString();
        QWidget* page = MakeUnbuiltPage(ScreenName(shown), goBack, detail, workspace.Responders.TeacherKeypad());
        if (shown == Screen::Play)
            ShowCurrentQuestion(workspace, *page);
        if (shown == Screen::Play && workspace.CurrentGame && workspace.CurrentGame->Kind() == ActivityKind::Poll &&
            workspace.Course())
            RunPoll(workspace, windows, *workspace.Course(), goBack);
        host.ShowPage(page, goBack);
    };
    return screens;
}
