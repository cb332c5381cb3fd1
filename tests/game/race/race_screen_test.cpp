#include "game/race/ui/race_screen.h"

#include <gmock/gmock.h>

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "common/ui/message_window.h"
#include "database/open_course.h"
#include "database/question_bank.h"
#include "game/flow/game_screen_calls.h"
#include "game/flow/start_up.h"
#include "game/flow/ui/screen_host.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "game/play/ui/question_results_window.h"
#include "game/play/ui/status_bar.h"
#include "game/program/ui/quovlet_screens.h"
#include "game/race/race_rules.h"
#include "game/race/race_scene.h"
#include "game/storage/activity_text.h"
#include "game/storage/default_options.h"
#include "game/storage/saved_activities.h"
#include "platform/animation/scene_player.h"
#include "platform/animation/ui/scene_view.h"
#include "platform/system/files.h"
#include "platform/system/ini_file.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "questions/display/panel/panel_layout.h"
#include "questions/display/panel/ui/kept_text.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/generated/generated_questions.h"
#include "questions/media/course_pictures.h"
#include "questions/media/media_options.h"
#include "responders/key_codes.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/ui/message_box_presses.h"
#include "responders/ui/wand_guide_window.h"
#include "support/debug_log_file.h"
#include "support/game_fixture.h"
#include "support/game_screen_test.h"
#include "support/modal_script.h"
#include "support/picture_question.h"
#include "support/press_recorder.h"
#include "support/sample_games.h"
#include "support/shown_texts.h"
#include "support/teacher_script.h"
#include "support/teachers_windows.h"
#include "support/windows.h"

namespace {

/// A race over six of the sample course's questions for two teams of two students.
GameState FreshRace() {
    GameState game(ActivityKind::Race);
    game.Options.Set(Opt::VictoryCondition, OptionValue::Integer(2));
    game.Options.Set(Opt::HazardChance, OptionValue::Integer(0));
    game.Options.Set(Opt::MaxAnswerChoices, OptionValue::Integer(4));
    Sequence& sequence = *game.AsSequence();
    for (int q = 0; q < 6; ++q)
        sequence.Versions[0].Entries.push_back(PlayQuestion{.Id = QuestionId(101 + q)});
    for (int t = 1; t <= 2; ++t) {
        Team team{.Score = 0, .Token = t * 3, .BuzzerKey = 0, .Keypads = {}};
        for (int k = 1; k <= 2; ++k) {
            const int keypad = (t - 1) * 2 + k;
            team.Keypads.push_back(keypad);
            game.Slots[keypad - 1].Student = StudentId(1000 + keypad);
        }
        game.Teams.push_back(team);
    }
    return game;
}

/// A race played on from a kept lesson at place `current`, every place of which holds that lesson's answer 1 from each
/// keypad.
GameState RacePlayedOn(int current) {
    GameState race = FreshRace();
    for (PlayQuestion& question : race.AsSequence()->Versions[0].Entries)
        for (int keypad = 1; keypad <= 4; ++keypad)
            question.Responses[keypad - 1] = {.Answer = 1, .Time = 30};
    race.AsSequence()->Current = current;
    return race;
}

class RaceScreenTest : public GameScreenTest<RaceScreen> {
protected:
    RaceScreen& Open(GameState game) {
        RaceScreen::Calls calls = NotingCalls();
        calls.ShowStatistics = [this] {
            ++statistics_;
            return false;
        };
        return StartScreen(std::move(game), std::move(calls));
    }
    void Press(int keypad, ResponderKey key) {
        LastSaid() = screen_->TakePress({.Port = 0, .Keypad = keypad, .Key = key});
    }
    void Run(int milliseconds) {
        for (int done = 0; done < milliseconds; done += 100) {
            time_.Advance(100);
            QCoreApplication::processEvents();
        }
    }
    /// The question revealed, the first four keypads answering it right, then on through its results to the next.
    /// Plays the question on `screen` (the one opened here when null) through to its run, every student right.
    void PlayQuestionRight(RaceScreen* screen = nullptr) {
        RaceScreen& on = screen ? *screen : *screen_;
        const auto press = [&on](int keypad, ResponderKey key) {
            LastSaid() = on.TakePress({.Port = 0, .Keypad = keypad, .Key = key});
        };
        press(0, ResponderKey::Enter);
        for (int keypad = 1; keypad <= 4; ++keypad)
            press(keypad, *DigitKey(on.Cycle().CorrectPosition()));
        press(0, ResponderKey::Right);
        press(0, ResponderKey::Right);
        Run(8000);
    }
    void ScreenshotAtEverySize(const QString& name) {
        // The top strip grows with the screen, to be read from the back of the room, and the screen can be made
        // small again once it has grown.
        // So do the responders' strip and an adjuster the teacher has open.
        std::vector<int> closeHeights;
        std::vector<int> stripHeights;
        std::vector<int> adjusterWidths;
        for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)}) {
            screen_->resize(size);
            QCoreApplication::processEvents();
            EXPECT_EQ(screen_->size(), size) << name.toStdString();
            closeHeights.push_back(screen_->findChild<QPushButton*>(u"btnClose"_qs)->height());
            stripHeights.push_back(screen_->findChild<QWidget*>(u"StatusBar"_qs)->height());
            if (QWidget* adjuster = screen_->findChild<QWidget*>(u"TimeAdjust"_qs); adjuster->isVisible())
                adjusterWidths.push_back(adjuster->width());
            Screenshot(*screen_, u"race-%1-%2x%3"_qs.arg(name).arg(size.width()).arg(size.height()));
            EXPECT_TRUE(EveryTextReads(*screen_)) << name.toStdString();
            for (QWidget* child : screen_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (child->isVisible()) {
                    EXPECT_TRUE(screen_->rect().contains(child->geometry()))
                        << name.toStdString() << " " << child->objectName().toStdString() << " at " << size.width();
                }
            }
        }
        EXPECT_GE(closeHeights.back(), closeHeights.front() * 4 / 3) << name.toStdString();
        EXPECT_EQ(stripHeights.front(), 60) << name.toStdString();
        EXPECT_GE(stripHeights.back(), stripHeights.front() * 3 / 2) << name.toStdString();
        if (adjusterWidths.size() == 4) {
            EXPECT_GE(adjusterWidths.back(), adjusterWidths.front() * 4 / 3) << name.toStdString();
        }
        screen_->resize(1024, 768);
        QCoreApplication::processEvents();
    }

    int statistics_ = 0;
};

// Ended by a crash with its correct answer marked, the race comes back through its file showing that answer, takes
// no answer, and runs the cars at the teacher's next key.
TEST_F(RaceScreenTest, ARaceKilledWithItsAnswerShownComesBackShowingIt) {
    Open(FreshRace());
    Press(0, ResponderKey::Enter);
    for (int keypad = 1; keypad <= 3; ++keypad)
        Press(keypad, *DigitKey(screen_->Cycle().CorrectPosition()));
    Press(0, ResponderKey::Right);
    ASSERT_EQ(screen_->Cycle().State(), RaceCycle::AnswerShown);
    screen_->resize(1024, 768);
    Run(1000);
    Screenshot(*screen_, u"race-answer-shown-1024x768"_qs);
    const GameState kept = workspace_.CurrentGame->State();

    RaceScreen& resumed = Open(ReadActivityText(WriteActivityText(kept)).Game.value());
    resumed.resize(1024, 768);
    Run(1000);
    EXPECT_EQ(resumed.Cycle().State(), RaceCycle::AnswerShown);
    Screenshot(resumed, u"race-resumed-answer-shown-1024x768"_qs);
    Press(4, *DigitKey(resumed.Cycle().CorrectPosition()));
    EXPECT_FALSE(LastSaid()->IsActed()) << "an answer taken after the right one was shown";
    Press(0, ResponderKey::Right);
    Run(8000);
    EXPECT_EQ(workspace_.CurrentGame->State().AsSequence()->Current, 2) << "the cars ran on to the next question";
}

TEST_F(RaceScreenTest, AQuestionWithAPictureReadsOnEveryProjector) {
    GameState game = FreshRace();
    auto& entries = game.AsSequence()->Versions[0].Entries;
    entries[0].Id = QuestionId(kQuestionBesidePicture);
    entries[1].Id = QuestionId(kQuestionBelowPicture);
    RaceScreen& screen = Open(std::move(game));
    Press(0, ResponderKey::Enter);
    ASSERT_EQ(screen.Cycle().State(), RaceCycle::Answering);
    ExpectPictureQuestionReadsAtEverySize(
        screen, [&]() -> const QuestionPanel& { return *screen.HostQuestionPanel(); }, u"race-picture-beside"_qs);
}

// A question that opens a file offers it on the button of its panel, and a file that is missing is asked for once.
TEST_F(RaceScreenTest, AQuestionThatOpensAFileHasItsButton) {
    GameState game = FreshRace();
    const QuestionId launching = game.AsSequence()->Versions[0].Entries[0].Id;
    const QuestionBank& bank = workspace_.Course()->Bank();
    Question question = bank.Get(launching);
    question.Media = MediaType::LaunchFile;
    question.Description.Picture = PictureId(4101);
    bank.Update(question);
    const QString folder = CoursePictures(*workspace_.Course()).Places().CourseFolder;
    WriteFileOptions({u"/bin/true"_qs, u"&/handout.pdf"_qs}, folder + u"/0004101.xml"_qs);
    // Asked over the question it belongs to, once that stands on the screen.
    QString askedOver;
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
        const QuestionPanel* panel = screen_ ? screen_->HostQuestionPanel() : nullptr;
        askedOver = panel && panel->isVisible() && !panel->Text().isHidden() ? panel->Text().toPlainText() : QString();
        EXPECT_THAT(
            Child<QLabel>(box, u"lblMessage"_qs).text().toStdString(),
            testing::HasSubstr((u"can not find the file \""_qs + folder + u"/handout.pdf\"."_qs).toStdString()));
        Click(box, u"btnButton2"_qs);
    });
    RaceScreen& screen = Open(std::move(game));
    Press(0, ResponderKey::Enter);
    ASSERT_EQ(screen.Cycle().State(), RaceCycle::Answering);
    QCoreApplication::processEvents();
    EXPECT_FALSE(askedOver.isEmpty()) << "asked before the question stood on the screen";
    auto* launch = screen.findChild<QPushButton*>(u"launchFile"_qs);
    ASSERT_NE(launch, nullptr);
    EXPECT_TRUE(launch->isVisible());
    Screenshot(screen, u"race-launch-file"_qs);
    WriteFileBytes(folder + u"/handout.pdf"_qs, "%PDF");
    ExpectMessage(u"with the program \"/bin/true\""_qs, u"No"_qs);
    QTest::mouseClick(launch, Qt::LeftButton);
}

TEST_F(RaceScreenTest, PictureAnswersReadOnEveryProjector) {
    GameState game = FreshRace();
    game.AsSequence()->Versions[0].Entries[0].Id = QuestionId(kQuestionWithPictureAnswers);
    RaceScreen& screen = Open(std::move(game));
    Press(0, ResponderKey::Enter);
    ASSERT_EQ(screen.Cycle().State(), RaceCycle::Answering);
    ExpectPictureAnswersReadAtEverySize(
        screen, [&]() -> const QuestionPanel& { return *screen.HostQuestionPanel(); }, u"race-picture-answers"_qs);
}

