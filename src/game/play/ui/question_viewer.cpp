#include "game/play/ui/question_viewer.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "game/flow/key_codes.h"
#include "game/flow/ui/play_question_display.h"
#include "game/model/game.h"
#include "game/play/ui/room_beside.h"
#include "game/storage/question_answers.h"
#include "platform/system/paths.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/screen_edge_dock.h"
#include "questions/display/course_display.h"
#include "questions/display/panel/ui/media_control.h"
#include "questions/media/course_pictures.h"
#include "questions/media/ui/media_view.h"
#include "responders/key_codes.h"
#include "responders/responder_hub.h"
#include "responders/ui/logged_clicks.h"

namespace {

/// Game option: the most answers a question shows.
constexpr int kSlideMilliseconds = 1000;
constexpr int kFrameMilliseconds = 15;
/// How often the next question is made ready, and how many rows of its text are drawn at a time.
constexpr int kPrepareTick = 16;
constexpr int kPrepareRows = 120;
const QColor kBackground(0, 0, 0x40);
/// The corner button offers to restore while the window fills the screen above the bar, and to maximise otherwise.
const QString kRestoreSign = u"\u2750"_qs;
const QString kMaximiseSign = u"\u2610"_qs;

/// A padlock drawn in code: answering is closed while it shows. Drawn at twice the mark's size, for a grown screen.
QPixmap LockPicture() {
    QImage picture(64, 64, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xD0, 0xD0, 0xD8), 7, Qt::SolidLine, Qt::FlatCap));
    painter.drawArc(QRectF(17, 6, 30, 34), 0, 180 * 16);
    painter.drawLine(QPointF(17, 23), QPointF(17, 30));
    painter.drawLine(QPointF(47, 23), QPointF(47, 30));
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(QColor(0xFF, 0xC0, 0x00));
    painter.drawRoundedRect(QRectF(8, 28, 48, 32), 5, 5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(27, 36, 10, 10));
    painter.drawRect(QRectF(30, 42, 4, 10));
    return QPixmap::fromImage(picture);
}

enum SlideBits : int {
    RightToLeft = 1,
    LeftToRight = 2,
    Upward = 4,
    Downward = 8,
    Both = 16,
    InOver = 32,
    OffUncovering = 64,
    OutOnly = 128,
    InOnly = 256,
};

/// The viewer's own parts at the size of an 800 by 600 screen; on a larger one they grow with the question.
constexpr int kTopBarHeight = 40;
constexpr QSize kLockSize(32, 32);
constexpr QSize kCornerButtonSize(28, 25);
constexpr int kPanelMargin = 8;
constexpr double kCaptionPoints = 12;
constexpr double kJumpPoints = 15.75;

QFont ArialBold(double points) {
    QFont font(u"Arial"_qs);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

int Grown(int pixels, double factor) {
    return static_cast<int>(std::lround(pixels * factor));
}

QPoint Between(QPoint from, QPoint to, double t) {
    return {static_cast<int>(std::lround(from.x() + t * (to.x() - from.x()))),
            static_cast<int>(std::lround(from.y() + t * (to.y() - from.y())))};
}

}  // namespace

