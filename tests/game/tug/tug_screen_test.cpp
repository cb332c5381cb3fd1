#include "game/tug/ui/tug_screen.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>

#include "common/debug_log.h"
#include "common/ui/message_window.h"
#include "database/open_course.h"
#include "database/question_bank.h"
#include "game/flow/ui/screen_host.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "game/model/sequence_edits.h"
#include "game/play/game_questions.h"
#include "game/play/token_art.h"
#include "game/play/ui/grade_distribution_window.h"
#include "game/play/ui/question_results_window.h"
#include "game/program/ui/quovlet_screens.h"
#include "game/sound/spoken_question.h"
#include "game/storage/activity_text.h"
#include "game/storage/session_results.h"
#include "game/storage/session_store.h"
#include "platform/system/files.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "questions/display/panel/ui/kept_text.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/generated/generated_questions.h"
#include "questions/media/course_pictures.h"
#include "questions/media/media_options.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_settings.h"
#include "responders/ui/wand_guide_window.h"
#include "support/cut_texts.h"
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

using testing::ElementsAre;

constexpr ResponderKey kAdvance = ResponderKey::Right;
constexpr ResponderKey kDigits[] = {ResponderKey::NoButton, ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key3,
                                    ResponderKey::Key4};

/// A tug of war of the sample course's questions: three students a side, two steps to an end.
GameState FreshTug(int questions) {
    GameState game(ActivityKind::Tug);
    Sequence sequence;
    for (int q = 0; q < questions; ++q) {
        PlayQuestion question;
        question.Id = QuestionId(101 + q);
        sequence.Versions[0].Entries.push_back(question);
    }
    game.Content = sequence;
    game.Teams = {{.Score = 0, .Token = 1, .BuzzerKey = 0, .Keypads = {1, 2, 3}},
                  {.Score = 0, .Token = 2, .BuzzerKey = 0, .Keypads = {4, 5, 6}}};
    for (int k = 1; k <= 6; ++k)
        game.Slots[k - 1].Student = StudentId(1000 + k);
    game.Options.Set(Opt::TimedMode, OptionValue::Boolean(false));
    game.Options.Set(Opt::AnswerSeconds, OptionValue::Integer(0));
    game.Options.Set(Opt::VictoryCondition, OptionValue::Integer(0));
    game.Options.Set(Opt::VictoryValue, OptionValue::Integer(questions));
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
    game.Options.Set(Opt::AnswersOneByOne, OptionValue::Boolean(false));
    game.Options.Set(Opt::MaxAnswerChoices, OptionValue::Integer(4));
    game.Options.Set(Opt::MudBathQuestions, OptionValue::Integer(2));
    return game;
}

class TugScreenTest : public GameScreenTest<TugScreen> {
protected:
    TugScreen& Open(GameState game) {
        TugScreen::Calls calls = NotingCalls();
        calls.SaveSession = [this] { ++saves_; };
        calls.ShowStatistics = [this] {
            ++statistics_;
            return false;
        };
        if (fromBank_) {
            calls.Impromptu.ChooseFromBank = fromBank_;
            calls.Impromptu.AskInclude = [] { return 1; };
        }
        questions_ = std::make_unique<BankGameQuestions>(*workspace_.Course(), random_);
        StartScreen(std::move(game), std::move(calls));
        Settle();
        return *screen_;
    }

    void Settle() {
        time_.Advance(50);
        QCoreApplication::processEvents();
    }
    /// Makes question `id` one that opens a file, "handout.pdf" in the course folder, which is not there; the folder.
    QString OpensAMissingFile(int id) {
        const QuestionBank& bank = workspace_.Course()->Bank();
        Question question = bank.Get(QuestionId(id));
        question.Media = MediaType::LaunchFile;
        question.Description.Picture = PictureId(4101);
        bank.Update(question);
        const QString folder = CoursePictures(*workspace_.Course()).Places().CourseFolder;
        WriteFileOptions({u"/bin/true"_qs, u"&/handout.pdf"_qs}, folder + u"/0004101.xml"_qs);
        return folder;
    }
    void Press(int keypad, ResponderKey key) {
        LastSaid() = screen_->TakePress({.Keypad = keypad, .Key = key});
        Settle();
    }
    void Advance() { Press(0, kAdvance); }
    /// Opens `game`, plays its first question, won by the left team, and closes it at the second one's Get Ready, not
    /// to be kept: the game is counted to the first question, the one asked. The header shows it through the arena,
    /// and the session holds it alone.
    void ExpectEndedAtTheSecondGetReadyToCountTheFirst(GameState game) {
        TugScreen& screen = Open(std::move(game));
        screen.Hooks().SaveSession = [this] {
            SaveSessionNow(workspace_, *workspace_.Course(), *workspace_.CurrentGame);
        };
        PlayQuestionWonBy(1);
        ASSERT_EQ(screen.Match().Step(), TugStep::Ready);
        ASSERT_EQ(Child<QLabel>(screen, u"lblQuestCount"_qs).text(), u"Question 2 of 3"_qs);
        ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
        screen.CloseClicked();
        EXPECT_EQ(Child<QLabel>(screen, u"lblQuestCount"_qs).text(), u"Question 1 of 3"_qs);
        EXPECT_EQ(workspace_.CurrentGame->CurrentIndex(), 1);
        Screenshot(screen, u"tug-ended-at-a-get-ready"_qs);
        ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
        Advance();
        ASSERT_EQ(screen.Match().Step(), TugStep::Winner);
        EXPECT_EQ(screen.Match().DecideWinner(), 1);
        const std::vector<std::map<StudentId, int>> sessions = RecordedSessions();
        ASSERT_EQ(sessions.size(), 1U);
        EXPECT_EQ(sessions[0].at(StudentId(1001)), 1) << "the question asked, and not the one only read";
    }
    /// A key typed on the screen, as the class at one keyboard types it: it reaches the game through the hub as it
    /// comes up.
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : screen_.get();
        QTest::keyClick(target, key, modifiers);
        EXPECT_TRUE(QTest::qWaitFor([this] { return fixture_.Hub().Waiting() == 0; }, 2000));
        Settle();
    }
    [[nodiscard]] int Correct() const { return questions_->CorrectAnswer(*workspace_.CurrentGame->Current()); }
    /// Plays the question on show through its arena, the side `rightSide` (1 left, 2 right) answering right and the
    /// other wrong, until the next question's Get Ready or the end.
    void PlayQuestionWonBy(int rightSide) {
        Advance();
        Advance();
        for (int k = 1; k <= 6; ++k)
            Press(k, kDigits[(k <= 3) == (rightSide == 1) ? Correct() : Correct() % 4 + 1]);
        for (int k = 0; k < 3; ++k)
            Advance();
        for (int waited = 0;
             waited < 20'000 && screen_->Match().Step() != TugStep::Ready && screen_->Match().Step() != TugStep::Winner;
             waited += 500) {
            time_.Advance(500);
            Settle();
        }
    }

    /// As PlayQuestionWonBy, by the players' turns at one keyboard: the left side on the main digits, the right side
    /// on the number pad.
    void PlayQuestionAtTheKeyboardWonBy(int rightSide) {
        Type(Qt::Key_Space);
        Type(Qt::Key_Space);
        const TeamTurns& turns = screen_->Match().Turns();
        const int left = std::get<TugPlay>(workspace_.CurrentGame->State().Play).LeftPlayers;
        const int players = left + std::get<TugPlay>(workspace_.CurrentGame->State().Play).RightPlayers;
        for (int player = 0; player < players; ++player) {
            const bool onLeft = turns.Remote <= left;
            const int digit = onLeft == (rightSide == 1) ? Correct() : (Correct() == 1 ? 2 : 1);
            Type(Qt::Key(Qt::Key_0 + digit), onLeft ? Qt::KeyboardModifiers{} : Qt::KeypadModifier);
        }
        Type(Qt::Key_Space);
        Type(Qt::Key_Right);
        Type(Qt::Key_Right);
        for (int waited = 0;
             waited < 20'000 && screen_->Match().Step() != TugStep::Ready && screen_->Match().Step() != TugStep::Winner;
             waited += 500) {
            time_.Advance(500);
            Settle();
        }
    }

    /// Plays the question in play to the next question's Get Ready, every player of the six right, so that the rope
    /// stands still and the game runs on.
    void PlayEveryoneRight() {
        Advance();
        Advance();
        for (int k = 1; k <= 6; ++k)
            Press(k, kDigits[Correct()]);
        for (int press = 0; press < 3; ++press)
            Advance();
        for (int wait = 0; wait < 20 && screen_->Match().Step() != TugStep::Ready; ++wait) {
            time_.Advance(1000);
            Settle();
        }
        ASSERT_EQ(screen_->Match().Step(), TugStep::Ready);
    }

    void ScreenshotAtEverySize(const QString& name) {
        // The top strip grows with the screen, to be read from the back of the room, and the screen can be made
        // small again once it has grown.
        std::vector<int> closeHeights;
        for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)}) {
            screen_->resize(size);
            QCoreApplication::processEvents();
            EXPECT_EQ(screen_->size(), size) << name.toStdString();
            closeHeights.push_back(screen_->findChild<QPushButton*>(u"btnClose"_qs)->height());
            Screenshot(*screen_, u"tug-%1-%2x%3"_qs.arg(name).arg(size.width()).arg(size.height()));
            EXPECT_TRUE(EveryTextReads(*screen_)) << name.toStdString();
            EXPECT_THAT(CutTexts(*screen_), testing::IsEmpty()) << name.toStdString();
            ExpectTheStepStandsClear(name + u" at %1"_qs.arg(size.width()));
            // Every control on show lies inside the window.
            for (QWidget* child : screen_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child->isVisible()) {
                    EXPECT_TRUE(screen_->rect().contains(child->geometry()))
                        << name.toStdString() << " " << child->objectName().toStdString();
                }
        }
        EXPECT_GE(closeHeights.back(), closeHeights.front() * 4 / 3) << name.toStdString();
        screen_->resize(1024, 768);
        QCoreApplication::processEvents();
    }

    /// The step in the top strip reads apart from what stands beside it in its row: a clear gap between its letters
    /// and every other text or button of the strip.
    void ExpectTheStepStandsClear(const QString& at) {
        const auto& step = Child<QLabel>(*screen_, u"lblStatus"_qs);
        if (!step.isVisible())
            return;
        const int width = step.fontMetrics().horizontalAdvance(step.text());
        const QRect letters(step.geometry().center().x() - width / 2, step.y(), width, step.height());
        for (const QString& name : {u"lblQuestCount"_qs, u"lblTime"_qs, u"gameTimer"_qs, u"lblTimeRemaining"_qs,
                                    u"btnChangeAnswer"_qs, u"advanceButton"_qs, u"btnTools"_qs, u"btnClose"_qs}) {
            const auto& other = Child(*screen_, name);
            if (!other.isVisible())
                continue;
            QRect drawn(other.mapTo(screen_.get(), QPoint()), other.size());
            if (const auto* label = qobject_cast<const QLabel*>(&other))
                drawn.setWidth(label->fontMetrics().horizontalAdvance(label->text()));
            if (drawn.bottom() < letters.top() || drawn.top() > letters.bottom())
                continue;
            const int apart =
                drawn.left() >= letters.right() ? drawn.left() - letters.right() : letters.left() - drawn.right();
            EXPECT_GE(apart, 16) << at.toStdString() << ": the step \"" << step.text().toStdString() << "\" beside "
                                 << name.toStdString();
        }
    }

    RandomSource random_{3};
    std::unique_ptr<GameQuestions> questions_;
    /// The questions that the teacher picks from the bank as impromptu ones, when a test gives any.
    std::function<std::vector<PlayQuestion>()> fromBank_;
    int saves_ = 0;
    int statistics_ = 0;
};

/// Clicks the button of a message box shown that reads `caption`.
void Answer(QWidget& shown, const QString& caption) {
    auto& box = static_cast<MessageWindow&>(shown);
    for (int number = 1; number <= MessageWindow::kMaxButtons; ++number)
        if (QPushButton* button = box.Button(number); button && button->text().remove(u'&') == caption)
            return button->click();
    ADD_FAILURE() << "no button " << caption.toStdString();
}

// While Get Ready stands, the answers are laid out and drawn beside the question, so that the teacher's reveal draws
// no letters; they look as laying them out afresh shows them, as answering opens and in the review.
TEST_F(TugScreenTest, TheAnswersAreLaidOutAndDrawnWhileGetReadyStandsAndShowAsTheyWouldHave) {
    TugScreen& screen = Open(FreshTug(2));
    for (int read = 0; read < 1000; read += 100) {
        time_.Advance(100);
        QCoreApplication::processEvents();
    }
    LastSaid() = screen.TakePress({.Keypad = 0, .Key = kAdvance});
    QCoreApplication::processEvents();
    ASSERT_EQ(screen.StatusLabel().text(), u"Get Set"_qs);
    EXPECT_TRUE(dynamic_cast<KeptTextEdit&>(screen.HostQuestionPanel()->Text()).LastDrawn().isEmpty())
        << "the answers' letters were drawn as they were revealed";
    QWidget& page = Child(screen, u"vseQuestion"_qs);
    const QImage revealed = page.grab().toImage();
    const QSize size = screen.size();
    screen.resize(1920, 1080);
    QCoreApplication::processEvents();
    screen.resize(size);
    QCoreApplication::processEvents();
    EXPECT_EQ(page.grab().toImage(), revealed);
    Advance();
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    EXPECT_EQ(page.grab().toImage(), revealed) << "answering opens on the answers as revealed";
    for (int keypad = 1; keypad <= 6; ++keypad)
        Press(keypad, *DigitKey(Correct()));
    Advance();
    ASSERT_EQ(screen.Match().Step(), TugStep::Review);
    EXPECT_TRUE(screen.HostQuestionPanel()->isVisible());
    EXPECT_EQ(page.grab().toImage(), revealed);
}

// A passage question is read whole: while its answers are revealed, the teacher's Down scrolls it until its last
// answer stands whole inside the panel, at every size, and it stays so as the class answers; Up scrolls it back.
// At 1024 by 768, in a window under its title bar, the passage's last answer stood behind a scroll bar, the status
// strip taking far more of the screen than its cells: there it now shows whole without scrolling.
TEST_F(TugScreenTest, APassageQuestionScrollsToItsLastAnswerWhole) {
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1024, 750), QSize(1920, 1080)}) {
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
        GameState game = FreshTug(2);
        game.AsSequence()->Versions[0].Entries[0].Id = QuestionId(126);
        TugScreen& screen = Open(std::move(game));
        screen.resize(size);
        Settle();
        Advance();
        ASSERT_EQ(screen.Match().Step(), TugStep::Ready) << at;
        QuestionPanel& panel = *screen.HostQuestionPanel();
        // The passage's numbered-passage tag is nowhere on the class's screen.
        EXPECT_FALSE(panel.Text().toPlainText().contains(u"indentnum"_qs, Qt::CaseInsensitive)) << at;
        const auto lastAnswerWhole = [&] {
            const QTextEdit& text = panel.Text();
            const QRectF inText = AnswerRect(*text.document(), 4);
            const QRect place(text.viewport()->mapToGlobal(inText.topLeft().toPoint()), inText.size().toSize());
            return !inText.isEmpty() && QRect(panel.mapToGlobal(QPoint()), panel.size()).contains(place);
        };
        int steps = 0;
        for (; steps < 40; ++steps) {
            Press(0, ResponderKey::Down);
            if (LastSaid()->Outcome() == PressOutcome::Refused)
                break;
        }
        EXPECT_EQ(LastSaid()->Reason(), u"the question does not scroll that way"_qs) << at;
        EXPECT_EQ(steps > 0, panel.Scrolls()) << at << ": only a question too long for its panel scrolls";
        if (size.width() == 1024) {
            EXPECT_FALSE(panel.Scrolls()) << at;
        }
        EXPECT_TRUE(lastAnswerWhole()) << at;
        Screenshot(screen, QString::fromStdString("tug-passage-" + at));
        if (steps > 0) {
            Press(0, ResponderKey::Up);
            EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Acted) << at;
            Press(0, ResponderKey::Down);
        }
        Advance();
        ASSERT_EQ(screen.Match().Step(), TugStep::Answering) << at;
        EXPECT_TRUE(lastAnswerWhole()) << at << ", as the class answers";
    }
}

// With the on-screen remote over the screen, every answer stands beside it, its number and all, at every size and
// wherever the remote is dragged.
TEST_F(TugScreenTest, TheAnswersStandBesideTheOnScreenRemote) {
    TugScreen& screen = Open(FreshTug(2));
    // A stand-in of the on-screen remote, the size of the large wand.
    QWidget remote(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    remote.resize(150, 343);
    remote.setStyleSheet(u"background: darkred;"_qs);
    ShowWindow(remote);
    screen.MakeRoomFor(&remote);
    Advance();
    Advance();
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    const QuestionPanel& panel = *screen.HostQuestionPanel();
    const auto expectBeside = [&](const std::string& when) {
        const QTextEdit& text = panel.Text();
        for (int answer = 1; answer <= 4; ++answer) {
            const QRectF inText = AnswerRect(*text.document(), answer);
            ASSERT_FALSE(inText.isEmpty()) << when << ", answer " << answer;
            const QRect place(text.viewport()->mapToGlobal(inText.topLeft().toPoint()), inText.size().toSize());
            EXPECT_FALSE(place.intersects(remote.frameGeometry())) << when << ", answer " << answer;
        }
    };
    for (const QSize size : {QSize(800, 600), QSize(1280, 900), QSize(1920, 1080)}) {
        screen.resize(size);
        remote.move(screen.mapToGlobal(QPoint(0, screen.height() - remote.height())));
        Settle();
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
        expectBeside("at " + at);
        // The remote below the top strip leaves it its whole width: its clock stands on the step's row.
        const auto middle = [&screen](const QString& name) {
            const QWidget& part = Child(screen, name);
            return part.mapTo(&screen, part.rect().center()).y();
        };
        EXPECT_NEAR(middle(u"lblTime"_qs), middle(u"lblStatus"_qs), 6) << at;
        ScreenshotWithWindowOver(screen, remote, QString::fromStdString("tug-beside-remote-" + at));
    }
    remote.move(screen.mapToGlobal(QPoint(screen.width() - remote.width(), 200)));
    Settle();
    expectBeside("dragged to the right");
}

// Played in the program on a projector, with the on-screen remote that the program puts up or without it, every answer
// stands whole, its number and all, beside the remote and inside the panel: a passage's last answer too, once the
// teacher's Down has scrolled to it.
struct ProjectorCase {
    QSize Size;
    bool Remote;
};

class TugOnProjectorTest : public TugScreenTest, public testing::WithParamInterface<ProjectorCase> {};

TEST_P(TugOnProjectorTest, EveryAnswerReadsWhole) {
    if (!OnScreenOf(GetParam().Size))
        return;
    GameState game = FreshTug(2);
    if (GetParam().Remote)
        game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::OnScreenRemote));
    game.AsSequence()->Versions[0].Entries[1].Id = QuestionId(126);  // a passage
    workspace_.CurrentGame = std::make_unique<Game>(std::move(game));
    const ProgramPlayWithRemote play(fixture_);
    auto* screen = play.Shown<TugScreen>();
    ASSERT_NE(screen, nullptr);
    const OnScreenRemote& remote = play.Remote();
    ASSERT_EQ(remote.isVisible(), GetParam().Remote);
    const QRect over = remote.isVisible() ? remote.frameGeometry() : QRect();
    const auto press = [&](ResponderKey key) {
        LastSaid() = screen->TakePress({.Keypad = 0, .Key = key});
        time_.Advance(1500);
        QCoreApplication::processEvents();
    };
    const std::string at = std::to_string(GetParam().Size.width()) + "x" + std::to_string(GetParam().Size.height());
    for (int question = 1; question <= 2; ++question) {
        press(kAdvance);
        ASSERT_EQ(screen->Match().Step(), TugStep::Ready) << at << ", " << question;
        for (int steps = 0; steps < 40 && screen->HostQuestionPanel()->Scrolls(); ++steps) {
            press(ResponderKey::Down);
            if (LastSaid()->Outcome() == PressOutcome::Refused)
                break;
        }
        press(kAdvance);
        ASSERT_EQ(screen->Match().Step(), TugStep::Answering) << at << ", " << question;
        const QuestionPanel& panel = *screen->HostQuestionPanel();
        const QTextEdit& text = panel.Text();
        const QRect inPanel(panel.mapToGlobal(QPoint()), panel.size());
        for (int answer = 1; answer <= 4; ++answer) {
            const QRectF inText = AnswerRect(*text.document(), answer);
            ASSERT_FALSE(inText.isEmpty()) << at << ", " << question << ", answer " << answer;
            const QRect place(text.viewport()->mapToGlobal(inText.topLeft().toPoint()), inText.size().toSize());
            EXPECT_FALSE(place.intersects(over)) << at << ", " << question << ", answer " << answer;
            EXPECT_TRUE(inPanel.contains(place))
                << at << ", " << question << ", answer " << answer << " cut at the panel's edge";
        }
        // And what stands above the question, which the class reads too: the count of questions, the step, and the
        // score board with the teams' names, their scores and the rope's marker.
        for (const QWidget* part : {&Child(*screen, u"lblQuestCount"_qs), &Child(*screen, u"lblStatus"_qs),
                                    &Child(*screen, u"flashGameStatus"_qs)}) {
            EXPECT_FALSE(QRect(part->mapToGlobal(QPoint()), part->size()).intersects(over))
                << at << ", " << question << ", " << part->objectName().toStdString();
        }
        EXPECT_THAT(CutTexts(*screen), testing::IsEmpty()) << at << ", " << question;
        ScreenshotOfScreen(*play.host.screen(),
                           u"tug-in-the-program-%1-%2"_qs.arg(QString::fromStdString(at)).arg(question));
        while (question == 1 && screen->Match().Step() != TugStep::Ready)
            press(kAdvance);
    }
}

