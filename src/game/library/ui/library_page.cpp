#include "game/library/ui/library_page.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "database/accounts.h"
#include "database/database_error.h"
#include "game/flow/game_workspace.h"
#include "game/flow/ui/download_subjects_window.h"
#include "game/flow/ui/screen_host.h"
#include "game/library/ui/package_opener.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/ui/logged_clicks.h"

namespace {

constexpr int kAreaTiles = 11;
constexpr double kTileTop = 115.0 / 768;
constexpr double kTileHeight = 58.0 / 768;
/// How much taller than the design a board of few names writes them, and how far down the board they may go.
constexpr double kMostNameGrowth = 3.0;
constexpr double kFewNamesBottom = 0.52;
const QColor kChalk(0xf4, 0xf1, 0xe4);
/// What the course board's lower left corner, which leads back to the areas, says.
const QString kWayBackToAreas = u"« Subject Areas"_qs;

/// The corner of the course board that the decoration takes: two fifths of the board each way, clear of its edges.
QRectF DecorationPlace(QSizeF board) {
    return {board.width() * 0.52, board.height() * 0.52, board.width() * 0.4, board.height() * 0.4};
}

/// The board's decoration: the smudges of writing wiped away, and a stick of chalk beside the eraser on the tray.
void PaintChalkDecoration(QPainter& painter, const QRectF& place) {
    painter.save();
    const double w = place.width();
    const double h = place.height();
    painter.translate(place.topLeft());
    QColor smudge = kChalk;
    smudge.setAlpha(16);
    painter.setPen(QPen(smudge, h * 0.16, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    for (int stroke = 0; stroke < 2; ++stroke) {
        QPainterPath path;
        const double y = h * (0.25 + 0.2 * stroke);
        path.moveTo(w * (0.15 + 0.08 * stroke), y + h * 0.04);
        path.cubicTo(w * 0.4, y - h * 0.05, w * 0.6, y + h * 0.05, w * (0.85 - 0.08 * stroke), y - h * 0.03);
        painter.drawPath(path);
    }
    // The eraser: a wooden back over its felt.
    const QRectF eraser(w * 0.52, h * 0.74, w * 0.44, h * 0.17);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x4a, 0x4a, 0x50));
    painter.drawRoundedRect(eraser, h * 0.02, h * 0.02);
    painter.setBrush(QColor(0xa8, 0x74, 0x3f));
    painter.drawRoundedRect(QRectF(eraser.topLeft(), QSizeF(eraser.width(), eraser.height() * 0.6)), h * 0.02,
                            h * 0.02);
    // The chalk, lying a little aslant.
    painter.translate(w * 0.12, h * 0.86);
    painter.rotate(-6);
    painter.setBrush(kChalk);
    painter.drawRoundedRect(QRectF(0, -h * 0.025, w * 0.3, h * 0.05), h * 0.02, h * 0.02);
    painter.restore();
}

}  // namespace