TEST_F(RaceScreenTest, AQuestionIsAnsweredThenTheCarsRaceAndTheNextQuestionComes) {
    RaceScreen& screen = Open(FreshRace());
    EXPECT_EQ(screen.StepName().text(), u"Get Ready . . ."_qs);
    ScreenshotAtEverySize(u"question"_qs);
    Press(0, ResponderKey::Enter);
    ASSERT_EQ(screen.Cycle().State(), RaceCycle::Answering);
    const int correct = screen.Cycle().CorrectPosition();
    Press(1, *DigitKey(correct));
    Press(2, *DigitKey(correct));
    Press(3, *DigitKey(correct % 4 + 1));
    const Game& game = *workspace_.CurrentGame;
    EXPECT_GT(game.Current()->ResponseOf(1).Time, 0);
    EXPECT_LT(game.Current()->ResponseOf(3).Time, 0);
    ScreenshotAtEverySize(u"answering"_qs);
    {
        // Grown after the race began, the strip's faces still slide into it and back: down to the shares and the
        // cells by answer, up to the cells again.
        screen_->resize(1920, 1080);
        QCoreApplication::processEvents();
        const auto& strip = Child(screen, u"StatusBar"_qs);
        for (const auto& [key, name] : {std::pair{ResponderKey::Down, u"shares"_qs},
                                        {ResponderKey::Down, u"by-answer"_qs},
                                        {ResponderKey::Up, u"shares-again"_qs},
                                        {ResponderKey::Up, u"cells-again"_qs}}) {
            Press(0, key);
            Run(1200);
            Screenshot(*screen_, u"race-%1-1920x1080"_qs.arg(name));
            for (const QWidget* face : strip.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (face->isVisible()) {
                    EXPECT_TRUE(strip.rect().contains(face->geometry())) << name.toStdString();
                }
            }
        }
        screen_->resize(1024, 768);
        QCoreApplication::processEvents();
    }
    // The answer shown over the shares: its green reads on the blue bar beneath it.
    screen_->resize(1920, 1080);
    QCoreApplication::processEvents();
    Press(0, ResponderKey::Down);
    Run(1200);
    Press(0, ResponderKey::Right);  // three of four answered: no question asked
    Run(1200);
    Screenshot(*screen_, u"race-answer-over-shares-1920x1080"_qs);
    screen_->resize(1024, 768);
    QCoreApplication::processEvents();
    EXPECT_EQ(screen.Cycle().State(), RaceCycle::AnswerShown);
    Press(0, ResponderKey::Right);
    EXPECT_EQ(screen.Cycle().CarsDriving(), true);
    Run(1500);
    auto* scene = dynamic_cast<RaceScene*>(screen.Movie().CurrentScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Players().size(), 2u);
    EXPECT_EQ(scene->Players()[0].Car, 3);
    ScreenshotAtEverySize(u"run"_qs);
    // The race keeps its shape, and the room beside it on a wide or a square screen is the screen's own grey, with
    // no black bars of the scene's own.
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)}) {
        screen.resize(size);
        QCoreApplication::processEvents();
        const QWidget& movie = Child(screen, u"FlashIntermission"_qs);
        EXPECT_NEAR(double(movie.width()) / movie.height(), 4.0 / 3, 0.01) << size.width();
        const QImage shown = screen.grab().toImage();
        const int middle = movie.y() + movie.height() / 2;
        for (const int x :
             {movie.x() / 2, movie.x(), movie.x() + movie.width() - 1, (movie.x() + movie.width() + size.width()) / 2})
            EXPECT_NE(shown.pixelColor(x, middle), QColor(Qt::black)) << size.width() << " at " << x;
        EXPECT_EQ(shown.pixelColor(movie.x() / 2, middle).name(), u"#404040"_qs) << size.width();
    }
    screen.resize(1024, 768);
    QCoreApplication::processEvents();
    for (const QString& name : {u"lblTime"_qs, u"gameTimer"_qs})
        EXPECT_FALSE(Child(screen, name).isVisible())
            << "no step and no clock while the cars run: " << name.toStdString();
    EXPECT_TRUE(Child(screen, u"lblLock"_qs).isVisible()) << "no answer is taken while the cars run";
    Press(1, ResponderKey::Key1);  // refused while the cars race, with the reason for the log
    EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Refused);
    EXPECT_EQ(LastSaid()->Reason(), u"the cars are running"_qs);
    Run(3000);
    EXPECT_EQ(screen.Cycle().CarsDriving(), false);
    EXPECT_EQ(game.CurrentIndex(), 2);
    EXPECT_TRUE(screen.StepName().isVisible());
    EXPECT_EQ(screen.StepName().text(), u"Get Ready . . ."_qs);
    EXPECT_EQ(game.State().Teams[0].Score, 100);
    EXPECT_EQ(game.State().Teams[1].Score, kLeastSpeed) << "one wrong, one without an answer";
}

// Over, the race says that it takes no more answers where the step's name stood, at the foot beside the strip on a
// wide screen and on the top rows of a small one, while the statistics stand over the track.
TEST_F(RaceScreenTest, AtItsEndTheRaceShowsThatItIsLocked) {
    for (const QSize size : {QSize(1920, 1080), QSize(800, 600)}) {
        SCOPED_TRACE(size.width());
        GameState race = FreshRace();
        race.AsSequence()->Versions[0].Entries.resize(1);
        RaceScreen::Calls calls = NotingCalls();
        RaceScreen* shown = nullptr;
        bool seen = false;
        calls.ShowStatistics = [&] {
            seen = true;
            const QWidget& lock = Child(*shown, u"lblLock"_qs);
            EXPECT_TRUE(lock.isVisible());
            EXPECT_TRUE(shown->rect().contains(lock.geometry()));
            for (const QString& name : {u"lblTime"_qs, u"gameTimer"_qs})
                EXPECT_FALSE(Child(*shown, name).isVisible()) << name.toStdString();
            if (size.width() > 800) {
                EXPECT_LT(lock.geometry().right(), Child(*shown, u"StatusBar"_qs).x()) << "beside the strip";
            }
            Screenshot(*screen_, u"race-end-%1x%2"_qs.arg(size.width()).arg(size.height()));
            return false;
        };
        RaceScreen& screen = StartScreen(std::move(race), std::move(calls));
        shown = &screen;
        screen_->resize(size);
        QCoreApplication::processEvents();
        Press(0, ResponderKey::Enter);
        for (int keypad = 1; keypad <= 4; ++keypad)
            Press(keypad, *DigitKey(screen.Cycle().CorrectPosition()));
        ExpectMessage(u"record its results to the gradebook?"_qs, u"No"_qs);
        Press(0, ResponderKey::Right);
        Press(0, ResponderKey::Right);
        Run(8000);
        EXPECT_TRUE(seen);
    }
}

// The teacher's Upper Left shows the class the caution flag from the press, beside the light, until the run after
// the question has waved it.
TEST_F(RaceScreenTest, TheCautionFlagShowsFromTheTeachersPressUntilTheRun) {
    RaceScreen& screen = Open(FreshRace());
    const QWidget& flag = Child(screen, u"lblCaution"_qs);
    EXPECT_FALSE(flag.isVisible());
    Press(0, ResponderKey::UpperLeft);
    EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Acted);
    EXPECT_TRUE(flag.isVisible());
    ScreenshotAtEverySize(u"caution"_qs);
    PlayQuestionRight();
    EXPECT_EQ(workspace_.CurrentGame->CurrentIndex(), 2);
    EXPECT_FALSE(flag.isVisible());
}

TEST_F(RaceScreenTest, TheNextQuestionIsLaidOutAndDrawnWhileTheCarsRace) {
    RaceScreen& screen = Open(FreshRace());
    screen.resize(1920, 1080);
    QCoreApplication::processEvents();
    QuestionPanel& panel = *screen.HostQuestionPanel();
    auto& text = dynamic_cast<KeptTextEdit&>(panel.Text());
    Press(0, ResponderKey::Enter);
    for (int keypad = 1; keypad <= 4; ++keypad)
        Press(keypad, *DigitKey(screen.Cycle().CorrectPosition()));
    Press(0, ResponderKey::Right);
    Press(0, ResponderKey::Right);
    ASSERT_EQ(screen.Cycle().CarsDriving(), true);
    Run(1000);
    ASSERT_TRUE(panel.Shown());
    EXPECT_EQ(panel.Shown()->Id, QuestionId(102));
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(text.LastDrawn().isEmpty());
    const QString ahead = text.toHtml();
    for (int wait = 0; wait < 100 && screen.Cycle().CarsDriving(); ++wait)
        Run(100);
    ASSERT_EQ(workspace_.CurrentGame->CurrentIndex(), 2);
    (void)screen.grab();
    EXPECT_TRUE(text.LastDrawn().isEmpty()) << "its letters were drawn while the cars raced";
    EXPECT_EQ(text.toHtml(), ahead);
}

TEST_F(RaceScreenTest, TheAnswersAreLaidOutAndDrawnWhileGetReadyStandsAndShowAsTheyWouldHave) {
    RaceScreen& screen = Open(FreshRace());
    screen.resize(1920, 1080);
    QCoreApplication::processEvents();
    // The class reads the question while the clock ticks; then the teacher reveals its answers.
    Run(1000);
    Press(0, ResponderKey::Enter);
    ASSERT_EQ(screen.Cycle().State(), RaceCycle::Answering);
    QWidget& frame = *screen.findChild<QWidget*>(u"vseQuestBorder"_qs);
    const QImage revealed = frame.grab().toImage();
    EXPECT_TRUE(dynamic_cast<KeptTextEdit&>(screen.HostQuestionPanel()->Text()).LastDrawn().isEmpty())
        << "the answers' letters were drawn as they were revealed";
    // Laid out and drawn afresh, as a reveal without the reading shows it, the question looks the same.
    screen.resize(1024, 768);
    QCoreApplication::processEvents();
    screen.resize(1920, 1080);
    QCoreApplication::processEvents();
    const QImage afresh = frame.grab().toImage();
    EXPECT_EQ(revealed, afresh);
    // The right answer is marked on the panel that was swapped in.
    for (int keypad = 1; keypad <= 4; ++keypad)
        Press(keypad, *DigitKey(screen.Cycle().CorrectPosition()));
    Press(0, ResponderKey::Right);
    EXPECT_EQ(screen.Cycle().State(), RaceCycle::AnswerShown);
    EXPECT_TRUE(screen.HostQuestionPanel()->isVisible());
    const QImage marked = frame.grab().toImage();
    EXPECT_NE(marked, revealed);
    {
        // The correct answer is marked in the dark green that reads on white from the back of the room, never in the
        // lime that does not.
        const QColor right = PanelColors().Right;
        int dark = 0, lime = 0;
        for (int y = 0; y < marked.height(); ++y)
            for (int x = 0; x < marked.width(); ++x) {
                const QColor pixel = marked.pixelColor(x, y);
                dark += pixel == right ? 1 : 0;
                lime += pixel == QColor(0, 255, 0) ? 1 : 0;
            }
        EXPECT_GT(dark, 500);
        EXPECT_EQ(lime, 0);
        EXPECT_GE(ContrastRatio(right, Qt::white), 7.0);
        Screenshot(screen, u"race-answer-shown-1920x1080"_qs);
    }
}

// Revealed one by one, the answers come on the panel one at a time: the race showed them all at the first reveal.
TEST_F(RaceScreenTest, AnswersRevealedOneByOneComeOnThePanelOneAtATime) {
    GameState game = FreshRace();
    game.Options.Set(Opt::AnswersOneByOne, OptionValue::Boolean(true));
    RaceScreen& screen = Open(std::move(game));
    const QuestionPanel& panel = *screen.HostQuestionPanel();
    for (int revealed = 1; revealed <= 4; ++revealed) {
        Press(0, ResponderKey::Enter);
        Run(300);
        const QString text = panel.Text().toPlainText();
        EXPECT_TRUE(text.contains(u"%1)"_qs.arg(revealed))) << revealed << " revealed: " << text.toStdString();
        EXPECT_FALSE(text.contains(u"%1)"_qs.arg(revealed + 1))) << revealed << " revealed: " << text.toStdString();
    }
    Press(0, ResponderKey::Enter);
    EXPECT_EQ(screen.Cycle().State(), RaceCycle::Answering);
}