INSTANTIATE_TEST_SUITE_P(Projectors, TugOnProjectorTest,
                         testing::Values(ProjectorCase{{1024, 768}, false}, ProjectorCase{{800, 600}, true},
                                         ProjectorCase{{1024, 768}, true}, ProjectorCase{{1280, 900}, true},
                                         ProjectorCase{{1920, 1080}, true}));

// A question that opens a file offers it to the teacher on the button of its panel, and asks for a file that is
// missing.
TEST_F(TugScreenTest, AQuestionThatOpensAFileHasItsButtonAndAMissingFileIsAskedFor) {
    const QString folder = OpensAMissingFile(101);

    // Asked once, though the question is shown again as the game goes on.
    ExpectMessage(u"The Quovlet! can not find the file \""_qs + folder + u"/handout.pdf\"."_qs, u"No"_qs);
    TugScreen& screen = Open(FreshTug(1));
    Advance();
    Advance();
    ASSERT_EQ(screen.StatusLabel().text(), u"Answer now!"_qs);
    auto* launch = screen.HostQuestionPanel()->findChild<QPushButton*>(u"launchFile"_qs);
    ASSERT_NE(launch, nullptr);
    EXPECT_TRUE(launch->isVisible());
    EXPECT_EQ(launch->text(), u"Launch File"_qs);
    Screenshot(screen, u"tug-launch-file"_qs);

    WriteFileBytes(folder + u"/handout.pdf"_qs, "%PDF");
    ExpectMessage(u"with the program \"/bin/true\""_qs, u"No"_qs);
    QTest::mouseClick(launch, Qt::LeftButton);
}

// A question with a picture below it, and one whose answers are pictures, read on every projector once answering
// opens.
struct PictureCase {
    int Question;
    void (*Expect)(QWidget&, const std::function<const QuestionPanel&()>&, const QString&,
                   const std::function<void(QSize)>&);
    const char* Shot;
};

class TugPictureTest : public TugScreenTest, public testing::WithParamInterface<PictureCase> {};

TEST_P(TugPictureTest, ReadsOnEveryProjector) {
    GameState game = FreshTug(1);
    std::get<Sequence>(game.Content).Versions[0].Entries[0].Id = QuestionId(GetParam().Question);
    TugScreen& screen = Open(std::move(game));
    Advance();
    Advance();
    ASSERT_EQ(screen.StatusLabel().text(), u"Answer now!"_qs);
    GetParam().Expect(screen, [&]() -> const QuestionPanel& { return *screen.HostQuestionPanel(); },
                      QString::fromLatin1(GetParam().Shot), {});
}

INSTANTIATE_TEST_SUITE_P(Pictures, TugPictureTest,
                         testing::Values(PictureCase{kQuestionBelowPicture, ExpectPictureQuestionReadsAtEverySize,
                                                     "tug-picture-below"},
                                         PictureCase{kQuestionWithPictureAnswers, ExpectPictureAnswersReadAtEverySize,
                                                     "tug-picture-answers"}));

// The next question's missing file is asked about once that question stands on the screen, not while the rope is
// pulled or the question before it still shows.
TEST_F(TugScreenTest, TheNextQuestionsMissingFileIsAskedForOverThatQuestion) {
    std::ignore = OpensAMissingFile(102);
    TugScreen& screen = Open(FreshTug(3));
    const QuestionPanel& panel = *screen.HostQuestionPanel();
    std::optional<QuestionId> askedOver;
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
        askedOver = panel.isVisible() && panel.Shown() ? panel.Shown()->Id : QuestionId();
        EXPECT_THAT(Child<QLabel>(box, u"lblMessage"_qs).text().toStdString(),
                    testing::HasSubstr("can not find the file"));
        Click(box, u"btnButton2"_qs);
    });
    Advance();
    Advance();
    for (int k = 1; k <= 6; ++k)
        Press(k, kDigits[Correct()]);
    for (int step = 0; step < 3; ++step)
        Advance();
    while (screen.Match().Step() != TugStep::Ready || !askedOver)
        Settle();
    EXPECT_EQ(askedOver, QuestionId(102)) << "asked over another question, or none";
}

TEST_F(TugScreenTest, AFreeResponseAnswerIsNotOnShowWhileTheClassAnswers) {
    const std::optional<Question> freeResponse = SampleFreeResponseQuestion(workspace_.Course()->Bank());
    ASSERT_TRUE(freeResponse && !freeResponse->Answers.empty());
    const QString answer = freeResponse->Answers.front().Text;
    GameState game = FreshTug(1);
    std::get<Sequence>(game.Content).Versions[0].Entries[0].Id = freeResponse->Id;
    TugScreen& screen = Open(std::move(game));
    const QTextEdit& text = screen.HostQuestionPanel()->Text();
    Advance();
    Advance();
    ASSERT_EQ(screen.StatusLabel().text(), u"Answer now!"_qs);
    EXPECT_TRUE(text.toPlainText().contains(u"(Free Response)"_qs)) << text.toPlainText().toStdString();
    EXPECT_FALSE(text.toPlainText().contains(answer.simplified().left(12))) << text.toPlainText().toStdString();
    Screenshot(screen, u"tug-free-response-answering"_qs);
    Advance();  // review
    Advance();  // the answer is shown
    EXPECT_TRUE(text.toPlainText().contains(answer.simplified().left(12))) << text.toPlainText().toStdString();
}

TEST_F(TugScreenTest, AGameIsPlayedThroughEveryPanelToTheWinner) {
    TugScreen& screen = Open(FreshTug(2));
    auto& stack = *screen.findChild<QStackedWidget*>(u"vseFlash"_qs);
    EXPECT_EQ(screen.StatusLabel().text(), u"Get Ready"_qs);
    ScreenshotAtEverySize(u"ready"_qs);
    for (int question = 1; question <= 2; ++question) {
        Advance();
        Advance();
        EXPECT_EQ(screen.StatusLabel().text(), u"Answer now!"_qs);
        // The left team is right each time, the right team wrong.
        for (int k = 1; k <= 6; ++k)
            Press(k, kDigits[k <= 3 ? Correct() : Correct() % 4 + 1]);
        for (int k = 1; k <= 6; ++k) {
            EXPECT_EQ(workspace_.CurrentGame->Current()->ResponseOf(k).Answer, k <= 3 ? Correct() : Correct() % 4 + 1);
            EXPECT_EQ(screen.Responders().FlashStatus(k), StatusBar::Answered) << "the cell lights: " << k;
        }
        if (question == 1) {
            ScreenshotAtEverySize(u"answering"_qs);
            // The omit box, green once everyone has answered, stands in the strip's lower right corner at any size.
            auto* strip = screen.findChild<QWidget*>(u"vseStatus"_qs);
            for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
                screen.resize(size);
                QCoreApplication::processEvents();
                const QImage shown = strip->grab().toImage();
                EXPECT_EQ(shown.pixelColor(shown.width() - 12, shown.height() - 12), QColor(0, 255, 0)) << size.width();
            }
            screen.resize(1024, 768);
            QCoreApplication::processEvents();
        }
        Advance();
        EXPECT_EQ(screen.StatusLabel().text(), u"Review"_qs);
        Advance();
        Advance();
        EXPECT_EQ(stack.currentWidget()->objectName(), u"vsePercent"_qs);
        if (question == 1)
            ScreenshotAtEverySize(u"percent"_qs);
        // The percentages give way to the arena by themselves, and the arena to the next question once shown; after
        // the last one the game is over.
        if (question == 2)
            ExpectMessage(u"Would you like to show the top players?"_qs, u"Yes"_qs);
        time_.Advance(question == 1 ? 3000 : 5000);
        Settle();
        if (question == 1) {
            EXPECT_EQ(stack.currentWidget()->objectName(), u"flash"_qs);
            time_.Advance(1000);
            ScreenshotAtEverySize(u"arena"_qs);
            // Each side's pullers wear its team's colour, the one chosen at the set-up.
            const QImage arena = stack.currentWidget()->grab().toImage();
            const auto wears = [&arena](const QColor& colour, int from, int to) {
                for (int y = 0; y < arena.height(); y += 2)
                    for (int x = from; x < to; x += 2)
                        if (arena.pixelColor(x, y) == colour)
                            return true;
                return false;
            };
            EXPECT_TRUE(wears(TokenColor(1), 0, arena.width() / 2));
            EXPECT_TRUE(wears(TokenColor(2), arena.width() / 2, arena.width()));
            time_.Advance(1000);
            Settle();
            EXPECT_EQ(screen.Match().Step(), TugStep::Ready);
        }
    }
    // The second pull brings the rope to the left end: a point for the left team.
    EXPECT_EQ(workspace_.CurrentGame->State().Teams[0].Score, 1);
    ASSERT_EQ(screen.Match().Step(), TugStep::Standings);
    ScreenshotAtEverySize(u"standings"_qs);
    Advance();
    ASSERT_EQ(screen.Match().Step(), TugStep::Winner);
    ScreenshotAtEverySize(u"winner"_qs);
    EXPECT_EQ(workspace_.CurrentGame->Option(Opt::GameMode), 2);
    EXPECT_GE(saves_, 3);
    time_.Advance(10'000);
    Settle();
    EXPECT_EQ(next_, std::vector<Screen>{Screen::MainMenu});
    EXPECT_EQ(statistics_, 1) << "the statistics menu once, at the end";
}

// An impromptu question played is one of the game's: the header that the class reads counts it, and the teacher's
// next question is numbered after it.
TEST_F(TugScreenTest, TheHeaderCountsAnImpromptuQuestionPlayed) {
    fromBank_ = [] { return std::vector<PlayQuestion>{{.Id = QuestionId(106)}}; };
    TugScreen& screen = Open(FreshTug(5));
    const auto& header = Child<QLabel>(screen, u"lblQuestCount"_qs);
    for (int question = 1; question <= 3; ++question)
        PlayEveryoneRight();
    EXPECT_EQ(header.text(), u"Question 4 of 5"_qs);
    screen.Impromptu()->ModeOn(ImpromptuQuestions::FromBank);
    Settle();
    EXPECT_EQ(header.text(), u"Impromptu Question"_qs);
    PlayEveryoneRight();
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        screen.resize(size);
        QCoreApplication::processEvents();
        Screenshot(screen, u"tug-after-impromptu-%1x%2"_qs.arg(size.width()).arg(size.height()));
        EXPECT_EQ(header.text(), u"Question 5 of 6"_qs) << size.width();
        EXPECT_THAT(CutTexts(screen), testing::IsEmpty()) << size.width();
    }
    EXPECT_EQ(workspace_.CurrentGame->State().AsSequence()->Versions[0].Entries.size(), 6u);
    screen.resize(1024, 768);
    QCoreApplication::processEvents();
}

// A closed screen is deleted once back in the event loop, and the next game may be made before that: the tug's
// screen, mid impromptu question, then touches nothing of the game that was.
TEST_F(TugScreenTest, AScreenDeletedAfterItsGameLeavesTheNextGameAlone) {
    fromBank_ = [] { return std::vector<PlayQuestion>{{.Id = QuestionId(106)}}; };
    TugScreen& screen = Open(FreshTug(3));
    screen.Impromptu()->ModeOn(ImpromptuQuestions::FromBank);
    Settle();
    ASSERT_EQ(workspace_.CurrentGame->Current()->Id, QuestionId(106));
    workspace_.CurrentGame.reset();
    GameState following = FreshTug(3);
    following.AsSequence()->Current = 1;
    workspace_.CurrentGame = std::make_unique<Game>(std::move(following));
    ImpromptuQuestions next(*workspace_.CurrentGame, {.ChooseFromBank = fromBank_});
    next.ModeOn(ImpromptuQuestions::FromBank);
    screen_.reset();
    ASSERT_NE(workspace_.CurrentGame->Current(), nullptr);
    EXPECT_EQ(workspace_.CurrentGame->Current()->Id, QuestionId(106)) << "the next game's impromptu question stands";
}

// Closed while its class answers an impromptu question, the game keeps that question with the answers given, which
// its end counted: the session holds them beside the first question's.
TEST_F(TugScreenTest, AGameClosedWhileItsClassAnswersAnImpromptuQuestionRecordsItsAnswers) {
    fromBank_ = [] { return std::vector<PlayQuestion>{{.Id = QuestionId(106)}}; };
    TugScreen& screen = Open(FreshTug(3));
    screen.Hooks().SaveSession = [this] { SaveSessionNow(workspace_, *workspace_.Course(), *workspace_.CurrentGame); };
    PlayEveryoneRight();
    screen.Impromptu()->ModeOn(ImpromptuQuestions::FromBank);
    Settle();
    Advance();
    Advance();
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    for (int k = 1; k <= 6; ++k)
        Press(k, kDigits[k <= 3 ? Correct() : Correct() % 4 + 1]);
    ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
    screen.CloseClicked();
    ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
    Advance();
    ASSERT_EQ(screen.Match().Step(), TugStep::Winner);
    EXPECT_EQ(screen.Match().DecideWinner(), 1) << "the left side won the impromptu question";
    Screenshot(screen, u"tug-ended-in-an-impromptu-question"_qs);
    const std::vector<std::map<StudentId, int>> sessions = RecordedSessions();
    ASSERT_EQ(sessions.size(), 1U);
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(sessions[0].at(StudentId(1000 + k)), 2) << k;
}

// A game kept while its class answered comes back at that question's Get Ready, its answers kept. Impromptu questions
// asked there stand before it, and play comes back to it after them: it was neither skipped as if played nor left
// out of the questions asked, which its answers make it.
TEST_F(TugScreenTest, AKeptGameComesBackToItsQuestionAfterImpromptuQuestionsAskedAtItsGetReady) {
    fromBank_ = [] { return std::vector<PlayQuestion>{{.Id = QuestionId(106)}}; };
    GameState kept = FreshTug(3);
    kept.AsSequence()->Current = 2;
    std::get<TugPlay>(kept.Play).Pulled = 1;
    for (int q = 0; q < 2; ++q)
        for (int k = 1; k <= 6; ++k)
            kept.AsSequence()->Versions[0].Entries[q].Responses[k - 1] = {.Answer = 1, .Time = 20};
    TugScreen& screen = Open(std::move(kept));
    const auto& header = Child<QLabel>(screen, u"lblQuestCount"_qs);
    ASSERT_EQ(screen.Match().Step(), TugStep::Ready);
    ASSERT_EQ(header.text(), u"Question 2 of 3"_qs);
    screen.Impromptu()->ModeOn(ImpromptuQuestions::FromBank);
    Settle();
    ASSERT_EQ(header.text(), u"Impromptu Question"_qs);
    PlayEveryoneRight();
    EXPECT_EQ(workspace_.CurrentGame->Current()->Id, QuestionId(102)) << "the question come back to was skipped";
    EXPECT_EQ(header.text(), u"Question 3 of 4"_qs);
    EXPECT_EQ(screen.Match().QuestionsAsked(), 3);
    EXPECT_TRUE(screen.Match().EndByTeacher().IsActed());
    EXPECT_EQ(header.text(), u"Question 3 of 4"_qs) << "the end went back past the question come back to";
}

// A class of 25 on two sides: every player's number stands whole on the strip, clear of the answer share's box, on a
// projector's screen and on a large one, where the strip is no taller than on the small one.
TEST_F(TugScreenTest, EveryPlayerOfAClassOf25ShowsOnTheStrip) {
    GameState game = FreshTug(2);
    game.Teams[0].Keypads.clear();
    game.Teams[1].Keypads.clear();
    for (int k = 1; k <= 25; ++k) {
        game.Teams[(k - 1) % 2].Keypads.push_back(k);
        game.Slots[k - 1].Student = StudentId(1000 + k);
    }
    TugScreen& screen = Open(std::move(game));
    Advance();
    Advance();
    ASSERT_EQ(screen.StatusLabel().text(), u"Answer now!"_qs);
    auto* strip = screen.findChild<QWidget*>(u"vseStatus"_qs);
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
        screen.resize(size);
        QCoreApplication::processEvents();
        Screenshot(screen, u"tug-class-of-25-%1x%2"_qs.arg(size.width()).arg(size.height()));
        const StatusBar& bar = screen.Responders();
        const QRect surface(QPoint(), bar.Surface().size());
        EXPECT_TRUE(strip->rect().contains(bar.ShownCells())) << size.width();
        for (int k = 1; k <= 25; ++k) {
            const QRect cell = bar.CellRect(k);
            EXPECT_TRUE(!cell.isEmpty() && surface.contains(cell)) << "player " << k << " at " << size.width();
            EXPECT_FALSE(cell.intersects(bar.AnswerShareRect())) << "player " << k << " at " << size.width();
            for (int other = 1; other < k; ++other)
                EXPECT_FALSE(cell.intersects(bar.CellRect(other))) << k << " over " << other << " at " << size.width();
        }
    }
}

/// Where the score board draws its marker on the rope's track, from -1 (the left end) to 1 (the right end): the
/// centre of the widest yellow run across the track's row, against the ends of the track's grey (runs of it, as the
/// edges of letters can have a pixel of that grey too).
double MarkerDrawn(TugScreen& screen) {
    const QImage board = Child(screen, u"flashGameStatus"_qs).grab().toImage();
    const int y = board.height() / 2;
    const auto runs = [&board, y](const QColor& colour) {
        std::vector<std::pair<int, int>> found;  // from, width
        for (int x = 0, from = 0; x <= board.width(); ++x) {
            if (x < board.width() && board.pixelColor(x, y) == colour)
                continue;
            if (x - from >= 3)
                found.emplace_back(from, x - from);
            from = x + 1;
        }
        return found;
    };
    const auto track = runs(QColor(0x55, 0x55, 0x55));
    std::pair<int, int> marker{0, 0};
    for (const auto& run : runs(QColor(Qt::yellow)))
        if (run.second > marker.second && run.first > board.width() / 4 && run.first < board.width() * 3 / 4)
            marker = run;
    if (track.empty() || marker.second == 0)
        return 99;
    // The marker covers the track's end where it stands there.
    const double middle = board.width() / 2.0;
    const double half = std::max(middle - track.front().first, track.back().first + track.back().second - middle);
    return (marker.first + marker.second / 2.0 - middle) / half;
}

