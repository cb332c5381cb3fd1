#include "game/play/ui/question_viewer.h"

#include <gmock/gmock.h>

#include <QFile>
#include <QPushButton>
#include <QTest>

#include <map>

#include "database/open_course.h"
#include "database/question_bank.h"
#include "game/model/game.h"
#include "platform/system/files.h"
#include "questions/display/panel/ui/kept_text.h"
#include "questions/media/course_pictures.h"
#include "questions/media/media_options.h"
#include "responders/responder_hub.h"
#include "responders/ui/keyboard_presses.h"
#include "support/debug_log_file.h"
#include "support/driven_scheduler.h"
#include "support/modal_script.h"
#include "support/picture_question.h"
#include "support/test_installation.h"
#include "support/windows.h"

namespace {

/// The bar, which may stand in for the program's window on a hub, as the poll's does.
class Controller final : public QWidget, public ViewerController {
public:
    bool HandleKey(int virtualKey, Qt::KeyboardModifiers) override {
        keys.push_back(virtualKey);
        return true;
    }
    bool ControllerShown() const override { return true; }
    int ControllerHeight() const override { return 60; }
    void TakeFocus() override { ++focused; }
    PressResult TakePress(const AnswerPress& press) override {
        presses.push_back(press);
        return PressResult::Acted();
    }

    std::vector<int> keys;
    std::vector<AnswerPress> presses;
    int focused = 0;
};

PlayQuestion Numbered(int id) {
    PlayQuestion question;
    question.Id = QuestionId(id);
    return question;
}

/// Drives the clock until it holds no call at all; false when calls keep coming.
bool UntilTheClockRests(DrivenScheduler& scheduler) {
    for (int tick = 0; tick < 600 && scheduler.PendingCount() > 0; ++tick)
        scheduler.Advance(16);
    return scheduler.PendingCount() == 0;
}

class QuestionViewerTest : public ::testing::Test {
protected:
    QuestionViewerTest() { viewer_.SetController(&controller_); }

    /// Makes question 101 one that opens a file, and gives the course's folder and the option file naming the file.
    /// The next box holds `text` and is answered with `button`; `over` gets what the viewer showed as it came: "a
    /// slide" while one ran, else the question's text.
    void ExpectBoxNoting(const QString& text, const QString& button, std::vector<QString>& over) {
        ExpectModal(u"frmMsgBox"_qs, [this, text, button, &over](QWidget& box) {
            over.push_back(viewer_.Sliding() ? u"a slide"_qs : viewer_.CurQuestPanel().Text().toPlainText());
            EXPECT_THAT(Child<QLabel>(box, u"lblMessage"_qs).text().toStdString(),
                        testing::HasSubstr(text.toStdString()));
            for (QPushButton* shown : box.findChildren<QPushButton*>())
                if (shown->text().remove(u'&') == button)
                    return shown->click();
            ADD_FAILURE() << "no button " << button.toStdString();
        });
    }

    std::pair<QString, QString> OpensAFile() {
        const QuestionBank& bank = home_.Course().Bank();
        Question question = bank.Get(QuestionId(101));
        question.Media = MediaType::LaunchFile;
        question.Description.Picture = PictureId(4101);
        bank.Update(question);
        const QString folder = CoursePictures(home_.Course()).Places().CourseFolder;
        return {folder, folder + u"/0004101.xml"_qs};
    }