TEST_F(RaceScreenTest, TheClassIsToldThatTheRaceIsLockedWhileTheTeacherIsAskedForMoreTime) {
    RaceScreen& screen = Open(FreshRace());
    const Game& game = *workspace_.CurrentGame;
    bool asked = false;
    bool lockShown = false;
    // The box as the program shows it, on the window stack over the race: the teacher's remote answers it, and the
    // hub gives the students' presses to the race under it, which says why it takes none.
    TeachersWindows windows(fixture_.Hub(), screen);
    MessageWindow::SetPresenter([&windows](MessageWindow& box) {
        new MessageBoxPresses(box, [] { return 0; });
        windows.Stack.Run(box, WindowStack::Beneath::Disable);
    });
    const auto presenterBack = qScopeGuard([] { MessageWindow::SetPresenter({}); });
    screen.Hooks().Confirm = [&](const QString& text) {
        asked = text.startsWith(u"Fewer than 3/4"_qs);
        lockShown = screen.findChild<QLabel*>(u"lblLock"_qs)->isVisible();
        MessageWindow box(&screen, {.Text = text, .Symbol = Icon::Question, .Captions = {u"Yes"_qs, u"No"_qs}});
        ExpectModal(u"frmMsgBox"_qs, [&windows](QWidget& shown) {
            Screenshot(shown, u"race-more-time-question"_qs);
            EXPECT_EQ(windows.Given({.Port = 0, .Keypad = 2, .Key = ResponderKey::Key1}),
                      PressResult::Refused(u"the teacher's window over the race locks the answers"_qs));
            EXPECT_TRUE(windows.Given({.Port = 0, .Keypad = 0, .Key = ResponderKey::Key1}).IsActed());  // Yes
        });
        return box.Ask() == 1;
    };
    Press(0, ResponderKey::Enter);
    ASSERT_EQ(screen.Cycle().State(), RaceCycle::Answering);
    Press(1, ResponderKey::Key1);
    Press(0, ResponderKey::Right);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(lockShown) << "the class sees why its answers wait";
    EXPECT_EQ(game.Current()->ResponseOf(2).Answer, 0);
    // Given more time, the class answers again.
    EXPECT_FALSE(screen.findChild<QLabel*>(u"lblLock"_qs)->isVisible());
    Press(2, ResponderKey::Key1);
    Press(3, ResponderKey::Key2);
    EXPECT_EQ(game.Current()->ResponseOf(2).Answer, 1);
    EXPECT_EQ(game.Current()->ResponseOf(3).Answer, 2);
    EXPECT_EQ(screen.Responders().Tally()[0], 1) << "the strip shows three answered, one not";
    EXPECT_EQ(workspace_.Locks.Holds(), 0);
}

TEST_F(RaceScreenTest, TheStripShowsItsCellsWholeAndGrownWithTheScreen) {
    RaceScreen& screen = Open(FreshRace());
    {
        // While the class reads, the strip is no empty band: the students' cells wait there, dimmed.
        const QImage reading = Child(screen, u"StatusBar"_qs).grab().toImage();
        int shown = 0;
        for (int y = 0; y < reading.height(); ++y)
            for (int x = 0; x < reading.width(); ++x)
                shown += reading.pixelColor(x, y) != QColor(Qt::black) ? 1 : 0;
        EXPECT_GE(shown, reading.width() * reading.height() / 20);
    }
    Press(0, ResponderKey::Enter);
    ASSERT_EQ(screen.Cycle().State(), RaceCycle::Answering);
    const StatusBar& strip = screen.Responders();
    for (const QSize size : {QSize(1024, 768), QSize(1280, 720), QSize(1920, 1080)}) {
        screen_->resize(size);
        QCoreApplication::processEvents();
        const std::string at = std::to_string(size.width());
        // The answer share stands at the right end of the cells, so cells that run off the strip lose it.
        EXPECT_TRUE(strip.rect().contains(strip.ShownCells())) << at;
        // Four students' cells take the strip's height, where the design's rows of 25 would leave them small.
        const double growth = double(strip.ShownCells().height()) / strip.Surface().height();
        EXPECT_GE(strip.CellRect(1).height() * growth, strip.height() * 0.4) << at;
        for (const QString& name : {u"lblTime"_qs, u"gameTimer"_qs}) {
            EXPECT_FALSE(Child(screen, name).geometry().intersects(strip.geometry()))
                << at << " " << name.toStdString();
        }
    }
    screen_->resize(1024, 768);
    QCoreApplication::processEvents();
}

TEST_F(RaceScreenTest, AFreeResponseAnswerIsNotOnShowUntilTheCorrectAnswerIs) {
    const std::optional<Question> freeResponse = SampleFreeResponseQuestion(workspace_.Course()->Bank());
    ASSERT_TRUE(freeResponse && !freeResponse->Answers.empty());
    const QString answer = freeResponse->Answers.front().Text.simplified().left(12);
    GameState game = FreshRace();
    game.AsSequence()->Versions[0].Entries[0].Id = freeResponse->Id;
    RaceScreen& screen = Open(std::move(game));
    const QTextEdit& text = screen.HostQuestionPanel()->Text();
    EXPECT_FALSE(text.toPlainText().contains(answer)) << "while it is read";
    Press(0, ResponderKey::Enter);
    ASSERT_EQ(screen.Cycle().State(), RaceCycle::Answering);
    EXPECT_TRUE(text.toPlainText().contains(u"(Free Response)"_qs)) << text.toPlainText().toStdString();
    EXPECT_FALSE(text.toPlainText().contains(answer)) << text.toPlainText().toStdString();
    Press(0, ResponderKey::Right);
    ASSERT_EQ(screen.Cycle().State(), RaceCycle::AnswerShown);
    EXPECT_TRUE(text.toPlainText().contains(answer)) << text.toPlainText().toStdString();
}

TEST_F(RaceScreenTest, TheTeacherCallsOnARandomStudentWhoseNumberIsHeard) {
    fixture_.AddWaves({u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs});
    GameState game = FreshRace();
    game.Options.Set(Opt::EnableVoice, OptionValue::Boolean(true));
    RaceScreen& screen = Open(std::move(game));
    SoundHandler& sound = workspace_.Sound;
    Press(0, ResponderKey::Slash);
    EXPECT_TRUE(sound.IsIdle()) << "only while the class answers";
    Press(0, ResponderKey::Enter);
    ASSERT_EQ(screen.Cycle().State(), RaceCycle::Answering);
    for (int call = 0; call < 2; ++call) {
        Press(0, ResponderKey::Slash);
        ASSERT_EQ(sound.Queue().size(), 1) << "a new call cuts off the one before";
        const int keypad = sound.Queue().front().toInt();
        EXPECT_TRUE(keypad >= 1 && keypad <= 4) << keypad;
        EXPECT_EQ(screen.Responders().FlashStatus(keypad), StatusBar::Picked) << "the student called on flashes";
    }
}

TEST_F(RaceScreenTest, ClosingAsksToSaveAndCancelKeepsRacing) {
    RaceScreen& screen = Open(FreshRace());
    ExpectMessage(u"resume at a later time"_qs, u"Cancel"_qs);
    screen.CloseClicked();
    EXPECT_TRUE(next_.empty());
    EXPECT_FALSE(screen.IsClosed());
    EXPECT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::InPlay);
    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    Press(0, ResponderKey::UpperRight);
    EXPECT_THAT(next_, testing::ElementsAre(Screen::MainMenu));
    EXPECT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::Recording);
}

// The close is no key of the remote's: its click is logged as itself, before the question that it asks.
TEST_F(RaceScreenTest, AClickOnCloseIsLoggedBeforeItsQuestion) {
    const DebugLogFile log;
    RaceScreen& screen = Open(FreshRace());
    ExpectMessage(u"resume at a later time"_qs, u"Cancel"_qs);
    Child<QPushButton>(screen, u"btnClose"_qs).click();
    EXPECT_FALSE(screen.IsClosed());
    EXPECT_THAT(log.LinesWith({u"a click on btnClose"_qs, u"Message: "_qs}),
                testing::ElementsAre("Acted Input: a click on btnClose by frmRacingGame",
                                     "Message: Would you like to save the game to resume at a later time?"));
}

// A race kept to go on with later leaves nothing in the gradebook as it closes: the race resumed from it records every
// question in one session, the first one too, once.
TEST_F(RaceScreenTest, ARaceKeptMidwayAndResumedRecordsOneSessionOfEveryQuestion) {
    GameState race = FreshRace();
    race.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
    race.AsSequence()->Versions[0].Entries.resize(3);
    const auto open = [this](GameState game) -> RaceScreen& {
        RaceScreen::Calls calls = NotingCalls();
        calls.SaveSession = [this] { SaveSessionNow(workspace_, *workspace_.Course(), *workspace_.CurrentGame); };
        calls.SaveActivity = KeepingForResume();
        calls.ShowStatistics = [] { return false; };
        return StartScreen(std::move(game), std::move(calls));
    };
    {
        RaceScreen& screen = open(std::move(race));
        PlayQuestionRight();
        ASSERT_EQ(workspace_.CurrentGame->CurrentIndex(), 2);
        ExpectMessage(u"resume at a later time"_qs, u"Yes"_qs);
        ExpectMessage(u"Activity saved!"_qs);
        screen.CloseClicked();
        ASSERT_THAT(next_, testing::ElementsAre(Screen::MainMenu));
        EXPECT_TRUE(RecordedSessions().empty()) << "a race kept to go on with is not the gradebook's yet";
    }
    next_.clear();
    open(Resumed());
    ASSERT_EQ(workspace_.CurrentGame->CurrentIndex(), 2);
    PlayQuestionRight();
    ExpectMessage(u"record its results to the gradebook?"_qs, u"No"_qs);
    PlayQuestionRight();
    ASSERT_THAT(next_, testing::ElementsAre(Screen::MainMenu));
    const std::vector<std::map<StudentId, int>> sessions = RecordedSessions();
    ASSERT_EQ(sessions.size(), 1U);
    for (int keypad = 1; keypad <= 4; ++keypad)
        EXPECT_EQ(sessions[0].at(StudentId(1000 + keypad)), 3) << "every question once, keypad " << keypad;
}

