#include "game/board/ui/board_screen.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <utility>

#include "common/debug_log.h"
#include "common/installation.h"
#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "game/board/board_look.h"
#include "game/board/status_texts.h"
#include "game/board/ui/board_button.h"
#include "game/board/ui/board_wall.h"
#include "game/board/ui/key_hint.h"
#include "game/board/ui/question_display.h"
#include "game/board/ui/screen_change.h"
#include "game/board/ui/status_strip.h"
#include "game/board/ui/token_scene.h"
#include "game/board/ui/twip_panel.h"
#include "game/flow/game_workspace.h"
#include "game/flow/ui/play_question_display.h"
#include "game/flow/ui/save_prompt.h"
#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "game/play/ui/game_screen_kit.h"
#include "game/play/ui/room_beside.h"
#include "game/setup/set_up_state.h"
#include "game/sound/sound_handler.h"
#include "platform/widgets/page_scale.h"
#include "questions/display/course_display.h"
#include "questions/display/markup_document.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/media/course_pictures.h"
#include "responders/key_codes.h"
#include "responders/responder_hub.h"

namespace {

/// The game area of the design, in twips.
constexpr double kAreaWidth = 12015;
constexpr double kAreaHeight = 9015;
/// How often the board loads the fonts of one more size while it waits: a few milliseconds of each tick.
constexpr int kFontWarmingTick = 16;
/// The shapes, width to height, that the area stretches to: a 5:4 screen's and a wide one's less its window's title
/// bar and a task bar, which leave a window a little wider than the screen.
constexpr double kNarrowestArea = 1.25;
constexpr double kWidestArea = 1.9;

/// A buzzer key as the class reads it: a digit or a letter as itself, another key by its name.
QString BuzzerName(int virtualKey) {
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return QString(QChar(virtualKey));
    return BuzzerKeyName(virtualKey);
}

QImage BonusPicture() {
    QImage picture(305, 344, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPolygonF star;
    for (int i = 0; i < 20; ++i) {
        const double radius = i % 2 == 0 ? 150 : 105;
        const double angle = i * M_PI / 10 - M_PI / 2;
        star << QPointF(152 + radius * std::cos(angle), 172 + radius * std::sin(angle));
    }
    QRadialGradient gold(QPointF(130, 140), 170);
    gold.setColorAt(0, QColor(0xFF, 0xF4, 0x80));
    gold.setColorAt(1, QColor(0xE0, 0x90, 0x00));
    painter.setBrush(gold);
    painter.setPen(QPen(QColor(0x80, 0x30, 0x00), 5));
    painter.drawPolygon(star);
    QFont font;
    font.setBold(true);
    font.setPixelSize(52);
    painter.setFont(font);
    painter.setPen(QColor(0xA0, 0x00, 0x00));
    painter.drawText(QRectF(0, 120, 305, 60), Qt::AlignCenter, u"BONUS!"_qs);
    font.setPixelSize(30);
    painter.setFont(font);
    painter.drawText(QRectF(0, 180, 305, 40), Qt::AlignCenter, u"Double points"_qs);
    return picture;
}

}  // namespace

BoardScreen::BoardScreen(GameWorkspace& workspace, const QuestionsMaker& questions, Calls calls, QWidget* parent)
    : QWidget(parent),
      workspace_(workspace),
      game_(*workspace.CurrentGame),
      calls_(std::move(calls)),
      tokens_(workspace.Home.ProgramFolder()) {
    setObjectName(u"frmGame"_qs);
    setWindowTitle(u"Quovlet"_qs);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // The teacher may have changed the colour scheme in the settings file since the program started: each board
    // shows the scheme as it stands now.
    workspace_.Colors.Load(workspace_.Home.ProgramFile(u"QUOVLET.INI"_qs));
    // Option 1 names the token set, or gives its number in the list.
    tokens_.SelectNumber(tokens_.ChoiceFor(game_.Options().TokenSet()));
    questions_ = questions(random_);
    play_ = std::make_unique<BoardPlay>(
        BoardPlay::Services{.Played = game_,
                            .View = *this,
                            .Questions = *questions_,
                            .Time = workspace_.Time,
                            .Sound = workspace_.Sound,
                            .Input = workspace_.Input,
                            .Random = random_,
                            .TeacherKeypad = [this] { return workspace_.Responders.TeacherKeypad(); }});
    // What became of a press that the board held is told as the hub tells every press's outcome.
    connect(play_.get(), &BoardPlay::HeldPressSettled, this,
            [this](const AnswerPress& press, const PressResult& result) {
                workspace_.Responders.Settle(press, objectName(), result);
            });
    // A teacher's window over the screen, or responders lost, stand the board's clocks still, as in every game.
    calls_.HoldClocks.Follow([this](ClockHold why, bool held) { play_->HoldClocks(why, held); });
    BuildArea();
    room_ = new RoomBeside(*this, [this] { PlaceArea(); });
    Connect();
    BindKeys();
}

BoardScreen::~BoardScreen() {
    // Only the change running is put at its end, for the cursor and the input gate that it holds: the ones queued
    // after it would read the game, which may be gone before a closed screen is.
    if (changes_.size() > 1)
        changes_.erase(changes_.begin() + 1, changes_.end());
    FinishChanges();
}

void BoardScreen::FinishChanges() {
    while (animator_ && !changes_.empty())
        animator_->Finish();
}

void BoardScreen::BuildArea() {
    area_ = new TwipPanel(u"vseForm"_qs, {kAreaWidth, kAreaHeight}, this);
    area_->setAutoFillBackground(true);
    // Only the background and its text take the scheme, so that the question keeps its own colours.
    QPalette areaColors = area_->palette();
    areaColors.setColor(QPalette::Window, workspace_.Colors.Back(ColorScheme::WindowBackground));
    areaColors.setColor(QPalette::WindowText, workspace_.Colors.Text(ColorScheme::WindowBackground));
    areaColors.setColor(QPalette::Button, workspace_.Colors.Back(ColorScheme::CommandButtons));
    areaColors.setColor(QPalette::ButtonText, workspace_.Colors.Text(ColorScheme::CommandButtons));
    area_->setPalette(areaColors);

    wall_ = new BoardWall(play_->WallClock(), area_);
    wall_->setPalette(areaColors);
    area_->Place(wall_, {0, 15, 12000, 9000});
    wall_->hide();
    display_ = new QuestionDisplay(play_->QuestionClock(), area_);
    display_->setPalette(areaColors);
    area_->Place(display_, {0, 15, 12000, 9000});
    display_->hide();

    strip_ = new StatusStrip(workspace_.Time, area_);
    area_->Place(strip_, {0, kAreaHeight - 735, 12015, 735});
    strip_->hide();
    remoteStrip_ = new QWidget(area_);
    remoteStrip_->setObjectName(u"vseRemoteStatus"_qs);
    // As wide as the area, not the design's 30 twips more, which cut the omit box at the strip's right end.
    area_->Place(remoteStrip_, {0, kAreaHeight - 750, kAreaWidth, 750});
    statusBar_ = new StatusBar(workspace_.Time, remoteStrip_);
    remoteStrip_->hide();

    catFloater_ = new BoardButton(u"btnCatFloater"_qs, area_);
    valueFloater_ = new BoardButton(u"btnQuestFloater"_qs, area_);
    catFloater_->hide();
    valueFloater_->hide();

    correct_ = new QPushButton(u"Correct"_qs, area_);
    correct_->setObjectName(u"btnCorrect"_qs);
    incorrect_ = new QPushButton(u"Incorrect"_qs, area_);
    incorrect_->setObjectName(u"btnIncorrect"_qs);
    reveal_ = new QPushButton(u"Reveal Answer"_qs, area_);
    reveal_->setObjectName(u"btnRevealAnswer"_qs);
    // On the close button's line, as high as it, as the question's advance button is.
    area_->Place(correct_, {5575, 120, 1400, 375}, 10);
    area_->Place(incorrect_, {7035, 120, 1400, 375}, 10);
    area_->Place(reveal_, {8495, 120, 1500, 375}, 10);
    for (QPushButton* button : {correct_, incorrect_, reveal_}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
        const auto at = static_cast<size_t>(button == incorrect_ ? 1 : button == reveal_ ? 2 : 0);
        verifyHints_.at(at) = new KeyHint(button->objectName() + u"Key"_qs, *button, area_);
        QRectF place = area_->PlaceOf(button);
        area_->Place(verifyHints_.at(at), {place.left(), 495, place.width(), 240}, 9);
    }

    close_ = new QPushButton(u"Save and Quit"_qs, area_);
    close_->setObjectName(u"btnClose"_qs);
    close_->setFocusPolicy(Qt::NoFocus);
    area_->Place(close_, {kAreaWidth - (1860 + 120), 120, 1860, 375}, 10);
    closeHint_ = new KeyHint(u"lblCloseKey"_qs, *close_, area_);
    area_->Place(closeHint_, {kAreaWidth - (1860 + 120), 495, 1860, 240}, 9);
    continueHint_ = new KeyHint(u"lblContinueKey"_qs, display_->Continue(), display_);
    display_->Place(continueHint_, {7995, 480, 1980, 240}, 9);

    bonus_ = new QLabel(this);
    bonus_->setObjectName(u"vseBonus"_qs);
    bonus_->setPixmap(QPixmap::fromImage(BonusPicture()));
    bonus_->adjustSize();
    bonus_->hide();

    stage_ = new TokenStage(workspace_.Time, area_);

    ScreenParts parts{.Area = area_,
                      .Board = wall_,
                      .Question = display_,
                      .StatusStrip = strip_,
                      .ResponderStrip = remoteStrip_,
                      .Close = close_,
                      .CategoryFloater = catFloater_,
                      .ValueFloater = valueFloater_,
                      .CategoryCaption = &display_->CategoryCaption(),
                      .ValueCaption = &display_->ValueCaption(),
                      .Category = [this](int column) { return &wall_->Category(column); },
                      .Slot = [this](int column, int row) { return &wall_->Slot(column, row); },
                      .TeamButton = [this](int team) { return TeamButton(team); },
                      .PlaceInArea =
                          [this](QWidget* widget) {
                              auto* owner = dynamic_cast<TwipPanel*>(widget->parentWidget());
                              QRectF place = owner ? owner->PlaceOf(widget) : QRectF();
                              // The owner stands at its place in the area; the board's own offset for the standings is
                              // not needed here, as the floaters start on the board's buttons.
                              if (owner && owner != area_)
                                  place.translate(area_->PlaceOf(owner).topLeft());
                              return place;
                          }};
    animator_ = std::make_unique<ScreenAnimator>(workspace_.Time, std::move(parts));
}

void BoardScreen::Connect() {
    for (int c = 1; c <= 5; ++c) {
        connect(&wall_->Category(c), &BoardButton::Clicked, this, [this, c] {
            Click(wall_->Category(c).objectName(), [this, c] {
                CategoryClicked(c);
                return PressResult::Acted();
            });
        });
        for (int r = 1; r <= 5; ++r) {
            BoardButton& slot = wall_->Slot(c, r);
            connect(&slot, &BoardButton::Pressed, this, [this, c, r](Qt::MouseButton button) {
                if (button == Qt::LeftButton)
                    SlotPressed(c, r);
            });
            connect(&slot, &BoardButton::Clicked, this, [this, c, r] {
                // The click opens the slot that the press before it made current.
                if (c == play_->Column() && r == play_->Row())
                    Click(wall_->Slot(c, r).objectName(), [this, c, r] { return play_->ClickSlot(c, r); });
            });
        }
    }
    connect(&wall_->AdjustButton(), &QPushButton::clicked, this,
            [this] { Click(wall_->AdjustButton().objectName(), [this] { return play_->ClickAdjustScores(); }); });
    connect(wall_, &BoardWall::EntryClicked, this, [this](int team) {
        Click(u"team %1's score"_qs.arg(team), [this, team] { return play_->BeginScoreEdit(team); });
    });
    connect(wall_, &BoardWall::Hovered, this, [this] { RestoreBoardAfterGame(); });
    wall_->AdjustEditor().installEventFilter(this);
    // The score being typed is the game's: what the editor shows is what the remote's Enter stores.
    connect(&wall_->AdjustEditor(), &QLineEdit::textEdited, this, [this](const QString& text) {
        QLineEdit& editor = wall_->AdjustEditor();
        play_->SetAdjustText(text, editor.selectedText() == text && !text.isEmpty());
    });

    connect(&display_->Continue(), &QPushButton::clicked, this,
            [this] { Click(display_->Continue().objectName(), [this] { return play_->Continue(); }); });
    connect(&display_->Pause(), &QPushButton::clicked, this, [this] {
        Click(display_->Pause().objectName(), [this] {
            if (play_->Stage() == BoardStage::BuzzIn && !play_->IsTeamGame())
                display_->ShowClockState(true, !play_->QuestionClock().Paused());
            return play_->ClickPause();
        });
    });
    connect(display_, &QuestionDisplay::RightClicked, this, [this] {
        Click(u"the question with the right button"_qs, [this] {
            if (!workspace_.Input.IsOpen())
                return PressResult::Refused(u"the board is not taking presses now"_qs);
            const PlayQuestion* current = game_.Current();
            LogClickBeforeBox();
            MessageBox(this,
                       u"You are currently viewing Question #"_qs + (current ? current->Id.Key() : QString()) + u"."_qs,
                       Icon::Information, u"Question ID"_qs);
            return PressResult::Acted();
        });
    });
    connect(display_, &QuestionDisplay::Pressed, this,
            [this] { Click(display_->objectName(), [this] { return play_->PressQuestionPanel(); }); });
    connect(&display_->Panel(), &QuestionPanel::AnswerClicked, this, [this](int answer) {
        Click(u"answer %1"_qs.arg(answer), [this, answer] { return play_->ClickAnswer(answer); });
    });
    connect(&display_->Panel(), &QuestionPanel::TextClicked, this,
            [this] { Click(u"the question's text"_qs, [this] { return play_->PressQuestionPanel(); }); });
    connect(strip_, &StatusStrip::TeamClicked, this, [this](int team) {
        Click(u"team %1's button"_qs.arg(team), [this, team] { return play_->ClickTeamButton(team); });
    });
    connect(strip_, &StatusStrip::Pressed, this,
            [this] { Click(strip_->objectName(), [this] { return play_->PressStatusStrip(); }); });
    connect(correct_, &QPushButton::clicked, this,
            [this] { Click(correct_->objectName(), [this] { return play_->JudgeByTeacher(true); }); });
    connect(incorrect_, &QPushButton::clicked, this,
            [this] { Click(incorrect_->objectName(), [this] { return play_->JudgeByTeacher(false); }); });
    connect(reveal_, &QPushButton::clicked, this,
            [this] { Click(reveal_->objectName(), [this] { return play_->ClickRevealAnswer(); }); });
    // Whether the close is refused is known before it asks its questions, so that its click is logged before them.
    connect(close_, &QPushButton::clicked, this, [this] {
        LogClick(close_->objectName(), play_->MomentWords(), PressResult::RefusedUnless(CloseRefusal()));
        (void)CloseClicked();
    });
    // Esc, the close button at the keyboard, comes by the keyboard's road as the teacher's close key (its binding).
    AddHiddenKey(*this, nullptr, Qt::Key_A, u"the computer player"_qs, [this] {
        play_->ToggleComputerPlayer();
        return PressResult::Acted();
    });
    AddHiddenKey(*this, nullptr, Qt::Key_W, u"the on-screen remote"_qs, [this] {
        if (!calls_.ToggleOnScreenRemote)
            return PressResult::Refused(u"there is no on-screen remote"_qs);
        calls_.ToggleOnScreenRemote();
        return PressResult::Acted();
    });
}

void BoardScreen::Click(const QString& control, const std::function<PressResult()>& act) {
    // Where the board stood as the click was made, not where it led to.
    const std::optional<ClickToLog> outer = std::exchange(clickToLog_, ClickToLog{control, play_->MomentWords()});
    const PressResult result = act();
    if (const std::optional<ClickToLog> unlogged = std::exchange(clickToLog_, outer))
        LogClick(unlogged->Control, unlogged->At, result);
}

void BoardScreen::LogClickBeforeBox() {
    if (const std::optional<ClickToLog> unlogged = std::exchange(clickToLog_, std::nullopt))
        LogClick(unlogged->Control, unlogged->At, PressResult::Acted());
}

void BoardScreen::LogClick(const QString& control, const QString& at, const PressResult& result) {
    ResponderHub::LogOutcome(u"a click on %1 %2"_qs.arg(control, at), objectName(), result);
}

void BoardScreen::BindKeys() {
    keys_.Clear();
    for (const BoardKeyBinding& binding :
         BoardKeyBindings(game_.State().Teams, game_.Kind() == ActivityKind::TeamBoard))
        keys_.Bind(binding.Key, binding.Player, QString::number(binding.Command));
}

PressResult BoardScreen::KeyboardKey(const AnswerPress& press) {
    const QPointer<BoardScreen> alive(this);
    // The board plays every command of the key: Left moves the choice and is the clear key too. Each goes the way of
    // any press, so that one typed while the screen changes waits for it rather than being lost.
    QString held;
    PressResult result = keys_.Take(
        press.VirtualKey,
        [this, &press, &held](const KeyboardPlayers::Binding& binding) {
            const PressResult taken = play_->TakePress({.Port = press.Port,
                                                        .Keypad = 0,
                                                        .Key = static_cast<ResponderKey>(binding.Command.toInt()),
                                                        .Time = press.Time,
                                                        .Source = PressSource::Keyboard});
            if (taken.IsHeld())
                held = taken.Reason();
            return taken.IsRefused() ? taken.Reason() : QString();
        },
        [this, alive] { return alive && !unloadDone_; });
    if (result.IsActed() && !held.isEmpty())
        return PressResult::Held(held);
    return result;
}

PressResult BoardScreen::TakePress(const AnswerPress& press) {
    if (unloadDone_)
        return PressResult::Refused(u"the board is closing"_qs);
    // The keyboard's "?" is the teacher's question-mark key, which opens the teacher menu, not the "/" that shares its
    // key on the keyboard and picks a student.
    if (press.Source == PressSource::Keyboard && press.Key == ResponderKey::Question) {
        AnswerPress question = press;
        question.VirtualKey = 0;
        return play_->TakePress(question);
    }
    if (press.Source == PressSource::Keyboard && press.VirtualKey != 0)
        return KeyboardKey(press);
    return play_->TakePress(press);
}

PressResult BoardScreen::TakeStudentPress(const AnswerPress& press) {
    if (press.Keypad == workspace_.Responders.TeacherKeypad() && !press.ForPageBeneath)
        return PressResult::Refused(u"the teacher's key is no student's"_qs);
    return TakePress(press);
}

bool BoardScreen::TakesKeyboardKey(int virtualKey) const {
    return !unloadDone_ && play_->TakesKeyboardKeyUnderWindow(virtualKey);
}

void BoardScreen::WarmNextFonts() {
    // A change of the screen keeps each of its frames for itself.
    if (IsChanging())
        return;
    const OpenCourse* course = workspace_.Course();
    if (!course)
        return fontWarmer_.Stop();
    const DisplayOptions options = PlayDisplayOptions(workspace_, *course);
    // The largest size that the panel lets a question grow to on this screen, as it fits one.
    if (warmSize_ == 0) {
        warmSize_ = static_cast<int>(std::lround(kLargestTextAlone * PageScaleFor(display_->size())));
        display_->Panel().ReserveDrawing();
        return;
    }
    if (warmSize_ < options.Size) {
        if (!DecodeNextPicture(*course))
            fontWarmer_.Stop();
        return;
    }
    for (int kind = 0; kind < FontKindsToWarm(); ++kind)
        WarmFonts(options, warmSize_, kind);
    --warmSize_;
}

bool BoardScreen::DecodeNextPicture(const OpenCourse& course) {
    const Board* board = game_.State().AsBoard();
    if (!board)
        return false;
    const CoursePictures pictures(course);
    for (const int count = static_cast<int>(board->Columns.size() * 5); pictureSlot_ < count;) {
        const BoardSlot& slot = board->Columns[static_cast<size_t>(pictureSlot_ / 5)].Slots[pictureSlot_ % 5];
        ++pictureSlot_;
        if (slot.Status != 0 || slot.Question.Id.IsBlank())
            continue;
        const std::optional<Question> question = course.Bank().Find(slot.Question.Id);
        if (!question || question->Description.Picture.IsBlank())
            continue;
        if (const std::optional<PictureFile> file = pictures.FindImageFile(question->Description.Picture))
            (void)pictures.Decode(*file);
        return true;
    }
    return false;
}

void BoardScreen::Start() {
    WriteDebugLog(u"frmGame activated"_qs);
    const BoardPlay::Opening opening = play_->EnterPlay();
    const int teams = TeamCount();
    wall_->SetTeamCount(teams);
    strip_->SetTeamCount(teams);
    // A class at one keyboard reads on each team's button which key buzzes for it.
    QStringList buzzers;
    if (play_->IsTeamGame() && game_.Options().Device() == PressSource::Keyboard)
        for (const Team& team : game_.State().Teams)
            buzzers << BuzzerName(team.BuzzerKey);
    strip_->ShowBuzzerKeys(buzzers);
    // The teacher's buttons of the board say which key does the same away from the mouse, as the board takes it: at
    // one keyboard, the key that the guide names for it too.
    const std::optional<TeachersKeyboard> keyboard = TeachersKeyboardOf(game_);
    const auto hint = [&](KeyHint& shown, BoardPlay::TeacherButton button) {
        const std::optional<ResponderKey> key = play_->KeyOfButton(button);
        const QStringList typed = key && keyboard ? KeysGiving(*keyboard, *key) : QStringList();
        shown.SetKey(keyboard.has_value(), !key       ? QString()
                                           : keyboard ? (typed.isEmpty() ? QString() : typed.front())
                                                      : ResponderKeyName(*key));
    };
    using enum BoardPlay::TeacherButton;
    hint(*closeHint_, Close);
    hint(wall_->AdjustHint(), AdjustScores);
    hint(*continueHint_, Continue);
    hint(*verifyHints_[0], Correct);
    hint(*verifyHints_[1], Incorrect);
    hint(*verifyHints_[2], Reveal);
    LoadCategoryButtons();
    LoadTokenControls();
    PlaceArea();
    if (!play_->IsTeamGame()) {
        statusBar_->InitStatusBar(*this, game_, QRect(QPoint(), remoteStrip_->size()));
        statusBar_->SetCurrentBottom(StatusBar::Cells, true);
        statusBar_->SetTimerEnabled(true);
    }
    area_->show();
    warmSize_ = 0;
    pictureSlot_ = 0;
    fontWarmer_ = workspace_.Time.Every(kFontWarmingTick, [this] { WarmNextFonts(); });
    play_->Start(opening);
    if (game_.State().Options.Mode() == GameMode::InPlay)
        RefreshBoard(game_.State().AsBoard() && game_.State().AsBoard()->CategoryCount() > 0);
    if (!play_->IsTeamGame())
        ColourGradedSlots();
    setFocus();
    PrepareFirstPaint();
}

void BoardScreen::PrepareFirstPaint() {
    // The page before the board still stands on the screen while the board starts, and the first paint of the board is
    // a change that the class sees: loading a font and drawing a button's face anew took most of it.
    if (!isVisible())
        return;
    if (QWidget* window = parentWidget(); window && window->layout())
        window->layout()->activate();
    for (QWidget* control : area_->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(this))
            continue;
        (void)QFontMetrics(control->font()).height();
        if (auto* button = qobject_cast<BoardButton*>(control))
            button->PrepareFace();
    }
}

