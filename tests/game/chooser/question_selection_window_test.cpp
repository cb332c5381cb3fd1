#include "game/chooser/ui/question_selection_window.h"

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>

#include "database/open_course.h"
#include "database/rows/tree_rows.h"
#include "database/signed_on_user.h"
#include "game/chooser/activity_printout.h"
#include "game/chooser/chooser_state.h"
#include "game/chooser/ui/bank_browsing.h"
#include "game/chooser/ui/board_grid.h"
#include "game/chooser/ui/browse_panel.h"
#include "game/chooser/ui/chooser_browsing.h"
#include "game/chooser/ui/chooser_pictures.h"
#include "game/chooser/ui/classroom_random_dialog.h"
#include "game/chooser/ui/question_editor_panel.h"
#include "game/chooser/ui/question_preview.h"
#include "game/chooser/ui/timeline_panel.h"
#include "game/look/color_scheme.h"
#include "game/look/ui/trash_can.h"
#include "game/model/game.h"
#include "platform/widgets/manual_drag.h"
#include "platform/widgets/window_stack.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/editing/ui/markup_editor.h"
#include "questions/generated/generated_questions.h"
#include "questions/media/course_pictures.h"
#include "questions/media/media_options.h"
#include "responders/key_codes.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/responder_hub.h"
#include "responders/responder_settings.h"
#include "support/debug_log_file.h"
#include "support/driven_scheduler.h"
#include "support/modal_script.h"
#include "support/picture_question.h"
#include "support/press_recorder.h"
#include "support/sample_games.h"
#include "support/test_installation.h"
#include "support/windows.h"
#include "trees/classifications.h"
#include "trees/node_questions.h"
#include "trees/ui/category_list.h"
#include "trees/ui/family_tree.h"
#include "trees/ui/family_tree_group.h"
#include "trees/ui/family_tree_navigator.h"
#include "trees/ui/prefix_window.h"

namespace {

class ChooserWindowTest : public testing::Test {
protected:
    /// Topics of the classification tree with at least `least` questions, none holding another. None holds a
    /// dictation question, which a random fill could draw and the window would then offer to print.
    std::vector<StandardKey> Topics(int least, size_t count) const {
        std::vector<StandardKey> topics;
        for (const StandardRow& row : place_.Course().Standards().Rows()) {
            if (row.Key.Tree != 1 || row.Key.Node < 2 || !row.Text.size())
                continue;
            if (CountNodeQuestions(place_.Course(), row.Key, NodeScope::WithDescendants) < least)
                continue;
            const std::vector<QuestionId> held =
                GetNodeQuestionIDs(place_.Course(), row.Key, NodeScope::WithDescendants);
            if (std::ranges::any_of(held, [&](QuestionId id) { return QuestionHasSpeakTag(place_.Course(), id); }))
                continue;
            const bool apart = std::ranges::none_of(topics, [&](StandardKey other) {
                const std::vector<QuestionId> mine =
                    GetNodeQuestionIDs(place_.Course(), row.Key, NodeScope::WithDescendants);
                return std::ranges::any_of(
                    mine, [&](QuestionId id) { return IsQuestionUnderNode(place_.Course(), id, other); });
            });
            if (apart)
                topics.push_back(row.Key);
            if (topics.size() == count)
                break;
        }
        return topics;
    }

    /// Drags from one widget to another with the mouse, in steps as a hand would.
    static void Drag(QWidget& from, QWidget& to, QPoint start = {}, QPoint end = {}) {
        const QPoint pressed = start.isNull() ? from.rect().center() : start;
        const QPoint target = to.mapTo(from.window(), end.isNull() ? to.rect().center() : end);
        QTest::mousePress(&from, Qt::LeftButton, {}, pressed);
        QTest::mouseMove(&from, pressed + QPoint(6, 6));
        QTest::mouseMove(&from, from.mapFrom(from.window(), target));
        QTest::mouseRelease(&from, Qt::LeftButton, {}, from.mapFrom(from.window(), target));
    }

    QuestionSelectionWindow& Open(Game& game, ChooserCalls calls = {}) {
        if (!calls.ScreenSize)
            calls.ScreenSize = [] { return QSize(1024, 768); };
        if (!calls.Windows)
            calls.Windows = &windows_;
        state_ = std::make_unique<ChooserState>(game);
        window_ =
            std::make_unique<QuestionSelectionWindow>(*state_, place_.Course(), colors_, time_, 0, std::move(calls));
        window_->FitTo(QGuiApplication::primaryScreen()->size());
        ShowWindow(*window_);
        window_->Prepare();
        return *window_;
    }

    /// Opens the random selection from a race's list menu and runs `body` on it while it stands; the body closes it.
    void OnRandomSelection(const std::function<void(ClassroomRandomDialog&)>& body) {
        WindowStack windows;
        Game game(ActivityKind::Race);
        QuestionSelectionWindow& window = Open(game, {.Windows = &windows});
        bool seen = false;
        ExpectModal(u"frmRandom"_qs, [&](QWidget& shown) {
            seen = true;
            body(dynamic_cast<ClassroomRandomDialog&>(shown));
        });
        Click(window, u"btnLinearOptions"_qs);
        Click(window, u"btnRand"_qs);
        EXPECT_TRUE(seen);
    }

    static QString ScreenName() {
        const QSize size = QGuiApplication::primaryScreen()->size();
        return u"%1x%2"_qs.arg(size.width()).arg(size.height());
    }

    /// The question's text, where a teacher presses to drag it.
    static QWidget& Preview(QuestionSelectionWindow& window) {
        return *window.Bank().Preview().Panel().Text().viewport();
    }

    int At(int index) const { return state_->Slot(SlotPlace::FromIndex(index)).Question.Id.Number(); }