// The program's own way: Yes keeps the race among the teacher's saved activities, and the race resumed from there
// records both its questions in one session.
TEST_F(RaceScreenTest, TheProgramKeepsARaceAmongTheSavedActivitiesAndRecordsItOnceResumedFromThere) {
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    GameState race = FreshRace();
    race.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
    race.AsSequence()->Versions[0].Entries.resize(2);
    workspace_.CurrentGame = std::make_unique<Game>(std::move(race));
    const auto raceQuestion = [this](RaceScreen& screen) {
        LastSaid() = screen.TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
        for (int keypad = 1; keypad <= 4; ++keypad)
            LastSaid() = screen.TakePress({.Keypad = keypad, .Key = *DigitKey(screen.Cycle().CorrectPosition())});
        LastSaid() = screen.TakePress({.Keypad = 0, .Key = ResponderKey::Right});
        LastSaid() = screen.TakePress({.Keypad = 0, .Key = ResponderKey::Right});
        Run(8000);
    };
    {
        ProgramPlay play(workspace_);
        auto* screen = play.Shown<RaceScreen>();
        ASSERT_NE(screen, nullptr);
        raceQuestion(*screen);
        ASSERT_EQ(workspace_.CurrentGame->CurrentIndex(), 2);
        ExpectMessage(u"resume at a later time"_qs, u"Yes"_qs);
        ExpectModal(u"frmSaveActivity"_qs, [](QWidget& dialog) {
            Click(dialog, u"chkFile"_qs);
            Click(dialog, u"btnSaveNext"_qs);
        });
        ExpectInput(u"Enter a name for this activity:"_qs, u"Race to go on with"_qs);
        ExpectInput(u"Enter a comment"_qs, u""_qs);
        ExpectMessage(u"Activity saved!"_qs);
        screen->CloseClicked();
        EXPECT_THAT(play.chosen, testing::ElementsAre(Screen::MainMenu));
        play.host.close();
    }
    EXPECT_TRUE(RecordedSessions().empty()) << "a race kept to go on with is not the gradebook's yet";
    std::optional<GameState> resumed =
        LoadSavedActivity(*workspace_.Course(), ActivityTemplateId::FromText(workspace_.Activity.TemplateId));
    ASSERT_TRUE(resumed);
    resumed->Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    workspace_.CurrentGame = std::make_unique<Game>(std::move(*resumed));
    {
        ProgramPlay play(workspace_);
        auto* screen = play.Shown<RaceScreen>();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(workspace_.CurrentGame->CurrentIndex(), 2);
        TeacherScript teacher;
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Up, ResponderKey::Enter});
        ExpectMessage(u"record its results to the gradebook?"_qs, u"Yes"_qs);
        ExpectMessage(u"Activity saved!"_qs);
        raceQuestion(*screen);
        EXPECT_THAT(play.chosen, testing::ElementsAre(Screen::MainMenu));
        play.host.close();
    }
    const std::vector<std::map<StudentId, int>> sessions = RecordedSessions();
    ASSERT_EQ(sessions.size(), 1U);
    for (int keypad = 1; keypad <= 4; ++keypad)
        EXPECT_EQ(sessions[0].at(StudentId(1000 + keypad)), 2) << "every question once, keypad " << keypad;
}

// The race's end records its results for its statistics; No to recording them, asked as the race closes, takes them
// back out with the race kept under them, and writes nothing after.
TEST_F(RaceScreenTest, NoToRecordingAtTheRacesEndKeepsItsResultsOut) {
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    GameState race = FreshRace();
    race.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
    race.AsSequence()->Versions[0].Entries.resize(1);
    workspace_.CurrentGame = std::make_unique<Game>(std::move(race));
    ProgramPlay play(workspace_);
    auto* screen = play.Shown<RaceScreen>();
    ASSERT_NE(screen, nullptr);
    TeacherScript teacher;
    teacher.Then(u"frmQMenu"_qs, {ResponderKey::Up, ResponderKey::Enter});
    bool recordedAtTheEnd = false;
    ExpectModal(u"frmMsgBox"_qs, [this, &recordedAtTheEnd](QWidget& box) {
        const auto* text = box.findChild<QLabel*>(u"lblMessage"_qs);
        EXPECT_TRUE(text && text->text().contains(u"record its results to the gradebook?"_qs));
        recordedAtTheEnd = RecordedSessions().size() == 1;
        for (QPushButton* button : box.findChildren<QPushButton*>())
            if (button->text().remove(u'&') == u"No"_qs)
                return button->click();
    });
    PlayQuestionRight(screen);
    EXPECT_THAT(play.chosen, testing::ElementsAre(Screen::MainMenu));
    play.host.close();
    EXPECT_TRUE(recordedAtTheEnd) << "the statistics count from the session the end records";
    EXPECT_TRUE(RecordedSessions().empty()) << "No recorded the race all the same";
    const OpenCourse& course = *workspace_.Course();
    EXPECT_EQ(course.TableOf<SessionResultRow>().Rows().Count(), 0);
    for (const ActivityTemplateRow& row : course.TableOf<ActivityTemplateRow>().Rows())
        EXPECT_FALSE(row.Name.trimmed().startsWith(u'%')) << "the race kept under the session stayed";
}

// A race closed midway and not kept, for No or for a save that came to nothing, once recorded what the class answered
// without a word. It asks about those results as its end does: Yes records them, No leaves them out.
TEST_F(RaceScreenTest, ARaceClosedMidwayAndNotKeptAsksAboutWhatWasAnswered) {
    struct Case {
        const char* what;
        bool triedToKeep;
        QString record;
    };
    for (const Case& c : {Case{"No, then Yes", false, u"Yes"_qs}, Case{"the save not made, then Yes", true, u"Yes"_qs},
                          Case{"No, then No", false, u"No"_qs}}) {
        SCOPED_TRACE(c.what);
        GameState race = FreshRace();
        race.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
        RaceScreen::Calls calls = NotingCalls();
        calls.SaveSession = [this] { SaveSessionNow(workspace_, *workspace_.Course(), *workspace_.CurrentGame); };
        calls.DropSession = [this] { DropSessionNow(*workspace_.Course(), *workspace_.CurrentGame); };
        calls.SaveActivity = [] { return false; };
        RaceScreen& screen = StartScreen(std::move(race), std::move(calls));
        PlayQuestionRight();
        ASSERT_EQ(workspace_.CurrentGame->CurrentIndex(), 2);
        const size_t before = RecordedSessions().size();
        ExpectMessage(u"resume at a later time"_qs, c.triedToKeep ? u"Yes"_qs : u"No"_qs);
        if (c.triedToKeep)
            ExpectMessage(u"resume at a later time"_qs, u"No"_qs);  // nothing kept: asked again
        ExpectMessage(u"record its results to the gradebook?"_qs, c.record);
        if (c.record == u"Yes")
            ExpectMessage(u"Activity saved!"_qs);
        screen.CloseClicked();
        const std::vector<std::map<StudentId, int>> sessions = RecordedSessions();
        if (c.record == u"No") {
            EXPECT_EQ(sessions.size(), before) << "No leaves the answers out of the gradebook";
            continue;
        }
        ASSERT_EQ(sessions.size(), before + 1);
        for (int keypad = 1; keypad <= 4; ++keypad)
            EXPECT_EQ(sessions.back().at(StudentId(1000 + keypad)), 1) << "the question answered, keypad " << keypad;
    }
}

// A race closed mid-question and not kept asked whether to record its results while its question still took answers:
// a student's answer pressed under that question went into the results that Yes then recorded. The race ends its open
// question before it asks, so that such an answer is refused, and the devices stop asking for it.
TEST_F(RaceScreenTest, ARaceClosedMidQuestionTakesNoAnswerWhileAskedToRecordIt) {
    GameState race = FreshRace();
    race.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
    RaceScreen::Calls calls = NotingCalls();
    calls.SaveSession = [this] { SaveSessionNow(workspace_, *workspace_.Course(), *workspace_.CurrentGame); };
    calls.DropSession = [this] { DropSessionNow(*workspace_.Course(), *workspace_.CurrentGame); };
    calls.SaveActivity = [] { return false; };
    RaceScreen& screen = StartScreen(std::move(race), std::move(calls));
    PlayQuestionRight();
    ASSERT_EQ(workspace_.CurrentGame->CurrentIndex(), 2);
    Press(0, ResponderKey::Enter);
    ASSERT_EQ(screen.Cycle().State(), RaceCycle::Answering);
    Press(1, *DigitKey(screen.Cycle().CorrectPosition()));
    ASSERT_EQ(LastSaid(), PressResult::Acted());

    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    PressResult underTheQuestion = PressResult::Acted();
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
        const auto* text = box.findChild<QLabel*>(u"lblMessage"_qs);
        EXPECT_TRUE(text && text->text().contains(u"record its results to the gradebook?"_qs));
        underTheQuestion = screen.TakePress({.Port = 0, .Keypad = 2, .Key = ResponderKey::Key1});
        for (QPushButton* button : box.findChildren<QPushButton*>())
            if (button->text().remove(u'&') == u"Yes"_qs)
                return button->click();
    });
    ExpectMessage(u"Activity saved!"_qs);
    screen.CloseClicked();
    EXPECT_EQ(underTheQuestion, PressResult::Refused(u"answering is closed"_qs));
    ASSERT_EQ(RecordedSessions().size(), 1U);
    std::map<StudentId, int> answered;
    for (const SessionResultRow& result : workspace_.Course()->TableOf<SessionResultRow>().Rows())
        answered[result.Student] += result.Answer != 0 ? 1 : 0;
    EXPECT_EQ(answered[StudentId(1001)], 2) << "the answer given while the question was open counts";
    EXPECT_EQ(answered[StudentId(1002)], 1) << "the one pressed under the record question does not";
}

TEST_F(RaceScreenTest, TheTeacherSetsANewRaceTimeFromTheMenu) {
    GameState game = FreshRace();
    game.Options.Set(Opt::VictoryCondition, OptionValue::Integer(0));
    game.Options.Set(Opt::VictoryValue, OptionValue::Integer(5));
    RaceScreen& screen = Open(std::move(game));
    menuChoice_ = 1;
    Press(0, ResponderKey::Question);
    ASSERT_EQ(menus_.size(), 1u);
    EXPECT_EQ(menus_[0][0].Caption, u"Adjust Time Limit"_qs);
    EXPECT_TRUE(screen.TimePanel().isVisible());
    EXPECT_TRUE(workspace_.CurrentGame->Option(Opt::GameLock).IsSet()) << "locked while the teacher types";
    ScreenshotAtEverySize(u"time-adjust"_qs);
    // Read from across the room: its entry's text as large as the strips', its panel a good part of the screen.
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        screen.resize(size);
        QCoreApplication::processEvents();
        const auto* entry = screen.TimePanel().findChild<QWidget*>(u"txtTimeAdjust"_qs);
        ASSERT_TRUE(entry);
        EXPECT_GE(QFontInfo(entry->font()).pixelSize(), 18 * size.height() / 600) << size.width();
        EXPECT_GE(screen.TimePanel().width(), size.width() / 4) << size.width();
    }
    // A key that changes nothing in the entry says why, for the log.
    Press(0, ResponderKey::Enter);
    EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Refused);
    EXPECT_EQ(LastSaid()->Reason(), u"the time adjuster holds no time to take"_qs);
    for (ResponderKey key : {ResponderKey::Key1, ResponderKey::Key3, ResponderKey::Key0, ResponderKey::Enter}) {
        Press(0, key);
        EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Acted);
    }
    EXPECT_FALSE(screen.TimePanel().isVisible());
    EXPECT_EQ(workspace_.CurrentGame->Option(Opt::SecondsLeft).ToInt(), 90);
    EXPECT_EQ(screen.Cycle().RaceClock().Value(), 90);
    EXPECT_FALSE(workspace_.CurrentGame->Option(Opt::GameLock).IsSet());
    // The screen says the time given, and the race's clock runs on from it, unlocked.
    const QLabel* clock = screen.findChild<QLabel*>(u"TotalTimer"_qs);
    ASSERT_TRUE(clock && clock->isVisible());
    EXPECT_EQ(clock->text(), u"1:30"_qs);
    Run(3000);
    EXPECT_EQ(clock->text(), u"1:27"_qs);
    EXPECT_EQ(screen.Cycle().RaceClock().Value(), 87);
}

