#include <gmock/gmock.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "common/ui/file_dialogs.h"
#include "common/ui/message_window.h"
#include "database/accounts.h"
#include "database/rows/classroom_rows.h"
#include "game/flow/game_screen_calls.h"
#include "game/flow/screens.h"
#include "game/flow/ui/screen_host.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "game/play/ui/grade_distribution_window.h"
#include "game/play/ui/question_results_window.h"
#include "game/play/ui/question_viewer.h"
#include "game/polls/ui/activity_bar.h"
#include "game/program/ui/quovlet_screens.h"
#include "game/storage/saved_activities.h"
#include "game/tools/ui/drawing_board.h"
#include "game/tools/ui/impromptu_tools.h"
#include "game/tools/ui/slide_show_window.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/widgets/window_stack.h"
#include "questions/media/course_pictures.h"
#include "questions/media/media_options.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_hub.h"
#include "responders/responder_settings.h"
#include "support/game_fixture.h"
#include "support/modal_script.h"
#include "support/picture_question.h"
#include "support/read_only_folder.h"
#include "support/sample_games.h"
#include "support/teacher_script.h"
#include "support/windows.h"

// The windows a poll shows beside its docked bar: each stands on the screen above the bar, whatever the screen's
// size (run with ZORVANE_TEST_PLATFORM naming a screen of another size, and SCREENSHOT_DIR, to see them).

namespace {

constexpr int kStudents = 12;

QString WriteSlides(const QString& path) {
    QPdfWriter writer(path);
    QPainter painter(&writer);
    for (int page = 0; page < 2; ++page) {
        if (page > 0)
            writer.newPage();
        painter.setFont(QFont(u"DejaVu Sans"_qs, 48));
        painter.drawText(QRect(0, 0, writer.width(), writer.height()), Qt::AlignCenter,
                         u"The cell, part %1"_qs.arg(page + 1));
    }
    return path;
}

class PollWindowsTest : public testing::Test {
protected:
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<ActivityBar*>(window) || qobject_cast<QuestionViewer*>(window))
                window->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// From midway, the teacher's Right past the poll's last question to its end, and the statistics menu that comes
    /// then left by its last item.
    static void PlayThePollToItsEnd(ActivityBar& bar) {
        TeacherScript teacher;
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Up, ResponderKey::Enter});
        for (int step = 0; step < 3; ++step)
            std::ignore = bar.TakePress({.Keypad = 0, .Key = ResponderKey::Right});
    }

    /// A poll of three questions opened in play from the course's saved class, whose first question every student
    /// answered 2 and the teacher stopped; the bar it stands on. `chosen` gets the screens the poll goes on to.
    /// `beforePlay` runs once the poll is made, before it shows.
    /// The poll played to its end, which records its results; null when it did not get there.
    ActivityBar* PlayAWholePoll(std::vector<Screen>& chosen) {
        ActivityBar* bar = PlayThePollMidway(chosen);
        if (!bar)
            return nullptr;
        PlayThePollToItsEnd(*bar);
        if (workspace_.CurrentGame->State().Options.Mode() == GameMode::Recording)
            return bar;
        ADD_FAILURE() << "the poll did not end";
        return nullptr;
    }

    ActivityBar* PlayThePollMidway(std::vector<Screen>& chosen, const std::function<void()>& beforePlay = {}) {
        ActivityBar* bar = StartThePoll(chosen, beforePlay);
        if (!bar)
            return nullptr;
        const auto teacher = [bar](ResponderKey key) { std::ignore = bar->TakePress({.Keypad = 0, .Key = key}); };
        teacher(ResponderKey::Key1);
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            std::ignore = bar->TakePress({.Keypad = keypad, .Key = ResponderKey::Key2});
        teacher(ResponderKey::Key2);
        teacher(ResponderKey::Enter);
        return bar;
    }

    /// The same poll shown on its bar, before the teacher has pressed anything.
    ActivityBar* StartThePoll(std::vector<Screen>& chosen, const std::function<void()>& beforePlay = {}) {
        const OpenCourse& course = fixture_.Installation().Course();
        AddSampleClass(course, kDefaultUserId, kStudents);
        workspace_.OpenCourseOf(course.Record());
        workspace_.SignOn({.Id = kDefaultUserId, .Name = u"VIOLIN"_qs});
        workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Poll);
        {
            GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
            for (const int id : {107, 108, 101})
                edit->AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(id)});
            for (int keypad = 1; keypad <= kStudents; ++keypad)
                edit->Slots[keypad - 1].Student = StudentId(1000 + keypad);
            edit->Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
            edit->Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        }
        if (beforePlay)
            beforePlay();
        const Screens screens = QuovletScreens(host_, windows_);
        before_ = QApplication::topLevelWidgets();
        ShowWindow(host_);
        before_.append(&host_);
        screens.Play(workspace_, [&chosen](Screen next) { chosen.push_back(next); });
        return ShownTopLevel<ActivityBar>(before_);
    }

    /// Every window of ours on show lies inside the screen, and none but the bar's own reaches into the bar.
    void ExpectAllAboveTheBar(const ActivityBar& bar, const QString& stage) {
        QCoreApplication::processEvents();
        const QRect screen = bar.screen()->geometry();
        EXPECT_EQ(bar.geometry().bottom(), bar.screen()->geometry().bottom()) << stage.toStdString();
        EXPECT_EQ(bar.geometry().width(), screen.width()) << stage.toStdString() << ": the bar's row is too wide";
        // A window of the bar's own, as its menu, is one of the windows below.
        for (QWidget* child : bar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible() && !child->isWindow()) {
                EXPECT_TRUE(bar.rect().contains(child->geometry()))
                    << stage.toStdString() << ": " << child->objectName().toStdString() << " is cut";
            }
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window == &bar || !window->isVisible() || window->windowType() == Qt::ToolTip ||
                before_.contains(window))
                continue;
            const QString name = stage + u": "_qs + window->objectName();
            EXPECT_TRUE(screen.contains(window->frameGeometry())) << name.toStdString() << " is cut by the screen";
            EXPECT_LT(window->frameGeometry().bottom(), bar.geometry().top())
                << name.toStdString() << " covers the bar";
        }
        // The question the class reads stands beside the on-screen remote.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            const auto* viewer = qobject_cast<QuestionViewer*>(window);
            if (!viewer || !viewer->isVisible() || !remote_ || !remote_->isVisible())
                continue;
            const QuestionPanel& panel = viewer->CurQuestPanel();
            EXPECT_FALSE(QRect(viewer->mapToGlobal(panel.pos()), panel.size()).intersects(remote_->frameGeometry()))
                << stage.toStdString() << ": the remote hides the question";
        }
        // So do the bars of the grade chart, which is seen here with the remote over it.
        if (const auto* chart = qobject_cast<const GradeDistributionWindow*>(bar.StatisticsWindow());
            chart && remote_ && remote_->isVisible()) {
            const QRect area = chart->ChartArea();
            EXPECT_FALSE(QRect(chart->mapToGlobal(area.topLeft()), area.size()).intersects(remote_->frameGeometry()))
                << stage.toStdString() << ": the remote hides the chart's bars";
            EXPECT_GE(area.width(), chart->width() / 2) << stage.toStdString();
        }
        if (const auto* results = qobject_cast<const QuestionResultsWindow*>(bar.StatisticsWindow());
            results && remote_ && remote_->isVisible()) {
            for (int row = 0; row < QuestionResultsWindow::kRows; ++row) {
                const QWidget& box = results->Row(row);
                if (!box.isVisible())
                    continue;
                EXPECT_FALSE(QRect(box.mapToGlobal(QPoint()), box.size()).intersects(remote_->frameGeometry()))
                    << stage.toStdString() << ": the remote hides the results' row " << row + 1;
            }
        }
        if (QWidget* statistics = bar.StatisticsWindow(); statistics && remote_ && remote_->isVisible())
            ScreenshotWithWindowOver(
                *statistics, *remote_,
                u"poll-%1-with-remote-%2x%3"_qs.arg(stage).arg(screen.width()).arg(screen.height()));
        ScreenshotOfScreen(*bar.screen(), u"poll-%1-%2x%3"_qs.arg(stage).arg(screen.width()).arg(screen.height()));
    }

    GameFixture fixture_;
    GameWorkspace& workspace_ = fixture_.Workspace();
    ScreenHost host_{workspace_.Colors};
    WindowStack windows_;
    QWidgetList before_;
    QPointer<QWidget> remote_;
};

