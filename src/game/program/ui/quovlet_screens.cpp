#include "game/program/ui/quovlet_screens.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

#include "common/debug_log.h"
#include "common/installation.h"
#include "common/ui/message_box.h"
#include "database/accounts.h"
#include "database/database_error.h"
#include "database/quick_test_set.h"
#include "game/board/ui/board_page.h"
#include "game/chooser/chooser_state.h"
#include "game/chooser/ui/classroom_random_dialog.h"
#include "game/chooser/ui/impromptu_sources.h"
#include "game/chooser/ui/question_selection_window.h"
#include "game/flow/game_screen_calls.h"
#include "game/flow/game_workspace.h"
#include "game/flow/question_checks.h"
#include "game/flow/start_up.h"
#include "game/flow/supplemental.h"
#include "game/flow/ui/main_menu_page.h"
#include "game/flow/ui/question_import_window.h"
#include "game/flow/ui/save_prompt.h"
#include "game/flow/ui/screen_host.h"
#include "game/flow/ui/session_keeping.h"
#include "game/flow/ui/supplemental_window.h"
#include "game/library/activity_menu.h"
#include "game/library/ui/activity_lists.h"
#include "game/library/ui/activity_selection_page.h"
#include "game/library/ui/category_editor_window.h"
#include "game/library/ui/library_page.h"
#include "game/library/ui/load_tree_dialog.h"
#include "game/library/ui/package_opener.h"
#include "game/library/ui/quick_test_window.h"
#include "game/library/ui/saved_activities_dialog.h"
#include "game/library/ui/test_versions_dialog.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "game/play/device_activity.h"
#include "game/play/game_questions.h"
#include "game/play/ui/game_screen_kit.h"
#include "game/play/ui/options_window.h"
#include "game/play/ui/question_viewer.h"
#include "game/play/ui/room_beside.h"
#include "game/polls/poll_devices.h"
#include "game/polls/ui/activity_bar.h"
#include "game/polls/ui/poll_screen.h"
#include "game/program/ui/remote_keeping.h"
#include "game/race/ui/race_screen.h"
#include "game/settings/ui/settings_hub.h"
#include "game/setup/ui/set_up_screen.h"
#include "game/sound/sound_handler.h"
#include "game/sound/spoken_question.h"
#include "game/storage/board_filling.h"
#include "game/storage/default_options.h"
#include "game/storage/question_answers.h"
#include "game/storage/saved_activities.h"
#include "game/storage/session_results.h"
#include "game/storage/session_store.h"
#include "game/storage/ui/save_activity_dialog.h"
#include "game/storage/user_questions.h"
#include "game/timeline/ui/timeline_screen.h"
#include "game/tools/ui/class_tools.h"
#include "game/tools/ui/slide_show_window.h"
#include "game/tug/ui/tug_page.h"
#include "platform/system/ini_file.h"
#include "platform/system/paths.h"
#include "platform/system/processes.h"
#include "platform/system/random_source.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "printing/ui/print_preview_window.h"
#include "questions/display/course_display.h"
#include "questions/display/panel/ui/media_control.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/media/course_pictures.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_hub.h"
#include "responders/responder_settings.h"
#include "responders/serial/responder_services.h"
#include "responders/server/activity_screens.h"
#include "responders/ui/dialog_presses.h"
#include "trees/tree_preferences.h"

namespace {

/// What a save asks of the program for the course open now, by the signed-on teacher; the activity it came from is
/// for the caller to add.
SaveActivityContext SaveContextOf(GameWorkspace& workspace, const OpenCourse& course, WindowStack& windows) {
    return {.Course = course,
            .Cipher = workspace.Home.Cipher(),
            .User = workspace.User()->Id,
            .CourseFolder = course.Folder(),
            .ProgramFolder = workspace.Home.ProgramFolder(),
            .WorkFolder = workspace.Home.WorkFolder(),
            .Pictures = CoursePictures(course),
            .OfficeEdition = workspace.Home.OfficeEdition(),
            .TeacherKeypad = workspace.Responders.TeacherKeypad(),
            .Stack = windows};
}

}  // namespace

