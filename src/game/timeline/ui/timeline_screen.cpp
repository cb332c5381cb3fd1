#include "game/timeline/ui/timeline_screen.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "common/debug_log.h"
#include "common/ui/message_box.h"
#include "database/database_error.h"
#include "database/open_course.h"
#include "game/flow/game_screen_calls.h"
#include "game/flow/game_workspace.h"
#include "game/flow/ui/screen_host.h"
#include "game/flow/ui/session_keeping.h"
#include "game/look/ui/drawing.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "game/play/ui/game_screen_kit.h"
#include "game/play/ui/grade_distribution_window.h"
#include "game/play/ui/room_beside.h"
#include "game/storage/classroom_queries.h"
#include "game/storage/question_answers.h"
#include "game/storage/session_results.h"
#include "game/storage/session_store.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/server/activity_screens.h"

namespace {

/// How much larger than the page's factor the results may be drawn where the screen has room for them.
constexpr double kMostResultsGrowth = 1.6;

constexpr int kFlashInterval = 10;
/// The keyboard's Esc, as its virtual-key code.
constexpr int kEscapeKey = 27;
constexpr int kAutosaveInterval = 60000;
/// The statistics panel of a results cell: two lines of 25 pixels and a margin.
constexpr QSize kStatsPanel{174, 54};
/// The results views' title and key strip at the design size; they grow with the screen.
constexpr int kTitleHeight = 34;
constexpr int kTitlePixels = 19;
constexpr int kBottomHeight = 70;
/// The room a key's frame takes around its text, across and down, and the gap around each key.
constexpr int kKeyPadding = 10;
constexpr int kKeyGap = 3;

QFont ArialBold(int pixels) {
    QFont font(u"Arial"_qs);
    font.setBold(true);
    font.setPixelSize(pixels);
    return font;
}

/// The label font of the columns.
QFont LabelFont() {
    return ArialBold(24);
}

/// The statistics' lines of a results cell.
QFont StatsFont() {
    return ArialBold(20);
}

/// The smallest font, from 5 pixels, whose "00" is as wide as the square inside a circle.
QFont CircleFont(int diameter) {
    const int inside = int(std::lround(std::sqrt(diameter * diameter / 2.0)));
    int pixels = 5;
    while (pixels < 200 && QFontMetrics(ArialBold(pixels)).horizontalAdvance(u"00"_qs) < inside)
        ++pixels;
    return ArialBold(pixels);
}

/// Draws `text` with its letters in the middle of `box`, in `color`; where that colour does not read on `ground`, the
/// letters are outlined in the colour they read best on, `outline` wide, with no plate behind them, so that the ground
/// shows round every letter.
void DrawOutlinedText(QPainter& painter, const QRectF& box, const QString& text, const QColor& color,
                      const QColor& ground, double outline) {
    if (ContrastRatio(color, ground) >= kReadableContrast)
        return DrawReadableText(painter, box.toRect(), Qt::AlignCenter, text, color, ground);
    const QRectF ink = QFontMetricsF(painter.font()).tightBoundingRect(text);
    QPainterPath letters;
    letters.addText(box.center() - ink.center(), painter.font(), text);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke's inner half lies under the letters, which are filled over it.
    painter.strokePath(letters, QPen(PlateBehind(color), 2 * outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(letters, color);
    painter.restore();
}

/// The course's questions: how many answers a student may choose from and which is right.
class BankTimelineQuestions final : public TimelineQuestions {
public:
    BankTimelineQuestions(const OpenCourse& course, const Game& game) : course_(course), game_(game) {}

    [[nodiscard]] int AnswerCount(const PlayQuestion& shown) const override {
        // As the students' devices and the other games count them: five picture answers are four choices.
        return ShownAnswerCount(course_.Bank(), shown, game_.Options().MaxAnswerChoices());
    }
    [[nodiscard]] bool IsFreeResponse(const PlayQuestion& shown) const override {
        const std::optional<Question> question = course_.Bank().Find(shown.Id);
        return question && question->IsFreeResponse();
    }
    [[nodiscard]] int CorrectPlace(const PlayQuestion& shown) const override {
        return ::CorrectPlace(course_.Bank(), shown);
    }

private:
    const OpenCourse& course_;
    const Game& game_;
};

/// Where a column or a circle drawn at `place`, at the design size, may lay down pixels: its edges' smoothing and
/// outline reach a little beyond it.
QRect PixelsAbout(const QTransform& transform, const QRect& place) {
    constexpr int kSpill = 3;
    return transform.mapRect(QRectF(place)).toAlignedRect().adjusted(-kSpill, -kSpill, kSpill, kSpill);
}

QTransform BoardTransform(qreal ratio, QPoint origin, double scale) {
    QTransform transform;
    transform.scale(ratio, ratio);
    transform.translate(origin.x(), origin.y());
    transform.scale(scale, scale);
    return transform;
}

}  // namespace

TimelineScreen::TimelineScreen(GameWorkspace& workspace, std::unique_ptr<TimelineQuestions> questions, Calls calls,
                               QWidget* parent)
    : QWidget(parent),
      workspace_(workspace),
      calls_(std::move(calls)),
      questions_(std::move(questions)),
      labelFont_(LabelFont()),
      statsFont_(StatsFont()) {
    setObjectName(u"frmTimelineTest"_qs);
    setWindowTitle(u"Quovlet"_qs);
    setMinimumSize(320, 240);
    setFocusPolicy(Qt::StrongFocus);
    test_ = std::make_unique<TimelineTest>(
        TimelineTest::Services{.Played = *workspace_.CurrentGame,
                               .Questions = *questions_,
                               .Screen = *this,
                               .TeacherKeypad = [this] { return workspace_.Responders.TeacherKeypad(); },
                               .ServerRunning = [this] { return calls_.ServerRunning && calls_.ServerRunning(); }});

    title_ = new QLabel(this);
    title_->setObjectName(u"lblStatsTitle"_qs);
    title_->setAlignment(Qt::AlignCenter);
    title_->setFont(ArialBold(kTitlePixels));
    title_->setStyleSheet(u"color: white; background: #000080;"_qs);
    title_->hide();

    bottom_ = new QWidget(this);
    bottom_->setObjectName(u"vseBottomPanel"_qs);
    bottom_->setAutoFillBackground(true);
    QPalette panel = bottom_->palette();
    panel.setColor(QPalette::Window, timeline_colors::kSurface.darker(150));
    bottom_->setPalette(panel);
    const std::array<std::pair<QString, ResponderKey>, 5> keys{{{u"Scroll Results Up"_qs, ResponderKey::Up},
                                                                {u"Scroll Results Down"_qs, ResponderKey::Down},
                                                                {u"Show Question Statistics"_qs, ResponderKey::Left},
                                                                {u"Show Student Statistics"_qs, ResponderKey::Right},
                                                                {u"Exit"_qs, ResponderKey::Enter}}};
    for (int n = 0; n < 5; ++n) {
        auto* button = new QPushButton(ResponderKeyName(keys[n].second) + u"\n"_qs + keys[n].first, bottom_);
        button->setObjectName(u"imgWandButton%1"_qs.arg(n));
        button->setFocusPolicy(Qt::NoFocus);
        keyPoints_ = button->font().pointSizeF();
        const ResponderKey key = keys[n].second;
        // Like the presses, a click once the screen has closed does nothing: the results are no longer laid out.
        connect(button, &QPushButton::clicked, this, [this, key] {
            if (!closed_)
                std::ignore = test_->ClickKey(key);  // Logged with its outcome.
        });
        buttons_[n] = button;
    }
    bottom_->hide();
    room_ = new RoomBeside(*this, [this] { Redraw(); });
    clockCalls_.HoldClocks = [this](ClockHold why, bool held) { test_->HoldClocks(why, held); };

    // The teacher's hidden key shows or hides the on-screen remote. It comes with Ctrl and Alt, which the teacher's
    // road leaves to the window's shortcuts.
    auto* remote = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_W), this);
    remote->setContext(Qt::WidgetWithChildrenShortcut);
    connect(remote, &QShortcut::activated, this, [this] {
        const bool acts = !closed_ && calls_.ToggleOnScreenRemote;
        WriteDebugLog(u"Key Ctrl+Alt+Shift+W on the test: %1"_qs.arg(
            acts ? u"acted, the on-screen remote shown or hidden"_qs : u"refused, there is no on-screen remote"_qs));
        if (acts)
            calls_.ToggleOnScreenRemote();
    });
}