    TestInstallation place_;
    ColorScheme colors_;
    DrivenScheduler time_;
    WindowStack windows_;
    std::unique_ptr<ChooserState> state_;
    std::unique_ptr<QuestionSelectionWindow> window_;
};

// The teacher's device offers the digits that mark an answer of the question shown, and each digit it does not offer
// says why it changes nothing: on a question of four answers, one whose answers are pictures, and one to be answered
// in writing.
// A panel of commands over the window is worked as a teacher's menu: the arrows go through its commands and Esc puts
// it away as its Cancel does. Esc closed the whole chooser, and with it the questions chosen.
// A keyboard teacher starts where the heading points him: in the bank's tree, not on a button of the preview, where
// his first Enter showed the answer.
TEST_F(ChooserWindowTest, TheKeyboardStartsInTheTreeToChooseFrom) {
    for (const ActivityKind kind : {ActivityKind::Race, ActivityKind::TeamBoard}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Game game(kind);
        WindowStack windows;
        state_ = std::make_unique<ChooserState>(game);
        window_ = std::make_unique<QuestionSelectionWindow>(
            *state_, place_.Course(), colors_, time_, 0,
            ChooserCalls{.ScreenSize = [] { return QSize(1024, 768); }, .Windows = &windows});
        QuestionSelectionWindow& window = *window_;
        bool seen = false;
        ExpectModal(u"frmSelect"_qs, [&](QWidget&) {
            seen = true;
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            EXPECT_EQ(QApplication::focusWidget(), &window.Bank().Browse().CurrentTree().List());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_TRUE(Child(window, u"btnCorrectOff"_qs).isVisible()) << "Enter shows no answer";
            window.close();
        });
        (void)window.Run(Screen::Selection);
        EXPECT_TRUE(seen);
    }
}

// Each key that the window takes for itself is logged once, by its name, with what it did or why not.
TEST_F(ChooserWindowTest, EscOverAPanelOfCommandsPutsThePanelAwayAndTheArrowsMoveThroughIt) {
    const DebugLogFile log;
    Game game(ActivityKind::Race);
    QuestionSelectionWindow& window = Open(game);
    auto& show = Child<QAbstractButton>(window, u"btnCorrectOff"_qs);
    show.setFocus();
    ASSERT_TRUE(window.Bank().PreviewIsBlank());
    QTest::keyClick(&show, Qt::Key_Right);
    QTest::keyClick(&show, Qt::Key_Down);
    state_->Show({.Id = QuestionId(101)});
    // Logged before the box that the step opens.
    ExpectMessage(u"You have reached the end of this category tree"_qs);
    QTest::keyClick(&show, Qt::Key_Right);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Click(window, u"btnLinearOptions"_qs);
    QWidget& panel = Child(window, u"vseLinearMenu"_qs);
    ASSERT_TRUE(panel.isVisible());
    std::vector<QPushButton*> buttons;
    for (QPushButton* button : panel.findChildren<QPushButton*>())
        if (button->isVisible() && button->isEnabled())
            buttons.push_back(button);
    ASSERT_GE(buttons.size(), 3u);
    buttons.front()->setFocus();
    QTest::keyClick(buttons.front(), Qt::Key_Down);
    EXPECT_TRUE(buttons.at(1)->hasFocus());
    QTest::keyClick(buttons.at(1), Qt::Key_Up);
    QTest::keyClick(buttons.front(), Qt::Key_Up);
    EXPECT_TRUE(buttons.back()->hasFocus()) << "round from the first to the last";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Going back closes the window from the event loop.
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(window.isVisible()) << "the chooser closed";
    EXPECT_TRUE(window.findChild<QWidget*>(u"cmdBack"_qs)->isEnabled());
    EXPECT_THAT(
        log.LinesWith({u"Key = 0 ("_qs, u"Message: "_qs}),
        testing::ElementsAre(
            "Refused Input: Wand = 0, Key = 0 (Right) by frmSelect, no question is shown to step on from",
            "Refused Input: Wand = 0, Key = 0 (Down) by frmSelect, Left and Right step through the questions, not Up "
            "and Down",
            "Acted Input: Wand = 0, Key = 0 (Right) by frmSelect",
            "Message: You have reached the end of this category tree and there are no more questions in the "
            "categories after the one selected.",
            ("Acted Input: Wand = 0, Key = 0 (Down) moving the focus to " + buttons.at(1)->objectName().toStdString() +
             " by frmSelect"),
            ("Acted Input: Wand = 0, Key = 0 (Up) moving the focus to " + buttons.front()->objectName().toStdString() +
             " by frmSelect"),
            ("Acted Input: Wand = 0, Key = 0 (Up) moving the focus to " + buttons.back()->objectName().toStdString() +
             " by frmSelect"),
            "Acted Input: Wand = 0, Key = 0 (Esc) by frmSelect"));
}

TEST_F(ChooserWindowTest, TheDeviceOffersTheDigitsThatMarkAnAnswerOfTheQuestionShown) {
    Game game(ActivityKind::Race);
    QuestionSelectionWindow& window = Open(game);
    const std::optional<Question> written = SampleFreeResponseQuestion(place_.Course().Bank());
    ASSERT_TRUE(written.has_value());
    struct Case {
        QuestionId question;
        int marked;  ///< How many of the digits 1 to 4, pressed in turn, mark an answer.
    };
    for (const Case& c :
         {Case{QuestionId(101), 4}, Case{QuestionId(kQuestionWithPictureAnswers), 0}, Case{written->Id, 0}}) {
        SCOPED_TRACE(c.question.Key().toStdString());
        state_->Show({.Id = c.question});
        ASSERT_FALSE(window.Bank().PreviewIsBlank());
        int marked = 0;
        for (const ResponderKey key :
             {ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key3, ResponderKey::Key4}) {
            const std::vector<DeviceChoices::Choice> offered = window.ChoicesForDevice().Choices;
            const bool offers = std::ranges::any_of(
                offered, [&](const DeviceChoices::Choice& choice) { return choice.Typed == ResponderKeyName(key); });
            const PressResult result = window.TakePress({.Keypad = 0, .Key = key});
            EXPECT_EQ(offers, !result.IsRefused())
                << ResponderKeyName(key).toStdString() << ": " << result.Reason().toStdString();
            marked += result.IsRefused() ? 0 : 1;
        }
        EXPECT_EQ(marked, c.marked);
    }
}

// A column's heading is as long as the teacher made it. Over its column it is cut short with an ellipsis where it does
// not fit, and told whole by its tooltip, where a long one had both its ends cut off.
TEST_F(ChooserWindowTest, ALongHeadingIsCutShortOverItsColumnAndToldWholeByItsTooltip) {
    const std::vector<StandardKey> topics = Topics(12, 2);
    ASSERT_EQ(topics.size(), 2u);
    const QString heading = u"Properties and Changes of Properties in Matter and Energy"_qs;
    Game game(ActivityKind::TeamBoard);
    {
        GameEdit edit = game.Edit(GamePart::Content);
        edit->AsBoard()->Columns[0] = {.Title = heading, .Topic = topics[0]};
        edit->AsBoard()->Columns[1] = {.Title = u"Cells"_qs, .Topic = topics[1]};
    }
    QuestionSelectionWindow& window = Open(game);
    const auto& cut = Child<QPushButton>(window, u"btnCat1"_qs);
    EXPECT_LE(cut.fontMetrics().horizontalAdvance(cut.text()), cut.width()) << cut.text().toStdString();
    EXPECT_TRUE(cut.text().endsWith(u"\u2026"_qs)) << cut.text().toStdString();
    EXPECT_EQ(cut.toolTip(), heading);
    EXPECT_EQ(Child<QPushButton>(window, u"btnCat2"_qs).text(), u"Cells"_qs) << "a short one stands whole";
    Screenshot(window, u"chooser-long-heading"_qs);
}

TEST_F(ChooserWindowTest, ABoardIsFilledByBrowsingDragNumberAndChance) {
    const std::vector<StandardKey> topics = Topics(12, 2);
    ASSERT_EQ(topics.size(), 2u) << "the sample course has two large topics apart";
    Game game(ActivityKind::TeamBoard);
    {
        GameEdit edit = game.Edit(GamePart::Content);
        for (size_t c = 0; c < 2; ++c) {
            edit->AsBoard()->Columns[c].Topic = topics[c];
            edit->AsBoard()->Columns[c].Title = u"Topic %1"_qs.arg(c + 1);
        }
    }
    QuestionSelectionWindow& window = Open(game);
    BoardGrid& grid = Child<BoardGrid>(window, u"vseCats"_qs);
    EXPECT_FALSE(Child<QPushButton>(window, u"btnCat3"_qs).isVisible()) << "only the filled columns";

    // Browsing: the column's topic shows its first question, and a click puts it in a place.
    const QuestionId first = state_->Shown().Id;
    ASSERT_FALSE(first.IsBlank());
    ASSERT_TRUE(IsQuestionUnderNode(place_.Course(), first, topics[0]));
    Click(window, u"btnQuest11"_qs);
    EXPECT_EQ(At(11), first.Number());
    EXPECT_EQ(Child<QPushButton>(window, u"btnQuest11"_qs).text(), first.Key()) << "with its leading zeros";
    EXPECT_EQ(Child<QPushButton>(window, u"cmdQuestMenu2"_qs).text(), u"&Auto Fill"_qs);

    // Drag: the next question of the topic, dragged onto a place.
    window.Browsing().Step(TreeDirection::Forward);
    const QuestionId second = state_->Shown().Id;
    ASSERT_NE(second, first);
    Drag(Preview(window), *grid.SlotButton(12));
    EXPECT_EQ(At(12), second.Number());
    // A place dragged onto another swaps them.
    Drag(*grid.SlotButton(11), *grid.SlotButton(12));
    EXPECT_EQ(At(11), second.Number());
    EXPECT_EQ(At(12), first.Number());
    // A place clicked shows its question, and the count line says where that one stands.
    const auto countOf = [&](QuestionId id) {
        const std::vector<QuestionId> own = GetNodeQuestionIDs(place_.Course(), window.Bank().Browse().ViewedNode(),
                                                               NodeScope::Own, window.Bank().Browse().Usable());
        const auto at = std::ranges::find(own, id);
        return at == own.end() ? QString() : u"Question %1 of %2"_qs.arg(at - own.begin() + 1).arg(own.size());
    };
    Click(window, u"btnQuest12"_qs);
    ASSERT_EQ(state_->Shown().Id, first);
    EXPECT_EQ(window.Bank().Browse().CountText(), countOf(first));
    Click(window, u"btnQuest11"_qs);
    ASSERT_EQ(state_->Shown().Id, second);
    EXPECT_EQ(window.Bank().Browse().CountText(), countOf(second));

    // A question of the other topic is refused on a drop, and nothing moves.
    const std::vector<QuestionId> others = GetNodeQuestionIDs(place_.Course(), topics[1], NodeScope::WithDescendants);
    PlayQuestion outside;
    outside.Id = others.front();
    state_->Show(outside);
    ExpectMessage(u"is not a question located in Topic 1\r\n\r\nAll questions in a category must fall under"_qs);
    Drag(Preview(window), *grid.SlotButton(13));
    EXPECT_EQ(At(13), 0);

    // A typed number: refused when unknown, placed when it fits.
    QTest::mouseClick(grid.SlotButton(13), Qt::RightButton);
    QLineEdit& box = Child<QLineEdit>(window, u"txtEdit"_qs);
    ASSERT_TRUE(box.isVisible());
    ExpectMessage(
        u"Catalog # 9999999 is not a valid question for use with the Quovlet!\r\n\r\nThis question was not "
        "found in the database."_qs);
    QTest::keyClicks(&box, u"9999999"_qs);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(At(13), 0);
    const std::vector<QuestionId> mine = GetNodeQuestionIDs(place_.Course(), topics[0], NodeScope::WithDescendants);
    const auto third = std::ranges::find_if(mine, [&](QuestionId id) { return id != first && id != second; });
    ASSERT_NE(third, mine.end());
    QTest::mouseClick(grid.SlotButton(23), Qt::RightButton);
    ASSERT_TRUE(box.isVisible()) << "a place of another column stands for that row of the current one";
    QTest::keyClicks(&box, QString::number(third->Number()));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(At(13), third->Number());
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(grid.SlotButton(13)->text(), third->Key()) << "typed without its zeros, shown with them";

    // The bin takes a place's question away.
    Drag(*grid.SlotButton(13), *grid.Bin());
    EXPECT_EQ(At(13), 0);
    time_.Advance(1000);

    // Next fills the rest at random, then goes on.
    ExpectMessage(u"Would you like to have bonus questions in this activity?"_qs, u"No"_qs);
    Click(window, u"cmdQuestMenu2"_qs);
    EXPECT_TRUE(state_->BoardComplete());
    EXPECT_EQ(Child<QPushButton>(window, u"cmdQuestMenu2"_qs).text(), u"&Next"_qs);
    Screenshot(window, u"quovlet-chooser-board-"_qs + ScreenName());
    window.Next();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Result(), Screen::SetUp);
}

TEST_F(ChooserWindowTest, WhileThePrintingSuiteIsOpenTheBoardBehindItTakesNothing) {
    const std::vector<StandardKey> topics = Topics(12, 1);
    ASSERT_EQ(topics.size(), 1u);
    Game game(ActivityKind::TeamBoard);
    {
        GameEdit edit = game.Edit(GamePart::Content);
        edit->AsBoard()->Columns[0].Topic = topics[0];
        edit->AsBoard()->Columns[0].Title = u"Topic 1"_qs;
    }
    WindowStack windows;
    const SignedOnUser user{.Id = UserId(1), .Name = u"VIOLIN"_qs};
    state_ = std::make_unique<ChooserState>(game);
    window_ = std::make_unique<QuestionSelectionWindow>(
        *state_, place_.Course(), colors_, time_, 0,
        ChooserCalls{.ScreenSize = [] { return QSize(1024, 768); }, .User = &user, .Windows = &windows});
    QuestionSelectionWindow& window = *window_;
    ExpectModal(u"frmSelect"_qs, [&](QWidget&) {
        BoardGrid& grid = Child<BoardGrid>(window, u"vseCats"_qs);
        Click(window, u"btnQuest11"_qs);
        const int placed = At(11);
        ASSERT_NE(placed, 0);
        ExpectInput(u"Optional header for printout:"_qs, {});
        ExpectModal(u"frmPrint"_qs, [&](QWidget& print) {
            EXPECT_EQ(windows.Top(), &print);
            // A drag of a place to the bin, by the mouse on the board behind.
            Drag(*grid.SlotButton(11), *grid.Bin());
            EXPECT_EQ(At(11), placed) << "the board behind the print window changes nothing";
            QTest::mouseClick(grid.SlotButton(12), Qt::RightButton);
            EXPECT_FALSE(Child<QLineEdit>(window, u"txtEdit"_qs).isVisible()) << "nor asks for a number";
            print.close();
        });
        Click(window, u"btnPrint"_qs);
        Drag(*grid.SlotButton(11), *grid.Bin());
        EXPECT_EQ(At(11), 0) << "once it has closed, the board is the teacher's again";
        window.close();
    });
    (void)window.Run(Screen::Selection);
}

TEST_F(ChooserWindowTest, AMathTopicMakesAQuestionThatTakesAPlaceOnTheBoard) {
    const StandardKey measuring{1, 55};
    const StandardKey calculations{1, 62};
    Game game(ActivityKind::GradedBoard);
    {
        GameEdit edit = game.Edit(GamePart::Content);
        edit->AsBoard()->Columns[0].Topic = measuring;
        edit->AsBoard()->Columns[0].Title = u"Measurement and Data"_qs;
    }
    QuestionSelectionWindow& window = Open(game);
    BrowsePanel& browse = window.Bank().Browse();

    ASSERT_TRUE(browse.CurrentTree().SelectStandard(calculations));
    ASSERT_TRUE(Child(window, u"cmdAddGen"_qs).isVisible());
    ExpectModal(u"frmGenPreview"_qs, [](QWidget& made) {
        Click(made, u"cmdGenerate"_qs);
        Screenshot(made, u"quovlet-chooser-generated-"_qs + ScreenName());
        Click(made, u"cmdSelect"_qs);
        Click(made, u"cmdDone"_qs);
    });
    Click(window, u"cmdAddGen"_qs);
    const QuestionId shown = state_->Shown().Id;
    ASSERT_TRUE(IsGeneratedQuestion(place_.Course().Bank(), shown)) << "the question made is shown";
    Click(window, u"btnQuest11"_qs);
    EXPECT_EQ(At(11), shown.Number());
}

// Made under a topic, a leaf or one with topics below it, the generated questions are there whenever the teacher
// browses the topic again.
TEST_F(ChooserWindowTest, GeneratedQuestionsAreBrowsedUnderTheTopicTheyWereMadeIn) {
    const StandardKey measuring{1, 55};
    Game game(ActivityKind::Race);
    QuestionSelectionWindow& window = Open(game);
    BrowsePanel& browse = window.Bank().Browse();
    for (const int topic : {62, 64}) {
        SCOPED_TRACE(topic);
        const StandardKey made{1, topic};
        ASSERT_TRUE(browse.CurrentTree().SelectStandard(made));
        ASSERT_TRUE(Child(window, u"cmdAddGen"_qs).isVisible());
        ExpectModal(u"frmGenPreview"_qs, [](QWidget& shown) {
            Click(shown, u"cmdGenerate"_qs);
            Click(shown, u"cmdSelect"_qs);
            Click(shown, u"cmdDone"_qs);
        });
        Click(window, u"cmdAddGen"_qs);
        const QuestionId generated = state_->Shown().Id;
        ASSERT_TRUE(IsGeneratedQuestion(place_.Course().Bank(), generated));
        ASSERT_TRUE(browse.CurrentTree().SelectStandard(measuring));
        EXPECT_NE(state_->Shown().Id, generated);
        ASSERT_TRUE(browse.CurrentTree().SelectStandard(made));
        EXPECT_TRUE(IsGeneratedQuestion(place_.Course().Bank(), state_->Shown().Id)) << "browsed again, it shows";
    }
}