bool SaveCurrentActivity(GameWorkspace& workspace, WindowStack& windows, QWidget* parent, bool tellSaved,
                         const GameState* instead) {
    const OpenCourse* course = workspace.Course();
    if (!workspace.CurrentGame || !course || !workspace.User())
        return false;
    const GameState& game = instead ? *instead : workspace.CurrentGame->State();
    SaveActivityContext context = SaveContextOf(workspace, *course, windows);
    context.CurrentActivity = ActivityTemplateId::FromText(workspace.Activity.TemplateId);
    context.PackageGuid = game.Session.Guid;
    context.TellSaved = tellSaved;
    const SaveActivityResult result = SaveActivityDialog(context, game, parent).Run();
    if (result.Record)
        workspace.Activity.TemplateId = result.Record->Key();
    // A file that now holds a game in play resumes it when opened: it no longer keeps the activity to play anew.
    if (!result.File.isEmpty() && game.Options.Mode() == GameMode::Preparing)
        workspace.Activity.File = result.File;
    else if (!result.File.isEmpty() && !workspace.Activity.File.isEmpty() &&
             IsSamePath(result.File, workspace.Activity.File))
        workspace.Activity.File.clear();
    // Half a save has been told as such; the teacher is asked again rather than told that the activity was saved.
    return (result.Record || !result.File.isEmpty()) && !result.Incomplete;
}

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
    panel->SetMedia(std::make_unique<MediaControl>());
    DisplayOptions options = ScreenDisplayOptionsOf(*course);
    options.Size = 19;
    panel->SetOptions(options);
    panel->setMinimumHeight(300);
    column->insertWidget(1, panel, 6);
    page.resize(page.size().expandedTo({800, 600}));
    page.layout()->activate();
    const QuestionMarkupOptions shown{.AnswerOrder = current->AnswerOrder,
                                      .SharesDescription = course->Bank().IsGrouped(current->Id),
                                      .HideDictation = true};
    LoadQuestionIntoPanel(*panel, workspace.Panel, *question, shown, CoursePictures(*course),
                          PanelStatus::AllAnswers());
}

}  // namespace

QString WhyNothingToPlay(GameWorkspace& workspace) {
    if (!workspace.CurrentGame)
        return u"No activity is chosen. Press Back to return."_qs;
    if (!workspace.Course())
        return u"This activity needs its course, which is not open. Press Back to return."_qs;
    return {};
}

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

