/*
 * Checks the path between screens, the sound and autosave that go with it, and the resuming of a
 * game left on disk. The flow tests give ScreenFlow small functions for screens, each handing the
 * next screen to its callback, and wait in an event loop until the flow ends. The resume tests
 * write a game to the autosave's path, as a crash would leave it, then call ResumeLeftGame with
 * one callback for the question and one for a problem. Flow, sound, autosave and current game all
 * meet in the fixture's GameWorkspace.
 */
#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "database/accounts.h"
#include "game/flow/game_screen_calls.h"
#include "game/flow/screens.h"
#include "game/model/game.h"
#include "game/sound/sound_handler.h"
#include "game/storage/activity_file.h"
#include "game/storage/saved_activities.h"
#include "game/storage/session_store.h"
#include "platform/system/files.h"
#include "platform/system/text_encoding.h"
#include "support/game_fixture.h"
#include "support/sample_games.h"

namespace {

using testing::ElementsAre;

/// Screens that hand back what the test has queued for each, and note where the flow went.
struct ScriptedScreens {
    // In the order reached, with the screens that could not be shown among them, since CannotShow
    // notes its screen here too.
    std::vector<Screen> visited;
    // Taken from the front, one for each visit to that screen. A screen with none left answers
    // End, so a script that is too short ends the flow instead of going round for ever.
    std::map<Screen, std::vector<Screen>> answers;
    std::vector<std::pair<Screen, Screen>> cannotShow;  // shown, back

    // The function returned keeps a pointer to this object, so the script must stay in place until
    // the flow that uses it is done.
    ShowScreen Answering(Screen self) {
        return [this, self](GameWorkspace&, NextScreen next) {
            visited.push_back(self);
            // Indexing makes an empty queue for a screen the script does not mention, which the
            // next line then reads as End.
            std::vector<Screen>& queue = answers[self];
            const Screen answer = queue.empty() ? Screen::End : queue.front();
            if (!queue.empty())
                queue.erase(queue.begin());
            next(answer);
            // Were it heard, Library would turn up in the visited list after each screen, and the
            // exact lists that the tests compare would not match.
            next(Screen::Library);  // a second answer is not heard
        };
    }