// With a wand on the screen and with the server's responder, the class's device: on a screen whose room above the bar
// is shorter than the device, the device is drawn smaller, and none of it, nor the buttons above it that choose the
// device shown, goes past the screen's top.
class PollBesideRemoteTest : public PollWindowsTest, public testing::WithParamInterface<ResponderKind> {};

TEST_P(PollBesideRemoteTest, EveryWindowBesideTheBarStandsAboveItOnTheScreen) {
    const OpenCourse& course = fixture_.Installation().Course();
    AddSampleClass(course, kDefaultUserId, kStudents);
    workspace_.OpenCourseOf(course.Record());
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Poll);
    {
        GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
        for (const int id : {107, 108, 101})
            edit->AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(id)});
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            edit->Slots[keypad - 1].Student = StudentId(1000 + keypad);
        edit->Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::OnScreenRemote));
        edit->Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    }
    WindowStack windows;
    ResponderProgram responders(
        fixture_.Installation().Home(), workspace_.Responders,
        [&windows](QWidget& w) { windows.Run(w, WindowStack::Beneath::Disable); }, &host_);
    responders.Settings().SetKind(GetParam());
    responders.Remote().ShowRemote();
    remote_ = &responders.Remote();
    const Screens screens = QuovletScreens(host_, windows, &responders);
    before_ = QApplication::topLevelWidgets();
    before_.removeAll(&responders.Remote());
    // The program's window stands behind the poll, as it does from the start.
    ShowWindow(host_);
    before_.append(&host_);
    screens.Play(workspace_, [](Screen) {});
    ActivityBar* bar = ShownTopLevel<ActivityBar>(before_);
    ASSERT_NE(bar, nullptr);

    // The first question answered by most of the class, then looked back on.
    const auto teacher = [bar](ResponderKey key) { std::ignore = bar->TakePress({.Keypad = 0, .Key = key}); };
    teacher(ResponderKey::Key1);
    for (int keypad = 1; keypad <= kStudents - 2; ++keypad)
        std::ignore =
            bar->TakePress({.Keypad = keypad, .Key = keypad % 3 == 0 ? ResponderKey::Key2 : ResponderKey::Key1});
    ExpectAllAboveTheBar(*bar, u"answering"_qs);
    teacher(ResponderKey::Key2);
    teacher(ResponderKey::Enter);
    ExpectAllAboveTheBar(*bar, u"review"_qs);
    {
        // The teacher's menu, over the question that the class still reads.
        TeacherScript script;
        script.Then(u"frmQMenu"_qs, {}, [&] {
            ExpectAllAboveTheBar(*bar, u"teachers-menu"_qs);
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* menu = dynamic_cast<QuestionMenu*>(window); menu && menu->isVisible())
                    std::ignore = menu->TakePress({.Keypad = 0, .Key = ResponderKey::Question});
        });
        teacher(ResponderKey::Question);
    }

    bar->HandleQuestionMenuKey(3);
    ASSERT_NE(bar->StatisticsWindow(), nullptr);
    ExpectAllAboveTheBar(*bar, u"results"_qs);
    {
        TeacherScript script;
        script.Then(u"frmQMenu"_qs, {ResponderKey::Enter});
        bar->HandleQuestionMenuKey(4);
    }
    ASSERT_NE(bar->StatisticsWindow(), nullptr);
    EXPECT_EQ(bar->StatisticsWindow()->objectName(), u"GradeDistribution"_qs);
    ExpectAllAboveTheBar(*bar, u"chart"_qs);

    bar->Impromptu()->ModeOn(ImpromptuQuestions::Drawing);
    ASSERT_NE(bar->Tools()->Board(), nullptr);
    ExpectAllAboveTheBar(*bar, u"drawing"_qs);

    QTemporaryDir folder;
    ExpectFileDialog(WriteSlides(folder.filePath(u"cells.pdf"_qs)));
    bar->Impromptu()->ModeOn(ImpromptuQuestions::Presentation);
    ASSERT_NE(bar->Tools()->Slides(), nullptr);
    EXPECT_EQ(bar->Tools()->Slides()->PageCount(), 2);
    ExpectAllAboveTheBar(*bar, u"slides"_qs);
    // The class answers a question about the slides: the row has its timer and every tool.
    teacher(ResponderKey::Key1);
    ASSERT_EQ(bar->Caption(), u"Answer now!"_qs);
    ExpectAllAboveTheBar(*bar, u"slides-answering"_qs);

    // The teacher leaves the poll; nothing is kept, nor what the class answered recorded.
    ExpectMessage(u"Are you sure you want to exit the activity?"_qs, u"Yes"_qs);
    ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
    ExpectMessage(u"record its results to the gradebook?"_qs, u"No"_qs);
    bar->Close();
    host_.close();
}