QuestionViewer::QuestionViewer(const OpenCourse& course, Scheduler& scheduler, int smallestTextSize, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      course_(course),
      scheduler_(scheduler),
      topBar_(new QWidget(this)),
      caption_(new QLabel(topBar_)),
      lock_(new QLabel(topBar_)),
      maximise_(new QPushButton(kRestoreSign, topBar_)),
      close_(new QPushButton(u"\u2715"_qs, topBar_)),
      jump_(new QLabel(u"Jump to ..."_qs, this)),
      classNotice_(new QLabel(this)),
      room_(new RoomBeside(*this, [this] { LayoutViewer(); })),
      launcher_(new MediaView(this)) {
    setObjectName(u"QuestionViewer"_qs);
    setWindowTitle(u"Quovlet! "_qs);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kBackground);
    setPalette(colours);

    // Shift+Ctrl+Alt+W brings the on-screen remote from the question as from the bar; the keyboard's road leaves keys
    // with Ctrl or Alt to the window.
    auto* remote = new QShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::ALT | Qt::Key_W), this);
    connect(remote, &QShortcut::activated, this, [this] {
        if (controller_ && controller_->ControllerShown())
            (void)controller_->HandleKey('W', Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    });
    displayOptions_ = ScreenDisplayOptionsOf(course_);
    displayOptions_.Size = std::max(displayOptions_.Size, smallestTextSize);
    for (QuestionPanel*& panel : panels_) {
        panel = new QuestionPanel(this);
        panel->SetOptions(displayOptions_);
        // Its media as on the other game screens: a sound or movie has its player for the class to hear and see. A
        // missing file to open is the viewer's own to ask for, once, not each panel's.
        auto media = std::make_unique<MediaControl>();
        media->View().AskWhenTold(true);
        panel->SetMedia(std::move(media));
        panel->hide();
    }

    caption_->setFont(ArialBold(kCaptionPoints));
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setStyleSheet(u"color: #c0c0ff;"_qs);
    lock_->setObjectName(u"imgLock"_qs);
    lock_->setPixmap(LockPicture());
    lock_->setToolTip(u"Answering is closed"_qs);
    lock_->setScaledContents(true);
    lock_->setFixedSize(kLockSize);
    lock_->hide();
    for (QPushButton* button : {maximise_, close_}) {
        button->setFixedSize(kCornerButtonSize);
        button->setFocusPolicy(Qt::NoFocus);
    }
    maximise_->setToolTip(u"Maximise or restore"_qs);
    close_->setToolTip(u"Close"_qs);
    maximise_->setObjectName(u"btnMaximise"_qs);
    close_->setObjectName(u"btnClose"_qs);
    // The mouse's clicks are logged as the teacher's keys are, with what became of them.
    connect(maximise_, &QPushButton::clicked, this, [this] {
        const bool shown = controller_ && controller_->ControllerShown();
        ResponderHub::LogOutcome(LoggedClicks::ClickOn(*maximise_), objectName(),
                                 PressResult::RefusedUnless(shown ? QString() : u"the viewer shows no question"_qs));
        ToggleMaximised();
    });
    connect(close_, &QPushButton::clicked, this, [this] {
        ResponderHub::LogOutcome(LoggedClicks::ClickOn(*close_), objectName(), PressResult::Acted());
        hide();
    });

    jump_->setFont(ArialBold(kJumpPoints));
    jump_->setAlignment(Qt::AlignCenter);
    jump_->setStyleSheet(u"background: black; color: yellow; border: 2px solid yellow; padding: 8px;"_qs);
    jump_->hide();
    classNotice_->setObjectName(u"lblNotice"_qs);
    classNotice_->setFont(ArialBold(kJumpPoints));
    classNotice_->setAlignment(Qt::AlignCenter);
    classNotice_->setWordWrap(true);
    classNotice_->setStyleSheet(jump_->styleSheet());
    classNotice_->hide();
    launcher_->hide();
    launcher_->AskWhenTold(true);
    resize(800, 600);
}

QuestionViewer::~QuestionViewer() = default;

QRect QuestionViewer::Screen() const {
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    return shown ? shown->availableGeometry() : QRect(0, 0, 1024, 768);
}

QRect QuestionViewer::AboveBar() const {
    const int barHeight = controller_ ? controller_->ControllerHeight() : 0;
    const QRect area = AreaAboveBar(*this, barHeight);
    return area.isEmpty() ? QRect(0, 0, 1024, 768 - barHeight) : area;
}

void QuestionViewer::ShowAboveBar() {
    const bool comingBack = isHidden() && maximised_;
    show();
    // Mapped again after being put away, the window comes back placed anew, and may be shorter than the room above
    // the bar: it takes the whole of it again.
    if (comingBack && geometry() != AboveBar())
        setGeometry(AboveBar());
}

void QuestionViewer::FirstActivation() {
    if (activated_)
        return;
    setGeometry(AboveBar());
    LayoutViewer();
    activated_ = true;
    maximised_ = true;
}