// The yellow marker between the two scores tells the class where the rope is: it goes with the pull in the arena, stays
// there for the next question and is back in the middle after a point, at any size and after a resume.
TEST_F(TugScreenTest, TheScoreBoardsMarkerShowsWhereTheRopeIs) {
    TugScreen& screen = Open(FreshTug(3));
    auto& stack = *screen.findChild<QStackedWidget*>(u"vseFlash"_qs);
    const auto drawnAt = [&screen](double rope, const char* when) {
        for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
            screen.resize(size);
            QCoreApplication::processEvents();
            EXPECT_NEAR(MarkerDrawn(screen), rope, 0.06) << when << " at " << size.width();
        }
    };
    drawnAt(0, "first question");
    for (int question = 1; question <= 2; ++question) {
        Advance();
        Advance();
        for (int k = 1; k <= 6; ++k)
            Press(k, kDigits[k <= 3 ? Correct() : Correct() % 4 + 1]);
        for (int k = 0; k < 3; ++k)
            Advance();
        time_.Advance(3000);
        Settle();
        ASSERT_EQ(stack.currentWidget()->objectName(), u"flash"_qs);
        const double pulled = question == 1 ? -0.5 : -1;
        // Half way through the pull the marker is on its way, and where the pull ends once it is drawn.
        time_.Advance(700);
        QCoreApplication::processEvents();
        const double midway = MarkerDrawn(screen);
        EXPECT_LT(midway, pulled + 0.5 - 0.1) << question;
        EXPECT_GT(midway, pulled + 0.1) << question;
        time_.Advance(800);
        QCoreApplication::processEvents();
        ASSERT_EQ(screen.Match().Step(), TugStep::Arena);
        drawnAt(pulled, "pulled");
        if (question == 1)
            Screenshot(screen, u"tug-marker-pulled-1920x1080"_qs);
        time_.Advance(1000);
        Settle();
        ASSERT_EQ(screen.Match().Step(), TugStep::Ready);
        drawnAt(question == 1 ? -0.5 : 0, "next question");
    }

    // Resumed with the rope a step to the right.
    GameState kept = workspace_.CurrentGame->State();
    std::get<TugPlay>(kept.Play).RopeMiddle = 0.5;
    Open(ReadActivityText(WriteActivityText(kept)).Game.value());
    ASSERT_EQ(screen_->Match().Step(), TugStep::Ready);
    screen_->resize(1024, 768);
    QCoreApplication::processEvents();
    EXPECT_NEAR(MarkerDrawn(*screen_), 0.5, 0.06) << "resumed";
    Screenshot(*screen_, u"tug-marker-resumed-1024x768"_qs);
}

// Ended by a crash in its review, before or after its correct answer was shown, the match comes back through its file
// to that review, as it stood, and takes no answer there.
TEST_F(TugScreenTest, AMatchKilledInItsReviewComesBackToThatReview) {
    for (const bool answerShown : {false, true}) {
        SCOPED_TRACE(answerShown ? "answer shown" : "answer not shown");
        TugScreen& screen = Open(FreshTug(2));
        Advance();
        Advance();
        ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
        for (int keypad = 1; keypad <= 6; ++keypad)
            Press(keypad, *DigitKey(keypad % 2 ? Correct() : Correct() % 4 + 1));
        Advance();
        if (answerShown)
            Advance();
        ASSERT_EQ(workspace_.CurrentGame->Current()->Status == PanelStatus::CorrectMarked(), answerShown);
        const GameState kept = workspace_.CurrentGame->State();

        TugScreen& resumed = Open(ReadActivityText(WriteActivityText(kept)).Game.value());
        resumed.resize(1024, 768);
        Settle();
        EXPECT_EQ(resumed.Match().Step(), TugStep::Review);
        EXPECT_EQ(resumed.StatusLabel().text(), u"Review"_qs);
        Screenshot(resumed, answerShown ? u"tug-resumed-in-review-1024x768"_qs
                                        : u"tug-resumed-in-review-before-its-answer-1024x768"_qs);
        Press(2, *DigitKey(Correct()));
        EXPECT_FALSE(LastSaid()->IsActed()) << "an answer taken after answering closed";
        if (!answerShown) {
            Advance();
            EXPECT_EQ(workspace_.CurrentGame->Current()->Status, PanelStatus::CorrectMarked());
        }
        Advance();
        EXPECT_EQ(resumed.Match().Step(), TugStep::Percent);
    }
}

TEST_F(TugScreenTest, TheNextQuestionIsLaidOutAndDrawnWhileTheRopeIsPulled) {
    TugScreen& screen = Open(FreshTug(3));
    screen.resize(1920, 1080);
    auto& stack = *screen.findChild<QStackedWidget*>(u"vseFlash"_qs);
    QuestionPanel& panel = *screen.HostQuestionPanel();
    auto& text = dynamic_cast<KeptTextEdit&>(panel.Text());
    Advance();
    Advance();
    for (int k = 1; k <= 6; ++k)
        Press(k, kDigits[Correct()]);
    for (int step = 0; step < 3; ++step)
        Advance();
    while (stack.currentWidget()->objectName() != u"flash"_qs)
        Settle();
    EXPECT_EQ(panel.Shown()->Id, QuestionId(101)) << "not before the rope is pulled";
    time_.Advance(800);
    ASSERT_EQ(stack.currentWidget()->objectName(), u"flash"_qs);
    ASSERT_TRUE(panel.Shown());
    EXPECT_EQ(panel.Shown()->Id, QuestionId(102));
    EXPECT_FALSE(text.LastDrawn().isEmpty());
    const QString ahead = text.toHtml();
    while (screen.Match().Step() != TugStep::Ready)
        Settle();
    EXPECT_EQ(workspace_.CurrentGame->Current()->Id, QuestionId(102));
    (void)screen.grab();
    EXPECT_TRUE(text.LastDrawn().isEmpty()) << "its letters were drawn while the rope was pulled";
    EXPECT_EQ(text.toHtml(), ahead);
    EXPECT_EQ(panel.Shown()->Id, QuestionId(102));
}

TEST_F(TugScreenTest, TheClassHearsEachPromptAndTheQuestionIsReadAloud) {
    fixture_.AddWaves({u"getready"_qs, u"getset"_qs, u"answernow"_qs});
    GameState game = FreshTug(2);
    for (const Opt option : {Opt::EnableVoice, Opt::EnableSpeech})
        game.Options.Set(option, OptionValue::Boolean(true));
    Open(std::move(game));
    SoundHandler& sound = workspace_.Sound;
    const SpokenQuestion spoken = SpokenQuestionOf(workspace_.Course()->Bank(), *workspace_.CurrentGame->Current());
    ASSERT_FALSE(spoken.Text.isEmpty());
    ASSERT_EQ(spoken.Answers.size(), 4);
    const QString tts = QString::fromUtf16(SoundHandler::kSpeech);
    EXPECT_THAT(sound.Queue(), ElementsAre(u"getready", tts + spoken.Text));

    sound.Interrupt();
    Advance();
    QStringList answers{u"getset"_qs};
    for (int place = 1; place <= 4; ++place)
        answers << tts + SpokenAnswer(*workspace_.CurrentGame, place, spoken.Answers[place - 1]);
    EXPECT_EQ(sound.Queue(), answers);
    Advance();
    EXPECT_THAT(sound.Queue(), ElementsAre(u"answernow")) << "the prompt cuts off what was still being read";

    // Without voice sounds or speech the game is silent.
    for (const Opt option : {Opt::EnableVoice, Opt::EnableSpeech})
        workspace_.CurrentGame->SetOption(option, OptionValue::Boolean(false));
    sound.Interrupt();
    for (int k = 1; k <= 6; ++k)
        Press(k, kDigits[Correct()]);
    for (int step = 0; step < 3; ++step)
        Advance();
    time_.Advance(5000);
    Settle();
    EXPECT_EQ(screen_->Match().Step(), TugStep::Ready);
    EXPECT_TRUE(sound.IsIdle());
}

TEST_F(TugScreenTest, TheMenuOpensFromToolsAndCancelledCloseKeepsPlaying) {
    TugScreen& screen = Open(FreshTug(3));
    screen.findChild<QPushButton*>(u"btnTools"_qs)->click();
    ASSERT_EQ(menus_.size(), 1u);
    EXPECT_EQ(menus_[0].back().Caption, u"Close"_qs);
    ExpectMessage(u"save the game to resume at a later time?"_qs, u"Cancel"_qs);
    screen.findChild<QPushButton*>(u"btnClose"_qs)->click();
    EXPECT_EQ(screen.Match().Step(), TugStep::Ready);
    ExpectMessage(u"save the game to resume at a later time?"_qs, u"No"_qs);
    screen.findChild<QPushButton*>(u"btnClose"_qs)->click();
    EXPECT_EQ(screen.Match().Step(), TugStep::Arena);
    EXPECT_TRUE(screen.Match().IsGameOver());
}

// The close and the correction are no key of the remote's: each click is logged as itself, before the question or the
// word that it brings up, and a click once the screen has closed is told as refused.
TEST_F(TugScreenTest, TheCloseAndTheCorrectionAreLoggedByTheirClicks) {
    const DebugLogFile log;
    TugScreen& screen = Open(FreshTug(3));
    ExpectMessage(u"Click on the Responder to change"_qs);
    Child<QPushButton>(screen, u"btnChangeAnswer"_qs).click();
    ExpectMessage(u"save the game to resume at a later time?"_qs, u"Cancel"_qs);
    Child<QPushButton>(screen, u"btnClose"_qs).click();
    screen.Unload();
    Child<QPushButton>(screen, u"btnClose"_qs).click();
    EXPECT_THAT(log.LinesWith({u"a click on btn"_qs, u"Message: "_qs}),
                testing::ElementsAre("Acted Input: a click on btnChangeAnswer by frmTugOfWar",
                                     "Message: Click on the Responder to change, select the new answer.",
                                     "Acted Input: a click on btnClose by frmTugOfWar",
                                     "Message: Would you like to save the game to resume at a later time?",
                                     "Refused Input: a click on btnClose by frmTugOfWar, the game has closed"));
}

// The question's text is only read: neither a click nor Tab gives it the focus, so the keys the match does not use,
// as NumLock at one keyboard, never act on it.
TEST_F(TugScreenTest, TheQuestionsTextTakesNoFocus) {
    TugScreen& screen = Open(FreshTug(3));
    for (const QWidget* text : {static_cast<QWidget*>(&Child<QuestionPanel>(screen, u"questPanel"_qs).Text()),
                                static_cast<QWidget*>(&Child<QuestionPanel>(screen, u"questStandby"_qs).Text())})
        EXPECT_EQ(text->focusPolicy(), Qt::NoFocus) << text->parent()->objectName().toStdString();
}

// At one keyboard the game ends as every game does: Quit asks whether to keep it to go on with later, Cancel plays on
// and No ends it. The teacher at the keyboard reaches it by its underlined letter, as the players' keys leave no other.
TEST_F(TugScreenTest, AtOneKeyboardQuitAsksWhetherToKeepTheGame) {
    const DebugLogFile log;
    GameState game = FreshTug(3);
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
    AssignTugOfWarResponders(game, 1, 1);
    TugScreen& screen = Open(std::move(game));
    EXPECT_EQ(screen.CloseButton().text(), u"&Quit"_qs);
    for (const QString& answer : {u"Cancel"_qs, u"No"_qs}) {
        ExpectMessage(u"Would you like to save the game to resume at a later time?"_qs, answer);
        if (answer == u"No") {
            // After a modal box the window manager gives the screen the keyboard back.
            screen.window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(screen.window()));
            QTest::keyClick(screen.window(), Qt::Key_Q, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return screen.Match().Step() == TugStep::Arena; }));
        } else {
            screen.CloseButton().click();
            EXPECT_EQ(screen.Match().Step(), TugStep::Ready);
        }
    }
    // Each logged as what made it: the key typed is no click of the mouse.
    EXPECT_THAT(log.LinesWith({u"on btnClose"_qs}),
                testing::ElementsAre("Acted Input: a click on btnClose by frmTugOfWar",
                                     "Acted Input: Alt+Q on btnClose by frmTugOfWar"));
}

// A window opened over the screen, such as the impromptu question chooser, keeps its own buttons' look: the screen's
// larger, padded buttons cut its "Add Question" to "dd Questio".
TEST_F(TugScreenTest, AWindowOverTheScreenKeepsItsButtonsAsTheyAre) {
    TugScreen& screen = Open(FreshTug(1));
    screen.resize(1920, 1080);
    QCoreApplication::processEvents();
    const auto shown = [](QWidget* parent) {
        auto* window = new QDialog(parent);
        auto* button = new QPushButton(u"Add Question"_qs, window);
        window->show();
        QCoreApplication::processEvents();
        const QSize size = button->sizeHint();
        const int pixels = QFontInfo(button->font()).pixelSize();
        delete window;
        return std::pair{size, pixels};
    };
    EXPECT_EQ(shown(&screen), shown(nullptr));
    // The screen's own buttons still grow with it.
    auto& tools = *screen.findChild<QPushButton*>(u"btnTools"_qs);
    EXPECT_GT(QFontInfo(tools.font()).pixelSize(), shown(nullptr).second);
    screen.resize(1024, 768);
    QCoreApplication::processEvents();
}

TEST_F(TugScreenTest, TheTimeAdjusterLocksTheGameAndIgnoresZero) {
    GameState game = FreshTug(3);
    game.Options.Set(Opt::VictoryCondition, OptionValue::Integer(1));
    game.Options.Set(Opt::VictoryValue, OptionValue::Integer(5));
    TugScreen& screen = Open(std::move(game));
    menuChoice_ = 1;  // "Adjust Time Limit"
    screen.findChild<QPushButton*>(u"btnTools"_qs)->click();
    ASSERT_EQ(menus_.at(0).at(0).Caption, u"Adjust Time Limit"_qs);
    auto* panel = screen.findChild<QWidget*>(u"TimeAdjust"_qs);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(workspace_.CurrentGame->Option(Opt::GameLock).IsSet());
    EXPECT_EQ(screen.StatusLabel().text(), u"LOCKED"_qs) << "the class locked out is told so";
    ScreenshotAtEverySize(u"time-adjust"_qs);
    {
        // The adjuster grows with the screen as the strip does, its buttons whole.
        std::vector<int> widths;
        for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
            screen.resize(size);
            QCoreApplication::processEvents();
            widths.push_back(panel->width());
            for (const auto* button : panel->findChildren<QPushButton*>())
                EXPECT_GE(button->height(), button->sizeHint().height()) << size.width();
        }
        EXPECT_GE(widths[1], widths[0] * 4 / 3);
        screen.resize(1024, 768);
        QCoreApplication::processEvents();
    }
    // Read from across the room, as the race's is: its entry's text as large as the strips', its panel a good part of
    // the screen, on a plate of its own rather than straight on the question's page.
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        screen.resize(size);
        QCoreApplication::processEvents();
        const auto* entry = panel->findChild<QWidget*>(u"txtTimeAdjust"_qs);
        ASSERT_TRUE(entry);
        EXPECT_GE(QFontInfo(entry->font()).pixelSize(), 18 * size.height() / 600) << size.width();
        EXPECT_GE(panel->width(), size.width() / 4) << size.width();
        // Its buttons read as large as its caption: a style sheet's text size would hold them below it.
        const int caption = QFontInfo(Child(*panel, u"Label1"_qs).font()).pixelSize();
        for (const auto* button : panel->findChildren<QPushButton*>())
            EXPECT_EQ(QFontInfo(button->font()).pixelSize(), caption) << size.width();
        const QImage shown = screen.grab().toImage();
        EXPECT_EQ(shown.pixelColor(panel->geometry().center().x(), panel->y() + 6).name(), u"#f2f4f8"_qs)
            << size.width();
    }
    screen.resize(1024, 768);
    QCoreApplication::processEvents();
    const int before = screen.Match().TimeLimit().Value();
    emit screen.Match().TimeAdjust().Okay(0, 0);
    EXPECT_EQ(screen.Match().TimeLimit().Value(), before);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(screen.StatusLabel().text(), u"Get Ready"_qs);
    EXPECT_FALSE(workspace_.CurrentGame->Option(Opt::GameLock).IsSet());
    screen.findChild<QPushButton*>(u"btnTools"_qs)->click();
    emit screen.Match().TimeAdjust().Okay(2, 30);
    EXPECT_EQ(screen.Match().TimeLimit().Value(), 150);
}

// The teacher's keys that change nothing on show are refused with why, for the log, rather than said to act: over the
// adjusters, and the correct answer asked for once it shows.
TEST_F(TugScreenTest, TheTeachersKeysThatChangeNothingAreRefusedWithWhy) {
    GameState game = FreshTug(3);
    game.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
    game.Options.Set(Opt::VictoryCondition, OptionValue::Integer(1));
    game.Options.Set(Opt::VictoryValue, OptionValue::Integer(5));
    TugScreen& screen = Open(std::move(game));
    const auto refused = [&screen](ResponderKey key) {
        LastSaid() = screen.TakePress({.Keypad = 0, .Key = key});
        return LastSaid()->Outcome() == PressOutcome::Refused ? LastSaid()->Reason() : QString();
    };
    menuChoice_ = 1;  // "Adjust Time Limit"
    EXPECT_EQ(refused(ResponderKey::Question), QString());
    auto* entry = screen.findChild<QLineEdit*>(u"txtTimeAdjust"_qs);
    ASSERT_TRUE(entry && entry->isVisible());
    EXPECT_EQ(refused(ResponderKey::Enter), u"the time adjuster holds no time to take"_qs);
    EXPECT_EQ(refused(ResponderKey::UpperRight), u"the time adjuster takes only digits, Clear and Enter"_qs);
    for (ResponderKey key : {ResponderKey::Key4, ResponderKey::Key3, ResponderKey::Key2, ResponderKey::Key1})
        EXPECT_EQ(refused(key), QString());
    EXPECT_EQ(refused(ResponderKey::Key1), u"the time adjuster's four digits already end in 1"_qs);
    EXPECT_EQ(entry->text(), u"43:21"_qs);
    EXPECT_EQ(refused(ResponderKey::Clear), QString());
    EXPECT_EQ(refused(ResponderKey::Clear), QString());
    EXPECT_FALSE(entry->isVisible());

    // Both adjusters open, the speed's in front of the time's: the keys are the speed's.
    menuChoice_ = 1;
    EXPECT_EQ(refused(ResponderKey::Question), QString());
    menuChoice_ = 2;  // "Adjust Reading Speed", which starts at the slowest for a game that set none
    EXPECT_EQ(refused(ResponderKey::Question), QString());
    ASSERT_TRUE(screen.findChild<QWidget*>(u"SpeedAdjust"_qs)->isVisible());
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(refused(ResponderKey::Key1), u"the speed adjuster takes only the arrows, Clear and Enter"_qs);
    EXPECT_EQ(entry->text(), QString());
    EXPECT_EQ(refused(ResponderKey::Down), u"the reading speed is already the slowest"_qs);
    EXPECT_EQ(refused(ResponderKey::Up), QString());
    EXPECT_EQ(refused(ResponderKey::Clear), QString());
    EXPECT_FALSE(workspace_.CurrentGame->Option(Opt::GameLock).IsSet());

    while (screen.Match().Step() != TugStep::Review)
        Advance();
    EXPECT_EQ(refused(ResponderKey::Enter), QString());
    EXPECT_EQ(refused(ResponderKey::Enter), u"the correct answer is already shown"_qs);
}

// The teacher's arrows at the keyboard move the reading speed on the adjuster that stands over the game, as his
// remote's do, where no player's key stands for them.
TEST_F(TugScreenTest, TheKeyboardsArrowsWorkTheSpeedAdjusterAsTheTeachersRemote) {
    GameState game = FreshTug(3);
    game.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
    TugScreen& screen = Open(std::move(game));
    menuChoice_ = 2;  // "Adjust Reading Speed", which starts at the slowest for a game that set none
    Press(0, ResponderKey::Question);
    ASSERT_TRUE(Child(screen, u"SpeedAdjust"_qs).isVisible());
    const int speed = screen.Match().SpeedAdjust().Speed();
    Type(Qt::Key_Up);
    EXPECT_EQ(screen.Match().SpeedAdjust().Speed(), speed + 1);
    Type(Qt::Key_Down);
    EXPECT_EQ(screen.Match().SpeedAdjust().Speed(), speed);
}

// With the teacher's remote at another number, the keyboard's arrows and digits are no one's: neither the adjuster
// over the game nor the game itself moves on them.
TEST_F(TugScreenTest, WithTheTeachersRemoteAtAnotherNumberTheKeyboardsArrowsWorkNothing) {
    ResponderHub& hub = workspace_.Responders;
    const auto keypadBack = qScopeGuard([&hub] { hub.SetTeacherKeypad(0); });
    hub.SetTeacherKeypad(12);
    GameState game = FreshTug(3);
    game.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
    TugScreen& screen = Open(std::move(game));
    menuChoice_ = 2;  // "Adjust Reading Speed"
    Press(12, ResponderKey::Question);
    ASSERT_TRUE(Child(screen, u"SpeedAdjust"_qs).isVisible());
    const int speed = screen.Match().SpeedAdjust().Speed();
    const DebugLogFile log;
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Right, Qt::Key_3}) {
        SCOPED_TRACE(testing::Message() << "key " << key);
        Type(key);
        EXPECT_EQ(screen.Match().SpeedAdjust().Speed(), speed);
        EXPECT_THAT(log.LastLineWith(u"Input: Wand = 0"_qs).toStdString(),
                    testing::HasSubstr("the teacher's remote is number 12: it answers for nobody"));
    }
    Press(12, ResponderKey::Enter);
    ASSERT_FALSE(Child(screen, u"SpeedAdjust"_qs).isVisible());
    Type(Qt::Key_Right);
    EXPECT_EQ(screen.StatusLabel().text(), u"Get Ready"_qs);
}