    TestInstallation home_;
    DrivenScheduler scheduler_;
    Controller controller_;
    Game game_{ActivityKind::Poll};
    QuestionViewer viewer_{home_.Course(), scheduler_, 19};
};

// The mouse's clicks on the viewer's corner buttons are logged with what they did.
TEST_F(QuestionViewerTest, ClicksOnItsButtonsAreLogged) {
    const DebugLogFile log;
    viewer_.ShowQuestion(game_, QuestionViewer::Next, Numbered(101), u"Question 1 of 3"_qs);
    const QRect before = viewer_.geometry();
    QTest::mouseClick(&Child<QPushButton>(viewer_, u"btnMaximise"_qs), Qt::LeftButton);
    EXPECT_NE(viewer_.geometry(), before);
    QTest::mouseClick(&Child<QPushButton>(viewer_, u"btnClose"_qs), Qt::LeftButton);
    EXPECT_TRUE(viewer_.isHidden());
    EXPECT_THAT(log.LinesWith({u"a click on"_qs}),
                testing::ElementsAre("Acted Input: a click on btnMaximise by QuestionViewer",
                                     "Acted Input: a click on btnClose by QuestionViewer"));
}

// The viewer fills its screen as it opens: the smallest projector's, where the question rests beneath a caption bar of
// the design's height.
TEST_F(QuestionViewerTest, ANewQuestionSlidesInOverOneSecondAndTheSameOneDoesNot) {
    if (!OnScreenOf({800, 600}))
        return;
    viewer_.ShowQuestion(game_, QuestionViewer::Next, Numbered(101), u"Question 1 of 3"_qs);
    EXPECT_FALSE(viewer_.Sliding()) << "the first question after opening does not slide";
    EXPECT_EQ(viewer_.Caption().text(), u"Question 1 of 3"_qs);
    QuestionPanel* first = &viewer_.CurQuestPanel();
    ASSERT_NE(first->Shown(), nullptr);

    viewer_.ShowQuestion(game_, QuestionViewer::Next, Numbered(102), u"Question 2 of 3"_qs);
    QuestionPanel* second = &viewer_.CurQuestPanel();
    EXPECT_NE(second, first);
    EXPECT_TRUE(viewer_.Sliding());
    EXPECT_GE(second->x(), viewer_.width() - 8) << "it enters from the right";
    scheduler_.Advance(500);
    EXPECT_LT(second->x(), viewer_.width() / 2 + 20);
    EXPECT_LT(first->x(), 8);
    Screenshot(viewer_, u"question-viewer-sliding"_qs);
    scheduler_.Advance(520);
    EXPECT_FALSE(viewer_.Sliding());
    EXPECT_EQ(second->pos(), QPoint(8, 40));
    EXPECT_TRUE(first->isHidden());

    viewer_.ShowQuestion(game_, QuestionViewer::Previous, Numbered(102));
    EXPECT_FALSE(viewer_.Sliding()) << "the same question again does not slide";
    EXPECT_EQ(&viewer_.CurQuestPanel(), second);
    EXPECT_EQ(viewer_.Caption().text(), u"Question 2 of 3"_qs) << "no caption keeps the last";
    EXPECT_GT(controller_.focused, 0);
    Screenshot(viewer_, u"question-viewer"_qs);
}

TEST_F(QuestionViewerTest, TheNextQuestionIsMadeReadyInThePanelThatItSlidesInOn) {
    if (!OnScreenOf({800, 600}))
        return;
    viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, Numbered(101));
    viewer_.ShowQuestion(game_, QuestionViewer::Next, Numbered(102));
    scheduler_.Advance(1100);
    (void)viewer_.grab();
    viewer_.PrepareNext(Numbered(103));
    scheduler_.Advance(500);
    EXPECT_EQ(viewer_.CurQuestPanel().Shown()->Id, QuestionId(102)) << "the class still sees the question on show";
    (void)viewer_.grab();
    viewer_.ShowQuestion(game_, QuestionViewer::Next, Numbered(103));
    ASSERT_EQ(viewer_.CurQuestPanel().Shown()->Id, QuestionId(103));
    scheduler_.Advance(500);
    ASSERT_LT(viewer_.CurQuestPanel().x(), viewer_.width() / 2 + 20) << "half in";
    (void)viewer_.grab();
    EXPECT_TRUE(dynamic_cast<KeptTextEdit&>(viewer_.CurQuestPanel().Text()).LastDrawn().isEmpty())
        << "its letters were drawn while the one before was on show";
}

