#include "game/setup/ui/set_up_window.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <set>

#include "common/debug_log.h"
#include "game/flow/ui/screen_host.h"
#include "game/flow/ui/volume_controls.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "game/play/car_choice_scene.h"
#include "game/play/token_sets.h"
#include "game/play/ui/game_screen_kit.h"
#include "game/play/ui/option_row_widget.h"
#include "game/play/ui/room_beside.h"
#include "platform/animation/scene_player.h"
#include "platform/animation/ui/scene_view.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "responders/key_codes.h"
#include "responders/keyboard_players.h"
#include "responders/responder_hub.h"
#include "responders/ui/logged_clicks.h"

namespace {

constexpr int kSlideMilliseconds = 1000;
constexpr int kSlideStep = 15;
/// Next goes on from a page that the teacher has seen stand; Back, which goes to the page she saw, waits for the page.
const QString kNextWhileMoving = u"Next came while the page was still moving on: it was meant for the page before"_qs;
/// The gap around the window's content.
constexpr int kMargin = 16;

}  // namespace

SetUpWindow::SetUpWindow(SetUpState& state, Scheduler& time, std::function<void(bool)> ended, QWidget* parent)
    : QWidget(parent), state_(state), time_(time), ended_(std::move(ended)) {
    setObjectName(u"frmGameOptions"_qs);
    setWindowTitle(u"Quovlet!"_qs);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    setFocusPolicy(Qt::StrongFocus);
    ScaleWithSize(*this);

    cars_ = std::make_unique<ScenePlayer>(time_, [](const QString& path) -> std::unique_ptr<Scene> {
        if (path.endsWith(u"characterselect.swf"_qs, Qt::CaseInsensitive))
            return std::make_unique<CarChoiceScene>();
        return nullptr;
    });
    connect(cars_.get(), &ScenePlayer::MovieCall, this, [this](const SceneCall& call) { OnCarCall(call); });

    title_ = WhiteLabel({}, u"lblTitle"_qs, 26, true);
    // Its text is fitted to the room the close button leaves it.
    title_->setSizePolicy(QSizePolicy::Ignored, title_->sizePolicy().verticalPolicy());
    close_ = MakeScreenButton(u"btnClose"_qs, u"Main Menu"_qs, u"window-close"_qs, [this] {
        // Logged before the set-up ends, which closes this window.
        LogClick(close_->objectName(), ResponderKey::NoButton, PressResult::Acted());
        state_.Close();
    });
    area_ = new QWidget;
    area_->setObjectName(u"vseGame"_qs);
    // Narrow enough to stand beside the on-screen remote on the smallest screen.
    area_->setMinimumSize(480, 440);
    Column{Row{Grow(title_), close_}, Grow(area_)}.AttachTo(this, kMargin);
    room_ = new RoomBeside(*this, [this] { MakeRoom(); });

    pages_[SetUpPage::Options] = PageFrame(SetUpPage::Options, BuildOptionsPage(), true);
    QWidget* moreOptions = BuildMoreOptionsPage();
    pages_[SetUpPage::MoreOptions] = PageFrame(SetUpPage::MoreOptions, moreOptions, true, advanced_);
    pages_[SetUpPage::RollCall] = PageFrame(SetUpPage::RollCall, BuildRollCallPage());
    pages_[SetUpPage::TeamRemotes] = PageFrame(SetUpPage::TeamRemotes, BuildTeamRemotesPage());
    pages_[SetUpPage::Tokens] = PageFrame(SetUpPage::Tokens, BuildTokensPage());
    pages_[SetUpPage::Buzzers] = PageFrame(SetUpPage::Buzzers, BuildBuzzersPage());
    pages_[SetUpPage::Cars] = PageFrame(SetUpPage::Cars, BuildCarsPage());
    // The cars stand on the page itself, not between bars of their own.
    carsView_->SetBackdrop(pages_[SetUpPage::Cars]->palette().color(QPalette::Window));
    pages_[SetUpPage::TugSides] = PageFrame(SetUpPage::TugSides, BuildTugSidesPage());
    pages_[SetUpPage::TugTeams] = PageFrame(SetUpPage::TugTeams, BuildTugTeamsPage());
    pages_[SetUpPage::ServerSignIn] = PageFrame(SetUpPage::ServerSignIn, BuildServerPage(), true);
    for (auto& [page, widget] : pages_) {
        widget->setParent(area_);
        widget->hide();
    }

    connect(&state_, &SetUpState::PageChanged, this, &SetUpWindow::Move);
    connect(&state_, &SetUpState::Changed, this, &SetUpWindow::Refresh);
    connect(&state_, &SetUpState::PageKey, this, &SetUpWindow::OnPageKey);
    // The set-up may outlive its window, which then no longer answers for the controls; or go before it, with the
    // screen that holds both.
    state_.ReadPageControls(
        [window = QPointer<SetUpWindow>(this)] { return window ? window->Controls() : SetUpState::PageControls{}; });
    connect(&state_, &SetUpState::CarPicked, this, [this](int team, int car) {
        cars_->Call(u"qyl_selectCharacter"_qs, {qint64{team}, qint64{car}});
    });
    connect(&state_, &SetUpState::CarTurnsEnded, this, [this] { cars_->Call(u"qyl_chooseByNumber"_qs); });
    connect(&state_, &SetUpState::TeacherMenu, this, &SetUpWindow::ShowTeacherMenu);
    connect(&state_, &SetUpState::TokenGiven, this, [this](int team, int) { PlayTokenIntro(team); });
    connect(&state_, &SetUpState::BuzzerShared, this, [this](int team) {
        QApplication::beep();
        if (team >= 1 && team <= int(buzzerBoxes_.size()))
            buzzerBoxes_.at(team - 1)->setFocus();
    });
    connect(&state_, &SetUpState::Message, this, [this](const QString& text) {
        note_->setText(text);
        note_->setVisible(!text.isEmpty());
    });
    connect(&state_, &SetUpState::Ended, this, [this](bool play) {
        if (endedOnce_)
            return;
        endedOnce_ = true;
        cars_->Close();
        ended_(play);
    });
    connect(&state_, &SetUpState::BackToChooser, this, [this] {
        if (endedOnce_ || !backToChooser_)
            return;
        endedOnce_ = true;
        cars_->Close();
        backToChooser_();
    });
    WatchKeys(this);
    AddDevelopersKeys();
    // A row of More Options that takes the focus, from Tab or a click, is the one that the arrows change.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (state_.Page() != SetUpPage::MoreOptions || !now)
            return;
        for (int i = 0; i < int(rows_.size()); ++i)
            if (rows_.at(i)->isAncestorOf(now) && selectedRow_ != i + 1)
                SelectOptionRow(i + 1);
    });
    note_ = WhiteLabel({}, u"lblMessage"_qs, 14, true);
    note_->setStyleSheet(u"color: #ffd54f;"_qs);
    note_->setAlignment(Qt::AlignCenter);
    note_->setWordWrap(true);
    note_->hide();
    PlaceNote(state_.Page());
}

