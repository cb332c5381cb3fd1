// The engine behind the board's real window: a team question and a graded one played through the screen, with a
// picture of every stage when the run asks for them.

#include <gmock/gmock.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <set>

#include "database/open_course.h"
#include "database/question_bank.h"
#include "game/board/board_fixture.h"
#include "game/board/ui/board_page.h"
#include "game/board/ui/board_screen.h"
#include "game/look/color_scheme.h"
#include "game/look/ui/question_menu.h"
#include "game/look/ui/readable_label.h"
#include "game/play/token_art.h"
#include "game/play/ui/status_bar.h"
#include "platform/system/files.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/window_stack.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/media/course_pictures.h"
#include "questions/media/media_options.h"
#include "responders/server/activity_screens.h"
#include "responders/server/stand_in_server.h"
#include "responders/ui/wand_guide_window.h"
#include "support/modal_script.h"
#include "support/picture_question.h"
#include "support/stand_in_server_link.h"
#include "support/teacher_script.h"
#include "support/windows.h"

namespace {

class OnScreen {
public:
    /// `prepare` changes the game before the screen is made, as its teams' tokens.
    explicit OnScreen(ActivityKind kind, QSize size, const std::function<void(GameState&)>& prepare = {})
        : size_(size) {
        GameWorkspace& workspace = fixture.Workspace();
        workspace.OpenCourseOf(fixture.Installation().Course().Record());
        GameState state = BoardGameState(kind, 3, 2);
        // The sample course's questions 101 onwards.
        for (Category& column : state.AsBoard()->Columns)
            for (BoardSlot& slot : column.Slots)
                slot.Question.Id = QuestionId(slot.Question.Id.Number() + 100);
        if (prepare)
            prepare(state);
        workspace.CurrentGame = std::make_unique<Game>(std::move(state));
        screen = std::make_unique<BoardScreen>(
            workspace,
            [&workspace](RandomSource& random) {
                return std::make_unique<BankGameQuestions>(*workspace.Course(), random);
            },
            BoardScreen::Calls{});
        screen->resize(size);
        screen->show();
        screen->Start();
        Settle();
    }