INSTANTIATE_TEST_SUITE_P(Remotes, PollBesideRemoteTest,
                         testing::Values(ResponderKind::LargeWand, ResponderKind::ServerResponder),
                         [](const testing::TestParamInfo<ResponderKind>& info) {
                             return info.param == ResponderKind::LargeWand ? "Wand" : "ServerResponder";
                         });

// While the file chooser for a question's missing file stood over a poll's first question, the set-up's Roll Call was
// seen behind the bar with its Back, Next and Main Menu drawn awake: the poll put its own page behind the bar only once
// its first question was shown. The page stands there first, and sleeps with every other window under the chooser.
TEST_F(PollWindowsTest, BehindAChooserOverThePollsFirstQuestionEveryWindowSleeps) {
    const OpenCourse& course = fixture_.Installation().Course();
    AddSampleClass(course, kDefaultUserId, kStudents);
    workspace_.OpenCourseOf(course.Record());
    workspace_.SignOn({.Id = kDefaultUserId, .Name = u"VIOLIN"_qs});
    Question question = course.Bank().Get(QuestionId(101));
    question.Media = MediaType::LaunchFile;
    question.Description.Picture = PictureId(4101);
    course.Bank().Update(question);
    const QString folder = CoursePictures(course).Places().CourseFolder;
    WriteFileOptions({u"/bin/true"_qs, u"&/handout.pdf"_qs}, folder + u"/0004101.xml"_qs);
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Poll);
    {
        GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
        for (const int id : {101, 108})
            edit->AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(id)});
        edit->Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
        edit->Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    }
    // The set-up's last page, as the poll finds it.
    auto* rollCall = new QWidget;
    rollCall->setObjectName(u"frmRollCall"_qs);
    for (const QString& name : {u"btnBack"_qs, u"btnNext"_qs, u"btnMainMenu"_qs})
        (new QPushButton(name, rollCall))->setObjectName(name);
    host_.ShowPage(rollCall);
    ShowWindow(host_);
    ResponderProgram program(
        fixture_.Installation().Home(), workspace_.Responders,
        [this](QWidget& window) { windows_.Run(window, WindowStack::Beneath::Disable); }, &host_);
    MessageWindow::SetPresenter([&program](MessageWindow& box) { program.RunMessageBox(box); });
    SetFileDialogRun([&program](QDialog& dialog) { program.RunFileDialog(dialog); });
    const auto runsGone = qScopeGuard([] {
        MessageWindow::SetPresenter({});
        SetFileDialogRun({});
    });
    QString behind;
    QStringList awake;
    ExpectMessage(u"can not find the file"_qs, u"Yes"_qs);
    ExpectModal(u"frmFileDialog"_qs, [&](QWidget& chooser) {
        QCoreApplication::processEvents();
        behind = host_.Page() ? host_.Page()->objectName() : QString();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window == &chooser || !window->isVisible() || window->windowType() == Qt::ToolTip)
                continue;
            // The chooser's own buttons, a window of their own though children of the viewer, are awake. A window the
            // stack shields keeps its look, as the viewer whose question the class reads, but takes no click.
            if (WindowStack::IsCovered(*window))
                continue;
            for (const QPushButton* button : window->findChildren<QPushButton*>())
                if (button->window() == window && button->isVisible() && button->isEnabled())
                    awake << window->objectName() + u"."_qs + button->objectName();
        }
        Screenshot(host_, u"poll-chooser-over-first-question"_qs);
        static_cast<QDialog&>(chooser).reject();
    });
    // A box that names no title of its own goes by the running program's name: the game's, not the test maker's.
    bool told = false;
    ExpectModal(u"frmMsgBox"_qs, [&told](QWidget& box) {
        EXPECT_TRUE(std::ranges::any_of(box.findChildren<QLabel*>(), [](const QLabel* label) {
            return label->text().contains(u"cannot be found"_qs);
        }));
        EXPECT_EQ(box.windowTitle(), u"Quovlet!"_qs);
        told = true;
        box.close();
    });
    const Screens screens = QuovletScreens(host_, windows_, &program);
    screens.Play(workspace_, [](Screen) {});
    // The file is asked about once the first question stands on the screen.
    for (const QDeadlineTimer deadline(10'000); !told && !deadline.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(told);
    EXPECT_EQ(behind, u"frmPollBackdrop"_qs) << "the set-up's page stood behind the bar";
    EXPECT_EQ(awake, QStringList()) << "a window beneath the chooser stayed awake";
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* bar = qobject_cast<ActivityBar*>(window))
            bar->hide();
    host_.hide();
}

