#include "game/library/ui/activity_selection_page.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include "common/debug_log.h"
#include "game/flow/game_workspace.h"
#include "game/flow/ui/screen_host.h"
#include "game/model/game.h"
#include "game/storage/session_store.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "responders/responder_hub.h"
#include "responders/ui/logged_clicks.h"

namespace {

/// How far the page's content keeps from its edges, and from a window over it.
constexpr int kMargin = 18;

/// The title's band across the top of a tile.
QRectF TitleBand(const QFont& title, QSizeF size) {
    const QRectF box = QRectF(QPointF(), size).adjusted(2, 2, -2, -2);
    return {box.left() + 14, box.top() + 8, box.width() - 28, QFontMetrics(title).height() + 4.0};
}

QFont TitleFont(const QFont& font) {
    QFont title = font;
    title.setPointSizeF(font.pointSizeF() * 1.6);
    title.setBold(true);
    return title;
}

}  // namespace

ActivityTileText TileTextPlace(const QFont& font, QSizeF size) {
    const QRectF band = TitleBand(TitleFont(font), size);
    // The explanation is read from the back of the room, as the title is.
    QFont text = font;
    text.setPointSizeF(font.pointSizeF() * 1.3);
    return {text, QRectF(band.left(), band.bottom() + 4, band.width(), size.height() - 2 - band.bottom() - 10)};
}

/// One tile: its title large on a band, the explanation under it; drawn lighter with a glowing band when marked.
class ActivityTileButton : public QWidget {
public:
    /// `mark` marks the tile of that index, `doubleClicked` goes on from it.
    ActivityTileButton(int index, const LoggedClicks& clicks, std::function<void(int)> mark,
                       std::function<void(int)> doubleClicked)
        : index_(index), clicks_(&clicks), mark_(std::move(mark)), doubleClicked_(std::move(doubleClicked)) {
        setObjectName(u"picOpt%1"_qs.arg(index));
        // Room for the title and two lines of explanation.
        SetScaledMinimumSize(*this, {420, 96});
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        setCursor(Qt::PointingHandCursor);
    }

    void Show(const ActivityTile& tile, bool marked) {
        tile_ = tile;
        marked_ = marked;
        setAccessibleName(tile.Title);
        setToolTip(tile.Explanation);
        update();
    }
    [[nodiscard]] bool IsMarked() const { return marked_; }
    [[nodiscard]] const QString& Title() const { return tile_.Title; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        const QColor body = marked_ ? QColor(0x6a, 0x3d, 0xb8) : QColor(0x3b, 0x1f, 0x73);
        painter.setPen(QPen(marked_ ? QColor(0xff, 0xe0, 0x70) : QColor(0x9a, 0x84, 0xd0), marked_ ? 4 : 2));
        painter.setBrush(body);
        painter.drawRoundedRect(box, 12, 12);
        const QFont title = TitleFont(font());
        const QFontMetrics titleMetrics(title);
        const QRectF band = TitleBand(title, size());
        painter.setFont(title);
        painter.setPen(marked_ ? QColor(0xff, 0xf2, 0xa8) : Qt::white);
        painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter,
                         titleMetrics.elidedText(tile_.Title, Qt::ElideRight, int(band.width())));
        const ActivityTileText text = TileTextPlace(font(), size());
        painter.setFont(text.Font);
        painter.setPen(QColor(0xe8, 0xe0, 0xff));
        painter.drawText(text.Room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, tile_.Explanation);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        clicks_->Log(u"a click on "_qs + objectName());
        mark_(index_);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            doubleClicked_(index_);
    }

private:
    int index_;
    const LoggedClicks* clicks_;
    std::function<void(int)> mark_;
    std::function<void(int)> doubleClicked_;
    ActivityTile tile_;
    bool marked_ = false;
};