void SetUpWindow::PlaceNote(SetUpPage page) {
    // The note stands in the page's foot, between its buttons, which keep to the foot's bottom: a note that comes moves
    // no button from under the pointer, and a teacher who clicks Next twice finds it where it was.
    QWidget* place = noteSlots_.at(page);
    if (note_->parentWidget() != place)
        place->layout()->addWidget(note_);
}

SetUpWindow::~SetUpWindow() {
    // The rows go before this object does, and the focus moves as they go.
    disconnect(focusWatch_);
}

SetUpState::PageControls SetUpWindow::Controls() const {
    using RowKind = SetUpState::PageControls::RowKind;
    SetUpState::PageControls controls{.TokenSets = tokenSet_->count(),
                                      .TeamCountLit = focusWidget() == tokenTeamCount_};
    if (selectedRow_ < 1 || selectedRow_ > int(rows_.size()))
        return controls;
    const OptionRowWidget& row = *rows_.at(selectedRow_ - 1);
    controls.ChosenRow = selectedRow_;
    controls.ChosenHidden = row.isHidden();
    switch (row.Kind()) {
        case OptionRowKind::List: {
            const int index = row.Choices()->currentIndex();
            controls.RowStepsOn = index + 1 < row.Choices()->count();
            controls.RowStepsBack = index > 0;
            break;
        }
        case OptionRowKind::Range: {
            // The bar's right end holds its least value where it runs down.
            const QScrollBar& bar = *row.Range();
            const int right = bar.invertedAppearance() ? bar.minimum() : bar.maximum();
            const int left = bar.invertedAppearance() ? bar.maximum() : bar.minimum();
            controls.ChosenKind = RowKind::Bar;
            controls.RowStepsOn = bar.value() != right;
            controls.RowStepsBack = bar.value() != left;
            break;
        }
        case OptionRowKind::CheckBox:
            controls.ChosenKind = RowKind::Box;
            controls.RowStepsOn = !row.Check()->isChecked();
            controls.RowStepsBack = row.Check()->isChecked();
            break;
    }
    return controls;
}

void SetUpWindow::SetAdvancedOptions(std::function<void(Game&, QWidget*)> open) {
    advancedOptions_ = std::move(open);
    advanced_->setVisible(bool(advancedOptions_));
}

void SetUpWindow::MakeRoomFor(QWidget* window) {
    room_->Follow(window);
}

void SetUpWindow::MakeRoom() {
    const auto [left, width] = room_->Free(rect());
    layout()->setContentsMargins(left + kMargin, kMargin, this->width() - left - width + kMargin, kMargin);
    FitTitle();
    GrowTokens();
}

void SetUpWindow::FitTitle() {
    // The title keeps its size where it has the room beside the close button, and gives up some of it where it has
    // not, as beside the on-screen remote on a small screen, down to the size of the pages' headings.
    constexpr int kTitlePoints = 26;
    constexpr int kLeastTitlePoints = 16;
    const auto [left, width] = room_->Free(rect());
    const auto* line = qobject_cast<const QBoxLayout*>(layout()->itemAt(0)->layout());
    const int room = width - 2 * kMargin - close_->sizeHint().width() - (line ? line->spacing() : 0);
    const double scale = PageScaleOf(*this);
    QFont font = title_->font();
    int points = kTitlePoints;
    for (; points > kLeastTitlePoints; --points) {
        font.setPointSizeF(points * scale);
        if (QFontMetrics(font).horizontalAdvance(title_->text()) <= room)
            break;
    }
    SetScaledFont(*title_, points);
}