namespace {

const QString kInvalidSession =
    u"Session data invalid.  Try loading another activity, or create a new one.  Please call your support line for "
    "more information."_qs;

void EditQuickTest(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, NextScreen next);

/// A saved activity's questions in its editor, from the saved activities: the board's categories or a quick test's
/// key. What the editor changed is kept in `state`.
/// The chooser's state lives as long as the game it fills, so that a second showing finds it as it was left.
struct ChooserHolder {
    const Game* For = nullptr;
    std::unique_ptr<ChooserState> State;
};

/// `editingSaved`: the activity is a saved one, opened to change its questions rather than to play it. `responders`
/// may be null.
Screen ChooseQuestions(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, ChooserHolder& holder,
                       Screen back, ResponderProgram* responders, bool editingSaved = false);

void ViewSavedActivity(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, ChooserHolder& chooser,
                       GameState& state, ResponderProgram* responders) {
    std::unique_ptr<Game> shown = std::exchange(workspace.CurrentGame, std::make_unique<Game>(state));
    if (state.Kind == ActivityKind::QuickTest) {
        EditQuickTest(host, windows, workspace, [](Screen) {});
    } else if (IsBoard(state.Kind) && workspace.Course()) {
        CategoryEditorWindow editor(
            *workspace.CurrentGame, *workspace.Course(), workspace.Home.Cipher(), workspace.Responders.TeacherKeypad(),
            &host, [&host, &windows, &workspace, &chooser, responders](Screen back) {
                return ChooseQuestions(host, windows, workspace, chooser, back, responders, true);
            });
        // The board's places stand clear of the teacher's on-screen remote, and so do the window's own buttons.
        OpenBesideRemote(editor, responders ? &responders->Remote() : nullptr);
        (void)editor.Run(Screen::Selection, windows);
    } else if (workspace.Course()) {
        (void)ChooseQuestions(host, windows, workspace, chooser, Screen::Selection, responders, true);
    }
    state = workspace.CurrentGame->State();
    workspace.CurrentGame = std::move(shown);
    chooser = {};
}

std::optional<GameState> ChooseSavedActivity(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace,
                                             ChooserHolder& chooser, ActivityKind kind, bool resume,
                                             ResponderProgram* responders) {
    const OpenCourse* course = workspace.Course();
    if (!course || !workspace.User())
        return std::nullopt;
    SavedActivitiesDialog list(*course, workspace.Home.Cipher(), kind, workspace.User()->Id,
                               workspace.Responders.TeacherKeypad(), &host);
    if (resume) {
        list.SayResuming();
    } else {
        list.OfferView([&host, &windows, &workspace, &chooser, responders](GameState& state) {
            ViewSavedActivity(host, windows, workspace, chooser, state, responders);
        });
    }
    list.OfferKeeping([&workspace, &windows, course](const GameState& game, QWidget* window) {
        const SaveActivityContext context = SaveContextOf(workspace, *course, windows);
        SaveActivityDialog dialog(context, game, window);
        (void)dialog.Run(SaveActivityDialog::Destinations::DatabaseOnly);
    });
    list.OfferPackages([&workspace, &windows](const QString& path, QWidget* window) {
        return OpenActivityPackage(
            window, workspace, path,
            [&workspace, &windows, window](const QString& folder, bool same) {
                return QuestionImportWindow(window, workspace, SiblingProgram(u"hennsvik"_qs), folder, same)
                           .Run(windows) == 1;
            },
            windows);
    });
    list.OfferVaultExams(
        [&windows, &workspace, course](QWidget* window) {
            return ChooseVaultExam(*course, workspace.Responders.TeacherKeypad(), windows, window);
        },
        {});
    // The names of the activities stay readable beside the teacher's on-screen remote.
    OpenBesideRemote(list, responders ? &responders->Remote() : nullptr);
    std::optional<GameState> game = list.Choose(windows);
    if (game && resume)
        game->Options.Set(Opt::GameMode, OptionValue::Integer(1));
    if (game && list.Started())
        workspace.Activity.TemplateId = list.Started()->Key();
    if (game && !resume && game->Options.Mode() == GameMode::Preparing)
        workspace.Activity.File = list.ImportedFile();
    return game;
}

std::optional<GameState> ChooseSession(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace,
                                       ActivityKind kind, ResponderProgram* responders) {
    const OpenCourse* course = workspace.Course();
    if (!course || !workspace.User())
        return std::nullopt;
    // The sessions' names and dates stay readable beside the teacher's on-screen remote.
    const std::optional<int> id = ChooseStoredSession(
        *course, workspace.User()->Id, kInvalidSession, workspace.Responders.TeacherKeypad(), windows, &host,
        [responders](QWidget& list) { OpenBesideRemote(list, responders ? &responders->Remote() : nullptr); });
    if (!id)
        return std::nullopt;
    GameState game(kind);
    if (!ReadSession(*course, SessionId(*id), game)) {
        MessageBox(&host, kInvalidSession, Icon::Critical);
        return std::nullopt;
    }
    // Looked back on, the answers read as the class read them.
    ShowAsPlayed(*course, game);
    return game;
}

/// A new game filled with random questions: a board with random topics, or a sequence with what the teacher draws.
bool FillRandomly(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, Game& game,
                  ResponderProgram* responders) {
    OpenCourse* course = workspace.Course();
    if (!course)
        return false;
    RandomSource random;
    const QuestionTest playable = PlayableQuestions(course->Bank(), KindsFor(game.Kind()));
    GameEdit edit = game.Edit(GamePart::Content);
    if (Board* board = edit->AsBoard()) {
        if (!FillRandomCategories(*course, *board, 1, playable, course->Name(), workspace.Home.Cipher(), random)) {
            MessageBox(&host, u"The course has no topic with enough questions for a board."_qs, Icon::Exclamation);
            return false;
        }
        const QString problem = FillBlankPlaces(*course, *board, playable, random);
        if (!problem.isEmpty()) {
            MessageBox(&host, problem, Icon::Exclamation);
            return false;
        }
        return true;
    }
    TreePreferences trees = ReadTreePreferences(*course);
    // Only what the activity can play is counted and drawn, as the question chooser offers.
    ClassroomRandomDialog dialog(&host, {.Course = *course, .Trees = trees, .Random = random, .Usable = playable},
                                 workspace.Responders.TeacherKeypad());
    // Its columns stay readable beside an on-screen remote that the teacher keeps up.
    const bool drawn = dialog.Run(windows, responders ? &responders->Remote() : nullptr);
    if (!drawn)
        return false;
    Sequence* sequence = edit->AsSequence();
    sequence->Versions.resize(1);
    for (QuestionId id : dialog.Drawn())
        sequence->Versions[0].Entries.push_back(PlayQuestion{.Id = id});
    return true;
}

/// The stored default options, edited on a scratch game; OK in the window writes them back. `remote` is the on-screen
/// remote, if any.
void EditStoredDefaults(GameWorkspace& workspace, WindowStack& windows, QWidget* parent, OnScreenRemote* remote) {
    const QString settings = GameSettingsFile(workspace.Home);
    GameOptions defaults;
    LoadDefaultOptions(defaults, IniFile::Load(settings), DefaultsSource::TeacherDefaults);
    Game scratch(ActivityKind::Poll);
    for (const Opt n : GameOptions::All())
        scratch.SetOption(n, defaults.Get(n));
    OptionsWindow window(scratch, true,
                         {.Colors = workspace.Colors,
                          .SettingsFile = settings,
                          .Sources = {},
                          .Speech = SpeechOf(workspace.Sound),
                          .TeacherKeypad = workspace.Responders.TeacherKeypad(),
                          .Windows = windows},
                         parent);
    // Its values stay readable beside an on-screen remote that the teacher keeps up.
    OpenBesideRemote(window, remote);
    windows.Run(window, WindowStack::Beneath::Disable);
}

/// The key of a quick test, typed in; then back to the activity selection.
void EditQuickTest(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, NextScreen next) {
    OpenCourse* course = workspace.Course();
    if (!course || !workspace.User()) {
        MessageBox(&host, u"Open a course and log in before typing a test's key."_qs, Icon::Exclamation);
        return next(Screen::Selection);
    }
    std::optional<int> first;
    try {
        // Asking for an entry's stock question makes the course's eight when they are missing.
        (void)QuickTestQuestionId(*course, QuickTestKind::ShortAnswer, 1);
        first = FindQuickTestSet(*course);
    } catch (const DatabaseError& error) {
        MessageBox(&host, MessageOf(error), Icon::Critical);
    }
    if (!first)
        return next(Screen::Selection);
    QuickTestWindow::Calls calls;
    // The quick test's window runs on the stack like any other, and what it opens stands above it there.
    calls.Print = [&](const AnswerSheet& sheet, QWidget& over) {
        const std::optional<UserRow> user = Accounts(workspace.Home).Find(workspace.User()->Id);
        PrintPreviewWindow preview(&over, workspace.Home,
                                   AnswerSheetDocument(sheet, course->Name(), user ? user->Name : QString()),
                                   {.OfficeEdition = true});
        RunWithTeacherPresses(preview, windows, workspace.Responders.TeacherKeypad());
    };
    calls.Save = [&](const GameState& game, QWidget& over) {
        const SaveActivityContext context = SaveContextOf(workspace, *course, windows);
        SaveActivityDialog dialog(context, game, &over);
        const SaveActivityResult result = dialog.Run();
        return result.Record || !result.File.isEmpty();
    };
    QuickTestWindow window(*workspace.CurrentGame, *first, std::move(calls), &host,
                           workspace.Responders.TeacherKeypad());
    window.Run(windows);
    // A test created goes on to its set-up, as any activity whose questions are chosen; Back goes back to the menu.
    next(window.result() == QDialog::Accepted ? Screen::SetUp : Screen::Selection);
}

Screen ChooseQuestions(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, ChooserHolder& holder,
                       Screen back, ResponderProgram* responders, bool editingSaved) {
    Game& game = *workspace.CurrentGame;
    if (holder.For != &game || !holder.State) {
        holder.State = std::make_unique<ChooserState>(game);
        holder.For = &game;
    }
    ChooserCalls calls{
        .Save = [&workspace, &windows](QWidget* parent) { return SaveCurrentActivity(workspace, windows, parent); },
        .User = workspace.User() ? &*workspace.User() : nullptr,
        .Sound = &workspace.Sound,
        .SpeechProblem = workspace.Switches.SpeechProblem,
        .TestVersions =
            [&game, &workspace, &windows](QWidget* parent, int version, bool offerAll) {
                TestVersionsDialog dialog(parent);
                GameState state = game.State();
                const int current = version > 0 ? version : 1;
                // Cancel too keeps what the dialog did: the answers cut to the most choices, a count asked first.
                const bool accepted = dialog.ShowDialog(state, workspace.Course()->Bank(), version, offerAll, current,
                                                        windows, workspace.Responders.TeacherKeypad());
                if (!(state == game.State()))
                    *game.Edit(GamePart::All) = std::move(state);
                return accepted;
            },
        .EditingSavedActivity = editingSaved,
        .Windows = &windows,
        .Remote = responders ? &responders->Remote() : nullptr,
        .ActivityName =
            [&workspace] {
                const OpenCourse* course = workspace.Course();
                const ActivityTemplateId id = ActivityTemplateId::FromText(workspace.Activity.TemplateId);
                if (!course || id.IsBlank())
                    return QString();
                const std::optional<ActivityTemplateRow> row = course->TableOf<ActivityTemplateRow>().Find(id);
                return row ? row->Name.trimmed() : QString();
            }};
    QuestionSelectionWindow window(*holder.State, *workspace.Course(), workspace.Colors, workspace.Time,
                                   workspace.Responders.TeacherKeypad(), std::move(calls), &host);
    return window.Run(back);
}

/// Shows the on-screen remote with `corner` at that corner of its screen's free area, where the set-up makes room
/// beside it; unset keeps its place.
void ShowRemoteAt(OnScreenRemote& remote, std::optional<Qt::Corner> corner) {
    remote.ShowRemote();
    if (corner)
        remote.StandAt(*corner);
    remote.Reset();
}

}  // namespace

