#include "game/chooser/ui/question_selection_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>

#include <stdexcept>

#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "game/chooser/chooser_state.h"
#include "game/chooser/question_kinds.h"
#include "game/chooser/ui/activity_printing.h"
#include "game/chooser/ui/autofill_progress.h"
#include "game/chooser/ui/bank_browsing.h"
#include "game/chooser/ui/board_grid.h"
#include "game/chooser/ui/browse_panel.h"
#include "game/chooser/ui/bulk_fill_commands.h"
#include "game/chooser/ui/chooser_pictures.h"
#include "game/chooser/ui/placed_tooltip.h"
#include "game/chooser/ui/question_editor_panel.h"
#include "game/chooser/ui/question_preview.h"
#include "game/chooser/ui/selection_drag_kinds.h"
#include "game/chooser/ui/timeline_panel.h"
#include "game/look/color_scheme.h"
#include "game/look/ui/trash_can.h"
#include "game/model/game.h"
#include "game/play/ui/room_beside.h"
#include "platform/system/random_source.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/manual_drag.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/ui/dialog_presses.h"
#include "responders/ui/logged_clicks.h"
#include "trees/classifications.h"
#include "trees/node_questions.h"
#include "trees/tree_preferences.h"
#include "trees/ui/category_list.h"
#include "trees/ui/family_tree.h"
#include "trees/ui/prefix_window.h"

