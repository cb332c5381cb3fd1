#include "game/board/ui/board_screen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "game/board/board_look.h"
#include "game/board/board_questions.h"
#include "game/board/status_texts.h"
#include "game/board/ui/board_button.h"
#include "game/board/ui/board_wall.h"
#include "game/board/ui/question_display.h"
#include "game/board/ui/screen_change.h"
#include "game/board/ui/status_strip.h"
#include "game/board/ui/teacher_menu.h"
#include "game/board/ui/token_scene.h"
#include "game/board/ui/twip_panel.h"
#include "game/flow/game_workspace.h"
#include "game/flow/ui/save_prompt.h"
#include "game/model/game.h"
#include "game/sound/sound_handler.h"
#include "questions/display/course_display.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/media/course_pictures.h"
#include "responders/key_codes.h"
#include "responders/responder_hub.h"
#include "responders/ui/key_reader.h"

namespace {

/// The game area of the design, in twips.
constexpr double kAreaWidth = 12015;
constexpr double kAreaHeight = 9015;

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
    tokens_.Select(game_.Option(1).Text());
    questions_ = questions(random_);
    play_ = std::make_unique<BoardPlay>(
        BoardPlay::Services{.Played = game_,
                            .View = *this,
                            .Questions = *questions_,
                            .Time = workspace_.Time,
                            .Sound = workspace_.Sound,
                            .Input = workspace_.Input,
                            .Random = random_,
                            .TeacherKeypad = [this] { return workspace_.Responders.TeacherKeypad(); },
                            .HoldAutosave = [this](bool held) { workspace_.Autosave.Hold(held); }});
    BuildArea();
    Connect();
    BindKeys();
}

BoardScreen::~BoardScreen() {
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
    area_->Place(remoteStrip_, {0, kAreaHeight - 750, 12045, 750});
    statusBar_ = new StatusBar(workspace_.Time, random_, remoteStrip_);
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
    area_->Place(correct_, {5575, 105, 1400, 540}, 11);
    area_->Place(incorrect_, {7035, 105, 1400, 540}, 11);
    area_->Place(reveal_, {8495, 105, 1500, 540}, 11);
    for (QPushButton* button : {correct_, incorrect_, reveal_}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
    }

    close_ = new QPushButton(u"Save and Quit"_qs, area_);
    close_->setObjectName(u"btnClose"_qs);
    close_->setFocusPolicy(Qt::NoFocus);
    area_->Place(close_, {kAreaWidth - (1860 + 120), 120, 1860, 375}, 10);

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
        connect(&wall_->Category(c), &BoardButton::Clicked, this, [this, c] { CategoryClicked(c); });
        for (int r = 1; r <= 5; ++r) {
            BoardButton& slot = wall_->Slot(c, r);
            connect(&slot, &BoardButton::Pressed, this, [this, c, r](Qt::MouseButton button) {
                if (button == Qt::LeftButton)
                    SlotPressed(c, r);
            });
            connect(&slot, &BoardButton::Clicked, this, [this, c, r] {
                // The click opens the slot that the press before it made current.
                if (c == play_->Column() && r == play_->Row())
                    play_->ChooseSlot(c, r);
            });
        }
    }
    connect(&wall_->AdjustButton(), &QPushButton::clicked, this, [this] { play_->ToggleScoreAdjust(); });
    connect(wall_, &BoardWall::EntryClicked, this, [this](int team) { play_->BeginScoreEdit(team); });
    connect(wall_, &BoardWall::Hovered, this, [this] { RestoreBoardAfterGame(); });
    wall_->AdjustEditor().installEventFilter(this);

    connect(&display_->Continue(), &QPushButton::clicked, this, [this] { play_->Continue(); });
    connect(&display_->Pause(), &QPushButton::clicked, this, [this] {
        if (play_->Stage() == BoardStage::BuzzIn && !play_->IsTeamGame())
            display_->ShowClockState(true, !play_->QuestionClock().Paused());
        play_->TogglePause(KeySource::Mouse, 0);
    });
    connect(display_, &QuestionDisplay::RightClicked, this, [this] {
        if (!workspace_.Input.IsOpen())
            return;
        const PlayQuestion* current = game_.Current();
        MessageBox(this,
                   u"You are currently viewing Question #"_qs + (current ? current->Id.Key() : QString()) + u"."_qs,
                   Icon::Information, u"Question ID"_qs);
    });
    connect(display_, &QuestionDisplay::Pressed, this, [this] { play_->PressQuestionPanel(); });
    connect(&display_->Panel(), &QuestionPanel::AnswerClicked, this,
            [this](int answer) { play_->ClickAnswer(answer); });
    connect(&display_->Panel(), &QuestionPanel::TextClicked, this, [this] { play_->PressQuestionPanel(); });
    connect(strip_, &StatusStrip::TeamClicked, this, [this](int team) { play_->ClickTeamButton(team); });
    connect(strip_, &StatusStrip::Pressed, this, [this] { play_->PressStatusStrip(1); });
    connect(correct_, &QPushButton::clicked, this, [this] { play_->JudgeByTeacher(true); });
    connect(incorrect_, &QPushButton::clicked, this, [this] { play_->JudgeByTeacher(false); });
    connect(reveal_, &QPushButton::clicked, this, [this] { play_->RevealCorrectAnswer(); });
    connect(close_, &QPushButton::clicked, this, [this] { CloseClicked(); });

    // Esc is the close button, for a teacher at the keyboard.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (wall_->AdjustEditor().isVisible())
            play_->EndScoreAdjust(false);
        else
            CloseClicked();
    });
    auto* computer = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_A), this);
    computer->setContext(Qt::WidgetWithChildrenShortcut);
    connect(computer, &QShortcut::activated, this, [this] { play_->ToggleComputerPlayer(); });
    auto* remote = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_W), this);
    remote->setContext(Qt::WidgetWithChildrenShortcut);
    connect(remote, &QShortcut::activated, this, [this] {
        if (calls_.ToggleOnScreenRemote)
            calls_.ToggleOnScreenRemote();
    });
}