TimelineScreen::~TimelineScreen() {
    if (distribution_) {
        distribution_->disconnect(this);
        distribution_->close();
    }
}

void TimelineScreen::Start() {
    test_->Activate();
    flash_ = workspace_.Time.Every(kFlashInterval, [this] {
        if (test_->FlashTick().IsActed())
            ShowChange();
    });
    autosave_ = workspace_.Time.Every(kAutosaveInterval, [this] { test_->AutosaveTick(); });
}

int TimelineScreen::KeyboardPresses() const {
    // Every key, so that Esc comes by the same road as the others.
    return KeyboardDigits | KeyboardArrows | KeyboardNumberEntry | KeyboardEveryKey;
}

PressResult TimelineScreen::TakePress(const AnswerPress& press) {
    if (closed_)
        return PressResult::Refused(u"the test has closed"_qs);
    // The keyboard is keypad 0, which no student holds: the teacher's only while his remote has number 0.
    const int teacher = workspace_.Responders.TeacherKeypad();
    if (press.Source == PressSource::Keyboard && PressingKeypad(press, teacher, ReadsDeskPressesAs()) != teacher)
        return PressResult::Refused(DeskPressRefusal(teacher));
    // Esc is the teacher's way out at the keyboard, as the window's close button.
    if (press.Source == PressSource::Keyboard && press.VirtualKey == kEscapeKey)
        return test_->CloseRequested();
    return test_->Press(press.Keypad, press.Key);
}