// The panel that the first slide brings in has been hidden since the viewer opened; it is drawn ahead all the same,
// and shows what a load of its own would, with nothing left ticking once it is ready.
TEST_F(QuestionViewerTest, TheFirstQuestionToSlideInIsDrawnAheadAndThenTheClockRests) {
    if (!OnScreenOf({1920, 1080}))
        return;
    viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, Numbered(101));
    (void)viewer_.grab();
    viewer_.PrepareNext(Numbered(102));
    ASSERT_TRUE(UntilTheClockRests(scheduler_)) << "nothing is left to prepare";
    viewer_.ShowQuestion(game_, QuestionViewer::Next, Numbered(102));
    scheduler_.Advance(500);
    ASSERT_TRUE(viewer_.Sliding());
    (void)viewer_.grab();
    EXPECT_TRUE(dynamic_cast<KeptTextEdit&>(viewer_.CurQuestPanel().Text()).LastDrawn().isEmpty())
        << "its letters were drawn before the slide";
    ASSERT_TRUE(UntilTheClockRests(scheduler_));

    QuestionViewer fresh(home_.Course(), scheduler_, 19);
    fresh.SetController(&controller_);
    fresh.ShowQuestion(game_, QuestionViewer::NoSlide, Numbered(102));
    EXPECT_EQ(viewer_.CurQuestPanel().size(), fresh.CurQuestPanel().size());
    EXPECT_EQ(viewer_.CurQuestPanel().grab().toImage(), fresh.CurQuestPanel().grab().toImage());
    Screenshot(viewer_, u"question-viewer-drawn-ahead"_qs);
}

// Shown again as the poll moves to Review, the question keeps its layout, but loses what a load takes off: the
// answer bars and highlights put on it meanwhile. Anything that changes what it shows lays it out anew.
TEST_F(QuestionViewerTest, TheSameQuestionShownAgainIsWhatALoadWouldShow) {
    if (!OnScreenOf({1920, 1080}))
        return;
    QuestionViewer fresh(home_.Course(), scheduler_, 19);
    fresh.SetController(&controller_);
    const auto expectAsFresh = [&](const PlayQuestion& question, const char* what) {
        SCOPED_TRACE(what);
        fresh.ShowQuestion(game_, QuestionViewer::NoSlide, question);
        QuestionPanel& panel = viewer_.CurQuestPanel();
        EXPECT_FALSE(panel.AnswerBarsEnabled());
        EXPECT_EQ(panel.Text().toPlainText(), fresh.CurQuestPanel().Text().toPlainText());
        EXPECT_EQ(panel.grab().toImage(), fresh.CurQuestPanel().grab().toImage());
    };
    PlayQuestion question = Numbered(101);
    question.Status = PanelStatus::AllAnswers();
    viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, question);
    viewer_.CurQuestPanel().EnableAnswerBars(5);
    viewer_.CurQuestPanel().HighlightAnswer(2, Qt::yellow);
    (void)viewer_.grab();
    viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, question);
    expectAsFresh(question, "unchanged");

    question.Status = PanelStatus::CorrectMarked();
    viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, question);
    expectAsFresh(question, "with its correct answer");
    question.Status = PanelStatus::AllAnswers();
    question.AnswersShown = 2;
    viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, question);
    expectAsFresh(question, "two answers revealed");
}

// The keys typed on the question are the bar's, by the keyboard's one road to the bar that stands in for the program's
// window, and logged there; Shift+Ctrl+Alt+W, which that road leaves to the window, still reaches the bar.
TEST_F(QuestionViewerTest, KeysAndPressesGoToTheBarButControlAlone) {
    ResponderHub hub;
    const KeyboardPresses keyboard(hub);
    Controller& bar = controller_;
    bar.setObjectName(u"frmActivityBar"_qs);
    ShowWindow(bar);
    hub.SetStandIn(&bar);
    viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, Numbered(101));
    viewer_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer_));
    int logged = 0;
    QObject::connect(&hub, &ResponderHub::Accounted, &bar,
                     [&logged](const AnswerPress&, const QString& taker, PressOutcome outcome, const QString&) {
                         logged += taker == u"frmActivityBar"_qs && outcome == PressOutcome::Acted ? 1 : 0;
                     });
    // Keys go to the control that has the focus, the question's text.
    QWidget* typedOn = viewer_.focusWidget() ? viewer_.focusWidget() : &viewer_;
    QTest::keyClick(typedOn, Qt::Key_Control);
    QTest::keyClick(typedOn, Qt::Key_3);
    QTest::keyClick(typedOn, Qt::Key_Minus);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.presses.size() >= 2; }, 2000));
    EXPECT_EQ(bar.presses[0].Key, ResponderKey::Key3);
    EXPECT_EQ(bar.presses[0].Keypad, 0);
    EXPECT_EQ(bar.presses[1].Key, ResponderKey::Minus);
    EXPECT_EQ(logged, 2);
    QTest::keyClick(typedOn, Qt::Key_W, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(bar.keys, std::vector<int>{'W'});
    std::ignore = viewer_.TakePress({.Keypad = 7, .Key = ResponderKey::Key2});
    ASSERT_EQ(bar.presses.size(), 3U);
    EXPECT_EQ(bar.presses[2].Keypad, 7);
}