// A race played on from a kept lesson whose places all hold that lesson's answers, asked its second question and
// standing at its third's Get Ready: the statistics from the teacher's menu listed all six places and counted their
// answers. They list and count the two the race asked.
TEST_F(RaceScreenTest, TheStatisticsOfARacePlayedOnListTheQuestionsItAsked) {
    GameState race = RacePlayedOn(2);
    race.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    workspace_.CurrentGame = std::make_unique<Game>(ReadActivityText(WriteActivityText(race)).Game.value());
    ProgramPlay play(workspace_);
    auto* screen = play.Shown<RaceScreen>();
    ASSERT_NE(screen, nullptr);
    PlayQuestionRight(screen);
    ASSERT_EQ(workspace_.CurrentGame->CurrentIndex(), 3);
    ASSERT_EQ(screen->Cycle().State(), RaceCycle::GetReady);
    int rows = -1;
    {
        TeacherScript teacher;
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Key6});
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Down, ResponderKey::Enter});
        teacher.Then(u"QuestionResults"_qs, {}, [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* results = qobject_cast<QuestionResultsWindow*>(window); results && results->isVisible()) {
                    rows = 0;
                    for (int row = 0; row < QuestionResultsWindow::kRows; ++row)
                        rows += results->Row(row).isHidden() ? 0 : 1;
                    Screenshot(*results, u"race-played-on-results"_qs);
                    std::ignore = results->TakePress({.Keypad = 0, .Key = ResponderKey::Clear});
                }
        });
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Up, ResponderKey::Enter});
        LastSaid() = screen->TakePress({.Keypad = 0, .Key = ResponderKey::Question});
        Run(500);
    }
    EXPECT_EQ(rows, 2) << "the places to come, which hold the kept lesson's answers, were never asked";
    EXPECT_EQ(screen->Cycle().State(), RaceCycle::GetReady);
    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    ExpectMessage(u"record its results to the gradebook?"_qs, u"No"_qs);
    play.host.close();
}

TEST_F(RaceScreenTest, AQuestionOpenedFromTheResultsAfterTheRaceIsReviewedUntilTheNextTeacherKeyWhichGoesBackToThem) {
    GameState race = FreshRace();
    race.AsSequence()->Versions[0].Entries.resize(2);
    workspace_.CurrentGame = std::make_unique<Game>(std::move(race));
    ProgramPlay play(workspace_);
    auto* screen = play.Shown<RaceScreen>();
    ASSERT_NE(screen, nullptr);
    {
        // After the last run the statistics come: Question Results, the first question, Enter; the results close half
        // a second later.
        TeacherScript teacher;
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Down, ResponderKey::Enter});
        teacher.Then(u"QuestionResults"_qs, {ResponderKey::Enter}, [this] { time_.Advance(500); });
        for (int question = 1; question <= 2 && play.chosen.empty() && !screen->Cycle().Reviewing(); ++question) {
            LastSaid() = screen->TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
            for (int keypad = 1; keypad <= 4; ++keypad)
                LastSaid() = screen->TakePress({.Keypad = keypad, .Key = *DigitKey(screen->Cycle().CorrectPosition())});
            LastSaid() = screen->TakePress({.Keypad = 0, .Key = ResponderKey::Right});
            LastSaid() = screen->TakePress({.Keypad = 0, .Key = ResponderKey::Right});
            Run(8000);
        }
    }
    ASSERT_TRUE(screen->Cycle().Reviewing());
    EXPECT_TRUE(play.chosen.empty()) << "the screen stays on the question under review";
    EXPECT_EQ(workspace_.CurrentGame->State().AsSequence()->Current, 1);
    EXPECT_TRUE(screen->CloseButton().isHidden());
    {
        // The strip shows who answered the question under review: each of the four answered it.
        const auto& strip = *screen->findChild<StatusBar*>(u"StatusBar"_qs);
        for (int keypad = 1; keypad <= 4; ++keypad) {
            const QRect cell = strip.CellRect(keypad);
            EXPECT_EQ(strip.Surface().pixelColor(cell.center().x(), cell.bottom() - 3), QColor(Qt::white)) << keypad;
        }
    }
    Screenshot(*screen, u"race-review"_qs);
    {
        // One Clear closed the review and the question results both, so that the next ended the statistics: the
        // teacher is back in the results, and their Clear goes back to the menu.
        TeacherScript teacher;
        teacher.Then(u"QuestionResults"_qs, {ResponderKey::Clear});
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Up, ResponderKey::Enter});
        ExpectMessage(u"record its results to the gradebook?"_qs, u"No"_qs);
        LastSaid() = screen->TakePress({.Keypad = 0, .Key = ResponderKey::Clear});
        EXPECT_TRUE(LastSaid()->IsActed());
        Run(500);
    }
    EXPECT_THAT(play.chosen, testing::ElementsAre(Screen::MainMenu));
    play.host.close();
}

// A race resumed from an activity that an older build kept, whose first place names the question under which problems
// made for a game were kept only until the next one: by now that question holds another problem.
TEST_F(RaceScreenTest, APlaceWhoseProblemWasNotKeptIsNeitherAskedNorScoredNorShownAgainOnReview) {
    (void)CreateGeneratedQuestion(
        *workspace_.Course(), MathActivityId(1),
        {.Question = u"What is 9 - 5?"_qs, .Answers = {u"5"_qs, u"6"_qs, u"7"_qs, u"4"_qs}, .CorrectAnswer = 4}, 63,
        kUserMadeIdRange, kImpromptuQuestionId);
    GameState race = FreshRace();
    race.AsSequence()->Versions[0].Entries.resize(2);
    race.AsSequence()->Versions[0].Entries[0].Id = kImpromptuQuestionId;
    ActivityTextResult resumed = ReadActivityText(WriteActivityText(race));
    ASSERT_TRUE(resumed.Game);
    workspace_.CurrentGame = std::make_unique<Game>(std::move(*resumed.Game));
    ProgramPlay play(workspace_);
    auto* screen = play.Shown<RaceScreen>();
    ASSERT_NE(screen, nullptr);
    const Game& game = *workspace_.CurrentGame;
    const auto shown = [screen] { return screen->HostQuestionPanel()->Text().toPlainText().toStdString(); };
    // The font the class reads the panel's first letters in: the notice reads as the questions do.
    const auto family = [screen] {
        QTextCursor cursor(screen->HostQuestionPanel()->Text().document());
        cursor.movePosition(QTextCursor::NextCharacter);
        return QFontInfo(cursor.charFormat().font()).family();
    };
    const auto screenshots = [&play](const QString& name) {
        for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
            play.host.resize(size);
            QCoreApplication::processEvents();
            Screenshot(play.host, u"race-%1-%2x%3"_qs.arg(name).arg(size.width()).arg(size.height()));
        }
        play.host.resize(1024, 768);
        QCoreApplication::processEvents();
    };

    // The lost problem is not asked again: the notice stands in its place, no press is taken, no answer is claimed.
    EXPECT_THAT(shown(), testing::HasSubstr("was not kept"));
    EXPECT_THAT(shown(), testing::Not(testing::HasSubstr("9 - 5")));
    LastSaid() = screen->TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
    LastSaid() = screen->TakePress({.Keypad = 1, .Key = ResponderKey::Key4});
    EXPECT_EQ(game.Current()->ResponseOf(1).Answer, 0);
    EXPECT_THAT(shown(), testing::HasSubstr("was not kept"));
    const QString noticesFamily = family();
    screenshots(u"not-kept"_qs);
    // Going on runs no race: nobody scores there.
    LastSaid() = screen->TakePress({.Keypad = 0, .Key = ResponderKey::Right});
    Run(3000);
    EXPECT_EQ(game.CurrentIndex(), 2);
    EXPECT_EQ(game.State().Teams[0].Score, 0);
    EXPECT_EQ(game.State().Teams[1].Score, 0);
    EXPECT_THAT(shown(), testing::Not(testing::HasSubstr("was not kept")));
    EXPECT_EQ(noticesFamily, family());

    // After the last question, the statistics open the first question again for review: still the notice.
    {
        TeacherScript teacher;
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Down, ResponderKey::Enter});
        teacher.Then(u"QuestionResults"_qs, {ResponderKey::Enter}, [this] { time_.Advance(500); });
        LastSaid() = screen->TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
        for (int keypad = 1; keypad <= 4; ++keypad)
            LastSaid() = screen->TakePress({.Keypad = keypad, .Key = *DigitKey(screen->Cycle().CorrectPosition())});
        LastSaid() = screen->TakePress({.Keypad = 0, .Key = ResponderKey::Right});
        LastSaid() = screen->TakePress({.Keypad = 0, .Key = ResponderKey::Right});
        Run(8000);
    }
    ASSERT_TRUE(screen->Cycle().Reviewing());
    EXPECT_EQ(game.CurrentIndex(), 1);
    EXPECT_THAT(shown(), testing::HasSubstr("was not kept"));
    EXPECT_THAT(shown(), testing::Not(testing::HasSubstr("9 - 5")));
    EXPECT_EQ(family(), noticesFamily);
    screenshots(u"review-not-kept"_qs);
    {
        TeacherScript teacher;
        teacher.Then(u"QuestionResults"_qs, {ResponderKey::Clear});
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Up, ResponderKey::Enter});
        ExpectMessage(u"record its results to the gradebook?"_qs, u"No"_qs);
        LastSaid() = screen->TakePress({.Keypad = 0, .Key = ResponderKey::Right});
        Run(500);
    }
    EXPECT_THAT(play.chosen, testing::ElementsAre(Screen::MainMenu));
    play.host.close();
}

}  // namespace