PressResult TimelineScreen::TakeStudentPress(const AnswerPress& press) {
    if (closed_ || press.Keypad < 1 || press.Keypad == workspace_.Responders.TeacherKeypad())
        return PressResult::Refused(u"no student's key for the test"_qs);
    if (test_->Showing() != TimelineTest::View::Board)
        return PressResult::Refused(u"the test has ended: a student's key counts no more"_qs);
    return test_->Press(press.Keypad, press.Key);
}

void TimelineScreen::mousePressEvent(QMouseEvent* event) {
    if (!closed_ && event->button() == Qt::LeftButton)
        std::ignore = test_->Click();  // Logged with its outcome.
}

void TimelineScreen::resizeEvent(QResizeEvent*) {
    Redraw();
}

int TimelineScreen::TitleHeight() const {
    return static_cast<int>(std::lround(kTitleHeight * PageScaleFor(size())));
}

int TimelineScreen::BottomHeight() const {
    return static_cast<int>(std::lround(kBottomHeight * PageScaleFor(size())));
}

QRect TimelineScreen::PlayArea() const {
    const auto [left, width] = room_->Free(rect());
    return {left, 0, width, height()};
}

QRect TimelineScreen::Surface() const {
    const QRect area = PlayArea();
    if (test_->Showing() == TimelineTest::View::Board)
        return area;
    return area.adjusted(0, TitleHeight(), 0, 0);
}

void TimelineScreen::MakeRoomFor(QWidget* window) {
    room_->Follow(window);
}

int TimelineScreen::CellCount() const {
    return test_->Showing() == TimelineTest::View::StudentStatistics ? int(test_->SignedIn().size())
                                                                     : test_->QuestionCount();
}

void TimelineScreen::LayOut() {
    WriteDebugLog(u"Determining rectangle locations"_qs);
    const QRect surface = Surface();
    const bool board = test_->Showing() == TimelineTest::View::Board;
    const auto requestAt = [&](double scale) {
        LayoutRequest request{.SurfaceWidth = static_cast<int>(surface.width() / scale),
                              .SurfaceHeight = static_cast<int>(surface.height() / scale),
                              .Board = board,
                              .CircleDiameter = test_->CircleDiameter(),
                              .CircleGap = test_->CircleGap(),
                              .LeastColumnWidth = QFontMetrics(labelFont_).horizontalAdvance(u"100"_qs) + 8,
                              // The class's screen is used to its right edge, whatever number of columns fits.
                              .SpreadAcross = true};
        if (board) {
            for (const std::vector<int>& students : test_->StudentsByQuestion())
                request.Students.push_back(int(students.size()));
        } else {
            request.Cells.assign(CellCount(), kStatsPanel);
            request.ScrolledRows = test_->ScrolledRows();
            request.BottomLimit = static_cast<int>((surface.height() - BottomHeight()) / scale);
        }
        return request;
    };
    // On a screen larger than the design size everything grows with it, in steps, down to the size at which the
    // results fit without scrolling, or the board fits without narrowing its columns while each question has a row of
    // students. That depends only on the screen and the test, so the board keeps its size while the class moves on,
    // and the teacher's keys still make the circles larger or smaller.
    const auto fits = [&](LayoutRequest request) {
        request.ScrolledRows = 0;
        if (board) {
            request.CircleDiameter = DefaultCircleDiameter(test_->QuestionCount());
            request.Students.assign(request.Students.size(), 1);
        }
        const BoardLayout trial = LayOutColumns(request);
        if (!board)
            return !trial.ScrollNeeded;
        return !trial.Compact && (trial.Columns.empty() || trial.Columns.back().Rect.bottom() < request.SurfaceHeight);
    };
    // The results may grow beyond the page's factor, so that a test of few questions or students fills the screen
    // down to the teacher's keys rather than leaving its lower part empty.
    scale_ = std::max(1.0, PageScaleFor(size()) * (board ? 1.0 : kMostResultsGrowth));
    while (scale_ > 1 && !fits(requestAt(scale_)))
        scale_ = std::max(1.0, scale_ - 0.1);
    const LayoutRequest request = requestAt(scale_);
    layout_ = LayOutColumns(request);
    // The board's rows reach down to the foot of the screen, as the results reach down to the teacher's keys, so that
    // a short test's columns stand the screen's height rather than over an empty band.
    if (board)
        FillRowsDown(layout_, request.SurfaceHeight);
    else if (!layout_.ScrollNeeded)
        FillRowsDown(layout_, request.BottomLimit);
}