TEST_F(ChooserWindowTest, ASavedBoardOpenForEditingIsFilledWithoutAskingAndGoesBackToTheList) {
    const std::vector<StandardKey> topics = Topics(5, 1);
    ASSERT_EQ(topics.size(), 1u);
    Game game(ActivityKind::TeamBoard);
    {
        GameEdit edit = game.Edit(GamePart::Content);
        edit->AsBoard()->Columns[0].Topic = topics[0];
        edit->AsBoard()->Columns[0].Title = u"Only"_qs;
    }
    QuestionSelectionWindow& window = Open(game, {.EditingSavedActivity = true});
    // What comes while the board fills, as a click on Back, is taken once the fill is over, never in its middle.
    bool filledBefore = false;
    QTimer::singleShot(0, &window, [&] { filledBefore = state_->BoardComplete(); });
    Click(window, u"cmdQuestMenu2"_qs);
    EXPECT_TRUE(state_->BoardComplete()) << "filled with no question about bonus questions";
    QCoreApplication::processEvents();
    EXPECT_TRUE(filledBefore);
    window.Next();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Result(), Screen::Selection);
}

TEST_F(ChooserWindowTest, TheBonusMarkerMarksAPlaceAndTheBinTakesTheMarkOff) {
    const std::vector<StandardKey> topics = Topics(5, 1);
    ASSERT_EQ(topics.size(), 1u);
    Game game(ActivityKind::GradedBoard);
    {
        GameEdit edit = game.Edit(GamePart::Content);
        edit->AsBoard()->Columns[0].Topic = topics[0];
        edit->AsBoard()->Columns[0].Title = u"Only"_qs;
    }
    QuestionSelectionWindow& window = Open(game);
    BoardGrid& grid = Child<BoardGrid>(window, u"vseCats"_qs);
    Drag(*grid.BonusMarker(), *grid.SlotButton(14));
    EXPECT_EQ(state_->Slot({1, 4}).Bonus, 1);
    EXPECT_EQ(At(14), 0) << "the question is not touched";
    Drag(*grid.SlotButton(14), *grid.Bin(), QPoint(4, 8));
    EXPECT_EQ(state_->Slot({1, 4}).Bonus, 0);
    time_.Advance(1000);
    Drag(*grid.BonusMarker(), *grid.Bin());
    EXPECT_EQ(grid.Bin()->CurrentLook(), TrashCan::Look::Closed) << "the board's marker is refused by the bin";
}

TEST_F(ChooserWindowTest, VersionsAreLevelledAndKeepTheirAnswerOrders) {
    const std::vector<StandardKey> topics = Topics(6, 1);
    ASSERT_EQ(topics.size(), 1u);
    const std::vector<QuestionId> ids = GetNodeQuestionIDs(place_.Course(), topics[0], NodeScope::WithDescendants);
    Game game(ActivityKind::Timeline);
    {
        GameEdit edit = game.Edit(GamePart::Content);
        Sequence& sequence = *edit->AsSequence();
        sequence.Versions.resize(2);
        for (size_t i = 0; i < 4; ++i) {
            PlayQuestion question;
            question.Id = ids[i];
            question.AnswerOrder = u"4321"_qs;
            sequence.Versions[0].Entries.push_back(question);
            if (i < 2)
                sequence.Versions[1].Entries.push_back(question);
        }
    }
    int saved = 0;
    QuestionSelectionWindow& window = Open(game, {.Save = [&](QWidget*) { return ++saved, true; }});
    EXPECT_EQ(Child<QPushButton>(window, u"btnTestVer0"_qs).text(), u"Version 1"_qs);
    EXPECT_EQ(Child<QPushButton>(window, u"btnTestVer2"_qs).text(), u"Add Version"_qs);
    EXPECT_EQ(Child<QPushButton>(window, u"btnQuestLinear5"_qs).text(), u"Add Question"_qs);

    window.ClickVersion(2);
    window.ClickVersion(1);
    EXPECT_EQ(game.State().AsSequence()->Versions[0].Entries[0].AnswerOrder, u"4321"_qs) << "kept on a switch";

    ExpectMessage(u"Version 2 of this exam has fewer questions than Version 1."_qs, u"Cancel"_qs);
    Click(window, u"cmdQuestMenu3"_qs);
    EXPECT_EQ(saved, 0) << "Cancel stops the save";
    ExpectMessage(u"The following question(s) can be added to Version 2: "_qs + ids[2].Key() + u", "_qs + ids[3].Key(),
                  u"Add these Questions"_qs);
    Click(window, u"cmdQuestMenu3"_qs);
    EXPECT_EQ(saved, 1);
    const Sequence& sequence = *game.State().AsSequence();
    EXPECT_EQ(sequence.Versions[1].Entries.size(), 4u);
    for (const QuestionGroup& version : sequence.Versions) {
        for (const PlayQuestion& question : version.Entries)
            EXPECT_EQ(question.AnswerOrder, u"4321"_qs) << "answer orders survive saving";
    }
    Screenshot(window, u"quovlet-chooser-timeline-"_qs + ScreenName());
    EXPECT_EQ(window.Bank().Preview().Panel().FontSize(), 10) << "a paper test shows its questions as they print";

    // Printing one version offers that version, and leaves it on the timeline with its answer orders.
    QTest::mouseClick(&Child<QPushButton>(window, u"btnTestVer1"_qs), Qt::RightButton);
    ExpectInput(u"Optional header for printout:"_qs, {});
    ExpectModal(u"frmPrint"_qs, [&window](QWidget& print) {
        EXPECT_EQ(Child<QComboBox>(print, u"cboQVVersionList"_qs).currentIndex(), 1);
        EXPECT_FALSE(Child<QWidget>(window, u"vseVersionMenu"_qs).isVisible()) << "the menu went before the print";
        print.close();
    });
    Click(window, u"btnPrintVersion"_qs);
    EXPECT_EQ(state_->CurrentVersion(), 2);
    EXPECT_EQ(state_->Timeline().front().AnswerOrder, u"4321"_qs) << "and printing";
}

TEST_F(ChooserWindowTest, TheTimelineTakesTheShownQuestionAndRefusesItTwice) {
    const std::vector<StandardKey> topics = Topics(3, 1);
    ASSERT_EQ(topics.size(), 1u);
    Game game(ActivityKind::Poll);
    QuestionSelectionWindow& window = Open(game);
    TimelinePanel& timeline = Child<TimelinePanel>(window, u"vsvTimeLine"_qs);
    const std::vector<QuestionId> ids = GetNodeQuestionIDs(place_.Course(), topics[0], NodeScope::WithDescendants);
    PlayQuestion question;
    question.Id = ids[0];
    state_->Show(question);
    Click(window, u"btnQuestLinear1"_qs);
    EXPECT_EQ(state_->TimelineCount(), 1);
    ExpectMessage(u"This question already exists in the current activity."_qs);
    Click(window, u"btnQuestLinear2"_qs);
    question.Id = ids[1];
    state_->Show(question);
    Drag(Preview(window), *timeline.Button(1), {}, QPoint(3, 10));
    ASSERT_EQ(state_->TimelineCount(), 2);
    EXPECT_EQ(state_->Timeline()[0].Id, ids[1]) << "dropped on the left third goes before";
    Drag(*timeline.Button(1), *timeline.Bin());
    EXPECT_EQ(state_->TimelineCount(), 1);
    window.Next();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Result(), Screen::SetUp);
    EXPECT_EQ(game.State().AsSequence()->Versions[0].Entries.size(), 1u) << "Next stores the list";
}

// A teacher at the keyboard makes a poll with Tab and Space: Tab from the tree reaches "Add Question" and the
// timeline's questions without a stop on the empty frame around them, where Enter did nothing though it was logged as
// taken, and the button that has the keyboard is drawn so that he sees it.
TEST_F(ChooserWindowTest, TabReachesTheTimelinesButtonsWhichShowThatTheyHaveTheKeyboard) {
    Game game(ActivityKind::Poll);
    QuestionSelectionWindow& window = Open(game);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    TimelinePanel& timeline = Child<TimelinePanel>(window, u"vsvTimeLine"_qs);
    state_->Show({.Id = QuestionId(101)});
    // Tab walks round the window from the tree until it comes to the timeline's "Add Question".
    const auto tabTo = [&](const QWidget* wanted) {
        QStringList walked;
        for (int tab = 0; tab < 60 && QApplication::focusWidget() != wanted; ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        return walked;
    };
    QPushButton& add = *timeline.Button(1);
    const QImage unfocused = add.grab().toImage();
    const auto looksAsBefore = [](QWidget& button, const QImage& before) { return button.grab().toImage() == before; };
    const QStringList walked = tabTo(&add);
    ASSERT_TRUE(add.hasFocus()) << walked.join(u' ').toStdString();
    EXPECT_FALSE(walked.contains(u"vsvTimeLineView"_qs)) << walked.join(u' ').toStdString();
    EXPECT_FALSE(looksAsBefore(add, unfocused)) << "the button with the keyboard looks as it does without it";
    QTest::keyClick(&add, Qt::Key_Space);
    ASSERT_EQ(state_->TimelineCount(), 1) << "Space on Add Question adds the question shown";
    // The question's own button, which now stands first, takes Tab and shows the keyboard as well.
    state_->Show({.Id = QuestionId(102)});
    QPushButton& first = *timeline.Button(1);
    window.Bank().Browse().CurrentTree().List().setFocus();
    const QImage before = first.grab().toImage();
    tabTo(&first);
    ASSERT_TRUE(first.hasFocus());
    EXPECT_FALSE(looksAsBefore(first, before));
    QTest::keyClick(&first, Qt::Key_Space);
    EXPECT_EQ(state_->Shown().Id, QuestionId(101)) << "Space shows the listed question";
}

// Back after a hard-copy test was built once dropped it without a word, and Next on the activity menu then showed an
// empty timeline. What was chosen and not kept is asked about first: Cancel stays, Yes saves and goes back only once
// kept, No drops it; with nothing chosen Back asks nothing.
TEST_F(ChooserWindowTest, BackAsksBeforeWhatWasChosenIsDropped) {
    const std::vector<StandardKey> topics = Topics(3, 1);
    ASSERT_EQ(topics.size(), 1u);
    const std::vector<QuestionId> ids = GetNodeQuestionIDs(place_.Course(), topics[0], NodeScope::WithDescendants);
    const struct {
        const char* Name;
        QString Answer;  // empty: nothing was chosen, and nothing is asked
        bool Kept;
        bool Left;
    } cases[] = {
        {"Cancel stays", u"Cancel"_qs, false, false},
        {"Yes and a save that kept nothing stays", u"Yes"_qs, false, false},
        {"Yes and saved goes back", u"Yes"_qs, true, true},
        {"No drops it and goes back", u"No"_qs, false, true},
        {"nothing chosen", QString(), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Game game(ActivityKind::Timeline);
        int saves = 0;
        QuestionSelectionWindow& window = Open(game, {.Save = [&](QWidget*) {
                                                   ++saves;
                                                   return c.Kept;
                                               }});
        if (!c.Answer.isEmpty()) {
            PlayQuestion question;
            question.Id = ids[0];
            state_->Show(question);
            Click(window, u"btnQuestLinear1"_qs);
            ASSERT_EQ(state_->TimelineCount(), 1);
            ExpectMessage(u"Would you like to save this activity before going back?"_qs, c.Answer);
        }
        window.Back();
        QCoreApplication::processEvents();
        EXPECT_EQ(window.isVisible(), !c.Left);
        EXPECT_EQ(saves, c.Answer == u"Yes" ? 1 : 0);
        if (c.Kept) {
            EXPECT_EQ(game.State().AsSequence()->Versions[0].Entries.size(), 1u) << "the save stores the list";
        }
    }
}

// A poll is made from the teacher's remote alone, through the responders: the navigation's key, a topic by the upper
// corner keys, the select key for the question on view, the arrows to the next, and Next.
TEST_F(ChooserWindowTest, APollIsMadeFromTheTeachersRemoteAlone) {
    Game game(ActivityKind::Poll);
    QuestionSelectionWindow& window = Open(game);
    ResponderHub hub;
    hub.SetTop(&window);
    const auto remote = [&hub](std::vector<ResponderKey> keys) {
        for (const ResponderKey key : keys)
            hub.Deliver({.Port = 1, .Keypad = 0, .Key = key, .Time = 1});
        ASSERT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0; }, 5000));
        QCoreApplication::processEvents();
    };
    // The window says what the remote's keys do, and that Lower Right changes it.
    const auto& hint = Child<QLabel>(window, u"lblRemoteKeys"_qs);
    EXPECT_TRUE(hint.isVisible());
    EXPECT_THAT(hint.text().toStdString(), testing::HasSubstr("Lower Right: step through the questions"));
    remote({ResponderKey::LowerRight});
    EXPECT_THAT(hint.text().toStdString(), testing::HasSubstr("Enter adds the one shown"));
    EXPECT_THAT(hint.text().toStdString(), testing::HasSubstr("Lower Right: back to Back and Next"));
    EXPECT_LE(hint.heightForWidth(hint.width()), hint.height()) << "the whole hint shows";
    remote({ResponderKey::UpperLeft});
    ASSERT_FALSE(window.Bank().PreviewIsBlank()) << "a topic's question is on view";
    const QuestionId first = state_->Shown().Id;
    remote({ResponderKey::Enter, ResponderKey::Right});
    ASSERT_NE(state_->Shown().Id, first) << "the next question of the topic";
    const QuestionId second = state_->Shown().Id;
    remote({ResponderKey::Enter});
    ASSERT_EQ(state_->TimelineCount(), 2);
    Screenshot(window, u"chooser-poll-by-remote-%1"_qs.arg(ScreenName()));
    remote({ResponderKey::LowerRight, ResponderKey::Right});
    EXPECT_EQ(window.Result(), Screen::SetUp);
    const std::vector<PlayQuestion>& kept = game.State().AsSequence()->Versions[0].Entries;
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].Id, first);
    EXPECT_EQ(kept[1].Id, second);
}