namespace {

// What the class sees stays what it takes: while the teacher menu's Wand Guide or Statistics stands over an open
// question, the students' answers handed on to the race count, and only the teacher's keys wait for the window.
// Under the teacher menu the class's answers were refused with "LOCKED" on screen, under the statistics it opened they
// were taken: every window the menu opens locks the class as the menu does, and says so, while the question is read as
// well as while it is answered.
TEST_F(RaceScreenTest, TheMenuAndEveryWindowItOpensLockTheClassAndSaySo) {
    for (const bool answering : {true, false})
        for (const QString& item : {u"Wand Guide"_qs, u"View Statistics"_qs, u"Open Volume Controls"_qs, u"Close"_qs}) {
            SCOPED_TRACE(item.toStdString() + (answering ? " while the class answers" : " while the question is read"));
            RaceScreen::Calls calls = NotingCalls();
            std::vector<PressResult> said;
            bool lockShown = false;
            std::optional<TeachersWindows> windows;
            const auto underneath = [this, &said, &lockShown, &windows] {
                // The class still reads the question, and is told why its answers wait.
                EXPECT_TRUE(Child(*screen_, u"vseQuestBorder"_qs).isVisible());
                lockShown = Child(*screen_, u"lblLock"_qs).isVisible();
                Screenshot(*screen_, u"race-locked-under-a-window"_qs);
                WandGuideWindow guide({.TeacherKeypad = 0, .Beneath = screen_.get()});
                said.push_back(windows->GivenUnder(guide, {.Port = 0, .Keypad = 2, .Key = ResponderKey::Key3}));
                said.push_back(screen_->TakePress({.Port = 0, .Keypad = 0, .Key = ResponderKey::Right}));
            };
            calls.ShowMenu = [item, &underneath](const std::vector<QMenuItem>& items) {
                if (item == u"Close"_qs)
                    underneath();
                for (std::size_t i = 0; i < items.size(); ++i)
                    if (items[i].Caption == item)
                        return static_cast<int>(i) + 1;
                return 0;
            };
            calls.ShowGuide = underneath;
            calls.OpenVolumeControls = underneath;
            calls.ShowStatistics = [&underneath] {
                underneath();
                return false;
            };
            RaceScreen& screen = StartScreen(FreshRace(), std::move(calls));
            windows.emplace(fixture_.Hub(), screen);
            const RaceCycle::Step step = answering ? RaceCycle::Answering : RaceCycle::GetReady;
            if (answering)
                Press(0, ResponderKey::Enter);
            ASSERT_EQ(screen.Cycle().State(), step);
            EXPECT_FALSE(Child(screen, u"lblLock"_qs).isVisible()) << "a question read needs no word of the lock";
            Press(0, ResponderKey::Question);
            EXPECT_TRUE(LastSaid()->IsActed()) << "closing the window tells of the menu's key, not of a key given "
                                                  "while it stood: "
                                               << testing::PrintToString(*LastSaid());
            EXPECT_TRUE(lockShown);
            ASSERT_EQ(said.size(), 2u);
            EXPECT_EQ(said[0].Reason(), u"the teacher's window over the race locks the answers"_qs);
            EXPECT_EQ(workspace_.CurrentGame->Current()->ResponseOf(2).Answer, 0);
            EXPECT_EQ(said[1], PressResult::Refused(u"the teacher menu stands over the race"_qs));
            EXPECT_EQ(screen.Cycle().State(), step) << "the teacher's key waits for the window";
            // Once the teacher is back, the race is as it was: open again, or read.
            EXPECT_FALSE(Child(screen, u"lblLock"_qs).isVisible());
            Press(2, ResponderKey::Key3);
            EXPECT_EQ(workspace_.CurrentGame->Current()->ResponseOf(2).Answer, answering ? 3 : 0);
            EXPECT_EQ(workspace_.Locks.Holds(), 0);
        }
}

// The statistics' windows and the wand guide, opened from the teacher menu over an open question, hand the students'
// answers on to the race under them.
// The race's clock stands still while the teacher's menu and the windows it opens stand over the race, in every step.
TEST_F(RaceScreenTest, TheRaceClockStandsStillUnderTheTeachersMenuAndItsWindows) {
    for (const QString& item : {u"Wand Guide"_qs, u"View Statistics"_qs, u"Open Volume Controls"_qs}) {
        SCOPED_TRACE(item.toStdString());
        GameState game = FreshRace();
        game.Options.Set(Opt::VictoryCondition, OptionValue::Integer(0));
        game.Options.Set(Opt::VictoryValue, OptionValue::Integer(5));
        RaceScreen::Calls calls = NotingCalls();
        const auto standing = [this] { Run(4000); };
        calls.ShowStatistics = [this, standing] {
            // Between two windows of the statistics nothing of the teacher's stands on top for a moment, and the kit
            // gives its hold on the clocks back: the menu's own lock still stands them.
            screen_->Cycle().HoldClocks(ClockHold::TeacherWindow, true);
            screen_->Cycle().HoldClocks(ClockHold::TeacherWindow, false);
            standing();
            return false;
        };
        calls.ShowGuide = standing;
        calls.OpenVolumeControls = standing;
        calls.ShowMenu = [this, item](const std::vector<QMenuItem>& items) {
            menus_.push_back(items);
            Run(4000);
            for (std::size_t i = 0; i < items.size(); ++i)
                if (items[i].Caption == item)
                    return static_cast<int>(i) + 1;
            return 0;
        };
        RaceScreen& screen = StartScreen(std::move(game), std::move(calls));
        for (const RaceCycle::Step step : {RaceCycle::GetReady, RaceCycle::Answering}) {
            if (step == RaceCycle::Answering)
                Press(0, ResponderKey::Enter);
            ASSERT_EQ(screen.Cycle().State(), step);
            Run(2000);
            const int before = screen.Cycle().RaceClock().Value();
            Press(0, ResponderKey::Question);
            EXPECT_EQ(screen.Cycle().RaceClock().Value(), before) << "8 seconds under the menu and its window";
            Run(2000);
            EXPECT_EQ(screen.Cycle().RaceClock().Value(), before - 2) << "the clock runs on once they have gone";
        }
    }
}

// The race clock reached 0 in the second question's Get Ready: the race ran a lap for it and its header named it.
TEST_F(RaceScreenTest, TimeUpBeforeAQuestionIsAskedEndsTheRaceAtTheQuestionBefore) {
    GameState race = FreshRace();
    race.Options.Set(Opt::VictoryCondition, OptionValue::Integer(0));
    race.Options.Set(Opt::VictoryValue, OptionValue::Integer(1));
    RaceScreen::Calls calls = NotingCalls();
    QString header;
    calls.ShowStatistics = [&] {
        header = Child(*screen_, u"lblQuestCount"_qs).property("text").toString();
        Screenshot(*screen_, u"race-time-up-before-the-question"_qs);
        return false;
    };
    RaceScreen& screen = StartScreen(std::move(race), std::move(calls));
    ExpectMessage(u"record its results to the gradebook?"_qs, u"No"_qs);
    PlayQuestionRight();
    ASSERT_EQ(screen.Cycle().State(), RaceCycle::GetReady);
    ASSERT_EQ(workspace_.CurrentGame->CurrentIndex(), 2);
    Run(60000);
    EXPECT_EQ(header, u"Question 1 of 6"_qs);
    for (const Team& team : workspace_.CurrentGame->State().Teams)
        EXPECT_EQ(team.Score, 100) << "only the question asked is scored";
}

// A race played on from a kept lesson, whose next place came with answers, closed at that place's Get Ready and its
// results recorded: the answers it came with counted that place as asked, so the session named it and the header kept
// it.
TEST_F(RaceScreenTest, ClosedAtTheGetReadyOfAPlaceThatCameWithAnswersRecordsTheQuestionsAsked) {
    GameState race = RacePlayedOn(1);
    RaceScreen::Calls calls = NotingCalls();
    calls.SaveSession = [this] { SaveSessionNow(workspace_, *workspace_.Course(), *workspace_.CurrentGame); };
    RaceScreen& screen = StartScreen(std::move(race), std::move(calls));
    PlayQuestionRight();
    ASSERT_EQ(screen.Cycle().State(), RaceCycle::GetReady);
    ASSERT_EQ(workspace_.CurrentGame->CurrentIndex(), 2);
    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    ExpectMessage(u"record its results to the gradebook?"_qs, u"Yes"_qs);
    ExpectMessage(u"Activity saved!"_qs, u"OK"_qs);
    screen.CloseClicked();
    EXPECT_EQ(Child(screen, u"lblQuestCount"_qs).property("text").toString(), u"Question 1 of 6"_qs);
    const std::vector<std::map<StudentId, int>> sessions = RecordedSessions();
    ASSERT_EQ(sessions.size(), 1U);
    EXPECT_EQ(sessions[0].at(StudentId(1001)), 1) << "the question asked, and not the one that came with answers";
}

// Closed at the Get Ready of its second question, the race ends at the first: the header said so only once its
// session was recorded, and read "Question 2" under the questions before. It names the last question asked under
// every question of the close, and Cancel gives the place on show its own back.
TEST_F(RaceScreenTest, ClosedBeforeItsNextQuestionIsAskedTheHeaderNamesTheLastOneAskedAtEveryStep) {
    GameState race = FreshRace();
    race.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
    RaceScreen::Calls calls = NotingCalls();
    calls.SaveSession = [this] { SaveSessionNow(workspace_, *workspace_.Course(), *workspace_.CurrentGame); };
    RaceScreen& screen = StartScreen(std::move(race), std::move(calls));
    const auto header = [this] { return Child(*screen_, u"lblQuestCount"_qs).property("text").toString(); };
    PlayQuestionRight();
    ASSERT_EQ(screen.Cycle().State(), RaceCycle::GetReady);
    ASSERT_EQ(header(), u"Question 2 of 6"_qs);
    std::vector<QString> underTheBoxes;
    const auto answer = [&](const QString& button) {
        ExpectModal(u"frmMsgBox"_qs, [&, button](QWidget& box) {
            underTheBoxes.push_back(header());
            for (QPushButton* each : box.findChildren<QPushButton*>())
                if (each->text().remove(u'&') == button)
                    return each->click();
        });
    };
    answer(u"Cancel"_qs);
    screen.CloseClicked();
    ASSERT_FALSE(screen.IsClosed());
    EXPECT_EQ(header(), u"Question 2 of 6"_qs) << "the race goes on at the place on show";
    answer(u"No"_qs);  // not kept to resume
    answer(u"No"_qs);  // nor its results recorded
    screen.CloseClicked();
    ASSERT_TRUE(screen.IsClosed());
    EXPECT_THAT(underTheBoxes, testing::Each(u"Question 1 of 6"_qs));
    EXPECT_EQ(underTheBoxes.size(), 3U);

    // Closed before its first question was asked, the race names none.
    underTheBoxes.clear();
    next_.clear();
    RaceScreen& first = StartScreen(FreshRace(), NotingCalls());
    ASSERT_EQ(first.Cycle().State(), RaceCycle::GetReady);
    answer(u"No"_qs);
    first.CloseClicked();
    EXPECT_THAT(underTheBoxes, testing::ElementsAre(QString())) << "no \"Question 0 of 6\"";
}

// Ended by the teacher at any moment of its second question, the race counts what the class was asked: the header,
// the statistics and the recorded session name the same questions, the one on show only once answering opened there.
// From the menu while a question stands, by the close button while the cars run, the last lap too.
TEST_F(RaceScreenTest, EndedAtAnyMomentTheRaceCountsOnlyTheQuestionsAsked) {
    /// Where the second question stands as the teacher ends the race; 0 for the cars' run after it.
    struct Case {
        const char* Moment;
        int Step;
        bool Answered;
        int Asked;
    };
    constexpr int kRun = 0;
    const std::vector<Case> cases{
        {"get ready", RaceCycle::GetReady, false, 1},
        {"get set", RaceCycle::GetSet, false, 1},
        {"answering, nobody answered yet", RaceCycle::Answering, false, 2},
        {"answering", RaceCycle::Answering, true, 2},
        {"answering closed", RaceCycle::Closed, true, 2},
        {"answering closed, nobody answered", RaceCycle::Closed, false, 2},
        {"its answer shown", RaceCycle::AnswerShown, false, 2},
        {"the run of the cars", kRun, true, 2},
        {"the last lap", kRun, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Moment);
        const int count = std::string(c.Moment) == "the last lap" ? 2 : 3;
        GameState race = FreshRace();
        race.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
        race.AsSequence()->Versions[0].Entries.resize(count);
        RaceScreen::Calls calls = NotingCalls();
        calls.SaveSession = [this] { SaveSessionNow(workspace_, *workspace_.Course(), *workspace_.CurrentGame); };
        calls.ShowStatistics = [] { return false; };
        calls.ShowMenu = [](const std::vector<QMenuItem>& items) {
            for (std::size_t i = 0; i < items.size(); ++i)
                if (items[i].Caption == u"End Race"_qs)
                    return static_cast<int>(i) + 1;
            return 0;
        };
        const size_t before = workspace_.Course()->TableOf<SessionRow>().Rows().ToVector().size();
        RaceScreen& screen = StartScreen(std::move(race), std::move(calls));
        PlayQuestionRight();
        ASSERT_EQ(workspace_.CurrentGame->CurrentIndex(), 2);
        // The second question's answers come one by one, so that Get Set stands.
        workspace_.CurrentGame->SetOption(Opt::AnswersOneByOne, OptionValue::Boolean(true));
        const RaceCycle& cycle = screen.Cycle();
        const int target = c.Step == kRun ? RaceCycle::AnswerShown : c.Step;
        while (cycle.State() < std::min(target, int(RaceCycle::Answering)))
            Press(0, ResponderKey::Right);
        if (c.Answered)
            for (int keypad = 1; keypad <= 4; ++keypad)
                Press(keypad, *DigitKey(cycle.CorrectPosition()));
        if (target == RaceCycle::Closed)
            Press(0, ResponderKey::Down);
        while (cycle.State() < target)
            Press(0, ResponderKey::Right);
        if (c.Step == kRun)
            Press(0, ResponderKey::Right);
        ASSERT_EQ(cycle.State(), target);
        ASSERT_EQ(cycle.CarsDriving(), c.Step == kRun);
        // The last lap is run for a race already over: there is nothing to resume.
        if (count == 3)
            ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
        ExpectMessage(u"record its results to the gradebook?"_qs, u"Yes"_qs);
        ExpectMessage(u"Activity saved!"_qs, u"OK"_qs);
        // While the cars run the menu waits; the close button stands.
        if (c.Step == kRun)
            screen.CloseClicked();
        else
            Press(0, ResponderKey::Question);
        ASSERT_THAT(next_, testing::ElementsAre(Screen::MainMenu));
        next_.clear();
        EXPECT_EQ(Child(screen, u"lblQuestCount"_qs).property("text").toString(),
                  u"Question %1 of %2"_qs.arg(c.Asked).arg(count));
        EXPECT_EQ(cycle.QuestionsAsked(), c.Asked) << "the statistics' count";
        ASSERT_EQ(workspace_.Course()->TableOf<SessionRow>().Rows().ToVector().size(), before + 1);
        // A question asked that nobody answered counts against each student, in the gradebook as in the statistics.
        EXPECT_EQ(QuestionsOfTheLastSession(), c.Asked) << "questions recorded";
        for (const Team& team : workspace_.CurrentGame->State().Teams)
            EXPECT_EQ(team.Score, c.Step == kRun ? 200 : 100) << "scored only the questions run";
    }
}

// At one keyboard the teacher's "?" did nothing; it is the teacher's menu key there as on the remote.
TEST_F(RaceScreenTest, AtOneKeyboardTheQuestionMarkOpensTheTeachersMenu) {
    RaceScreen& screen = Open(FreshRace());
    Press(0, ResponderKey::Enter);
    ASSERT_EQ(screen.Cycle().State(), RaceCycle::Answering);
    LastSaid() = screen.TakePress({.Keypad = 0, .Key = ResponderKey::Question, .Source = PressSource::Keyboard});
    EXPECT_TRUE(LastSaid()->IsActed()) << testing::PrintToString(*LastSaid());
    ASSERT_EQ(menus_.size(), 1u);
    EXPECT_EQ(menus_.front().back().Caption, u"Close"_qs);
    EXPECT_EQ(screen.Cycle().State(), RaceCycle::Answering);
    EXPECT_EQ(workspace_.Locks.Holds(), 0);
}

// The keyboard is keypad 0, which no student holds: the teacher's while his remote has number 0. With another number
// its keys are refused, with why, and change nothing; his remote's keys and the students' go on as ever.
TEST_F(RaceScreenTest, TheKeyboardIsTheTeachersOnlyWhileHisRemoteIsZero) {
    const DebugLogFile log;
    ResponderHub& hub = fixture_.Hub();
    const auto keypadBack = qScopeGuard([&hub] { hub.SetTeacherKeypad(0); });
    const auto type = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : QApplication::activeWindow(), key, modifiers);
        QCoreApplication::processEvents();
    };
    for (const int teacher : {0, 7}) {
        SCOPED_TRACE(testing::Message() << "the teacher's remote is number " << teacher);
        hub.SetTeacherKeypad(teacher);
        RaceScreen& screen = Open(FreshRace());
        const std::size_t menus = menus_.size();
        const auto before = screen.Cycle().State();
        type(Qt::Key_Return);
        if (teacher == 0) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return screen.Cycle().State() == RaceCycle::Answering; }, 2000));
            type(Qt::Key_Question, Qt::ShiftModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return menus_.size() == menus + 1; }, 2000)) << "the menu opened";
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0; }, 2000));
        EXPECT_EQ(screen.Cycle().State(), before);
        EXPECT_THAT(log.LastLineWith(u"Input: Wand = 0"_qs).toStdString(),
                    testing::AllOf(testing::HasSubstr("Refused Input"),
                                   testing::HasSubstr("the teacher's remote is number 7: it answers for nobody")));
        // His remote's keys are his, and a student's answer is taken.
        Press(7, ResponderKey::Enter);
        ASSERT_EQ(screen.Cycle().State(), RaceCycle::Answering);
        type(Qt::Key_Question, Qt::ShiftModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0; }, 2000));
        EXPECT_EQ(menus_.size(), menus) << "the keyboard's \"?\" opened no menu";
        Press(3, *DigitKey(screen.Cycle().CorrectPosition()));
        EXPECT_TRUE(LastSaid()->IsActed()) << testing::PrintToString(*LastSaid());
        Press(7, ResponderKey::Right);
        EXPECT_EQ(screen.Cycle().State(), RaceCycle::AnswerShown);
        type(Qt::Key_Down);
        ASSERT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0; }, 2000));
        EXPECT_NE(Child<StatusBar>(screen, u"StatusBar"_qs).GetCurrentBottom(), StatusBar::Shares)
            << "the keyboard's Down leaves the strip as it was";
    }
}