void TimelineScreen::PlaceResultControls() {
    const bool results = test_->Showing() != TimelineTest::View::Board;
    title_->setVisible(results);
    bottom_->setVisible(results);
    if (!results)
        return;
    // The title and the keys grow with the screen, to be read from the back of the room.
    const double factor = PageScaleFor(size());
    title_->setFont(ArialBold(static_cast<int>(std::lround(kTitlePixels * factor))));
    const QRect area = PlayArea();
    title_->setGeometry(area.left(), 0, area.width(), TitleHeight());
    title_->setText(test_->Showing() == TimelineTest::View::StudentStatistics ? u"Student Statistics"_qs
                                                                              : u"Question Statistics"_qs);
    const int bottomHeight = BottomHeight();
    bottom_->setGeometry(area.left(), height() - bottomHeight, area.width(), bottomHeight);
    // The scroll keys show only while there is more to see; the keys shown share the strip, their text as large as
    // the narrowest room allows, up to half as large again as the design's.
    buttons_[0]->setVisible(layout_.ScrollNeeded);
    buttons_[1]->setVisible(layout_.ScrollNeeded);
    std::vector<QPushButton*> shown;
    std::ranges::copy_if(buttons_, std::back_inserter(shown), [](QPushButton* button) { return !button->isHidden(); });
    const int across = area.width() / static_cast<int>(shown.size());
    QFont keyFont = buttons_[0]->font();
    const int room = across - 2 * kKeyGap - kKeyPadding;
    const auto fits = [&](double points) {
        keyFont.setPointSizeF(points);
        const QFontMetrics metrics(keyFont);
        return std::ranges::all_of(shown, [&](const QPushButton* button) {
            const QStringList lines = button->text().split(u'\n');
            return metrics.height() * lines.size() + kKeyPadding <= bottomHeight - 2 * kKeyGap &&
                   std::ranges::all_of(lines,
                                       [&](const QString& line) { return metrics.horizontalAdvance(line) <= room; });
        });
    };
    double points = keyPoints_ * factor * 1.5;
    while (points > keyPoints_ * factor && !fits(points))
        points -= 0.5;
    keyFont.setPointSizeF(points);
    int x = (area.width() - static_cast<int>(shown.size()) * across) / 2;
    for (QPushButton* button : shown) {
        button->setFont(keyFont);
        button->setGeometry(x + kKeyGap, kKeyGap, across - 2 * kKeyGap, bottomHeight - 2 * kKeyGap);
        x += across;
    }
    bottom_->raise();
}

void TimelineScreen::Redraw() {
    if (closed_)
        return;
    WriteDebugLog(u"Updating board"_qs);
    LayOut();
    PlaceResultControls();
    ShowChange();
}

void TimelineScreen::ShowChange() {
    const bool board = test_->Showing() == TimelineTest::View::Board;
    // Coming back to the board from the results, all of it is shown again, though its picture has not changed.
    const bool wasBoard = std::exchange(boardOnWindow_, board);
    if (!board || !wasBoard) {
        if (board)
            (void)RefreshBoard();
        update();
        return;
    }
    if (const QRegion changed = RefreshBoard(); !changed.isEmpty())
        update(changed);
}

void TimelineScreen::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (test_->Showing() == TimelineTest::View::Board)
        return PaintBoard(painter, event->region());
    painter.fillRect(rect(), timeline_colors::kSurface);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintResults(painter);
}