    void Settle(qint64 milliseconds = 1500) {
        fixture.Scheduler().Advance(milliseconds);
        QCoreApplication::processEvents();
    }
    BoardPlay& Play() { return screen->Play(); }
    /// Opens the first slot, has keypad 1's team buzz once buzzing opens, and chooses the right answer for it.
    void BuzzAndAnswerRight() {
        Play().ChooseSlot(1, 1);
        Key(ResponderKey::Right);
        Key(ResponderKey::Right);
        Key(ResponderKey::Enter, 1);
        RandomSource random(1);
        const PlayQuestion& asked = *fixture.Workspace().CurrentGame->Current();
        Key(*DigitKey(BankGameQuestions(*fixture.Workspace().Course(), random).CorrectAnswer(asked)), 1);
    }
    WindowStack windows;
    void Key(ResponderKey key, int keypad = 0) {
        Settle();
        std::ignore = Play().HandleKey(PressSource::Responder, keypad, key);
        Settle();
    }
    /// A picture of the screen when the run asks for them.
    void Shoot(const QString& name) { Shoot(name, size_); }
    void Shoot(const QString& name, QSize size) {
        const QString folder = qEnvironmentVariable("SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        screen->grab().save(u"%1/board-%2-%3x%4.png"_qs.arg(folder, name).arg(size.width()).arg(size.height()));
    }

    GameFixture fixture;
    std::unique_ptr<BoardScreen> screen;

private:
    QSize size_;
};

TEST(BoardOnScreen, ATeamQuestionThroughEveryStage) {
    {
        OnScreen s(ActivityKind::TeamBoard, {800, 600});
        s.Shoot(u"team-0-board"_qs);
        s.Play().ChooseSlot(1, 3);
        s.Settle();
        ASSERT_EQ(s.Play().Stage(), BoardStage::GetReady);
        s.Shoot(u"team-1-get-ready"_qs);
        s.Key(ResponderKey::Right);
        s.Shoot(u"team-2-get-set"_qs);
        s.Key(ResponderKey::Right);
        ASSERT_EQ(s.Play().Stage(), BoardStage::BuzzIn);
        s.Shoot(u"team-3-buzz-in"_qs);
        s.Key(ResponderKey::Enter, 3);  // Team 2.
        ASSERT_EQ(s.Play().Stage(), BoardStage::BuzzedIn);
        s.Shoot(u"team-4-buzzed-in"_qs);
        const PlayQuestion& question = *s.fixture.Workspace().CurrentGame->Current();
        RandomSource random(1);
        const int correct = BankGameQuestions(*s.fixture.Workspace().Course(), random).CorrectAnswer(question);
        s.Key(*DigitKey(correct), 3);
        ASSERT_EQ(s.Play().Stage(), BoardStage::Final);
        s.Shoot(u"team-5-final"_qs);
        s.Settle(0);
        std::ignore = s.Play().HandleKey(PressSource::Responder, 0, ResponderKey::Right);
        s.Shoot(u"team-6-scoring"_qs);
        s.Settle();
        EXPECT_EQ(s.Play().Stage(), BoardStage::Done);
        EXPECT_EQ(s.fixture.Workspace().CurrentGame->State().Teams[1].Score, 300);
        s.Shoot(u"team-8-done"_qs);
        s.Key(ResponderKey::Right);
        EXPECT_EQ(s.Play().Stage(), BoardStage::Board);
        s.Shoot(u"team-9-back-on-the-board"_qs);
    }
}

TEST(BoardOnScreen, AWinningAnimationLeavesAnUnlimitedQuestionOnShow) {
    OnScreen s(ActivityKind::TeamBoard, {800, 600});
    Game& game = *s.fixture.Workspace().CurrentGame;
    game.SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    game.SetOption(Opt::ReadingSpeed, OptionValue::Integer(10));
    game.SetOption(Opt::BuzzInSeconds, OptionValue::Integer(9));
    game.SetOption(Opt::BuzzedInSeconds, OptionValue::Integer(9));
    game.SetOption(Opt::ReviewSeconds, OptionValue::Integer(11));
    s.Play().ChooseSlot(1, 1);
    for (int second = 0; second < 60 && s.Play().Stage() != BoardStage::BuzzIn; ++second)
        s.Settle(1000);  // The reading times run out.
    ASSERT_EQ(s.Play().Stage(), BoardStage::BuzzIn);
    s.Key(ResponderKey::Enter, 1);
    RandomSource random(1);
    s.Key(*DigitKey(BankGameQuestions(*s.fixture.Workspace().Course(), random).CorrectAnswer(*game.Current())), 1);
    ASSERT_EQ(s.Play().Stage(), BoardStage::Final);
    std::ignore = s.Play().HandleKey(PressSource::Responder, 0, ResponderKey::Right);
    s.Settle(60000);
    EXPECT_EQ(s.Play().Stage(), BoardStage::Done) << "no clock runs on after the animation";
}

TEST(BoardOnScreen, TheWinningTokenPlaysOnlyWhileAnimationsAreOn) {
    for (const bool off : {false, true}) {
        OnScreen s(ActivityKind::TeamBoard, {800, 600});
        s.screen->SetNoAnimations(off);
        Game& game = *s.fixture.Workspace().CurrentGame;
        game.SetOption(Opt::TimedMode, OptionValue::Boolean(true));
        s.BuzzAndAnswerRight();
        std::ignore = s.Play().HandleKey(PressSource::Responder, 0, ResponderKey::Right);
        s.Settle(100);
        EXPECT_EQ(Child<QWidget>(*s.screen, u"vseFlash"_qs).isVisible(), !off) << "animations off: " << off;
    }
}

// The winners' tokens play over the whole board once its last question is done: the board that slides back in does not
// cover them, so that the class sees them and not a bare edge of their card about the board.
TEST(BoardOnScreen, TheWinnersTokensPlayInFrontOfTheBoardThatComesBack) {
    OnScreen s(ActivityKind::TeamBoard, {1024, 768});
    Game& game = *s.fixture.Workspace().CurrentGame;
    {
        GameEdit edit = game.Edit(GamePart::Content);
        for (Category& column : edit->AsBoard()->Columns)
            for (BoardSlot& slot : column.Slots)
                slot.Status = -1;
        edit->AsBoard()->Columns[0].Slots[0].Status = 0;
    }
    s.BuzzAndAnswerRight();
    s.Key(ResponderKey::Right);
    s.Settle(5000);
    ASSERT_EQ(s.Play().Stage(), BoardStage::Done);
    s.Settle();
    std::ignore = s.Play().HandleKey(PressSource::Responder, 0, ResponderKey::Right);
    const auto& card = Child<QWidget>(*s.screen, u"vseFlash"_qs);
    int shownFor = 0;
    for (s.Settle(50); card.isVisible() && shownFor < 5000; s.Settle(50), shownFor += 50) {
        if (shownFor == 750)
            s.Shoot(u"final-token"_qs);
        const QWidget* shown = card.parentWidget()->childAt(card.geometry().center());
        EXPECT_TRUE(shown == &card || card.isAncestorOf(shown))
            << "at " << shownFor << " ms the middle of the card shows "
            << (shown ? shown->objectName().toStdString() : "nothing");
    }
    EXPECT_GE(shownFor, 1000) << "the winner's token plays while the board slides back";
}

TEST(BoardOnScreen, TheFreeResponseMarkShowsOnlyWithAFreeResponseQuestion) {
    OnScreen s(ActivityKind::TeamBoard, {800, 600});
    GameWorkspace& workspace = s.fixture.Workspace();
    RandomSource random(1);
    const BankGameQuestions bank(*workspace.Course(), random);
    std::optional<QuestionId> freeResponse;
    std::optional<QuestionId> choices;
    for (int id = 101; id < 400 && (!freeResponse || !choices); ++id) {
        const PlayQuestion question{.Id = QuestionId(id)};
        if (workspace.Course()->Bank().Find(question.Id))
            (bank.IsFreeResponse(question) ? freeResponse : choices) = question.Id;
    }
    ASSERT_TRUE(freeResponse && choices);
    Game& game = *workspace.CurrentGame;
    {
        GameEdit edit = game.Edit(GamePart::Content);
        edit->AsBoard()->Columns[0].Slots[0].Question.Id = *freeResponse;
        edit->AsBoard()->Columns[1].Slots[0].Question.Id = *choices;
    }
    const auto& mark = Child<QLabel>(*s.screen, u"vseFreeResponse"_qs);
    s.Play().ChooseSlot(1, 1);
    s.Settle();
    EXPECT_TRUE(mark.isVisible());
    EXPECT_GE(mark.width(), mark.sizeHint().width()) << "the words fit";
    s.Key(ResponderKey::Right);
    s.Key(ResponderKey::Right);
    s.Key(ResponderKey::Enter, 1);
    ASSERT_EQ(s.Play().Stage(), BoardStage::BuzzedIn);
    EXPECT_FALSE(mark.isVisible()) << "the judging buttons stand there";
    // The teacher judges a written answer: his three buttons stand in the advance button's place, which offers no
    // "No Guess" here, each whole and clear of the others and of the close button.
    EXPECT_FALSE(Child<QPushButton>(*s.screen, u"btnContinue"_qs).isVisible());
    std::vector<QRect> taken{Child<QPushButton>(*s.screen, u"btnClose"_qs).geometry()};
    for (const char* name : {"btnCorrect", "btnIncorrect", "btnRevealAnswer"}) {
        const auto& button = Child<QPushButton>(*s.screen, QString::fromLatin1(name));
        EXPECT_TRUE(button.isVisible()) << name;
        EXPECT_GE(button.width(), button.fontMetrics().horizontalAdvance(button.text()) + 8) << name;
        for (const QRect& other : taken)
            EXPECT_FALSE(button.geometry().intersects(other)) << name;
        taken.push_back(button.geometry());
    }
    s.Shoot(u"board-free-response-buzzed"_qs);
    std::ignore = s.Play().JudgeByTeacher(false);
    s.Settle();
    for (int key = 0; key < 4 && s.Play().Stage() != BoardStage::Board; ++key)
        s.Key(ResponderKey::Right);
    ASSERT_EQ(s.Play().Stage(), BoardStage::Board);
    // The next question has answers to choose from: no mark left over from the last one.
    s.Play().ChooseSlot(2, 1);
    s.Settle();
    ASSERT_EQ(s.Play().Stage(), BoardStage::GetReady);
    EXPECT_FALSE(mark.isVisible());
    s.Key(ResponderKey::Right);
    s.Key(ResponderKey::Right);
    EXPECT_FALSE(mark.isVisible());
}

TEST(BoardOnScreen, APictureAnswerIsMarkedOnItsCaption) {
    OnScreen s(ActivityKind::TeamBoard, {1024, 768});
    GameWorkspace& workspace = s.fixture.Workspace();
    Game& game = *workspace.CurrentGame;
    game.Edit(GamePart::Content)->AsBoard()->Columns[0].Slots[0].Question.Id = QuestionId(146);
    s.Play().ChooseSlot(1, 1);
    s.Key(ResponderKey::Right);
    s.Key(ResponderKey::Right);
    s.Key(ResponderKey::Enter, 1);
    RandomSource random(1);
    const int correct = BankGameQuestions(*workspace.Course(), random).CorrectAnswer(*game.Current());
    ASSERT_GE(correct, 1);
    ASSERT_LE(correct, 4);
    s.Key(*DigitKey(correct), 1);
    ASSERT_EQ(s.Play().Stage(), BoardStage::Final);
    const auto caption = [&] {
        return Child<QLabel>(*s.screen, u"answerLabel%1"_qs.arg(correct)).styleSheet().toStdString();
    };
    EXPECT_THAT(caption(), testing::HasSubstr("background: #ffff00")) << "the chosen picture waits in yellow";
    std::ignore = s.Play().HandleKey(PressSource::Responder, 0, ResponderKey::Right);
    s.Settle();
    EXPECT_THAT(caption(), testing::Not(testing::HasSubstr("#ffff00"))) << "judged, it is marked as the right one";
    s.Shoot(u"team-picture-answer-right"_qs);
}

// A question that opens a file offers it on the button of its panel, and a file that is missing is asked for once,
// though the question is shown again at each of its stages.
TEST(BoardOnScreen, AQuestionThatOpensAFileHasItsButton) {
    OnScreen s(ActivityKind::TeamBoard, {800, 600});
    GameWorkspace& workspace = s.fixture.Workspace();
    const QuestionBank& bank = workspace.Course()->Bank();
    Question question = bank.Get(QuestionId(101));
    question.Media = MediaType::LaunchFile;
    question.Description.Picture = PictureId(4101);
    bank.Update(question);
    const QString folder = CoursePictures(*workspace.Course()).Places().CourseFolder;
    WriteFileOptions({u"/bin/true"_qs, u"&/handout.pdf"_qs}, folder + u"/0004101.xml"_qs);
    workspace.CurrentGame->Edit(GamePart::Content)->AsBoard()->Columns[0].Slots[0].Question.Id = QuestionId(101);
    const QuestionPanel& panel = *s.screen->HostQuestionPanel();
    bool questionShown = false;
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
        // Asked over the question on screen, not over the board before it.
        questionShown = panel.isVisible() && !panel.Text().isHidden();
        EXPECT_THAT(
            Child<QLabel>(box, u"lblMessage"_qs).text().toStdString(),
            testing::HasSubstr((u"can not find the file \""_qs + folder + u"/handout.pdf\"."_qs).toStdString()));
        Click(box, u"btnButton2"_qs);
    });
    s.Play().ChooseSlot(1, 1);
    EXPECT_FALSE(questionShown);
    s.Settle();
    EXPECT_TRUE(questionShown);
    s.Key(ResponderKey::Right);
    s.Key(ResponderKey::Right);
    ASSERT_EQ(s.Play().Stage(), BoardStage::BuzzIn);
    auto* launch = s.screen->findChild<QPushButton*>(u"launchFile"_qs);
    ASSERT_NE(launch, nullptr);
    EXPECT_TRUE(launch->isVisible());
    s.Shoot(u"board-launch-file"_qs);
}