/// A name written in chalk: the tile of an area or a course.
class ChalkTile : public QWidget {
public:
    /// `choose` is given the tile's index, and whether the click is the second of a double click.
    ChalkTile(QWidget* parent, int index, std::function<void(int)> hover, std::function<void(int, bool)> choose)
        : QWidget(parent), index_(index), hover_(std::move(hover)), choose_(std::move(choose)) {
        setMouseTracking(true);
        setCursor(Qt::PointingHandCursor);
    }
    void SetText(const QString& text) {
        text_ = text;
        setAccessibleName(text);
        update();
    }
    void SetMarked(bool marked) {
        marked_ = marked;
        update();
    }
    /// The least size a name of a tile grown past the design's is written in before it is cut short: what a tile
    /// of the design's height would allow.
    void SetDesignHeight(int pixels) {
        designHeight_ = pixels;
        update();
    }
    /// The width the name takes whole, with the marker before it, on a tile `pixels` high.
    [[nodiscard]] int WidthWritten(int pixels) const {
        QFont font(u"Liberation Sans"_qs);
        font.setItalic(true);
        font.setBold(true);
        font.setPixelSize(std::max(12, int(pixels * 0.45)));
        return pixels + int(std::ceil(QFontMetricsF(font).horizontalAdvance(text_))) + 8;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const int bolt = height();
        const QRect room = rect().adjusted(bolt, 0, -4, 0);
        // A long name is written smaller, down to two thirds of its size, before it is cut short; a name cut short
        // is told whole by the tile's tooltip. Measured unrounded, as the cutting measures it: a name that fits by a
        // rounded width can still be cut short by its fraction of a pixel.
        QFont font(u"Liberation Sans"_qs);
        font.setItalic(true);
        font.setBold(marked_);
        const int largest = std::max(12, int(height() * 0.45));
        const int least = std::max(12, int(std::min(height(), designHeight_ > 0 ? designHeight_ : height()) * 0.3));
        int pixels = largest;
        font.setPixelSize(pixels);
        while (pixels > least && QFontMetricsF(font).horizontalAdvance(text_) > room.width())
            font.setPixelSize(--pixels);
        const QString shown = QFontMetricsF(font).elidedText(text_, Qt::ElideRight, room.width());
        setToolTip(shown == text_ ? QString() : text_);
        painter.setFont(font);
        if (marked_) {
            // The chalk bolt in front of the marked name.
            painter.setPen(QPen(QColor(0xff, 0xe0, 0x70), 3));
            const QPointF points[] = {{bolt * 0.55, 4.0},
                                      {bolt * 0.25, height() * 0.55},
                                      {bolt * 0.5, height() * 0.5},
                                      {bolt * 0.3, height() - 4.0}};
            painter.drawPolyline(points, 4);
        }
        painter.setPen(marked_ ? QColor(0xff, 0xf2, 0xa8) : kChalk);
        painter.drawText(room, Qt::AlignVCenter | Qt::AlignLeft, shown);
    }
    void mouseMoveEvent(QMouseEvent*) override { hover_(index_); }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            choose_(index_, false);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            choose_(index_, true);
    }

private:
    int index_;
    int designHeight_ = 0;
    std::function<void(int)> hover_;
    std::function<void(int, bool)> choose_;
    QString text_;
    bool marked_ = false;
};

LibraryPage::LibraryPage(GameWorkspace& workspace, WindowStack& windows, NextScreen next)
    : workspace_(workspace), windows_(windows), next_(std::move(next)) {
    setObjectName(u"frmLibrary"_qs);
    setFocusPolicy(Qt::StrongFocus);
    // Courses may have been installed beside the program since the shelf was last read.
    workspace_.Home.ReloadAreas();
    setAutoFillBackground(false);
    // The keys are logged by the hub that gives them; the mouse's clicks as they come.
    clicks_ = new LoggedClicks(*this);
    const auto clicked = [this](const QString& tile) {
        return [this, tile](int at, bool second) {
            ClickTile(at, (second ? u"a double-click on "_qs : u"a click on "_qs) + tile.arg(at), second);
        };
    };
    for (int i = 0; i < kAreaTiles; ++i) {
        auto* tile = new ChalkTile(
            this, i, [this](int at) { Hover(at); }, clicked(u"imArea%1"_qs));
        tile->setObjectName(u"imArea%1"_qs.arg(i));
        areaTiles_.push_back(tile);
    }
    for (int i = 0; i < kCourseSlots; ++i) {
        auto* tile = new ChalkTile(
            this, i, [this](int at) { Hover(at); }, clicked(u"imCourse%1"_qs));
        tile->setObjectName(u"imCourse%1"_qs.arg(i));
        courseTiles_.push_back(tile);
    }
    BuildAreaBoard();
    if (offerAreas_) {
        setWindowTitle(u"Select a Subject Area"_qs);
    } else {
        BuildCourseBoard();
        setWindowTitle(u"Select a Course"_qs);
    }
    LayOut();
}

const std::vector<AreaRecord>& LibraryPage::Areas() const {
    return workspace_.Home.Areas();
}

void LibraryPage::BuildAreaBoard() {
    courseMode_ = false;
    const auto& areas = Areas();
    const std::optional<SignedOnUser>& user = workspace_.User();
    const Accounts accounts(workspace_.Home);
    std::vector<bool> shown(kAreaTiles, false);
    int permitted = 0;
    int only = -1;
    for (int j = 0; j < kAreaTiles && j < static_cast<int>(areas.size()); ++j) {
        const bool may = user && accounts.MayOpenArea(user->Id, areas[static_cast<size_t>(j)].AreaId);
        shown[static_cast<size_t>(j)] = may;
        areaTiles_[static_cast<size_t>(j)]->SetText(areas[static_cast<size_t>(j)].Name);
        if (may) {
            ++permitted;
            only = j;
        }
    }
    // The last tile, past the areas, fetches more subjects.
    if (areas.size() < kAreaTiles) {
        shown[kAreaTiles - 1] = true;
        areaTiles_[kAreaTiles - 1]->SetText(u"Download Additional Subjects..."_qs);
    }
    areas_ = LibraryBoard(shown);
    offerAreas_ = permitted != 1;
    if (permitted == 1)
        area_ = only;
}