void QuestionViewer::ShowQuestion(Game& game, int transition, const PlayQuestion& question, const QString& caption,
                                  bool show) {
    game_ = &game;
    const bool same = !question_ || question_->Id.IsBlank() || question_->Id == question.Id || launchedFile_;
    // What another question could not load is no longer this one's to tell.
    if (!question_ || question_->Id != question.Id)
        unloaded_.reset();
    if (!same)
        CurQuestPanel().Media().Stop();
    question_ = question.Copy();
    if (!same)
        current_ = 1 - current_;
    displayed_ = false;
    if (show) {
        FirstActivation();
        ShowAboveBar();
    }
    if (!caption.isEmpty())
        caption_->setText(caption);
    if (LaunchInstead(*question_))
        return;

    if (!ShowsAlready(question_->AnswersShown))
        LoadCurrent(question_->AnswersShown);
    displayed_ = true;
    LayoutViewer();
    QuestionPanel& panel = CurQuestPanel();
    panel.move(panelHome_);
    panel.show();
    panel.raise();
    classNotice_->raise();
    if (!same)
        SlidePanels(transition);
    else
        panels_[1 - current_]->hide();
    if (show)
        raise();
    if (controller_)
        controller_->TakeFocus();
    if (unloaded_ || askForFile_) {
        // The teacher hears of what is missing over its own question, once the bar has finished showing it and the
        // question has slid in, not over the question before it.
        if (Sliding())
            tellAfterSlide_ = true;
        else
            QTimer::singleShot(0, this, [this, id = question_->Id] { TellOnceShown(id); });
    }
}

void QuestionViewer::TellOnceShown(QuestionId id) {
    tellAfterSlide_ = false;
    if (!question_ || question_->Id != id) {
        // Gone on to another question meanwhile: what this one lacks is asked about when it shows again.
        if (std::exchange(askForFile_, false) && launchTried_ == id)
            launchTried_ = {};
        unloaded_.reset();
        return;
    }
    if (const std::optional<PanelLoad> load = std::exchange(unloaded_, std::nullopt))
        ReportUnloadedMedia(CurQuestPanel(), *load, true);
    if (!std::exchange(askForFile_, false) || !launcher_->AskForMissingFile())
        return;
    const QString file = launcher_->FileOptions().Filename;
    fileFound_ = !file.isEmpty() && PathExists(file);
    if (fileFound_) {
        // Located: the class follows the question in the program that opens it; the viewer steps aside.
        launchedFile_ = true;
        hide();
        launcher_->LaunchQuestionFile();
        return;
    }
    MessageBox(this,
               u"The file \"%1\" cannot be found. The question is shown here without it."_qs.arg(
                   QDir::toNativeSeparators(file)),
               Icon::Exclamation);
}

bool QuestionViewer::LaunchInstead(const PlayQuestion& question) {
    const std::optional<Question> stored = question.NotKept ? std::nullopt : course_.Bank().Find(question.Id);
    launchedFile_ = stored && stored->Media == MediaType::LaunchFile;
    if (!launchedFile_) {
        launchTried_ = {};
        return false;
    }
    // Once a question: shown again as answering opens and closes, it neither asks for its file again nor opens it
    // a second time.
    if (launchTried_ != question.Id) {
        launchTried_ = question.Id;
        launcher_->ClearMedia();
        const CoursePictures pictures(course_);
        launcher_->SetPlaces({.CourseFolder = pictures.Places().CourseFolder, .Pictures = pictures});
        (void)launcher_->LoadMediaFromQuestion(*stored, u"question viewer"_qs);
        const QString file = launcher_->FileOptions().Filename;
        fileFound_ = !file.isEmpty() && PathExists(file);
        if (fileFound_) {
            // The viewer steps aside for the program that opens the file, and for its question whether to open it.
            hide();
            launcher_->LaunchQuestionFile();
        } else {
            // The question shows first; the teacher is asked about its file once it stands on the screen.
            askForFile_ = true;
        }
    }
    // Without its file the question stands in the viewer as any other, so that the class still reads what it answers.
    launchedFile_ = fileFound_;
    if (!fileFound_)
        return false;
    // The class follows the question in the program it opens; the viewer steps aside.
    hide();
    return true;
}

namespace {

/// A question that shows text alone, with no picture or file of its own, whose panel holds nothing but its text.
bool TextAlone(const Question& question) {
    return question.Description.Picture.IsBlank() && !question.HasAnswerPictures() &&
           question.Media != MediaType::LaunchFile;
}

}  // namespace

void QuestionViewer::LoadCurrent(int answers) {
    QuestionPanel& panel = CurQuestPanel();
    loaded_[static_cast<size_t>(current_)].reset();
    if (question_ && question_->NotKept) {
        // Whatever the question holds now is another problem; the class is told plainly that this one is gone.
        ShowNotKeptNotice(panel, notice_, displayOptions_);
        return;
    }
    if (!question_ || !course_.Bank().Find(question_->Id)) {
        panel.ShowForBlankQuestion(0);
        return;
    }
    Load(panel, session_, *question_, answers);
}