// A passage's picture missing from the course folder: the class reads the text across the whole panel, and the
// teacher is told in a box once the question is on screen, not over the board before it.
TEST(BoardOnScreen, AMissingPictureIsToldToTheTeacherOnceTheQuestionShows) {
    OnScreen s(ActivityKind::TeamBoard, {800, 600});
    GameWorkspace& workspace = s.fixture.Workspace();
    const QuestionBank& bank = workspace.Course()->Bank();
    Question question = bank.Get(QuestionId(kQuestionBesidePicture));
    question.Description.Picture = PictureId(9876);
    question.Media = MediaType::Picture;
    bank.Update(question);
    workspace.CurrentGame->Edit(GamePart::Content)->AsBoard()->Columns[0].Slots[0].Question.Id = question.Id;
    const QuestionPanel& panel = *s.screen->HostQuestionPanel();
    bool questionShown = false;
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
        questionShown = panel.isVisible() && !panel.Text().isHidden();
        EXPECT_THAT(Child<QLabel>(box, u"lblMessage"_qs).text().toStdString(), testing::HasSubstr("9876"));
        Click(box, u"btnButton1"_qs);
    });
    s.Play().ChooseSlot(1, 1);
    s.Settle();
    s.Key(ResponderKey::Right);
    s.Key(ResponderKey::Right);
    ASSERT_EQ(s.Play().Stage(), BoardStage::BuzzIn);
    EXPECT_TRUE(questionShown) << "the box waits for the question";
    // On every projector alike.
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
        s.screen->resize(size);
        s.Settle();
        ASSERT_EQ(s.screen->size(), size);
        EXPECT_EQ(panel.Layout(), PanelLayout::TextOnly) << size.width();
        EXPECT_TRUE(panel.Media().Widget().isHidden()) << size.width() << ": no notice on the class's panel";
        EXPECT_GE(panel.Text().width(), panel.width() * 9 / 10) << size.width() << ": the text takes the panel";
        s.Shoot(u"missing-picture-at"_qs, size);
    }
}