void LibraryPage::BuildCourseBoard() {
    courseMode_ = true;
    std::vector<bool> shown(kCourseSlots, false);
    if (area_ >= 0 && area_ < static_cast<int>(Areas().size())) {
        for (const CourseRecord& course : Areas()[static_cast<size_t>(area_)].Courses) {
            if (course.CourseId < 0 || course.CourseId >= kCourseSlots || course.Hidden)
                continue;
            shown[static_cast<size_t>(course.CourseId)] = true;
            courseTiles_[static_cast<size_t>(course.CourseId)]->SetText(course.Name);
        }
    }
    courses_ = LibraryBoard(shown);
}

void LibraryPage::KeepToRoom(FreeRoom free) {
    free_ = std::move(free);
    LayOut();
}

void LibraryPage::LayOut() {
    const int h = height();
    // The names keep to the side of the board that a window standing over it, such as the teacher's on-screen remote,
    // leaves free.
    const auto [freeLeft, w] = free_ ? free_(rect()) : std::pair(0, width());
    const int top = int(h * kTileTop);
    // A board of a few names writes them larger, down the board's height above its lower edge, so that they read
    // from the back of the room and leave no half of the board bare; a full board keeps the design's height.
    const LibraryBoard& shownBoard = courseMode_ ? courses_ : areas_;
    int names = 0;
    for (int i = 0; i < shownBoard.Count(); ++i)
        names += shownBoard.IsShown(i) ? 1 : 0;
    const int designHeight = std::max(18, int(h * kTileHeight));
    const int room = int(h * kFewNamesBottom) - top;
    // They keep to one column, with the room of two more names beneath them.
    const int most = std::max(designHeight, std::min(int(designHeight * kMostNameGrowth), (h - top) / (names + 2)));
    const int tileHeight = names > 0 ? std::clamp(room / names, designHeight, most) : designHeight;
    // Courses that all stand in the first column take the width the areas do; more go on in a second column.
    const bool oneColumn = top + (names + 2) * tileHeight <= h;
    // One column of names stands in the middle of the board, as wide as its longest name, so that a wide screen's
    // board is not written on its left side alone.
    int widest = 0;
    const auto& shownTiles = courseMode_ ? courseTiles_ : areaTiles_;
    for (size_t i = 0; i < shownTiles.size(); ++i)
        if (shownBoard.IsShown(int(i)))
            widest = std::max(widest, shownTiles[i]->WidthWritten(tileHeight));
    const int fullWidth = w * 3 / 4;
    const int columnWidth = widest > 0 ? std::min(fullWidth, widest) : fullWidth;
    const int columnLeft = freeLeft + (w - columnWidth) / 2;
    // The names shown follow each other, so that the way to more subjects, the last tile, stands under the last area
    // rather than past the board's foot once the names have grown.
    int areaTop = top;
    for (size_t i = 0; i < areaTiles_.size(); ++i) {
        ChalkTile* tile = areaTiles_[i];
        const bool shown = !courseMode_ && areas_.IsShown(int(i));
        tile->setVisible(shown);
        tile->setGeometry(columnLeft, areaTop, columnWidth, tileHeight);
        tile->SetDesignHeight(designHeight);
        if (shown)
            areaTop += tileHeight;
    }
    const int tileWidth = oneColumn ? columnWidth : w * 7 / 16;
    int left = oneColumn ? columnLeft : freeLeft + w / 16;
    int y = top;
    for (size_t k = 0; k < courseTiles_.size(); ++k) {
        ChalkTile* tile = courseTiles_[k];
        const bool shown = courseMode_ && courses_.IsShown(int(k));
        tile->setVisible(shown);
        if (!shown)
            continue;
        if (y + 3 * tileHeight > h) {
            left = freeLeft + w / 2 + w / 32;
            y = top;
        }
        tile->setGeometry(left, y, tileWidth, tileHeight);
        tile->SetDesignHeight(designHeight);
        y += tileHeight;
    }
    LibraryBoard& board = courseMode_ ? courses_ : areas_;
    if (board.Marked() < 0)
        board.Mark(0, 1);
    ShowMarker();
    update();
}