// The question chooser opened from the bar's menu stands over the bar, which takes no click meanwhile: its close,
// clicked beneath the chooser, ended the poll while the chooser's loop still ran over it. Nor does the close of the
// program's window end it there.
TEST_F(PollWindowsTest, TheBarBeneathTheQuestionChooserOpenedFromItsMenuTakesNoClose) {
    // The chooser asks for a screen of 1024x768 at least.
    if (!OnScreenOf(QSize(1280, 1024)))
        return;
    std::vector<Screen> chosen;
    const QPointer<ActivityBar> bar = StartThePoll(chosen);
    ASSERT_TRUE(bar);
    auto* close = bar->findChild<QPushButton*>(u"btnClose"_qs);
    ASSERT_NE(close, nullptr);
    TeacherScript teacher;
    teacher.Then(u"frmQMenu"_qs, {ResponderKey::Key1});
    teacher.Then(u"frmQMenu"_qs, {ResponderKey::Key6});
    bool shown = false;
    ExpectModal(u"frmSelect"_qs, [&](QWidget& chooser) {
        shown = true;
        EXPECT_TRUE(WindowStack::IsCovered(*bar));
        QTest::mouseClick(close, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(bar && bar->isVisible()) << "the bar went beneath the chooser";
        host_.close();
        QCoreApplication::processEvents();
        EXPECT_TRUE(bar && bar->isVisible()) << "the program's close ended the poll beneath the chooser";
        EXPECT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::InPlay);
        chooser.close();
    });
    std::ignore = bar->TakePress({.Keypad = 0, .Key = ResponderKey::Question});
    EXPECT_TRUE(shown);
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(WindowStack::IsCovered(*bar));
    bar->hide();
    host_.hide();
}

// A poll closed before its end with Yes to keeping it is kept among the saved activities, with what the class
// answered, for Resume Poll to find; nothing reaches the gradebook until the poll resumed from it ends.
TEST_F(PollWindowsTest, APollKeptMidwayIsAmongTheSavedActivitiesWithItsAnswers) {
    const OpenCourse& course = fixture_.Installation().Course();
    std::vector<Screen> chosen;
    ActivityBar* bar = PlayThePollMidway(chosen);
    ASSERT_NE(bar, nullptr);
    ExpectMessage(u"Are you sure you want to exit the activity?"_qs, u"Yes"_qs);
    ExpectMessage(u"resume at a later time?"_qs, u"Yes"_qs);
    ExpectModal(u"frmSaveActivity"_qs, [bar](QWidget& dialog) {
        Screenshot(dialog, u"poll-keep-midway-save"_qs);
        EXPECT_LT(dialog.frameGeometry().bottom(), bar->geometry().top()) << "the save dialog covers the bar";
        Click(dialog, u"chkFile"_qs);
        Click(dialog, u"btnSaveNext"_qs);
    });
    ExpectInput(u"Enter a name for this activity:"_qs, u"Poll to go on with"_qs);
    ExpectInput(u"Enter a comment"_qs, u""_qs);
    ExpectMessage(u"Activity saved!"_qs);
    bar->Close();
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu));
    const std::optional<GameState> kept =
        LoadSavedActivity(course, ActivityTemplateId::FromText(workspace_.Activity.TemplateId));
    ASSERT_TRUE(kept) << "Yes kept nothing to resume";
    const PlayQuestion& first = kept->AsSequence()->Versions[0].Entries.at(0);
    for (int keypad = 1; keypad <= kStudents; ++keypad)
        EXPECT_EQ(first.ResponseOf(keypad).Answer, 2) << keypad;
    EXPECT_EQ(course.TableOf<SessionRow>().Rows().Count(), 0) << "nothing is recorded at the close";
    host_.close();
}