void SetUpWindow::ShowTeacherMenu() {
    if (!windows_)
        return;
    const std::vector<QMenuItem> items{{u"Open Volume Controls"_qs, ResponderKey::Key1, 1},
                                       {u"Wand Guide"_qs, ResponderKey::Key2, 2},
                                       {u"Cancel"_qs, ResponderKey::Question, 0}};
    // As the page stands beneath the menu: the number of teams keeps the focus that the menu has taken from it.
    const SetUpState::PageControls controls = Controls();
    const int chosen = ShowQMenu(*windows_, this, items, state_.TeacherKeypad());
    if (chosen == 1) {
        // In place of the set-up, as over a game: the teacher's presses made meanwhile were meant for the controls.
        OpenVolumeControls(*this);
    } else if (chosen == 2 && remote_.ShowGuide) {
        // The guide of the page on show, as every screen opens it; the teacher's press that closes it works the page.
        remote_.ShowGuide(
            guidePage_, [this](const AnswerPress& press) { return TakePress(press); }, state_.GuideNumbers(),
            state_.MovesForGuide(controls), TeachersKeyboardNow());
    }
}

std::optional<TeachersKeyboard> SetUpWindow::TeachersKeyboardNow() const {
    if (!state_.UsesMouseAndKeyboard())
        return std::nullopt;
    // The keys that the page reads as the teacher's, as KeyboardPresses asks for them: Space and Enter alike, the
    // arrows, "?", and the digits where the page takes them.
    using enum ResponderKey;
    TeachersKeyboard keys{{u"Enter"_qs, Enter}, {u"Space"_qs, Enter}};
    for (const ResponderKey arrow : {Left, Right, Up, Down})
        keys.push_back({ResponderKeyName(arrow), arrow});
    keys.push_back({ResponderKeyName(Question), Question});
    if (KeyboardPresses() & KeyboardDigits)
        for (int digit = 0; digit <= 9; ++digit)
            keys.push_back({QString::number(digit), *DigitKey(digit)});
    return keys;
}

bool SetUpWindow::Start() {
    state_.SetRemoteShown(remote_.Shown && remote_.Shown());
    if (!state_.Begin()) {
        endedOnce_ = true;
        ended_(true);
        return false;
    }
    return true;
}

QWidget* SetUpWindow::PageWidget(SetUpPage page) const {
    return pages_.at(page);
}

QWidget* SetUpWindow::PageFrame(SetUpPage page, QWidget* body, bool withBack, QWidget* beside) {
    static const std::map<SetUpPage, const char16_t*> names{
        {SetUpPage::Options, u"vseOptions"},         {SetUpPage::MoreOptions, u"vseMoreOptions"},
        {SetUpPage::RollCall, u"vseRollCall"},       {SetUpPage::TeamRemotes, u"vseKeypads"},
        {SetUpPage::Tokens, u"vseTokens"},           {SetUpPage::Buzzers, u"vseBuzzers"},
        {SetUpPage::Cars, u"vseCarColors"},          {SetUpPage::TugSides, u"vseTugOfWarTeams"},
        {SetUpPage::TugTeams, u"vseTugOfWarTokens"}, {SetUpPage::ServerSignIn, u"vseRenMessage"}};
    auto* frame = new QWidget;
    frame->setObjectName(QString::fromUtf16(names.at(page)));
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, QColor(0x10, 0x18, 0x30));
    frame->setPalette(palette);
    const QString stem = frame->objectName().mid(3);
    QPushButton* back = withBack ? MakeScreenButton(u"btn%1Back"_qs.arg(stem), u"< Back"_qs, {},
                                                    [this, page] { ClickWayOn(page, ResponderKey::Left); })
                                 : nullptr;
    QPushButton* next = MakeScreenButton(u"btn%1Next"_qs.arg(stem), u"Next >"_qs, {},
                                         [this, page] { ClickWayOn(page, ResponderKey::Right); });
    if (back)
        backButtons_[page] = back;
    nextButtons_[page] = next;
    auto* noteSlot = new QWidget;
    noteSlot->setObjectName(u"spc%1Note"_qs.arg(stem));
    Column{}.AttachTo(noteSlot, 0);
    noteSlots_[page] = noteSlot;
    // As wide as the note's place when shown, so that Next stands between the two, in the middle of the foot.
    auto* balance = new QWidget;
    balance->setObjectName(u"spc%1Balance"_qs.arg(stem));
    balance->hide();
    nextBalances_[page] = balance;
    const auto atFoot = [](QWidget* button) { return Aligned(button, Qt::AlignBottom); };
    Row buttons{atFoot(back), Grow(noteSlot)};
    if (beside)
        buttons.Add(atFoot(beside));
    buttons.Add(atFoot(next));
    buttons.Add(Grow(balance));
    Column{Grow(body), buttons}.AttachTo(frame, 20);
    return frame;
}