TEST(BoardOnScreen, AQuestionWithAPictureReadsOnEveryProjector) {
    const struct {
        int Question;
        const char16_t* Name;
    } cases[] = {{kQuestionBesidePicture, u"beside"}, {kQuestionBelowPicture, u"below"}};
    for (const auto& c : cases) {
        OnScreen s(ActivityKind::TeamBoard, {800, 600});
        s.fixture.Workspace().CurrentGame->Edit(GamePart::Content)->AsBoard()->Columns[0].Slots[0].Question.Id =
            QuestionId(c.Question);
        s.Play().ChooseSlot(1, 1);
        s.Key(ResponderKey::Right);
        s.Key(ResponderKey::Right);
        ASSERT_EQ(s.Play().Stage(), BoardStage::BuzzIn);
        ExpectPictureQuestionReadsAtEverySize(
            *s.screen, [&]() -> const QuestionPanel& { return *s.screen->HostQuestionPanel(); },
            u"board-picture-%1"_qs.arg(QString::fromUtf16(c.Name)),
            [&](QSize size) {
                s.screen->resize(size);
                s.Settle();
            });
    }
}

TEST(BoardOnScreen, PictureAnswersReadOnEveryProjector) {
    // On their own, and under a passage's picture.
    for (const bool passage : {false, true}) {
        OnScreen s(ActivityKind::TeamBoard, {800, 600});
        if (passage) {
            const QuestionBank& bank = s.fixture.Workspace().Course()->Bank();
            Question question = bank.Get(QuestionId(kQuestionWithPictureAnswers));
            question.Description.Picture = PictureId(9);
            question.Media = MediaType::Picture;
            bank.Update(question);
        }
        s.fixture.Workspace().CurrentGame->Edit(GamePart::Content)->AsBoard()->Columns[0].Slots[0].Question.Id =
            QuestionId(kQuestionWithPictureAnswers);
        s.Play().ChooseSlot(1, 1);
        s.Key(ResponderKey::Right);
        s.Key(ResponderKey::Right);
        ASSERT_EQ(s.Play().Stage(), BoardStage::BuzzIn);
        ExpectPictureAnswersReadAtEverySize(
            *s.screen, [&]() -> const QuestionPanel& { return *s.screen->HostQuestionPanel(); },
            passage ? u"board-passage-and-picture-answers"_qs : u"board-picture-answers"_qs,
            [&](QSize size) {
                s.screen->resize(size);
                s.Settle();
            });
    }
}