// "Press the Down Arrow for statistics.", the review says: Down and Up turn the status bar's faces, the cells, the
// share of each answer and the cells by answer, and say so at either end. Down while the class answers pauses on the
// shares; Up back to the cells lets the class answer again.
TEST_F(TugScreenTest, DownAndUpTurnTheStatusBarsFacesAsTheReviewInvites) {
    TugScreen& screen = Open(FreshTug(2));
    const StatusBar& strip = screen.Responders();
    const auto press = [&](ResponderKey key) {
        Press(0, key);
        time_.Advance(1200);  // the slide from one face to the next
        QCoreApplication::processEvents();
        return LastSaid()->Outcome() == PressOutcome::Refused ? LastSaid()->Reason() : QString();
    };
    Advance();
    Advance();
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    Press(1, *DigitKey(Correct()));
    Press(4, ResponderKey::Key1);
    EXPECT_EQ(press(ResponderKey::Down), QString());
    EXPECT_EQ(screen.Match().Step(), TugStep::Paused);
    EXPECT_EQ(strip.GetCurrentBottom(), StatusBar::Shares);
    EXPECT_EQ(press(ResponderKey::Up), QString());
    EXPECT_EQ(strip.GetCurrentBottom(), StatusBar::Cells);
    EXPECT_EQ(screen.Match().Step(), TugStep::Answering);

    Advance();
    ASSERT_EQ(screen.Match().Step(), TugStep::Review);
    EXPECT_EQ(screen.findChild<QLabel*>(u"lblQuestCount"_qs)->text(), u"Press the Down Arrow for statistics."_qs);
    EXPECT_EQ(press(ResponderKey::Up), u"the status bar shows its first face"_qs);
    EXPECT_EQ(press(ResponderKey::Down), QString());
    EXPECT_EQ(strip.GetCurrentBottom(), StatusBar::Shares);
    Screenshot(screen, u"tug-review-shares"_qs);
    // The question laid out again on another projector keeps the bars that go with the shares.
    const QSize before = screen.size();
    for (const QSize other : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080), before}) {
        screen.resize(other);
        QCoreApplication::processEvents();
        EXPECT_TRUE(screen.HostQuestionPanel()->AnswerBarsEnabled()) << other.width();
        Screenshot(screen, u"tug-review-shares-%1x%2"_qs.arg(other.width()).arg(other.height()));
    }
    EXPECT_EQ(press(ResponderKey::Down), QString());
    EXPECT_EQ(strip.GetCurrentBottom(), StatusBar::ByAnswer);
    Screenshot(screen, u"tug-review-by-answer"_qs);
    EXPECT_EQ(press(ResponderKey::Down), u"the status bar shows its last face"_qs);
    EXPECT_EQ(press(ResponderKey::Up), QString());
    EXPECT_EQ(strip.GetCurrentBottom(), StatusBar::Shares);
    EXPECT_EQ(screen.Match().Step(), TugStep::Review);

    // The next question comes with the cells again.
    while (screen.Match().Step() != TugStep::Ready)
        Advance();
    time_.Advance(2500);
    QCoreApplication::processEvents();
    EXPECT_EQ(strip.GetCurrentBottom(), StatusBar::Cells);
}

// The review's line names the keyboard's Down Arrow too: at one keyboard, where no remote has one, and beside the
// class's remotes, the keyboard's Down and Up turn the faces as the remote's do.
TEST_F(TugScreenTest, TheKeyboardsDownArrowTurnsTheFacesAsTheReviewSays) {
    for (const PressSource device : {PressSource::Keyboard, PressSource::Responder}) {
        GameState game = FreshTug(2);
        game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(device));
        if (device == PressSource::Keyboard) {
            for (auto& slot : game.Slots)
                slot.Student = {};
            AssignTugOfWarResponders(game, 1, 1);
        }
        TugScreen& screen = Open(std::move(game));
        const StatusBar& strip = screen.Responders();
        Type(Qt::Key_Space);
        Type(Qt::Key_Space);
        ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
        if (device == PressSource::Keyboard) {
            Type(Qt::Key_1);
            Type(Qt::Key_2, Qt::KeypadModifier);
        }
        Type(Qt::Key_Space);
        ASSERT_EQ(screen.Match().Step(), TugStep::Review);
        ASSERT_EQ(Child<QLabel>(screen, u"lblQuestCount"_qs).text(), u"Press the Down Arrow for statistics."_qs);
        Type(Qt::Key_Down);
        time_.Advance(1200);  // the slide from one face to the next
        QCoreApplication::processEvents();
        EXPECT_EQ(strip.GetCurrentBottom(), StatusBar::Shares) << int(device);
        // The statistics are up, so the line no longer asks for them; back at the cells it does again.
        EXPECT_EQ(Child<QLabel>(screen, u"lblQuestCount"_qs).text(), QString()) << int(device);
        Type(Qt::Key_Up);
        time_.Advance(1200);
        QCoreApplication::processEvents();
        EXPECT_EQ(strip.GetCurrentBottom(), StatusBar::Cells) << int(device);
        EXPECT_EQ(Child<QLabel>(screen, u"lblQuestCount"_qs).text(), u"Press the Down Arrow for statistics."_qs)
            << int(device);
        EXPECT_EQ(screen.Match().Step(), TugStep::Review);
        if (device != PressSource::Keyboard)
            continue;
        // Past answering the keyboard's Right arrow goes on as Space does, and the guide says so.
        const GuideMoves moves = screen.Match().GuideLinesNow().Moves;
        EXPECT_TRUE(std::ranges::any_of(moves, [](const GuideMove& move) {
            return move.Does == u"shows the correct answer" && move.AtKeyboard == QStringList{u"Right"_qs};
        }));
        Type(Qt::Key_Right);
        EXPECT_EQ(workspace_.CurrentGame->Current()->Status, PanelStatus::CorrectMarked());
    }
}

// While the class answers, the select key and the minus key mark the players who have not answered and show how many;
// again while that shows, they mark them afresh and keep the count for its whole while again; once every player has
// answered, they are refused with why.
TEST_F(TugScreenTest, TheSelectKeyMarksThePlayersWhoHaveNotAnswered) {
    TugScreen& screen = Open(FreshTug(2));
    const StatusBar& strip = screen.Responders();
    Advance();
    Advance();
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    for (int keypad = 1; keypad <= 4; ++keypad)
        Press(keypad, ResponderKey::Key2);
    Press(0, ResponderKey::Enter);
    EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Acted);
    EXPECT_TRUE(strip.OmitStatusShown());
    for (int keypad : {5, 6})
        EXPECT_EQ(strip.FlashStatus(keypad), StatusBar::Cleared) << keypad;
    EXPECT_NE(strip.FlashStatus(1), StatusBar::Cleared);
    Screenshot(screen, u"tug-not-answered"_qs);
    time_.Advance(1500);
    QCoreApplication::processEvents();
    Press(0, ResponderKey::Minus);
    EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Acted);
    EXPECT_TRUE(screen.ChangePending());
    time_.Advance(1000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(strip.OmitStatusShown()) << "the first marking would have gone by now";
    time_.Advance(10000);
    QCoreApplication::processEvents();
    ASSERT_FALSE(strip.OmitStatusShown());
    Press(0, ResponderKey::Minus);
    EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Acted);
    for (int keypad : {5, 6})
        Press(keypad, ResponderKey::Key1);
    Press(0, ResponderKey::Enter);
    EXPECT_EQ(LastSaid()->Reason(), u"every player has answered"_qs);
    EXPECT_EQ(screen.Match().Step(), TugStep::Answering);
}

TEST_F(TugScreenTest, TheMenuAndItsWindowsStandTheClocksStillAndHandTheLocksBackAsTheyFoundThem) {
    GameState game = FreshTug(3);
    game.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
    game.Options.Set(Opt::VictoryCondition, OptionValue::Integer(1));
    game.Options.Set(Opt::VictoryValue, OptionValue::Integer(5));
    TugScreen& screen = Open(std::move(game));
    TeachersWindows windows(fixture_.Hub(), screen);
    const auto asInTheProgram = AsInTheProgram(windows);
    screen.Hooks().ShowMenu = MenuOnTheStack(windows, [this](const auto&) { return menuChoice_; });
    const Game& played = *workspace_.CurrentGame;
    const auto locks = [&played] {
        return std::pair(played.Option(Opt::RemoteLock) == true, played.Option(Opt::GameLock) == true);
    };
    int guides = 0;
    screen.Hooks().ShowGuide = [&] {
        ++guides;
        // Under the guide neither the game's time nor the question's runs.
        const int left = screen.Match().TimeLimit().Value();
        time_.Advance(5000);
        EXPECT_EQ(screen.Match().TimeLimit().Value(), left);
        EXPECT_EQ(screen.Match().Step(), TugStep::Ready);
    };
    menuChoice_ = 6;
    screen.findChild<QPushButton*>(u"btnTools"_qs)->click();
    ASSERT_EQ(menus_.at(0).at(5).Caption, u"Wand Guide"_qs);
    EXPECT_EQ(guides, 1);
    EXPECT_EQ(locks(), std::pair(false, false));
    // The menu opened again over an adjuster, for the other one: both close together, and the game is free again.
    menuChoice_ = 1;
    screen.findChild<QPushButton*>(u"btnTools"_qs)->click();
    menuChoice_ = 2;
    screen.findChild<QPushButton*>(u"btnTools"_qs)->click();
    ASSERT_EQ(menus_.at(2).at(1).Caption, u"Adjust Reading Speed"_qs);
    EXPECT_EQ(locks(), std::pair(true, true));
    ScreenshotAtEverySize(u"speed-adjust"_qs);
    {
        // Its bar grows with its text rather than stay a thin scroll bar.
        std::vector<QSize> bars;
        for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
            screen.resize(size);
            QCoreApplication::processEvents();
            bars.push_back(Child(screen, u"hsbQuestionSpeed"_qs).size());
        }
        EXPECT_GE(bars[0].height(), 16);
        EXPECT_GE(bars[1].height(), bars[0].height() * 3 / 2);
        EXPECT_GE(bars[1].width(), bars[0].width() * 3 / 2);
        // Its groove is drawn on the plate, where the handle is not, so that the teacher sees how far it can go.
        auto& bar = Child<QScrollBar>(screen, u"hsbQuestionSpeed"_qs);
        const QImage drawn = bar.grab().toImage();
        const QColor plate = Child(screen, u"SpeedAdjust"_qs).grab().toImage().pixelColor(6, 6);
        EXPECT_GT(std::abs(drawn.pixelColor(drawn.width() * 3 / 4, drawn.height() / 2).lightness() - plate.lightness()),
                  20);
        screen.resize(1024, 768);
        QCoreApplication::processEvents();
    }
    emit screen.Match().SpeedAdjust().Okay(10);
    EXPECT_EQ(locks(), std::pair(false, false));
    EXPECT_EQ(workspace_.Locks.Holds(), 0);
}

// Nothing is decided beneath the teacher's menu: the winner's screen, which closes by itself, stands while the menu is
// up, the item chosen acts on the game still there, and the end comes once the menu has closed and its time has run.
// Closed by the teacher from under an adjuster, the screen takes the adjuster, its hold and its lock with it.
TEST_F(TugScreenTest, TheWinnersScreenStandsBeneathTheTeachersMenu) {
    for (const bool closedUnderTheAdjuster : {false, true}) {
        SCOPED_TRACE(closedUnderTheAdjuster ? "closed under the adjuster" : "the adjuster cancelled");
        next_.clear();
        GameState game = FreshTug(2);
        game.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
        game.Options.Set(Opt::VictoryCondition, OptionValue::Integer(1));
        game.Options.Set(Opt::VictoryValue, OptionValue::Integer(5));
        TugScreen& screen = Open(std::move(game));
        Advance();
        Advance();
        ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
        Press(1, kDigits[Correct()]);
        ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
        screen.CloseClicked();
        ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
        Advance();
        ASSERT_EQ(screen.Match().Step(), TugStep::Winner);
        TeachersWindows windows(fixture_.Hub(), screen);
        const auto asInTheProgram = AsInTheProgram(windows);
        screen.Hooks().ShowMenu = MenuOnTheStack(windows, [&](const std::vector<QMenuItem>& items) {
            EXPECT_EQ(items.at(0).Caption, u"Adjust Time Limit"_qs);
            time_.Advance(30'000);
            Settle();
            EXPECT_TRUE(next_.empty()) << "the game ended while the menu stood";
            return 1;
        });
        screen.findChild<QPushButton*>(u"btnTools"_qs)->click();
        const auto* panel = screen.findChild<QWidget*>(u"TimeAdjust"_qs);
        EXPECT_TRUE(panel->isVisible()) << "the item acts on the game still there";
        time_.Advance(30'000);
        Settle();
        EXPECT_TRUE(next_.empty()) << "the adjuster stands the winner's screen too";
        if (closedUnderTheAdjuster) {
            screen.CloseClicked();
            EXPECT_EQ(next_, std::vector<Screen>{Screen::MainMenu});
            EXPECT_FALSE(panel->isVisible()) << "left on show over a game whose clocks it no longer holds";
        } else {
            screen.Match().TimeAdjust().Cancel();
            EXPECT_FALSE(panel->isVisible());
            EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.Match().ClocksHeld(); }, 2000));
            time_.Advance(10'000);
            Settle();
            EXPECT_EQ(next_, std::vector<Screen>{Screen::MainMenu});
        }
        EXPECT_EQ(workspace_.Locks.Holds(), 0);
        EXPECT_FALSE(workspace_.CurrentGame->Option(Opt::GameLock).IsSet());
        EXPECT_FALSE(workspace_.CurrentGame->Option(Opt::RemoteLock).IsSet());
    }
}

// Under the save question the match stands where it was, at Get Set with all its answers on show: its clock stands,
// a student's answer opens no answering, and No then ends a game in which nothing was asked with no winner named and
// nothing recorded.
TEST_F(TugScreenTest, TheSaveQuestionStandsTheMatchAndAnEndOfNothingNamesNoWinner) {
    GameState game = FreshTug(3);
    game.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
    TugScreen& screen = Open(std::move(game));
    screen.Hooks().SaveSession = [this] { SaveSessionNow(workspace_, *workspace_.Course(), *workspace_.CurrentGame); };
    Advance();
    ASSERT_EQ(screen.StatusLabel().text(), u"Get Set"_qs);
    TeachersWindows windows(fixture_.Hub(), screen);
    const auto asInTheProgram = AsInTheProgram(windows);
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& shown) {
        time_.Advance(40'000);
        Settle();
        EXPECT_EQ(screen.Match().Step(), TugStep::Ready) << "the timed steps went on beneath the box";
        EXPECT_EQ(screen.StatusLabel().text(), u"Get Set"_qs);
        LastSaid() = screen.TakeStudentPress({.Keypad = 4, .Key = kDigits[Correct()]});
        EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Refused);
        EXPECT_EQ(workspace_.CurrentGame->Current()->ResponseOf(4).Answer, 0);
        Answer(shown, u"No"_qs);
    });
    screen.CloseClicked();
    ASSERT_EQ(screen.Match().Step(), TugStep::Arena);
    EXPECT_EQ(Child<QLabel>(screen, u"lblQuestCount"_qs).text(), QString()) << "no question was asked";
    Advance();  // no top players to ask about
    ASSERT_EQ(screen.Match().Step(), TugStep::Winner);
    Screenshot(screen, u"tug-no-winner"_qs);
    Advance();
    EXPECT_EQ(statistics_, 0) << "no statistics of nothing";
    EXPECT_THAT(next_, ElementsAre(Screen::MainMenu));
    EXPECT_TRUE(RecordedSessions().empty());
}

// Closed while its class answers, the question is pulled in its arena and the game ends there, under no step's word:
// it had no review, and "Answer now!" would stand over an arena and a winner that take no answers.
TEST_F(TugScreenTest, AGameClosedWhileItsClassAnswersEndsUnderNoStep) {
    TugScreen& screen = Open(FreshTug(3));
    screen.resize(1024, 768);
    Advance();
    Advance();
    ASSERT_EQ(screen.StatusLabel().text(), u"Answer now!"_qs);
    for (int keypad = 1; keypad <= 6; ++keypad)
        Press(keypad, *DigitKey(keypad <= 3 ? Correct() : Correct() % 4 + 1));
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& shown) { Answer(shown, u"No"_qs); });
    screen.CloseClicked();
    ASSERT_EQ(screen.Match().Step(), TugStep::Arena);
    Settle();
    EXPECT_EQ(screen.StatusLabel().text(), QString());
    EXPECT_EQ(Child<QLabel>(screen, u"lblQuestCount"_qs).text(), u"Question 1 of 3"_qs);
    Screenshot(screen, u"tug-arena-closed-while-answering-1024x768"_qs);
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& shown) { Answer(shown, u"No"_qs); });  // no top players
    Advance();
    ASSERT_EQ(screen.Match().Step(), TugStep::Winner);
    time_.Advance(2000);  // the pull cut short draws its end on the score board
    Settle();
    EXPECT_EQ(screen.StatusLabel().text(), QString());
    Screenshot(screen, u"tug-winner-closed-while-answering-1024x768"_qs);
}

// A click on the question, on its text or an answer, is the teacher's Advance, as a click on a picture is; but while
// the class answers, where it would end the answering.
TEST_F(TugScreenTest, AClickOnTheQuestionAdvancesButWhileTheClassAnswers) {
    TugScreen& screen = Open(FreshTug(3));
    QuestionPanel& panel = *screen.HostQuestionPanel();
    emit panel.TextClicked();
    EXPECT_EQ(screen.StatusLabel().text(), u"Get Set"_qs) << "every answer shown";
    emit screen.HostQuestionPanel()->AnswerClicked(2);
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    emit screen.HostQuestionPanel()->AnswerClicked(2);
    emit screen.HostQuestionPanel()->TextClicked();
    EXPECT_EQ(screen.Match().Step(), TugStep::Answering) << "the answering ended by a click on the question";
    Advance();
    ASSERT_EQ(screen.Match().Step(), TugStep::Review);
    emit screen.HostQuestionPanel()->TextClicked();
    EXPECT_EQ(workspace_.CurrentGame->Current()->Status, PanelStatus::CorrectMarked());
}

// While a box of the teacher's stands over an open question the clock stands and the class's answers count.
TEST_F(TugScreenTest, AnOpenQuestionTakesAnswersAndItsClockStandsUnderABox) {
    GameState game = FreshTug(3);
    game.Options.Set(Opt::AnswerSeconds, OptionValue::Integer(10));
    TugScreen& screen = Open(std::move(game));
    Advance();
    Advance();
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    const int before = screen.Match().QuestionClock().Value();
    TeachersWindows windows(fixture_.Hub(), screen);
    const auto asInTheProgram = AsInTheProgram(windows);
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& shown) {
        time_.Advance(30'000);
        Settle();
        EXPECT_EQ(screen.Match().QuestionClock().Value(), before);
        LastSaid() = screen.TakeStudentPress({.Keypad = 2, .Key = kDigits[Correct()]});
        EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Acted);
        Answer(shown, u"Cancel"_qs);
    });
    screen.CloseClicked();
    EXPECT_EQ(screen.Match().Step(), TugStep::Answering);
    EXPECT_EQ(workspace_.CurrentGame->Current()->ResponseOf(2).Answer, Correct());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.Match().ClocksHeld(); }, 2000)) << "given back once, on close";
    // The countdown goes on once the box has gone, and its end closes answering, untimed as the game is.
    for (int waited = 0; waited < 11'000 && screen.Match().Step() == TugStep::Answering; waited += 500) {
        time_.Advance(500);
        Settle();
    }
    EXPECT_EQ(screen.Match().Step(), TugStep::Review);
}

// Ended at the next question's Get Ready, the game is counted to the last question asked.
TEST_F(TugScreenTest, AGameEndedAtAQuestionsGetReadyShowsAndRecordsTheLastOneAsked) {
    ExpectEndedAtTheSecondGetReadyToCountTheFirst(FreshTug(3));
}