// Stepping through a topic from the remote, each Right the window takes shows another question; at the topic's end
// the teacher is asked whether to go on into the next, and a No, which leaves the question shown, is told as such.
TEST_F(ChooserWindowTest, TheRemotesStepSaysWhenItReachesTheEndOfTheList) {
    const std::vector<StandardKey> topics = Topics(2, 1);
    ASSERT_EQ(topics.size(), 1u);
    Game game(ActivityKind::Poll);
    QuestionSelectionWindow& window = Open(game);
    ASSERT_TRUE(window.Bank().Browse().CurrentTree().SelectStandard(topics[0]));
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.TakePress({.Keypad = 0, .Key = ResponderKey::LowerRight}).IsActed());
    ASSERT_FALSE(window.Bank().PreviewIsBlank());
    ExpectMessage(u"You have reached the last question in the category"_qs, u"No"_qs);
    std::optional<PressResult> said;
    int steps = 0;
    for (; steps < 500; ++steps) {
        const QuestionId before = state_->Shown().Id;
        said = window.TakePress({.Keypad = 0, .Key = ResponderKey::Right});
        QCoreApplication::processEvents();
        if (!said->IsActed()) {
            EXPECT_EQ(state_->Shown().Id, before);
            break;
        }
        ASSERT_NE(state_->Shown().Id, before) << "said to act at step " << steps;
    }
    ASSERT_LT(steps, 500) << "the list has an end";
    EXPECT_GE(steps, 1);
    EXPECT_EQ(said->Reason(), u"the step ends on the question shown");
}

// The upper corner keys walk the tree's top-level topics; at either end the topic chosen stays, and the press says
// so: it was taken as acting while nothing changed.
TEST_F(ChooserWindowTest, TheUpperCornerKeysSayWhenNoTopicLiesBeyondTheOneChosen) {
    Game game(ActivityKind::Poll);
    QuestionSelectionWindow& window = Open(game);
    ASSERT_TRUE(window.TakePress({.Keypad = 0, .Key = ResponderKey::LowerRight}).IsActed());
    FamilyTree& tree = window.Bank().Browse().CurrentTree();
    const auto walk = [&](ResponderKey key) {
        std::optional<PressResult> said;
        int steps = 0;
        for (; steps < 100; ++steps) {
            const int before = tree.SelectedNodeID();
            said = window.TakePress({.Keypad = 0, .Key = key});
            QCoreApplication::processEvents();
            if (!said->IsActed()) {
                EXPECT_EQ(tree.SelectedNodeID(), before);
                break;
            }
            EXPECT_NE(tree.SelectedNodeID(), before) << "said to act at step " << steps;
        }
        EXPECT_LT(steps, 100) << "the topics have an end";
        return said ? said->Reason() : QString();
    };
    EXPECT_EQ(walk(ResponderKey::UpperLeft), u"the last topic is chosen already");
    EXPECT_EQ(walk(ResponderKey::UpperRight), u"the first topic is chosen already");
}

TEST_F(ChooserWindowTest, ASequencesHintToChooseACategoryGoesOnceOneIsChosen) {
    const std::vector<StandardKey> topics = Topics(3, 1);
    ASSERT_EQ(topics.size(), 1u);
    Game game(ActivityKind::Race);
    QuestionSelectionWindow& window = Open(game);
    const QLabel& hint = Child<QLabel>(window, u"lblDispQuest"_qs);
    EXPECT_TRUE(hint.isVisible());
    const int previewTop = window.Bank().PreviewWidget()->mapTo(&window, QPoint()).y();
    ASSERT_TRUE(window.Bank().Browse().CurrentTree().SelectStandard(topics[0]));
    QCoreApplication::processEvents();
    ASSERT_FALSE(window.Bank().PreviewIsBlank());
    EXPECT_FALSE(hint.isVisible()) << "a category's question is on view";
    EXPECT_EQ(window.Bank().PreviewWidget()->mapTo(&window, QPoint()).y(), previewTop) << "the preview stays put";
    Screenshot(window, u"chooser-sequence-category-chosen"_qs);
}

TEST_F(ChooserWindowTest, ATimelineQuestionOverThePreviewShowsTheDropIconUnlessItIsTheShownOne) {
    const std::vector<StandardKey> topics = Topics(2, 1);
    ASSERT_EQ(topics.size(), 1u);
    const std::vector<QuestionId> ids = GetNodeQuestionIDs(place_.Course(), topics[0], NodeScope::WithDescendants);
    Game game(ActivityKind::Poll);
    {
        GameEdit edit = game.Edit(GamePart::Content);
        for (size_t i = 0; i < 2; ++i) {
            PlayQuestion question;
            question.Id = ids[i];
            edit->AsSequence()->Versions[0].Entries.push_back(question);
        }
    }
    QuestionSelectionWindow& window = Open(game);
    ASSERT_EQ(state_->Shown().Id, ids[0]);
    TimelinePanel& timeline = Child<TimelinePanel>(window, u"vsvTimeLine"_qs);
    QWidget& preview = window.Bank().Preview();
    const auto iconOver = [&](int position) {
        QPushButton& from = *timeline.Button(position);
        const QPoint start = from.rect().center();
        QTest::mousePress(&from, Qt::LeftButton, {}, start);
        QTest::mouseMove(&from, start + QPoint(6, 6));
        QTest::mouseMove(&from, from.mapFrom(&window, preview.mapTo(&window, preview.rect().center())));
        const QImage icon =
            QApplication::overrideCursor() ? QApplication::overrideCursor()->pixmap().toImage() : QImage();
        window.Drags().Cancel();
        QTest::mouseRelease(&from, Qt::LeftButton, {}, start);
        return icon;
    };
    EXPECT_EQ(iconOver(1), DragPicture(false).toImage()) << "the question on show";
    EXPECT_EQ(iconOver(2), DragPicture(true).toImage());
    EXPECT_EQ(state_->TimelineCount(), 2) << "the preview takes no drop";
}

TEST_F(ChooserWindowTest, TheTooltipStandsUnderOrOverItsButtonAtOnce) {
    Game game(ActivityKind::TeamBoard);
    QuestionSelectionWindow& window = Open(game);
    auto& tooltip = Child<QLabel>(window, u"vseTooltip"_qs);
    for (const auto& [name, below] : {std::pair{u"btnCorrectOff"_qs, true}, std::pair{u"btnMCRight"_qs, false}}) {
        auto& button = Child<QWidget>(window, name);
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), button.mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(&button, &enter);
        ASSERT_TRUE(tooltip.isVisible()) << name.toStdString();
        EXPECT_EQ(tooltip.text(), button.toolTip());
        Screenshot(window, u"quovlet-chooser-tooltip-"_qs + name);
        const int top = button.mapTo(&window, QPoint(0, 0)).y();
        if (below)
            EXPECT_EQ(tooltip.y(), top + button.height() + 8);
        else
            EXPECT_EQ(tooltip.y() + tooltip.height() + 8, top);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&button, &leave);
        EXPECT_FALSE(tooltip.isVisible());
    }
}

// Whatever the window makes lies inside it, so that closing it frees everything: a heading made for the other kind of
// game once stood apart and outlived every window.
TEST_F(ChooserWindowTest, SetPrintPrefixShowsTheListPrefixWindowOnTheCourse) {
    const SignedOnUser teacher{.Id = UserId(1), .Name = u"VIOLIN"_qs};
    Game board(ActivityKind::TeamBoard);
    QuestionSelectionWindow& window = Open(board, {.User = &teacher});
    QTest::mouseClick(&Child<QPushButton>(window, u"cmdSetPrintPrefix"_qs), Qt::LeftButton);
    auto* prefixes = window.findChild<PrefixWindow*>(u"frmPrefixUtil"_qs);
    ASSERT_TRUE(prefixes);
    EXPECT_TRUE(prefixes->isVisible() && prefixes->isWindow());
    EXPECT_EQ(&prefixes->Course(), &place_.Course());
    EXPECT_GT(Child<QComboBox>(*prefixes, u"cboStateTree"_qs).count(), 0) << "the course's state trees";
    Screenshot(*prefixes, u"quovlet-list-prefix"_qs);

    Game other(ActivityKind::TeamBoard);
    EXPECT_FALSE(Open(other).findChild<QPushButton*>(u"cmdSetPrintPrefix"_qs)->isEnabled())
        << "changing the standards needs a teacher signed on";
}

TEST_F(ChooserWindowTest, LeavesNoWidgetOutsideItself) {
    for (const ActivityKind kind : {ActivityKind::TeamBoard, ActivityKind::Timeline}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const QWidgetList before = QApplication::topLevelWidgets();
        Game game(kind);
        QuestionSelectionWindow& window = Open(game);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!before.contains(widget) && widget != &window && !widget->parentWidget())
                ADD_FAILURE() << widget->metaObject()->className() << " " << widget->objectName().toStdString();
        }
        window_.reset();
    }
}