bool BoardScreen::IsChanging() const {
    return animator_->IsRunning();
}

bool BoardScreen::ChangePending() const {
    return IsChanging() || statusBar_->OmitKeepPending();
}

std::optional<bool> BoardScreen::KeptShowing() const {
    return statusBar_->OmitKeptShowing();
}

void BoardScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceArea();
}

void BoardScreen::MakeRoomFor(QWidget* window) {
    room_->Follow(window);
}

void BoardScreen::PlaceArea() {
    // The area takes the room, the whole window or the side of it that a window standing over the board leaves free,
    // stretched from the design's shape as far as a wide screen's or a 5:4 one's; a room of a shape beyond those has
    // the area in its middle.
    const auto fitted = [this](int left, int room) {
        const double shape = std::clamp(double(room) / std::max(1, height()), kNarrowestArea, kWidestArea);
        const double scale = std::min(room / (kAreaHeight * shape), double(height()) / kAreaHeight);
        const QSize size(static_cast<int>(std::lround(kAreaHeight * shape * scale)),
                         static_cast<int>(std::lround(kAreaHeight * scale)));
        return QRect(QPoint(left + (room - size.width()) / 2, (height() - size.height()) / 2), size);
    };
    QRect place = fitted(0, width());
    if (room_ && room_->Free(place) != std::pair(place.left(), place.width())) {
        const auto [left, room] = room_->Free(rect());
        place = fitted(left, room);
    }
    area_->setGeometry(place);
    statusBar_->setGeometry(QRect(QPoint(), remoteStrip_->size()));
    statusBar_->SetCellsSize(remoteStrip_->size());
    if (bonus_->isVisible())
        ShowBonus(true);
}