// Ended by the teacher at any moment of its second question, the match counts what the class was asked: the header,
// the statistics' count and the recorded session name the same questions, the one on show once its answering opened,
// though nobody answered it. The standings come after the last question, which its review showed.
TEST_F(TugScreenTest, EndedAtAnyMomentTheMatchCountsOnlyTheQuestionsAsked) {
    struct Case {
        const char* Moment;
        TugStep Step;
        /// The teacher's Advances from the second question's Get Ready.
        int Advances;
        bool Answered;
        int Asked;
    };
    const std::vector<Case> cases{
        {"get ready", TugStep::Ready, 0, false, 1},
        {"get set", TugStep::Ready, 1, false, 1},
        {"answering, nobody answered yet", TugStep::Answering, 2, false, 2},
        {"answering", TugStep::Answering, 2, true, 2},
        {"review, nobody answered", TugStep::Review, 3, false, 2},
        {"review", TugStep::Review, 3, true, 2},
        {"standings", TugStep::Standings, 3, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Moment);
        const bool standings = c.Step == TugStep::Standings;
        const int count = standings ? 2 : 3;
        TugScreen& screen = Open(FreshTug(count));
        screen.Hooks().SaveSession = [this] {
            SaveSessionNow(workspace_, *workspace_.Course(), *workspace_.CurrentGame);
        };
        const size_t before = workspace_.Course()->TableOf<SessionRow>().Rows().ToVector().size();
        PlayQuestionWonBy(1);
        ASSERT_EQ(screen.Match().Step(), TugStep::Ready);
        ASSERT_EQ(workspace_.CurrentGame->CurrentIndex(), 2);
        for (int advance = 0; advance < c.Advances; ++advance) {
            Advance();
            if (advance == 1 && c.Answered)
                for (int keypad = 1; keypad <= 6; ++keypad)
                    Press(keypad, kDigits[keypad <= 3 ? Correct() : Correct() % 4 + 1]);
        }
        if (standings) {
            ExpectMessage(u"Would you like to show the top players?"_qs, u"Yes"_qs);
            for (int waited = 0; waited < 20'000 && screen.Match().Step() != TugStep::Standings; waited += 500) {
                if (screen.Match().Step() == TugStep::Review)
                    Advance();
                time_.Advance(500);
                Settle();
            }
        }
        ASSERT_EQ(screen.Match().Step(), c.Step);
        ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
        if (!standings)
            ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
        screen.CloseClicked();
        if (!standings) {
            EXPECT_EQ(Child<QLabel>(screen, u"lblQuestCount"_qs).text(),
                      u"Question %1 of %2"_qs.arg(c.Asked).arg(count));
            Advance();
        }
        ASSERT_EQ(screen.Match().Step(), TugStep::Winner);
        // Past the last question's arena the header is clear, as in play.
        EXPECT_EQ(Child<QLabel>(screen, u"lblQuestCount"_qs).text(),
                  standings ? QString() : u"Question %1 of %2"_qs.arg(c.Asked).arg(count));
        EXPECT_EQ(screen.Match().QuestionsAsked(), c.Asked) << "the statistics' count";
        ASSERT_EQ(workspace_.Course()->TableOf<SessionRow>().Rows().ToVector().size(), before + 1);
        // A question asked that nobody answered counts against each student, in the gradebook as in the statistics.
        EXPECT_EQ(QuestionsOfTheLastSession(), c.Asked) << "questions recorded";
    }
}

// A match played on from a kept lesson, whose next place came with answers, ended at that place's Get Ready: the
// answers it came with counted it as asked, so the header kept it through the arena and the session recorded it.
TEST_F(TugScreenTest, AGameEndedAtTheGetReadyOfAPlaceThatCameWithAnswersShowsAndRecordsTheLastOneAsked) {
    GameState game = FreshTug(3);
    for (int place = 0; place < 3; ++place)
        for (int keypad = 1; keypad <= 6; ++keypad)
            game.AsSequence()->Versions[0].Entries[place].Responses[keypad - 1] = {.Answer = 1, .Time = 20};
    game.AsSequence()->Current = 1;
    ExpectEndedAtTheSecondGetReadyToCountTheFirst(std::move(game));
}

// A match left after its question pulled the rope, and back from a late sign-in or kept and resumed there, came back
// in the arena under the header's placeholder, "Question 1 of 1", through to its end.
TEST_F(TugScreenTest, AGameBackInTheArenaOfItsPulledQuestionNamesThatQuestion) {
    GameState game = FreshTug(3);
    for (int keypad = 1; keypad <= 6; ++keypad)
        game.AsSequence()->Versions[0].Entries[1].Responses[keypad - 1] = {.Answer = 1, .Time = 20};
    game.AsSequence()->Current = 2;
    game.Play = TugPlay{.Pulled = 2};
    TugScreen& screen = Open(std::move(game));
    ASSERT_EQ(screen.Match().Step(), TugStep::Arena);
    EXPECT_EQ(Child<QLabel>(screen, u"lblQuestCount"_qs).text(), u"Question 2 of 3"_qs);
    EXPECT_EQ(screen.StatusLabel().text(), u"Review"_qs) << "the arena of a question reviewed, as in play";
    Screenshot(screen, u"tug-back-in-the-arena"_qs);
}

TEST_F(TugScreenTest, TimedPlayWithNoAnswerLimitCountsTheTimeLeftAndMovesOn) {
    GameState game = FreshTug(3);
    game.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
    game.Options.Set(Opt::AnswerSeconds,
                     OptionValue::Integer(100));  // as the game's own default leaves it: no limit set
    TugScreen& screen = Open(std::move(game));
    for (int waited = 0; screen.Match().Step() == TugStep::Ready && waited < 60'000; waited += 100)
        Settle();
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    time_.Advance(1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(Child(screen, u"lblTime"_qs).property("text").toString(), u"Time Remaining:"_qs);
    const QString shown = Child(screen, u"gameTimer"_qs).property("text").toString();
    EXPECT_FALSE(shown.contains(u'-')) << shown.toStdString();
    Screenshot(screen, u"tug-timed-answering"_qs);
    for (int waited = 0; screen.Match().Step() == TugStep::Answering && waited < 60'000; waited += 100)
        Settle();
    EXPECT_EQ(screen.Match().Step(), TugStep::Review) << "moved on by itself";
}

TEST_F(TugScreenTest, AtOneKeyboardThePlayersAnswerByTurnsUnderTheArrows) {
    GameState game = FreshTug(3);
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
    game.Options.Set(Opt::ResponseOrder, OptionValue::Integer(2));  // a team completes, then the other
    game.Options.Set(Opt::ShowResponses, OptionValue::Integer(1));  // each answer is shown as it comes
    TugScreen& screen = Open(std::move(game));
    Type(Qt::Key_Space);
    Type(Qt::Key_Space);
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    const TeamTurns& turns = screen.Match().Turns();
    const int starting = turns.Team;
    ASSERT_TRUE(starting == 1 || starting == 2);
    const PlayQuestion& question = *workspace_.CurrentGame->Current();
    std::vector<int> answered;
    // Each side's keys answer for its player whose turn it is: the main keys the left side's, the number pad the
    // right side's.
    for (const auto& [key, digit] : {std::pair{Qt::Key_1, 1}, {Qt::Key_2, 2}, {Qt::Key_3, 3}, {Qt::Key_4, 4}}) {
        const int remote = turns.Remote;
        ASSERT_GT(remote, 0);
        Type(key, remote <= 3 ? Qt::KeyboardModifiers{} : Qt::KeypadModifier);
        EXPECT_EQ(question.ResponseOf(remote).Answer, digit) << "remote " << remote;
        answered.push_back(remote);
        // The chosen answer lights up on the question for a second.
        const QWidget& lit = Child(*screen.HostQuestionPanel(), u"highlightedAnswer"_qs);
        EXPECT_TRUE(lit.isVisible()) << "answer " << digit;
        time_.Advance(1000);
        QCoreApplication::processEvents();
        EXPECT_FALSE(lit.isVisible()) << "answer " << digit;
    }
    const std::vector<int> expected = starting == 1 ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{4, 5, 6, 1};
    EXPECT_EQ(answered, expected) << "the starting team's players in order, then the other team's";
    for (const QString& name : {u"leftArrow"_qs, u"rightArrow"_qs})
        EXPECT_FALSE(screen.findChild<QLabel*>(name)->pixmap().isNull()) << "the turn arrows are the status bar's";
    // The arrow of the team whose turn it is lights up every other half second.
    const auto lit = [&screen](const QString& name) {
        return screen.findChild<QLabel*>(name)->pixmap().toImage() == StatusBar::ArrowPicture(true).toImage();
    };
    const QString waiting = starting == 1 ? u"rightArrow"_qs : u"leftArrow"_qs;
    for (int tick = 0; tick < 30 && !lit(waiting); ++tick)
        Settle();
    EXPECT_TRUE(lit(waiting));
    ScreenshotAtEverySize(u"turns"_qs);
    // The arrows grow with the screen, as the score board between them does.
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        screen.resize(size);
        QCoreApplication::processEvents();
        EXPECT_GE(Child(screen, waiting).height(), 32 * PageScaleFor(size) - 1) << size.width();
    }
    screen.resize(1024, 768);
    QCoreApplication::processEvents();
    // Once every player has answered, the strip's longer texts read apart too.
    for (int left = 0; left < 2; ++left)
        Type(Qt::Key_1, turns.Remote <= 3 ? Qt::KeyboardModifiers{} : Qt::KeypadModifier);
    Type(Qt::Key_Space);
    ScreenshotAtEverySize(u"turns-answered"_qs);
}

// At one keyboard the teacher's Change Answer and a click on a player's cell correct that player's answer by the next
// key, and by that key alone: the keys after it answer for the players whose turn it is, where every one of them
// changed the corrected answer again, and the teacher could not go on ("All students must answer.").
TEST_F(TugScreenTest, AtOneKeyboardACorrectedAnswerLeavesTheOtherPlayersTheirTurns) {
    GameState game = FreshTug(3);
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
    game.Options.Set(Opt::ResponseOrder, OptionValue::Integer(2));
    TugScreen& screen = Open(std::move(game));
    Type(Qt::Key_Space);
    Type(Qt::Key_Space);
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    const TeamTurns& turns = screen.Match().Turns();
    const PlayQuestion& question = *workspace_.CurrentGame->Current();
    // The digit typed on the keys of the side of `remote`: the left side's main keys, the right side's number pad.
    const auto typeFor = [this](int remote, int digit) {
        Type(Qt::Key(Qt::Key_0 + digit), remote <= 3 ? Qt::KeyboardModifiers{} : Qt::KeypadModifier);
    };
    const int first = turns.Remote;
    ASSERT_GT(first, 0);
    typeFor(first, 1);
    ExpectMessage(u"Click on the Responder to change"_qs);
    Child<QPushButton>(screen, u"btnChangeAnswer"_qs).click();
    const StatusBar& bar = screen.Responders();
    QTest::mouseClick(bar.findChild<QWidget*>(), Qt::LeftButton, {}, bar.CellRect(first).center());
    typeFor(first, 3);
    ASSERT_EQ(question.ResponseOf(first).Answer, 3) << "the answer corrected";
    std::set<int> answered{first};
    for (int player = 2; player <= 6; ++player) {
        const int remote = turns.Remote;
        ASSERT_GT(remote, 0) << "player " << player;
        typeFor(remote, 2);
        EXPECT_EQ(question.ResponseOf(remote).Answer, 2) << "remote " << remote;
        answered.insert(remote);
    }
    EXPECT_EQ(answered.size(), 6U) << "every player answered in his turn";
    EXPECT_EQ(question.ResponseOf(first).Answer, 3) << "the corrected answer stands";
    Type(Qt::Key_Space);
    EXPECT_EQ(screen.Match().Step(), TugStep::Review);
}

// At one keyboard the top strip holds the most, and keeps one arrangement through a question at every size: the
// question's panel keeps its place and size from Get Ready through the answers to the review.
TEST_F(TugScreenTest, AtOneKeyboardTheQuestionKeepsItsRoomThroughAQuestion) {
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        GameState game = FreshTug(2);
        game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
        game.Options.Set(Opt::ResponseOrder, OptionValue::Integer(2));  // a team completes, then the other
        TugScreen& screen = Open(std::move(game));
        screen.resize(size);
        QCoreApplication::processEvents();
        const QuestionPanel& panel = *screen.HostQuestionPanel();
        const QRect reading(panel.mapTo(&screen, QPoint()), panel.size());
        Type(Qt::Key_Space);
        Type(Qt::Key_Space);
        ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
        EXPECT_EQ(QRect(panel.mapTo(&screen, QPoint()), panel.size()), reading) << "as answering opens";
        for (int player = 0; player < 6; ++player)
            Type(Qt::Key_1, screen.Match().Turns().Remote <= 3 ? Qt::KeyboardModifiers{} : Qt::KeypadModifier);
        Type(Qt::Key_Space);
        ASSERT_EQ(screen.Match().Step(), TugStep::Review);
        EXPECT_EQ(QRect(panel.mapTo(&screen, QPoint()), panel.size()), reading) << "in the review";
        EXPECT_THAT(CutTexts(screen), testing::IsEmpty());
        ExpectTheStepStandsClear(u"review at %1"_qs.arg(size.width()));
        Screenshot(screen, u"tug-keyboard-review-%1"_qs.arg(size.width()));
    }
}

TEST_F(TugScreenTest, PlayersPerSideAreAskedUntilTheyAreFrom1To24) {
    GameState game = FreshTug(3);
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
    TugScreen& screen = Open(std::move(game));
    std::vector<int> answers{0, 25, 24, 2};
    QStringList asked;
    screen.Hooks().AskNumber = [&](const QString& question, int) {
        asked << question;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    };
    screen.Match().RunMenuAction(TugAction::PlayersPerSide);
    EXPECT_EQ(asked.size(), 4);
    EXPECT_EQ(asked.back(), u"How many players on the right team?"_qs);
    const auto& teams = workspace_.CurrentGame->State().Teams;
    EXPECT_EQ(teams[0].Keypads.size(), 24u);
    EXPECT_EQ(teams[1].Keypads, (std::vector<int>{25, 26}));
}

// Kept to go on with later, the game has nothing more to ask: a second Close while its arena shows closes it at once,
// not asking the save question again.
TEST_F(TugScreenTest, ASecondCloseOfAGameKeptForLaterClosesItWithoutAskingAgain) {
    TugScreen& screen = Open(FreshTug(3));
    screen.Hooks().SaveActivity = KeepingForResume();
    ExpectMessage(u"resume at a later time?"_qs, u"Yes"_qs);
    ExpectMessage(u"Activity saved!"_qs);
    screen.CloseClicked();
    ASSERT_EQ(screen.Match().Step(), TugStep::Arena);
    ASSERT_TRUE(next_.empty());
    screen.CloseClicked();
    EXPECT_THAT(next_, ElementsAre(Screen::MainMenu));
    EXPECT_FALSE(screen.Match().IsOver());
}

// Ended by the teacher and not kept, the game plays out its end: a second close, by the button, the menu or the key,
// asks nothing again, where a Yes kept for later a game that the teacher had ended, and it ends at its winner.
TEST_F(TugScreenTest, AGameEndedAndNotKeptAsksNothingAgainWhileItsEndPlaysOut) {
    TugScreen& screen = Open(FreshTug(3));
    screen.Hooks().SaveActivity = KeepingForResume();
    ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
    screen.CloseClicked();
    ASSERT_EQ(screen.Match().Step(), TugStep::Arena);
    const DebugLogFile log;
    QTest::mouseClick(&Child<QPushButton>(screen, u"btnClose"_qs), Qt::LeftButton);
    EXPECT_THAT(log.LastLineWith(u"btnClose"_qs).toStdString(),
                testing::HasSubstr("the teacher has ended the game already, and its end plays out"));
    const std::vector<TugMenuItem> menu = screen.Match().BuildMenu(false);
    const auto endGame = std::ranges::find(menu, u"End Game"_qs, &TugMenuItem::Caption);
    ASSERT_NE(endGame, menu.end());
    EXPECT_FALSE(endGame->LeftOut.isEmpty());
    Press(0, ResponderKey::UpperLeft);
    EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Refused);
    EXPECT_FALSE(screen.Match().IsKept());
    EXPECT_EQ(Child<QLabel>(screen, u"lblQuestCount"_qs).text(), QString()) << "no question was asked";
    Advance();
    ASSERT_EQ(screen.Match().Step(), TugStep::Winner);
    Advance();
    EXPECT_THAT(next_, ElementsAre(Screen::MainMenu));
}

// A tug of war kept to go on with later leaves nothing in the gradebook as the teacher ends it: the game resumed from
// it records every question in one session, the first one too, once.
TEST_F(TugScreenTest, ATugOfWarKeptMidwayAndResumedRecordsOneSessionOfEveryQuestion) {
    const auto open = [this](GameState game) {
        Open(std::move(game));
        screen_->Hooks().SaveSession = [this] {
            SaveSessionNow(workspace_, *workspace_.Course(), *workspace_.CurrentGame);
        };
        screen_->Hooks().SaveActivity = KeepingForResume();
    };
    const auto step = [this] { return screen_->Match().Step(); };
    const auto playQuestion = [&] {
        Advance();
        Advance();
        for (int k = 1; k <= 6; ++k)
            Press(k, kDigits[Correct()]);
        for (int k = 0; k < 3; ++k)
            Advance();
        for (int waited = 0; waited < 20'000 && step() != TugStep::Ready && step() != TugStep::Standings;
             waited += 500) {
            time_.Advance(500);
            Settle();
        }
    };
    const auto endGame = [&] {
        if (step() != TugStep::Winner)
            Advance();
        ASSERT_EQ(step(), TugStep::Winner);
        Advance();
        ASSERT_THAT(next_, ElementsAre(Screen::MainMenu));
    };
    open(FreshTug(3));
    playQuestion();
    ASSERT_EQ(workspace_.CurrentGame->CurrentIndex(), 2);
    ExpectMessage(u"resume at a later time?"_qs, u"Yes"_qs);
    ExpectMessage(u"Activity saved!"_qs);
    screen_->CloseClicked();
    // The match goes on once resumed: after the arena the screen closes, with no winner and no standings.
    Advance();
    for (int waited = 0; waited < 20'000 && next_.empty(); waited += 500) {
        time_.Advance(500);
        Settle();
    }
    EXPECT_NE(step(), TugStep::Winner);
    EXPECT_NE(step(), TugStep::Standings);
    ASSERT_THAT(next_, ElementsAre(Screen::MainMenu));
    EXPECT_TRUE(RecordedSessions().empty()) << "a game kept to go on with is not the gradebook's yet";

    next_.clear();
    open(Resumed());
    ASSERT_EQ(workspace_.CurrentGame->CurrentIndex(), 2);
    playQuestion();
    ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
    playQuestion();
    endGame();
    const std::vector<std::map<StudentId, int>> sessions = RecordedSessions();
    ASSERT_EQ(sessions.size(), 1U);
    for (int keypad = 1; keypad <= 6; ++keypad)
        EXPECT_EQ(sessions[0].at(StudentId(1000 + keypad)), 3) << "every question once, keypad " << keypad;
}

TEST_F(TugScreenTest, TheProgramPlaysATugOfWarOnItsOwnScreen) {
    workspace_.CurrentGame = std::make_unique<Game>(FreshTug(3));
    ProgramPlay play(workspace_);
    auto* screen = play.Shown<TugScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Match().Step(), TugStep::Ready);
    // A question asked, so that the end has something to count.
    for (int k = 0; k < 2; ++k)
        LastSaid() = screen->Match().HandleKey(0, kAdvance);
    LastSaid() = screen->Match().HandleKey(1, ResponderKey::Key1);
    ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
    screen->CloseClicked();
    // Ended by the teacher: the arena, the winner, and back to the main menu.
    ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
    LastSaid() = screen->Match().HandleKey(0, kAdvance);
    EXPECT_EQ(screen->Match().Step(), TugStep::Winner);
    // The statistics menu comes once, before the screen closes.
    int statistics = 0;
    screen->Hooks().ShowStatistics = [&statistics] { return ++statistics < 0; };
    LastSaid() = screen->Match().HandleKey(0, kAdvance);
    EXPECT_EQ(statistics, 1);
    EXPECT_THAT(play.chosen, testing::ElementsAre(Screen::MainMenu));
    play.host.close();
}

