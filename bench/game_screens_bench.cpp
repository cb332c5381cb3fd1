// The screen changes of the race, the tug of war, the timeline test and the poll at 1920 by 1080, measured as the
// board's are: a frame is the time from a change's start to the end of its paint, on the offscreen platform, where the
// windows stand shown and paint what changed into their backing store, as on a screen. A picture of each window, taken
// after the frame and not timed, tells whether the frame moved anything. A change starts with a press (the teacher's
// key or a student's answer) and goes on with a 16 ms tick of the game's clock for as long as its picture moves, until
// it stands still for half a second or two seconds have passed (a race's run and a tug's pull, to the next question);
// the press's frame is its set-up, each tick that changed the picture a step. Where the class reads a screen before the
// next press (a race's Get Ready), the ticks meanwhile are held frames, timed whether or not they moved anything. Every
// frame must fit in 16 ms (one frame at 60 Hz).

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "game/polls/ui/activity_bar.h"
#include "game/race/ui/race_screen.h"
#include "game/timeline/timeline_fixture.h"
#include "game/timeline/ui/timeline_screen.h"
#include "game/tug/ui/tug_screen.h"
#include "measure.h"
#include "responders/key_codes.h"
#include "support/game_fixture.h"

namespace {

constexpr QSize kScreen(1920, 1080);
constexpr int kTick = 16;

/// Times the frames of one game's changes over the windows that it paints.
class FrameMeter {
public:
    FrameMeter(DrivenScheduler& time, std::vector<QWidget*> windows) : time_(time), windows_(std::move(windows)) {}

    /// One change: `start`, painted, then the ticks after it while its picture moves; or, given `over`, until it holds,
    /// through the still moments of a change that goes on by itself.
    void Change(const std::function<void()>& start, const std::function<bool()>& over = {}) {
        const int longest = over ? 6000 : 2000;
        setUps_.push_back(Frame(start));
        std::vector<QImage> last = Picture();
        int still = 0;
        for (int elapsed = 0; elapsed < Sized(longest, 4 * kTick) && (over ? !over() : still < 500); elapsed += kTick) {
            const double milliseconds = Frame([this] { time_.Advance(kTick); });
            std::vector<QImage> now = Picture();
            if (now == last) {
                still += kTick;
            } else {
                steps_.push_back(milliseconds);
                still = 0;
                last = std::move(now);
            }
        }
    }

    /// The class reads what stands on the screen for `milliseconds`, the game's clock ticking, before the next press;
    /// each of those ticks is a frame too, whether or not it moved the picture, as a game may use them to make the
    /// next change ready.
    void Hold(int milliseconds) {
        for (int elapsed = 0; elapsed < Sized(milliseconds, 4 * kTick); elapsed += kTick)
            holds_.push_back(Frame([this] { time_.Advance(kTick); }));
    }

    void Report(const std::string& game) {
        std::ranges::sort(setUps_);
        std::ranges::sort(steps_);
        const auto figure = [&](const std::string& what, const std::vector<double>& frames, size_t at) {
            if (!frames.empty())
                ::Report((game + "_screen_change_" + what + "_1920x1080").c_str(), frames[at], "ms");
        };
        figure("set_up_frame_median", setUps_, setUps_.size() / 2);
        figure("set_up_frame_worst", setUps_, setUps_.size() - 1);
        figure("step_frame_median", steps_, steps_.size() / 2);
        figure("step_frame_p95", steps_, steps_.size() * 95 / 100);
        figure("step_frame_worst", steps_, steps_.size() - 1);
        std::ranges::sort(holds_);
        figure("held_frame_worst", holds_, holds_.size() - 1);
        ::Report((game + "_screen_change_steps").c_str(), static_cast<double>(steps_.size()), "frames");
    }

private:
    /// The work and the paint of what it changed, timed; then, untimed, a picture of every window of the game on show.
    double Frame(const std::function<void()>& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        QCoreApplication::processEvents();
        const double milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        for (QWidget* window : windows_)
            if (window->isVisible())
                pictures_[window] = window->grab();
        return milliseconds;
    }

    /// What the last frame painted, to tell whether a tick moved anything.
    std::vector<QImage> Picture() const {
        std::vector<QImage> pictures;
        for (QWidget* window : windows_) {
            const auto painted = pictures_.find(window);
            if (window->isVisible() && painted != pictures_.end())
                pictures.push_back(painted->second.toImage());
        }
        return pictures;
    }