ActivitySelectionPage::ActivitySelectionPage(GameWorkspace& workspace, ActivityMenu& menu, ActivitySelectionCalls calls)
    : workspace_(workspace), menu_(menu), calls_(std::move(calls)) {
    setObjectName(u"frmActivitySelection"_qs);
    // The next screen comes from the event loop: until then the page is on its way out.
    if (calls_.Next)
        calls_.Next = [this, next = std::move(calls_.Next)](Screen screen) {
            leaving_ = true;
            next(screen);
        };
    // Neither the tiles nor the buttons take the focus, so the page holds it for the keyboard's arrows and Enter.
    setFocusPolicy(Qt::StrongFocus);
    ScaleWithSize(*this);
    const OpenCourse* course = workspace_.Course();
    setWindowTitle(u"Quovlet! "_qs + (course ? course->Name() : QString()) + u" - Select an Activity"_qs);
    heading_ = MakeHeading({}, u"picTitle"_qs);
    SetScaledFont(*heading_, 26);
    heading_->setForegroundRole(QPalette::BrightText);
    heading_->setAlignment(Qt::AlignHCenter);
    // Beside the teacher's on-screen remote a long heading takes two lines rather than run under it.
    heading_->setWordWrap(true);

    // The keys are logged by the hub that gives them; the mouse's clicks as they come.
    clicks_ = new LoggedClicks(*this);
    Column tiles;
    for (int i = 0; i < 4; ++i) {
        auto* tile = new ActivityTileButton(
            i, *clicks_,
            [this](int index) {
                menu_.Mark(index);
                ShowPage();
            },
            [this](int index) { DoubleClickTile(index); });
        tiles_.push_back(tile);
        tiles.Add(tile);
    }
    QWidget* tileColumn = tiles.Spacing(8).ToWidget(0);
    SetScaledMaximumSize(*tileColumn, {720, 0});

    QPushButton* back = MakeScreenButton(u"btnBack"_qs, u"&Back"_qs, u"go-previous"_qs,
                                         [this] { ClickWayOn(u"btnBack"_qs, &ActivitySelectionPage::PressBack); });
    QPushButton* mainMenu = MakeScreenButton(u"btnMainMenu"_qs, u"&Main Menu"_qs, u"go-home"_qs,
                                             clicks_->Logging(u"btnMainMenu"_qs, [this] { MainMenu(); }));
    QPushButton* next = MakeScreenButton(u"btnNext"_qs, u"&Next"_qs, u"go-next"_qs,
                                         [this] { ClickWayOn(u"btnNext"_qs, &ActivitySelectionPage::PressNext); });
    for (QPushButton* button : {back, mainMenu, next}) {
        button->setFocusPolicy(Qt::NoFocus);
        clicks_->Watch(*button);
    }

    Column{Stretch{}, heading_,
           Space{10}, Aligned(tileColumn, Qt::AlignHCenter),
           Space{14}, Row{Stretch{}, back, mainMenu, next, Stretch{}}.Spacing(12),
           Stretch{}}
        .AttachTo(this, kMargin);
    ShowPage();
}

void ActivitySelectionPage::KeepToRoom(FreeRoom free) {
    free_ = std::move(free);
    LayOut();
}

void ActivitySelectionPage::LayOut() {
    const auto [left, room] = free_ ? free_(rect()) : std::pair(0, width());
    layout()->setContentsMargins(kMargin + left, kMargin, kMargin + width() - left - room, kMargin);
}

void ActivitySelectionPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void ActivitySelectionPage::ShowPage() {
    const ActivityPage& page = menu_.Page();
    // Another page of tiles is another moment: a press made before it showed was meant for the page before.
    if (heading_->text() != page.Heading)
        ++moment_;
    heading_->setText(page.Heading);
    for (size_t i = 0; i < tiles_.size(); ++i) {
        const bool shown = i < page.Tiles.size();
        if (shown)
            tiles_[i]->Show(page.Tiles[i], static_cast<int>(i) == menu_.Marked());
        tiles_[i]->setVisible(shown);
    }
    const int marked = menu_.Marked();
    WriteDebugLog(u"Activity menu: %1 at %2"_qs.arg(
        page.Heading, marked >= 0 && marked < int(page.Tiles.size()) ? page.Tiles[size_t(marked)].Title : QString()));
}