TEST(BoardOnScreen, TheServersDevicesFollowAQuestionAndTheBoardLetsGoOfTheServerWhenItClosesNotForALateSignIn) {
    OnScreen s(ActivityKind::TeamBoard, {800, 600});
    StandInServerLink served;
    GameWorkspace& workspace = s.fixture.Workspace();
    ActivityScreens devices(
        served.link, workspace.Responders, [] { return u"4321"_qs; }, [] { return 0; });
    // The board's guide, which stands on the window stack until it is closed.
    s.screen->Hooks().ShowGuide = [&] {
        WandGuideWindow guide({}, s.screen.get());
        s.windows.Run(guide, WindowStack::Beneath::Disable);
    };
    FollowOnServer(workspace, *s.screen, s.windows, served.link, devices);
    EXPECT_TRUE(served.link.IsRegistered()) << "the game's beginning registers with the server";
    EXPECT_EQ(served.link.State(), ActivityState::QuestionAhead);
    const auto teacherSees = [&](const QString& typed) {
        const std::vector<QString> sent = served.server.Send({{u"teacher"_qs, typed, {}}});
        EXPECT_TRUE(QTest::qWaitFor([&] { return served.server.Answered(sent); }, 5000));
        return served.server.ReplyTo(sent.front()).toStdString();
    };
    EXPECT_THAT(teacherSees(u"4321"_qs), testing::HasSubstr("Teacher"));

    s.Play().ChooseSlot(1, 1);
    s.Settle();
    EXPECT_EQ(served.link.State(), ActivityState::QuestionAhead);
    s.Key(ResponderKey::Right);
    s.Key(ResponderKey::Right);
    ASSERT_EQ(s.Play().Stage(), BoardStage::BuzzIn);
    EXPECT_EQ(served.link.State(), ActivityState::QuestionOpen) << "the devices are told that buzzing is open";
    // While the teams buzz only the advance ends the question: nothing that the board would refuse is offered, also
    // under the board's guide, which passes the teacher's key on to the board. What is not offered keeps its letter.
    const auto onlyTheAdvance =
        testing::AllOf(testing::HasSubstr("<distractor>End Question</distractor><distractor>Show Statistics (not now)"
                                          "</distractor><distractor>Show Unanswered (not now)</distractor>"),
                       testing::Not(testing::HasSubstr("Allow Student Responses")));
    EXPECT_THAT(teacherSees({}), onlyTheAdvance);
    ExpectModal(u"frmWandGuide"_qs, [&](QWidget& guide) {
        EXPECT_EQ(s.windows.Top(), &guide);
        EXPECT_THAT(teacherSees({}), onlyTheAdvance) << "under the board's guide";
        // A second guide, opened from the teacher's menu over the first and closed again, leaves the first standing.
        ExpectModal(u"frmWandGuide"_qs, [](QWidget& second) { second.close(); });
        s.screen->Hooks().ShowGuide();
        EXPECT_EQ(s.windows.Top(), &guide);
        EXPECT_THAT(teacherSees({}), onlyTheAdvance) << "under the first guide again";
        guide.close();
    });
    s.screen->Hooks().ShowGuide();
    s.Key(ResponderKey::Enter, 1);
    RandomSource random(1);
    Game& game = *workspace.CurrentGame;
    s.Key(*DigitKey(BankGameQuestions(*workspace.Course(), random).CorrectAnswer(*game.Current())), 1);
    std::ignore = s.Play().HandleKey(PressSource::Responder, 0, ResponderKey::Right);
    s.Settle();
    ASSERT_EQ(s.Play().Stage(), BoardStage::Done);
    EXPECT_EQ(served.link.State(), ActivityState::QuestionEnded);
    // Once it is over the team game has no statistics for Down, which would go back to the board.
    EXPECT_THAT(teacherSees({}), testing::AllOf(testing::HasSubstr("<distractor>Options</distractor>"),
                                                testing::HasSubstr("<distractor>Show Next Statistics (not now)")))
        << "the ended question still has a screen for the teacher";

    // Leaving for a late sign-in keeps the server, whose devices the class signs in with; the close lets go of it.
    ASSERT_TRUE(s.screen->Hooks().Next);
    s.screen->Hooks().Next(Screen::SetUp);
    EXPECT_TRUE(served.link.IsRegistered()) << "the board let go of the server as it left for a late sign-in";
    s.screen->Hooks().Next(Screen::MainMenu);
    EXPECT_TRUE(QTest::qWaitFor([&] { return served.server.Disconnections() == 1; }, 5000));
    EXPECT_FALSE(served.link.IsRegistered());
    EXPECT_THAT(served.server.LastScreen(u"teacher"_qs).toStdString(), testing::HasSubstr("The activity has ended."))
        << "the end reaches the devices, which show no more play";
}

// The teacher's device once kept the board's question wall prompt through the score adjustment, and every key it sent
// was refused: its screen now follows each step, and Enter alone or c end it.
TEST(BoardOnScreen, TheTeachersDeviceAdjustsAScoreAndLeavesTheAdjustment) {
    OnScreen s(ActivityKind::TeamBoard, {800, 600});
    StandInServerLink served;
    GameWorkspace& workspace = s.fixture.Workspace();
    workspace.Responders.SetTop(s.screen.get());
    ActivityScreens devices(
        served.link, workspace.Responders, [] { return u"4321"_qs; }, [] { return 0; });
    FollowOnServer(workspace, *s.screen, s.windows, served.link, devices);
    const auto teacherTypes = [&](const QString& typed, const std::string& shown) {
        served.server.Send({{u"teacher"_qs, typed, {}}});
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return served.server.LastScreen(u"teacher"_qs).contains(QString::fromStdString(shown)); }, 5000))
            << typed.toStdString() << " shows " << served.server.LastScreen(u"teacher"_qs).toStdString();
        s.Settle();
    };
    teacherTypes(u"4321"_qs, "Teacher");
    devices.OnQuestionWall();
    teacherTypes({}, "Press A-E");

    struct Step {
        QString Typed;
        std::string Shown;
    };
    // t is the remote's first key, which opens the adjustment on the board.
    for (const Step& step : {Step{u"t"_qs, "Type the number of the team"}, Step{u"2"_qs, "Team 2's score: 0"},
                             Step{u"150"_qs, "Team 2's score: 150"}, Step{{}, "Press A-E"}})
        teacherTypes(step.Typed, step.Shown);
    EXPECT_EQ(workspace.CurrentGame->State().Teams.at(1).Score, 150);
    EXPECT_FALSE(s.Play().IsAdjusting());

    // c leaves at either step, and the score typed before it is not kept.
    for (const Step& step : {Step{u"t"_qs, "Type the number of the team"}, Step{u"c"_qs, "Press A-E"},
                             Step{u"t"_qs, "Type the number of the team"}, Step{u"3"_qs, "Team 3's score: 0"},
                             Step{u"45-"_qs, "Team 3's score: -45"}, Step{u"c"_qs, "Press A-E"}})
        teacherTypes(step.Typed, step.Shown);
    EXPECT_FALSE(s.Play().IsAdjusting());
    EXPECT_EQ(workspace.CurrentGame->State().Teams.at(2).Score, 0);
    workspace.Responders.SetTop(nullptr);
}