TEST_F(QuestionViewerTest, TheJumpBoxShowsWhileDigitsAreTyped) {
    viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, Numbered(101));
    viewer_.SetJumpString(u"Jump to #12"_qs);
    EXPECT_TRUE(viewer_.JumpBox().isVisible());
    const QRect box = viewer_.JumpBox().geometry();
    EXPECT_NEAR(box.center().x(), viewer_.width() / 2, 2);
    Screenshot(viewer_, u"question-viewer-jump"_qs);
    viewer_.SetJumpString({});
    EXPECT_FALSE(viewer_.JumpBox().isVisible());
}

TEST_F(QuestionViewerTest, AnswersShowOneByOneAsTheBarRevealsThem) {
    struct Case {
        int shown;
        bool third;
    };
    for (const Case c : {Case{0, true}, Case{2, false}, Case{4, true}}) {
        SCOPED_TRACE(c.shown);
        PlayQuestion question = Numbered(101);
        question.AnswersShown = c.shown;
        viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, question);
        const QString text = viewer_.CurQuestPanel().Text().toPlainText();
        EXPECT_TRUE(text.contains(u"2)"_qs));
        EXPECT_EQ(text.contains(u"3)"_qs), c.third);
    }
    viewer_.ShowAnswers(3);
    EXPECT_TRUE(viewer_.CurQuestPanel().Text().toPlainText().contains(u"3)"_qs));
    EXPECT_FALSE(viewer_.CurQuestPanel().Text().toPlainText().contains(u"4)"_qs));
}

TEST_F(QuestionViewerTest, TheQuestionAndItsCaptionGrowFromTheDesignScreenToTheProjectors) {
    viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, Numbered(101), u"Question 1 of 2"_qs);
    struct Shown {
        int question = 0;
        qreal caption = 0;
        int bar = 0;
    };
    std::map<int, Shown> at;
    viewer_.SetLockShowing(true);
    for (const QSize screen : {QSize(1920, 1080), QSize(800, 600)}) {
        viewer_.resize(screen.width(), screen.height() - controller_.ControllerHeight());
        viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, Numbered(101), u"Question 1 of 2"_qs);
        const QuestionPanel& panel = viewer_.CurQuestPanel();
        // The lock stands in the bar's corner, clear of the question and of the caption's text.
        const QWidget* lock = viewer_.findChild<QWidget*>(u"imgLock"_qs);
        ASSERT_TRUE(lock != nullptr && lock->isVisible());
        EXPECT_LE(lock->geometry().bottom(), panel.y()) << screen.width();
        EXPECT_LT(lock->geometry().right(),
                  (viewer_.width() - viewer_.Caption().fontMetrics().horizontalAdvance(viewer_.Caption().text())) / 2)
            << screen.width();
        at[screen.width()] = {panel.FontSize(), viewer_.Caption().font().pointSizeF(), panel.y()};
        EXPECT_FALSE(panel.Scrolls()) << screen.width();
        Screenshot(viewer_, u"question-viewer-%1x%2"_qs.arg(screen.width()).arg(screen.height()));
    }
    EXPECT_EQ(at[800].question, 46) << "the largest size at which the text alone fits, in the program's sans, on the "
                                       "screen it was designed for";
    EXPECT_EQ(at[800].caption, 12);
    EXPECT_EQ(at[800].bar, 40);
    EXPECT_GE(at[1920].question, at[800].question * 3 / 2) << "read from the back of the room";
    EXPECT_GE(at[1920].caption, at[800].caption * 3 / 2);
    EXPECT_GE(at[1920].bar, at[800].bar * 3 / 2);
}