std::optional<QuestionViewer::LoadInputs> QuestionViewer::InputsFor(const QuestionPanel& panel,
                                                                    const PlayQuestion& question, int answers) const {
    std::optional<Question> stored = question.NotKept ? std::nullopt : course_.Bank().Find(question.Id);
    if (!stored)
        return std::nullopt;
    const int most = game_ ? game_->Options().MaxAnswerChoices() : GameOptions().MaxAnswerChoices();
    // As the panel, the devices and the games count them: five picture answers are four.
    const int offered = ShownAnswerCount(course_.Bank(), question, most);
    // Only the first answers while the teacher reveals them one by one.
    PanelStatus status = question.Status.MarksCorrect() ? PanelStatus::CorrectMarked() : PanelStatus::AllAnswers();
    if (answers > 0 && answers < offered)
        status = PanelStatus::FirstAnswers(answers);
    // A free-response question's one answer is the answer expected, not a choice: the class reads the question alone,
    // as on the other games' screens, until the teacher shows the correct answer.
    if (stored->IsFreeResponse() && !status.MarksCorrect())
        status = PanelStatus::QuestionAlone();
    // The answers carry the game's Answer Prefix, as its bars and its correct answer do.
    const DisplayLabelStyle labels = game_ ? game_->State().ShownAnswerLabels() : displayOptions_.Labels;
    const bool shares = course_.Bank().IsGrouped(question.Id);
    return LoadInputs{.Stored = std::move(*stored),
                      .AnswerOrder = question.AnswerOrder,
                      .SharesDescription = shares,
                      .Status = status,
                      .Allowed = std::max(offered, 1),
                      .Labels = labels,
                      .Size = panel.size(),
                      .Growth = scale_};
}

void QuestionViewer::Load(QuestionPanel& panel, PanelSession& session, const PlayQuestion& question, int answers) {
    const size_t index = &panel == panels_[0] ? 0 : 1;
    std::optional<LoadInputs> inputs = InputsFor(panel, question, answers);
    loaded_[index].reset();
    if (!inputs)
        return;
    const bool viewers = &session == &session_;
    if (viewers) {
        sessionPanel_ = static_cast<int>(index);
        if (nextPanel_ == sessionPanel_)
            nextPanel_ = -1;
    } else {
        nextPanel_ = static_cast<int>(index);
        if (sessionPanel_ == nextPanel_)
            sessionPanel_ = -1;
    }
    const Question& stored = inputs->Stored;
    const QuestionMarkupOptions shown{
        .AnswerOrder = question.AnswerOrder, .SharesDescription = inputs->SharesDescription, .HideDictation = true};
    DisplayOptions options = displayOptions_;
    options.Labels = inputs->Labels;
    panel.SetOptions(options);
    const bool newQuestion = session.LastQuestionId != stored.Id.Key();
    const PanelLoad load =
        LoadQuestionIntoPanel(panel, session, stored, shown, CoursePictures(course_), inputs->Status, inputs->Allowed);
    // What could not be loaded is told once the question stands on the screen (`TellOnceShown`).
    if (viewers && newQuestion)
        unloaded_ = load.Message.isEmpty() ? std::nullopt : std::optional(load);
    if (TextAlone(stored) && load.Message.isEmpty())
        loaded_[index] = std::move(inputs);
}

bool QuestionViewer::ShowsAlready(int answers) {
    const size_t index = static_cast<size_t>(current_);
    if (!question_ || !loaded_[index])
        return false;
    QuestionPanel& panel = CurQuestPanel();
    if (InputsFor(panel, *question_, answers) != loaded_[index])
        return false;
    if (sessionPanel_ != current_) {
        if (nextPanel_ != current_)
            return false;
        // The question made ready comes on show with the session that it was loaded in.
        prepare_.Stop();
        session_ = std::exchange(nextSession_, {});
        sessionPanel_ = current_;
        nextPanel_ = -1;
        next_.reset();
        nextLoaded_ = false;
    }
    panel.DisableAnswerBars();
    panel.UnHighlight();
    return true;
}

void QuestionViewer::PrepareNext(const PlayQuestion& question) {
    prepare_.Stop();
    const std::optional<Question> stored = question.NotKept ? std::nullopt : course_.Bank().Find(question.Id);
    if (!game_ || !stored || !TextAlone(*stored) || (question_ && question_->Id == question.Id))
        return;
    next_ = question.Copy();
    nextSession_ = {};
    nextLoaded_ = false;
    nextPanel_ = -1;
    prepare_ = scheduler_.Every(kPrepareTick, [this] { PrepareTick(); });
}

