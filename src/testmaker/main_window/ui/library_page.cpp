/*
 * Builds the page on which the user picks a course, shown as painted books on boards. The
 * constructor makes a shelf for each area the account may open, and MakeShelf fills it with a
 * button per course that is not hidden. A click hands the course to the callback given to the
 * constructor. While the shelves are built, firstChoice_ settles on the book that Arrive later
 * gives the focus, and its being null also tells that there is no book.
 */
#include "testmaker/main_window/ui/library_page.h"

#include <QPainter>

#include "common/installation.h"
#include "database/accounts.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/theme.h"

namespace {

constexpr size_t kBooksInARow = 5;
constexpr QSize kBookSize{156, 208};
constexpr std::array kCovers{QColor(0x33, 0x5c, 0xd6), QColor(0x1c, 0x80, 0x6b), QColor(0xb8, 0x45, 0x38),
                             QColor(0x74, 0x43, 0xc4), QColor(0xa8, 0x62, 0x00), QColor(0x2b, 0x6a, 0x8f)};

class BookButton : public PaintedButton {
public:
    // The colour follows from the ids, so a course keeps its cover between starts: area 2 and
    // course 5 add up to 7, and 7 % 6 picks the second colour.
    explicit BookButton(const CourseRecord& course)
        : PaintedButton(u"btnCourse%1_%2"_qs.arg(course.AreaId).arg(course.CourseId), course.Name),
          cover_(kCovers[static_cast<size_t>(course.AreaId + course.CourseId) % kCovers.size()]) {
        SetScaledFixedSize(*this, kBookSize);
        setToolTip(course.Name);
    }

protected:
    /// Drawn at the book's design size and grown with the page: the shelf fills a large screen as a small one.
    void Paint(QPainter& painter) override {
        // Measures in this method are in design units. A button 234 wide gives a scale of 1.5, so
        // a corner radius of 6 is drawn as 9.
        const double scale = width() / double(kBookSize.width());
        const auto grown = [scale](double design) { return design * scale; };
        // A lit book rises by 6 units. The margin of 8 at the top leaves room for that, so the
        // edge of the button does not cut it off.
        const QRectF book =
            QRectF(rect()).adjusted(grown(4), grown(8), grown(-4), 0).translated(0, IsLit() ? grown(-6) : 0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(BlendColors(cover_, Qt::black, isDown() ? 0.45 : 0.3));
        painter.drawRoundedRect(book, grown(6), grown(6));
        painter.setBrush(BlendColors(cover_, Qt::white, IsLit() ? 0.08 : 0));
        // The front starts 14 units further right than the darker shape beneath it, and the strip
        // left uncovered looks like the spine.
        painter.drawRoundedRect(book.adjusted(grown(14), 0, 0, 0), grown(6), grown(6));

        const QRectF title = book.adjusted(grown(24), grown(30), grown(-10), grown(-50));
        const QColor gilt(255, 255, 255, 130);
        painter.fillRect(QRectF(title.left() + grown(8), title.top() - grown(6), title.width() - grown(16), grown(2)),
                         gilt);
        painter.fillRect(
            QRectF(title.left() + grown(8), title.bottom() + grown(4), title.width() - grown(16), grown(2)), gilt);
        QFont lettering = font();
        // Long names get smaller letters to fit the cover: 40 characters are still set in 12
        // points, 41 in 10.
        lettering.setPointSizeF(grown(text().size() > 40 ? 10 : 12));
        lettering.setBold(true);
        painter.setFont(lettering);
        painter.setPen(Qt::white);
        painter.drawText(title, text(), QTextOption(Qt::AlignCenter));
        // The focus shows as a word below the title. It ends 42 units under the title area, within
        // the 50 kept free there. The button's own font is set again first, as the painter still
        // holds the bold one.
        if (hasFocus()) {
            painter.setFont(font());
            painter.drawText(QRectF(title.left(), title.bottom() + grown(14), title.width(), grown(28)),
                             Qt::AlignCenter, u"Open"_qs);
        }
    }

private:
    QColor cover_;
};

QWidget* MakeBoard() {
    auto* board = new QWidget;
    board->setFixedHeight(8);
    // Without this a plain child widget would not paint the Window colour of its palette, and the
    // board would stay invisible.
    board->setAutoFillBackground(true);
    QPalette wood;
    wood.setColor(QPalette::Window, QColor(0xc9, 0xa6, 0x7c));
    board->setPalette(wood);
    return board;
}

}  // namespace

LibraryPage::LibraryPage(const Installation& installation, const SignedOnUser& user,
                         std::function<void(const CourseRecord&)> chosen)
    : installation_(installation), chosen_(std::move(chosen)) {
    NameWindow(this, u"frmLibrary"_qs, u"The Library"_qs);
    Column shelves{MakeHeading(u"Choose a course"_qs)};
    const Accounts accounts(installation);
    for (const AreaRecord& area : installation.Areas()) {
        if (accounts.MayOpenArea(user.Id, area.AreaId))
            shelves.Add(MakeShelf(area));
    }
    // MakeShelf sets firstChoice_ with the first book it makes, so null means that no shelf got
    // one, whether for lack of courses, access or visible ones.
    if (!firstChoice_) {
        shelves.Add(MakeHint(user.IsAdministrator
                                 ? u"No course is installed in %1."_qs.arg(installation.BrandFolder())
                                 : u"There is no course for your account yet. An administrator can give you access."_qs,
                             u"lblNoCourses"_qs));
    }
    shelves.Add(Stretch{}).Spacing(16);
    Column{Scrolling(shelves.ToWidget(32))}.AttachTo(this, 0);
    // The shelf grows with a window larger than the design screen, as the class's pages do.
    ScaleWithSize(*this);
}

void LibraryPage::Arrive(Arrival) {
    if (firstChoice_)
        firstChoice_->setFocus();
}

QWidget* LibraryPage::MakeShelf(const AreaRecord& area) {
    // A copy, because hidden courses are removed and the rest sorted while the area itself stays
    // unchanged.
    std::vector<CourseRecord> courses = area.Courses;
    std::erase_if(courses, [](const CourseRecord& course) { return course.Hidden; });
    if (courses.empty())
        return nullptr;
    // Stable, so courses with the same position keep the order they have in the area.
    std::ranges::stable_sort(courses, {}, &CourseRecord::ShelfPosition);
    const int lastArea = installation_.IntSetting(u"Backup"_qs, u"LastArea"_qs, -1);
    const int lastCourse = installation_.IntSetting(u"Backup"_qs, u"LastCourse"_qs, -1);

    Column boards;
    // Each pass makes one board: 12 courses give rows that start at 0, 5 and 10, with 5, 5 and 2
    // books.
    for (size_t first = 0; first < courses.size(); first += kBooksInARow) {
        Row books{Space{16}};
        for (const CourseRecord& course :
             std::span(courses).subspan(first, std::min(kBooksInARow, courses.size() - first))) {
            auto* book = new BookButton(course);
            // Captures the course by value, since courses ends with this method and the button
            // lives on.
            book->OnClick([this, course] { chosen_(course); });
            books.Add(book);
            // The very first book is the fallback, and the course named in the Backup settings
            // replaces it when its book is made, even on a later shelf.
            if (!firstChoice_ || (course.AreaId == lastArea && course.CourseId == lastCourse))
                firstChoice_ = book;
        }
        boards.Add(books.Add(Stretch{}).Spacing(12)).Add(MakeBoard()).Add(Space{});
    }
    return Card(area.Name, boards.Spacing(0));
}