TEST_F(TugScreenTest, AQuestionOpenedFromTheStatisticsIsReviewedUntilTheNextTeacherKey) {
    // Two questions asked and answered; the third stands in its Get Ready.
    GameState tug = FreshTug(3);
    for (int q = 0; q < 2; ++q)
        tug.AsSequence()->Versions[0].Entries[q].SetResponse(1, 1, 30);
    tug.AsSequence()->Current = 3;
    workspace_.CurrentGame = std::make_unique<Game>(std::move(tug));
    ProgramPlay play(workspace_);
    auto* screen = play.Shown<TugScreen>();
    ASSERT_NE(screen, nullptr);
    {
        // While the game runs the results refuse a review and stay open.
        TeacherScript teacher;
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Down, ResponderKey::Enter});
        teacher.Then(u"QuestionResults"_qs, {ResponderKey::Down, ResponderKey::Enter, ResponderKey::Left});
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Up, ResponderKey::Enter});
        ExpectMessage(u"You can only review questions once the game has finished."_qs);
        EXPECT_FALSE(screen->ShowStatistics());
    }
    ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
    screen->CloseClicked();
    ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
    LastSaid() = screen->Match().HandleKey(0, kAdvance);
    ASSERT_EQ(screen->Match().Step(), TugStep::Winner);
    {
        // At the end: Question Results, the second question, Enter; the results close half a second later.
        TeacherScript teacher;
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Down, ResponderKey::Enter});
        teacher.Then(u"QuestionResults"_qs, {ResponderKey::Down, ResponderKey::Enter}, [this] { time_.Advance(500); });
        LastSaid() = screen->Match().HandleKey(0, kAdvance);
    }
    EXPECT_TRUE(play.chosen.empty()) << "the screen stays on the question under review";
    EXPECT_EQ(workspace_.CurrentGame->State().AsSequence()->Current, 2);
    EXPECT_TRUE(screen->CloseButton().isHidden());
    Screenshot(*screen, u"tug-review"_qs);
    {
        // Any teacher key ends the review: the statistics again, then Done closes the screen.
        TeacherScript teacher;
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Up, ResponderKey::Enter});
        LastSaid() = screen->Match().HandleKey(0, ResponderKey::Up);
    }
    time_.Advance(1000);
    QCoreApplication::processEvents();
    EXPECT_THAT(play.chosen, testing::ElementsAre(Screen::MainMenu));
    play.host.close();
}

// A tug of war resumed from an activity that an older build kept, on a place that names the question under which
// problems made for a game were kept only until the next one: by now that question holds another problem, whose right
// answer the right team happened to press.
TEST_F(TugScreenTest, APlaceWhoseProblemWasNotKeptIsNeitherAskedNorWonNorShownAgainOnReview) {
    const OpenCourse& course = *workspace_.Course();
    (void)CreateGeneratedQuestion(
        course, MathActivityId(1),
        {.Question = u"What is 9 - 5?"_qs, .Answers = {u"5"_qs, u"6"_qs, u"7"_qs, u"4"_qs}, .CorrectAnswer = 4}, 63,
        kUserMadeIdRange, kImpromptuQuestionId);
    GameState tug = FreshTug(3);
    std::vector<PlayQuestion>& entries = tug.AsSequence()->Versions[0].Entries;
    entries[1] = {.Id = kImpromptuQuestionId, .AnswerOrder = u"1234"_qs};
    // The left team won the first question; on the lost one only the right team pressed what is right now.
    for (int keypad = 1; keypad <= 6; ++keypad) {
        const int correct = CorrectPlace(course.Bank(), entries[0]);
        (void)entries[0].SetResponse(keypad, keypad <= 3 ? correct : correct % 4 + 1, 20);
        (void)entries[1].SetResponse(keypad, keypad <= 3 ? 1 : 4, 20);
    }
    tug.AsSequence()->Current = 2;
    tug.Play = TugPlay{.RopeMiddle = -0.5, .Pulled = 1};
    tug.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    ActivityTextResult resumed = ReadActivityText(WriteActivityText(tug));
    ASSERT_TRUE(resumed.Game);
    workspace_.CurrentGame = std::make_unique<Game>(std::move(*resumed.Game));
    ProgramPlay play(workspace_);
    auto* screen = play.Shown<TugScreen>();
    ASSERT_NE(screen, nullptr);
    TugMatch& match = screen->Match();
    const auto shown = [screen] { return screen->HostQuestionPanel()->Text().toPlainText().toStdString(); };
    const auto screenshots = [this, &play](const QString& name) {
        for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
            play.host.resize(size);
            Settle();
            Screenshot(play.host, u"tug-%1-%2x%3"_qs.arg(name).arg(size.width()).arg(size.height()));
        }
        play.host.resize(1024, 768);
        QCoreApplication::processEvents();
    };

    // Nothing is asked there: the notice stands in its place, in review, and no team won it.
    EXPECT_EQ(match.Step(), TugStep::Review);
    EXPECT_EQ(screen->StatusLabel().text(), u"Review"_qs);
    EXPECT_THAT(shown(), testing::HasSubstr("was not kept"));
    EXPECT_THAT(shown(), testing::Not(testing::HasSubstr("9 - 5")));
    EXPECT_EQ(match.QuestionsWon(2), std::pair(1, 0));
    EXPECT_EQ(match.ResponderPercent(1), 100.0);
    EXPECT_EQ(match.ResponderPercent(4), 0.0) << "the lost question is not counted as one the right team got";
    screenshots(u"not-kept"_qs);
    // Going on pulls nothing and comes to the next question.
    LastSaid() = match.HandleKey(0, ResponderKey::Enter);
    EXPECT_THAT(shown(), testing::HasSubstr("was not kept")) << "no right answer is claimed";
    LastSaid() = match.HandleKey(0, kAdvance);
    EXPECT_EQ(match.Step(), TugStep::Arena);
    EXPECT_EQ(match.Rope(), -0.5);
    time_.Advance(6000);
    QCoreApplication::processEvents();
    ASSERT_EQ(match.Step(), TugStep::Ready);
    EXPECT_EQ(workspace_.CurrentGame->CurrentIndex(), 3);
    EXPECT_THAT(shown(), testing::Not(testing::HasSubstr("was not kept")));

    // Ended, the game's statistics open the lost question again for review: still the notice.
    ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
    screen->CloseClicked();
    ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
    LastSaid() = match.HandleKey(0, kAdvance);
    ASSERT_EQ(match.Step(), TugStep::Winner);
    {
        TeacherScript teacher;
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Down, ResponderKey::Enter});
        teacher.Then(u"QuestionResults"_qs, {ResponderKey::Down, ResponderKey::Enter}, [this] { time_.Advance(500); });
        LastSaid() = match.HandleKey(0, kAdvance);
    }
    ASSERT_EQ(workspace_.CurrentGame->CurrentIndex(), 2);
    EXPECT_THAT(shown(), testing::HasSubstr("was not kept"));
    EXPECT_THAT(shown(), testing::Not(testing::HasSubstr("9 - 5")));
    screenshots(u"review-not-kept"_qs);
    {
        TeacherScript teacher;
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Up, ResponderKey::Enter});
        LastSaid() = match.HandleKey(0, ResponderKey::Up);
    }
    time_.Advance(1000);
    QCoreApplication::processEvents();
    EXPECT_THAT(play.chosen, testing::ElementsAre(Screen::MainMenu));
    play.host.close();
}

}  // namespace

TEST_F(TugScreenTest, AtOneKeyboardASidesKeyAnswersForItWhileTheTeacherHasGivenNobodyTheTurn) {
    // As the set-up leaves it: one player a side, remotes 1 and 2, and the teacher giving the turns (option 38 at 0).
    GameState game = FreshTug(3);
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
    game.Options.Set(Opt::ResponseOrder, OptionValue::Integer(0));
    AssignTugOfWarResponders(game, 1, 1);
    TugScreen& screen = Open(std::move(game));
    Type(Qt::Key_Space);
    Type(Qt::Key_Space);
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    ASSERT_EQ(screen.Match().Turns().Team, 0) << "nobody has the turn until it is given";
    const PlayQuestion& question = *workspace_.CurrentGame->Current();
    Type(Qt::Key_2);
    EXPECT_EQ(question.ResponseOf(1).Answer, 2) << "the main keys are the left player's";
    EXPECT_EQ(question.ResponseOf(2).Answer, 0);
    Type(Qt::Key_3, Qt::KeypadModifier);
    EXPECT_EQ(question.ResponseOf(2).Answer, 3) << "the number pad is the right player's";
    EXPECT_EQ(question.ResponseOf(1).Answer, 2);
    EXPECT_TRUE(screen.Match().Turns().AllAnswered);
}

TEST_F(TugScreenTest, AtOneKeyboardEachSidesTapsAnswerForItsOwnPlayersOnlyAndAtOnce) {
    // Two players a side, the teacher giving the turns as the set-up leaves it: the main keys are the left side's,
    // the number pad the right side's.
    GameState game = FreshTug(3);
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
    game.Options.Set(Opt::ResponseOrder, OptionValue::Integer(0));
    AssignTugOfWarResponders(game, 2, 2);
    TugScreen& screen = Open(std::move(game));
    Type(Qt::Key_Space);
    Type(Qt::Key_Space);
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    const PlayQuestion& question = *workspace_.CurrentGame->Current();
    const auto answers = [&question] {
        std::vector<int> given;
        for (int keypad = 1; keypad <= 4; ++keypad)
            given.push_back(question.ResponseOf(keypad).Answer);
        return given;
    };
    Type(Qt::Key_1);
    EXPECT_EQ(answers(), (std::vector<int>{1, 0, 0, 0}));
    Type(Qt::Key_2, Qt::KeypadModifier);
    EXPECT_EQ(answers(), (std::vector<int>{1, 0, 2, 0})) << "the right side's first player, not the left's second";
    Type(Qt::Key_3);
    EXPECT_EQ(answers(), (std::vector<int>{1, 3, 2, 0}));
    Type(Qt::Key_1);  // the left side has answered: its key lands on nobody else
    EXPECT_EQ(answers(), (std::vector<int>{1, 3, 2, 0}));
    Type(Qt::Key_Left,
         Qt::KeypadModifier);  // the pad's 4 with Num Lock off: no arrow that gives the left side the turn
    EXPECT_EQ(answers(), (std::vector<int>{1, 3, 2, 4}));
    EXPECT_TRUE(screen.Match().Turns().AllAnswered);
}

// Two players a side at one keyboard, the teacher giving the turns: after each side's first answer, its second
// player's keys are taken too, whether or not the teacher's arrows gave the side the turn, and the question can end.
TEST_F(TugScreenTest, AtOneKeyboardEverySidesSecondPlayerIsRecordedAndTheQuestionEnds) {
    GameState game = FreshTug(3);
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
    game.Options.Set(Opt::ResponseOrder, OptionValue::Integer(0));
    AssignTugOfWarResponders(game, 2, 2);
    TugScreen& screen = Open(std::move(game));
    Type(Qt::Key_Space);
    Type(Qt::Key_Space);
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    const PlayQuestion& question = *workspace_.CurrentGame->Current();
    const auto answers = [&question] {
        std::vector<int> given;
        for (int keypad = 1; keypad <= 4; ++keypad)
            given.push_back(question.ResponseOf(keypad).Answer);
        return given;
    };
    Type(Qt::Key_1);
    Type(Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(answers(), (std::vector<int>{1, 0, 1, 0}));
    Type(Qt::Key_Left);
    Type(Qt::Key_2);
    Type(Qt::Key_Right);
    Type(Qt::Key_2, Qt::KeypadModifier);
    EXPECT_EQ(answers(), (std::vector<int>{1, 2, 1, 2}));
    EXPECT_TRUE(screen.Match().Turns().AllAnswered);
    const auto* advance = screen.findChild<QPushButton*>(u"advanceButton"_qs);
    ASSERT_NE(advance, nullptr);
    EXPECT_EQ(advance->text(), u"Show Answer"_qs);
    Type(Qt::Key_Space);
    EXPECT_NE(screen.Match().Step(), TugStep::Answering) << "every player answered: the question ends";
    ASSERT_EQ(screen.Match().Step(), TugStep::Review);
    EXPECT_EQ(advance->text(), u"Advance"_qs) << "the answer shows already";
}

// The teacher's arrows that give the turn at one keyboard are logged with whose turn it is now, and refused with why
// where the side has nobody left to answer: the log tells them from the Right that advances the question.
TEST_F(TugScreenTest, AtOneKeyboardTheArrowsThatGiveTheTurnSayWhoseItIs) {
    const DebugLogFile log;
    GameState game = FreshTug(3);
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
    game.Options.Set(Opt::ResponseOrder, OptionValue::Integer(0));
    AssignTugOfWarResponders(game, 2, 2);
    TugScreen& screen = Open(std::move(game));
    const auto lastKey = [&log] { return log.LastLineWith(u"Input: Wand = 0"_qs); };
    const auto lastTug = [&log] { return log.LastLineWith(u"Tug of war: the "_qs); };
    Type(Qt::Key_Right);
    EXPECT_EQ(screen.Match().Turns().Team, 2);
    EXPECT_THAT(lastTug().toStdString(), testing::EndsWith("Tug of war: the right side's turn, its player 1 of 2"));
    Type(Qt::Key_Space);
    Type(Qt::Key_Space);
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    Type(Qt::Key_1, Qt::KeypadModifier);
    Type(Qt::Key_2, Qt::KeypadModifier);
    Type(Qt::Key_Right);
    EXPECT_THAT(lastKey().toStdString(),
                testing::EndsWith("(Right) by frmTugOfWar, every player of the right side has answered"));
    Type(Qt::Key_Left);
    EXPECT_THAT(lastKey().toStdString(), testing::HasSubstr("Acted Input"));
    EXPECT_THAT(lastTug().toStdString(), testing::EndsWith("Tug of war: the left side's turn, its player 1 of 2"));
    Type(Qt::Key_1);
    Type(Qt::Key_Left);
    EXPECT_THAT(lastTug().toStdString(), testing::EndsWith("Tug of war: the left side's turn, its player 2 of 2"));
    Type(Qt::Key_2);
    ASSERT_TRUE(screen.Match().Turns().AllAnswered);
    Type(Qt::Key_Left);
    EXPECT_THAT(lastKey().toStdString(), testing::EndsWith("(Left) by frmTugOfWar, every player has answered"));
}

// Two players a side at one keyboard, in each order of turns, typed as a class types them: each side's digit answers
// for its player whose turn it is, the second players too, keys of a side that has answered land on nobody, and the
// question then ends on the teacher's Advance. Where the teacher gives the turns, the sides type as they like.
TEST_F(TugScreenTest, AtOneKeyboardTwoPlayersASideAreEachRecordedInEveryOrderOfTurns) {
    for (const int order : {0, 1, 2}) {
        SCOPED_TRACE(order);
        GameState game = FreshTug(3);
        game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
        game.Options.Set(Opt::ResponseOrder, OptionValue::Integer(order));
        AssignTugOfWarResponders(game, 2, 2);
        TugScreen& screen = Open(std::move(game));
        Type(Qt::Key_Space);
        Type(Qt::Key_Space);
        ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
        const PlayQuestion& question = *workspace_.CurrentGame->Current();
        const TeamTurns& turns = screen.Match().Turns();
        // The digit each keypad gives: the left side's on the main keys, the right side's on the number pad.
        const std::map<int, int> given{{1, 1}, {3, 1}, {2, 2}, {4, 2}};
        std::vector<int> sides{1, 2, 1, 2};
        for (int press = 0; press < 4; ++press) {
            const int side = order == 0 ? sides[press] : turns.Team;
            ASSERT_TRUE(side == 1 || side == 2) << "press " << press;
            const int keypad = order == 0 ? (press < 2 ? 1 : 2) + (side == 2 ? 2 : 0) : turns.Remote;
            const int digit = given.at(keypad);
            Type(Qt::Key(Qt::Key_0 + digit), side == 1 ? Qt::KeyboardModifiers{} : Qt::KeypadModifier);
            EXPECT_EQ(question.ResponseOf(keypad).Answer, digit) << "keypad " << keypad;
        }
        EXPECT_TRUE(turns.AllAnswered);
        Type(Qt::Key_3);
        Type(Qt::Key_3, Qt::KeypadModifier);
        for (const auto& [keypad, digit] : given)
            EXPECT_EQ(question.ResponseOf(keypad).Answer, digit) << "keypad " << keypad << " after every side answered";
        Type(Qt::Key_Space);
        EXPECT_EQ(screen.Match().Step(), TugStep::Review) << "every player answered: the question ends";
    }
}

TEST_F(TugScreenTest, AtOneKeyboardSidesChangedInPlayStillGiveEachKeyToItsOwnSide) {
    GameState game = FreshTug(3);
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
    AssignTugOfWarResponders(game, 1, 1);
    TugScreen& screen = Open(std::move(game));
    std::vector<int> sizes{2, 2};
    screen.Hooks().AskNumber = [&](const QString&, int) { return std::exchange(sizes.front(), sizes.back()); };
    screen.Match().RunMenuAction(TugAction::PlayersPerSide);  // while the question is read
    ASSERT_EQ(workspace_.CurrentGame->State().Teams[1].Keypads, (std::vector<int>{3, 4}));
    Type(Qt::Key_Space);
    Type(Qt::Key_Space);
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    Type(Qt::Key_1);
    Type(Qt::Key_2, Qt::KeypadModifier);
    const PlayQuestion& question = *workspace_.CurrentGame->Current();
    EXPECT_EQ(question.ResponseOf(1).Answer, 1);
    EXPECT_EQ(question.ResponseOf(3).Answer, 2) << "the right side's first player";
    EXPECT_EQ(question.ResponseOf(2).Answer, 0);
}

TEST_F(TugScreenTest, TheStripShowsEveryPlayersCellAndWhoHasAnswered) {
    TugScreen& screen = Open(FreshTug(3));
    const StatusBar& strip = screen.Responders();
    const auto cellShown = [&strip](int slot) { return !strip.CellRect(slot).isEmpty(); };
    Press(1, ResponderKey::Key1);  // while the question is read: refused, with the reason for the log
    EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Refused);
    EXPECT_EQ(LastSaid()->Reason(), u"the class is not answering"_qs);
    Advance();
    Advance();
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_TRUE(cellShown(slot)) << "every player's cell, before anyone answers: " << slot;
    Press(1, ResponderKey::Key1);
    Press(4, ResponderKey::Key2);
    EXPECT_EQ(strip.FlashStatus(1), StatusBar::Answered);
    EXPECT_EQ(strip.FlashStatus(4), StatusBar::Answered);
    EXPECT_NE(strip.FlashStatus(2), StatusBar::Answered);
    Screenshot(screen, u"tug-strip-answered"_qs);
}

// The click on Tools that opened the menu is logged as the menu opens, before what the class pressed under it, and
// once.
TEST_F(TugScreenTest, StudentsAnswerTheOpenQuestionWhileTheTeacherMenuStandsOverIt) {
    const DebugLogFile log;
    TugScreen& screen = Open(FreshTug(3));
    Advance();
    Advance();
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    TeachersWindows windows(fixture_.Hub(), screen);
    screen.Hooks().ShowMenu = [&](const std::vector<QMenuItem>& items) {
        // The menu as the program shows it over the game: the students' presses reach the game under it.
        windows.WhileOnTop([&](QWidget&) {
            EXPECT_EQ(windows.Given({.Keypad = 2, .Key = ResponderKey::Key3}), PressResult::Acted());
        });
        return ShowQMenu(windows.Stack, &screen, items, 0, {});
    };
    screen.findChild<QPushButton*>(u"btnTools"_qs)->click();
    EXPECT_EQ(workspace_.CurrentGame->Current()->ResponseOf(2).Answer, 3);
    EXPECT_FALSE(workspace_.CurrentGame->Option(Opt::GameLock).IsSet());
    const QString told = log.Text();
    const qsizetype opened = told.indexOf(u"by frmTugOfWar (a click on Tools), which opened frmQMenu"_qs);
    ASSERT_GE(opened, 0) << told.toStdString();
    EXPECT_LT(opened, told.indexOf(u"Wand = 2, Key = 323"_qs)) << told.toStdString();
    EXPECT_EQ(told.count(u"(a click on Tools)"_qs), 1) << told.toStdString();
}