// The race asked the keyboard for its digits and arrows alone, so Tab moved the focus into the question's text, where
// F5 and "," were then logged as acted on it; Shift+Tab, which had no code of its own, was logged as acted on the race.
// Every key comes to the race now, which refuses those it has no use for with why: the focus stays on the race, whose
// keys go on working. With no on-screen remote to show, the developers' key is refused, where it said that it acted.
TEST_F(RaceScreenTest, KeysTheRaceHasNoUseForAreRefusedByItAndLeaveTheFocusWhereItWas) {
    const DebugLogFile log;
    ResponderHub& hub = fixture_.Hub();
    RaceScreen& screen = Open(FreshRace());
    const auto type = [&hub](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : QApplication::activeWindow(), key, modifiers);
        ASSERT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0 && hub.AtRest(); }, 2000));
    };
    QWidget* focus = QApplication::focusWidget();
    const struct {
        Qt::Key Key;
        const char* Name;
        Qt::KeyboardModifiers Modifiers = {};
    } keys[] = {{Qt::Key_Tab, "(Tab)"},
                {Qt::Key_Backtab, "(Shift+Tab)", Qt::ShiftModifier},
                {Qt::Key_F5, "(F5)"},
                {Qt::Key_Comma, "(,)"}};
    for (const auto& [key, name, modifiers] : keys) {
        SCOPED_TRACE(name);
        type(key, modifiers);
        EXPECT_EQ(QApplication::focusWidget(), focus);
        EXPECT_THAT(log.LastLineWith(QString::fromLatin1(name)).toStdString(),
                    testing::HasSubstr("Refused Input: Wand = 0, Key = 0 " + std::string(name) +
                                       " by frmRacingGame, a key of the keyboard that the race does not use"));
    }
    EXPECT_EQ(screen.Cycle().State(), RaceCycle::GetReady);
    // Esc is the teacher's Clear, as on the windows over the race: it has no use while a question is read.
    type(Qt::Key_Escape);
    EXPECT_THAT(log.LastLineWith(u"(Esc)"_qs).toStdString(),
                testing::HasSubstr("by frmRacingGame, the key has no use in this step"));
    type(Qt::Key_Return);
    EXPECT_EQ(screen.Cycle().State(), RaceCycle::Answering);
    EXPECT_EQ(screen.Cycle().TakeHiddenKey(RaceCycle::HiddenKey::OnScreenRemote),
              PressResult::Refused(u"there is no on-screen remote: No Wand was chosen as the program started"_qs));
}

// The program's screen takes the kit's holds: a receiver lost in a timed question stands the question's clock, and
// the class on the others goes on answering it.
TEST_F(RaceScreenTest, ALostReceiverStandsTheRacesClocksUntilItIsBack) {
    GameState race = FreshRace();
    race.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
    workspace_.CurrentGame = std::make_unique<Game>(std::move(race));
    ProgramPlay play(workspace_);
    auto* screen = play.Shown<RaceScreen>();
    ASSERT_NE(screen, nullptr);
    for (int waited = 0; waited < 600 && screen->Cycle().State() != RaceCycle::Answering; ++waited)
        Run(100);
    ASSERT_EQ(screen->Cycle().State(), RaceCycle::Answering);
    ASSERT_TRUE(screen->Hooks().HoldClocks);
    screen->Hooks().HoldClocks(ClockHold::RespondersLost, true);
    const int left = screen->Cycle().StepClock().Value();
    Run(29000);
    EXPECT_EQ(screen->Cycle().State(), RaceCycle::Answering);
    EXPECT_EQ(screen->Cycle().StepClock().Value(), left);
    LastSaid() = screen->TakePress({.Keypad = 3, .Key = ResponderKey::Key2});
    EXPECT_TRUE(LastSaid()->IsActed()) << testing::PrintToString(*LastSaid());
    screen->Hooks().HoldClocks(ClockHold::RespondersLost, false);
    Run(1000);
    EXPECT_EQ(screen->Cycle().StepClock().Value(), left - 10) << "the clock runs on from where it stood";
    EXPECT_EQ(workspace_.CurrentGame->Current()->ResponseOf(3).Answer, 2);
}

TEST_F(RaceScreenTest, TheStatisticsAndTheGuideHandTheStudentsAnswersToTheOpenQuestion) {
    RaceScreen& screen = Open(FreshRace());
    Game& game = *workspace_.CurrentGame;
    Press(0, ResponderKey::Enter);
    ASSERT_EQ(screen.Cycle().State(), RaceCycle::Answering);
    TeachersWindows windows(fixture_.Hub(), screen);
    QuestionResultsWindow results(*workspace_.Course(), game, 0, nullptr, &screen);
    results.setWindowFlag(Qt::Window);
    EXPECT_EQ(windows.GivenUnder(results, {.Port = 0, .Keypad = 1, .Key = ResponderKey::Key2}), PressResult::Acted());
    WandGuideWindow guide({.TeacherKeypad = 0, .Beneath = &screen});
    EXPECT_EQ(windows.GivenUnder(guide, {.Port = 0, .Keypad = 2, .Key = ResponderKey::Key3}), PressResult::Acted());
    EXPECT_EQ(game.Current()->ResponseOf(1).Answer, 2);
    EXPECT_EQ(game.Current()->ResponseOf(2).Answer, 3);
}

}  // namespace

// The responders' strip shows the class's cells with the answer share whole beside them; a race without a responder
// in use, played from the teacher's remote alone, shows no empty black band with a lone share box in its corner.
TEST_F(RaceScreenTest, TheStripShowsTheCellsAndTheShareWholeOrNothing) {
    for (const bool withClass : {true, false}) {
        SCOPED_TRACE(withClass);
        GameState game = FreshRace();
        if (!withClass) {
            for (Team& team : game.Teams)
                team.Keypads.clear();
            for (ResponderSlot& slot : game.Slots)
                slot.Student = StudentId();
        }
        RaceScreen& screen = Open(std::move(game));
        Press(0, ResponderKey::Enter);
        Press(0, ResponderKey::Enter);
        for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
            screen.resize(size);
            QCoreApplication::processEvents();
            Screenshot(screen, u"race-strip-%1-%2x%3"_qs.arg(withClass).arg(size.width()).arg(size.height()));
            StatusBar& strip = screen.Responders();
            ASSERT_EQ(strip.isVisible(), withClass) << size.width();
            if (!withClass)
                continue;
            // The share's box as drawn, in the strip's pixels, stands inside the strip.
            const QRect cells = strip.ShownCells();
            const double scale = double(cells.width()) / strip.Surface().width();
            const QRect share = strip.AnswerShareRect();
            const QRect drawn(cells.topLeft() + (QPointF(share.topLeft()) * scale).toPoint(),
                              (QSizeF(share.size()) * scale).toSize());
            EXPECT_TRUE(strip.rect().contains(drawn)) << size.width();
        }
        screen_.reset();
    }
}