void SetUpWindow::ShowResume(SetUpPage page, bool resume) {
    nextButtons_.at(page)->setText(resume ? u"Resume"_qs : u"Next >"_qs);
    nextBalances_.at(page)->setVisible(resume);
}

void SetUpWindow::ClickWayOn(SetUpPage page, ResponderKey key) {
    const bool on = key == ResponderKey::Right;
    const QString button = (on ? nextButtons_ : backButtons_).at(page)->objectName();
    // A click is for the page whose button it hit, as a key is for the page on show when it was pressed: one for a
    // page that is leaving is refused, and one on a page that is still coming in waits for it, as its keys do.
    if (page != state_.Page()) {
        return LogClick(button, key,
                        PressResult::Refused(u"it was meant for %1, which has gone"_qs.arg(PageTitle(page))));
    }
    if (state_.IsMoving()) {
        if (on)
            return LogClick(button, key, PressResult::Refused(kNextWhileMoving));
        WriteDebugLog(u"A click on %1 waits for %2 to come in"_qs.arg(button, PageTitle(page)));
        waitingClick_ = [this, page, key] { ClickWayOn(page, key); };
        return;
    }
    // A page that comes at once stands where the one before stood: the second click of a double click lands on its
    // button, though it was meant for the page the first one left.
    if (lastTurn_ && lastTurn_->Shown == pagesShown_ &&
        time_.Milliseconds() - lastTurn_->At < QApplication::doubleClickInterval()) {
        return LogClick(
            button, key,
            PressResult::Refused(u"it came as the second click of a double click, meant for %1, which has gone"_qs.arg(
                PageTitle(lastTurn_->From))));
    }
    const int shown = pagesShown_;
    const qint64 at = time_.Milliseconds();
    LogClick(button, key, PressResult::RefusedUnless(on ? state_.Next() : state_.Back()));
    if (pagesShown_ != shown)
        lastTurn_ = Turn{.From = page, .At = at, .Shown = pagesShown_};
}