void LibraryPage::ShowMarker() {
    const LibraryBoard& board = Board();
    const auto& tiles = courseMode_ ? courseTiles_ : areaTiles_;
    for (size_t i = 0; i < tiles.size(); ++i)
        tiles[i]->SetMarked(int(i) == board.Marked());
}

void LibraryPage::Hover(int tile) {
    if (keysUsed_)
        return;
    (courseMode_ ? courses_ : areas_).Mark(tile, -1);
    ShowMarker();
}

PressResult LibraryPage::TakePress(const AnswerPress& press) {
    keysUsed_ = true;
    if (!IsTeachersPress(press, workspace_.Responders.TeacherKeypad()))
        return PressResult::Refused(u"a student's key, where only the teacher's counts"_qs);
    switch (press.Key) {
        case ResponderKey::Clear:
        case ResponderKey::Left:
            if (!courseMode_)
                return PressResult::Refused(u"the subject areas have no page before them"_qs);
            break;
        case ResponderKey::Up:
        case ResponderKey::Down: break;
        case ResponderKey::Enter:
        case ResponderKey::Right:
            if (!Board().IsShown(Board().Marked()))
                return PressResult::Refused(u"no tile is marked"_qs);
            break;
        default: return PressResult::Refused(u"a key this page does not use"_qs);
    }
    TeacherKey(press.Key);
    return PressResult::Acted();
}

void LibraryPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The chalk names take no focus, so the board itself holds it for the keyboard.
    setFocus(Qt::OtherFocusReason);
}

void LibraryPage::TeacherKey(ResponderKey key) {
    LibraryBoard& board = courseMode_ ? courses_ : areas_;
    switch (key) {
        case ResponderKey::Clear:
        case ResponderKey::Left:
            if (courseMode_)
                BackToAreas();
            return;
        case ResponderKey::Up: board.Move(-1); return ShowMarker();
        case ResponderKey::Down: board.Move(1); return ShowMarker();
        case ResponderKey::Enter:
        case ResponderKey::Right: return Choose(board.Marked());
        default: return;
    }
}

void LibraryPage::Choose(int tile) {
    if (!Board().IsShown(tile))
        return;
    if (!courseMode_) {
        if (Areas().empty())
            return LaunchSubjectDownload(true);
        if (tile >= static_cast<int>(Areas().size()))
            return LaunchSubjectDownload(false);
        area_ = tile;
        BuildCourseBoard();
        setWindowTitle(u"Select a Course"_qs);
        return LayOut();
    }
    const CourseRecord* course = Areas()[static_cast<size_t>(area_)].FindCourse(tile);
    if (!course)
        return;
    try {
        workspace_.OpenCourseOf(*course);
    } catch (const DatabaseError& error) {
        return MessageBox(this, MessageOf(error), Icon::Critical);
    }
    next_(Screen::MainMenu);
}

void LibraryPage::ClickTile(int at, const QString& what, bool second) {
    const quint32 now = workspace_.Responders.PressTime();
    // A double click's first click has chosen already: its second lands on what that choice put in the name's place,
    // as an area's first course, which the teacher had not seen yet. One that comes alone, as a touch board may give
    // it, chooses.
    if (second && lastClickChose_ && now >= *lastClickChose_ &&
        now - *lastClickChose_ < static_cast<quint32>(QApplication::doubleClickInterval())) {
        lastClickChose_.reset();
        return ResponderHub::LogOutcome(
            what, objectName(),
            PressResult::Refused(u"it is the second click of a double click, whose first one chose already"_qs));
    }
    clicks_->Log(what);
    const bool chooses = Board().IsShown(at);
    const QPointer<LibraryPage> alive = this;
    Choose(at);
    if (alive)
        lastClickChose_ = chooses ? std::optional(now) : std::nullopt;
}

void LibraryPage::BackToAreas() {
    courseMode_ = false;
    setWindowTitle(u"Select a Subject Area"_qs);
    LayOut();
}

void LibraryPage::LaunchSubjectDownload(bool required) {
    const QString areaName =
        area_ >= 0 && area_ < static_cast<int>(Areas().size()) ? Areas()[static_cast<size_t>(area_)].Name : QString();
    const int result = ShowDownloadSubjects(this, workspace_.Home, areaName, windows_,
                                            workspace_.Responders.TeacherKeypad(), arrangeWindows_);
    if (required && result == 2 &&
        MessageBox(this,
                   u"You must install a subject library before using the Quovlet. Are you sure you want to close the "
                   "application?"_qs,
                   Buttons::YesNo, Icon::Exclamation) == Reply::Yes)
        return next_(Screen::End);
    next_(Screen::Library);
}