TEST_F(QuestionViewerTest, TheQuestionStandsBesideAWindowOverItWhereverItIsDragged) {
    // A window of the on-screen remote's size, standing on the bar at its right end as in a poll.
    QWidget remote(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    remote.resize(150, 340);
    viewer_.MakeRoomFor(&remote);
    viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, Numbered(101), u"Question 1 of 2"_qs);
    const auto panelOnScreen = [this] {
        const QuestionPanel& panel = viewer_.CurQuestPanel();
        return QRect(viewer_.mapToGlobal(panel.pos()), panel.size());
    };
    for (const QSize screen : {QSize(800, 600), QSize(1920, 1080)}) {
        SCOPED_TRACE(screen.width());
        // A window cannot be dragged off the screen the test runs on.
        if (!viewer_.screen()->geometry().contains(QRect(QPoint(), screen)))
            continue;
        viewer_.setGeometry(0, 0, screen.width(), screen.height() - controller_.ControllerHeight());
        viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, Numbered(101), u"Question 1 of 2"_qs);
        QCoreApplication::processEvents();
        remote.move(viewer_.geometry().right() + 1 - remote.width(), viewer_.geometry().bottom() + 1 - remote.height());
        remote.show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(panelOnScreen().intersects(remote.frameGeometry())) << "the right end of the text is hidden";
        EXPECT_LT(panelOnScreen().left(), remote.x() - viewer_.width() / 2);
        EXPECT_FALSE(viewer_.CurQuestPanel().Scrolls());
        Screenshot(viewer_, u"question-viewer-beside-remote-%1x%2"_qs.arg(screen.width()).arg(screen.height()));

        // Dragged to the left, with a new question sliding in meanwhile.
        viewer_.ShowQuestion(game_, QuestionViewer::Next, Numbered(screen.width() == 800 ? 102 : 101));
        remote.move(viewer_.x(), viewer_.y() + 100);
        QCoreApplication::processEvents();
        scheduler_.Advance(1020);
        ASSERT_FALSE(viewer_.Sliding());
        EXPECT_FALSE(panelOnScreen().intersects(remote.frameGeometry())) << "after the slide";
        EXPECT_GT(panelOnScreen().left(), remote.frameGeometry().right());

        // Put back on the bar while the teacher had the viewer hidden.
        viewer_.hide();
        remote.move(viewer_.geometry().right() + 1 - remote.width(), viewer_.geometry().bottom() + 1 - remote.height());
        QCoreApplication::processEvents();
        viewer_.ReDisplayQuestion();
        QCoreApplication::processEvents();
        EXPECT_FALSE(panelOnScreen().intersects(remote.frameGeometry())) << "when the viewer comes back";

        remote.hide();
        QCoreApplication::processEvents();
        EXPECT_EQ(viewer_.CurQuestPanel().x(), 8) << "the whole width again once it is put away";
        EXPECT_EQ(viewer_.CurQuestPanel().width(), viewer_.width() - 16);
    }
}

TEST_F(QuestionViewerTest, AQuestionWithAPictureReadsOnEveryProjector) {
    for (const int id : {kQuestionBesidePicture, kQuestionBelowPicture}) {
        viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, Numbered(id), u"Question 1 of 2"_qs);
        ExpectPictureQuestionReadsAtEverySize(
            viewer_, [this]() -> const QuestionPanel& { return viewer_.CurQuestPanel(); },
            u"question-viewer-picture-%1"_qs.arg(id),
            [this, id](QSize screen) {
                viewer_.resize(screen.width(), screen.height() - controller_.ControllerHeight());
                viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, Numbered(id), u"Question 1 of 2"_qs);
            });
    }
}