// On the class's large screen the window is as much larger as the pages are, as far as the screen has room: its
// text, buttons and the board's places or the timeline's buttons grow, and none is cut or stands outside it. On the
// least screen it needs it keeps its design.
TEST_F(ChooserWindowTest, GrowsWithALargeScreenAndCutsNothing) {
    const std::vector<StandardKey> topics = Topics(6, 1);
    ASSERT_EQ(topics.size(), 1u);
    const std::vector<QuestionId> held = GetNodeQuestionIDs(place_.Course(), topics[0], NodeScope::WithDescendants);
    for (const ActivityKind kind : {ActivityKind::TeamBoard, ActivityKind::Timeline}) {
        SCOPED_TRACE(static_cast<int>(kind));
        struct Seen {
            QSize Window;
            double MenuPoints = 0, HeadingPoints = 0, PlacePoints = 0;
            int Place = 0;
        };
        std::vector<Seen> seen;
        for (const QSize screen : {QSize(1024, 768), QSize(1920, 1080)}) {
            Game game(kind);
            {
                GameEdit edit = game.Edit(GamePart::Content);
                if (Board* board = edit->AsBoard()) {
                    board->Columns[0].Topic = topics[0];
                    board->Columns[0].Title = u"Cells"_qs;
                } else {
                    // All but one, which the teacher adds once the window shows; a second version of two.
                    std::vector<QuestionGroup>& versions = edit->AsSequence()->Versions;
                    versions.resize(2);
                    for (const QuestionId id : held)
                        if (id != held.back())
                            versions[0].Entries.push_back(PlayQuestion{.Id = id});
                    versions[1].Entries = {versions[0].Entries.begin(), versions[0].Entries.begin() + 2};
                }
            }
            state_ = std::make_unique<ChooserState>(game);
            const SignedOnUser teacher{.Id = UserId(1), .Name = u"VIOLIN"_qs};
            window_ = std::make_unique<QuestionSelectionWindow>(*state_, place_.Course(), colors_, time_, 0,
                                                                ChooserCalls{.User = &teacher, .Windows = &windows_});
            QuestionSelectionWindow& window = *window_;
            // Laid out as on a screen of that size, whatever the test's own, which would take a larger window in.
            window.FitTo(screen);
            window.Prepare();
            window.layout()->activate();
            (void)window.grab();
            QCoreApplication::processEvents();
            const bool board = IsBoard(kind);
            Screenshot(window, u"quovlet-chooser-grown-%1-%2x%3"_qs.arg(board ? u"board"_qs : u"paper-test"_qs)
                                   .arg(screen.width())
                                   .arg(screen.height()));
            EXPECT_LE(window.width(), screen.width());
            EXPECT_LE(window.height(), screen.height());
            const auto expectWholeButtons = [&window] {
                for (const QPushButton* button : window.findChildren<QPushButton*>()) {
                    if (!button->isVisibleTo(&window) || button->text().isEmpty())
                        continue;
                    const QString name = button->objectName();
                    const QRect inWindow(button->mapTo(&window, QPoint()), button->size());
                    // The timeline scrolls.
                    EXPECT_TRUE(name.startsWith(u"btnQuestLinear"_qs) || window.rect().contains(inWindow))
                        << name.toStdString();
                    EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text().remove(u'&')))
                        << name.toStdString() << " cuts its caption";
                }
            };
            expectWholeButtons();
            const QWidget& heading = Child(window, board ? u"btnDispCat"_qs : u"lblDispQuest"_qs);
            const QWidget& place = Child(window, board ? u"btnQuest11"_qs : u"btnQuestLinear1"_qs);
            // A timeline button made once the window has grown, under a style sheet of its own.
            const QWidget& later = Child(window, board ? u"btnQuest55"_qs : u"btnQuestLinear3"_qs);
            seen.push_back({window.size(), Child(window, u"cmdQuestMenu2"_qs).font().pointSizeF(),
                            heading.font().pointSizeF(), later.font().pointSizeF(), place.height()});
            // A timeline button made on the shown window grows as those before it.
            if (!board) {
                ShowWindow(window);
                const int count = state_->TimelineCount();
                state_->Show({.Id = held.back()});
                Click(window, u"btnQuestLinear%1"_qs.arg(count + 1));
                ASSERT_EQ(state_->TimelineCount(), count + 1);
                // A shorter version and back, on buttons made afresh.
                window.ClickVersion(2);
                window.ClickVersion(1);
                QCoreApplication::processEvents();
                EXPECT_DOUBLE_EQ(Child(window, u"btnQuestLinear%1"_qs.arg(count + 1)).font().pointSizeF(),
                                 later.font().pointSizeF());
            }
            // The editor of the teacher's own questions, which covers the window, grows with it.
            if (board) {
                Child<QPushButton>(window, u"cmdQuestMenu4"_qs).click();
                ASSERT_TRUE(window.Editor()->isVisibleTo(&window));
                window.layout()->activate();
                (void)window.grab();
                Screenshot(window, u"quovlet-chooser-grown-editor-%1x%2"_qs.arg(screen.width()).arg(screen.height()));
                expectWholeButtons();
            }
            window_.reset();
        }
        EXPECT_EQ(seen[0].Window, QSize(1024, 768)) << "the least screen given whole";
        EXPECT_GT(seen[1].Window.width(), 1016 * 13 / 10);
        EXPECT_GT(seen[1].Window.height(), 745 * 13 / 10);
        EXPECT_GT(seen[1].MenuPoints, seen[0].MenuPoints * 1.3);
        EXPECT_GT(seen[1].HeadingPoints, seen[0].HeadingPoints * 1.3) << "a heading with a font of its own";
        EXPECT_GT(seen[1].Place, seen[0].Place * 13 / 10);
        EXPECT_GT(seen[1].PlacePoints, seen[0].PlacePoints * 1.3);
    }
}

// The teacher's keys on the random selection that would change nothing (a count it has already, a topic with nothing
// beneath it to open) are refused with why rather than said to act.
TEST_F(ChooserWindowTest, TheRandomSelectionRefusesTheKeysThatWouldChangeNothing) {
    OnRandomSelection([](ClassroomRandomDialog& dialog) {
        const auto outcome = [&dialog](ResponderKey key) {
            LastSaid() = dialog.TakePress({.Keypad = 0, .Key = key});
            return LastSaid()->Outcome() == PressOutcome::Refused ? LastSaid()->Reason().toStdString() : "acted";
        };
        FamilyTree& tree = Child<FamilyTreeGroup>(dialog, u"ftgTrees"_qs).CurrentFamilyTree();
        std::optional<int> leaf;
        for (int node = 1; node < 100 && !leaf; ++node)
            if (tree.SelectStandard({1, node}) && !tree.CanToggleExpanded())
                leaf = node;
        ASSERT_TRUE(leaf) << "no topic without topics beneath it";
        EXPECT_EQ(outcome(ResponderKey::Minus), "the topic chosen in the tree has none beneath it");
        ASSERT_TRUE(tree.SelectStandard({1, 17}));
        const struct {
            ResponderKey Key;
            std::string Outcome;
        } cases[] = {
            {ResponderKey::Clear, "no category is chosen to count"},
            {ResponderKey::Enter, "acted"},  // ticks the topic as a category
            {ResponderKey::Clear, "the category's count is that already"},
            {ResponderKey::Key0, "the category's count is that already"},  // 0 after none
            {ResponderKey::Key5, "acted"},
            {ResponderKey::Clear, "acted"},
            {ResponderKey::Question, "a key this window does not use"},
        };
        for (const auto& [key, expected] : cases)
            EXPECT_EQ(outcome(key), expected) << "key " << static_cast<int>(key);
        auto& count = Child<QLineEdit>(dialog, u"txtSelectedQuestionCount"_qs);
        EXPECT_EQ(count.text(), u"0"_qs);
        // A minus count is none, typed key by key as pasted; digits typed after it still count.
        for (const char* typed : {"-3", "3", "-3"}) {
            count.selectAll();
            QTest::keyClicks(&count, QString::fromLatin1(typed));
            EXPECT_EQ(count.text(), typed[0] == '-' ? u"0"_qs : u"3"_qs) << typed;
        }
        TypeInto(dialog, u"txtSelectedQuestionCount"_qs, u"-3"_qs);
        EXPECT_EQ(count.text(), u"0"_qs);
        dialog.reject();
    });
}

// A count typed above what the category has stands at what it has, and the dialog says so under it, by keyboard or
// remote, until the count asked for is one the category can give.
TEST_F(ChooserWindowTest, TheRandomSelectionSaysWhyACountTypedAboveWhatTheCategoryHasIsLowered) {
    const DebugLogFile log;
    OnRandomSelection([&log](ClassroomRandomDialog& dialog) {
        FamilyTree& tree = Child<FamilyTreeGroup>(dialog, u"ftgTrees"_qs).CurrentFamilyTree();
        ASSERT_TRUE(tree.SelectStandard({1, 17}));
        ASSERT_TRUE(dialog.TakePress({.Keypad = 0, .Key = ResponderKey::Enter}).IsActed());
        const int available = Child<QLabel>(dialog, u"txtAvailableQuestions"_qs).text().toInt();
        ASSERT_GT(available, 1);
        auto& count = Child<QLineEdit>(dialog, u"txtSelectedQuestionCount"_qs);
        const QLabel& note = Child<QLabel>(dialog, u"lblCountNote"_qs);
        const QString said =
            u"This category has only %1 questions: %1 is the most that can be added."_qs.arg(available);
        EXPECT_FALSE(note.isVisible());
        TypeInto(dialog, u"txtSelectedQuestionCount"_qs, QString::number(available + 11));
        EXPECT_EQ(count.text(), QString::number(available));
        EXPECT_EQ(Child<QLabel>(dialog, u"txtToBeAdded"_qs).text(), QString::number(available));
        EXPECT_TRUE(note.isVisible());
        EXPECT_EQ(note.text(), said);
        ScreenshotOfScreen(*dialog.screen(), u"quovlet-random-count-above-available"_qs);
        // The keyboard's keys typed into the count are logged by the dialog with what they made of it.
        EXPECT_THAT(
            log.LastLineWith(u"txtSelectedQuestionCount"_qs).toStdString(),
            testing::EndsWith(u"Acted Input: a change of txtSelectedQuestionCount to %1 by frmRandom"_qs.arg(available)
                                  .toStdString()));
        count.setFocus();
        QTest::keyClick(&count, Qt::Key_5);
        EXPECT_THAT(log.LastLineWith(u"txtSelectedQuestionCount"_qs).toStdString(),
                    testing::EndsWith(u"Refused Input: a change of txtSelectedQuestionCount by frmRandom, the category "
                                      u"has only %1 questions"_qs.arg(available)
                                          .toStdString()));
        // The remote's digit past it changes nothing, and says why.
        const PressResult digit = dialog.TakePress({.Keypad = 0, .Key = ResponderKey::Key5});
        EXPECT_EQ(digit.Outcome(), PressOutcome::Refused);
        EXPECT_EQ(digit.Reason(), u"the category has only %1 questions"_qs.arg(available));
        EXPECT_EQ(note.text(), said);
        TypeInto(dialog, u"txtSelectedQuestionCount"_qs, u"1"_qs);
        EXPECT_EQ(count.text(), u"1"_qs);
        EXPECT_FALSE(note.isVisible()) << "the note goes with a count the category can give";
        dialog.reject();
    });
}