void BoardScreen::BindKeys() {
    keys_ = std::make_unique<KeyReader>(*this, workspace_.Responders,
                                        [this](int player, const QString& command) { KeyReported(player, command); });
    keys_->Name = u"frmGame"_qs;
    keys_->Init();
    for (const BoardKeyBinding& binding :
         BoardKeyBindings(game_.State().Teams, game_.Kind() == ActivityKind::TeamBoard))
        keys_->Bind(binding.Key, binding.Player, QString::number(binding.Command));
    keys_->ClearKeys();
    keys_->SetEnabled(true);
    keys_->StartPolling();
}

void BoardScreen::KeyReported(int, const QString& command) {
    if (unloadDone_)
        return;
    play_->HandleKey(KeySource::Keyboard, 0, command.toInt());
}

void BoardScreen::TakePress(const AnswerPress& press) {
    if (unloadDone_)
        return;
    play_->TakePress(press);
}

void BoardScreen::Start() {
    BoardPlay::Opening opening = BoardPlay::Opening::Resumed;
    const GameMode mode = game_.State().Options.Mode();
    if (mode == GameMode::Preparing) {
        GameEdit edit = game_.Edit(GamePart::All);
        edit->Options.Set(17, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        if (Board* board = edit->AsBoard())
            for (Category& column : board->Columns)
                for (BoardSlot& slot : column.Slots)
                    slot.Status = 0;
        opening = BoardPlay::Opening::New;
    } else if (mode == GameMode::LateSignIn) {
        game_.SetOption(17, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    } else if (mode == GameMode::Recording) {
        opening = BoardPlay::Opening::New;
    }
    const int teams = TeamCount();
    wall_->SetTeamCount(teams);
    strip_->SetTeamCount(teams);
    LoadCategoryButtons();
    LoadTokenControls();
    PlaceArea();
    if (!play_->IsTeamGame()) {
        statusBar_->InitStatusBar(*this, game_, QRect(QPoint(), remoteStrip_->size()));
        statusBar_->SetCurrentBottom(StatusBar::Cells, true);
        statusBar_->SetTimerEnabled(true);
    }
    area_->show();
    play_->Start(opening);
    if (game_.State().Options.Mode() == GameMode::InPlay)
        RefreshBoard(game_.State().AsBoard() && game_.State().AsBoard()->CategoryCount() > 0);
    if (!play_->IsTeamGame())
        ColourGradedSlots();
    setFocus();
}

bool BoardScreen::IsChanging() const {
    return animator_->IsRunning();
}

void BoardScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceArea();
}

void BoardScreen::PlaceArea() {
    // The area keeps the design's shape, as large as the window lets it be, in the middle.
    const double scale = std::min(width() / kAreaWidth, height() / kAreaHeight);
    const QSize size(static_cast<int>(kAreaWidth * scale), static_cast<int>(kAreaHeight * scale));
    area_->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    statusBar_->setGeometry(QRect(QPoint(), remoteStrip_->size()));
    if (bonus_->isVisible())
        ShowBonus(true);
}

void BoardScreen::mousePressEvent(QMouseEvent* event) {
    play_->HandleKey(KeySource::Mouse, 0, event->button() == Qt::RightButton ? 2 : 1);
    if (game_.State().Options.Mode() == GameMode::Recording) {
        RefreshBoard(false);
        SetBlinkTeam(0);
    }
    QWidget::mousePressEvent(event);
}

QuestionPanel* BoardScreen::HostQuestionPanel() {
    return &display_->Panel();
}

void BoardScreen::StoreRespondersStayLit(bool stayLit) {
    if (calls_.StoreRespondersStayLit)
        calls_.StoreRespondersStayLit(stayLit);
}

// ---- What the play shows ----

void BoardScreen::ChangeScreen(const ScreenChange& change) {
    // Changes asked for while one runs follow it in turn. The gate stays closed until the last has ended, so that
    // no key or click acts meanwhile.
    changes_.push_back(change);
    if (changes_.size() > 1)
        return;
    workspace_.Input.Close();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    RunNextChange();
}

void BoardScreen::RunNextChange() {
    const ScreenChange& change = changes_.front();
    if ((change.Flags & ScreenSwapBottom) && change.Bottom == BottomStrip::Responders)
        statusBar_->PollingDrawBoard();
    animator_->Run(change, game_.State().Options.Mode() == GameMode::InPlay, [this] {
        changes_.pop_front();
        if (!changes_.empty())
            return RunNextChange();
        QApplication::restoreOverrideCursor();
        workspace_.Input.Open();
    });
}

void BoardScreen::ShowQuestStatus(const QString& text, const QColor& back, const QColor& textColor, bool blink) {
    if (!play_->IsTeamGame() && game_.Option(2).IsSet()) {
        wall_->ShowWallClock(false);
        display_->SmallStatus().setText(text);
        return;
    }
    strip_->ShowQuestStatus(text, back, textColor, blink);
}

void BoardScreen::ShowSmallStatus(const QString& text) {
    display_->SmallStatus().setText(text);
}

void BoardScreen::ShowBuzzInStatus(int seconds) {
    const StatusText line = BuzzInStatusText(seconds, game_.Option(5).ToInt(), play_->Turn());
    strip_->ShowQuestStatus(line.Text, QColor(0x00, 0xFF, 0x00), Qt::black, line.Blink);
}

void BoardScreen::ShowChooseStatus(int seconds) {
    const int team = play_->Turn();
    const Team* holder =
        team >= 1 && team <= TeamCount() ? &game_.State().Teams.at(static_cast<size_t>(team - 1)) : nullptr;
    const auto* teamPlay = std::get_if<TeamBoardPlay>(&game_.State().Play);
    const PlayQuestion* current = game_.Current();
    const ChooseStatus status{.Seconds = seconds,
                              .InputDevice = game_.Option(16).ToInt(),
                              .Counting = game_.Option(2).IsSet() && game_.Option(7).ToInt() != 0 && current &&
                                          !questions_->IsFreeResponse(*current),
                              .Team = team,
                              .TokenName = TokenName(team),
                              .ByKeypad = holder && holder->Keypads.size() >= 2,
                              .AnsweringKeypad = teamPlay ? teamPlay->BuzzedKeypad : 0};
    const StatusText line = ChooseStatusText(status);
    strip_->ShowBuzzedInStatus(line.Text, Qt::black, TeamColor(TokenOf(team)), line.Blink);
}

void BoardScreen::ShowContinue(const QString& caption) {
    display_->Continue().setText(caption);
    display_->Continue().setVisible(!caption.isEmpty());
    if (!caption.isEmpty())
        display_->Continue().raise();
}

void BoardScreen::ShowVerifyButtons(bool shown) {
    display_->Continue().setVisible(!shown && !display_->Continue().text().isEmpty());
    display_->FreeResponseMark().setVisible(!shown);
    for (QPushButton* button : {correct_, incorrect_, reveal_}) {
        button->setVisible(shown);
        if (shown)
            button->raise();
    }
}

void BoardScreen::ShowPauseButton(bool shown) {
    display_->Pause().setVisible(shown);
}

void BoardScreen::ShowPaused(const QString& caption) {
    strip_->ShowPaused(!caption.isEmpty(), caption);
}

void BoardScreen::ShowBonus(bool shown) {
    bonus_->setVisible(shown);
    if (!shown)
        return;
    bonus_->move((width() - bonus_->width()) / 2, (height() - bonus_->height()) / 2);
    bonus_->raise();
}

void BoardScreen::ShowQuestionClock(bool shown) {
    display_->Clock().setVisible(shown);
}

void BoardScreen::ShowWallClock(bool shown) {
    wall_->ShowWallClock(shown);
}

void BoardScreen::ShowQuestion(int status, int answers) {
    OpenCourse* course = workspace_.Course();
    const PlayQuestion* current = game_.Current();
    QuestionPanel& panel = display_->Panel();
    display_->SizeQuestionPanel();
    panel.Text().show();
    if (!course || !current || current->Id.IsBlank())
        return;
    const std::optional<Question> question = course->Bank().Find(current->Id);
    if (!question)
        return;
    DisplayOptions options = DisplayOptionsOf(*course);
    options.Size = std::max(options.Size, workspace_.MinQuestionTextSize);
    panel.SetOptions(options);
    PanelSession session;
    const QuestionMarkupOptions shown{.AnswerOrder = current->AnswerOrder,
                                      .SharesDescription = course->Bank().IsGrouped(current->Id),
                                      .HideDictation = true};
    const int most = game_.Option(24).ToInt();
    (void)LoadQuestionIntoPanel(panel, session, *question, shown, CoursePictures(*course), status,
                                answers > 0 ? answers : (most > 0 ? most : 4));
}

void BoardScreen::HideQuestionContent() {
    QuestionPanel& panel = display_->Panel();
    panel.UnHighlight();
    panel.Text().hide();
    panel.Media().Widget().hide();
}

void BoardScreen::HighlightAnswer(int answer, const QColor& color) {
    display_->Panel().HighlightAnswer(answer, color);
}

void BoardScreen::ShowHighlight(bool shown) {
    if (!shown)
        display_->Panel().UnHighlight();
}

void BoardScreen::HideAnswers() {
    display_->Panel().UnHighlight();
}

void BoardScreen::DisableAnswerBars() {
    display_->Panel().DisableAnswerBars();
}

void BoardScreen::ScrollQuestion(int step) {
    QuestionPanel& panel = display_->Panel();
    if (step < 0)
        panel.ScrollUp();
    else if (step == 1)
        panel.ScrollDown();
    else if (step == 2)
        panel.ScrollToBottom();
    else
        panel.RestoreScroll();
}

void BoardScreen::SetTeamButton(int team, TeamButtonLook look) {
    if (BoardButton* button = TeamButton(team))
        button->SetColors(look == TeamButtonLook::TeamColour ? TeamColor(TokenOf(team)) : QColor(Qt::black), Qt::white);
}

void BoardScreen::ShowTeamLocked(int team, bool locked) {
    if (BoardButton* button = TeamButton(team))
        button->SetPicture(TokenPicture(&tokens_, locked ? 0 : TokenOf(team), 64));
}

void BoardScreen::ShowStudentInput(int keypad, int response, int change) {
    if (response < 0)
        statusBar_->SetFlashStatus(keypad, StatusBar::Invalid);
    else if (response == 0)
        statusBar_->SetFlashStatus(keypad, StatusBar::Cleared);
    else
        statusBar_->SetFlashStatus(keypad, change == 3 ? StatusBar::Repeated : StatusBar::Answered);
    statusBar_->PollingDrawCell(keypad);
}

int BoardScreen::StatusBarCommand(StatusBarStep step) {
    switch (step) {
        case StatusBarStep::Omit: statusBar_->ShowOmitStatus(); break;
        case StatusBarStep::FlashRandom: return statusBar_->FlashRandomRemote();
        case StatusBarStep::Up: statusBar_->TransBottomUp(); return statusBar_->GetCurrentBottom();
        case StatusBarStep::Down: statusBar_->TransBottomDown(); break;
        case StatusBarStep::Shares: statusBar_->SetCurrentBottom(StatusBar::Shares, true); break;
        case StatusBarStep::Reset: statusBar_->ResetBottom(); break;
        case StatusBarStep::ResetColours: statusBar_->ResetColors(); break;
        case StatusBarStep::DrawBoard: statusBar_->PollingDrawBoard(); break;
    }
    return statusBar_->GetCurrentBottom();
}

bool BoardScreen::PlayAnimation(BoardAnimation animation, int team, bool fullSize) {
    if (noFun_)
        return false;
    const QString name = animation == BoardAnimation::Win    ? u"win"_qs
                         : animation == BoardAnimation::Lose ? u"lose"_qs
                                                             : u"Final"_qs;
    CountdownClock& clock = play_->QuestionClock();
    const bool wasPaused = clock.Paused();
    clock.SetPaused(true);
    workspace_.Input.Close();
    stage_->Play(name, TokenPicture(&tokens_, TokenOf(team), 256), TokenName(team), fullSize, [this, wasPaused] {
        if (!wasPaused)
            play_->QuestionClock().SetPaused(false);
        workspace_.Input.Open();
        if (finalsPlaying_)
            PlayNextFinal();
    });
    return true;
}

bool BoardScreen::Confirm(const QString& question) {
    return ::Confirm(this, question, {}, Icon::Critical);
}

void BoardScreen::OpenTeacherMenu() {
    const bool graded = !play_->IsTeamGame();
    const std::vector<QMenuItem> items =
        BoardTeacherMenu(graded, game_.Option(2).IsSet(), statusBar_->FlashStatusStayIsSet());
    const int chosen = calls_.ShowMenu ? calls_.ShowMenu(items) : 0;
    if (chosen < 1 || chosen > static_cast<int>(items.size()))
        return;
    TeacherMenuAction(items.at(static_cast<size_t>(chosen - 1)).Action);
}

void BoardScreen::TeacherMenuAction(int action) {
    switch (static_cast<::TeacherMenuAction>(action)) {
        case TeacherMenuAction::LateSignIn:
            game_.SetOption(17, OptionValue::Integer(static_cast<int>(GameMode::LateSignIn)));
            Unload();
            break;
        case TeacherMenuAction::Guide:
            if (calls_.ShowGuide)
                calls_.ShowGuide();
            break;
        case TeacherMenuAction::RespondersStayLit:
            statusBar_->SetFlashStatusStay(!statusBar_->FlashStatusStayIsSet(), true);
            StoreRespondersStayLit(statusBar_->FlashStatusStayIsSet());
            break;
        case TeacherMenuAction::VolumeControls:
            if (calls_.OpenVolumeControls)
                calls_.OpenVolumeControls();
            break;
        case TeacherMenuAction::TimedMode: play_->ToggleTimedMode(); break;
        case TeacherMenuAction::EndGame: CloseClicked(); break;
        case TeacherMenuAction::Cancel: break;
    }
}

void BoardScreen::RequestClose() {
    CloseClicked();
}

void BoardScreen::SaveSession() {
    if (calls_.SaveSession)
        calls_.SaveSession();
}

void BoardScreen::WriteAutosave() {
    if (workspace_.Autosave.IsWatching())
        (void)workspace_.Autosave.SaveNow();
}

void BoardScreen::ShowGameOver() {
    RefreshBoard(false);
    if (const Board* board = game_.State().AsBoard()) {
        for (int c = 1; c <= board->CategoryCount(); ++c) {
            for (int r = 1; r <= 5; ++r) {
                BoardButton& slot = wall_->Slot(c, r);
                slot.SetPicture({});
                slot.SetCaption(GameNumber(r * 100));
                slot.SetFlag(false);
            }
        }
    }
    wall_->AdjustButton().hide();
}

void BoardScreen::ShowScoreAdjust(bool on, int team, const QString& text) {
    QLineEdit& editor = wall_->AdjustEditor();
    if (!on) {
        editor.hide();
        RefreshStandings(false);
        return;
    }
    if (team == 0) {
        editor.hide();
        wall_->SetTurnLine(u"Click the number of the player whose score you wish to adjust..."_qs,
                           workspace_.Colors.Text(ColorScheme::WindowBackground));
        return;
    }
    wall_->PlaceEditor(team);
    QPalette colors = editor.palette();
    colors.setColor(QPalette::Base, workspace_.Colors.Back(ColorScheme::WindowBackground));
    colors.setColor(QPalette::Text, workspace_.Colors.Text(ColorScheme::WindowBackground));
    editor.setPalette(colors);
    if (editor.text() != text || !editor.isVisible()) {
        editor.setText(text);
        if (!editor.isVisible())
            editor.selectAll();
    }
    editor.show();
    editor.raise();
    wall_->SetTurnLine(u"Enter "_qs + TokenName(team) + u"'s new score and press Enter..."_qs,
                       TeamColor(TokenOf(team)));
    editor.setFocus();
}

void BoardScreen::Beep() {
    QApplication::beep();
}

bool BoardScreen::EditorKey(QKeyEvent& key) {
    QLineEdit& editor = wall_->AdjustEditor();
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        play_->SetAdjustText(editor.text(), editor.selectedText() == editor.text() && !editor.text().isEmpty());
        (void)play_->CommitScoreEdit();
        return true;
    }
    if (key.key() == Qt::Key_Escape) {
        play_->EndScoreAdjust(false);
        return true;
    }
    const QString typed = key.text();
    if (typed.size() == 1 && typed.at(0).isPrint() &&
        !ScoreEditTakesKey(editor.text(), typed.at(0), editor.hasSelectedText()))
        return true;
    return false;
}