    DrivenScheduler& time_;
    std::vector<QWidget*> windows_;
    std::map<QWidget*, QPixmap> pictures_;
    std::vector<double> setUps_, steps_, holds_;
};

AnswerPress Press(int keypad, ResponderKey key) {
    return {.Port = 1, .Keypad = keypad, .Key = key, .Time = 0, .Source = PressSource::Responder};
}

/// Two teams of `perTeam` students, keypads from 1, on the game.
void SignInTeams(GameState& game, int perTeam, std::vector<int> tokens) {
    for (size_t t = 0; t < tokens.size(); ++t) {
        Team team{.Score = 0, .Token = tokens[t], .BuzzerKey = 0, .Keypads = {}};
        for (int k = 1; k <= perTeam; ++k) {
            const int keypad = static_cast<int>(t) * perTeam + k;
            team.Keypads.push_back(keypad);
            game.Slots[keypad - 1].Student = StudentId(1000 + keypad);
        }
        game.Teams.push_back(team);
    }
}

Sequence QuestionsFrom(int first, int count) {
    Sequence sequence;
    for (int q = 0; q < count; ++q)
        sequence.Versions[0].Entries.push_back(PlayQuestion{.Id = QuestionId(first + q)});
    return sequence;
}

template <typename Screen>
std::unique_ptr<Screen> StartScreen(GameFixture& fixture, GameState game, typename Screen::Calls calls) {
    GameWorkspace& workspace = fixture.Workspace();
    workspace.CurrentGame = std::make_unique<Game>(std::move(game));
    workspace.Sound.Bind(*workspace.CurrentGame, false);
    auto screen = std::make_unique<Screen>(
        workspace,
        [&workspace](RandomSource& random) -> std::unique_ptr<GameQuestions> {
            return std::make_unique<BankGameQuestions>(*workspace.Course(), random);
        },
        std::move(calls));
    screen->resize(kScreen);
    screen->show();
    screen->Start();
    QCoreApplication::processEvents();
    return screen;
}

/// Two questions of a race of two teams of eight: each opened, answered by all, its answer shown, and the race run.
void Race() {
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    workspace.OpenCourseOf(fixture.Installation().Course().Record());
    GameState game(ActivityKind::Race);
    game.Options.Set(Opt::VictoryCondition, OptionValue::Integer(2));
    game.Options.Set(Opt::HazardChance, OptionValue::Integer(0));
    game.Options.Set(Opt::MaxAnswerChoices, OptionValue::Integer(4));
    game.Content = QuestionsFrom(101, 6);
    SignInTeams(game, 8, {3, 6});
    RaceScreen::Calls calls;
    calls.Next = [](Screen) {};
    calls.ShowMenu = [](const std::vector<QMenuItem>&) { return 0; };
    calls.Confirm = [](const QString&) { return false; };
    const auto screen = StartScreen<RaceScreen>(fixture, std::move(game), std::move(calls));
    FrameMeter meter(fixture.Scheduler(), {screen.get()});
    for (int question = 0; question < Sized(2, 1); ++question) {
        // Get Ready stands while the class reads the question; the teacher's Enter then opens its answers.
        meter.Hold(1000);
        meter.Change([&] { std::ignore = screen->TakePress(Press(0, ResponderKey::Enter)); });
        const int correct = screen->Cycle().CorrectPosition();
        for (int keypad = 1; keypad <= 16; ++keypad) {
            const auto answer = [&] {
                std::ignore = screen->TakePress(Press(keypad, *DigitKey(keypad % 3 ? correct : correct % 4 + 1)));
            };
            // A few answers are measured, the cells' flash with each; the rest come in between.
            if (keypad % 4 == 1)
                meter.Change(answer);
            else
                answer();
        }
        meter.Change([&] { std::ignore = screen->TakePress(Press(0, ResponderKey::Right)); });
        meter.Change([&] { std::ignore = screen->TakePress(Press(0, ResponderKey::Right)); },
                     [&] { return !screen->Cycle().CarsDriving(); });
    }
    meter.Report("race");
}

/// Two questions of a tug of war of two sides of six, each read, answered and pulled, each side right once, so that the
/// rope comes back.
void Tug() {
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    workspace.OpenCourseOf(fixture.Installation().Course().Record());
    GameState game(ActivityKind::Tug);
    game.Content = QuestionsFrom(101, 6);
    SignInTeams(game, 6, {1, 2});
    game.Options.Set(Opt::TimedMode, OptionValue::Boolean(false));
    game.Options.Set(Opt::AnswerSeconds, OptionValue::Integer(0));
    game.Options.Set(Opt::VictoryCondition, OptionValue::Integer(0));
    game.Options.Set(Opt::VictoryValue, OptionValue::Integer(6));
    game.Options.Set(Opt::InputDevice, OptionValue::Integer(6));
    game.Options.Set(Opt::AnswersOneByOne, OptionValue::Boolean(false));
    game.Options.Set(Opt::MaxAnswerChoices, OptionValue::Integer(4));
    game.Options.Set(Opt::MudBathQuestions, OptionValue::Integer(2));
    TugScreen::Calls calls;
    calls.Next = [](Screen) {};
    calls.ShowMenu = [](const std::vector<QMenuItem>&) { return 0; };
    RandomSource random(3);
    const BankGameQuestions questions(*workspace.Course(), random);
    const auto screen = StartScreen<TugScreen>(fixture, std::move(game), std::move(calls));
    FrameMeter meter(fixture.Scheduler(), {screen.get()});
    const auto advance = [&] { meter.Change([&] { std::ignore = screen->TakePress(Press(0, ResponderKey(383))); }); };
    for (int question = 0; question < Sized(2, 1); ++question) {
        // Get Ready stands while the class reads the question; the teacher then reveals its answers and opens them.
        meter.Hold(1000);
        advance();
        advance();
        const int correct = questions.CorrectAnswer(*workspace.CurrentGame->Current());
        for (int keypad = 1; keypad <= 12; ++keypad) {
            const bool right = (keypad <= 6) == (question % 2 == 0);
            const auto answer = [&] {
                std::ignore = screen->TakePress(Press(keypad, *DigitKey(right ? correct : correct % 4 + 1)));
            };
            if (keypad % 4 == 1)
                meter.Change(answer);
            else
                answer();
        }
        advance();  // Review.
        advance();
        // The percentages, then by themselves the arena, the pull and the next question.
        meter.Change([&] { std::ignore = screen->TakePress(Press(0, ResponderKey(383))); },
                     [&] { return screen->Match().Step() == TugStep::Ready; });
    }
    meter.Report("tug");
}

/// A timeline test of 20 questions for 30 students, each answering and moving on.
void Timeline() {
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    workspace.CurrentGame = std::make_unique<Game>(MakeTest(30, 20, 2));
    TimelineScreen::Calls calls;
    calls.Next = [](Screen) {};
    calls.SaveSession = [](bool) {};
    calls.ShowMenu = [](const auto&) { return 0; };
    TimelineScreen screen(workspace, std::make_unique<FakeQuestions>(), std::move(calls));
    screen.resize(kScreen);
    screen.show();
    screen.Start();
    QCoreApplication::processEvents();
    FrameMeter meter(fixture.Scheduler(), {&screen});
    for (int round = 0; round < Sized(2, 1); ++round) {
        for (int keypad = 1; keypad <= 30; ++keypad) {
            const auto answer = [&] {
                std::ignore = screen.TakePress(Press(keypad, *DigitKey(1 + (keypad + round) % 4)));
            };
            const auto moveOn = [&] { std::ignore = screen.TakePress(Press(keypad, ResponderKey::Right)); };
            if (keypad % 6 == 1) {
                meter.Change(answer);
                meter.Change(moveOn);
            } else {
                answer();
                moveOn();
            }
        }
    }
    meter.Report("timeline_test");
}

/// Two questions of a poll of 49 students, on the bar and the question viewer: each opened, answered, reviewed, and
/// the next one slid in.
void Poll() {
    const TestInstallation home;
    GameState state(ActivityKind::Poll);
    state.Content = QuestionsFrom(101, 6);
    for (int k = 0; k < 49; ++k)
        state.Slots[static_cast<size_t>(k)].Student = StudentId(k + 1);
    Game game(std::move(state));
    DrivenScheduler time;
    ActivityBar bar(game, time, 0,
                    {.SaveSession = [](bool) {},
                     .CorrectAnswer = [](const PlayQuestion& q) { return (q.Id.Number() - 1) % 4 + 1; },
                     .AnswerCount = [](const PlayQuestion&) { return 4; },
                     .ConfirmClose = [] { return true; },
                     .Closed = {},
                     .StoreRespondersStayLit = {},
                     .ShowMenu = [](const std::vector<QMenuItem>&, const MenuLook&) { return 0; }});
    QuestionViewer viewer(home.Course(), time, 19);
    viewer.resize(kScreen);
    bar.SetViewer(&viewer);
    bar.Begin(PollFlow::Opening::New);
    QCoreApplication::processEvents();
    FrameMeter meter(time, {&viewer, &bar});
    constexpr ResponderKey kDigits[] = {ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key3, ResponderKey::Key4};
    for (int question = 0; question < Sized(2, 1); ++question) {
        meter.Change([&] { std::ignore = bar.TakePress(Press(0, ResponderKey::Key1)); });
        for (int keypad = 1; keypad <= 49; ++keypad) {
            const auto answer = [&] { std::ignore = bar.TakePress(Press(keypad, kDigits[(keypad + question) % 4])); };
            if (keypad % 8 == 1)
                meter.Change(answer);
            else
                answer();
        }
        meter.Change([&] { std::ignore = bar.TakePress(Press(0, ResponderKey::Key2)); });  // Review.
        meter.Change([&] { std::ignore = bar.TakePress(Press(0, ResponderKey::Key1)); });  // The next question.
    }
    meter.Report("poll");
}

}  // namespace

int main(int argc, char** argv) {
    // A screen of the projector's size, along whose foot the poll's bar docks.
    const QTemporaryDir folder;
    QFile screens(folder.filePath(u"screens.json"_qs));
    if (!screens.open(QIODevice::WriteOnly) ||
        screens.write(R"({"screens": [{"name": "projector", "x": 0, "y": 0, "width": 1920, "height": 1080,
                                       "logicalDpi": 96, "logicalBpp": 32}]})") < 0)
        return 1;
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    QApplication application(argc, argv);
    Race();
    Tug();
    Timeline();
    Poll();
    return 0;
}