// A question of five picture answers shows four, on the students' devices as in every game: the poll takes the
// fourth as an answer and refuses a fifth, which no student was offered.
TEST_F(PollWindowsTest, APollTakesTheAnswersItsQuestionShowsAndNoMore) {
    std::vector<Screen> chosen;
    ActivityBar* bar = StartThePoll(chosen, [this] {
        const QuestionBank& bank = workspace_.Course()->Bank();
        Question pictures = bank.Get(QuestionId(kQuestionWithPictureAnswers));
        pictures.Answers[4] = pictures.Answers[3];
        bank.Update(pictures);
        workspace_.CurrentGame->Edit(GamePart::All)->AsSequence()->Version(1).Entries[0].Id = pictures.Id;
    });
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(workspace_.Course()->Bank().Get(QuestionId(kQuestionWithPictureAnswers)).AnswerCount(), 5);
    std::ignore = bar->TakePress({.Keypad = 0, .Key = ResponderKey::Key1});
    const auto answer = [this] {
        return workspace_.CurrentGame->State().AsSequence()->Versions[0].Entries[0].ResponseOf(1).Answer;
    };
    EXPECT_TRUE(bar->TakePress({.Keypad = 1, .Key = ResponderKey::Key5}).IsRefused());
    EXPECT_EQ(answer(), 0) << "a fifth answer that the question does not show is kept";
    EXPECT_TRUE(bar->TakePress({.Keypad = 1, .Key = ResponderKey::Key4}).IsActed());
    EXPECT_EQ(answer(), 4);
    ExpectMessage(u"Are you sure you want to exit the activity?"_qs, u"Yes"_qs);
    ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
    ExpectMessage(u"Would you like to save this session and record its results to the gradebook?"_qs, u"No"_qs);
    bar->Close();
    host_.close();
}

// Nothing is decided beneath the teacher's questions as he leaves a poll: its clock stands under each of them, however
// the program runs them, and once Cancel has closed the last it runs on with the question as it stood.
TEST_F(PollWindowsTest, ThePollsClockStandsFromItsFirstClosingQuestionToItsLast) {
    // The boxes stand on the window stack over the bar, as in the program, where the screen kit holds the clock.
    ResponderProgram responders(
        fixture_.Installation().Home(), workspace_.Responders,
        [this](QWidget& window) { windows_.Run(window, WindowStack::Beneath::Disable); }, &host_);
    const BoxesOnStack boxes(responders, workspace_.Responders, windows_);
    std::vector<Screen> chosen;
    ActivityBar* bar = StartThePoll(chosen);
    ASSERT_NE(bar, nullptr);
    std::ignore = bar->TakePress({.Keypad = 0, .Key = ResponderKey::Key1});
    ASSERT_EQ(bar->Caption(), u"Answer now!"_qs);
    std::vector<bool> heldUnder;
    const auto answer = [&](const QString& text, const QString& button) {
        ExpectModal(u"frmMsgBox"_qs, [&heldUnder, bar, text, button](QWidget& box) {
            EXPECT_TRUE(dynamic_cast<MessageWindow&>(box).Text().contains(text)) << text.toStdString();
            heldUnder.push_back(bar->Flow().ClocksHeld());
            for (QPushButton* shown : box.findChildren<QPushButton*>())
                if (shown->text().remove(u'&') == button)
                    return shown->click();
            ADD_FAILURE() << "no " << button.toStdString();
        });
    };
    answer(u"exit the activity?"_qs, u"Yes"_qs);
    answer(u"resume at a later time?"_qs, u"Cancel"_qs);
    bar->Close();
    EXPECT_EQ(heldUnder, (std::vector<bool>{true, true}));
    EXPECT_TRUE(QTest::qWaitFor([bar] { return !bar->Flow().ClocksHeld(); }, 2000)) << "given back once both have gone";
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(bar->Caption(), u"Answer now!"_qs);

    ExpectMessage(u"Are you sure you want to exit the activity?"_qs, u"Yes"_qs);
    ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
    bar->Close();
    host_.close();
}