bool BoardScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &wall_->AdjustEditor()) {
        if (event->type() == QEvent::KeyPress)
            return EditorKey(static_cast<QKeyEvent&>(*event));
        if (event->type() == QEvent::FocusOut && wall_->AdjustEditor().isVisible() && !unloadDone_) {
            // While it is open the editor keeps the focus.
            Beep();
            QLineEdit& editor = wall_->AdjustEditor();
            QTimer::singleShot(0, &editor, [&editor] {
                if (editor.isVisible()) {
                    editor.selectAll();
                    editor.setFocus();
                }
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Closing ----

void BoardScreen::CloseClicked() {
    if (unloadDone_)
        return;
    play_->EndScoreAdjust(false);
    if (!workspace_.Input.IsOpen() || finalsPlaying_)
        return;
    closing_ = true;
    if (game_.State().Options.Mode() == GameMode::InPlay && !noFun_ &&
        ::Confirm(this, u"Would you like to show the leader before quitting?"_qs)) {
        finalShown_ = false;
        closing_ = false;
        // The board closes once the last winner's token has played.
        afterFinals_ = [this] { Unload(); };
        RefreshStandings(true);
        return;
    }
    closing_ = false;
    Unload();
}

void BoardScreen::Unload() {
    if (unloadDone_)
        return;
    closing_ = true;
    // Nothing is stopped before the close is certain, so that a cancelled close leaves the game whole.
    if (!workspace_.Input.IsOpen() && !finalsPlaying_) {
        closing_ = false;
        return;
    }
    const bool lateSignIn = game_.State().Options.Mode() == GameMode::LateSignIn;
    if (!lateSignIn) {
        const Reply reply =
            AskSaveActivity(this, game_, [this] { return calls_.SaveActivity && calls_.SaveActivity(); });
        if (reply == Reply::Cancel) {
            closing_ = false;
            return;
        }
    }
    statusBar_->SetTimerEnabled(false);
    workspace_.Sound.QueueWave({}, true);
    workspace_.Sound.PurgeVoice();
    play_->EndScoreAdjust(true);
    if (!lateSignIn) {
        game_.SetOption(17, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
        play_->CloseOpenQuestion();
    }
    play_->Stop();
    unloadDone_ = true;
    blink_.Stop();
    keys_->StopPolling();
    keys_->SetEnabled(false);
    workspace_.Sound.StopMidi();
    FinishChanges();
    closing_ = false;
    if (calls_.Next)
        calls_.Next(lateSignIn ? Screen::SetUp : Screen::MainMenu);
}