void QuestionViewer::PrepareTick() {
    // The panel that the next question slides in on; once on show, what it shows is no longer made ready here.
    QuestionPanel& panel = *panels_[1 - current_];
    if (!next_ || panel.isVisible() || Sliding())
        return prepare_.Stop();
    // A panel hidden since the viewer opened has yet to be told its size: before the question is laid out in it, and
    // again for the parts that the load placed, whose text is laid out at its width only then.
    panel.TakeSizeWhileHidden();
    if (!std::exchange(nextLoaded_, true))
        return Load(panel, nextSession_, *next_, next_->AnswersShown);
    if (panel.DrawAhead(kPrepareRows))
        prepare_.Stop();
}

void QuestionViewer::ShowAnswers(int n) {
    if (!question_)
        return;
    // Laid out again after a resize, the question keeps what has been revealed.
    question_->AnswersShown = n;
    LoadCurrent(n);
}

void QuestionViewer::ReDisplayQuestion() {
    if (!question_ || question_->Id.IsBlank())
        return;
    LoadCurrent(question_->AnswersShown);
    if (isHidden())
        ShowAboveBar();
}

void QuestionViewer::GrowWithScreen() {
    const double factor = PageScaleFor(size());
    if (qFuzzyCompare(factor, scale_))
        return;
    scale_ = factor;
    caption_->setFont(ArialBold(kCaptionPoints * factor));
    jump_->setFont(ArialBold(kJumpPoints * factor));
    classNotice_->setFont(ArialBold(kJumpPoints * factor));
    if (jump_->isVisible())
        jump_->adjustSize();
    lock_->setFixedSize(kLockSize * factor);
    for (QPushButton* button : {maximise_, close_})
        button->setFixedSize(kCornerButtonSize * factor);
    // The question fills the screen above the bar and is read from the back of the room, as in the games.
    for (QuestionPanel* panel : panels_)
        panel->SetTextGrowth(factor);
}

void QuestionViewer::LayoutViewer() {
    GrowWithScreen();
    const int barHeight = Grown(kTopBarHeight, scale_);
    topBar_->setGeometry(0, 0, width(), barHeight);
    caption_->setGeometry(0, 0, width(), barHeight);
    const int edge = Grown(4, scale_);
    lock_->move(edge, edge);
    close_->move(width() - 2 * edge - close_->width(), edge);
    maximise_->move(close_->x() - edge - maximise_->width(), edge);
    // Below the top bar the question keeps clear of a window over the viewer, with a margin on either side, and of
    // the notice to the class beneath it.
    const int noticeRoom = SizeNotice();
    const QRect area(kPanelMargin, barHeight, width() - 2 * kPanelMargin,
                     height() - barHeight - 2 * kPanelMargin - noticeRoom);
    auto [left, room] = room_->Free(area);
    if (left > area.left())
        left += kPanelMargin;
    if (room < area.width())
        room -= kPanelMargin;
    panelHome_ = QPoint(left, barHeight);
    for (QuestionPanel* panel : panels_) {
        panel->resize(std::max(1, room), std::max(1, area.height()));
        if (!Sliding())
            panel->move(panelHome_);
        if (panel->AnswerBarsEnabled())
            panel->EnableAnswerBars(game_ ? game_->Options().MaxAnswerChoices() : GameOptions().MaxAnswerChoices());
    }
    if (jump_->isVisible())
        jump_->move((width() - jump_->width()) / 2, (height() - jump_->height()) / 2);
    if (noticeRoom > 0) {
        classNotice_->move((width() - classNotice_->width()) / 2, area.bottom() + 1 + kPanelMargin);
        classNotice_->raise();
    }
}

int QuestionViewer::SizeNotice() {
    if (classNotice_->isHidden())
        return 0;
    // On one line where it fits, no wider than the viewer: the padding and the border of the box stand on either side
    // of the text.
    const int room = std::max(1, width() - 4 * kPanelMargin);
    const int wide =
        std::min(room, classNotice_->fontMetrics().horizontalAdvance(classNotice_->text()) + 2 * (8 + 2) + 8);
    classNotice_->resize(wide, classNotice_->heightForWidth(wide));
    return classNotice_->height() + kPanelMargin;
}