void SetUpWindow::WatchKeys(QWidget* root) {
    for (QWidget* child : root->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool SetUpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (TakeTokenDrag(watched, event))
        return true;
    // The pages fill the area whenever it changes, as when the title grows with the window after a resize.
    if (watched == area_ && event->type() == QEvent::Resize && !state_.IsMoving())
        for (auto& [page, widget] : pages_)
            widget->setGeometry(QRect(QPoint(0, 0), area_->size()));
    if (watched == rowsHolder_ && event->type() == QEvent::Resize)
        FitOptionRows();
    // The rows are filled before their page slides in, while they cannot be measured, and a page that keeps its size
    // tells of no resize; so they are fitted once they are shown and styled as well.
    if (watched == rowsHolder_ && event->type() == QEvent::Show)
        RefitOptionRowsSoon();
    // The cursor's arrows follow the teams when their row is laid out again.
    if (watched == tugIcons_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        QMetaObject::invokeMethod(
            this, [this] { PlaceTugCursors(); }, Qt::QueuedConnection);
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // A buzzer box takes every key, as the key it is given.
    if (event->type() == QEvent::KeyPress && TakeBuzzerKey(watched, key))
        return true;
    // The keys that reach the page as its presses, by the road every key of the keyboard takes, work the page only:
    // the control with the focus does not act on them as well, as a choice would move on an arrow, or a button be
    // pressed by Space.
    if (ComesAsPress(*watched, *key))
        return true;
    // The rest go to the control with the focus, and the keyboard's reader logs what became of them; a count of teams
    // says itself what it would not take.
    if (event->type() == QEvent::KeyPress && TakeTeamCountKey(watched, *key))
        return true;
    return QWidget::eventFilter(watched, event);
}

void SetUpWindow::SelectOptionRow(int row) {
    selectedRow_ = row;
    for (int i = 0; i < int(rows_.size()); ++i)
        rows_.at(i)->SetHighlighted(i + 1 == row);
}

void SetUpWindow::Move(SetUpPage from, SetUpPage to, PageMove move) {
    ++pagesShown_;
    if (pressClock_)
        movedAt_ = pressClock_();
    if (to == SetUpPage::MoreOptions)
        FillMoreOptions();
    if (to == SetUpPage::Cars)
        StartCars();
    if (to == SetUpPage::Tokens && tokenSets_ && tokenSets_->Count() > 0) {
        const int set = tokenSets_->ChoiceFor(u"Animals"_qs);
        tokenSets_->SelectNumber(set);
        tokenSet_->setCurrentIndex(set - 1);
        state_.TheGame().SetOption(Opt::TokenSet, OptionValue::Integer(set));
    }
    if (from == SetUpPage::Cars && to != SetUpPage::Cars)
        cars_->Close();
    if (to == SetUpPage::TugTeams) {
        blinkOn_ = false;
        tugBlink_ = time_.Every(1000, [this] { BlinkChoosingSide(); });
    } else if (from == SetUpPage::TugTeams) {
        tugBlink_.Stop();
    }
    note_->hide();
    PlaceNote(to);
    // A page with no guide of its own keeps the one of the page before.
    if (const QString guide = GuidePageOf(to); !guide.isEmpty())
        guidePage_ = guide;
    Refresh();
    QWidget* old = from == to ? nullptr : pages_.at(from);
    QWidget* next = pages_.at(to);
    const QSize size = area_->size();
    for (auto& [page, widget] : pages_)
        widget->resize(size);
    const int w = size.width();
    const int h = size.height();
    QPoint oldEnd(0, 0);
    QPoint newStart(0, 0);
    switch (move) {
        case PageMove::PushLeft:
            oldEnd = {-w, 0};
            newStart = {w, 0};
            break;
        case PageMove::PushRight:
            oldEnd = {w, 0};
            newStart = {-w, 0};
            break;
        case PageMove::CoverFromLowerLeft: newStart = {-w, h}; break;
        case PageMove::CoverFromUpperRight: newStart = {w, -h}; break;
        case PageMove::SlideIn:
            newStart = {w, h};
            old = nullptr;
            break;
        case PageMove::Show: old = nullptr; break;
    }
    for (auto& [page, widget] : pages_)
        if (widget != next && widget != old)
            widget->hide();
    next->move(newStart);
    next->show();
    next->raise();
    if (move == PageMove::Show) {
        next->move(0, 0);
        if (old)
            old->hide();
        Settled();
        return;
    }
    const qint64 begun = time_.Milliseconds();
    const bool pushes = move == PageMove::PushLeft || move == PageMove::PushRight;
    QPointer<QWidget> leaving = old;
    slide_ = time_.Every(kSlideStep, [this, begun, next, leaving, newStart, oldEnd, pushes] {
        const double f = std::min(1.0, double(time_.Milliseconds() - begun) / kSlideMilliseconds);
        next->move(newStart + (QPoint(0, 0) - newStart) * f);
        if (leaving && pushes)
            leaving->move(oldEnd * f);
        if (f < 1.0)
            return;
        next->move(0, 0);
        if (leaving) {
            leaving->hide();
            leaving->move(0, 0);
        }
        slide_.Stop();
        // The area may have changed under the slide, as when the window was maximised or its title grew: the pages
        // take its size now, or the page's foot would stand below the area's edge.
        for (auto& [page, widget] : pages_)
            widget->setGeometry(QRect(QPoint(0, 0), area_->size()));
        Settled();
        // A mnemonic typed while the page slid in gave the focus to one of its boxes, for the keys typed after it.
        if (const QWidget* focus = QApplication::focusWidget(); !focus || !next->isAncestorOf(focus))
            setFocus();
    });
}

void SetUpWindow::SetBackToChooser(std::function<void()> back) {
    backToChooser_ = std::move(back);
    state_.SetChooserBehind(static_cast<bool>(backToChooser_));
    Refresh();
}

void SetUpWindow::Settled() {
    state_.EndMove();
    if (pressClock_)
        settledAt_ = pressClock_();
    // Out of the slide's own call, as the click may move the page on again.
    if (waitingClick_)
        clickWaits_ = time_.After(0, std::exchange(waitingClick_, {}));
    // The on-screen remote was placed clear of the first page's controls; another page may have some beneath it.
    if (remote_.KeepClear && !state_.IsMoving())
        remote_.KeepClear();
}

void SetUpWindow::StartCars() {
    cars_->SetMoviePath(u"\\FlashGames\\CarRace\\CharacterSelect.swf"_qs);
    cars_->Call(u"qyl_setNumTeams"_qs, {QString::number(state_.TeamCount())});
}

void SetUpWindow::OnCarCall(const SceneCall& call) {
    if (call.Name == u"qyl_setTeam"_qs) {
        state_.SetChoosingTeam(static_cast<int>(WholeArgument(call.Arguments, 0)));
    } else if (call.Name == u"qyl_onComplete"_qs || call.Name == u"onComplete"_qs || call.Name == u"pickingDone"_qs) {
        state_.SetChoosingTeam(0);
        cars_->PlayAnimation(u"qyl_selectionComplete"_qs);
        carsDone_ = time_.After(50, [this] {
            if (state_.Page() == SetUpPage::Cars)
                state_.Next();
        });
    } else if (call.Name != u"doStop"_qs) {
        state_.CarChosen(static_cast<int>(WholeArgument(call.Arguments, 0)),
                         static_cast<int>(WholeArgument(call.Arguments, 1)));
    }
}

void SetUpWindow::OnPageKey(ResponderKey key) {
    pageKeyStays_ = PageKeyStays(key);
}

QString SetUpWindow::PageKeyStays(ResponderKey key) {
    const int digit = KeyDigit(key);
    const QString unused = u"a key this page does not use"_qs;
    if (state_.Page() == SetUpPage::MoreOptions) {
        // A row's number chooses it, 5 and 6 also by the menu and select keys; the arrows step the row chosen.
        const int row = digit >= 1 ? digit : key == ResponderKey::Question ? 5 : key == ResponderKey::Enter ? 6 : 0;
        // A row that the other rows leave nothing to set, as the race's victory value when it runs until every
        // question is answered, stands hidden: it is not there to choose or to change.
        const auto hidden = [this](int number) {
            return rows_.at(number - 1)->isHidden()
                       ? u"row %1 is hidden: the options chosen leave it nothing to set"_qs.arg(number)
                       : QString();
        };
        if (row > 0) {
            if (row > int(rows_.size()))
                return u"this page has no row %1"_qs.arg(row);
            if (QString why = hidden(row); !why.isEmpty())
                return why;
            if (row == selectedRow_)
                return u"row %1 is chosen already"_qs.arg(row);
            SelectOptionRow(row);
            return {};
        }
        if (key != ResponderKey::Up && key != ResponderKey::Down)
            return unused;
        // One rule for every kind of row: Down shows its next choice, Up the one before.
        if (QString why = SetUpState::WhyRowStays(Controls(), key); !why.isEmpty())
            return why;
        rows_.at(selectedRow_ - 1)->Step(key == ResponderKey::Up ? -1 : 1);
        return {};
    }
    if (state_.Page() == SetUpPage::Tokens && key == ResponderKey::Enter) {
        // At one keyboard the select key lights the number of teams, and Up and Down then change it; again, and they
        // go back to the token sets. Keys typed while it is lit are the box's.
        if (!tokenTeamCount_->isVisible())
            return u"the number of teams is not on this page"_qs;
        if (tokenTeamCount_->hasFocus())
            setFocus();
        else
            tokenTeamCount_->setFocus();
        return {};
    }
    if (state_.Page() == SetUpPage::Tokens && tokenTeamCount_->hasFocus() &&
        (key == ResponderKey::Up || key == ResponderKey::Down)) {
        const int before = tokenTeamCount_->value();
        tokenTeamCount_->stepBy(key == ResponderKey::Up ? 1 : -1);
        return tokenTeamCount_->value() == before ? u"the number of teams is at its end already"_qs : QString();
    }
    if (state_.Page() == SetUpPage::Tokens && (key == ResponderKey::Up || key == ResponderKey::Down)) {
        // The token sets go round, from the first to the last and back.
        const int count = tokenSet_->count();
        if (count < 2 || !tokenSets_)
            return u"there is no other token set"_qs;
        const int step = key == ResponderKey::Up ? -1 : 1;
        const int index = ((std::max(0, tokenSet_->currentIndex()) + step) % count + count) % count;
        tokenSet_->setCurrentIndex(index);
        tokenSets_->SelectNumber(index + 1);
        state_.TheGame().SetOption(Opt::TokenSet, OptionValue::Integer(index + 1));
        Refresh();
        setFocus();
        return {};
    }
    if (state_.Page() != SetUpPage::Cars)
        return unused;
    return CarKeyStays(key, digit);
}

QString SetUpWindow::CarKeyStays(ResponderKey key, int digit) {
    // The grid is asked as it stands after the calls still on their way to it, so that a key said to act changes what
    // the grid shows: the cursor is drawn only while a team chooses, and passes over the cars that are taken.
    cars_->UpdateQueue();
    const auto* grid = dynamic_cast<const CarChoiceScene*>(cars_->CurrentScene());
    if (!grid)
        return u"the cars are not on show"_qs;
    const QString nobodyChooses = u"no team is choosing a car"_qs;
    const auto move = [&](const QString& call) {
        if (grid->ChoosingTeam() == 0)
            return nobodyChooses;
        if (grid->FreeCars() < 2)
            return u"no other car is free"_qs;
        cars_->Call(call);
        return QString();
    };
    const auto choose = [&](int car, const QString& call, SceneArguments arguments) {
        if (grid->ChoosingTeam() == 0)
            return nobodyChooses;
        if (const int holder = grid->HolderOf(car); holder != 0)
            return u"car %1 is team %2's"_qs.arg(car).arg(holder);
        cars_->Call(call, std::move(arguments));
        return QString();
    };
    switch (key) {
        case ResponderKey::Up: return move(u"qyl_moveUp"_qs);
        case ResponderKey::Down: return move(u"qyl_moveDown"_qs);
        case ResponderKey::Left: return move(u"qyl_moveLeft"_qs);
        case ResponderKey::Right: return move(u"qyl_moveRight"_qs);
        case ResponderKey::Enter: return choose(grid->Cursor(), u"qyl_select"_qs, {});
        case ResponderKey::Clear: {
            bool held = false;
            for (int car = 1; car <= CarChoiceScene::kCars; ++car)
                held = held || grid->HolderOf(car) != 0;
            if (!held)
                return u"no team has a car yet"_qs;
            for (int team = 1; team <= state_.TeamCount(); ++team)
                cars_->Call(u"qyl_selectCharacter"_qs, {qint64{team}, qint64{0}});
            return {};
        }
        default: break;
    }
    if (digit < 0)
        return u"a key this page does not use"_qs;
    const int car = digit == 0 ? CarChoiceScene::kCars : digit;
    return choose(car, u"qyl_selectCharacter"_qs, {qint64{car - 1}});
}

PressResult SetUpWindow::TakeStudentPress(const AnswerPress& press) {
    if (press.Source == PressSource::Keyboard || press.Keypad < 1 || press.Keypad == state_.TeacherKeypad())
        return PressResult::Refused(u"no student's key for the set-up"_qs);
    return TakePress(press);
}

PressResult SetUpWindow::TakePress(const AnswerPress& given) {
    // The window goes only once back in the event loop, so the flag may be put back after a press that ends it.
    const QScopedValueRollback taking(takingPress_, true);
    if (state_.IsMoving())
        return PressResult::Refused(u"the page is moving"_qs);
    AnswerPress press = given;
    press.Keypad = PressingKeypad(given, state_.TeacherKeypad(), ReadsDeskPressesAs());
    if (press.Keypad < 0 || press.Keypad > SetUpState::kRemotes)
        return PressResult::Refused(u"no remote of the class has keypad %1"_qs.arg(press.Keypad));
    // Students' keys count on the pages where the class signs in or chooses; elsewhere only a remote's first key on
    // the Options page does, which says that the class plays with remotes.
    static const std::set<SetUpPage> studentPages{SetUpPage::RollCall, SetUpPage::TeamRemotes, SetUpPage::Tokens,
                                                  SetUpPage::TugSides, SetUpPage::TugTeams,    SetUpPage::Cars};
    const SetUpPage page = state_.Page();
    // A key of the keyboard that no remote has: at one keyboard the team whose turn it is picks by letter.
    if (press.Key == ResponderKey::Unknown) {
        constexpr int kLetterA = 65;
        constexpr int kTab = 9;
        constexpr int kEscape = 27;
        if (press.Source == PressSource::Keyboard && press.VirtualKey >= kLetterA && press.VirtualKey < kLetterA + 6)
            return PressResult::RefusedUnless(state_.ChoosingTeamLetter(press.VirtualKey - kLetterA + 1));
        // Tab and Shift+Tab have done their work as they went down, moving the focus, as everywhere; the page keeps
        // them for that.
        if (press.VirtualKey == kTab || press.VirtualKey == VirtualKeys::ShiftTab)
            return PressResult::Acted();
        if (press.VirtualKey == kEscape)
            return PressResult::Refused(u"Esc does nothing on the set-up's pages: Main Menu leaves them"_qs);
        return PressResult::Refused(u"a key this page does not use"_qs);
    }
    // The keyboard is keypad 0, which no remote of the class has: it works the pages only while the teacher's remote
    // has number 0.
    if (given.Source == PressSource::Keyboard && press.Keypad != state_.TeacherKeypad())
        return PressResult::Refused(DeskPressRefusal(state_.TeacherKeypad()));
    if (press.Keypad != state_.TeacherKeypad() && !studentPages.contains(page) &&
        !(page == SetUpPage::Options && press.Source == PressSource::Responder))
        return PressResult::Refused(u"a student's key on a page that only the teacher works"_qs);
    // A student's key says what became of it once taken; the teacher's are asked about before they act, as they may
    // turn the page or end the set-up.
    if (press.Keypad != state_.TeacherKeypad()) {
        pageKeyStays_.clear();
        QString why = state_.TakeKey(press);
        if (why.isEmpty())
            why = std::exchange(pageKeyStays_, {});
        return why.isEmpty() ? PressResult::Acted() : PressResult::Refused(why);
    }
    if (press.Key == ResponderKey::Right && press.Time != 0 && pressClock_ && press.Time >= movedAt_ &&
        press.Time < settledAt_)
        return PressResult::Refused(kNextWhileMoving);
    if (const QString why = state_.WhyTeacherKeyStays(press); !why.isEmpty())
        return PressResult::Refused(why);
    // What is left may still stay: a way on that the page's note explains, or a key that the page's own controls had
    // no use for.
    pageKeyStays_.clear();
    if (const QString why = state_.TakeKey(press); !why.isEmpty())
        return PressResult::Refused(why);
    if (!pageKeyStays_.isEmpty())
        return PressResult::Refused(std::exchange(pageKeyStays_, {}));
    return PressResult::Acted();
}

bool SetUpWindow::ReadyForPresses() const {
    return !state_.IsMoving();
}

int SetUpWindow::KeyboardPresses() const {
    // A buzzer box takes every key typed into it as its team's buzzer, and says what became of it.
    if (InBuzzerBox())
        return 0;
    int wanted = KeyboardArrows;
    // On More Options the digits pick the row, as the hint above the rows says; on the pages whose buttons or boxes
    // are numbered, as the Options page's media boxes, they press them as the teacher's remote does.
    // The pages where the class signs in take them too, as the teacher's remote: they are keypad 0's, and what they
    // come to is said, where they would otherwise pass by unsaid.
    const SetUpPage page = state_.Page();
    if (page == SetUpPage::Options || page == SetUpPage::MoreOptions || page == SetUpPage::Tokens ||
        page == SetUpPage::TugSides || page == SetUpPage::TugTeams || page == SetUpPage::RollCall ||
        page == SetUpPage::TeamRemotes || page == SetUpPage::Cars || page == SetUpPage::ServerSignIn)
        wanted |= KeyboardDigits;
    // At one keyboard the team whose turn it is picks by letter, A for the first.
    if (state_.UsesMouseAndKeyboard() && state_.TokenTeam() > 0 &&
        (page == SetUpPage::Tokens || page == SetUpPage::TugTeams))
        wanted |= KeyboardEveryKey;
    return wanted;
}

int SetUpWindow::KeyboardPressesIn(const QObject& field) const {
    if (&field == sessionName_ || std::ranges::find(buzzerBoxes_, &field) != buzzerBoxes_.end())
        return 0;
    return KeyboardArrows;
}

bool SetUpWindow::ComesAsPress(const QObject& control, const QKeyEvent& event) const {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const int key = event.key();
    const bool typed = qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QAbstractSpinBox*>(&control);
    const int wanted = typed ? KeyboardPressesIn(control) : KeyboardPresses();
    if (wanted == 0)
        return false;
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down ||
        key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
        return true;
    // Of every key, the letters are the page's, the teams' at one keyboard; Tab and Esc keep their work.
    return !typed && (((wanted & KeyboardDigits) && key >= Qt::Key_0 && key <= Qt::Key_9) ||
                      ((wanted & KeyboardEveryKey) && key >= Qt::Key_A && key <= Qt::Key_Z) || key == Qt::Key_Question);
}

void SetUpWindow::AddDevelopersKeys() {
    // The window stack is given after the keys are made; they ask it as they are pressed.
    const auto onTop = [this](std::function<PressResult()> take) {
        return [this, take = std::move(take)] {
            return windows_ && windows_->Top() ? PressResult::Refused(u"a window stands over the set-up"_qs) : take();
        };
    };
    AddHiddenKey(*this, nullptr, Qt::Key_A, u"every remote checked in"_qs,
                 onTop([this] { return PressResult::RefusedUnless(state_.CheckInEveryRemote()); }));
    AddHiddenKey(*this, nullptr, Qt::Key_W, u"the on-screen remote"_qs, onTop([this] {
        if (!remote_.Show)
            return PressResult::Refused(u"there is no on-screen remote"_qs);
        // Shown without a picture it would be an empty window.
        if (remote_.HasPicture && !remote_.HasPicture())
            return PressResult::Refused(u"there is no on-screen remote: No Wand was chosen as the program started"_qs);
        remote_.Show(std::nullopt);
        return PressResult::Acted();
    }));
}

void SetUpWindow::LogMouse(const QString& what, ResponderKey key, const PressResult& result) const {
    if (key == ResponderKey::NoButton)
        ResponderHub::LogOutcome(what, objectName(), result);
    else
        ResponderHub::LogOutcome({.Keypad = state_.TeacherKeypad(), .Key = key, .Source = PressSource::Mouse},
                                 u"%1 (%2)"_qs.arg(objectName(), what), result);
}

void SetUpWindow::LogClick(const QString& control, ResponderKey key, const PressResult& result) const {
    // A click that the control's Alt key made is logged as that key, not as the remote's key that it stands for.
    if (const QWidget* clicked = findChild<QWidget*>(control))
        if (const QString by = LoggedClicks::ClickOn(*clicked); !by.startsWith(u"a click on "_qs))
            return ResponderHub::LogOutcome(by, objectName(), result);
    LogMouse(u"a click on "_qs + control, key, result);
}

void SetUpWindow::LogClick(const QString& control, int digit, const PressResult& result) const {
    LogClick(control, DigitKey(digit % 10).value_or(ResponderKey::NoButton), result);
}

void SetUpWindow::LogChange(const QString& control, const PressResult& result) const {
    if (!takingPress_)
        LogMouse(u"a change of "_qs + control, ResponderKey::NoButton, result);
}

void SetUpWindow::LogDrag(const QString& what, int token, const PressResult& result) const {
    LogMouse(what, DigitKey(token % 10).value_or(ResponderKey::NoButton), result);
}

void SetUpWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    MakeRoom();
}

void SetUpWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    MakeRoom();
    if (!state_.IsMoving())
        for (auto& [page, widget] : pages_)
            widget->setGeometry(QRect(QPoint(0, 0), area_->size()));
    Refresh();
}

QLabel* WhiteLabel(const QString& text, const QString& name, int pointSize, bool bold) {
    QLabel* label = MakeLabel(text, name);
    label->setForegroundRole(QPalette::BrightText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    if (bold) {
        QFont font = label->font();
        font.setBold(bold);
        label->setFont(font);
    }
    if (pointSize > 0)
        SetScaledFont(*label, pointSize);
    return label;
}

void SetUpWindow::Refresh() {
    // A late sign-in offers only its way back to the game.
    close_->setVisible(!state_.IsLateSignIn());
    // Once the page has taken what changes now, its squares may fill what it leaves empty.
    if (state_.Page() == SetUpPage::Tokens)
        QMetaObject::invokeMethod(
            this, [this] { FillTokensPage(); }, Qt::QueuedConnection);
    if (const QString title = PageTitle(state_.Page()); title != title_->text()) {
        title_->setText(title);
        FitTitle();
    }
    RefreshOptionPages();
    RefreshClassPages();
    RefreshTokenPages();
    RefreshTug();
}