TimelineScreen::ShownBoard TimelineScreen::BoardShown() const {
    ShownBoard board{.Size = size(),
                     .Ratio = devicePixelRatioF(),
                     .Origin = Surface().topLeft(),
                     .Scale = scale_,
                     .Columns = {},
                     .Diameter = test_->CircleDiameter(),
                     .Circles = {}};
    const std::vector<std::vector<int>> students = test_->StudentsByQuestion();
    const int diameter = board.Diameter;
    const int gap = test_->CircleGap();
    for (int i = 0; i < int(layout_.Columns.size()); ++i) {
        const ColumnPlace& place = layout_.Columns[i];
        const int question = i + 1;
        board.Columns.push_back(
            {.Place = place.Rect,
             .Fill = ColumnFill(question, place.Row, test_->IsFreeResponse(question)),
             .Label = test_->IsQuestionFinished(question) ? timeline_colors::kAnswered : QColor(Qt::black)});
        // Circles wrap after five, which fits both the wide and the narrow columns; their rows stand in the middle of
        // a column spread wider than they need.
        const int block = kCirclesAcross * (diameter + gap) + gap;
        const int left = place.Rect.left() + std::max(0, (place.Rect.width() - block) / 2) + gap;
        int x = left;
        int y = place.Rect.top() + kLabelBand;
        int k = 0;
        for (const int keypad : students[i]) {
            board.Circles.push_back({.Place = QRect(x, y, diameter, diameter),
                                     .Fill = test_->ShownFillOf(keypad),
                                     .Text = test_->TextOf(keypad),
                                     .Keypad = keypad});
            if (++k == kCirclesAcross) {
                k = 0;
                x = left;
                y += diameter + gap;
            } else {
                x += diameter + gap;
            }
        }
    }
    return board;
}

std::vector<std::pair<int, QRect>> TimelineScreen::CirclesOnScreen() const {
    std::vector<std::pair<int, QRect>> circles;
    if (test_->Showing() != TimelineTest::View::Board)
        return circles;
    const ShownBoard board = BoardShown();
    const QTransform shown = BoardTransform(1.0, board.Origin, board.Scale);
    for (const ShownCircle& circle : board.Circles)
        circles.emplace_back(circle.Keypad, shown.mapRect(QRectF(circle.Place)).toAlignedRect());
    return circles;
}

QRect TimelineScreen::CircleRect(int keypad) const {
    for (const auto& [whose, place] : CirclesOnScreen())
        if (whose == keypad)
            return place;
    return {};
}

std::vector<QRect> TimelineScreen::KeptInSightAreas() const {
    std::vector<QRect> places;
    for (const auto& circle : CirclesOnScreen())
        places.push_back(circle.second);
    return places;
}

QRegion TimelineScreen::RefreshBoard() {
    ShownBoard board = BoardShown();
    if (!boardPicture_.isNull() && board == boardShown_)
        return {};
    const QRegion pixels = ChangedPixels(board);
    DrawBoard(board, pixels);
    QRegion changed;
    for (const QRect& rect : pixels) {
        const QRectF at(rect);
        changed += QRectF(at.topLeft() / board.Ratio, at.size() / board.Ratio).toAlignedRect();
    }
    boardShown_ = std::move(board);
    return changed;
}

void TimelineScreen::PaintBoard(QPainter& painter, const QRegion& exposed) {
    // Whatever changed on the board without being shown yet is shown too, not only where this paint reaches.
    if (const QRegion unshown = RefreshBoard() - exposed; !unshown.isEmpty())
        update(unshown);
    const qreal ratio = boardShown_.Ratio;
    for (const QRect& rect : exposed) {
        const QRectF at(rect);
        painter.drawImage(at, boardPicture_, QRectF(at.topLeft() * ratio, at.size() * ratio));
    }
}

QRegion TimelineScreen::ChangedPixels(const ShownBoard& board) const {
    const QSize pixels = QSizeF(QSizeF(board.Size) * board.Ratio).toSize();
    if (boardPicture_.isNull() || boardPicture_.size() != pixels || !board.SameGroundAs(boardShown_))
        return QRegion(QRect(QPoint(0, 0), pixels));
    const QTransform transform = BoardTransform(board.Ratio, board.Origin, board.Scale);
    QRegion changed;
    const std::vector<ShownColumn>& was = boardShown_.Columns;
    for (size_t i = 0; i < std::max(was.size(), board.Columns.size()); ++i) {
        const bool before = i < was.size();
        const bool now = i < board.Columns.size();
        if (before && now && was[i] == board.Columns[i])
            continue;
        if (before)
            changed += PixelsAbout(transform, was[i].Place);
        if (now)
            changed += PixelsAbout(transform, board.Columns[i].Place);
    }
    // Circles are told apart by where they stand: a student moving on shifts those after him in his columns.
    std::map<std::pair<int, int>, const ShownCircle*> stood;
    for (const ShownCircle& circle : boardShown_.Circles)
        stood.emplace(std::pair(circle.Place.left(), circle.Place.top()), &circle);
    for (const ShownCircle& circle : board.Circles) {
        const auto found = stood.find(std::pair(circle.Place.left(), circle.Place.top()));
        if (found != stood.end()) {
            const bool same = *found->second == circle;
            stood.erase(found);
            if (same)
                continue;
        }
        changed += PixelsAbout(transform, circle.Place);
    }
    for (const auto& [at, circle] : stood)
        changed += PixelsAbout(transform, circle->Place);
    return changed;
}