TEST(BoardOnScreen, AGradedQuestionThroughEveryStage) {
    OnScreen s(ActivityKind::GradedBoard, {800, 600});
    s.Play().ChooseSlot(2, 1);
    s.Settle(3000);
    s.Shoot(u"graded-1-get-ready"_qs);
    s.Key(ResponderKey::Right);
    s.Key(ResponderKey::Right);
    ASSERT_EQ(s.Play().Stage(), BoardStage::BuzzIn);
    const PlayQuestion& question = *s.fixture.Workspace().CurrentGame->Current();
    RandomSource random(1);
    const int correct = BankGameQuestions(*s.fixture.Workspace().Course(), random).CorrectAnswer(question);
    for (int keypad = 1; keypad <= 6; ++keypad)
        s.Key(*DigitKey(keypad <= 3 ? correct : correct % 4 + 1), keypad);
    s.Shoot(u"graded-3-answering"_qs);
    s.Key(ResponderKey::Right);
    ASSERT_EQ(s.Play().Stage(), BoardStage::Judged);
    s.Shoot(u"graded-7-judged"_qs);
    s.Key(ResponderKey::Right);
    ASSERT_EQ(s.Play().Stage(), BoardStage::Done);
    s.Shoot(u"graded-8-results"_qs);
    EXPECT_EQ(s.Play().QuestionPercent(2, 1), 50);
    s.Settle(10000);  // The team's animation plays out.
    s.Key(ResponderKey::Right);
    EXPECT_EQ(s.Play().Stage(), BoardStage::Board);
    s.Shoot(u"graded-9-back-on-the-board"_qs);
}

TEST(BoardOnScreen, AGradedQuestionsBarsShowUnderItsAnswers) {
    for (const QSize size : {QSize(800, 600), QSize(1280, 900)}) {
        OnScreen s(ActivityKind::GradedBoard, size);
        s.Play().ChooseSlot(1, 3);  // A question with four written answers.
        s.Settle(3000);
        s.Key(ResponderKey::Right);
        s.Key(ResponderKey::Right);
        ASSERT_EQ(s.Play().Stage(), BoardStage::BuzzIn);
        // The answer share beside the cells follows each answer, and is all green once the whole class has answered.
        const StatusBar& bar = s.screen->Responders();
        const auto shareColour = [&bar] {
            const QRect box = bar.AnswerShareRect();
            return bar.Surface().pixelColor(box.right() - 4, box.center().y());
        };
        EXPECT_EQ(shareColour(), QColor(255, 0, 0)) << size.width() << ": nobody has answered";
        for (int keypad = 1; keypad <= 6; ++keypad) {
            s.Key(*DigitKey(keypad % 3 + 1), keypad);
            EXPECT_EQ(bar.Tally()[0], 6 - keypad) << size.width() << ": after keypad " << keypad;
        }
        EXPECT_EQ(shareColour(), QColor(0, 255, 0)) << size.width() << ": all have answered";
        s.Key(ResponderKey::Right);
        ASSERT_EQ(s.Play().Stage(), BoardStage::Judged);
        s.Key(ResponderKey::Down);
        s.Settle(3000);
        ASSERT_EQ(s.screen->StatusBarFace(), StatusBar::Shares);
        const QImage shown = s.screen->grab().toImage();
        s.Shoot(u"graded-shares"_qs);
        const QuestionPanel& panel = *s.screen->HostQuestionPanel();
        for (int answer = 1; answer <= 4; ++answer) {
            const auto& bar = Child(panel, u"answerBar%1"_qs.arg(answer));
            ASSERT_FALSE(bar.isHidden()) << size.width() << ": answer " << answer;
            // Past the end of the answer's words the class sees the bar's own colour, not the page under it. Each bar
            // reaches down to the end of the text, under the next one: its own answer is at its top.
            const QPoint inside = bar.mapTo(s.screen.get(), QPoint(bar.width() * 3 / 4, 6));
            EXPECT_EQ(shown.pixelColor(inside * shown.devicePixelRatio()), bar.palette().color(QPalette::Window))
                << size.width() << ": answer " << answer;
        }
        // The question laid out again on another projector keeps its bars while the strip shows the shares.
        for (const QSize other : {QSize(1024, 768), QSize(1920, 1080), size}) {
            s.screen->resize(other);
            s.Settle(500);
            ASSERT_EQ(s.screen->StatusBarFace(), StatusBar::Shares);
            for (int answer = 1; answer <= 4; ++answer) {
                EXPECT_FALSE(Child(panel, u"answerBar%1"_qs.arg(answer)).isHidden())
                    << other.width() << " from " << size.width() << ": answer " << answer;
            }
            s.Shoot(u"graded-shares-%1-from-%2"_qs.arg(other.width()).arg(size.width()));
        }
    }
}