// The question's window closed from outside, as the window manager or Alt+F4 closes it, is put away as its own close
// button puts it: the poll goes on, and the next question shows in it again.
TEST_F(PollWindowsTest, TheQuestionsWindowClosedFromOutsideComesBackWithTheNextQuestion) {
    std::vector<Screen> chosen;
    ActivityBar* bar = StartThePoll(chosen);
    ASSERT_NE(bar, nullptr);
    QPointer<QuestionViewer> viewer = ShownTopLevel<QuestionViewer>(before_);
    ASSERT_NE(viewer, nullptr);
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(viewer) << "the question's window is gone for the rest of the poll";
    EXPECT_FALSE(viewer->isVisible());
    const auto teacher = [bar](ResponderKey key) { return bar->TakePress({.Keypad = 0, .Key = key}); };
    const int first = workspace_.CurrentGame->CurrentIndex();
    EXPECT_TRUE(teacher(ResponderKey::Key1).IsActed());
    EXPECT_TRUE(bar->TakePress({.Keypad = 1, .Key = ResponderKey::Key2}).IsActed());
    EXPECT_TRUE(teacher(ResponderKey::Key2).IsActed());
    EXPECT_TRUE(teacher(ResponderKey::Key1).IsActed());
    EXPECT_EQ(workspace_.CurrentGame->CurrentIndex(), first + 1);
    EXPECT_TRUE(viewer->isVisible()) << "the next question does not show";
    ExpectMessage(u"Are you sure you want to exit the activity?"_qs, u"Yes"_qs);
    ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
    ExpectMessage(u"Would you like to save this session and record its results to the gradebook?"_qs, u"No"_qs);
    bar->Close();
    host_.close();
}

// The save dialog over the poll is not the bar's: the bar gone while the dialog runs, as once when the poll was ended
// from a device meanwhile, takes neither the dialog nor the program with it.
TEST_F(PollWindowsTest, TheBarGoneWhileItsSaveDialogRunsLeavesTheDialogStanding) {
    std::vector<Screen> chosen;
    QPointer<ActivityBar> bar = PlayThePollMidway(chosen);
    ASSERT_NE(bar, nullptr);
    ExpectMessage(u"Are you sure you want to exit the activity?"_qs, u"Yes"_qs);
    ExpectMessage(u"resume at a later time?"_qs, u"Yes"_qs);
    bool stood = false;
    ExpectModal(u"frmSaveActivity"_qs, [&bar, &stood](QWidget& dialog) {
        const QPointer<QWidget> shown(&dialog);
        delete bar.data();
        stood = !shown.isNull();
        if (shown)
            static_cast<QDialog&>(dialog).reject();
    });
    // Nothing was saved, so the teacher is asked again, over the page.
    ExpectMessage(u"resume at a later time?"_qs, u"Cancel"_qs);
    bar->Close();
    EXPECT_TRUE(stood) << "the dialog went with the bar";
    EXPECT_TRUE(bar.isNull());
    // The page behind the poll asks for the poll it stood behind as it closes.
    ExpectMessage(u"resume at a later time?"_qs, u"Cancel"_qs);
    host_.close();
}

// A poll stopped midway and not kept to go on with later offers what the class answered to the gradebook, as its end
// does, rather than losing it without a word.
TEST_F(PollWindowsTest, APollStoppedMidwayAndNotKeptOffersToRecordWhatTheClassAnswered) {
    const OpenCourse& course = fixture_.Installation().Course();
    std::vector<Screen> chosen;
    ActivityBar* bar = PlayThePollMidway(chosen);
    ASSERT_NE(bar, nullptr);
    ExpectMessage(u"Are you sure you want to exit the activity?"_qs, u"Yes"_qs);
    ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
    ExpectMessage(u"Would you like to save this session and record its results to the gradebook?"_qs, u"Yes"_qs);
    ExpectMessage(u"Activity saved!"_qs);
    bar->Close();
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu));
    EXPECT_EQ(course.TableOf<SessionRow>().Rows().Count(), 1) << "what the class answered is recorded";
    host_.close();
}

// A course whose session tables cannot be mended (results that claim rows they do not hold, the sessions' index
// damaged) is told before the poll is played, and again when the poll's end records its results; the poll goes on to
// its statistics rather than standing in the middle of its step.
TEST_F(PollWindowsTest, APollWhoseResultsCannotBeKeptSaysSoAtItsStartAndGoesOn) {
    const OpenCourse& course = fixture_.Installation().Course();
    const auto damage = [&] {
        course.CloseTables();
        for (const auto& [name, at, to] :
             {std::tuple(u"sesresults.dbf"_qs, 4, '\x28'), std::tuple(u"sessions.cdx"_qs, -20, '\x5a')}) {
            const QString path = QDir(course.Folder()).filePath(name);
            QByteArray bytes = ReadFileBytes(path);
            bytes[at < 0 ? bytes.size() + at : at] = to;
            WriteFileBytes(path, bytes);
        }
    };
    ExpectModal(u"frmMsgBox"_qs, [](QWidget& box) {
        Screenshot(box, u"poll-results-cannot-be-kept"_qs);
        EXPECT_THAT(Child<QLabel>(box, u"lblMessage"_qs).text().toStdString(),
                    testing::AllOf(testing::HasSubstr("The poll's results cannot be kept in the course."),
                                   testing::HasSubstr("Could not determine record count"),
                                   testing::HasSubstr("The game can be played all the same")));
        box.findChildren<QPushButton*>().first()->click();
    });
    // The first question's Stop keeps what the class answered, and is told that it could not.
    ExpectMessage(u"The poll's results were not kept in the course."_qs, u"No"_qs);
    std::vector<Screen> chosen;
    ActivityBar* bar = PlayThePollMidway(chosen, damage);
    ASSERT_NE(bar, nullptr);
    ExpectMessage(u"The poll's results were not kept in the course."_qs, u"No"_qs);
    PlayThePollToItsEnd(*bar);
    EXPECT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::Recording) << "the poll went on to its end";
    EXPECT_TRUE(workspace_.CurrentGame->State().Session.Id.IsBlank()) << "nothing claims to be recorded";
}