namespace {

/// Asks whether to keep the game being prepared among the saved activities, and keeps it on Yes; what the teacher
/// answers changes nothing of what follows.
void OfferToKeepActivity(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace) {
    const auto save = [&] { return SaveCurrentActivity(workspace, windows, &host, false); };
    std::ignore = AskSaveActivity(&host, *workspace.CurrentGame, save);
}

/// Leaving the set-up for the main menu asks, as leaving a game does, whether to keep what the teacher built and has
/// not saved: the questions of a test's versions or of a poll are otherwise dropped without a word.
NextScreen AskingToKeepOnMainMenu(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, NextScreen next) {
    return [&host, &windows, &workspace, next = std::move(next)](Screen screen) {
        if (screen == Screen::MainMenu && workspace.CurrentGame && !IsSavedActivity(workspace)) {
            const QuestionMix mix = CheckUserMadeQuestions(workspace.CurrentGame->State());
            if (mix.UserMade || mix.Others)
                OfferToKeepActivity(host, windows, workspace);
        }
        next(screen);
    };
}

}  // namespace

void KeepLibraryBesideRemote(LibraryPage& page, ResponderProgram* responders) {
    // The names stand beside the teacher's on-screen remote, as a game's play does, wherever he puts it.
    if (!responders)
        return;
    auto* room = new RoomBeside(page, [&page] { page.LayOut(); });
    page.KeepToRoom([room](const QRect& area) { return room->Free(area); });
    room->Follow(&responders->Remote());
    // So do the windows it opens, as the subject download's.
    page.ArrangeWindows([remote = &responders->Remote()](QWidget& window) { OpenBesideRemote(window, remote); });
}