// The race opens with the responders staying lit when the teacher last chose so, in any game.
TEST_F(RaceScreenTest, TheRaceOpensWithTheRespondersStayLitSetting) {
    for (const bool stayLit : {true, false}) {
        const QString file = GameSettingsFile(workspace_.Home);
        IniFile ini = IniFile::Load(file);
        SetRespondersStayLit(ini, stayLit);
        ini.Save(file);
        RaceScreen& screen = Open(FreshRace());
        EXPECT_EQ(screen.Responders().FlashStatusStayIsSet(), stayLit);
    }
}

// With a few students the cells spread along the strip, and the box that counts who has not answered stands at their
// end: shaped and placed as one more cell, its count read as a second cell of the last student's number.
TEST_F(RaceScreenTest, TheCountOfWhoHasNotAnsweredReadsAsNoCellsNumber) {
    GameState game = FreshRace();
    for (int keypad = 5; keypad <= 6; ++keypad) {
        game.Teams[keypad % 2].Keypads.push_back(keypad);
        game.Slots[keypad - 1].Student = StudentId(1000 + keypad);
    }
    RaceScreen& screen = Open(std::move(game));
    Press(0, ResponderKey::Enter);
    Press(0, ResponderKey::Minus);
    const StatusBar& strip = screen.Responders();
    ASSERT_TRUE(strip.OmitStatusShown());
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        screen_->resize(size);
        QCoreApplication::processEvents();
        Screenshot(*screen_, u"race-six-not-answered-%1x%2"_qs.arg(size.width()).arg(size.height()));
        const QRect last = strip.CellRect(6);
        const QRect count = strip.AnswerShareRect();
        EXPECT_GE(count.width(), 2 * last.width()) << size.width();
        EXPECT_GE(count.left() - last.right(), last.width()) << size.width();
        EXPECT_TRUE(QRect(QPoint(), strip.Surface().size()).contains(count)) << size.width();
    }
}

// Once the correct answer is on show, Enter only marks who has not answered, as the minus does at every step: where
// the strip would show nothing new, as before anyone may answer, when every student has, or just after the marking,
// the key is refused with why, and the teacher's device does not offer it.
TEST_F(RaceScreenTest, EnterOnTheAnswerShownAndTheMinusActOnlyWhereTheyMarkWhoHasNotAnswered) {
    RaceScreen& screen = Open(FreshRace());
    const RaceCycle& cycle = screen.Cycle();
    const auto expectRefused = [&](ResponderKey key, const QString& reason) {
        const int state = cycle.State();
        Press(0, key);
        EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Refused) << ResponderKeyName(key).toStdString();
        EXPECT_EQ(LastSaid()->Reason(), reason);
        EXPECT_FALSE(cycle.TeacherMenuOffers(key)) << ResponderKeyName(key).toStdString();
        EXPECT_EQ(cycle.State(), state);
    };
    expectRefused(ResponderKey::Minus, u"the class may not answer yet"_qs);
    // Every student answers the first question.
    Press(0, ResponderKey::Enter);
    for (int keypad = 1; keypad <= 4; ++keypad)
        Press(keypad, *DigitKey(cycle.CorrectPosition()));
    Run(3000);
    // The Enter that shows the answer marks who has not answered too: nobody, shown for a while.
    Press(0, ResponderKey::Enter);
    ASSERT_EQ(cycle.State(), RaceCycle::AnswerShown);
    Run(1000);
    ASSERT_TRUE(screen.Responders().OmitStatusShown());
    expectRefused(ResponderKey::Enter, u"the correct answer is on show already, and every student has answered"_qs);
    expectRefused(ResponderKey::Minus, u"every student has answered"_qs);
    Press(0, ResponderKey::Right);
    Run(8000);
    ASSERT_EQ(cycle.State(), RaceCycle::GetReady);
    ASSERT_EQ(workspace_.CurrentGame->CurrentIndex(), 2);
    // Three of four answer the second: once the marking of the Enter that showed the answer is gone, Enter marks the
    // fourth again, once.
    Press(0, ResponderKey::Enter);
    for (int keypad = 1; keypad <= 3; ++keypad)
        Press(keypad, *DigitKey(cycle.CorrectPosition()));
    Run(3000);
    Press(0, ResponderKey::Enter);
    ASSERT_EQ(cycle.State(), RaceCycle::AnswerShown);
    Run(8000);
    ASSERT_FALSE(screen.Responders().OmitStatusShown());
    EXPECT_TRUE(cycle.TeacherMenuOffers(ResponderKey::Enter));
    Press(0, ResponderKey::Enter);
    EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Acted);
    EXPECT_TRUE(screen.Responders().OmitStatusShown());
    expectRefused(ResponderKey::Enter,
                  u"the correct answer is on show already, and who has not answered was shown in this very moment"_qs);
}

namespace {

/// Whether answer `n` stands marked right on the panel: in the box over it, or by its own letters, green and bold, over
/// its answer bar.
bool MarkedRight(const QuestionPanel& panel, int n) {
    QTextDocument& text = *panel.Text().document();
    const auto [at, end] = AnswerRun(text, n);
    if (at < 0)
        return false;
    QTextCursor run(&text);
    run.setPosition(at);
    run.setPosition(end, QTextCursor::KeepAnchor);
    const auto* box = panel.findChild<QTextEdit*>(u"highlightedAnswer"_qs);
    if (box && box->isVisibleTo(&panel) && box->toPlainText().contains(run.selectedText().trimmed()))
        return true;
    run.setPosition(at + 1);
    const QTextCharFormat letters = run.charFormat();
    const int hue = letters.foreground().color().hslHue();
    return letters.fontWeight() >= QFont::Bold && hue > 100 && hue < 140;
}

bool BarsShown(const QuestionPanel& panel) {
    return panel.findChild<QWidget*>(u"answerBar1"_qs)->isVisibleTo(&panel);
}

}  // namespace

// What the race draws over its question is the moment's: the answer bars while the strip shows the shares, the
// correct answer marked once it is shown. The shares opened after the answer bear its mark, and a question laid out
// again at another size, as when the screen changes or the on-screen remote is moved, keeps both.
TEST_F(RaceScreenTest, TheMarkAndTheBarsOverTheQuestionAreTheRacesWhateverTheOrderAndSize) {
    RaceScreen& screen = Open(FreshRace());
    screen.resize(1024, 768);
    QCoreApplication::processEvents();
    Press(0, ResponderKey::Enter);
    const int correct = screen.Cycle().CorrectPosition();
    for (int keypad = 1; keypad <= 3; ++keypad)
        Press(keypad, *DigitKey(correct));
    const QuestionPanel& panel = *screen.HostQuestionPanel();
    // The shares opened while the class answers, and the screen grown beneath them.
    Press(0, ResponderKey::Down);
    Run(1200);
    ASSERT_TRUE(BarsShown(panel));
    screen.resize(1280, 1024);
    QCoreApplication::processEvents();
    EXPECT_TRUE(BarsShown(*screen.HostQuestionPanel())) << "the strip shows the shares, the question no bars";
    Press(0, ResponderKey::Up);
    Run(1200);
    ASSERT_EQ(screen.Cycle().State(), RaceCycle::Answering);
    EXPECT_FALSE(BarsShown(*screen.HostQuestionPanel()));
    Press(0, ResponderKey::Right);
    ASSERT_EQ(screen.Cycle().State(), RaceCycle::AnswerShown);
    EXPECT_TRUE(MarkedRight(*screen.HostQuestionPanel(), correct));
    struct Step {
        const char* Done;
        std::optional<ResponderKey> Key;
        QSize Size;
        bool Bars;
    };
    for (const Step& step : {Step{"the screen grown once the answer is shown", std::nullopt, QSize(1920, 1080), false},
                             Step{"the shares opened after", ResponderKey::Down, QSize(1920, 1080), true},
                             Step{"the screen made smaller beneath the shares", std::nullopt, QSize(1024, 768), true},
                             Step{"the cells by answer", ResponderKey::Down, QSize(1024, 768), true},
                             Step{"back to the shares", ResponderKey::Up, QSize(1024, 768), true},
                             Step{"back to the cells", ResponderKey::Up, QSize(1024, 768), false}}) {
        if (step.Key)
            Press(0, *step.Key);
        screen.resize(step.Size);
        Run(1200);
        const QuestionPanel& shown = *screen.HostQuestionPanel();
        EXPECT_EQ(BarsShown(shown), step.Bars) << step.Done;
        EXPECT_TRUE(MarkedRight(shown, correct)) << step.Done;
        for (int other = 1; other <= 4; ++other)
            if (other != correct) {
                EXPECT_FALSE(MarkedRight(shown, other)) << step.Done << ": " << other;
            }
    }
    Press(0, ResponderKey::Down);
    Run(1200);
    Screenshot(screen, u"race-shares-opened-after-the-answer-1024x768"_qs);
    // The next question, laid out while the cars run and asked after them, bears no mark of this one's answer.
    Press(0, ResponderKey::Right);
    screen.resize(1280, 1024);
    Run(8000);
    ASSERT_EQ(workspace_.CurrentGame->CurrentIndex(), 2);
    Press(0, ResponderKey::Enter);
    for (int answer = 1; answer <= 4; ++answer)
        EXPECT_FALSE(MarkedRight(*screen.HostQuestionPanel(), answer)) << answer;
}

// Played in the program on a projector with the on-screen remote that it puts up, the race keeps every part of its
// screen beside the remote: the question, the track, the counts, the clocks, the step, the strip and the buttons.
class RaceBesideTheRemoteTest : public RaceScreenTest, public testing::WithParamInterface<QSize> {};

TEST_P(RaceBesideTheRemoteTest, EveryPartStandsBesideTheRemote) {
    if (!OnScreenOf(GetParam()))
        return;
    GameState game = FreshRace();
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::OnScreenRemote));
    workspace_.CurrentGame = std::make_unique<Game>(std::move(game));
    const ProgramPlayWithRemote play(fixture_);
    auto* screen = play.Shown<RaceScreen>();
    ASSERT_NE(screen, nullptr);
    const OnScreenRemote& remote = play.Remote();
    ASSERT_TRUE(remote.isVisible());
    const std::string at = std::to_string(GetParam().width()) + "x" + std::to_string(GetParam().height());
    LastSaid() = screen->TakePress({.Port = 0, .Keypad = 0, .Key = ResponderKey::Enter});
    Run(1500);
    ASSERT_EQ(screen->Cycle().State(), RaceCycle::Answering) << at;
    const auto expectBeside = [&](const std::string& where) {
        for (const QWidget* part : screen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (part->isVisible()) {
                EXPECT_FALSE(QRect(part->mapToGlobal(QPoint()), part->size()).intersects(remote.frameGeometry()))
                    << at << ", " << where << ", " << part->objectName().toStdString();
            }
        }
        ScreenshotOfScreen(*play.host.screen(), u"race-beside-the-remote-%1-%2"_qs.arg(QString::fromStdString(at),
                                                                                       QString::fromStdString(where)));
    };
    expectBeside("where it stands");
    // Dragged by the teacher to the top right corner, over the top rows.
    const QRect area = play.host.screen()->availableGeometry();
    const_cast<OnScreenRemote&>(remote).move(area.right() + 1 - remote.frameGeometry().width(), area.top());
    Run(500);
    expectBeside("top-right");
}

INSTANTIATE_TEST_SUITE_P(Projectors, RaceBesideTheRemoteTest,
                         testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)));