namespace {

constexpr QSize kNeededScreen(1024, 768);
/// The window's own size, on the least screen it needs.
constexpr QSize kDesignSize(1016, 745);
/// What a window manager's frame and a panel of the desktop may take around the window.
constexpr QSize kRoomAround(40, 60);
constexpr int kPaperTestFontSize = 10;
const QString kBreak = u"\r\n"_qs;
// Printing names a teacher; with none signed on, nobody.
const SignedOnUser kNobody{};

QPushButton* MenuButton(const QString& name, const QString& caption, const QString& icon, std::function<void()> run) {
    QPushButton* button = MakeButton(name, caption, icon, std::move(run));
    SetScaledMinimumSize(*button, {0, 40});
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

/// The window stack that the chooser and the windows it opens run on, which its callers must give.
WindowStack& StackOf(const ChooserCalls& calls) {
    if (!calls.Windows)
        throw std::invalid_argument("the question chooser runs on the program's window stack, and none was given");
    return *calls.Windows;
}

}  // namespace

QuestionSelectionWindow::QuestionSelectionWindow(ChooserState& state, const OpenCourse& course,
                                                 const ColorScheme& colors, Scheduler& time, int teacherKeypad,
                                                 ChooserCalls calls, QWidget* parent)
    : QDialog(parent),
      state_(state),
      course_(course),
      colors_(colors),
      teacherKeypad_(teacherKeypad),
      calls_(std::move(calls)),
      kinds_(KindsFor(state.Activity().Kind())),
      trees_(std::make_unique<TreePreferences>(ReadTreePreferences(course))),
      random_(std::make_unique<RandomSource>()),
      drags_(new ManualDrag(this)),
      views_(new QStackedWidget(this)),
      catalogBox_(new QLineEdit(this)) {
    NameWindow(this, u"frmSelect"_qs, u"Quovlet! Question Selection"_qs);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    checks_ = {.IsUnder = [this](QuestionId question,
                                 StandardKey node) { return IsQuestionUnderNode(course_, question, node); },
               .Use = [this](QuestionId question) { return CheckQuestionIdForGame(course_.Bank(), question, kinds_); }};

    browsing_ = new BankBrowsing({.Course = course_,
                                  .Trees = *trees_,
                                  .State = state_,
                                  .Sound = calls_.Sound,
                                  .SpeechProblem = calls_.SpeechProblem},
                                 this);
    printing_ = std::make_unique<ActivityPrinting>(
        ActivityPrintContext{.Course = course_,
                             .User = calls_.User ? *calls_.User : kNobody,
                             .State = state_,
                             .Random = *random_,
                             .Windows = StackOf(calls_),
                             .TeacherKeypad = teacherKeypad_,
                             .RemoveInvalidQuestions = {},
                             .CheckVersionCounts = [this] { return !IsTimelineTest() || CheckVersionCounts(); },
                             .ActivityName = calls_.ActivityName});
    bulk_ = std::make_unique<BulkFillCommands>(
        BulkFillContext{.Course = course_,
                        .Trees = *trees_,
                        .State = state_,
                        .Browse = browsing_->Browse(),
                        .Random = *random_,
                        .OfferAddToAllVersions = [this](int first) { OfferAddToAllVersions(first); },
                        .Windows = StackOf(calls_),
                        .TeacherKeypad = teacherKeypad_,
                        .Remote = calls_.Remote});
    // A paper test shows its questions at the size they print at.
    browsing_->Preview().Panel().SetFixedFontSize(IsTimelineTest() ? kPaperTestFontSize : 0);
    connect(&browsing_->Preview(), &QuestionPreview::AddShownRequested, this, [this] {
        if (!state_.IsBoard())
            ClickTimeline(state_.TimelineCount() + 1);
    });
    connect(&browsing_->Preview(), &QuestionPreview::GenerateRequested, this,
            [this] { (void)bulk_->GenerateQuestions(this); });

    const bool board = state_.IsBoard();
    QWidget* lower = nullptr;
    if (board) {
        std::vector<QWidget*> kindButtons;
        for (QPushButton* button : browsing_->Browse().MakeKindButtons())
            kindButtons.push_back(button);
        // Only the team board plays free-response questions, so only it steps through them. The others' buttons
        // are hidden before the grid holds them: shown, they would stand for a moment as windows of their own.
        if (state_.Activity().Kind() != ActivityKind::TeamBoard) {
            kindButtons[2]->hide();
            kindButtons[3]->hide();
        }
        board_ = new BoardGrid(state_, colors_, time, kindButtons, this);
        connect(board_, &BoardGrid::CategoryClicked, this, &QuestionSelectionWindow::ChooseCategory);
        connect(board_, &BoardGrid::SlotClicked, this, &QuestionSelectionWindow::ClickSlot);
        connect(board_, &BoardGrid::SlotRightClicked, this, &QuestionSelectionWindow::OpenCatalogEntry);
        connect(board_, &BoardGrid::Pressed, this, [this] { EndCatalogEntry(false); });
        lower = board_;
    } else {
        timeline_ = new TimelinePanel(state_, time, IsTimelineTest(),
                                      static_cast<int>(state_.Activity().Options().AnswerLabels()), this);
        connect(timeline_, &TimelinePanel::QuestionClicked, this, &QuestionSelectionWindow::ClickTimeline);
        connect(timeline_, &TimelinePanel::QuestionRightClicked, this, &QuestionSelectionWindow::OpenCatalogEntry);
        connect(timeline_, &TimelinePanel::ArrowClicked, this, &QuestionSelectionWindow::Step);
        connect(timeline_, &TimelinePanel::VersionClicked, this, &QuestionSelectionWindow::ClickVersion);
        connect(timeline_, &TimelinePanel::VersionRightClicked, this, [this](int version) {
            ClickVersion(version);
            ShowMenuAbove(versionMenu_, timeline_->VersionButtons().at(size_t(version - 1)));
        });
        connect(timeline_, &TimelinePanel::OptionsClicked, this,
                [this] { ShowMenuAbove(listMenu_, timeline_->findChild<QWidget*>(u"btnLinearOptions"_qs)); });
        connect(timeline_, &TimelinePanel::Pressed, this, [this] { EndCatalogEntry(false); });
        lower = timeline_;
    }

    // The preview shows the shown question's value on the board itself; the column's title stands above it. Only the
    // heading that is shown is made, as a label placed nowhere would outlive the window.
    QLabel* heading = nullptr;
    if (board) {
        categoryHeading_ = MakeSubheading({}, u"btnDispCat"_qs);
        heading = categoryHeading_;
    } else {
        categoryHint_ = MakeSubheading(u"Select a category from the tree to the right..."_qs, u"lblDispQuest"_qs);
        // It keeps its room when it goes, so that the preview below does not jump.
        QSizePolicy policy = categoryHint_->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        categoryHint_->setSizePolicy(policy);
        heading = categoryHint_;
    }
    QWidget* headings = Row{heading, Stretch{}}.ToWidget();

    BuildMenu();
    QWidget* preview = browsing_->PreviewWidget();
    SetScaledMinimumSize(*preview, {400, 260});
    QWidget* browse = browsing_->BrowseWidget();
    SetScaledMinimumSize(*browse, {210, 0});
    SetScaledMinimumSize(*lower, {0, board ? 200 : 190});
    QWidget* menu =
        Column{Row{newQuestion_, editQuestion_}, Row{save_, print_}, Row{back_, next_}}.Spacing(6).ToWidget();
    menu->setObjectName(u"vseNav"_qs);
    remoteHint_ = new QLabel(this);
    remoteHint_->setObjectName(u"lblRemoteKeys"_qs);
    remoteHint_->setWordWrap(true);
    ShowRemoteHint();
    selection_ = Row{Grow(Column{headings, Grow(preview, 3), lower}.Spacing(6), 3),
                     Column{Grow(browse), prefixes_, menu, remoteHint_}.Spacing(6)}
                     .Spacing(8)
                     .ToWidget(8);
    selection_->setObjectName(u"vseQuestSelection"_qs);
    views_->addWidget(selection_);
    // The mouse's clicks on the rows of the bank's trees are logged as they come, before the questions they show.
    (new LoggedClicks(*this))->WatchRows(*browse);
    if (calls_.User) {
        editor_ = new QuestionEditorPanel(course_, *calls_.User, this, &time);
        editor_->setObjectName(u"vseQuestEditing"_qs);
        editor_->SetWindows(&StackOf(calls_), teacherKeypad_);
        views_->addWidget(editor_);
        connect(editor_, &QuestionEditorPanel::Saved, this, [this](QuestionId id, bool isNew) {
            CloseEditor(id);
            // A question written in the mode for writing questions goes on its list at once; a game or a test keeps
            // the questions the teacher chose for it.
            if (isNew && !state_.IsBoard() && state_.Activity().WritesQuestions)
                ClickTimeline(state_.TimelineCount() + 1);
            browsing_->Browse().UpdateQuestionCount(true);
        });
        // A new question given up leaves the question shown before it was begun, if any, and no word about a
        // category that no one chose.
        connect(editor_, &QuestionEditorPanel::Cancelled, this, [this](QuestionId shown) {
            if (!shown.IsBlank() || !shownBeforeEditor_.IsBlank())
                return CloseEditor(shown.IsBlank() ? shownBeforeEditor_ : shown);
            views_->setCurrentWidget(selection_);
            if (menuBar_)
                menuBar_->hide();
            selection_->setEnabled(true);
            UpdateHeadings();
        });
        connect(editor_, &QuestionEditorPanel::AboutToDelete, this, [this](QuestionId) { state_.Show({}, true); });
        connect(editor_, &QuestionEditorPanel::Deleted, this, [this](QuestionId id) {
            // Only the deleted question leaves the activity: its places, its timeline button, every version.
            state_.RemoveEverywhere(id);
            // The topic shows the first of the questions it still has, not the view of a topic without any.
            BrowsePanel& browse = browsing_->Browse();
            QuestionId next;
            if (const StandardKey node = browse.ViewedNode(); node.Node != 0) {
                for (const QuestionId left : GetNodeQuestionIDs(course_, node, NodeScope::Own, browse.Usable())) {
                    if (left != id) {
                        next = left;
                        break;
                    }
                }
            }
            CloseEditor(next);
            browse.UpdateQuestionCount(true);
        });
    }
    Column{views_}.AttachTo(this, 0);
    if (editor_) {
        // The editor's formatting commands, with their keys, while it is open.
        menuBar_ = new QMenuBar(this);
        menuBar_->setObjectName(u"mnuEditor"_qs);
        menuBar_->addMenu(&editor_->FormattingMenu());
        layout()->setMenuBar(menuBar_);
        menuBar_->hide();
    }
    setMinimumSize(760, 560);

    // The slot menu stands over the window, near the place it was opened for.
    slotMenu_ = Column{
        MakeButton(u"btnAssign"_qs, u"&Assign to this slot"_qs, {},
                   [this] {
                       slotMenu_->hide();
                       selection_->setEnabled(true);
                       const SlotResult result = AssignShownToSlot(state_, checks_, state_.CurrentSlot());
                       if (result.Action == SlotAction::Refused)
                           Say(result.Message);
                   }),
        MakeButton(u"btnView"_qs, u"&View this question"_qs, {},
                   [this] {
                       slotMenu_->hide();
                       selection_->setEnabled(true);
                       ShowSlotQuestion(state_.CurrentSlot());
                   }),
        MakeButton(u"btnQWCancel"_qs, u"Cancel"_qs, {}, [this] {
            slotMenu_->hide();
            selection_->setEnabled(true);
        })}.ToWidget(6);
    slotMenu_->setParent(this);
    slotMenu_->setObjectName(u"vseQWMenu"_qs);
    slotMenu_->setAutoFillBackground(true);
    slotMenu_->hide();
    BuildListMenu();

    catalogBox_->setObjectName(u"txtEdit"_qs);
    catalogBox_->setMaxLength(7);
    catalogBox_->setAlignment(Qt::AlignCenter);
    catalogBox_->setStyleSheet(u"QLineEdit { background: rgb(64,64,64); color: white; border: none; }"_qs);
    QFont boxFont(u"Arial"_qs);
    catalogBox_->setFont(boxFont);
    SetScaledFont(*catalogBox_, 13.5);
    catalogBox_->setAccessibleName(u"Catalog number"_qs);
    catalogBox_->hide();
    catalogBox_->installEventFilter(this);

    connect(&state_, &ChooserState::BoardChanged, this, [this] {
        RefreshBoard();
        UpdateNextButton();
    });
    connect(&state_, &ChooserState::TimelineChanged, this, &QuestionSelectionWindow::RefreshTimeline);
    connect(&state_, &ChooserState::VersionsChanged, this, &QuestionSelectionWindow::RefreshTimeline);
    connect(&state_, &ChooserState::ShownChanged, this, &QuestionSelectionWindow::UpdateHeadings);
    if (board_) {
        progress_ = new AutofillProgress(board_);
        progress_->hide();
    }
    WireDrags();
    tooltip_ = new PlacedTooltip(this);
    for (const auto& [name, below] :
         {std::pair{u"btnCorrectOff"_qs, true}, std::pair{u"btnCorrectOn"_qs, true},
          std::pair{u"btnSpeakerOn"_qs, true}, std::pair{u"btnSpeakerOff"_qs, true}, std::pair{u"btnMCLeft"_qs, false},
          std::pair{u"btnMCRight"_qs, false}, std::pair{u"btnFRLeft"_qs, false}, std::pair{u"btnFRRight"_qs, false},
          std::pair{u"btnBonus0"_qs, false}, std::pair{u"btnBonus1"_qs, false}}) {
        if (auto* button = findChild<QWidget*>(name))
            tooltip_->Attach(button, below);
    }
    qApp->installEventFilter(this);
    // The teacher's remote stands over the window wherever it was left, most often over Back and Next in a corner.
    room_ = new RoomBeside(*this, [this] { MakeRoom(); });
    room_->Follow(calls_.Remote);
}

ChooserBrowsing& QuestionSelectionWindow::Browsing() const {
    return *browsing_;
}

QuestionSelectionWindow::~QuestionSelectionWindow() {
    qApp->removeEventFilter(this);
}

bool QuestionSelectionWindow::FitsScreen(QSize screen) {
    return screen.width() >= kNeededScreen.width() && screen.height() >= kNeededScreen.height();
}

QString QuestionSelectionWindow::ScreenTooSmallText() {
    return u"Your display resolution must be at least %1x%2 to use the 'Choose ?'s Manually' screen.  The Quovlet! "
           "was unable to automatically adjust your display resolution."_qs.arg(kNeededScreen.width())
               .arg(kNeededScreen.height()) +
           kBreak + kBreak +
           u"You may either increase your display resolution or if you are creating a new game, use the 'Fill "
           "Randomly!' option instead to randomly select questions that fit your categories."_qs;
}

std::vector<PlayQuestion> QuestionSelectionWindow::ChooseForImpromptu(const OpenCourse& course,
                                                                      const ColorScheme& colors, Scheduler& time,
                                                                      int teacherKeypad, ChooserCalls calls,
                                                                      QWidget* parent) {
    Game poll(ActivityKind::Poll);
    ChooserState state(poll);
    // Nothing is written or kept: the questions go straight into play.
    calls.Save = {};
    calls.User = nullptr;
    QuestionSelectionWindow window(state, course, colors, time, teacherKeypad, std::move(calls), parent);
    for (QWidget* button :
         {window.newQuestion_, window.editQuestion_, window.save_, window.print_, window.prefixes_, window.back_})
        button->hide();
    // The class may be watching: the correct answer is never shown.
    window.browsing_->Preview().WithdrawCorrectToggle();
    (void)window.Run(Screen::Play);
    // Only Next stores the timeline; after Back the version is empty.
    return poll.State().AsSequence()->Versions.front().Entries;
}

Screen QuestionSelectionWindow::Run(Screen back) {
    backState_ = back;
    result_ = back;
    const QSize screen = calls_.ScreenSize ? calls_.ScreenSize() : QGuiApplication::primaryScreen()->geometry().size();
    if (!FitsScreen(screen)) {
        // The caller's own screen stays, so that the teacher can take another way on.
        MessageBox(parentWidget(), ScreenTooSmallText(), Icon::Exclamation);
        return back;
    }
    FitTo(screen);
    Prepare();
    StackOf(calls_).Run(*this, WindowStack::Beneath::Hide);
    return result_;
}

void QuestionSelectionWindow::FitTo(QSize screen) {
    // The teacher may fill the activity on the class's screen: on one larger than the window needs, it grows as the
    // pages do, its text, buttons and spaces with it, as far as the screen has room.
    if (!scaled_) {
        scaled_ = true;
        ScaleOwnFonts(*this);
        ScaleForScreen(*this, screen, kNeededScreen);
    }
    // A screen with room to spare shows the window at its own size, or as much larger; one just large enough gives it
    // all.
    const bool roomy = screen.width() > kNeededScreen.width() || screen.height() > kNeededScreen.height();
    if (roomy) {
        QSize size = kDesignSize * PageScaleOf(*this);
        if (PageScaleOf(*this) > 1) {
            // On the screen it stands on, what the desktop's panels leave free.
            const QScreen* shown = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
            QSize room = screen - kRoomAround;
            if (shown && shown->geometry().size() == screen)
                room = room.boundedTo(shown->availableGeometry().size() - kRoomAround);
            size = size.boundedTo(room);
        }
        resize(size.expandedTo(minimumSizeHint()));
        CenterWindow(this);
        StandBesideRemote();
    } else {
        resize(screen);
        setWindowState(Qt::WindowMaximized);
    }
}

void QuestionSelectionWindow::StandBesideRemote() {
    const QScreen* shown = screen();
    if (!calls_.Remote || !shown)
        return;
    // The frame is not known before the window shows: it is taken to be the room kept around the window.
    const QRect frame = geometry().adjusted(-kRoomAround.width() / 2, -kRoomAround.height() / 2,
                                            kRoomAround.width() / 2, kRoomAround.height() / 2);
    const QRect area = shown->availableGeometry();
    const QRect room = calls_.Remote->RoomBesideIn(area);
    if (room == area || !calls_.Remote->frameGeometry().intersects(frame))
        return;
    // Too narrow for the views, the window stays where it is, and they make room for the remote within it.
    const int narrowed = std::min(width(), room.width() - kRoomAround.width());
    if (narrowed < minimumSizeHint().width())
        return;
    resize(narrowed, height());
    move(room.left() + (room.width() - narrowed) / 2, y());
}

void QuestionSelectionWindow::Prepare() {
    state_.Restart();
    RefreshBoard();
    RefreshTimeline();
    UpdateNextButton();
    if (state_.IsBoard()) {
        ChooseCategory(1);
    } else if (state_.TimelineCount() > 0) {
        // A sequence opens on its first question.
        ClickTimeline(1);
    }
    state_.MarkSaved();
    // The keyboard starts in the bank's tree, which the heading asks the teacher to choose from: the first Enter or
    // arrow walks it, and toggles nothing in the preview.
    browsing_->Browse().CurrentTree().List().setFocus(Qt::OtherFocusReason);
    if (state_.Activity().WritesQuestions)
        OpenEditor(false);
}

Screen QuestionSelectionWindow::Result() const {
    return result_;
}

void QuestionSelectionWindow::BuildMenu() {
    newQuestion_ =
        MenuButton(u"cmdQuestMenu4"_qs, u"New &Question"_qs, u"document-new"_qs, [this] { OpenEditor(false); });
    editQuestion_ =
        MenuButton(u"cmdQuestMenu5"_qs, u"&Edit Question"_qs, u"document-edit"_qs, [this] { OpenEditor(true); });
    if (!calls_.User) {
        DisableBecause(newQuestion_, u"Sign on to write questions."_qs);
        DisableBecause(editQuestion_, u"Sign on to write questions."_qs);
    }
    save_ = MenuButton(u"cmdQuestMenu3"_qs, u"&Save"_qs, u"document-save"_qs, [this] { SaveActivity(); });
    if (!calls_.Save)
        DisableAsNotBuilt(save_);
    print_ = MenuButton(u"btnPrint"_qs, u"&Print"_qs, u"document-print"_qs, [this] { printing_->PrintAll(this); });
    prefixes_ = MakeButton(u"cmdSetPrintPrefix"_qs, u"Set Print Pre&fix"_qs, {}, [this] {
        PrefixWindow& window = PrefixWindow::ShowFor(course_, *this);
        // On the game's stack it stands above this window, which waits for it.
        if (WindowStack::IsRunning(*this) && !WindowStack::IsRunning(window))
            RunWithTeacherPresses(window, StackOf(calls_), teacherKeypad_);
    });
    prefixes_->setToolTip(u"Mark the outline numbers of a state standards tree for printing."_qs);
    if (!calls_.User)
        DisableBecause(prefixes_, u"Sign on to change the standards."_qs);
    back_ = MenuButton(u"cmdBack"_qs, u"&Back"_qs, u"go-previous"_qs, [this] { Back(); });
    next_ = MenuButton(u"cmdQuestMenu2"_qs, u"&Next"_qs, u"go-next"_qs, [this] { Next(); });
    next_->setDefault(false);
    next_->setAutoDefault(false);
}

void QuestionSelectionWindow::BuildListMenu() {
    auto close = [this] {
        listMenu_->hide();
        selection_->setEnabled(true);
    };
    QPushButton* scramble = MakeButton(u"btnScramble"_qs, u"Scramble Questions"_qs, {}, [this, close] {
        state_.StoreListInVersion();
        if (state_.TimelineCount() == 0)
            return MessageBox(this, u"Please select some questions first"_qs, Icon::Critical);
        if (calls_.TestVersions && calls_.TestVersions(this, state_.CurrentVersion(), state_.VersionCount() > 1)) {
            state_.ReloadTimeline();
        }
        close();
        state_.Show({}, true);
        if (state_.TimelineCount() > 0)
            ClickTimeline(1);
    });
    if (!calls_.TestVersions)
        DisableAsNotBuilt(scramble);
    QPushButton* most = MakeButton(u"btnSetNumAnswers"_qs, u"Set Maximum Answers"_qs, {}, [this, close] {
        close();
        SetMaximumAnswers();
    });
    QPushButton* cancel = MakeButton(u"btnLinearCancel"_qs, u"Cancel"_qs, {}, close);
    QPushButton* printMade = printing_->MakeUserMadePrintButton(
        this, [this] { return browsing_->Browse().CurrentTree().CurrentTreeID(); }, close);
    const std::vector<QPushButton*> fills = bulk_->MakeMenuButtons(this, close);
    QPushButton* addAll = fills.at(0);
    QPushButton* addRandom = fills.at(1);
    QPushButton* random = fills.at(2);
    listMenu_ = Card(u"Timeline options"_qs,
                     Column{scramble, Divider(), printMade, addAll, addRandom, Divider(), most, random, cancel});
    listMenu_->setParent(this);
    listMenu_->setObjectName(u"vseLinearMenu"_qs);
    SetScaledMinimumSize(*listMenu_, {220, 0});
    listMenu_->adjustSize();
    listMenu_->hide();

    auto closeVersions = [this] {
        versionMenu_->hide();
        selection_->setEnabled(true);
    };
    versionMenu_ = Card(
        u"Version"_qs,
        Column{MakeButton(u"btnScrambleVersion"_qs, u"Scramble this Version"_qs, {},
                          [this, closeVersions] {
                              closeVersions();
                              state_.StoreListInVersion();
                              if (state_.TimelineCount() == 0)
                                  return MessageBox(this, u"Please select some questions first"_qs, Icon::Critical);
                              if (calls_.TestVersions && calls_.TestVersions(this, state_.CurrentVersion(), false))
                                  state_.ReloadTimeline();
                              if (state_.TimelineCount() > 0)
                                  ClickTimeline(1);
                          }),
               printing_->MakeVersionPrintButton(
                   this, [this] { return state_.CurrentVersion(); }, closeVersions),
               MakeButton(u"btnVersionMenuCancel"_qs, u"Cancel"_qs, {}, closeVersions)});
    versionMenu_->setParent(this);
    versionMenu_->setObjectName(u"vseVersionMenu"_qs);
    versionMenu_->adjustSize();
    versionMenu_->hide();
}

bool QuestionSelectionWindow::IsTimelineTest() const {
    return state_.Activity().Kind() == ActivityKind::Timeline;
}

void QuestionSelectionWindow::Say(const QString& text, const QString& title) {
    MessageBox(this, text, Icon::Exclamation, title);
}

bool QuestionSelectionWindow::PreviewIsBlank() const {
    return browsing_->PreviewIsBlank();
}

// ---- The bottom menu

void QuestionSelectionWindow::Step(int direction) {
    if (PreviewIsBlank())
        return;
    browsing_->Step(direction < 0 ? TreeDirection::Backward : TreeDirection::Forward);
}

void QuestionSelectionWindow::SaveActivity() {
    if (!calls_.Save)
        return;
    if (!state_.IsBoard()) {
        state_.StoreListInVersion();
        if (IsTimelineTest() && !CheckVersionCounts())
            return;
    }
    if (calls_.Save(this))
        state_.MarkSaved();
}

void QuestionSelectionWindow::Next() {
    EndCatalogEntry(false);
    // Writing questions has no game to go on to.
    if (state_.Activity().WritesQuestions)
        return Finish(Screen::Selection);
    if (state_.IsBoard()) {
        if (!state_.BoardComplete())
            return AutoFill();
        printing_->OfferDictationPrint(this);
        return Finish(calls_.EditingSavedActivity ? Screen::Selection : Screen::SetUp);
    }
    if (state_.TimelineCount() == 0)
        return MessageBox(this,
                          u"You must select at least one question in order to save or run this linear activity."_qs);
    state_.StoreListInVersion();
    if (IsTimelineTest() && !CheckVersionCounts())
        return;
    printing_->OfferDictationPrint(this);
    Finish(calls_.EditingSavedActivity ? Screen::Selection : Screen::SetUp);
}

void QuestionSelectionWindow::Back() {
    // Back leaves the activity behind: what was chosen and not kept is asked about before it is dropped.
    if (state_.HasChanges() && calls_.Save && !state_.Activity().WritesQuestions) {
        const Reply reply = MessageBox(this,
                                       u"Would you like to save this activity before going back?  The questions "
                                       "chosen for it are not kept otherwise."_qs,
                                       Buttons::YesNoCancel, Icon::Question, u"Quovlet!"_qs);
        if (reply == Reply::Cancel || reply == Reply::None)
            return;
        if (reply == Reply::Yes) {
            SaveActivity();
            if (state_.HasChanges())
                return;
        }
    }
    Finish(backState_);
}

void QuestionSelectionWindow::Finish(Screen next) {
    result_ = next;
    // Closed from the event loop, so that the click that asked for it has finished.
    QMetaObject::invokeMethod(
        this, [this] { done(QDialog::Accepted); }, Qt::QueuedConnection);
}

void QuestionSelectionWindow::MakeRoom() {
    if (!room_)
        return;
    auto [left, room] = room_->Free(rect());
    // Narrower than its views can be, the window would cut their buttons: it keeps all of itself then.
    if (room < views_->minimumSizeHint().width()) {
        left = 0;
        room = width();
    }
    layout()->setContentsMargins(left, 0, width() - left - room, 0);
}

void QuestionSelectionWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    MakeRoom();
}

void QuestionSelectionWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    MakeRoom();
}

void QuestionSelectionWindow::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    MakeRoom();
}

void QuestionSelectionWindow::reject() {
    // Esc is the Back button, unless a catalog number is being typed.
    if (catalogTarget_ != -1)
        return EndCatalogEntry(false);
    Back();
}

// ---- The editor

void QuestionSelectionWindow::OpenEditor(bool existing) {
    if (!editor_ || views_->currentWidget() != selection_)
        return;
    if (existing) {
        if (PreviewIsBlank())
            return;
        const std::optional<Question> question = course_.Bank().Find(state_.Shown().Id);
        if (!question)
            return;
        if (question->HasAnswerPictures() && !question->Description.Picture.IsBlank())
            return MessageBox(this, u"This question can not be edited in the Quovlet!"_qs, Icon::Exclamation);
        if (!editor_->OpenQuestion(question->Id))
            return;
    } else {
        editor_->StartNewQuestion();
    }
    shownBeforeEditor_ = state_.Shown().Id;
    slotMenu_->hide();
    listMenu_->hide();
    versionMenu_->hide();
    views_->setCurrentWidget(editor_);
    menuBar_->show();
}

void QuestionSelectionWindow::CloseEditor(QuestionId show) {
    views_->setCurrentWidget(selection_);
    if (menuBar_)
        menuBar_->hide();
    selection_->setEnabled(true);
    PlayQuestion question;
    question.Id = show;
    if (const int position = state_.TimelinePosition(show))
        question = state_.Timeline()[size_t(position - 1)];
    if (!show.IsBlank())
        browsing_->JumpToQuestion(show);
    state_.Show(question, true);
    UpdateHeadings();
}

void QuestionSelectionWindow::OfferAddToAllVersions(int first) {
    if (!IsTimelineTest() || state_.VersionCount() < 2)
        return;
    const QString version = QString::number(state_.CurrentVersion());
    const int answer = CustomMessageBox(
        this, {.Text = u"Would you like to add these questions to all versions or just version "_qs + version + u"?"_qs,
               .Title = u"Quovlet!"_qs,
               .Symbol = Icon::Question,
               .Captions = {u"Add to All Versions"_qs, u"Add to Version "_qs + version + u" only"_qs},
               .DefaultButton = 1,
               .EscapeButton = 1});
    if (answer == 1)
        state_.AddToAllVersions(first);
}