// The menu's side windows, the statistics and the guide, hand the students' answers to the open question on to the
// game under them, as the menu does: a student's answer is the game's, whatever the teacher has opened.
TEST_F(TugScreenTest, TheStatisticsAndTheGuideHandTheStudentsAnswersToTheOpenQuestion) {
    TugScreen& screen = Open(FreshTug(3));
    Advance();
    Advance();
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    Game& game = *workspace_.CurrentGame;
    TeachersWindows windows(fixture_.Hub(), screen);
    GradeDistributionWindow chart(*workspace_.Course(), game, 0, nullptr, &screen);
    chart.setWindowFlag(Qt::Window);
    EXPECT_EQ(windows.GivenUnder(chart, {.Keypad = 1, .Key = ResponderKey::Key1}), PressResult::Acted());
    QuestionResultsWindow results(*workspace_.Course(), game, 0, nullptr, &screen);
    results.setWindowFlag(Qt::Window);
    EXPECT_EQ(windows.GivenUnder(results, {.Keypad = 2, .Key = ResponderKey::Key2}), PressResult::Acted());
    // The program owns the guide, which it shows over the game: it stands over the game all the same.
    QWidget program;
    WandGuideWindow guide({.TeacherKeypad = 0, .Beneath = &screen}, &program);
    EXPECT_EQ(windows.GivenUnder(guide, {.Keypad = 4, .Key = ResponderKey::Key4}), PressResult::Acted());
    Settle();
    EXPECT_EQ(game.Current()->ResponseOf(1).Answer, 1);
    EXPECT_EQ(game.Current()->ResponseOf(2).Answer, 2);
    EXPECT_EQ(game.Current()->ResponseOf(4).Answer, 4);
    // Given a student's press itself, the guide turns it away, with its reason.
    WandGuideWindow alone({.TeacherKeypad = 0});
    LastSaid() = alone.TakePress({.Port = 0, .Keypad = 5, .Key = ResponderKey::Key1});
    EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Refused);
    EXPECT_EQ(game.Current()->ResponseOf(5).Answer, 0);
}

// Two a side at one keyboard, to the winner: "?" opens the teacher's menu, Right goes on from the review as the
// teacher's advance key, and the players' answers are kept in the course as any class's are.
TEST_F(TugScreenTest, AtOneKeyboardTwoASidePlayToTheWinnerAndTheirAnswersAreRecorded) {
    GameState game = FreshTug(2);
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
    game.Options.Set(Opt::ResponseOrder, OptionValue::Integer(1));  // back and forth
    for (auto& slot : game.Slots)
        slot.Student = {};
    AssignTugOfWarResponders(game, 2, 2);
    TugScreen& screen = Open(std::move(game));
    screen.Hooks().SaveSession = [this] { SaveSessionNow(workspace_, *workspace_.Course(), *workspace_.CurrentGame); };
    const std::size_t menus = menus_.size();
    Type(Qt::Key_Question, Qt::ShiftModifier);
    EXPECT_EQ(menus_.size(), menus + 1) << "the \"?\" key opens the teacher's menu";
    const TeamTurns& turns = screen.Match().Turns();
    for (int n = 1; n <= 2; ++n) {
        Type(Qt::Key_Space);
        Type(Qt::Key_Space);
        ASSERT_EQ(screen.Match().Step(), TugStep::Answering) << n;
        for (int player = 0; player < 4; ++player) {
            const bool left = turns.Remote <= 2;
            // The left side right, the right side wrong.
            const int digit = left ? Correct() : Correct() % 4 + 1;
            Type(Qt::Key(Qt::Key_0 + digit), left ? Qt::KeyboardModifiers{} : Qt::KeypadModifier);
        }
        Type(Qt::Key_Space);
        ASSERT_EQ(screen.Match().Step(), TugStep::Review) << n;
        Type(Qt::Key_Right);  // the correct answer
        Type(Qt::Key_Right);
        EXPECT_EQ(screen.Match().Step(), TugStep::Percent) << "Right goes on from the review";
        if (n == 2)
            ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
        for (int waited = 0; waited < 20'000 && screen.Match().Step() != TugStep::Ready && next_.empty() &&
                             screen.Match().Step() != TugStep::Winner;
             waited += 500) {
            time_.Advance(500);
            Settle();
        }
    }
    ASSERT_EQ(screen.Match().Step(), TugStep::Winner);
    EXPECT_EQ(screen.Match().DecideWinner(), 1);
    Screenshot(screen, u"tug-keyboard-winner"_qs);
    time_.Advance(10'000);
    Settle();
    EXPECT_THAT(next_, ElementsAre(Screen::MainMenu));
    // Read back from the tables: one session, both questions for each of the four players.
    const std::vector<std::map<StudentId, int>> sessions = RecordedSessions();
    ASSERT_EQ(sessions.size(), 1U);
    EXPECT_EQ(sessions[0].size(), 4U);
    for (const auto& [student, answers] : sessions[0])
        EXPECT_EQ(answers, 2) << student.Number();
    const OpenCourse& course = *workspace_.Course();
    EXPECT_TRUE(LoadSessionActivity(course, workspace_.CurrentGame->State().Session.Id).has_value())
        << "the game is kept with its session";
    // Looked back on, the session placed none of them, the players being nobody of the class: each is placed on his
    // keypad, with what he answered, as a class's students are.
    GameState reviewed(ActivityKind::Tug);
    ASSERT_TRUE(ReadSession(course, workspace_.CurrentGame->State().Session.Id, reviewed));
    for (int keypad = 1; keypad <= 4; ++keypad) {
        EXPECT_EQ(reviewed.Slots[keypad - 1].Student, workspace_.CurrentGame->State().Slots[keypad - 1].Student)
            << keypad;
        const bool left = keypad <= 2;
        EXPECT_EQ(CountStudentResults(course, reviewed, keypad),
                  (ResultCounts{.Correct = left ? 2 : 0, .Incorrect = left ? 0 : 2}))
            << keypad;
    }
}

// The menu's last item, Close, is labelled with the "?" that opened it, and "?" closes it: from the teacher's remote
// and from the keyboard, where the tug of war opens the menu on the same key.
TEST_F(TugScreenTest, TheQuestionKeyThatOpensTheMenuClosesIt) {
    GameState game = FreshTug(3);
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
    AssignTugOfWarResponders(game, 1, 1);
    TugScreen& screen = Open(std::move(game));
    for (const PressSource source : {PressSource::Responder, PressSource::Keyboard}) {
        int chosen = -1;
        int close = 0;
        screen.Hooks().ShowMenu = [&](const std::vector<QMenuItem>& items) {
            close = static_cast<int>(items.size());
            EXPECT_EQ(items.back().Caption, u"Close"_qs);
            EXPECT_EQ(items.back().Key, ResponderKey::Question);
            QuestionMenu menu(&screen, items, {}, 0);
            LastSaid() = menu.TakePress({.Keypad = 0, .Key = ResponderKey::Question, .Source = source});
            EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Acted);
            chosen = menu.Chosen();
            return chosen;
        };
        // The keyboard's "?" as the hub gives it, and the teacher's remote's.
        LastSaid() = screen.TakePress({.Keypad = 0, .Key = ResponderKey::Question, .Source = source});
        EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Acted);
        EXPECT_EQ(chosen, close) << "Close, the menu's last item";
        EXPECT_EQ(screen.Match().Step(), TugStep::Ready);
    }
}

// A draw reads as one: both teams under "Draw", as long as the picture stands, never the second team alone as though
// it had won.
TEST_F(TugScreenTest, ADrawShowsBothTeamsUnderDraw) {
    TugScreen& screen = Open(FreshTug(2));
    PlayQuestionWonBy(1);
    ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
    PlayQuestionWonBy(2);
    ASSERT_EQ(screen.Match().Step(), TugStep::Winner);
    ASSERT_EQ(screen.Match().DecideWinner(), 0);
    // The picture the class sees does not change as the match names the other team in turn.
    const QImage first = Child(screen, u"flash"_qs).grab().toImage();
    time_.Advance(5000);
    Settle();
    EXPECT_EQ(Child(screen, u"flash"_qs).grab().toImage(), first);
    Screenshot(screen, u"tug-draw"_qs);
}

// An impromptu question asked before any of the game's own counts as asked: ended while it stands open, the game
// names its winner rather than none.
TEST_F(TugScreenTest, AnImpromptuQuestionAskedFirstCountsAsAsked) {
    fromBank_ = [] { return std::vector<PlayQuestion>{{.Id = QuestionId(106)}}; };
    TugScreen& screen = Open(FreshTug(3));
    screen.Impromptu()->ModeOn(ImpromptuQuestions::FromBank);
    Settle();
    ASSERT_EQ(Child<QLabel>(screen, u"lblQuestCount"_qs).text(), u"Impromptu Question"_qs);
    Advance();
    Advance();
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    for (int k = 1; k <= 3; ++k)
        Press(k, kDigits[Correct()]);
    ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
    screen.CloseClicked();
    ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
    Advance();
    ASSERT_EQ(screen.Match().Step(), TugStep::Winner);
    EXPECT_EQ(statistics_, 0);
    Advance();
    EXPECT_EQ(statistics_, 1) << "the statistics of the question asked";
}

// An impromptu question that nobody answered was still put to the class: once the teacher keeps it in the game it is
// one of the game's questions, which the session records as the end counted it, and not a session of nothing.
TEST_F(TugScreenTest, AnImpromptuQuestionAskedFirstAndLeftUnansweredIsRecordedAsAsked) {
    for (const bool cutShort : {false, true}) {
        SCOPED_TRACE(cutShort ? "closed while the class answers" : "closed in its review");
        fromBank_ = [] { return std::vector<PlayQuestion>{{.Id = QuestionId(106)}}; };
        TugScreen& screen = Open(FreshTug(3));
        screen.Hooks().SaveSession = [this] {
            SaveSessionNow(workspace_, *workspace_.Course(), *workspace_.CurrentGame);
        };
        const int before = static_cast<int>(workspace_.Course()->TableOf<SessionRow>().Rows().ToVector().size());
        screen.Impromptu()->ModeOn(ImpromptuQuestions::FromBank);
        Settle();
        Advance();
        Advance();
        ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
        if (!cutShort) {
            Advance();  // answering closes with no answer given
            ASSERT_EQ(screen.Match().Step(), TugStep::Review);
        }
        ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
        screen.CloseClicked();
        ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
        Advance();
        ASSERT_EQ(screen.Match().Step(), TugStep::Winner);
        ASSERT_EQ(static_cast<int>(workspace_.Course()->TableOf<SessionRow>().Rows().ToVector().size()), before + 1);
        EXPECT_EQ(QuestionsOfTheLastSession(), 1) << "the impromptu question kept in the game";
    }
}

// The last pull cut short asks about the top players; the pull that comes to its end beneath that question moves
// nothing on once it is answered: the winner stands its own while.
TEST_F(TugScreenTest, APullEndedBeneathTheTopPlayersQuestionLeavesTheWinnerStanding) {
    TugScreen& screen = Open(FreshTug(1));
    Advance();
    Advance();
    for (int k = 1; k <= 6; ++k)
        Press(k, kDigits[k <= 3 ? Correct() : Correct() % 4 + 1]);
    for (int k = 0; k < 4; ++k)  // the review, the answer, the percentages, the arena
        Advance();
    ASSERT_EQ(screen.Match().Step(), TugStep::Arena);
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& shown) {
        time_.Advance(3000);  // the pull is drawn to its end meanwhile
        Settle();
        Answer(shown, u"No"_qs);
    });
    Advance();  // cut short
    ASSERT_EQ(screen.Match().Step(), TugStep::Winner);
    time_.Advance(2000);
    Settle();
    EXPECT_EQ(screen.Match().Step(), TugStep::Winner);
    EXPECT_TRUE(next_.empty()) << "the winner's screen closed at once";
}

namespace {

// At Rockets 5-2 the rope's marker stood on the Comets' side and the match was said to end with no winner shown. Played
// to that score, from the remote and at one keyboard: five questions to the right side (two points, each bringing the
// rope back to the middle) and the last two to the left, which leave the rope, and the marker, half way to the left.
// The board counts questions won, the winner is the side with more points, and the end names it.
TEST_F(TugScreenTest, AMatchWonFiveToTwoShowsItsRopeAndNamesItsWinner) {
    const std::vector<int> wonBy{2, 2, 2, 2, 2, 1, 1};
    for (const bool keyboard : {false, true}) {
        SCOPED_TRACE(keyboard ? "at one keyboard" : "on responders");
        GameState game = FreshTug(7);
        game.AsSequence()->Versions[0].Entries[5].Id = QuestionId(108);  // of choices, as the others
        if (keyboard) {
            game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
            game.Options.Set(Opt::ResponseOrder, OptionValue::Integer(1));
            for (auto& slot : game.Slots)
                slot.Student = {};
            AssignTugOfWarResponders(game, 3, 3);
        }
        TugScreen& screen = Open(std::move(game));
        for (std::size_t q = 0; q < wonBy.size(); ++q) {
            if (q + 1 == wonBy.size())
                ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
            if (keyboard)
                PlayQuestionAtTheKeyboardWonBy(wonBy[q]);
            else
                PlayQuestionWonBy(wonBy[q]);
            EXPECT_NEAR(MarkerDrawn(screen), screen.Match().Rope(), 0.06) << "after question " << q + 1;
        }
        ASSERT_EQ(screen.Match().Step(), TugStep::Winner);
        EXPECT_DOUBLE_EQ(screen.Match().Rope(), -0.5);
        const GameState& played = workspace_.CurrentGame->State();
        EXPECT_EQ(played.Teams[1].Score, 2);
        EXPECT_EQ(screen.Match().QuestionsWon(7), std::make_pair(2, 5));
        EXPECT_EQ(screen.Match().DecideWinner(), 2);
        Screenshot(screen, keyboard ? u"tug-5-2-winner-keyboard"_qs : u"tug-5-2-winner"_qs);
    }
}

}  // namespace

namespace {}  // namespace