// A click of the mouse on a button of the chooser is logged once, by the window, as the button takes it; a press that
// leaves the button before it comes up clicks nothing and is not logged.
TEST_F(ChooserWindowTest, EachClickOfTheMouseOnItsButtonsIsLoggedOnce) {
    const DebugLogFile log;
    Game game(ActivityKind::Race);
    QuestionSelectionWindow& window = Open(game);
    state_->Show({.Id = QuestionId(101)});
    auto& show = Child<QAbstractButton>(window, u"btnCorrectOff"_qs);
    ASSERT_TRUE(show.isVisible());
    QTest::mouseClick(&show, Qt::LeftButton);
    auto& hide = Child<QAbstractButton>(window, u"btnCorrectOn"_qs);
    ASSERT_TRUE(hide.isVisible()) << "the click showed the answer";
    QTest::mousePress(&hide, Qt::LeftButton);
    QTest::mouseRelease(&hide, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_TRUE(hide.isVisible()) << "a press let go beside the button clicked it";
    QStringList told;
    for (const QString& line : log.Text().split(u'\n', Qt::SkipEmptyParts))
        if (line.contains(u" Input: "_qs))
            told << line.section(u' ', 1).trimmed();
    EXPECT_EQ(told, QStringList{u"Acted Input: a click on btnCorrectOff by frmSelect"_qs});
}

// The mouse's clicks on the random selection's buttons are logged as the keys are, once each, with the count that a
// step button made or why it stayed; the teacher's remote, which works the same controls, clicks none of them.
TEST_F(ChooserWindowTest, TheRandomSelectionLogsEachClickOnceWithTheCountItMade) {
    const DebugLogFile log;
    OnRandomSelection([&log](ClassroomRandomDialog& dialog) {
        FamilyTree& tree = Child<FamilyTreeGroup>(dialog, u"ftgTrees"_qs).CurrentFamilyTree();
        ASSERT_TRUE(tree.SelectStandard({1, 17}));
        ASSERT_TRUE(dialog.TakePress({.Keypad = 0, .Key = ResponderKey::Enter}).IsActed());
        EXPECT_FALSE(log.Text().contains(u"a click on"_qs)) << "the remote's key clicked a button";
        auto& more = Child<QAbstractButton>(dialog, u"btnMore"_qs);
        auto& fewer = Child<QAbstractButton>(dialog, u"btnFewer"_qs);
        QTest::mouseClick(&more, Qt::LeftButton);
        QTest::mouseClick(&more, Qt::LeftButton);
        QTest::mouseClick(&fewer, Qt::LeftButton);
        QTest::mouseClick(&fewer, Qt::LeftButton);
        QTest::mouseClick(&fewer, Qt::LeftButton);
        QStringList told;
        for (const QString& line : log.Text().split(u'\n', Qt::SkipEmptyParts))
            if (line.contains(u"btnMore"_qs) || line.contains(u"btnFewer"_qs) || line.contains(u"count is"_qs))
                told << line.section(u' ', 1).trimmed();
        EXPECT_EQ(told, (QStringList{
                            u"frmRandom: the chosen category's count is 1"_qs,
                            u"Acted Input: a click on btnMore by frmRandom"_qs,
                            u"frmRandom: the chosen category's count is 2"_qs,
                            u"Acted Input: a click on btnMore by frmRandom"_qs,
                            u"frmRandom: the chosen category's count is 1"_qs,
                            u"Acted Input: a click on btnFewer by frmRandom"_qs,
                            u"frmRandom: the chosen category's count is 0"_qs,
                            u"Acted Input: a click on btnFewer by frmRandom"_qs,
                            u"Refused Input: a click on btnFewer by frmRandom, the category's count is that already"_qs,
                        }));
        // And the clicks on the rows of the tree and of the chosen categories.
        auto& rows = *tree.findChild<QAbstractItemView*>();
        const QModelIndex first = rows.model()->index(0, 0);
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, rows.visualRect(first).center());
        auto& chosen = Child<QAbstractItemView>(dialog, u"tgStandards"_qs);
        QTest::mouseClick(chosen.viewport(), Qt::LeftButton, {},
                          chosen.visualRect(chosen.model()->index(0, 0)).center());
        EXPECT_THAT(log.LinesWith({u"\" in "_qs}),
                    testing::ElementsAre(u"Acted Input: a click on \"%1\" in %2 by frmRandom"_qs
                                             .arg(first.data().toString(), rows.objectName())
                                             .toStdString(),
                                         u"Acted Input: a click on \"%1\" in tgStandards by frmRandom"_qs
                                             .arg(chosen.model()->index(0, 0).data().toString())
                                             .toStdString()));
        QTest::mouseClick(&Child<QAbstractButton>(dialog, u"btnCancel"_qs), Qt::LeftButton);
        EXPECT_EQ(log.LastLineWith(u"btnCancel"_qs).section(u' ', 1).trimmed(),
                  u"Acted Input: a click on btnCancel by frmRandom"_qs);
    });
}

// The random selection opened from the chooser keeps its columns clear of the on-screen remote that the teacher has up,
// as it does when opened from the activities: it moves beside the remote, or the remote gives way while it stands and
// comes back where it stood.
TEST_F(ChooserWindowTest, TheRandomSelectionStandsBesideTheTeachersRemote) {
    WindowStack windows;
    ResponderHub hub;
    QTemporaryDir folder;
    ResponderSettings settings(folder.filePath(u"QUOVLET.INI"_qs));
    OnScreenRemote remote(
        hub, settings, [] { return nullptr; }, nullptr);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto& [kind, corner] : {std::pair(ResponderKind::LargeWand, Qt::TopLeftCorner),
                                       std::pair(ResponderKind::LargeWand, Qt::BottomRightCorner),
                                       std::pair(ResponderKind::ServerResponder, Qt::TopLeftCorner)}) {
        SCOPED_TRACE(static_cast<int>(kind));
        settings.SetKind(kind);
        remote.ShowRemote();
        remote.StandAt(corner);
        const QRect stood = remote.frameGeometry();
        Game game(ActivityKind::Race);
        QuestionSelectionWindow& window = Open(game, {.Windows = &windows, .Remote = &remote});
        bool seen = false;
        ExpectModal(u"frmRandom"_qs, [&](QWidget& dialog) {
            seen = true;
            // Under a window manager the dialog stands beside the remote again once its frame is known.
            std::ignore = QTest::qWaitFor(
                [&] { return !remote.isVisible() || !dialog.frameGeometry().intersects(remote.frameGeometry()); });
            if (remote.isVisible())
                EXPECT_FALSE(dialog.frameGeometry().intersects(remote.frameGeometry())) << "beside the remote";
            else
                EXPECT_TRUE(remote.IsGivingWay()) << "hidden only while the dialog has no room beside it";
            EXPECT_TRUE(area.contains(dialog.frameGeometry())) << "on the screen";
            ScreenshotOfScreen(*dialog.screen(),
                               u"quovlet-chooser-random-beside-remote-%1-%2"_qs.arg(int(kind)).arg(int(corner)));
            static_cast<QDialog&>(dialog).reject();
        });
        Click(window, u"btnLinearOptions"_qs);
        Click(window, u"btnRand"_qs);
        EXPECT_TRUE(seen);
        EXPECT_TRUE(remote.isVisible()) << "back once the dialog is closed";
        std::ignore = QTest::qWaitFor([&] { return remote.frameGeometry() == stood; });
        EXPECT_EQ(remote.frameGeometry(), stood) << "where it stood";
        window_.reset();
    }
}

// Where the remote comes over the random selection after the selection stood beside it, as when the remote's place
// after a drag is known only then, the selection moves into the room beside it again.
TEST_F(ChooserWindowTest, TheRandomSelectionStandsBesideTheRemoteWhereverItComesLate) {
    WindowStack windows;
    ResponderHub hub;
    QTemporaryDir folder;
    ResponderSettings settings(folder.filePath(u"QUOVLET.INI"_qs));
    settings.SetKind(ResponderKind::LargeWand);
    OnScreenRemote remote(
        hub, settings, [] { return nullptr; }, nullptr);
    remote.ShowRemote();
    remote.StandAt(Qt::TopRightCorner);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    Game game(ActivityKind::Race);
    QuestionSelectionWindow& window = Open(game, {.Windows = &windows, .Remote = &remote});
    bool seen = false;
    ExpectModal(u"frmRandom"_qs, [&](QWidget& dialog) {
        seen = true;
        const auto clear = [&] { return !dialog.frameGeometry().intersects(remote.frameGeometry()); };
        ASSERT_TRUE(QTest::qWaitFor(clear)) << "beside the remote where it first stood";
        // The remote turns up over the selection's left edge, then over its right edge.
        for (const int x : {dialog.frameGeometry().left() + 4, dialog.frameGeometry().right() - 4}) {
            remote.move(std::clamp(x - remote.frameGeometry().width() / 2, area.left(),
                                   area.right() - remote.frameGeometry().width() + 1),
                        remote.frameGeometry().top());
            ASSERT_FALSE(clear()) << "the remote came over the selection";
            EXPECT_TRUE(QTest::qWaitFor(clear)) << "beside the remote after it moved to " << x;
            EXPECT_TRUE(area.contains(dialog.frameGeometry())) << "on the screen";
        }
        static_cast<QDialog&>(dialog).reject();
    });
    Click(window, u"btnLinearOptions"_qs);
    Click(window, u"btnRand"_qs);
    EXPECT_TRUE(seen);
}

// On the least screen the window fills, a remote that the teacher keeps up covers none of its buttons, wherever it
// stands and whichever remote it is, and the window gives all its room back once the remote goes.
TEST_F(ChooserWindowTest, TheTeachersRemoteCoversNoneOfItsButtons) {
    if (!OnScreenOf({1024, 768}))
        return;
    QTemporaryDir folder;
    ResponderSettings settings(folder.filePath(u"QUOVLET.INI"_qs));
    ResponderHub hub;
    OnScreenRemote remote(
        hub, settings, [] { return nullptr; }, nullptr);
    const auto coveredButtons = [&remote](const QWidget& window) {
        QStringList covered;
        for (const QPushButton* button : window.findChildren<QPushButton*>()) {
            if (button->isVisible() &&
                remote.frameGeometry().intersects(QRect(button->mapToGlobal(QPoint()), button->size())))
                covered << button->objectName();
        }
        return covered.join(u' ').toStdString();
    };
    for (const ActivityKind kind : {ActivityKind::TeamBoard, ActivityKind::Timeline}) {
        for (const ResponderKind shape : {ResponderKind::LargeWand, ResponderKind::ServerResponder}) {
            for (const Qt::Corner corner : {Qt::BottomRightCorner, Qt::TopLeftCorner}) {
                SCOPED_TRACE(testing::Message() << static_cast<int>(kind) << " " << static_cast<int>(shape) << " "
                                                << static_cast<int>(corner));
                settings.SetKind(shape);
                remote.ShowRemote();
                remote.StandAt(corner);
                Game game(kind);
                QuestionSelectionWindow& window = Open(game, {.Remote = &remote});
                QCoreApplication::processEvents();
                EXPECT_EQ(coveredButtons(window), "");
                EXPECT_TRUE(window.rect().contains(
                    QRect(Child(window, u"cmdBack"_qs).mapTo(&window, QPoint()), Child(window, u"cmdBack"_qs).size())));
                ScreenshotOfScreen(
                    *window.screen(),
                    u"quovlet-chooser-beside-remote-%1-%2-%3"_qs.arg(int(kind)).arg(int(shape)).arg(int(corner)));
                // The remote moved by hand over the buttons again is kept clear of them once more.
                remote.StandAt(Qt::BottomRightCorner);
                QCoreApplication::processEvents();
                EXPECT_EQ(coveredButtons(window), "") << "after the remote moved";
                remote.hide();
                QCoreApplication::processEvents();
                EXPECT_EQ(Child(window, u"vseQuestSelection"_qs).width(), window.width()) << "all the room again";
                window_.reset();
            }
        }
    }
}