TEST_F(QuestionViewerTest, APictureFoundNowhereIsNamedToTheTeacherOnceAndTheQuestionShowsAllTheSame) {
    const std::optional<Question> question = home_.Course().Bank().Find(QuestionId(kQuestionBelowPicture));
    ASSERT_TRUE(question && !question->Description.Picture.IsBlank());
    const CoursePictures pictures(home_.Course());
    const std::optional<PictureFile> file = pictures.FindImageFile(question->Description.Picture);
    ASSERT_TRUE(file && QFile::remove(file->Path));
    ASSERT_FALSE(pictures.FindImageFile(question->Description.Picture));

    viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, Numbered(102), u"Question 1 of 2"_qs);
    const QString before = viewer_.CurQuestPanel().Text().toPlainText();
    std::vector<QString> toldOver;
    ExpectBoxNoting(question->Description.Picture.Key() + u".gif could not be loaded."_qs, u"OK"_qs, toldOver);
    viewer_.ShowQuestion(game_, QuestionViewer::Next, Numbered(kQuestionBelowPicture), u"Question 2 of 2"_qs);
    QCoreApplication::processEvents();
    EXPECT_TRUE(toldOver.empty()) << "told before its question had come in";
    EXPECT_TRUE(UntilTheClockRests(scheduler_));
    QCoreApplication::processEvents();
    EXPECT_FALSE(viewer_.CurQuestPanel().Text().isHidden()) << "the text is shown on its own";
    const QString its = viewer_.CurQuestPanel().Text().toPlainText();
    EXPECT_NE(its, before);
    EXPECT_EQ(toldOver, std::vector<QString>{its}) << "the box stands over the question it speaks of";
    // Revealing answers and laying the question out again ask nothing more.
    viewer_.ShowAnswers(2);
    viewer_.resize(viewer_.size() + QSize(40, 40));
    QCoreApplication::processEvents();
}

// Five picture answers show as four: once the four are revealed one by one the question is whole, and shows its
// correct answer as it does when all came at once.
TEST_F(QuestionViewerTest, FourPicturesRevealedOfFiveShowTheWholeQuestion) {
    const QuestionBank& bank = home_.Course().Bank();
    Question pictures = bank.Get(QuestionId(kQuestionWithPictureAnswers));
    pictures.Answers[4] = pictures.Answers[3];
    bank.Update(pictures);
    ASSERT_EQ(bank.Get(pictures.Id).AnswerCount(), 5);
    PlayQuestion question = Numbered(kQuestionWithPictureAnswers);
    question.Status = PanelStatus::CorrectMarked();
    const auto shown = [&](int revealed) {
        question.AnswersShown = revealed;
        viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, question);
        return viewer_.CurQuestPanel().grab().toImage();
    };
    const QImage atOnce = shown(0);
    EXPECT_EQ(shown(4), atOnce) << "the fourth picture revealed leaves the question short of its correct answer";
    Screenshot(viewer_, u"question-viewer-four-pictures-of-five"_qs);
}

TEST_F(QuestionViewerTest, PictureAnswersReadOnEveryProjector) {
    const auto show = [this] {
        viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, Numbered(kQuestionWithPictureAnswers),
                             u"Question 1 of 2"_qs);
    };
    show();
    ExpectPictureAnswersReadAtEverySize(
        viewer_, [this]() -> const QuestionPanel& { return viewer_.CurQuestPanel(); },
        u"question-viewer-picture-answers"_qs,
        [&](QSize screen) {
            viewer_.resize(screen.width(), screen.height() - controller_.ControllerHeight());
            show();
        });
}

}  // namespace

namespace {

// With Answer Prefix set to Letters the viewer labels the answers A) to D), as the bars and the correct answer do.
TEST_F(QuestionViewerTest, TheAnswersCarryTheGamesAnswerPrefix) {
    game_.SetOption(Opt::AnswerPrefix, OptionValue::Integer(2));
    viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, Numbered(101));
    const QString letters = viewer_.CurQuestPanel().Text().toPlainText();
    EXPECT_TRUE(letters.contains(u"A)"_qs) && letters.contains(u"B)"_qs)) << letters.toStdString();
    EXPECT_FALSE(letters.contains(u"1)"_qs)) << letters.toStdString();
    Screenshot(viewer_, u"quovlet-viewer-letters"_qs);
    game_.SetOption(Opt::AnswerPrefix, OptionValue::Integer(1));
    viewer_.ReDisplayQuestion();
    EXPECT_TRUE(viewer_.CurQuestPanel().Text().toPlainText().contains(u"1)"_qs));