namespace {

// A click on Advance was logged in words of its own, with no key: it is logged as the press of the key it stands for.
TEST_F(TugScreenTest, AClickOnAdvanceIsLoggedAsItsKeysPressIs) {
    const QTemporaryDir folder;
    StartDebugLog(folder.path());
    TugScreen& screen = Open(FreshTug(2));
    auto& advance = Child<QPushButton>(screen, u"advanceButton"_qs);
    const QString caption = advance.text();
    advance.click();
    Settle();
    const QStringList logs = QDir(folder.filePath(u"logs"_qs)).entryList(QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    QFile file(folder.filePath(u"logs/"_qs + logs[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_THAT(
        QString::fromLatin1(file.readAll()).toStdString(),
        testing::HasSubstr(
            u"Acted Input: Wand = 0, Key = 383 (Right) by frmTugOfWar (a click on %1)"_qs.arg(caption).toStdString()));
}

}  // namespace

namespace {

// The keyboard is keypad 0: at one keyboard its Space and "?" are the teacher's only while his remote has number 0;
// with another number they are refused, with why, and change nothing. The screen's Advance and Tools buttons are his
// whichever number his remote has.
TEST_F(TugScreenTest, TheKeyboardIsTheTeachersOnlyWhileHisRemoteIsZeroAndTheButtonsAlways) {
    const DebugLogFile log;
    ResponderHub& hub = workspace_.Responders;
    const auto keypadBack = qScopeGuard([&hub] { hub.SetTeacherKeypad(0); });
    struct Case {
        int teacherKeypad;
        PressSource device;
        bool takes;
    };
    for (const Case& c : {Case{0, PressSource::Keyboard, true}, Case{12, PressSource::Keyboard, false},
                          Case{12, PressSource::Responder, true}}) {
        const bool keyboard = c.device == PressSource::Keyboard;
        SCOPED_TRACE(testing::Message() << "remote " << c.teacherKeypad << (keyboard ? ", keys" : ", buttons"));
        hub.SetTeacherKeypad(c.teacherKeypad);
        GameState game = FreshTug(2);
        game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(c.device));
        if (keyboard)
            AssignTugOfWarResponders(game, 1, 1);
        TugScreen& screen = Open(std::move(game));
        ASSERT_EQ(screen.StatusLabel().text(), u"Get Ready"_qs);
        if (keyboard)
            Type(Qt::Key_Space);
        else
            Child<QPushButton>(screen, u"advanceButton"_qs).click();
        Settle();
        EXPECT_EQ(screen.StatusLabel().text(), c.takes ? u"Get Set"_qs : u"Get Ready"_qs);
        const std::size_t menus = menus_.size();
        if (keyboard)
            Type(Qt::Key_Question, Qt::ShiftModifier);
        else
            Child<QPushButton>(screen, u"btnTools"_qs).click();
        Settle();
        EXPECT_EQ(menus_.size(), menus + (c.takes ? 1 : 0)) << "the teacher's menu opened";
        if (!c.takes) {
            EXPECT_THAT(log.LastLineWith(u"Input: Wand = 0"_qs).toStdString(),
                        testing::HasSubstr("the teacher's remote is number 12: it answers for nobody"));
        }
    }
    // The players' keys at one keyboard stay theirs: the left side's digit answers the question.
    hub.SetTeacherKeypad(12);
    GameState game = FreshTug(2);
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
    AssignTugOfWarResponders(game, 1, 1);
    TugScreen& screen = Open(std::move(game));
    Child<QPushButton>(screen, u"advanceButton"_qs).click();
    Child<QPushButton>(screen, u"advanceButton"_qs).click();
    Settle();
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    Type(Qt::Key(Qt::Key_0 + Correct()));
    EXPECT_THAT(log.LastLineWith(u"Input: Wand = 0"_qs).toStdString(), testing::HasSubstr("Acted Input"));
}

}  // namespace

namespace {

// A game that records its results, as one played again from an activity kept at its end, asks on Close whether to
// record them: after No the match plays out its end and records nothing.
TEST_F(TugScreenTest, ClosedWithoutRecordingItsResultsTheEndRecordsNothing) {
    GameState game = FreshTug(3);
    game.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
    TugScreen& screen = Open(std::move(game));
    Advance();
    Advance();
    ExpectMessage(u"record its results"_qs, u"No"_qs);
    screen.CloseClicked();
    Settle();
    EXPECT_NE(screen.Match().Step(), TugStep::Answering) << "the match went on to its end";
    EXPECT_EQ(saves_, 0);
}

}  // namespace

namespace {

// At one keyboard a free-response question takes one key, its one answer, and the class's screen says which, as the
// panel shows no answer to choose; a side's other digits are refused and keep the player's turn, so that every
// player answers and the teacher goes on from the review with Right.
TEST_F(TugScreenTest, AtOneKeyboardAFreeResponseQuestionSaysWhichKeyAnswersIt) {
    const std::optional<Question> freeResponse = SampleFreeResponseQuestion(workspace_.Course()->Bank());
    ASSERT_TRUE(freeResponse);
    for (const int order : {0, 1, 2}) {
        SCOPED_TRACE(order);
        GameState game = FreshTug(2);
        std::get<Sequence>(game.Content).Versions[0].Entries[0].Id = freeResponse->Id;
        game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
        game.Options.Set(Opt::ResponseOrder, OptionValue::Integer(order));
        for (auto& slot : game.Slots)
            slot.Student = {};
        AssignTugOfWarResponders(game, 2, 2);
        TugScreen& screen = Open(std::move(game));
        Type(Qt::Key_Space);
        Type(Qt::Key_Space);
        ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
        EXPECT_TRUE(screen.Notice().isVisible());
        EXPECT_EQ(screen.Notice().text(), u"Press 1 to answer."_qs);
        if (order == 1)
            Screenshot(screen, u"tug-keyboard-free-response"_qs);
        const PlayQuestion& question = *workspace_.CurrentGame->Current();
        const TeamTurns& turns = screen.Match().Turns();
        const std::vector<int> sides{1, 2, 1, 2};
        for (int player = 0; player < 4; ++player) {
            const int side = order == 0 ? sides[player] : turns.Team;
            ASSERT_TRUE(side == 1 || side == 2) << player;
            const Qt::KeyboardModifiers pad = side == 1 ? Qt::KeyboardModifiers{} : Qt::KeypadModifier;
            const int before = turns.Remote;
            Type(Qt::Key_2, pad);
            const int keypad = turns.Remote;
            ASSERT_GT(keypad, 0) << player;
            if (order != 0) {
                EXPECT_EQ(keypad, before) << "the refused key keeps the turn";
            }
            EXPECT_EQ(question.ResponseOf(keypad).Answer, 0) << "keypad " << keypad << "'s 2";
            Type(Qt::Key_1, pad);
            EXPECT_EQ(question.ResponseOf(keypad).Answer, 1) << "keypad " << keypad;
        }
        Type(Qt::Key_Space);
        ASSERT_EQ(screen.Match().Step(), TugStep::Review) << "every player answered";
        EXPECT_FALSE(screen.Notice().isVisible());
        Type(Qt::Key_Right);  // the correct answer
        Type(Qt::Key_Right);
        EXPECT_EQ(screen.Match().Step(), TugStep::Percent) << "Right goes on from the review";
    }
}

}  // namespace

namespace {

// However a match ends, its end is worked out from the questions asked: the winner it names, the score board, the
// header and the session it records agree. A tie, of nothing or of questions won, names no winner, and a game that
// asked nothing records nothing.
TEST_F(TugScreenTest, TheEndTheBoardTheHeaderAndTheSessionAgreeHoweverTheMatchEnds) {
    /// How the match ends: the teacher closes it, it ends by itself after its last question, or its time limit of a
    /// minute runs out.
    enum class Ending { Closed, ByItself, TimeUp };
    struct Case {
        const char* Moment;
        Ending How;
        bool Keyboard;
        int Questions;
        /// What happens before the end: 'L' and 'R' a question won by that side, '0' one that nobody answered right,
        /// 'A' answering opened with the right side right and the left wrong, 'V' answering closed for the review
        /// with the left side right.
        const char* Play;
        const char* End;
        std::pair<int, int> Board;
        const char* Header;
        int Recorded;               ///< Questions the session holds; 0 for no session.
        std::pair<int, int> Right;  ///< Questions each left and each right player answered right.
    };
    using enum Ending;
    const std::vector<Case> cases{
        {"closed at the first Get Ready", Closed, false, 3, "", "no winner, nothing asked", {0, 0}, "", 0, {0, 0}},
        {"closed at a Get Ready", Closed, false, 3, "L", "the left side", {1, 0}, "Question 1 of 3", 1, {1, 0}},
        {"closed while the class answers", Closed, false, 3, "LA", "a draw", {1, 1}, "Question 2 of 3", 2, {1, 1}},
        {"closed in the review", Closed, false, 3, "LV", "the left side", {2, 0}, "Question 2 of 3", 2, {2, 0}},
        {"closed at 0-0", Closed, false, 3, "0", "a draw", {0, 0}, "Question 1 of 3", 1, {0, 0}},
        {"closed at a tie", Closed, false, 3, "LR", "a draw", {1, 1}, "Question 2 of 3", 2, {1, 1}},
        {"time up at a Get Ready", TimeUp, false, 3, "L", "the left side", {1, 0}, "Question 1 of 3", 1, {1, 0}},
        {"after the last question", ByItself, false, 3, "LRL", "the left side", {2, 1}, "", 3, {2, 1}},
        {"a draw at one keyboard", ByItself, true, 2, "LR", "a draw", {1, 1}, "", 2, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Moment);
        const DebugLogFile log;
        GameState game = FreshTug(c.Questions);
        if (c.Keyboard) {
            game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
            game.Options.Set(Opt::ResponseOrder, OptionValue::Integer(1));  // back and forth
            for (auto& slot : game.Slots)
                slot.Student = {};
            AssignTugOfWarResponders(game, 1, 1);
        }
        if (c.How == TimeUp) {
            game.Options.Set(Opt::VictoryCondition, OptionValue::Integer(1));
            game.Options.Set(Opt::VictoryValue, OptionValue::Integer(1));
        }
        TugScreen& screen = Open(std::move(game));
        screen.Hooks().SaveSession = [this] {
            SaveSessionNow(workspace_, *workspace_.Course(), *workspace_.CurrentGame);
        };
        const size_t before = workspace_.Course()->TableOf<SessionRow>().Rows().ToVector().size();
        const QString play = QString::fromLatin1(c.Play);
        for (int at = 0; at < play.size(); ++at) {
            const QChar what = play[at];
            if (c.How == ByItself && at == play.size() - 1)
                ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
            if (c.Keyboard) {
                PlayQuestionAtTheKeyboardWonBy(what == u'L' ? 1 : 2);
                continue;
            }
            if (what == u'L' || what == u'R') {
                PlayQuestionWonBy(what == u'L' ? 1 : 2);
                continue;
            }
            Advance();
            Advance();
            ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
            for (int k = 1; k <= 6; ++k) {
                const bool right = what == u'A' ? k > 3 : what == u'V' && k <= 3;
                Press(k, kDigits[right ? Correct() : Correct() % 4 + 1]);
            }
            if (what == u'0') {
                for (int press = 0; press < 3; ++press)
                    Advance();
                for (int waited = 0; waited < 20'000 && screen.Match().Step() != TugStep::Ready; waited += 500) {
                    time_.Advance(500);
                    Settle();
                }
            } else if (what == u'V') {
                Advance();
                ASSERT_EQ(screen.Match().Step(), TugStep::Review);
            }
        }
        if (c.How == Closed) {
            ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
            if (!play.isEmpty())
                ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
            screen.CloseClicked();
            ASSERT_EQ(screen.Match().Step(), TugStep::Arena);
            EXPECT_EQ(Child<QLabel>(screen, u"lblQuestCount"_qs).text(), QString::fromLatin1(c.Header))
                << "in the arena";
            Advance();
        }
        if (c.How == TimeUp) {
            ASSERT_EQ(screen.Match().Step(), TugStep::Ready);
            for (int waited = 0; waited < 60'000 && screen.Match().Step() == TugStep::Ready; waited += 1000) {
                time_.Advance(1000);
                Settle();
            }
            ASSERT_TRUE(screen.Match().TimeIsUp());
            ASSERT_EQ(screen.Match().Step(), TugStep::Arena);
            EXPECT_EQ(Child<QLabel>(screen, u"lblQuestCount"_qs).text(), QString::fromLatin1(c.Header))
                << "in the arena";
            ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
            Advance();
        }
        ASSERT_EQ(screen.Match().Step(), TugStep::Winner);
        EXPECT_EQ(Child<QLabel>(screen, u"lblQuestCount"_qs).text(), QString::fromLatin1(c.Header));
        EXPECT_EQ(screen.Match().QuestionsAsked(), c.Recorded) << "the statistics' count";
        const QString end = log.LastLineWith(u"Tug of war: the end names"_qs);
        EXPECT_TRUE(end.contains(u"the end names %1,"_qs.arg(QString::fromLatin1(c.End)))) << end.toStdString();
        EXPECT_TRUE(end.contains(u"questions won %1-%2,"_qs.arg(c.Board.first).arg(c.Board.second)))
            << end.toStdString();
        const QString board = log.LastLineWith(u"Tug of war: the score board shows"_qs);
        EXPECT_TRUE(board.contains(u"shows %1-%2,"_qs.arg(c.Board.first).arg(c.Board.second))) << board.toStdString();
        // And the class sees the same: the pictures on the screen, as they say in words what they show.
        Settle();
        const QString ending = QString::fromLatin1(c.End);
        const QString named = Child<QWidget>(screen, u"flash"_qs).accessibleDescription();
        EXPECT_EQ(named.section(u':', 0, 0), ending == u"a draw"_qs               ? u"Draw"_qs
                                             : ending.startsWith(u"no winner"_qs) ? u"No Winner"_qs
                                                                                  : u"Winner"_qs)
            << named.toStdString();
        if (ending.startsWith(u"the "_qs)) {
            EXPECT_EQ(named, u"Winner: "_qs + screen.TeamName(ending == u"the left side"_qs ? 1 : 2));
        }
        EXPECT_TRUE(Child<QWidget>(screen, u"flashGameStatus"_qs)
                        .accessibleDescription()
                        .startsWith(u"%1 %2, %3 %4,"_qs.arg(screen.TeamName(1))
                                        .arg(c.Board.first)
                                        .arg(screen.TeamName(2))
                                        .arg(c.Board.second)))
            << Child<QWidget>(screen, u"flashGameStatus"_qs).accessibleDescription().toStdString();
        const std::vector<SessionRow> sessions = workspace_.Course()->TableOf<SessionRow>().Rows().ToVector();
        ASSERT_EQ(sessions.size(), before + (c.Recorded > 0 ? 1 : 0)) << "sessions recorded";
        if (c.Recorded == 0)
            continue;
        EXPECT_EQ(QuestionsOfTheLastSession(), c.Recorded) << "questions recorded";
        // Each player's results, read back from the tables: one a question recorded, right where the time is positive.
        const OpenCourse& course = *workspace_.Course();
        std::map<StudentId, std::pair<int, int>> results;  // right, recorded
        for (const SessionQuestionRow& place : course.TableOf<SessionQuestionRow>().Rows()) {
            if (place.Session != sessions.back().Id)
                continue;
            for (const SessionResultRow& result : course.TableOf<SessionResultRow>().Rows())
                if (result.SessionQuestion == place.Id) {
                    results[result.Student].first += result.Time > 0;
                    ++results[result.Student].second;
                }
        }
        for (int keypad = 1; keypad <= (c.Keyboard ? 2 : 6); ++keypad) {
            const bool left = keypad <= (c.Keyboard ? 1 : 3);
            const StudentId student = workspace_.CurrentGame->State().Slots[keypad - 1].Student;
            EXPECT_EQ(results[student], std::pair(left ? c.Right.first : c.Right.second, c.Recorded))
                << "keypad " << keypad;
        }
    }
}

}  // namespace

namespace {

// At one keyboard the players answer with the keyboard's digits, so a lettered activity's answers are numbered there;
// the activity kept with its session keeps its letters, for a class on responders the next time.
TEST_F(TugScreenTest, AtOneKeyboardTheAnswersAreNumberedAndTheActivityKeepsItsLetters) {
    GameState game = FreshTug(1);
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
    game.Options.Set(Opt::AnswerPrefix, OptionValue::Integer(static_cast<int>(DisplayLabelStyle::Letter)));
    for (auto& slot : game.Slots)
        slot.Student = {};
    AssignTugOfWarResponders(game, 1, 1);
    TugScreen& screen = Open(std::move(game));
    screen.Hooks().SaveSession = [this] { SaveSessionNow(workspace_, *workspace_.Course(), *workspace_.CurrentGame); };
    Type(Qt::Key_Space);
    Type(Qt::Key_Space);
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    const QString shown = screen.HostQuestionPanel()->Text().toPlainText();
    EXPECT_TRUE(shown.contains(u"1)"_qs) && shown.contains(u"2)"_qs)) << shown.toStdString();
    EXPECT_FALSE(shown.contains(u"A)"_qs)) << shown.toStdString();
    Type(Qt::Key_1);
    Type(Qt::Key_1, Qt::KeypadModifier);
    Type(Qt::Key_Space);
    ASSERT_EQ(screen.Match().Step(), TugStep::Review);
    ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
    Type(Qt::Key_Right);
    Type(Qt::Key_Right);
    for (int waited = 0; waited < 20'000 && screen.Match().Step() != TugStep::Winner; waited += 500) {
        time_.Advance(500);
        Settle();
    }
    ASSERT_EQ(screen.Match().Step(), TugStep::Winner);
    EXPECT_EQ(workspace_.CurrentGame->Options().AnswerLabels(), DisplayLabelStyle::Letter);
    const std::optional<GameState> kept =
        LoadSessionActivity(*workspace_.Course(), workspace_.CurrentGame->State().Session.Id);
    ASSERT_TRUE(kept.has_value()) << "the game is kept with its session";
    EXPECT_EQ(kept->Options.AnswerLabels(), DisplayLabelStyle::Letter);
}

}  // namespace

namespace {

// A game kept to go on with later from under the teacher's menu (its End Game) or an adjuster (its Close) was stored
// with the locks they held: resumed, its clocks never ran and, from under the adjuster, its class was locked out for
// good. It comes back with nothing of the teacher's standing over it.
TEST_F(TugScreenTest, AGameKeptFromUnderTheTeachersMenuOrAnAdjusterComesBackWithItsClocksRunning) {
    for (const bool adjuster : {false, true}) {
        SCOPED_TRACE(adjuster ? "kept from under the time adjuster" : "kept by the menu's End Game");
        next_.clear();
        GameState game = FreshTug(3);
        game.Options.Set(Opt::AnswerSeconds, OptionValue::Integer(10));
        game.Options.Set(Opt::VictoryCondition, OptionValue::Integer(1));
        game.Options.Set(Opt::VictoryValue, OptionValue::Integer(5));
        TugScreen& screen = Open(std::move(game));
        screen.Hooks().SaveActivity = KeepingForResume();
        Advance();
        Advance();
        ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
        const QString item = adjuster ? u"Adjust Time Limit"_qs : u"End Game"_qs;
        screen.Hooks().ShowMenu = [item](const std::vector<QMenuItem>& items) {
            const auto chosen = std::ranges::find(items, item, &QMenuItem::Caption);
            return chosen == items.end() ? 0 : static_cast<int>(chosen - items.begin()) + 1;
        };
        ExpectMessage(u"resume at a later time?"_qs, u"Yes"_qs);
        ExpectMessage(u"Activity saved!"_qs);
        Press(0, ResponderKey::Question);
        if (adjuster) {
            ASSERT_TRUE(screen.findChild<QWidget*>(u"TimeAdjust"_qs)->isVisible());
            screen.CloseClicked();
        }
        ASSERT_FALSE(kept_.isEmpty());

        TugScreen& back = Open(Resumed());
        for (int step = 0; step < 3 && back.Match().Step() != TugStep::Answering; ++step)
            Advance();
        ASSERT_EQ(back.Match().Step(), TugStep::Answering);
        const int before = back.Match().QuestionClock().Value();
        time_.Advance(3000);
        Settle();
        EXPECT_LT(back.Match().QuestionClock().Value(), before) << "the question's clock runs";
        LastSaid() = back.TakeStudentPress({.Keypad = 2, .Key = kDigits[Correct()]});
        EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Acted) << LastSaid()->Reason().toStdString();
        EXPECT_EQ(workspace_.Locks.Holds(), 0);
    }
}

}  // namespace

// The review's shares of each answer stand whole in the strip at every size of the screen, also once the screen is
// made larger or smaller while they show: their lower line ("1/6 = 17%") was cut at the window's edge, and the bars
// kept the width they had.
TEST_F(TugScreenTest, TheReviewsSharesStandWholeInTheStripAtEverySize) {
    TugScreen& screen = Open(FreshTug(2));
    Advance();
    Advance();
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    // Six players over four answers: one, two, two and one of them.
    for (int k = 1; k <= 6; ++k)
        Press(k, kDigits[1 + k % 4]);
    Advance();
    ASSERT_EQ(screen.Match().Step(), TugStep::Review);
    Press(0, ResponderKey::Down);
    time_.Advance(1200);  // the slide from the cells to the shares
    QCoreApplication::processEvents();
    ASSERT_EQ(screen.Responders().GetCurrentBottom(), StatusBar::Shares);
    EXPECT_EQ(screen.Responders().ShareText(1), u"Choice (1)\n1/6 = 17%"_qs);
    ScreenshotAtEverySize(u"review-shares"_qs);
}

// At one keyboard where the teacher gives the turns, nobody has the turn until he does or a side's key takes it: the
// arrows said nothing until the first answer. While the class may answer, the arrow of each side whose key would take
// the turn lights; once a side has it, its own alone; nothing is lit while the question is only read.
TEST_F(TugScreenTest, AtOneKeyboardTheArrowsShowEachSideThatMayTakeTheTurnWhileNobodyHasIt) {
    GameState game = FreshTug(3);
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
    game.Options.Set(Opt::ResponseOrder, OptionValue::Integer(0));
    AssignTugOfWarResponders(game, 1, 2);
    TugScreen& screen = Open(std::move(game));
    const QImage on = StatusBar::ArrowPicture(true).toImage();
    // Which arrows light as the class sees them, over two blinks from the next dark half on.
    const auto litArrows = [&] {
        const auto lit = [&](const QString& name) { return Child<QLabel>(screen, name).pixmap().toImage() == on; };
        for (int tick = 0; tick < 30 && (lit(u"leftArrow"_qs) || lit(u"rightArrow"_qs)); ++tick)
            Settle();
        std::pair<bool, bool> seen(false, false);
        for (int tick = 0; tick < 40; ++tick) {
            seen.first = seen.first || lit(u"leftArrow"_qs);
            seen.second = seen.second || lit(u"rightArrow"_qs);
            Settle();
        }
        return seen;
    };
    EXPECT_EQ(litArrows(), std::pair(false, false)) << "the question is only read";
    Type(Qt::Key_Space);
    EXPECT_EQ(litArrows(), std::pair(true, true)) << "every answer shows: either side may answer";
    Type(Qt::Key_Space);
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    ASSERT_EQ(screen.Match().Turns().Team, 0);
    EXPECT_EQ(litArrows(), std::pair(true, true));
    Screenshot(screen, u"tug-keyboard-nobodys-turn"_qs);
    Type(Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(litArrows(), std::pair(false, true)) << "the right side took the turn";
    Type(Qt::Key_2, Qt::KeypadModifier);
    // The right side is done: nobody has the turn, and only the left side may take it.
    ASSERT_EQ(screen.Match().Turns().Team, 0);
    EXPECT_EQ(litArrows(), std::pair(true, false));
    Type(Qt::Key_3);
    ASSERT_TRUE(screen.Match().Turns().AllAnswered);
    EXPECT_EQ(litArrows(), std::pair(false, false)) << "every player has answered";
}

// The statistics that follow the end stand over an empty game area: the winner's name under them showed beside them
// where it was wider than they.
TEST_F(TugScreenTest, TheEndsStatisticsStandOverNoWinnersName) {
    TugScreen& screen = Open(FreshTug(1));
    ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
    PlayQuestionWonBy(1);
    ASSERT_EQ(screen.Match().Step(), TugStep::Winner);
    const QImage winner = Child(screen, u"flash"_qs).grab().toImage();
    std::optional<QImage> under;
    screen.Hooks().ShowStatistics = [&] {
        under = Child(screen, u"flash"_qs).grab().toImage();
        Screenshot(screen, u"tug-statistics-at-the-end"_qs);
        return false;
    };
    Advance();
    ASSERT_TRUE(under.has_value()) << "the end shows its statistics";
    EXPECT_NE(*under, winner);
    // One colour, with no name on it.
    const QRgb ground = under->pixel(0, 0);
    int other = 0;
    for (int y = 0; y < under->height(); y += 4)
        for (int x = 0; x < under->width(); x += 4)
            other += under->pixel(x, y) != ground ? 1 : 0;
    EXPECT_EQ(other, 0);
}

// The teacher's key acts on the step it was pressed at: a Right pressed as the percentages end by themselves, and given
// to the screen after them, went through the arena to the next question, whose reading then showed its answers; one
// pressed at Get Set after a student's answer opened the answering closed it at once. Each was meant for the step
// before, and is refused; the next press acts.
TEST_F(TugScreenTest, TheTeachersKeyPressedBeforeAStepCameIsNotTakenByIt) {
    const DebugLogFile log;
    TugScreen& screen = Open(FreshTug(3));
    // The teacher's Right on his remote, pressed now, or a moment ago.
    const auto teachersRight = [this](quint32 ago = 0) {
        fixture_.Hub().Deliver({.Keypad = 0,
                                .Key = ResponderKey::Right,
                                .Time = fixture_.Hub().PressTime() - ago,
                                .Source = PressSource::Responder});
    };
    Advance();
    ASSERT_TRUE(screen.Match().AnswersAllShown());
    teachersRight(1);
    Press(1, kDigits[Correct()]);  // the student's answer comes first, and opens answering
    ASSERT_EQ(screen.Match().Step(), TugStep::Answering);
    EXPECT_TRUE(QTest::qWaitFor([this] { return fixture_.Hub().Waiting() == 0; }, 2000));
    Settle();
    EXPECT_EQ(screen.Match().Step(), TugStep::Answering) << "the Right meant to open answering closed it";
    EXPECT_THAT(log.LastLineWith(u"Refused Input: Wand = 0, Key = 383"_qs).toStdString(),
                testing::HasSubstr("and was meant for what stood before"));
    for (int k = 2; k <= 6; ++k)
        Press(k, kDigits[k <= 3 ? Correct() : Correct() % 4 + 1]);
    Advance();  // review
    Advance();  // the answer
    Advance();  // the percentages, for three seconds
    ASSERT_EQ(screen.Match().Step(), TugStep::Percent);
    time_.Advance(2900);
    ASSERT_EQ(screen.Match().Step(), TugStep::Percent);
    teachersRight(1);
    time_.Advance(200);
    EXPECT_TRUE(QTest::qWaitFor([this] { return fixture_.Hub().Waiting() == 0; }, 2000));
    EXPECT_EQ(screen.Match().Step(), TugStep::Arena) << "the arena was passed by";
    EXPECT_EQ(workspace_.CurrentGame->CurrentIndex(), 1);
    // Pressed once the arena shows, the Right goes on to the next question.
    teachersRight();
    EXPECT_TRUE(QTest::qWaitFor([this] { return fixture_.Hub().Waiting() == 0; }, 2000));
    EXPECT_EQ(screen.Match().Step(), TugStep::Ready);
    EXPECT_EQ(workspace_.CurrentGame->CurrentIndex(), 2);
}