Screens QuovletScreens(ScreenHost& host, WindowStack& windows, ResponderProgram* responders) {
    Screens screens;
    // Where the teacher stands in the activity menu outlives the screen, so coming back shows the same tile.
    auto menu = std::make_shared<ActivityMenu>();
    // Set while the library stands in for the course that Play an Activity lacked: a course chosen then goes on to
    // the activities rather than back to the main menu.
    auto playOnceChosen = std::make_shared<bool>(false);
    screens.Library = [&host, &windows, playOnceChosen, responders](GameWorkspace& workspace, NextScreen next) {
        auto* page = new LibraryPage(workspace, windows, [next, playOnceChosen](Screen screen) {
            // A subject download comes back to the library, which still stands in.
            if (screen != Screen::Library && std::exchange(*playOnceChosen, false) && screen == Screen::MainMenu)
                screen = Screen::Selection;
            next(screen);
        });
        KeepLibraryBesideRemote(*page, responders);
        host.ShowPage(page, [next, playOnceChosen] {
            *playOnceChosen = false;
            next(Screen::End);
        });
    };
    // Viewing a saved activity's questions fills a game of its own, so it has a chooser of its own.
    auto viewer = std::make_shared<ChooserHolder>();
    screens.Selection = [&host, &windows, menu, viewer, responders](GameWorkspace& workspace, NextScreen next) {
        ActivitySelectionCalls calls{
            .Next = next,
            .ChooseSavedActivity =
                [&host, &windows, &workspace, viewer, responders](ActivityKind kind, bool resume) {
                    return ChooseSavedActivity(host, windows, workspace, *viewer, kind, resume, responders);
                },
            .ChooseSession =
                [&host, &windows, &workspace, responders](ActivityKind kind) {
                    return ChooseSession(host, windows, workspace, kind, responders);
                },
            .FillRandomly = [&host, &windows, &workspace, responders](
                                Game& game) { return FillRandomly(host, windows, workspace, game, responders); },
            .OfferToKeep = [&host, &windows, &workspace] { OfferToKeepActivity(host, windows, workspace); }};
        auto* page = new ActivitySelectionPage(workspace, *menu, std::move(calls));
        // The heading, the tiles and the buttons stand beside the teacher's on-screen remote, as the library's do.
        if (responders) {
            auto* room = new RoomBeside(*page, [page] { page->LayOut(); });
            page->KeepToRoom([room](const QRect& area) { return room->Free(area); });
            room->Follow(&responders->Remote());
        }
        host.ShowPage(page, [next] { next(Screen::MainMenu); });
    };
    screens.MainMenu = [&host, &windows, menu, responders, playOnceChosen](GameWorkspace& workspace, NextScreen next) {
        // An activity chosen from the main menu starts on the first page.
        menu->Reset();
        MainMenuPage::Calls calls{.Next = next};
        calls.ChooseCourseToPlay = [next, playOnceChosen] {
            *playOnceChosen = true;
            next(Screen::Library);
        };
        calls.Settings = [&host, &windows, &workspace, responders] {
            OpenSettingsHub(
                workspace, windows, &host,
                responders ? std::function<void()>([responders] { responders->OpenSettings(); })
                           : std::function<void()>(),
                [&windows, &workspace, responders](QWidget* hub) {
                    EditStoredDefaults(workspace, windows, hub, responders ? &responders->Remote() : nullptr);
                },
                [responders](QWidget& window) {
                    OpenBesideRemote(window, responders ? &responders->Remote() : nullptr);
                });
        };
        if (const OpenCourse* course = workspace.Course()) {
            if (std::optional<SupplementalOffer> offer = FindSupplementalOffer(*course)) {
                calls.SupplementalUpdates = [&host, &windows, &workspace, next, offer = *offer] {
                    SupplementalWindow window(&host, workspace, offer, [next] { next(Screen::End); });
                    RunWithTeacherPresses(window, windows, workspace.Responders.TeacherKeypad(),
                                          DialogPresses::Keys::CloseOrAnswer);
                };
            }
        }
        auto* page = new MainMenuPage(workspace, std::move(calls));
        host.ShowPage(page, [page] { page->Quit(); });
    };
    auto chooser = std::make_shared<ChooserHolder>();
    screens.Editor = [&host, &windows, chooser, responders, activities = screens.Selection](GameWorkspace& workspace,
                                                                                            NextScreen next) {
        // The chooser's window stands over the activities it was opened from, also when the set-up's Back comes to
        // it again: the set-up's first page, left beneath it, would still show as though Back had done nothing.
        const bool chooses =
            workspace.CurrentGame && (workspace.Course() || workspace.CurrentGame->Kind() == ActivityKind::QuickTest);
        if (chooses && !dynamic_cast<ActivitySelectionPage*>(host.Page()))
            activities(workspace, next);
        if (workspace.CurrentGame && workspace.CurrentGame->Kind() == ActivityKind::QuickTest)
            return EditQuickTest(host, windows, workspace, next);
        if (workspace.CurrentGame && IsBoard(workspace.CurrentGame->Kind()) && workspace.Course()) {
            CategoryEditorWindow editor(*workspace.CurrentGame, *workspace.Course(), workspace.Home.Cipher(),
                                        workspace.Responders.TeacherKeypad(), &host,
                                        [&host, &windows, &workspace, chooser, responders](Screen back) {
                                            return ChooseQuestions(host, windows, workspace, *chooser, back,
                                                                   responders);
                                        });
            editor.OfferSaving(
                [&workspace, &windows, &editor] { return SaveCurrentActivity(workspace, windows, &editor, false); });
            OpenBesideRemote(editor, responders ? &responders->Remote() : nullptr);
            return next(editor.Run(Screen::Selection, windows));
        }
        if (workspace.CurrentGame && workspace.Course())
            return next(ChooseQuestions(host, windows, workspace, *chooser, Screen::Selection, responders));
        // Without a game or a course there is nothing to choose for.
        auto goBack = [next] { next(Screen::Selection); };
        host.ShowPage(MakeCannotShowPage(ScreenName(Screen::Editor), goBack, DescribeGameInPlay(workspace),
                                         workspace.Responders.TeacherKeypad(), WhyNothingToPlay(workspace)),
                      goBack);
    };
    screens.SetUp = [&host, &windows, responders](GameWorkspace& workspace, NextScreen next) {
        std::optional<SetUpState::ServerCalls> server;
        // Why the page shown refuses a key of the teacher's, once the set-up has said how to ask it.
        auto teacherRefusal = std::make_shared<std::function<QString(ResponderKey)>>();
        // What the page tells his device of the keys its controls take, once the set-up has said how to ask it.
        auto teacherNote = std::make_shared<std::function<QString()>>();
        // The devices log in during the set-up: the teacher by the PIN before the options, the class at the roll
        // call, and they stay logged in when the game begins.
        if (responders && responders->ServerInUse() && workspace.CurrentGame)
            responders->Screens().Bind(
                DeviceGameKey(*workspace.CurrentGame),
                FollowWorkspaceOnDevices(
                    workspace,
                    [teacherRefusal, teacherNote](ServerActivity& activity, const CourseDatabase&, const Game&) {
                        if (*teacherRefusal)
                            activity.RefuseTeacherKeysBy(*teacherRefusal);
                        if (*teacherNote)
                            activity.TeacherNote = (*teacherNote)();
                    }),
                true);
        // A teacher who cancelled the wait for a server that does not run sets the game up without its devices.
        if (responders && responders->ServerInUse()) {
            ServerLink& link = responders->Link();
            ActivityScreens& devices = responders->Screens();
            const int teacher = workspace.Responders.TeacherKeypad();
            server = SetUpState::ServerCalls{
                .TeacherSignedIn = [&link, teacher] { return link.Responders().IsRegistered(teacher); },
                .RollCallBegins = [&devices] { devices.OnRollCall(); },
                .PromptTeams = [&devices](bool tugOfWar) { devices.PromptTeamChoice(tugOfWar); },
                .PromptTokens = [&devices](bool boardGame) { devices.PromptTokenChoice(boardGame); },
                .ClassWaits = [&devices] { devices.OnClassWaits(); },
                .SignedInRemotes = [&link] { return link.Responders().StudentsLoggedIn(); },
                .WatchSignIns =
                    [&devices](std::function<void(int remote)> signedIn) { devices.WatchSignIns(std::move(signedIn)); },
                .FreeSeat = [&link](int remote) { (void)link.Responders().LogOut(remote); },
                .OfferTeacherKeys =
                    [teacherRefusal](std::function<QString(ResponderKey)> whyStays) {
                        *teacherRefusal = std::move(whyStays);
                    },
                .OfferTeacherNote = [teacherNote](std::function<QString()> note) { *teacherNote = std::move(note); }};
        }
        SetUpResponders taken;
        if (responders) {
            taken.Kind = responders->Settings().Kind();
            taken.MouseChosen = responders->Services().MouseChosenAtDetection;
            OnScreenRemote& remote = responders->Remote();
            taken.RemoteWindow = &remote;
            taken.OpenBesideRemote = [&remote](QWidget& window) { OpenBesideRemote(window, &remote); };
            taken.Remote = {
                .ChooseStyle = [responders] { return responders->ChooseOnScreenWand(); },
                .Show = [&remote](std::optional<Qt::Corner> corner) { ShowRemoteAt(remote, corner); },
                .Hide = [&remote] { remote.hide(); },
                .Shown = [&remote] { return remote.isVisible(); },
                .HasPicture = [&remote] { return remote.HasPicture(); },
                .KeepClear = [&remote, &host] { remote.KeepClearOf(host); },
                .ServerHelp = [responders] { responders->OpenServerHelp(); },
                .ShowGuide =
                    [responders](const QString& page, PressForward passOn, std::vector<GuideNumberKeys> numbers,
                                 GuideMoves moves, std::optional<TeachersKeyboard> keyboard) {
                        responders->ShowGuide(page, std::move(passOn), nullptr, std::move(numbers), std::move(moves),
                                              std::move(keyboard));
                    }};
            taken.CheckRemoteSetUp = [responders, &workspace](std::optional<ClassId> playingClass) {
                return !workspace.Course() || !workspace.User() ||
                       responders->CheckClickerSetUp(*workspace.Course(), workspace.User()->Id, playingClass);
            };
        }
        NextScreen onward = AskingToKeepOnMainMenu(host, windows, workspace, next);
        // Left for the menus, as from a late sign-in, the game is over for the class: the devices are told so, rather
        // than go on asking for a team or a token that nothing takes any more.
        if (responders && responders->ServerInUse())
            onward = [&link = responders->Link(), &devices = responders->Screens(),
                      onward = std::move(onward)](Screen screen) {
                if (screen == Screen::MainMenu && link.Active() && link.IsRegistered())
                    link.Uninitialize();
                // Left backwards for the chooser or the activity menu, the set-up asks the class for nothing more.
                else if (screen != Screen::Play)
                    devices.OnClassWaits();
                onward(screen);
            };
        ShowSetUpScreen(host, windows, workspace, std::move(onward), std::move(server), std::move(taken));
    };
    screens.CannotShow = [&host, &windows, responders](GameWorkspace& workspace, Screen shown, Screen back,
                                                       NextScreen next) {
        std::function<void()> goBack = [next, back] { next(back); };
        if (shown == Screen::Play && workspace.CurrentGame) {
            // Leaving a game asks whether to keep it; Cancel keeps playing.
            goBack = [&host, &windows, &workspace, next, back] {
                const auto save = [&] { return SaveCurrentActivity(workspace, windows, &host, false); };
                if (AskSaveActivity(&host, *workspace.CurrentGame, save) != Reply::Cancel)
                    next(back);
            };
        }
        const QString detail = shown == Screen::Play ? DescribeGameInPlay(workspace) : QString();
        const QString why = shown == Screen::Play ? WhyNothingToPlay(workspace) : QString();
        QWidget* page =
            MakeCannotShowPage(ScreenName(shown), goBack, detail, workspace.Responders.TeacherKeypad(), why);
        if (shown == Screen::Play) {
            ShowCurrentQuestion(workspace, *page);
            // The class tools stay at hand while the teacher reads why the game cannot be shown.
            if (auto* column = qobject_cast<QBoxLayout*>(page->layout())) {
                const ClassToolFolders folders{QDir(workspace.Home.DatabasesFolder()).filePath(u"SAVES"_qs),
                                               workspace.Home.TempFolder()};
                column->addLayout(MakeClassToolButtons(*page, folders, workspace.Time));
            }
        }
        host.ShowPage(page, goBack);
    };
    // A game's screen ends on the main menu, as the board does; a game that cannot be shown says why on its page.
    screens.Play = [&host, &windows, responders, cannotShow = screens.CannotShow](GameWorkspace& workspace,
                                                                                  NextScreen next) {
        // A student who logs in on his device during the game is seated as he does, in place of the set-up's seating.
        if (responders && responders->ServerInUse())
            responders->Screens().WatchSignIns([&workspace](int remote) {
                if (workspace.CurrentGame && workspace.Course())
                    SeatLoggedInStudent(*workspace.CurrentGame, *workspace.Course(), remote);
            });
        const auto save = [&workspace, &windows, &host](const GameState& state) {
            return SaveCurrentActivity(workspace, windows, &host, false, &state);
        };
        // An order kept from before its question lost an answer is read against the answers it has, by the screen
        // and by the game alike.
        if (workspace.CurrentGame && workspace.Course()) {
            GameState read = workspace.CurrentGame->State();
            if (ReadAnswerOrders(read, workspace.Course()->Bank()))
                workspace.CurrentGame->Edit(GamePart::Content)->Content = std::move(read.Content);
        }
        // The teacher learns before the class plays, not at its first answer, that the results cannot be kept.
        if (workspace.CurrentGame && workspace.Course())
            std::ignore = TellWhetherResultsCanBeKept(host, *workspace.Course(), *workspace.CurrentGame);
        if (workspace.CurrentGame && IsBoard(workspace.CurrentGame->Kind()))
            return ShowBoardScreen(host, windows, workspace, responders, save, next);
        if (workspace.CurrentGame && workspace.CurrentGame->Kind() == ActivityKind::Race)
            return ShowRaceScreen(host, windows, workspace, responders, save, next);
        if (workspace.CurrentGame && workspace.CurrentGame->Kind() == ActivityKind::Tug)
            return ShowTugScreen(host, windows, workspace, responders, save, next);
        // A quick test is a test on paper like the timeline test, and its class answers on the same board.
        if (workspace.CurrentGame && workspace.Course() &&
            (workspace.CurrentGame->Kind() == ActivityKind::Timeline ||
             workspace.CurrentGame->Kind() == ActivityKind::QuickTest))
            return ShowTimelineScreen(host, windows, workspace, responders, next);
        if (workspace.CurrentGame && workspace.CurrentGame->Kind() == ActivityKind::Poll && workspace.Course())
            return ShowPollScreen(
                host, windows, workspace, responders,
                [&workspace, &windows](QWidget& over, bool tellSaved, const GameState* instead) {
                    return SaveCurrentActivity(workspace, windows, &over, tellSaved, instead);
                },
                next);
        cannotShow(workspace, Screen::Play, Screen::MainMenu, next);
    };
    if (responders)
        FollowScreens(std::make_shared<RemoteKeeping>(responders->Remote()), screens);
    return screens;
}