    // A lettered tug of war played at one keyboard is answered with the digits, and its play screen numbers the
    // answers: the viewer reads as the play screen does.
    Game tug(ActivityKind::Tug);
    tug.SetOption(Opt::AnswerPrefix, OptionValue::Integer(2));
    tug.SetOption(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
    viewer_.ShowQuestion(tug, QuestionViewer::NoSlide, Numbered(101));
    const QString numbered = viewer_.CurQuestPanel().Text().toPlainText();
    EXPECT_TRUE(numbered.contains(u"1)"_qs) && numbered.contains(u"2)"_qs)) << numbered.toStdString();
    EXPECT_FALSE(numbered.contains(u"A)"_qs)) << numbered.toStdString();
}

}  // namespace

TEST_F(QuestionViewerTest, AQuestionThatOpensAFileSteersAsideLetsTheTeacherLocateItAndOpensIt) {
    const auto [folder, options] = OpensAFile();
    WriteFileOptions({u"/bin/true"_qs, u"&/handout.pdf"_qs}, options);
    const QString located = home_.ScratchPath(u"elsewhere.pdf"_qs);
    WriteFileBytes(located, "%PDF");

    viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, Numbered(102), u"Question 1 of 2"_qs);
    ASSERT_TRUE(viewer_.isVisible());
    ExpectMessage(u"The Quovlet! can not find the file \""_qs + folder + u"/handout.pdf\"."_qs, u"Yes"_qs);
    ExpectFileDialog(located);
    ExpectMessage(u"with the program \"/bin/true\""_qs, u"No"_qs);
    viewer_.ShowQuestion(game_, QuestionViewer::Next, Numbered(101), u"Question 2 of 2"_qs);
    EXPECT_TRUE(UntilTheClockRests(scheduler_));
    EXPECT_FALSE(viewer_.isVisible()) << "the class follows the question in the program that it opens";
    MediaFileOptions written;
    ReadFileOptions(written, options);
    EXPECT_EQ(written.Filename, located) << "the file located stays with the question";

    // The question after it comes in without a slide, and the viewer shows again.
    viewer_.ShowQuestion(game_, QuestionViewer::Next, Numbered(102), u"Question 1 of 2"_qs);
    EXPECT_TRUE(viewer_.isVisible());
    EXPECT_FALSE(viewer_.Sliding());
}

// A question whose file is gone shows in the viewer, rather than leave it to a program that never comes, and its file
// is asked about once, over the question itself come in whole, never over the review of the question before.
TEST_F(QuestionViewerTest, AQuestionWhoseFileIsMissingShowsInTheViewerAndSaysSoOnce) {
    WriteFileOptions({{}, u"&/handout.pdf"_qs}, OpensAFile().second);
    viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, Numbered(102), u"Question 1 of 2"_qs);
    const QString before = viewer_.CurQuestPanel().Text().toPlainText();

    std::vector<QString> askedOver;
    ExpectBoxNoting(u"The Quovlet! can not find the file"_qs, u"No"_qs, askedOver);
    ExpectBoxNoting(u"/handout.pdf\" cannot be found. The question is shown here without it."_qs, u"OK"_qs, askedOver);
    viewer_.ShowQuestion(game_, QuestionViewer::Next, Numbered(101), u"Question 2 of 2"_qs);
    EXPECT_TRUE(askedOver.empty()) << "asked before its question had come in";
    EXPECT_TRUE(UntilTheClockRests(scheduler_));
    QCoreApplication::processEvents();
    const QString its = viewer_.CurQuestPanel().Text().toPlainText();
    EXPECT_NE(its, before);
    EXPECT_EQ(askedOver, (std::vector<QString>{its, its})) << "each box stands over the question it speaks of";
    EXPECT_TRUE(viewer_.isVisible());
    EXPECT_FALSE(viewer_.CurQuestPanel().Text().toPlainText().isEmpty()) << "the class reads the question";
    // Answering opens and closes: nothing is asked again.
    for (int shown = 0; shown < 2; ++shown)
        viewer_.ShowQuestion(game_, QuestionViewer::NoSlide, Numbered(101), u"Question 1 of 2"_qs);
    EXPECT_TRUE(viewer_.isVisible());
    Screenshot(viewer_, u"quovlet-viewer-file-missing"_qs);
}