    // A screen left out of the list keeps an empty function in Screens. That is how a test says a
    // screen cannot be shown: the flow then calls CannotShow for it.
    Screens Make(std::initializer_list<Screen> built) {
        Screens screens;
        for (Screen screen : built) {
            ShowScreen show = Answering(screen);
            switch (screen) {
                case Screen::Library: screens.Library = show; break;
                case Screen::MainMenu: screens.MainMenu = show; break;
                case Screen::Selection: screens.Selection = show; break;
                case Screen::Editor: screens.Editor = show; break;
                case Screen::SetUp: screens.SetUp = show; break;
                case Screen::Play: screens.Play = show; break;
                // End is where the flow stops and has no function to fill; the case is here so
                // that the switch names every value.
                case Screen::End: break;
            }
        }
        // Goes straight back to the screen the flow offers as the way back, and records the pair
        // so that a test can check which one that was.
        screens.CannotShow = [this](GameWorkspace&, Screen shown, Screen back, NextScreen next) {
            visited.push_back(shown);
            cannotShow.emplace_back(shown, back);
            next(back);
        };
        return screens;
    }
};

// The spy hears what is emitted from here on, so a flow started just before must end in a later
// pass of the event loop, not inside Start. A failed ASSERT leaves this helper alone; the calling
// test goes on to its own checks.
void RunUntilEnded(ScreenFlow& flow) {
    QSignalSpy ended(&flow, &ScreenFlow::Ended);
    ASSERT_TRUE(ended.count() > 0 || ended.wait(5000));
}

// Play answers MainMenu both times, yet the first time the flow must go to SetUp, because the
// game's mode is then LateSignIn. The second time the mode is InPlay and the answer is followed.
// MainMenu is visited three times and its third answer, End, closes the flow.
TEST(ScreenFlowTest, GoesThroughEveryStateAndEndsAtZero) {
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    ScriptedScreens script;
    script.answers = {
        {Screen::MainMenu, {Screen::Library, Screen::Selection, Screen::End}},
        {Screen::Library, {Screen::MainMenu}},
        {Screen::Selection, {Screen::Editor}},
        {Screen::Editor, {Screen::SetUp}},
        {Screen::SetUp, {Screen::Play, Screen::Play}},
        {Screen::Play, {Screen::MainMenu, Screen::MainMenu}},
    };
    int questionsTaken = 0;
    // The hook stands beside the screens and is called by the flow itself. The path passes
    // Selection once and Play twice, so a count of one shows that it does not run for every
    // screen.
    ScreenFlow flow(workspace,
                    script.Make({Screen::MainMenu, Screen::Library, Screen::Selection, Screen::Editor, Screen::SetUp,
                                 Screen::Play}),
                    {.AfterSelectQuestions = [&](GameWorkspace&) { ++questionsTaken; }});
    // Needed before Start reaches Play: the handler below changes this game's options without
    // checking that there is one.
    workspace.CurrentGame = std::make_unique<Game>(ActivityKind::Race);
    // The first time the game's screen closes, it is for a late sign-in.
    int plays = 0;
    // Sets the mode on entering Play, ahead of the flow's choice of the next screen. Setting
    // InPlay on the second entry matters: left at LateSignIn, the game would be sent to SetUp
    // again, whose queue is by then empty, and the flow would end there.
    QObject::connect(&flow, &ScreenFlow::Entered, [&](Screen screen) {
        if (screen == Screen::Play && ++plays == 1)
            workspace.CurrentGame->SetOption(Opt::GameMode,
                                             OptionValue::Integer(static_cast<int>(GameMode::LateSignIn)));
        else if (screen == Screen::Play)
            workspace.CurrentGame->SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    });
    flow.Start(Screen::MainMenu);
    RunUntilEnded(flow);

    EXPECT_THAT(script.visited,
                ElementsAre(Screen::MainMenu, Screen::Library, Screen::MainMenu, Screen::Selection, Screen::Editor,
                            Screen::SetUp, Screen::Play, Screen::SetUp, Screen::Play, Screen::MainMenu));
    EXPECT_EQ(questionsTaken, 1);
    EXPECT_EQ(flow.Current(), Screen::End);
    EXPECT_FALSE(workspace.Autosave.HasLeft()) << "the game ended as meant";
}

// Only MainMenu is built, so its first two answers each lead to CannotShow and back. Every return
// takes the next answer from MainMenu's queue: Selection, then Library, then End.
TEST(ScreenFlowTest, AScreenThatCannotBeShownSaysSoAndGoesBack) {
    GameFixture fixture;
    ScriptedScreens script;
    script.answers = {{Screen::MainMenu, {Screen::Selection, Screen::Library, Screen::End}}};
    ScreenFlow flow(fixture.Workspace(), script.Make({Screen::MainMenu}));
    flow.Start(Screen::MainMenu);
    RunUntilEnded(flow);
    EXPECT_THAT(script.cannotShow, ElementsAre(std::pair(Screen::Selection, Screen::MainMenu),
                                               std::pair(Screen::Library, Screen::MainMenu)));

    // Reached first, with nothing to go back to, it leads to the main menu.
    ScriptedScreens first;
    first.answers = {{Screen::MainMenu, {Screen::End}}};
    ScreenFlow start(fixture.Workspace(), first.Make({Screen::MainMenu}));
    start.Start(Screen::Play);
    RunUntilEnded(start);
    // Play is in the list because CannotShow noted it; MainMenu after it shows which way back the
    // flow gave when there was no earlier screen.
    EXPECT_THAT(first.visited, ElementsAre(Screen::Play, Screen::MainMenu));
}

// The screen changes a score and does not save anything itself. What is found on disk one pass of
// the event loop later must therefore have been written by the autosave that the flow set going.
TEST(ScreenFlowTest, KeepsTheGameInPlayOnDiskUntilItsScreenCloses) {
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    workspace.CurrentGame = std::make_unique<Game>(ActivityKind::TeamBoard);
    bool wasSaved = false;
    ScriptedScreens script;
    Screens screens = script.Make({Screen::MainMenu});
    // Takes the place of the scripted Play in this copy. MainMenu has no answers queued, so the
    // flow ends as soon as it gets there.
    screens.Play = [&](GameWorkspace& work, NextScreen next) {
        work.CurrentGame->Edit(GamePart::Teams)->TeamNumber(1)->Score = 300;
        // The callback is copied into the timer's function because the parameter is gone once the
        // screen function has returned. Handing back only from the timer keeps the screen open
        // while the file is read; called earlier, it would let the flow remove the file first.
        QTimer::singleShot(0, [&, next] {
            std::optional<GameState> saved = work.Autosave.Left();
            wasSaved = saved && saved->Teams.at(0).Score == 300;
            next(Screen::MainMenu);
        });
    };
    ScreenFlow flow(workspace, screens);
    flow.Start(Screen::Play);
    RunUntilEnded(flow);
    EXPECT_TRUE(wasSaved) << "each change is on disk by the next pass of the event loop";
    // A file still here would be offered at the next start as a game cut short, so closing the
    // screen in the usual way has to delete it.
    EXPECT_FALSE(workspace.Autosave.HasLeft());
}

// The handler is bound to the game's options only while its screen is up. The test therefore
// queues sounds before, during and after Play, and expects to hear those from the middle alone.
TEST(ScreenFlowTest, AGameScreenSoundsByItsGamesOptionsAndLeavesNothingSounding) {
    GameFixture fixture;
    fixture.AddWaves({u"getready"_qs, u"welcome"_qs});
    GameWorkspace& workspace = fixture.Workspace();
    SoundHandler& sound = workspace.Sound;
    workspace.CurrentGame = std::make_unique<Game>(ActivityKind::Tug);
    for (const Opt option : {Opt::EnableVoice, Opt::EnableMusic, Opt::EnableSpeech})
        workspace.CurrentGame->SetOption(option, OptionValue::Boolean(true));
    ScriptedScreens script;
    Screens screens = script.Make({Screen::MainMenu});
    QStringList queued;
    // Starts with an entry that the real queue never holds, so the comparison below cannot pass
    // unless the screen function has run and replaced it.
    QStringList mutedQueue{u"not heard"_qs};
    screens.Play = [&](GameWorkspace& work, NextScreen next) {
        sound.PlayMidi(u"queswall"_qs, true);
        sound.QueueWave(u"getready"_qs, false);
        sound.QueueWave(u"#TTSPull!"_qs, false);
        queued = sound.Queue();
        // The handler reads the game's options as they are now: voice sounds off, no more waves.
        work.CurrentGame->SetOption(Opt::EnableVoice, OptionValue::Boolean(false));
        // Were the options read once on entry, this wave would still count as allowed and the
        // queue would no longer be the two entries noted above.
        sound.QueueWave(u"welcome"_qs, true);
        mutedQueue = sound.Queue();
        // Voice is on again before the screen closes, so the silence checked afterwards comes from
        // leaving the game and not from an option that is off.
        work.CurrentGame->SetOption(Opt::EnableVoice, OptionValue::Boolean(true));
        next(Screen::MainMenu);
    };
    ScreenFlow flow(workspace, screens);
    sound.QueueWave(u"getready"_qs, false);
    EXPECT_TRUE(sound.IsIdle()) << "nothing sounds before a game's screen";

    flow.Start(Screen::Play);
    RunUntilEnded(flow);
    EXPECT_THAT(queued, ElementsAre(u"getready", u"#TTSPull!"));
    EXPECT_EQ(mutedQueue, queued) << "a sound that is off neither plays nor cuts off what is queued";
    EXPECT_THAT(fixture.Devices().Music, ElementsAre(u"queswall"));
    EXPECT_TRUE(sound.IsIdle()) << "leaving the game purges its queue";
    EXPECT_FALSE(sound.IsMusicPlaying()) << "and stops its music";
    sound.QueueWave(u"getready"_qs, false);
    sound.PlayMidi(u"queswall"_qs, true);
    EXPECT_TRUE(sound.IsIdle()) << "the game is no longer bound, though it is still open";
    EXPECT_FALSE(sound.IsMusicPlaying());
}

// Runs the set-up twice, once going on to the game and once to the main menu. Voice is off in the
// game's options both times, yet the welcome must be heard, since the set-up does not go by them.
TEST(ScreenFlowTest, TheSetUpSoundsWhateverTheOptionsAndItsWelcomePlaysOnOnlyIntoTheGame) {
    for (const Screen after : {Screen::Play, Screen::MainMenu}) {
        GameFixture fixture;
        fixture.AddWaves({u"welcome"_qs});
        GameWorkspace& workspace = fixture.Workspace();
        SoundHandler& sound = workspace.Sound;
        workspace.CurrentGame = std::make_unique<Game>(ActivityKind::TeamBoard);
        workspace.CurrentGame->SetOption(Opt::EnableVoice, OptionValue::Boolean(false));
        ScriptedScreens script;
        script.answers = {{Screen::SetUp, {after}}};
        Screens screens = script.Make({Screen::MainMenu});
        int stopsInSetUp = 0;
        screens.SetUp = [&](GameWorkspace&, NextScreen next) {
            sound.QueueWave(u"welcome"_qs, true);
            // Noted after the welcome is queued, so that a stop made while queueing it is not
            // taken for one made on leaving the screen.
            stopsInSetUp = fixture.Devices().EffectStops;
            next(after);
        };
        bool welcomeInGame = false;
        screens.Play = [&](GameWorkspace&, NextScreen next) {
            // An unchanged number of stops means that nothing cut the welcome off between the two
            // screens. In the round that goes to the main menu this function is not called and the
            // flag stays false.
            welcomeInGame = fixture.Devices().EffectStops == stopsInSetUp;
            next(Screen::End);
        };
        ScreenFlow flow(workspace, screens);
        flow.Start(Screen::SetUp);
        RunUntilEnded(flow);
        EXPECT_THAT(fixture.Devices().Effects, ElementsAre(u"welcome")) << "voice sounds are off in the game";
        if (after == Screen::Play) {
            EXPECT_TRUE(welcomeInGame) << "the welcome was not cut off by the game's screen";
        }
        // Holds for both rounds: with Play next, the stop comes when Play is left; with MainMenu
        // next, when the set-up is.
        EXPECT_GT(fixture.Devices().EffectStops, stopsInSetUp) << "it stops once the game or the set-up is left";
        EXPECT_TRUE(sound.IsIdle());
    }
}

// The question has three outcomes. Yes resumes and leaves the file, since the game is in play
// again; No deletes it; no answer at all resumes nothing but must leave the file for the next
// start.
TEST(ResumeTest, OffersTheLeftGameAndDeletesItOnNo) {
    struct Case {
        const char* name;
        // Empty when the question was closed without an answer, which must not be taken for No:
        // that would delete the game.
        std::optional<bool> answer;
        bool resumed;
        bool fileLeft;
    };
    for (const Case& c : {Case{"yes resumes", true, true, true}, Case{"no deletes", false, false, false},
                          Case{"the program closed under the question keeps it", std::nullopt, false, true}}) {
        SCOPED_TRACE(c.name);
        GameFixture fixture;
        GameWorkspace& workspace = fixture.Workspace();
        const CourseRecord& course = fixture.Installation().Course().Record();
        GameState left(ActivityKind::GradedBoard);
        // Area and course travel together in one option. Resuming reads it to find the course
        // again, so a game without it could not pass the course checks below.
        left.Options.Set(Opt::AreaAndCourse, OptionValue::Integer(CourseKey(course.AreaId, course.CourseId)));
        left.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        left.Teams = {Team{.Score = 400}, Team{.Score = 100}};
        ASSERT_EQ(SaveActivityFile(left, workspace.Autosave.Path(), workspace.Home.Cipher()), FileFailure::None);

        QString asked;
        const bool resumed = workspace.ResumeLeftGame(
            [&](const QString& question) {
                asked = question;
                return c.answer;
            },
            [](const QString& problem) { ADD_FAILURE() << problem.toStdString(); });
        EXPECT_EQ(resumed, c.resumed);
        EXPECT_THAT(asked.toStdString(), testing::StartsWith("The last time the Quovlet! was run, it unexpectedly"));
        EXPECT_EQ(workspace.Autosave.HasLeft(), c.fileLeft);
        if (!c.resumed)
            continue;
        ASSERT_TRUE(workspace.CurrentGame);
        EXPECT_EQ(workspace.CurrentGame->State().Teams, left.Teams);
        EXPECT_EQ(workspace.CurrentGame->State().Options.Mode(), GameMode::InPlay);
        // Nothing in this test opens a course, so the one found here was opened by resuming the
        // game.
        ASSERT_TRUE(workspace.Course());
        EXPECT_EQ(workspace.Course()->Record().CourseId, course.CourseId);
    }
}

// A game resumed after a crash was no longer known as the saved activity it had been opened from: the end of a race
// resumed so asked "Would you like to save this activity for future use?", which it never asks of a saved one, and Yes
// kept a second copy of it. So it came back as one opened from an activity file. A game that was opened from neither
// still comes back as unsaved, and so does one whose origin was not kept.
TEST(ResumeTest, AResumedGameIsStillTheSavedActivityItWasOpenedFrom) {
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    const CourseRecord& course = fixture.Installation().Course().Record();
    GameState left(ActivityKind::Race);
    left.Options.Set(Opt::AreaAndCourse, OptionValue::Integer(CourseKey(course.AreaId, course.CourseId)));
    // The key of the copy saved in the course is what ties a game in play to it; the first case
    // passes it on as the origin's TemplateId.
    const QString saved =
        SaveActivityToDatabase(fixture.Installation().Course(), left, kDefaultUserId, {.Name = u"Cells race"_qs}).Key();
    const QString file = fixture.Installation().ScratchPath(u"cells.qvla"_qs);
    ASSERT_EQ(SaveActivityFile(left, file, workspace.Home.Cipher()), FileFailure::None);
    // Set after both saves, so the copies in the course and in the file are activities still to be
    // played, while the game watched below is one in play.
    left.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    struct Case {
        const char* name;
        AutosaveOrigin origin;
        bool originLost;
        bool isSaved;
    };
    for (const Case& c :
         {Case{"from the course", {.TemplateId = saved}, false, true}, Case{"from a file", {.File = file}, false, true},
          Case{"from neither", {}, false, false}, Case{"its origin lost", {.TemplateId = saved}, true, false}}) {
        SCOPED_TRACE(c.name);
        Game playing(GameState{left});
        // Watching is enough to put the game and its origin on disk: no file is written by hand
        // here, and the resume below finds one.
        workspace.Autosave.Watch(playing, c.origin);
        // The origin has a file of its own next to the game's. Losing it must not stop the game
        // from being resumed; it comes back, but as one that is not saved.
        if (c.originLost) {
            ASSERT_TRUE(DeleteFile(workspace.Home.TempFile(u"AUTOSAVE.ORIGIN"_qs)));
        }
        ASSERT_TRUE(workspace.ResumeLeftGame([](const QString&) { return true; },
                                             [](const QString& problem) { ADD_FAILURE() << problem.toStdString(); }));
        EXPECT_EQ(IsSavedActivity(workspace), c.isSaved);
        // Discarding has to clear the origin with the game. One left behind would be taken for the
        // origin of whichever game is autosaved next, and that game would wrongly pass as saved.
        workspace.Autosave.Discard();
        EXPECT_EQ(workspace.Autosave.LeftOrigin(), AutosaveOrigin()) << "the origin outlived its game";
    }
}

// A file that cannot be resumed is read before anything is asked: the teacher hears why and where it was kept, is never
// offered it, and it is not offered again. The text of the second once crashed the program on freeing what it had
// read.
TEST(ResumeTest, AFileThatCannotBeResumedIsSetAsideWithItsReasonBeforeAnythingIsAsked) {
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    const CourseRecord& course = fixture.Installation().Course().Record();
    GameState left(ActivityKind::GradedBoard);
    left.Options.Set(Opt::AreaAndCourse, OptionValue::Integer(CourseKey(course.AreaId, course.CourseId)));
    left.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    left.Teams = {Team{.Score = 400, .Keypads = {1, 2}}, Team{.Score = 100, .Keypads = {3}}};
    ASSERT_EQ(SaveActivityFile(left, workspace.Autosave.Path(), workspace.Home.Cipher()), FileFailure::None);
    // The bytes as saved with the cipher, used for the cuts. The other cases start from the plain
    // text of the same game, which the reader takes as well, so that one field at a time can be
    // spoiled.
    const QByteArray saved = ReadFileBytes(workspace.Autosave.Path());
    const QString plain = WriteActivityText(left);
    // Works on a copy, so each case differs from the good game by its own change alone. Every
    // place where the text occurs is replaced, not just the first.
    const auto replaced = [&plain](const QString& from, const QString& to) {
        return ToWindows1252(QString(plain).replace(from, to));
    };

    struct Case {
        std::string Name;
        QByteArray Bytes;
        std::string Says;
    };
    std::vector<Case> cases;
    // Cuts from 0 to 90 percent; 100 would be the whole, good file. The size is multiplied before
    // it is divided: for 2000 bytes and 30 percent that gives 600, while 30 / 100 first would give
    // 0 each time. The empty file has its own reason, as there is nothing in it to know an
    // activity by.
    for (int percent = 0; percent < 100; percent += 10) {
        cases.push_back({"cut at " + std::to_string(percent) + "%", saved.first(saved.size() * percent / 100),
                         percent == 0 ? "is not an activity file" : "is damaged: it"});
    }
    // The two teams of the game are followed by 50,000 without a number. Reading must stop at the
    // first one too many, the eleventh, and not after building them all.
    cases.push_back({"many teams", replaced(u"</teams>"_qs, u"<team></team>"_qs.repeated(50'000) + u"</teams>"_qs),
                     "names team 11"});
    cases.push_back({"team 50000", replaced(u"</teams>"_qs, u"<team><number>50000</number></team></teams>"_qs),
                     "names team 50000"});
    // Team 1 is a valid number, so a check of the range lets it through however often it comes.
    // Only a check for repeats can refuse it.
    cases.push_back({"team 1 over and over",
                     replaced(u"</teams>"_qs, u"<team><number>1</number></team>"_qs.repeated(50'009) + u"</teams>"_qs),
                     "names team 1 more than once"});
    cases.push_back(
        {"a question with a sign", replaced(u"<question_id>"_qs, u"<question_id>-"_qs), "which is no question number"});
    // Two different refusals. 99999 and -5 are read as numbers and then fall outside the keypads'
    // range; 2147483648 is one more than a signed 32-bit integer holds, so it is refused while
    // being read. The first digit picks the expected words.
    for (const char* keypad : {"99999", "-5", "2147483648"}) {
        cases.push_back({std::string("keypad ") + keypad,
                         replaced(u"<keypads>1,2</keypads>"_qs, u"<keypads>1,%1</keypads>"_qs.arg(keypad)),
                         std::string(keypad) + (keypad[0] == '2' ? " is larger than any" : ", but keypads run")});
    }
    cases.push_back({"an empty place in a list", replaced(u"<keypads>1,2</keypads>"_qs, u"<keypads>2,,3</keypads>"_qs),
                     "keypads hold an empty place in \"2,,3\""});
    // This number is past even a signed 64-bit integer, whose largest value is
    // 9223372036854775807, so reading it into a wider type first would not be enough.
    cases.push_back({"a 20-digit score", replaced(u"<score>400</score>"_qs, u"<score>12345678901234567890</score>"_qs),
                     "score of 12345678901234567890 is larger than any"});
    cases.push_back({"not an activity", "#ZORVANE\r\nnot an activity\r\n", "is not an activity file"});
    // Three million elements are opened and none is closed. Code that calls itself once for each
    // level would run out of stack, so the depth has to be limited while reading.
    cases.push_back({"nested too deep", "<activity><game_type>1</game_type>" + QByteArray("<x>").repeated(3'000'000),
                     "nested deeper than any activity"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFileBytes(workspace.Autosave.Path(), c.Bytes);
        QString told;
        EXPECT_FALSE(workspace.ResumeLeftGame(
            [](const QString&) {
                // Answers Yes, so that a game offered by mistake would also go on to be resumed
                // and fail the checks after it.
                ADD_FAILURE() << "offered a game that cannot be resumed";
                return std::optional<bool>(true);
            },
            [&](const QString& problem) { told = problem; }));
        EXPECT_THAT(told.toStdString(),
                    testing::AllOf(
                        testing::HasSubstr("cannot be resumed"), testing::HasSubstr(c.Says),
                        testing::HasSubstr(u"kept as %1.unreadable"_qs.arg(workspace.Autosave.Path()).toStdString())));
        EXPECT_FALSE(workspace.CurrentGame);
        EXPECT_FALSE(workspace.Autosave.HasLeft());
        // The first file set aside takes this plain name; a later one gets a number while it is
        // taken. So each case must clear it away, or the next would compare its bytes with the
        // file of the case before.
        EXPECT_EQ(ReadFileBytes(workspace.Autosave.Path() + u".unreadable"_qs), c.Bytes) << "kept as it was";
        // The same call again, as at the next start: with the file moved away there is nothing to
        // ask about and nothing to report.
        EXPECT_FALSE(workspace.ResumeLeftGame(
            [](const QString&) {
                ADD_FAILURE() << "offered again";
                return std::optional<bool>(true);
            },
            [](const QString&) { ADD_FAILURE() << "told again"; }));
        // The next case's file is kept under the same name.
        ASSERT_TRUE(QFile::remove(workspace.Autosave.Path() + u".unreadable"_qs));
    }
}

// A tug of war ended, its winner and statistics shown, and the program closed, was offered at the next start as a game
// quit midway. A game that ended with its results kept in its course has nothing to resume; one whose results did not
// reach the course is still offered.
TEST(ResumeTest, AGameThatEndedWithItsResultsKeptIsNotOffered) {
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    const OpenCourse& course = fixture.Installation().Course();
    GameState tug = SampleGame(ActivityKind::Tug, 4, 3);
    tug.Options.Set(Opt::AreaAndCourse,
                    OptionValue::Integer(CourseKey(course.Record().AreaId, course.Record().CourseId)));
    ASSERT_EQ(tug.Options.Mode(), GameMode::Recording);
    // Records the results in the course and gives the game the id of its session. The autosave is
    // written after this, so that the file carries the id by which the results can be found.
    ASSERT_TRUE(SaveSession(course, tug, UserId(1), QDateTime(QDate(2026, 3, 9), QTime(10, 45))));
    course.CloseTables();
    ASSERT_FALSE(tug.Session.Id.IsBlank());
    ASSERT_EQ(SaveActivityFile(tug, workspace.Autosave.Path(), workspace.Home.Cipher()), FileFailure::None);
    EXPECT_FALSE(workspace.ResumeLeftGame(
        [](const QString&) {
            ADD_FAILURE() << "a game that ended was offered";
            return std::optional<bool>(false);
        },
        [](const QString& problem) { ADD_FAILURE() << problem.toStdString(); }));
    EXPECT_FALSE(workspace.Autosave.HasLeft());

    // The game is still an ended one, but its id now leads to no session in the course, as when
    // the results were not stored. The ended mode alone must not be enough to drop the file.
    tug.Session.Id = SessionId(9'999'999);
    ASSERT_EQ(SaveActivityFile(tug, workspace.Autosave.Path(), workspace.Home.Cipher()), FileFailure::None);
    bool offered = false;
    EXPECT_FALSE(workspace.ResumeLeftGame(
        [&offered](const QString&) {
            offered = true;
            // No answer, so the file must stay; a No here would delete it and hide whether it had
            // been kept.
            return std::optional<bool>();
        },
        [](const QString& problem) { ADD_FAILURE() << problem.toStdString(); }));
    EXPECT_TRUE(offered) << "its results are not in the course";
    EXPECT_TRUE(workspace.Autosave.HasLeft());
}

// Found only after Yes, such a game once let the teacher believe it would come back: it is refused before it is
// offered.
TEST(ResumeTest, AGameThatNamesAQuestionTheCourseLacksIsKeptAsideAndSaysWhichBeforeItIsOffered) {
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    const CourseRecord& course = fixture.Installation().Course().Record();
    GameState left = SampleGame(ActivityKind::Poll, 3, 4);
    left.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    left.Options.Set(Opt::AreaAndCourse, OptionValue::Integer(CourseKey(course.AreaId, course.CourseId)));
    // The second entry is changed and the first left good, so looking up just the first question
    // would not find the fault.
    left.AsSequence()->Versions[0].Entries[1].Id = QuestionId(9999998);
    left.AsSequence()->Versions[0].Entries[1].Course = 0;
    ASSERT_EQ(SaveActivityFile(left, workspace.Autosave.Path(), workspace.Home.Cipher()), FileFailure::None);
    QString told;
    bool offered = false;
    EXPECT_FALSE(workspace.ResumeLeftGame(
        [&offered](const QString&) {
            offered = true;
            // Yes would resume the game if it were offered, so the checks below tell a refusal
            // before the question from one after it.
            return true;
        },
        [&](const QString& problem) { told = problem; }));
    EXPECT_FALSE(offered);
    EXPECT_THAT(told.toStdString(), testing::HasSubstr("Question 9999998 is not in this course."));
    EXPECT_FALSE(workspace.CurrentGame);
    EXPECT_FALSE(workspace.Autosave.HasLeft());
    EXPECT_TRUE(QFile::exists(workspace.Autosave.Path() + u".unreadable"_qs));
}

// A game whose course is not installed was once resumed without a course onto a page that could not show it, where No
// to keeping it deleted the file: the game was lost. It is refused before it is offered, and kept.
TEST(ResumeTest, AGameWhoseCourseIsNotInstalledIsKeptAsideAndSaysWhyBeforeItIsOffered) {
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    GameState left = SampleGame(ActivityKind::QuickTest, 3, 4);
    left.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    // The area comes first and the course second; the message expected below gives them back as
    // course 42 of area 7.
    left.Options.Set(Opt::AreaAndCourse, OptionValue::Integer(CourseKey(7, 42)));
    ASSERT_EQ(SaveActivityFile(left, workspace.Autosave.Path(), workspace.Home.Cipher()), FileFailure::None);
    // Read before resuming, which moves the file away, to compare with what is kept.
    const QByteArray saved = ReadFileBytes(workspace.Autosave.Path());
    QString told;
    EXPECT_FALSE(workspace.ResumeLeftGame(
        [](const QString&) {
            ADD_FAILURE() << "offered a game whose course is not installed";
            return std::optional<bool>(false);
        },
        [&](const QString& problem) { told = problem; }));
    EXPECT_THAT(
        told.toStdString(),
        testing::AllOf(testing::HasSubstr("cannot be resumed"),
                       testing::HasSubstr("played in course 42 of area 7, which is not installed"),
                       testing::HasSubstr(u"kept as %1.unreadable"_qs.arg(workspace.Autosave.Path()).toStdString())));
    EXPECT_FALSE(workspace.CurrentGame);
    EXPECT_FALSE(workspace.Course());
    EXPECT_TRUE(ReadFileBytes(workspace.Autosave.Path() + u".unreadable"_qs) == saved) << "kept as it was";
}

// A game set aside because its course was not installed had to be renamed by hand to come back. Once its course is
// installed it is offered again as any game left behind; a damaged file set aside after it neither replaces it nor is
// offered.
TEST(ResumeTest, AGameSetAsideForItsCourseIsOfferedAgainOnceTheCourseIsInstalled) {
    // Four calls in a row stand for four starts: the course is missing, a damaged file comes while
    // the game is aside, nothing new is left, and the course is back. The game must outlast the
    // first three untouched.
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    // Course and area are copied, not held by reference, because the areas are reloaded twice
    // below and both records are used after that.
    const CourseRecord course = fixture.Installation().Course().Record();
    const AreaRecord area = *workspace.Home.FindArea(course.AreaId);
    GameState left = SampleGame(ActivityKind::Poll, 3, 4);
    left.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    left.Options.Set(Opt::AreaAndCourse, OptionValue::Integer(CourseKey(course.AreaId, course.CourseId)));
    // One answer that is easy to know again: keypad 2 chose 3. It is looked for at the end to show
    // that the game came back with its play and not just its questions.
    left.AsSequence()->Versions[0].Entries[0].SetResponse(2, 3, 40);
    ASSERT_EQ(SaveActivityFile(left, workspace.Autosave.Path(), workspace.Home.Cipher()), FileFailure::None);
    const QString setAside = workspace.Autosave.Path() + u".unreadable"_qs;
    const auto refused = [](const QString&) {
        ADD_FAILURE() << "offered a game that cannot be resumed";
        return std::optional<bool>(false);
    };

    // Its area taken out of the installation, as on a machine where the course is not installed.
    fixture.Installation().Course().CloseTables();
    const QString away = fixture.Installation().ScratchPath(u"area-away"_qs);
    // The tables had to be closed first: Windows does not rename a folder while files in it are
    // open.
    ASSERT_TRUE(QDir().rename(area.Folder, away));
    // The workspace goes by the list of areas it has read, so moving the folder takes effect here
    // only once that list is read again.
    workspace.Home.ReloadAreas();
    QStringList told;
    EXPECT_FALSE(workspace.ResumeLeftGame(refused, [&](const QString& problem) { told << problem; }));
    ASSERT_TRUE(QFile::exists(setAside));
    const QByteArray kept = ReadFileBytes(setAside);
    // Written while the first game is still aside under the plain name, so that the two compete
    // for it.
    WriteFileBytes(workspace.Autosave.Path(), "#ZORVANE\r\nnot an activity\r\n");
    EXPECT_FALSE(workspace.ResumeLeftGame(refused, [&](const QString& problem) { told << problem; }));
    // Checked with ASSERT because the next lines index both messages; with fewer there would be
    // nothing at those places to read.
    ASSERT_EQ(told.size(), 2);
    EXPECT_THAT(told[0].toStdString(), testing::HasSubstr("It will be offered again once its course is installed"));
    EXPECT_THAT(told[1].toStdString(), testing::HasSubstr(".unreadable.2"));
    EXPECT_FALSE(told[1].contains(u"offered again"_qs)) << "a damaged file never comes back";
    EXPECT_TRUE(ReadFileBytes(setAside) == kept) << "the game set aside first was replaced";
    // Nothing is at the autosave's own path now, so this looks at the game set aside alone. It
    // must wait in silence, neither offered nor reported at every start.
    EXPECT_FALSE(workspace.ResumeLeftGame(refused, [](const QString&) { ADD_FAILURE() << "told again"; }))
        << "still not installed";

    ASSERT_TRUE(QDir().rename(away, area.Folder));
    workspace.Home.ReloadAreas();
    bool offered = false;
    EXPECT_TRUE(workspace.ResumeLeftGame(
        [&offered](const QString&) {
            offered = true;
            return std::optional<bool>(true);
        },
        [](const QString& problem) { ADD_FAILURE() << problem.toStdString(); }));
    EXPECT_TRUE(offered);
    ASSERT_TRUE(workspace.CurrentGame);
    EXPECT_EQ(workspace.CurrentGame->State().AsSequence()->Versions[0].Entries[0].ResponseOf(2).Answer, 3)
        << "it comes back with its answers";
    ASSERT_TRUE(workspace.Course());
    EXPECT_EQ(workspace.Course()->Record().CourseId, course.CourseId);
    // Once resumed, the game is no longer kept aside; otherwise it would be offered a second time.
    EXPECT_FALSE(QFile::exists(setAside));
    EXPECT_TRUE(QFile::exists(setAside + u".2"_qs)) << "the damaged file stays aside";
}

// The panels remember the id of the question they last loaded and would take it as already shown.
// A change to that very question has to clear the id, while a change to another must leave it.
TEST(WorkspaceTest, AQuestionWrittenAnewIsReadAnewByThePanels) {
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    workspace.OpenCourseOf(fixture.Installation().Course().Record());
    const QuestionBank& bank = workspace.Course()->Bank();
    Question question = bank.Get(QuestionId(101));
    workspace.Panel.LastQuestionId = question.Id.Key();
    QSignalSpy changed(&workspace, &GameWorkspace::QuestionChanged);

    question.Text = u"Which part of a cell holds its DNA?"_qs;
    bank.Update(question);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(workspace.Panel.LastQuestionId.isEmpty()) << "the next load reads it again";
    // From here the panel shows a question that is neither added nor purged below, so its id has
    // to survive both changes.
    workspace.Panel.LastQuestionId = u"0000102"_qs;
    // A blank id, so that the bank gives the new question one from the range passed to Add and
    // does not touch question 101.
    question.Id = {};
    const Question added = bank.Add(question, kUserMadeIdRange);
    bank.Purge(added.Id);
    // One signal each for the update, the addition and the purge.
    EXPECT_EQ(changed.size(), 3);
    EXPECT_EQ(workspace.Panel.LastQuestionId, u"0000102"_qs) << "another question stays as it was shown";
}

}  // namespace

namespace {

// A screen function may still be running a loop of its own after it has called back. If the flow
// went on inside that loop, the screen would be replaced while its own code was still at work.
TEST(ScreenFlowLoopsTest, AScreenThatAsksAfterHandingBackIsReplacedOnlyOnceTheQuestionIsOver) {
    GameFixture fixture;
    std::vector<Screen> entered;
    std::vector<Screen> enteredDuringQuestion;
    Screens screens;
    screens.MainMenu = [&](GameWorkspace&, NextScreen next) {
        entered.push_back(Screen::MainMenu);
        // The second visit ends the flow; without this the main menu and the library would hand
        // over to each other until the time limit.
        if (entered.size() > 1)
            return next(Screen::End);
        next(Screen::Library);
        // A second click, whose question runs a loop of its own before the flow has gone on.
        QEventLoop question;
        // Leaves the inner loop running for 100 ms, which gives a step put off by a plain timer or
        // queued call ample time to run too early.
        QTimer::singleShot(100, &question, &QEventLoop::quit);
        question.exec();
        // A copy made as soon as the question is over and before this function returns: Library
        // must not be in it yet.
        enteredDuringQuestion = entered;
    };
    screens.Library = [&](GameWorkspace&, NextScreen next) {
        entered.push_back(Screen::Library);
        next(Screen::MainMenu);
    };
    ScreenFlow flow(fixture.Workspace(), screens);
    QEventLoop program;
    QObject::connect(&flow, &ScreenFlow::Ended, &program, &QEventLoop::quit);
    // Starts the flow from inside the running loop, as in the real program, so that the question's
    // loop is nested in it.
    QTimer::singleShot(0, &program, [&] { flow.Start(Screen::MainMenu); });
    // A limit, so that a flow that never ends fails the checks below and does not hang the test
    // run.
    QTimer::singleShot(5000, &program, &QEventLoop::quit);
    program.exec();
    EXPECT_THAT(enteredDuringQuestion, ElementsAre(Screen::MainMenu));
    EXPECT_THAT(entered, ElementsAre(Screen::MainMenu, Screen::Library, Screen::MainMenu));
}

}  // namespace