// The poll's end records its results for its statistics, and the question on closing is then about them: No takes
// them back out, and the poll kept with them; Yes keeps them.
class PollEndTest : public PollWindowsTest, public testing::WithParamInterface<bool> {};

TEST_P(PollEndTest, TheCloseAtTheEndKeepsTheResultsAsTheTeacherSays) {
    const bool record = GetParam();
    const OpenCourse& course = fixture_.Installation().Course();
    std::vector<Screen> chosen;
    ActivityBar* bar = PlayAWholePoll(chosen);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(course.TableOf<SessionRow>().Rows().Count(), 1) << "the end records the results";
    ExpectMessage(u"Are you sure you want to exit the activity?"_qs, u"Yes"_qs);
    ExpectMessage(u"Would you like to save this session and record its results to the gradebook?"_qs,
                  record ? u"Yes"_qs : u"No"_qs);
    if (record) {
        ExpectMessage(u"Activity saved!"_qs);
        ExpectMessage(u"Would you like to save this activity for future use?"_qs, u"No"_qs);
    }
    bar->Close();
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu));
    EXPECT_EQ(course.TableOf<SessionRow>().Rows().Count(), record ? 1 : 0);
    // The first question alone was asked: the other two were passed by in their reading.
    EXPECT_EQ(course.TableOf<SessionResultRow>().Rows().Count(), record ? kStudents : 0);
    EXPECT_EQ(course.TableOf<SessionQuestionRow>().Rows().Count(), record ? 1 : 0);
    int keptWithTheSession = 0;
    for (const ActivityTemplateRow& row : course.TableOf<ActivityTemplateRow>().Rows())
        keptWithTheSession += row.Name.trimmed().startsWith(u'%') ? 1 : 0;
    EXPECT_EQ(keptWithTheSession, record ? 1 : 0);
    host_.close();
}

// A course made read-only before the poll's close records its results: the teacher is told that they were not kept and
// asked again, and No leaves the poll, rather than a bare error standing in the middle of the close.
TEST_F(PollWindowsTest, AResultsSaveRefusedAtTheCloseIsToldAndAskedAgain) {
    const OpenCourse& course = fixture_.Installation().Course();
    std::vector<Screen> chosen;
    ActivityBar* bar = PlayAWholePoll(chosen);
    ASSERT_NE(bar, nullptr);
    workspace_.Course()->CloseTables();
    ReadOnlyFolderFiles readOnly(course.Folder().toStdString());
    const ScopedFileLayer inPlace(readOnly);
    ExpectMessage(u"Are you sure you want to exit the activity?"_qs, u"Yes"_qs);
    ExpectMessage(u"Would you like to save this session and record its results to the gradebook?"_qs, u"Yes"_qs);
    ExpectMessage(u"The poll's results were not kept in the course.\n\nThe program could not access the file"_qs);
    ExpectMessage(u"Would you like to save this session and record its results to the gradebook?"_qs, u"No"_qs);
    // What the poll's end recorded cannot be taken out either, and the teacher hears that it stays.
    ExpectMessage(u"The poll's results stay in the course: they could not be taken back out."_qs);
    bar->Close();
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu));
    host_.close();
}

// The page behind a finished poll, closed from the window manager while the bar still stands, closes the poll as the
// bar's own close does: the session is asked about once, and the bar goes with it. Once the bar has asked, the page's
// close asks nothing more (a box that came would fail the test).
TEST_F(PollWindowsTest, ThePageBehindAFinishedPollAsksAboutItsSessionOnce) {
    const OpenCourse& course = fixture_.Installation().Course();
    std::vector<Screen> chosen;
    ActivityBar* bar = PlayAWholePoll(chosen);
    ASSERT_NE(bar, nullptr);
    const QPointer<QWidget> barAlive = bar;
    ExpectMessage(u"Are you sure you want to exit the activity?"_qs, u"Yes"_qs);
    ExpectMessage(u"Would you like to save this session and record its results to the gradebook?"_qs, u"Yes"_qs);
    ExpectMessage(u"Activity saved!"_qs);
    ExpectMessage(u"Would you like to save this activity for future use?"_qs, u"No"_qs);
    host_.close();
    EXPECT_TRUE(AwaitDeletions([&] { return !barAlive; })) << "the bar stood on over the next screen";
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu));
    EXPECT_EQ(course.TableOf<SessionRow>().Rows().Count(), 1);
    host_.close();
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu)) << "the poll was left twice";
}