// On a screen larger than it needs the window does not fill it, and has a title bar with its close button: beside a
// remote that the teacher keeps up in a top corner it stands in the room the remote leaves, narrowed to it, rather
// than under the remote with its views laid out beside it.
TEST_F(ChooserWindowTest, OnALargerScreenTheWindowStandsBesideTheTeachersRemote) {
    if (!OnScreenOf({1280, 1024}))
        return;
    QTemporaryDir folder;
    ResponderSettings settings(folder.filePath(u"QUOVLET.INI"_qs));
    ResponderHub hub;
    OnScreenRemote remote(
        hub, settings, [] { return nullptr; }, nullptr);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto& [kind, corner] : {std::pair(ResponderKind::LargeWand, Qt::TopRightCorner),
                                       std::pair(ResponderKind::LargeWand, Qt::TopLeftCorner),
                                       std::pair(ResponderKind::ServerResponder, Qt::TopRightCorner)}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(kind) << " " << static_cast<int>(corner));
        settings.SetKind(kind);
        remote.ShowRemote();
        remote.StandAt(corner);
        const QRect stood = remote.frameGeometry();
        Game game(ActivityKind::Timeline);
        QuestionSelectionWindow& window =
            Open(game, {.ScreenSize = [] { return QSize(1280, 1024); }, .Remote = &remote});
        QCoreApplication::processEvents();
        EXPECT_FALSE(window.isMaximized());
        // With room for a title bar above it, as a window manager frames it.
        const QRect framed = window.frameGeometry().adjusted(0, -30, 0, 0);
        EXPECT_FALSE(framed.intersects(remote.frameGeometry())) << "under the remote";
        EXPECT_TRUE(area.contains(framed)) << "past the screen's edge";
        EXPECT_EQ(remote.frameGeometry(), stood) << "the remote moved";
        EXPECT_EQ(Child(window, u"vseQuestSelection"_qs).width(), window.width()) << "the views keep all the window";
        ScreenshotOfScreen(*window.screen(),
                           u"quovlet-chooser-beside-remote-1280-%1-%2"_qs.arg(int(kind)).arg(int(corner)));
        window_.reset();
    }
}

TEST_F(ChooserWindowTest, TooSmallAScreenSaysSoAndGoesBack) {
    Game game(ActivityKind::Poll);
    ChooserState state(game);
    QuestionSelectionWindow window(state, place_.Course(), colors_, time_, 0,
                                   {.ScreenSize = [] { return QSize(800, 600); }, .Windows = &windows_});
    ExpectModal(u"frmMsgBox"_qs, [](QWidget& box) {
        Screenshot(box, u"quovlet-chooser-screen-too-small"_qs);
        for (QPushButton* button : box.findChildren<QPushButton*>()) {
            if (button->text().remove(u'&') == u"OK"_qs)
                return button->click();
        }
    });
    EXPECT_EQ(window.Run(Screen::Selection), Screen::Selection) << "the caller's own screen stays";
    EXPECT_TRUE(QuestionSelectionWindow::FitsScreen({1024, 768}));
    EXPECT_FALSE(QuestionSelectionWindow::FitsScreen({1023, 900}));
}

}  // namespace

namespace {

const QString kOwnQuestions =
    uR"(
tree: 1 Science
# 2 Matter
question: 101 Which is a metal?
* Iron
- Neon
question: 102 Which is a gas?
* Neon
- Iron
question: 20001 Which is alive?
* Moss
- Sand
author: 1
)"_qs;

PlayQuestion Entry(int id, const QString& order = {}) {
    PlayQuestion question;
    question.Id = QuestionId(id);
    question.AnswerOrder = order;
    return question;
}

class ChooserEditorTest : public testing::Test {
protected:
    ChooserEditorTest() {
        GameEdit edit = game_.Edit(GamePart::Content);
        Sequence& sequence = *edit->AsSequence();
        sequence.Versions.resize(2);
        sequence.Versions[0].Entries = {Entry(101, u"21"_qs), Entry(20001), Entry(102)};
        sequence.Versions[1].Entries = {Entry(20001), Entry(102, u"21"_qs), Entry(101)};
    }

    QuestionSelectionWindow& Open(QSize screen = {1024, 768}) {
        window_ = std::make_unique<QuestionSelectionWindow>(
            state_, place_.Course(), colors_, time_, 0,
            ChooserCalls{.ScreenSize = [screen] { return screen; }, .User = &teacher_, .Windows = &windows_});
        window_->FitTo(screen);
        ShowWindow(*window_);
        window_->Prepare();
        return *window_;
    }
    std::vector<int> Listed() const {
        std::vector<int> ids;
        for (const PlayQuestion& question : state_.Timeline())
            ids.push_back(question.Id.Number());
        return ids;
    }

    TestInstallation place_{kOwnQuestions};
    SignedOnUser teacher_{.Id = UserId(1), .Name = u"VIOLIN"_qs};
    ColorScheme colors_;
    DrivenScheduler time_;
    Game game_{ActivityKind::Timeline};
    ChooserState state_{game_};
    WindowStack windows_;
    std::unique_ptr<QuestionSelectionWindow> window_;
};

// The highlight and the arrows stand on the question shown, however it came there, and no button keeps the look of
// the one that adds.
TEST_F(ChooserEditorTest, TheTimelinesHighlightFollowsTheQuestionShown) {
    game_.Edit(GamePart::Content)->AsSequence()->Versions = {QuestionGroup{.Entries = {Entry(101), Entry(20001)}}};
    // On a screen larger than it needs the window grows, and the button that adds has its italics then.
    QuestionSelectionWindow& window = Open({1920, 1080});
    window.ClickTimeline(2);
    const auto button = [&](int position) -> QPushButton& {
        return Child<QPushButton>(window, u"btnQuestLinear%1"_qs.arg(position));
    };
    const auto highlighted = [&](int position) {
        const QRect at = button(position).geometry();
        const QRect arrow = Child<QWidget>(window, u"btnQLeft"_qs).geometry();
        return state_.CurrentSlot() == position && button(position).styleSheet().contains(u"#ffd21e"_qs) &&
               arrow.right() < at.left() && at.left() - arrow.right() < 12 && arrow.center().y() >= at.top() &&
               arrow.center().y() <= at.bottom();
    };
    ASSERT_TRUE(highlighted(2));

    QTest::mouseClick(&button(3), Qt::RightButton);
    auto& box = Child<QLineEdit>(window, u"txtEdit"_qs);
    ASSERT_TRUE(box.isVisible());
    QTest::keyClicks(&box, u"102"_qs);
    QTest::keyClick(&box, Qt::Key_Return);
    ASSERT_EQ(Listed(), (std::vector<int>{101, 20001, 102}));
    EXPECT_EQ(state_.Shown().Id, QuestionId(102));
    EXPECT_TRUE(highlighted(3)) << "a number typed on Add Question takes the highlight with it";
    EXPECT_FALSE(button(3).font().italic()) << "the button that added keeps no italics";
    EXPECT_TRUE(button(4).font().italic());

    state_.RemoveAt(1);
    EXPECT_EQ(state_.Shown().Id, QuestionId(102));
    EXPECT_TRUE(highlighted(2)) << "after a deletion the highlight stays on the question shown";
    state_.Move(2, 1);
    EXPECT_TRUE(highlighted(1)) << "and after a move";
    Screenshot(window, u"quovlet-chooser-timeline-highlight"_qs);
}

// A number typed on Add Question whose question opens a file that is missing: the box that asks for the file stands
// over that question, its number and its text, not over the one shown before.
TEST_F(ChooserEditorTest, TheBoxAboutAMissingFileSpeaksOfTheQuestionOnScreen) {
    const QuestionBank& bank = place_.Course().Bank();
    Question gas = bank.Get(QuestionId(102));
    gas.Media = MediaType::LaunchFile;
    gas.Description.Picture = PictureId(4102);
    bank.Update(gas);
    const QString folder = CoursePictures(place_.Course()).Places().CourseFolder;
    ASSERT_TRUE(WriteFileOptions({{}, u"&/handout.pdf"_qs}, folder + u"/0004102.xml"_qs));
    game_.Edit(GamePart::Content)->AsSequence()->Versions = {QuestionGroup{.Entries = {Entry(101), Entry(20001)}}};
    QuestionSelectionWindow& window = Open();
    window.ClickTimeline(1);
    ASSERT_EQ(state_.Shown().Id, QuestionId(101));
    QString number;
    QString text;
    QString asked;
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
        number = Child<QLabel>(window, u"lblQuestID"_qs).text();
        text = Child<QuestionPanel>(window, u"questPanel"_qs).Text().toPlainText();
        Screenshot(window, u"quovlet-chooser-missing-file"_qs);
        asked = Child<QLabel>(box, u"lblMessage"_qs).text();
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    QTest::mouseClick(&Child<QPushButton>(window, u"btnQuestLinear3"_qs), Qt::RightButton);
    auto& slot = Child<QLineEdit>(window, u"txtEdit"_qs);
    QTest::keyClicks(&slot, u"102"_qs);
    QTest::keyClick(&slot, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !text.isEmpty(); }, 5000)) << "no box asked for the file";
    EXPECT_THAT(number.toStdString(), testing::HasSubstr("102"));
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("Which is a gas?"));
    EXPECT_THAT(asked.toStdString(), testing::HasSubstr("can not find the file"));
}

TEST_F(ChooserEditorTest, ANewQuestionGivenUpLeavesThePreviewAsItWas) {
    game_.Edit(GamePart::Content)->AsSequence()->Versions.assign(1, {});
    QuestionSelectionWindow& window = Open();
    const auto panelText = [&] { return Child<QuestionPanel>(window, u"questPanel"_qs).Text().toPlainText(); };
    ASSERT_TRUE(state_.Shown().Id.IsBlank());
    const QString empty = panelText();
    Click(window, u"cmdQuestMenu4"_qs);
    ASSERT_TRUE(window.Editor()->isVisible());
    Click(*window.Editor(), u"cmdCancelEdit"_qs);
    EXPECT_FALSE(window.Editor()->isVisible());
    EXPECT_FALSE(panelText().contains(u"Sorry, there are no questions classified"_qs)) << "no category was chosen";
    EXPECT_EQ(panelText(), empty);

    state_.Show({.Id = QuestionId(20001)});
    Click(window, u"cmdQuestMenu4"_qs);
    Click(*window.Editor(), u"cmdCancelEdit"_qs);
    EXPECT_EQ(state_.Shown().Id, QuestionId(20001)) << "the question shown before comes back";
}

TEST_F(ChooserEditorTest, DeletingAnOwnQuestionTakesOnlyItOutOfTheListAndEveryVersion) {
    QuestionSelectionWindow& window = Open();
    window.ClickTimeline(2);
    ASSERT_EQ(state_.Shown().Id, QuestionId(20001));
    Click(window, u"cmdQuestMenu5"_qs);
    ASSERT_TRUE(window.Editor()->isVisible());
    Screenshot(window, u"quovlet-chooser-editor-1024x768"_qs);
    ExpectMessage(u"Are you sure you want to delete this question?"_qs, u"Delete Question"_qs);
    ExpectMessage(u"Question deleted successfully"_qs);
    Click(window, u"btnDeleteQuest"_qs);
    EXPECT_FALSE(window.Editor()->isVisible()) << "back to the selection";
    EXPECT_FALSE(place_.Course().Bank().Contains(QuestionId(20001)));
    EXPECT_EQ(Listed(), (std::vector<int>{101, 102}));
    const Sequence& sequence = *game_.State().AsSequence();
    ASSERT_EQ(sequence.Versions[1].Entries.size(), 2u) << "the other version keeps the rest";
    EXPECT_EQ(sequence.Versions[1].Entries[0].AnswerOrder, u"21"_qs);
    EXPECT_EQ(sequence.Versions[0].Entries[0].AnswerOrder, u"21"_qs);

    // The topic shows the first question it has left, and counts it, not the view of a topic without questions.
    BrowsePanel& browse = window.Bank().Browse();
    const StandardKey topic = browse.ViewedNode();
    ASSERT_NE(topic.Node, 0);
    const std::vector<QuestionId> left = GetNodeQuestionIDs(place_.Course(), topic, NodeScope::Own, browse.Usable());
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(state_.Shown().Id, left.front());
    EXPECT_EQ(browse.CountText(), u"Question 1 of %1"_qs.arg(left.size()));
}