PressResult ActivitySelectionPage::TakePress(const AnswerPress& press) {
    if (!IsTeachersPress(press, workspace_.Responders.TeacherKeypad()))
        return PressResult::Refused(u"a student's key, where only the teacher's counts"_qs);
    if (leaving_)
        return PressResult::Refused(u"the page is giving way to the next screen"_qs);
    switch (press.Key) {
        case ResponderKey::Up:
        case ResponderKey::Down:
        case ResponderKey::Left:
        case ResponderKey::Enter:
        case ResponderKey::Right: break;
        default: return PressResult::Refused(u"a key this page does not use"_qs);
    }
    TeacherKey(press.Key);
    return PressResult::Acted();
}

void ActivitySelectionPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

void ActivitySelectionPage::TeacherKey(ResponderKey key) {
    switch (key) {
        case ResponderKey::Up: menu_.MoveMarker(-1); return ShowPage();
        case ResponderKey::Down: menu_.MoveMarker(1); return ShowPage();
        case ResponderKey::Left: return PressBack();
        case ResponderKey::Enter:
        case ResponderKey::Right: return PressNext();
        default: return;
    }
}

void ActivitySelectionPage::ClickWayOn(const QString& button, void (ActivitySelectionPage::*go)()) {
    const QString click = clicks_->ClickOf(button);
    const quint32 now = workspace_.Responders.PressTime();
    // The button stands where it stood on the page before: clicked twice, or its Alt key typed twice, as quickly as
    // the hub takes a key pressed twice, the second was meant for the page that the first one left.
    if (clickTurn_ && clickTurn_->Button == button && clickTurn_->Moment == moment_ && now >= clickTurn_->At &&
        now - clickTurn_->At < ResponderHub::kTurnRepeatMilliseconds) {
        return ResponderHub::LogOutcome(
            click, objectName(),
            PressResult::Refused(
                u"it came %1 ms after the same button turned the page, too soon to be meant for "
                u"the page it shows now: it was meant for the page before"_qs.arg(now - clickTurn_->At)));
    }
    ResponderHub::LogOutcome(click, objectName(), PressResult::Acted());
    const int before = moment_;
    // What the click opens may stand over the page, which another screen chosen meanwhile may replace.
    const QPointer<ActivitySelectionPage> alive = this;
    (this->*go)();
    if (alive && moment_ != before)
        clickTurn_ = ClickTurn{button, now, moment_};
}

void ActivitySelectionPage::DoubleClickTile(int index) {
    const QString click = u"a double-click on "_qs + tiles_.at(static_cast<size_t>(index))->objectName();
    const quint32 now = workspace_.Responders.PressTime();
    // A double click on Next or Back turns the page with its first click, and its second lands on the tile that now
    // stands where the button stood.
    if (clickTurn_ && clickTurn_->Moment == moment_ && now >= clickTurn_->At &&
        now - clickTurn_->At < static_cast<quint32>(QApplication::doubleClickInterval())) {
        return ResponderHub::LogOutcome(
            click, objectName(),
            PressResult::Refused(u"it is the second click of a double click on %1, which turned the page: it was "
                                 u"meant for the page before"_qs.arg(clickTurn_->Button)));
    }
    clicks_->Log(click);
    // Its press has marked the tile, but for a double-click that comes alone, as a touch board may give it: the tile
    // clicked is the one that goes on.
    if (menu_.Marked() != index) {
        menu_.Mark(index);
        ShowPage();
    }
    PressNext();
}

void ActivitySelectionPage::PressBack() {
    if (!menu_.Back())
        return calls_.Next(Screen::MainMenu);
    ShowPage();
}