// The teacher's device once offered, at the board's stages, keys that the board refused or read as something else: the
// statistics and the count of the unanswered while the teams buzz, and statistics that went back to the board once a
// team question was over. At every stage of both boards an entry is offered exactly when its key acts as it says.
TEST(BoardOnScreen, TheTeachersDeviceOffersAtEveryStageWhatTheBoardTakes) {
    struct Entry {
        const char* Caption;
        ResponderKey Key;
    };
    const Entry entries[] = {{"Show Statistics", ResponderKey::Down},
                             {"Show Next Statistics", ResponderKey::Down},
                             {"Show Unanswered", ResponderKey::Minus},
                             {"Show Correct Answer", ResponderKey::Enter},
                             {"End Question", ResponderKey::Right},
                             {"Check Answer", ResponderKey::Right},
                             {"No Guess", ResponderKey::Right},
                             {"Continue", ResponderKey::Right},
                             {"Show Answer Choices", ResponderKey::Right},
                             {"Allow Student Responses", ResponderKey::Right}};
    // How each stage is reached from the board: the teacher's advances, a team's buzz and its answer.
    const auto reach = [](OnScreen& s, BoardStage stage) {
        s.Play().ChooseSlot(1, 1);
        s.Settle();
        const PlayQuestion& question = *s.fixture.Workspace().CurrentGame->Current();
        RandomSource random(1);
        const int correct = BankGameQuestions(*s.fixture.Workspace().Course(), random).CorrectAnswer(question);
        const bool team = s.Play().IsTeamGame();
        for (int step = 0; s.Play().Stage() != stage; ++step) {
            if (step == 10)
                return false;
            const BoardStage at = s.Play().Stage();
            if (at == BoardStage::BuzzIn && team && stage >= BoardStage::BuzzedIn && stage <= BoardStage::Final)
                s.Key(ResponderKey::Enter, 3);
            else if (at == BoardStage::BuzzedIn)
                s.Key(*DigitKey(correct), 3);
            else {
                // A team question that nobody buzzed for is closed without more time; a graded one is answered.
                if (at == BoardStage::BuzzIn && team)
                    ExpectMessage(u"No teams have buzzed in yet"_qs, u"No"_qs);
                else if (at == BoardStage::BuzzIn)
                    s.Key(*DigitKey(correct), 1);
                s.Key(ResponderKey::Right);
            }
            s.Settle(10000);
            if (s.Play().Stage() == at)
                return false;
        }
        return true;
    };
    struct Moment {
        ActivityKind Kind;
        BoardStage Stage;
        /// Downs pressed once there, which step the graded board's status bar to its last face.
        int Downs = 0;
    };
    using enum BoardStage;
    const ActivityKind team = ActivityKind::TeamBoard, graded = ActivityKind::GradedBoard;
    // The team question is judged on its way to its results, where it waits.
    const Moment moments[] = {{team, GetReady}, {team, GetSet},      {team, BuzzIn},     {team, BuzzedIn},
                              {team, Final},    {team, Done},        {graded, GetReady}, {graded, GetSet},
                              {graded, BuzzIn}, {graded, BuzzIn, 2}, {graded, Judged},   {graded, Judged, 2},
                              {graded, Done},   {graded, Done, 2}};
    for (const Moment& moment : moments) {
        const std::string where = (moment.Kind == team ? "team board at stage " : "graded board at stage ") +
                                  std::to_string(static_cast<int>(moment.Stage)) + " after " +
                                  std::to_string(moment.Downs) + " Downs";
        const auto there = [&](OnScreen& s) {
            if (!reach(s, moment.Stage))
                return false;
            for (int down = 0; down < moment.Downs; ++down)
                s.Key(ResponderKey::Down);
            s.Settle();
            return true;
        };
        OnScreen s(moment.Kind, {800, 600});
        StandInServerLink served;
        GameWorkspace& workspace = s.fixture.Workspace();
        ActivityScreens devices(
            served.link, workspace.Responders, [] { return u"4321"_qs; }, [] { return 0; });
        FollowOnServer(workspace, *s.screen, s.windows, served.link, devices);
        // The reply to what the teacher typed, not a screen sent before it that arrives late.
        const auto teacherSees = [&](const QString& typed) {
            const std::vector<QString> sent = served.server.Send({{u"teacher"_qs, typed, {}}});
            EXPECT_TRUE(QTest::qWaitFor([&] { return served.server.Answered(sent); }, 5000));
            return served.server.ReplyTo(sent.front());
        };
        teacherSees(u"4321"_qs);
        ASSERT_TRUE(there(s)) << where;
        const QString menu = teacherSees({});
        // The advance acts at every stage under the screen's caption; the other keys are pressed on a board of their
        // own brought to the same moment, where the menu has an entry for them: for Down while a question is open or
        // over, and for Minus while it is open. Enter would show the correct answer where it is not marked yet, which
        // it is once the question is over here.
        for (const ResponderKey key : {ResponderKey::Down, ResponderKey::Minus, ResponderKey::Enter}) {
            QStringList offered;
            for (const Entry& entry : entries)
                if (entry.Key == key &&
                    menu.contains(u"<distractor>%1</distractor>"_qs.arg(QLatin1String(entry.Caption))))
                    offered << QLatin1String(entry.Caption);
            const bool listed = key == ResponderKey::Down    ? moment.Stage >= BuzzIn
                                : key == ResponderKey::Minus ? moment.Stage >= BuzzIn && moment.Stage <= Final
                                                             : false;
            if (!listed) {
                EXPECT_TRUE(offered.isEmpty())
                    << where << ": the menu offers \"" << offered.join(u", "_qs).toStdString() << "\" for key "
                    << static_cast<int>(key);
                continue;
            }
            OnScreen fresh(moment.Kind, {800, 600});
            ASSERT_TRUE(there(fresh)) << where;
            const int face = fresh.screen->StatusBarFace();
            const auto* bar = fresh.screen->findChild<StatusBar*>();
            const auto barShown = [&] { return bar && bar->isVisibleTo(fresh.screen.get()); };
            const bool shownBefore = barShown();
            const PressResult result = fresh.Play().HandleKey(PressSource::Responder, 0, key);
            fresh.Settle();
            // Down is offered as statistics: it must stay with the question and turn the status bar.
            const bool acts =
                !result.IsRefused() &&
                (key != ResponderKey::Down || (fresh.Play().Stage() == moment.Stage &&
                                               (fresh.screen->StatusBarFace() != face || barShown() != shownBefore)));
            EXPECT_EQ(!offered.isEmpty(), acts)
                << where << ": the menu offers \"" << offered.join(u", "_qs).toStdString() << "\" for key "
                << static_cast<int>(key) << ", and the board " << (result.IsRefused() ? "refuses it: " : "takes it")
                << result.Reason().toStdString();
        }
    }
}