void BoardScreen::mousePressEvent(QMouseEvent* event) {
    Click(objectName(), [this, event] {
        return play_->PressStatusStrip(event->button() == Qt::RightButton ? MouseClick::Right : MouseClick::Left);
    });
    if (game_.State().Options.Mode() == GameMode::Recording) {
        RefreshBoard(false);
        SetBlinkTeam(0);
    }
    QWidget::mousePressEvent(event);
}

QuestionPanel* BoardScreen::HostQuestionPanel() {
    return &display_->Panel();
}

std::vector<const QWidget*> BoardScreen::KeptInSightWidgets() const {
    return {&display_->Clock(), &wall_->WallClock(), &strip_->QuestStatus(), &display_->CategoryCaption(),
            &display_->ValueCaption()};
}

std::vector<const QWidget*> BoardScreen::ShownToTheClass() const {
    std::vector<const QWidget*> shown{statusBar_};
    for (int team = 1; team <= TeamCount(); ++team)
        if (const BoardButton* button = TeamButton(team))
            shown.push_back(button);
    return shown;
}

std::vector<QRect> BoardScreen::KeptInSightAreas() const {
    return display_->Panel().ReadingAreas(*this);
}

void BoardScreen::StoreRespondersStayLit(bool stayLit) {
    if (calls_.StoreRespondersStayLit)
        calls_.StoreRespondersStayLit(stayLit);
}