void ActivitySelectionPage::PressNext() {
    const std::optional<ActivityChoice> choice = menu_.Next();
    if (!choice)
        return ShowPage();
    Act(*choice);
}

void ActivitySelectionPage::StartGame(GameState state, Screen next, bool writesQuestions) {
    workspace_.CurrentGame = std::make_unique<Game>(std::move(state));
    workspace_.CurrentGame->WritesQuestions = writesQuestions;
    calls_.Next(next);
}

void ActivitySelectionPage::Act(const ActivityChoice& choice) {
    // Every choice makes a game object of its own, so nothing of an earlier one, such as a review, holds over; nor
    // does the way the last one was opened, which the game's screens read, nor the saved activity it was: a new
    // activity is new, and only one that this choice opens from the saved ones is offered to be overwritten.
    GameState fresh(choice.Kind);
    workspace_.Activity.Load = ActivityRecord::LoadType::Opened;
    workspace_.Activity.TemplateId = ActivityRecord().TemplateId;
    workspace_.Activity.File.clear();
    switch (choice.Action) {
        case TileAction::Start:
        case TileAction::StartQuickTest: return StartGame(std::move(fresh), Screen::Editor);
        case TileAction::CreateQuestions: return StartGame(std::move(fresh), Screen::Editor, true);
        case TileAction::StartImpromptu: return StartGame(std::move(fresh), Screen::SetUp);
        case TileAction::StartRandom: {
            auto game = std::make_unique<Game>(std::move(fresh));
            if (!calls_.FillRandomly || !calls_.FillRandomly(*game))
                return ShowPage();
            workspace_.CurrentGame = std::move(game);
            // The questions drawn for a race, a tug of war or a poll may be kept for another lesson; a board filled
            // at random goes straight on.
            if (workspace_.CurrentGame->State().AsSequence() && calls_.OfferToKeep) {
                // The question stands over the page, which another screen chosen meanwhile may replace.
                const QPointer<ActivitySelectionPage> alive = this;
                calls_.OfferToKeep();
                if (!alive)
                    return;
            }
            return calls_.Next(Screen::SetUp);
        }
        case TileAction::Open:
        case TileAction::Resume: {
            const bool resume = choice.Action == TileAction::Resume;
            std::optional<GameState> loaded;
            if (resume && choice.Kind == ActivityKind::Timeline)
                loaded = calls_.ChooseSession ? calls_.ChooseSession(choice.Kind) : std::nullopt;
            else
                loaded = calls_.ChooseSavedActivity ? calls_.ChooseSavedActivity(choice.Kind, resume) : std::nullopt;
            // Nothing loaded: the screen stays as it was.
            if (!loaded)
                return ShowPage();
            // A kept game goes on in its own session; one that this course holds for another sitting is not its
            // own, and the game starts a session of its own rather than mix its answers into that one.
            if (const OpenCourse* course = workspace_.Course();
                course && SessionHoldsAnotherSitting(*course, *loaded)) {
                WriteDebugLog(u"Session %1 holds another sitting: the activity starts a session of its own"_qs.arg(
                    loaded->Session.Id.Key()));
                loaded->Session.Id = {};
            }
            if (resume)
                workspace_.Activity.Load = ActivityRecord::LoadType::Resumed;
            return StartGame(std::move(*loaded), resume ? Screen::Play : Screen::SetUp);
        }
        case TileAction::Review: {
            std::optional<GameState> loaded = calls_.ChooseSession ? calls_.ChooseSession(choice.Kind) : std::nullopt;
            if (!loaded)
                return ShowPage();
            loaded->Session.Reviewing = true;
            workspace_.Activity.Load = ActivityRecord::LoadType::Reviewed;
            return StartGame(std::move(*loaded), Screen::Play);
        }
        case TileAction::NextPage:
        case TileAction::ChooseGraded:
        case TileAction::ChooseClassic: break;
    }
    ShowPage();
}