void TimelineScreen::DrawBoard(const ShownBoard& board, const QRegion& pixels) {
    // Drawn in the picture's own pixels, so that each circle's face is laid on whole pixels.
    const QSize size = QSizeF(QSizeF(board.Size) * board.Ratio).toSize();
    if (boardPicture_.size() != size)
        boardPicture_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    const QTransform transform = BoardTransform(board.Ratio, board.Origin, board.Scale);
    QPainter painter(&boardPicture_);
    painter.setClipRegion(pixels);
    painter.scale(board.Ratio, board.Ratio);
    painter.fillRect(QRect(QPoint(0, 0), board.Size), timeline_colors::kSurface);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(board.Origin);
    painter.scale(board.Scale, board.Scale);
    painter.setFont(labelFont_);
    for (int i = 0; i < int(board.Columns.size()); ++i) {
        const ShownColumn& column = board.Columns[i];
        if (!pixels.intersects(PixelsAbout(transform, column.Place)))
            continue;
        painter.setPen(timeline_colors::kSurface);
        painter.setBrush(column.Fill);
        painter.drawRect(column.Place);
        DrawOutlinedText(painter, QRectF(column.Place.left(), column.Place.top(), column.Place.width(), kLabelBand),
                         QString::number(i + 1), column.Label, column.Fill, 1.0);
    }
    if (circleFontDiameter_ != board.Diameter) {
        circleFont_ = CircleFont(board.Diameter);
        circleFontDiameter_ = board.Diameter;
    }
    for (const ShownCircle& circle : board.Circles) {
        if (!pixels.intersects(PixelsAbout(transform, circle.Place)))
            continue;
        const QPointF at = painter.transform().map(QPointF(circle.Place.topLeft()));
        const QPoint pixel(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
        const QImage& face = CircleFace(circle.Fill, board.Diameter, painter.transform().m11(), at - QPointF(pixel));
        painter.save();
        painter.resetTransform();
        painter.drawImage(pixel - QPoint(1, 1), face);
        painter.restore();
        const QString number = QString::number(circle.Keypad);
        painter.setFont(circleFont_);
        DrawOutlinedText(painter, QRectF(circle.Place), number, circle.Text, circle.Fill,
                         std::max(1.0, board.Diameter / 32.0));
    }
}

const QImage& TimelineScreen::CircleFace(const QColor& fill, int diameter, double scale, QPointF fraction) {
    const auto key = std::make_tuple(fill.rgba(), diameter, scale, fraction.x(), fraction.y());
    if (const auto found = circleFaces_.find(key); found != circleFaces_.end())
        return found->second;
    // Faces of fills gone by, or of a board laid out at another size, are not kept for ever.
    if (circleFaces_.size() >= 256)
        circleFaces_.clear();
    const int side = static_cast<int>(std::ceil(diameter * scale)) + 3;
    QImage face(side, side, QImage::Format_ARGB32_Premultiplied);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    // As the board's painter would draw it where it stands, a pixel in from the face's corner.
    painter.translate(fraction + QPointF(1, 1));
    painter.scale(scale, scale);
    painter.setPen(QPen(timeline_colors::kSurface, 1));
    painter.setBrush(fill);
    painter.drawEllipse(QRect(0, 0, diameter, diameter));
    painter.end();
    return circleFaces_.emplace(key, std::move(face)).first->second;
}

void TimelineScreen::PaintResults(QPainter& painter) {
    const bool students = test_->Showing() == TimelineTest::View::StudentStatistics;
    const std::vector<int> signedIn = test_->SignedIn();
    painter.save();
    painter.translate(Surface().topLeft());
    painter.setClipRect(QRect(0, 0, Surface().width(), height() - TitleHeight() - BottomHeight()));
    painter.scale(scale_, scale_);
    for (int i = 0; i < int(layout_.Columns.size()); ++i) {
        const ColumnPlace& place = layout_.Columns[i];
        if (!place.Visible)
            continue;
        ResultCounts counts;
        bool blank = false;
        bool unkept = false;
        if (students) {
            counts = test_->StudentCounts(signedIn[i]);
        } else {
            unkept = test_->IsNotKept(i + 1);
            blank = unkept || test_->IsFreeResponse(i + 1);
            counts = test_->QuestionCounts(i + 1);
        }
        const int percent = blank ? -1 : PercentOf(counts.Correct, counts.Total());
        const QColor fill = CellFill(percent);
        painter.setPen(timeline_colors::kSurface);
        painter.setBrush(fill);
        painter.drawRect(place.Rect);
        painter.setFont(labelFont_);
        painter.setPen(Qt::black);
        const QString label = students ? StudentHeading(signedIn[i]) : u"Q%1"_qs.arg(i + 1);
        // A cell made taller to fill the screen keeps its name and figures together in its middle.
        const int inset = std::max(0, (place.Rect.height() - kLabelBand - kStatsPanel.height()) / 2);
        const QRect labelBox(place.Rect.left(), place.Rect.top() + inset, place.Rect.width(), kLabelBand);
        painter.drawText(labelBox, Qt::AlignCenter,
                         QFontMetrics(painter.font()).elidedText(label, Qt::ElideRight, labelBox.width() - 4));
        const QRect stats(place.Rect.topLeft() + QPoint(4, kLabelBand + inset), kStatsPanel);
        if (unkept) {
            // Its problem is gone, and with it the right answer: there is no share to give.
            painter.setFont(statsFont_);
            painter.drawText(QRect(stats.left() + 8, stats.top(), stats.width() - 8, 25),
                             Qt::AlignLeft | Qt::AlignVCenter, u"Not kept"_qs);
            continue;
        }
        PaintStats(painter, stats, counts, blank);
    }
    painter.restore();
}

QString TimelineScreen::StudentHeading(int keypad) const {
    // Where the class has names, a student's results are headed by the name, as the roll call shows it.
    const OpenCourse* course = workspace_.Course();
    const QString name = course && workspace_.CurrentGame && keypad >= 1 && keypad <= kResponderCount
                             ? StudentShownName(*course, workspace_.CurrentGame->State().Slots[keypad - 1].Student)
                             : QString();
    return name.isEmpty() ? u"Wand %1"_qs.arg(keypad) : name;
}

void TimelineScreen::PaintStats(QPainter& painter, const QRect& place, const ResultCounts& counts, bool blank) {
    // With nobody counted there is no share to show: the lines stay empty, as for a question that is not scored.
    if (blank || counts.Total() == 0)
        return;
    // Black reads on every cell's fill, which itself tells how well the question or the student did.
    painter.setFont(statsFont_);
    painter.setPen(Qt::black);
    painter.drawText(QRect(place.left() + 8, place.top(), place.width() - 8, 25), Qt::AlignLeft | Qt::AlignVCenter,
                     u"Correct: %1%"_qs.arg(PercentOf(counts.Correct, counts.Total())));
    painter.drawText(QRect(place.left() + 8, place.top() + 25, place.width() - 8, 25), Qt::AlignLeft | Qt::AlignVCenter,
                     u"Omit: %1%"_qs.arg(PercentOf(counts.Omitted, counts.Total())));
}

int TimelineScreen::ShowMenu(const std::vector<std::pair<QString, ResponderKey>>& items) {
    return calls_.ShowMenu ? calls_.ShowMenu(items) : 0;
}

TimelineView::EndChoice TimelineScreen::AskShowResults() {
    switch (::MessageBox(this, u"Would you like to show the exam results before quitting?"_qs, Buttons::YesNoCancel,
                         Icon::Question)) {
        case Reply::Yes: return EndChoice::ShowResults;
        case Reply::No: return EndChoice::Quit;
        default: return EndChoice::Cancel;
    }
}

bool TimelineScreen::ConfirmExit() {
    return Confirm(this, u"Are you sure you want to exit?"_qs);
}

void TimelineScreen::SaveSession(bool force) {
    if (calls_.SaveSession)
        calls_.SaveSession(force);
}

void TimelineScreen::ShowGradeDistribution() {
    if (!calls_.MakeDistribution)
        return;
    distribution_ = calls_.MakeDistribution(this);
    if (!distribution_)
        return;
    // The chart closes by the teacher's keys at the keyboard too, which it takes itself while it has the focus.
    connect(distribution_, &QObject::destroyed, this, [this] { test_->ChartClosed(); });
    distribution_->ShowDistribution(true);
}

void TimelineScreen::CloseGradeDistribution() {
    if (distribution_)
        distribution_->close();
}

void TimelineScreen::Close(bool lateSignIn) {
    if (closed_)
        return;
    closed_ = true;
    flash_.Stop();
    autosave_.Stop();
    CloseGradeDistribution();
    if (calls_.Next)
        calls_.Next(lateSignIn ? Screen::SetUp : Screen::MainMenu);
}

bool TimelineScreen::MoreResultsBelow() const {
    // A cell is hidden either above the top, scrolled off, or below the keys, still to come.
    return test_->Showing() != TimelineTest::View::Board &&
           std::ranges::any_of(layout_.Columns,
                               [](const ColumnPlace& place) { return !place.Visible && place.Rect.top() >= 0; });
}

void TimelineScreen::ShowGuide() {
    if (calls_.ShowGuide)
        calls_.ShowGuide();
}

void ShowTimelineScreen(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, ResponderProgram* responders,
                        NextScreen next) {
    OpenCourse* course = workspace.Course();
    if (!workspace.CurrentGame || !course || !workspace.CurrentGame->State().AsSequence()) {
        next(Screen::MainMenu);
        return;
    }
    Game& game = *workspace.CurrentGame;
    const GameScreenKit kit(host, windows, workspace, responders);
    TimelineScreen::Calls calls;
    calls.Next = std::move(next);
    auto told = std::make_shared<bool>(false);
    calls.SaveSession = [&workspace, &host, course, &game, told](bool force) {
        QString failure;
        try {
            SaveSessionNow(workspace, *course, game, force);
        } catch (const DatabaseError& error) {
            failure = MessageOf(error);
        }
        if (failure.isEmpty())
            return;
        // The answers stay in the game and its autosave, and the next save tries again; the teacher is told once.
        WriteDebugLog(u"Saving the test's results failed: "_qs + failure);
        if (!std::exchange(*told, true)) {
            MessageBox(&host, ResultsNotKeptText(game.Kind(), failure) + u"\n\nSaving is tried again each minute."_qs,
                       Icon::Exclamation);
        }
    };
    calls.ServerRunning = [kit] { return kit.Devices() != nullptr; };
    // The chart stands beside the on-screen remote, as the statistics of the other games do.
    QWidget* remote = kit.Remote();
    calls.MakeDistribution = [course, &game, &workspace, remote](QWidget* parent) {
        auto* window =
            new GradeDistributionWindow(*course, game, workspace.Responders.TeacherKeypad(), nullptr, parent);
        window->setWindowFlag(Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->MakeRoomFor(remote);
        return window;
    };
    auto* screen =
        new TimelineScreen(workspace, std::make_unique<BankTimelineQuestions>(*course, game), std::move(calls));
    TimelineScreen::Calls& kept = screen->Hooks();
    // The test's menu gives its items' keys of its own.
    kept.ShowMenu = [menu = kit.MenuOver(*screen)](const std::vector<std::pair<QString, ResponderKey>>& items) {
        std::vector<QMenuItem> shown;
        for (int n = 0; n < int(items.size()); ++n)
            shown.push_back({items[n].first, items[n].second, n + 1});
        return menu(shown, {});
    };
    kept.ShowGuide = kit.Guide(u"guide_hc"_qs, *screen, *screen, GameScreenKit::GuidePresses::ToScreen);
    kept.ToggleOnScreenRemote = kit.ToggleRemote();
    // Its flashes stand while a teacher's window stands over the board or the class's responders are lost.
    kit.HoldClocks(screen->ClockCalls(), *screen);
    // The board and the results stand beside the on-screen remote, as the other games' play does.
    kit.Show(
        *screen, [screen](QWidget* remote) { screen->MakeRoomFor(remote); },
        [screen] {
            const PressResult result = screen->Test().CloseRequested();
            WriteDebugLog(u"The test's close button: %1"_qs.arg(result.IsActed() ? u"acted"_qs
                                                                                 : u"refused, "_qs + result.Reason()));
        });
    screen->Start();
    // Under a window of the teacher's each student's device goes on showing his question, which the test takes.
    // Once closed, as for a late sign-in, the test takes no key of the teacher's, though its page stands until the next
    // screen comes: his device offers none then. Under a window of his, as the guide, the keys are that window's, which
    // close it so that the next screen can come; the devices may ask after the screen has gone, for the next one.
    const auto closedTakesNone = [screen = QPointer<const TimelineScreen>(screen), &windows](
                                     ServerActivity& activity, const CourseDatabase&, const Game&) {
        activity.TeacherTakes = [screen, &windows](ResponderKey) {
            return !screen || windows.Top() != nullptr || !screen->IsClosed();
        };
    };
    if (ActivityScreens* follow = kit.FollowOnDevices(screen->Hooks().Next, closedTakesNone)) {
        // Each student's device shows the question he is on.
        ActivityScreens& devices = *follow;
        // While the grade distribution shows, the teacher's device offers the statistics.
        screen->Hooks().MakeDistribution = [make = screen->Hooks().MakeDistribution, &devices](QWidget* parent) {
            GradeDistributionWindow* window = make ? make(parent) : nullptr;
            if (window) {
                devices.OnShowStats();
                QObject::connect(window, &QObject::destroyed, parent, [&devices] { devices.OnStatisticsClosed(); });
            }
            return window;
        };
        devices.OnBeginGame(true);
    }
}