// Only the activity made for writing questions lists each new one; a paper test keeps the questions chosen for it.
TEST_F(ChooserEditorTest, ANewQuestionGoesOnTheListOnlyWhenWritingQuestions) {
    for (const bool writing : {false, true}) {
        game_.WritesQuestions = writing;
        QuestionSelectionWindow& window = Open();
        const std::vector<int> before = Listed();
        // Writing questions opens on the editor.
        if (!writing)
            Click(window, u"cmdQuestMenu4"_qs);
        ASSERT_TRUE(window.Editor()->isVisible());
        auto& text = Child<MarkupEditor>(*window.Editor(), u"ATXNewQuest"_qs);
        text.setFocus();
        QTest::keyClicks(&text, u"Which is a liquid?"_qs);
        QTest::keyClicks(&Child<MarkupEditor>(*window.Editor(), u"atxNewAnswer0"_qs), u"Water"_qs);
        window.Editor()->Editing().Classification().Standards = {{1, 2}};
        ExpectModal(u"frmFamilyTree"_qs, [](QWidget& tree) { Click(tree, u"cmdOK"_qs); });
        Click(*window.Editor(), u"cmdSaveEdit"_qs);
        ASSERT_FALSE(window.Editor()->isVisible()) << "saved";
        const QuestionId made = state_.Shown().Id;
        ASSERT_GE(made.Number(), 20000);
        std::vector<int> expected = before;
        if (writing)
            expected.push_back(made.Number());
        EXPECT_EQ(Listed(), expected) << (writing ? "writing questions" : "a paper test");
    }
}

TEST_F(ChooserEditorTest, TheTeachersRemoteBrowsesAndStudentsAreIgnored) {
    QuestionSelectionWindow& window = Open();
    window.ClickTimeline(1);
    LastSaid() = window.TakePress({.Keypad = 7, .Key = ResponderKey::Left});
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Result(), Screen::Selection);
    EXPECT_TRUE(window.isVisible()) << "a student's keypad changes nothing";
    EXPECT_FALSE(state_.RemoteNavigation);
    LastSaid() = window.TakePress({.Keypad = 0, .Key = ResponderKey::LowerRight});
    EXPECT_TRUE(state_.RemoteNavigation);
    // With no question in the preview the arrows have nothing to step from, and say so.
    state_.Show({}, true);
    ASSERT_TRUE(window.Bank().PreviewIsBlank());
    LastSaid() = window.TakePress({.Keypad = 0, .Key = ResponderKey::Right});
    EXPECT_EQ(LastSaid()->Reason(), u"no question shows to step from");
    LastSaid() = window.TakePress({.Keypad = 0, .Key = ResponderKey::LowerRight});
    EXPECT_FALSE(state_.RemoteNavigation) << "the same key turns it off";
    // Nor is there an answer to mark, which the teacher's device offers only with a question shown.
    LastSaid() = window.TakePress({.Keypad = 0, .Key = ResponderKey::Key2});
    EXPECT_EQ(LastSaid()->Reason(), u"no question shows to mark an answer of");
    EXPECT_TRUE(window.ChoicesForDevice().Choices.empty());
    // With one shown, a digit marks its answer once: the same digit again, or one past its answers, says why it
    // changes nothing.
    state_.Show({.Id = QuestionId(102)});
    const QuestionPanel& panel = window.Bank().Preview().Panel();
    for (const auto& [key, reason] :
         std::vector<std::pair<ResponderKey, QString>>{{ResponderKey::Key2, {}},
                                                       {ResponderKey::Key2, u"answer 2 is marked already"_qs},
                                                       {ResponderKey::Key1, {}}}) {
        LastSaid() = window.TakePress({.Keypad = 0, .Key = key});
        EXPECT_EQ(LastSaid()->Reason(), reason);
    }
    EXPECT_EQ(panel.HighlightedAnswer(), 1);
    // The teacher's device is offered the answers that a digit marks now.
    const std::vector<DeviceChoices::Choice> offered = window.ChoicesForDevice().Choices;
    EXPECT_TRUE(
        std::ranges::none_of(offered, [](const DeviceChoices::Choice& choice) { return choice.Typed == u"1"; }));
    EXPECT_TRUE(std::ranges::any_of(offered, [](const DeviceChoices::Choice& choice) { return choice.Typed == u"2"; }));
    // While a question is written in the editor, the preview, the list and the hint are not on show: no key marks,
    // steps or turns the navigation where the teacher could not see it, and Back and Next do not leave the question
    // being written.
    Click(window, u"cmdQuestMenu4"_qs);
    ASSERT_TRUE(window.Editor()->isVisible());
    for (const ResponderKey key :
         {ResponderKey::Key3, ResponderKey::LowerRight, ResponderKey::Right, ResponderKey::Left}) {
        LastSaid() = window.TakePress({.Keypad = 0, .Key = key});
        EXPECT_EQ(LastSaid()->Reason(), u"the question editor is open; the remote works the selection once it closes")
            << static_cast<int>(key);
    }
    EXPECT_FALSE(state_.RemoteNavigation);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible() && window.Editor()->isVisible()) << "the question being written stays";
    EXPECT_TRUE(window.ChoicesForDevice().Choices.empty());
    Click(*window.Editor(), u"cmdCancelEdit"_qs);

    // Up and down never reach the focused control; a catalog box takes Esc from Back.
    QTest::keyClick(&window, Qt::Key_Up);
    window.OpenCatalogEntry(3);
    auto& box = Child<QLineEdit>(window, u"txtEdit"_qs);
    ASSERT_TRUE(box.isVisible());
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible()) << "Esc closed the box, not the window";
}

}  // namespace

namespace {

TEST(ChooserImpromptu, NextHandsBackTheTimelineAndBackNothing) {
    TestInstallation place(kOwnQuestions);
    ColorScheme colors;
    DrivenScheduler time;
    WindowStack windows;
    const ChooserCalls calls{.ScreenSize = [] { return QSize(1024, 768); }, .Windows = &windows};
    ExpectModal(u"frmSelect"_qs, [](QWidget& window) {
        auto& chooser = dynamic_cast<QuestionSelectionWindow&>(window);
        EXPECT_FALSE(Child<QWidget>(window, u"cmdBack"_qs).isVisible());
        EXPECT_FALSE(Child<QWidget>(window, u"cmdQuestMenu3"_qs).isVisible());
        chooser.Bank().JumpToQuestion(QuestionId(102));
        for (const QString& toggle : {u"btnCorrectOff"_qs, u"btnCorrectOn"_qs})
            EXPECT_FALSE(Child<QWidget>(window, toggle).isVisible()) << "the class never sees the answer marked";
        EXPECT_FALSE(chooser.Bank().Preview().CorrectShown());
        chooser.ClickTimeline(1);
        Click(window, u"cmdQuestMenu2"_qs);
        QCoreApplication::processEvents();
    });
    const std::vector<PlayQuestion> chosen =
        QuestionSelectionWindow::ChooseForImpromptu(place.Course(), colors, time, 0, calls);
    ASSERT_EQ(chosen.size(), 1u);

    ExpectModal(u"frmSelect"_qs, [](QWidget& window) {
        auto& chooser = dynamic_cast<QuestionSelectionWindow&>(window);
        chooser.ClickTimeline(1);
        LastSaid() = chooser.TakePress({.Keypad = 0, .Key = ResponderKey::Left});
        QCoreApplication::processEvents();
    });
    EXPECT_TRUE(QuestionSelectionWindow::ChooseForImpromptu(place.Course(), colors, time, 0, calls).empty());

    // Over the activity bar, whose style sheet names only itself, the tree's chosen row keeps its light colour, on
    // which its blue text reads.
    QWidget bar;
    bar.setObjectName(u"frmActivityBar"_qs);
    bar.setStyleSheet(u"#frmActivityBar { background: #000040; } #frmActivityBar > QLabel { color: white; }"_qs);
    ShowWindow(bar);
    ExpectModal(u"frmSelect"_qs, [](QWidget& window) {
        auto& chooser = dynamic_cast<QuestionSelectionWindow&>(window);
        chooser.Bank().JumpToQuestion(QuestionId(102));
        QCoreApplication::processEvents();
        Screenshot(window, u"quovlet-impromptu-over-the-bar"_qs);
        auto& list = Child<CategoryList>(window, u"tlstStandards"_qs);
        const QModelIndex chosen = list.currentIndex();
        ASSERT_TRUE(chosen.isValid());
        const QRect row = list.visualRect(chosen);
        const QColor ground = list.viewport()->grab().toImage().pixelColor(row.right() - 4, row.center().y());
        const QColor light = TreeBackColor(1).darker(110);
        EXPECT_LE(std::abs(ground.red() - light.red()) + std::abs(ground.green() - light.green()) +
                      std::abs(ground.blue() - light.blue()),
                  8)
            << ground.name().toStdString();
        LastSaid() = chooser.TakePress({.Keypad = 0, .Key = ResponderKey::Left});
        QCoreApplication::processEvents();
    });
    (void)QuestionSelectionWindow::ChooseForImpromptu(place.Course(), colors, time, 0, calls, &bar);
}

}  // namespace

namespace {

TEST(ChooserKeys, DigitsPickThePlacesOfTheCurrentColumnAndCancelKeepsTheAnswerLimit) {
    TestInstallation place(kOwnQuestions);
    ColorScheme colors;
    DrivenScheduler time;
    Game board(ActivityKind::TeamBoard);
    {
        GameEdit edit = board.Edit(GamePart::Content);
        edit->AsBoard()->Columns[0].Topic = {1, 2};
        edit->AsBoard()->Columns[0].Title = u"Matter"_qs;
    }
    ChooserState state(board);
    WindowStack windows;
    QuestionSelectionWindow window(state, place.Course(), colors, time, 0, {.Windows = &windows});
    window.FitTo({1024, 768});
    ShowWindow(window);
    window.Prepare();
    PlayQuestion shown;
    shown.Id = QuestionId(102);
    state.Show(shown);
    QTest::keyClick(&Child<QWidget>(window, u"cmdQuestMenu2"_qs), Qt::Key_3);
    EXPECT_EQ(state.Slot({1, 3}).Question.Id, QuestionId(102)) << "the digit 3 chose the 300 place";

    Game poll(ActivityKind::Poll);
    poll.SetOption(Opt::MaxAnswerChoices, OptionValue::Integer(3));
    ChooserState pollState(poll);
    QuestionSelectionWindow list(pollState, place.Course(), colors, time, 0, {.Windows = &windows});
    list.Prepare();
    ExpectModal(u"frmInputBox"_qs, [](QWidget& box) {
        for (QPushButton* button : box.findChildren<QPushButton*>()) {
            if (button->text().remove(u'&') == u"Cancel"_qs)
                return button->click();
        }
    });
    list.SetMaximumAnswers();
    EXPECT_EQ(poll.Option(Opt::MaxAnswerChoices).ToInt(), 3) << "Cancel leaves the limit";
}

}  // namespace