void LibraryPage::resizeEvent(QResizeEvent*) {
    LayOut();
}

void LibraryPage::mouseReleaseEvent(QMouseEvent* event) {
    // The board's lower left corner leads back to the areas, where there is a way back.
    if (courseMode_ && offerAreas_ && event->position().x() < width() * 226.0 / 1024 &&
        event->position().y() > height() * 712.0 / 768) {
        clicks_->Log(u"a click on \"%1\""_qs.arg(kWayBackToAreas));
        BackToAreas();
    }
}

void LibraryPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(8, 8, -8, -8);
    painter.setPen(QPen(QColor(0x8b, 0x5a, 0x2b), 14));
    painter.setBrush(QColor(0x1f, 0x4d, 0x36));
    painter.drawRoundedRect(frame, 6, 6);
    QFont heading(u"Liberation Sans"_qs);
    heading.setPixelSize(std::max(16, int(height() * 0.06)));
    heading.setItalic(true);
    heading.setBold(true);
    painter.setFont(heading);
    painter.setPen(kChalk);
    painter.drawText(QRectF(0, height() * 0.03, width(), height() * 0.1), Qt::AlignCenter, windowTitle());
    // The course board has its decoration in the lower right corner, where no course is written.
    const QRectF decoration = DecorationPlace(size());
    if (courseMode_ && std::ranges::none_of(courseTiles_, [&decoration](const ChalkTile* tile) {
            return !tile->isHidden() && decoration.intersects(QRectF(tile->geometry()));
        }))
        PaintChalkDecoration(painter, decoration);
    if (courseMode_ && offerAreas_) {
        QFont small = heading;
        small.setPixelSize(std::max(12, int(height() * 0.03)));
        painter.setFont(small);
        painter.drawText(QRectF(24, height() * 712.0 / 768, width() * 226.0 / 1024, height() * 0.06),
                         Qt::AlignLeft | Qt::AlignVCenter, kWayBackToAreas);
    }
}

namespace {

/// The chooser's window, which passes the responders' presses and the keyboard's keys on to its page: the keyboard
/// reaches the board only as presses, which it asks of the window on top, and that is the chooser.
class CourseChooser final : public QDialog, public PressTarget {
public:
    explicit CourseChooser(QWidget* parent) : QDialog(parent) {}
    void SetPage(LibraryPage* page) { page_ = page; }
    PressResult TakePress(const AnswerPress& press) override {
        if (page_)
            return PassOn(*page_, press);
        return PressResult::Refused(u"the chooser has no page yet"_qs);
    }
    [[nodiscard]] QObject* PassesPressesTo() const override { return page_; }
    [[nodiscard]] int KeyboardPresses() const override { return page_ ? page_->KeyboardPresses() : 0; }

private:
    LibraryPage* page_ = nullptr;
};

}  // namespace

bool ChooseCourseModally(GameWorkspace& workspace, WindowStack& stack, QWidget* parent,
                         const LibraryArrangement& arrange) {
    CourseChooser dialog(parent);
    dialog.setObjectName(u"frmLibraryChooser"_qs);
    dialog.setWindowTitle(u"Select a Course"_qs);
    bool chosen = false;
    // The page's way on is the caller's: a course chosen closes the chooser, any other way out cancels it.
    auto* page = new LibraryPage(workspace, stack, [&dialog, &chosen](Screen next) {
        chosen = next == Screen::MainMenu;
        QMetaObject::invokeMethod(&dialog, chosen ? &QDialog::accept : &QDialog::reject, Qt::QueuedConnection);
    });
    dialog.SetPage(page);
    if (arrange)
        arrange(*page);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    dialog.resize(900, 640);
    stack.Run(dialog, WindowStack::Beneath::Disable);
    return chosen && workspace.Course();
}

bool OpenCourseOfActivity(GameWorkspace& workspace, const GameState& game, WindowStack& stack, QWidget* parent,
                          const LibraryArrangement& arrange) {
    if (const OpenCourse* course = workspace.Course(); course && ComesFromCourse(game, course->Record()))
        return true;
    return ChooseCourseModally(workspace, stack, parent, arrange);
}