INSTANTIATE_TEST_SUITE_P(Answers, PollEndTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Yes" : "No"; });

// "Activity saved!" after a new poll's end once left Open a Saved Poll with nothing to open: only the session was
// kept, to be looked back on. The poll itself is offered then, and kept as it was before the class played it.
TEST_F(PollWindowsTest, AFinishedPollNeverSavedIsOfferedToBeKeptForFutureUse) {
    const OpenCourse& course = fixture_.Installation().Course();
    std::vector<Screen> chosen;
    ActivityBar* bar = PlayAWholePoll(chosen);
    ASSERT_NE(bar, nullptr);
    const UserId teacher = workspace_.User()->Id;
    ASSERT_TRUE(ListSavedActivities(course, teacher).empty());
    ExpectMessage(u"Are you sure you want to exit the activity?"_qs, u"Yes"_qs);
    ExpectMessage(u"record its results to the gradebook?"_qs, u"Yes"_qs);
    ExpectMessage(u"Activity saved!"_qs);
    ExpectModal(u"frmMsgBox"_qs, [](QWidget& box) {
        const auto texts = box.findChildren<QLabel*>();
        EXPECT_TRUE(std::ranges::any_of(texts, [](const QLabel* label) {
            return label->text().contains(u"Would you like to save this activity for future use?"_qs);
        }));
        Screenshot(box, u"poll-keep-for-future-use"_qs);
        for (QPushButton* button : box.findChildren<QPushButton*>())
            if (button->text().remove(u'&') == u"Yes")
                return button->click();
        ADD_FAILURE() << "no Yes";
    });
    ExpectModal(u"frmSaveActivity"_qs, [](QWidget& dialog) {
        Click(dialog, u"chkFile"_qs);
        Click(dialog, u"btnSaveNext"_qs);
    });
    ExpectInput(u"Enter a name for this activity:"_qs, u"Plants again"_qs);
    ExpectInput(u"Enter a comment"_qs, u""_qs);
    ExpectMessage(u"Would you like to share this activity with other users?"_qs, u"No"_qs);
    ExpectMessage(u"Activity saved!"_qs);
    bar->Close();
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu));
    EXPECT_EQ(course.TableOf<SessionRow>().Rows().Count(), 1) << "the session is kept too";
    const std::vector<ActivityTemplateRow> listed = ListSavedActivities(course, teacher);
    ASSERT_EQ(listed.size(), 1u) << "Open a Saved Poll has the poll to open";
    EXPECT_EQ(listed[0].Name.trimmed(), u"Plants again"_qs);
    const std::optional<GameState> kept = LoadSavedActivity(course, listed[0].Id);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Options.Mode(), GameMode::Preparing);
    EXPECT_TRUE(kept->Session.Id.IsBlank()) << "a new sitting has a session of its own";
    const std::vector<const PlayQuestion*> questions = kept->AllQuestions();
    ASSERT_EQ(questions.size(), 3u);
    for (const PlayQuestion* question : questions)
        EXPECT_FALSE(question->WasAnswered()) << "the class's answers stay with its session";
    EXPECT_TRUE(IsSavedActivity(workspace_)) << "kept, it is not offered again";
    host_.close();
}

// A poll the teacher saved to a file alone, before the class played it, is a saved activity as one in the course is:
// its end records the session and offers nothing more to keep (a box that came would fail the test).
TEST_F(PollWindowsTest, AFinishedPollSavedToAFileIsNotOfferedToBeKeptAgain) {
    const OpenCourse& course = fixture_.Installation().Course();
    const QTemporaryDir folder;
    const QString file = folder.filePath(u"Plants.qvla"_qs);
    std::vector<Screen> chosen;
    ActivityBar* bar = PlayThePollMidway(chosen, [&] {
        ExpectModal(u"frmSaveActivity"_qs, [](QWidget& dialog) {
            Click(dialog, u"chkDB"_qs);
            Click(dialog, u"btnSaveNext"_qs);
        });
        ExpectFileDialog(file);
        ExpectMessage(u"Activity saved!"_qs);
        const GameState unplayed = BeforePlay(workspace_.CurrentGame->State());
        ASSERT_TRUE(SaveCurrentActivity(workspace_, windows_, &host_, true, &unplayed));
    });
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(PathExists(file));
    ASSERT_TRUE(ListSavedActivities(course, workspace_.User()->Id).empty()) << "saved to the course too";
    PlayThePollToItsEnd(*bar);
    ASSERT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::Recording) << "the poll did not end";
    ExpectMessage(u"Are you sure you want to exit the activity?"_qs, u"Yes"_qs);
    ExpectMessage(u"record its results to the gradebook?"_qs, u"Yes"_qs);
    ExpectMessage(u"Activity saved!"_qs);
    bar->Close();
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu));
    EXPECT_EQ(course.TableOf<SessionRow>().Rows().Count(), 1);
    // Gone from where it was kept, it is offered again.
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_FALSE(IsSavedActivity(workspace_));
}

}  // namespace