void QuestionViewer::SlidePanels(int transition) {
    QuestionPanel& in = *panels_[current_];
    QuestionPanel& out = *panels_[1 - current_];
    const QPoint end = panelHome_;
    QPoint offset;
    if (transition & RightToLeft)
        offset = {width(), 0};
    else if (transition & LeftToRight)
        offset = {-in.width() - end.x(), 0};
    else if (transition & Upward)
        offset = {0, height()};
    else if (transition & Downward)
        offset = {0, -in.height() - end.y()};
    const bool inMoves = transition & (Both | InOver | InOnly | OffUncovering);
    const bool outMoves = transition & (Both | InOver | OffUncovering | OutOnly);
    const QPoint inStart = transition & (Both | InOver | InOnly) ? end + offset : end;
    const QPoint outEnd = transition & (Both | OffUncovering | OutOnly) ? end - offset : end;
    in.raise();
    if (!(transition & InOver) && (transition & OffUncovering))
        out.raise();
    classNotice_->raise();
    if (inMoves)
        in.move(inStart);
    if (outMoves)
        out.move(end);
    in.show();
    out.show();
    const qint64 started = scheduler_.Milliseconds();
    const auto step = [this, &in, &out, inMoves, outMoves, inStart, outEnd, end, started] {
        const double t = std::min(1.0, static_cast<double>(scheduler_.Milliseconds() - started) / kSlideMilliseconds);
        if (inMoves)
            in.move(Between(inStart, end, t));
        if (outMoves)
            out.move(Between(end, outEnd, t));
        if (t < 1.0)
            return;
        // The window beside it may have moved while the question slid.
        if (outMoves) {
            out.hide();
            out.move(panelHome_);
        }
        in.move(panelHome_);
        slide_.Stop();
        if (std::exchange(tellAfterSlide_, false) && question_)
            TellOnceShown(question_->Id);
    };
    slide_ = scheduler_.Every(kFrameMilliseconds, step);
}

void QuestionViewer::SetJumpString(const QString& text) {
    jump_->setText(text);
    jump_->setVisible(!text.isEmpty());
    if (text.isEmpty())
        return;
    jump_->adjustSize();
    jump_->raise();
    jump_->move((width() - jump_->width()) / 2, (height() - jump_->height()) / 2);
}

void QuestionViewer::SetNotice(const QString& text) {
    if (classNotice_->text() == text && classNotice_->isVisible() == !text.isEmpty())
        return;
    classNotice_->setText(text);
    classNotice_->setVisible(!text.isEmpty());
    LayoutViewer();
}

void QuestionViewer::SetLockShowing(bool show) {
    lock_->setVisible(show);
    if (show)
        lock_->raise();
}

void QuestionViewer::HideCornerButtons() {
    maximise_->hide();
    close_->hide();
}

void QuestionViewer::ShowCornerButtons() {
    maximise_->show();
    close_->show();
}

void QuestionViewer::ToggleMaximised() {
    if (!controller_ || !controller_->ControllerShown())
        return;
    const QRect area = Screen();
    if (maximised_) {
        const QSize size(static_cast<int>(area.width() * 0.75), static_cast<int>(area.height() * 0.5));
        setGeometry(QRect(QPoint(), size).translated(area.center() - QRect(QPoint(), size).center()));
        maximise_->setText(kMaximiseSign);
    } else {
        setGeometry(AboveBar());
        maximise_->setText(kRestoreSign);
    }
    maximised_ = !maximised_;
    LayoutViewer();
}

void QuestionViewer::MakeRoomFor(QWidget* window) {
    room_->Follow(window);
}

PressResult QuestionViewer::TakePress(const AnswerPress& press) {
    if (!controller_ || !controller_->ControllerShown())
        return PressResult::Refused(u"no bar is shown to take the key"_qs);
    controller_->TakeFocus();
    return controller_->TakePress(press);
}

int QuestionViewer::KeyboardPresses() const {
    // As the bar reads the keyboard: its digits, on the number pad too, and the keys of a typed number.
    return KeyboardDigits | KeyboardNumberEntry | KeyboardPadDigits;
}

QObject* QuestionViewer::StandsBeside() const {
    return controller_ && controller_->ControllerShown() ? dynamic_cast<QObject*>(controller_) : nullptr;
}

void QuestionViewer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window beside the question may have moved while the viewer was hidden.
    LayoutViewer();
}

void QuestionViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutViewer();
    if (redisplayOnResize_ && displayed_ && width() > 128 && height() > 128)
        ReDisplayQuestion();
}