// At 800 by 600 the board's teacher's menu stands whole on the screen's free room, over the board and over a question,
// in either game, and as well with the board's window pushed half off the screen.
TEST(BoardOnScreen, TheTeachersMenuStandsWholeOnAScreenOf800By600) {
    if (!OnScreenOf({800, 600}))
        return;
    for (const ActivityKind kind : {ActivityKind::TeamBoard, ActivityKind::GradedBoard}) {
        SCOPED_TRACE(kind == ActivityKind::TeamBoard ? "team game" : "graded game");
        OnScreen s(kind, {800, 600});
        s.screen->Hooks().ShowMenu = [&](const std::vector<QMenuItem>& items) {
            return ShowQMenu(s.windows, s.screen.get(), items, 0);
        };
        const auto expectWhole = [&](const char* where) {
            SCOPED_TRACE(where);
            TeacherScript teacher;
            teacher.Then(u"frmQMenu"_qs, {}, [] {
                for (QWidget* menu : QApplication::topLevelWidgets()) {
                    if (menu->objectName() != u"frmQMenu"_qs || !menu->isVisible())
                        continue;
                    const QRect room = menu->screen()->availableGeometry();
                    const QRect frame = menu->frameGeometry();
                    EXPECT_TRUE(room.contains(frame)) << "the menu at " << frame.x() << "," << frame.y() << " "
                                                      << frame.width() << "x" << frame.height();
                    ScreenshotOfScreen(*menu->screen(), u"board-menu"_qs);
                    std::ignore = dynamic_cast<PressTarget&>(*menu).TakePress({.Key = ResponderKey::Question});
                }
            });
            s.screen->OpenTeacherMenu();
        };
        expectWhole("over the board");
        s.screen->move(500, 0);
        QCoreApplication::processEvents();
        expectWhole("over the board, pushed half off the screen");
        s.screen->move(0, 0);
        s.Play().ChooseSlot(1, 1);
        s.Settle();
        expectWhole("over a question");
    }
}

// A written answer shown beside the panel of the file the question opens stands in a narrow column: its words stay
// whole on its lines, in the question's text and in the correct answer shown once it is judged.
TEST(BoardOnScreen, AWrittenAnswerBesideAFilesPanelKeepsItsWordsWhole) {
    OnScreen s(ActivityKind::TeamBoard, {1280, 1024});
    // The sample's question that opens the lab notes and asks for the four steps of the water cycle.
    s.fixture.Workspace().CurrentGame->Edit(GamePart::Content)->AsBoard()->Columns[0].Slots[0].Question.Id =
        QuestionId(256);
    s.Play().ChooseSlot(1, 1);
    s.Settle();
    s.Key(ResponderKey::Right);
    s.Key(ResponderKey::Right);
    s.Key(ResponderKey::Enter, 1);
    ASSERT_EQ(s.Play().Stage(), BoardStage::BuzzedIn);
    std::ignore = s.Play().JudgeByTeacher(true);
    s.Settle(5000);
    const QTextDocument& text = *s.screen->HostQuestionPanel()->Text().document();
    ASSERT_TRUE(text.toPlainText().contains(u"evaporation, condensation, precipitation, collection"_qs));
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        for (int i = 1; block.layout() && i < block.layout()->lineCount(); ++i) {
            const int at = block.layout()->lineAt(i).textStart();
            EXPECT_TRUE(block.text().at(at - 1).isSpace() || block.text().at(at).isSpace())
                << "a line begins inside a word: " << block.text().mid(at).toStdString();
        }
    s.Shoot(u"written-answer-beside-a-file"_qs);
}

// Each team's number over its token stands out from the board's navy from the back of the room, in its team's colour:
// a colour that does not read there by itself is outlined in a halo that does, where a black one had left Olive
// Heart's, Red Star's and Magenta Sun's numbers with no edge against the navy. The number of the team whose turn it is
// blinks between its colour and the board's text colour, so the board is looked at twice.
TEST(BoardOnScreen, EveryTeamsNumberStandsOutFromTheBoard) {
    std::set<int> judged;
    for (int first = 1; first <= 10; first += 3) {
        OnScreen s(ActivityKind::TeamBoard, {800, 600}, [first](GameState& state) {
            for (int t = 0; t < 3; ++t)
                state.Teams[size_t(t)].Token = (first + t - 1) % 10 + 1;
        });
        const QColor ground = s.fixture.Workspace().Colors.Back(ColorScheme::WindowBackground);
        for (int look = 0; look < 2; ++look, s.Settle(445)) {
            const QImage shown = s.screen->grab().toImage();
            for (int e = 1; e <= 3; ++e) {
                const auto& number = Child<ReadableLabel>(*s.screen, u"lblStandingsRank%1"_qs.arg(e));
                int token = 0;
                for (int t = 1; t <= 10; ++t)
                    token = TokenColor(t) == number.TextColor() ? t : token;
                if (token == 0)
                    continue;
                judged.insert(token);
                const QRect area(number.mapTo(s.screen.get(), QPoint(0, 0)), number.size());
                int standingOut = 0;
                for (int y = area.top(); y <= area.bottom(); ++y)
                    for (int x = area.left(); x <= area.right(); ++x)
                        standingOut += shown.rect().contains(x, y) &&
                                       ContrastRatio(shown.pixelColor(x, y), ground) >= kProjectedContrast;
                EXPECT_GE(standingOut, area.height()) << "token " << token;
            }
        }
        s.Shoot(u"team-numbers-from-token-%1"_qs.arg(first));
    }
    EXPECT_EQ(judged.size(), 10u) << "a team's number never showed in its colour";
}

}  // namespace
