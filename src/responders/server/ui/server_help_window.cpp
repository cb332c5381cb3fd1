/*
 * Shows a stack of two widgets, a menu and a picture, which the buttons and the teacher's presses
 * both drive through ShowMenu and ShowPage. The stack's index tells which is up, and page_ names
 * the page shown, empty on the menu. TakePress and ChoicesForDevice both branch on that index and
 * walk the same topic table, so the topic keys offered are the ones acted on. Page names tie the
 * buttons, topics, picture files and built-in texts together.
 */
#include "responders/server/ui/server_help_window.h"

#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/theme.h"

namespace {

struct GuidePage {
    // Both the name ShowPage looks up and the picture's file name without ".png", so a change here
    // must also be made in kMenuTopics, the buttons and the folder.
    const char* Name;
    const char* Title;
    // Wrapped into a box 512 by 270 at a 17 pixel font; drawText clips whatever runs past it.
    const char* Text;
};

constexpr std::array kPages{
    GuidePage{"guide_start", "Getting Started",
              "Start the wireless server, then start Quovlet! and answer Yes when it asks about the responders.\n\n"
              "Turn on each responder. When an activity begins, every responder shows the sign-in screen."},
    GuidePage{"guide_login", "Signing In",
              "Teacher: type your teacher PIN and press Enter.\n\nStudents: type your ID number, or in a class "
              "known by number a number from 1 to 48, and press Enter."},
    GuidePage{"guide_general", "General Usage",
              "The teacher's responder shows a menu: press its letter, then Enter. Each choice keeps its letter "
              "throughout the game; one marked (not now) does nothing at that moment. A menu with more choices than "
              "letters has a second page: press Red, then Enter, to turn to it, and Green to come back.\n\n"
              "Students type their answer "
              "(A to E, T or F, or a number) and press Enter. An answer can be changed until the question ends."},
    GuidePage{"guide_rec", "The Receiver",
              "Keep the receiver within sight of the class. When a responder cannot reach it, move it closer "
              "and press Enter again."},
};

/// The teacher's keys on the menu and the page each shows.
struct MenuTopic {
    ResponderKey Key;
    const char* Page;
};

// The order here is the order in which the device lists the choices. A Page that matches no Name
// in kPages is left out of that list.
constexpr std::array kMenuTopics{
    MenuTopic{ResponderKey::Key1, "guide_general"}, MenuTopic{ResponderKey::Key2, "guide_rec"},
    MenuTopic{ResponderKey::Key3, "guide_start"}, MenuTopic{ResponderKey::Key4, "guide_login"}};

/// What the window's frame, margins and Back button take around a page, with the window manager's title bar.
constexpr QSize kRoomAroundPage{40, 120};

/// The page drawn `scale` times its design size.
QPixmap DrawnPage(const GuidePage& page, double scale) {
    QPixmap picture(QSize(560, 360) * scale);
    picture.fill(Theme::Surface);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on, positions and font sizes are in the 560 by 360 design. At scale 1.5 the pixmap
    // is 840 by 540 and the 24 pixel title comes out 36 pixels high, drawn sharp and not
    // stretched.
    painter.scale(scale, scale);
    QFont font = painter.font();
    font.setPixelSize(24);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Theme::Accent);
    painter.drawText(QRect(24, 16, 512, 40), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(page.Title));
    font.setPixelSize(17);
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(Theme::Text);
    painter.drawText(QRect(24, 72, 512, 270), Qt::TextWordWrap, QString::fromUtf8(page.Text));
    return picture;
}

}  // namespace

ServerHelpWindow::ServerHelpWindow(QString guideFolder, std::function<int()> teacherKeypad, QWidget* parent)
    : QWidget(parent, Qt::Dialog), guideFolder_(std::move(guideFolder)), teacherKeypad_(std::move(teacherKeypad)) {
    NameWindow(this, u"frmRenHelp"_qs, u"Renaissance Help"_qs);
    QPushButton* join = MakeButton(u"btnJoin"_qs, u"&Getting Started"_qs, {}, [this] { ShowPage(u"guide_start"_qs); });
    QPushButton* login = MakeButton(u"btnLogin"_qs, u"&Signing In"_qs, {}, [this] { ShowPage(u"guide_login"_qs); });
    QPushButton* general =
        MakeButton(u"btnGeneral"_qs, u"General &Usage"_qs, {}, [this] { ShowPage(u"guide_general"_qs); });
    QPushButton* menuBack = MakeButton(u"btnMenuBack"_qs, u"&Back"_qs, u"go-previous"_qs, [this] { close(); });
    QWidget* menu =
        Column{
            MakeHeading(u"Renaissance Help"_qs, u"Label1"_qs), join, login, general, Stretch{}, ButtonRow({menuBack})}
            .ToWidget();
    menu->setObjectName(u"vseFrame"_qs);
    picture_ = new QLabel;
    picture_->setObjectName(u"imgHelp"_qs);
    picture_->setAlignment(Qt::AlignCenter);
    QPushButton* helpBack = MakeButton(u"btnHelpBack"_qs, u"&Back"_qs, u"go-previous"_qs, [this] { ShowMenu(); });
    QWidget* help = Column{Grow(picture_), ButtonRow({helpBack})}.ToWidget();
    help->setObjectName(u"vseHelp"_qs);
    pages_ = new QStackedWidget;
    // The order of adding fixes the indexes that ShowMenu, ShowPage and MenuShown rely on: 0 for
    // the menu, 1 for the picture.
    pages_->addWidget(menu);
    pages_->addWidget(help);
    Column{pages_}.AttachTo(this, kControlSpacing);
    SetScaledMinimumSize(*this, {360, 0});
    // The class reads its pages from across the room, as it reads the screens behind it.
    GrowWithScreenOf(*this, parent);
    ShowMenu();
}

void ServerHelpWindow::ShowMenu() {
    page_.clear();
    pages_->setCurrentIndex(0);
}

bool ServerHelpWindow::MenuShown() const {
    return pages_->currentIndex() == 0;
}

void ServerHelpWindow::ShowPage(const QString& page) {
    page_ = page;
    const double scale = PageScaleOf(*this);
    QPixmap shown(QDir(guideFolder_).filePath(page + u".png"_qs));
    // A file that is missing or cannot be read gives a null pixmap. If the name is not in kPages
    // either, it stays null and the page shows no picture.
    if (shown.isNull()) {
        for (const GuidePage& known : kPages) {
            if (page == QLatin1String(known.Name))
                shown = DrawnPage(known, scale);
        }
    } else if (scale > 1) {
        // Only a picture from a file is enlarged here, as DrawnPage has already applied the scale.
        shown = shown.scaled(shown.size() * scale, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // The window was sized for its menu: it grows to show the whole page, and a page larger than the screen is
    // shown smaller.
    const QSize room = (screen() ? screen()->availableSize() : QSize(800, 600)) - kRoomAroundPage * scale;
    // The tighter side decides. At scale 2 a drawn page is 1120 by 720; an available area of 1280
    // by 720 leaves room for 1200 by 480, so the page shrinks to about 746 by 480.
    if (shown.width() > room.width() || shown.height() > room.height())
        shown = shown.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture_->setPixmap(shown);
    pages_->setCurrentIndex(1);
    // The window's layout still holds the size of the page shown before, until it is told.
    pages_->updateGeometry();
    // Taking the larger of both sizes means the window never shrinks here, so a size the user has
    // dragged it to is kept if the page fits.
    resize(size().expandedTo(sizeHint()));
}

PressResult ServerHelpWindow::TakePress(const AnswerPress& press) {
    // The teacher's keypad is asked for at each press, so a change of it counts from the next
    // press on.
    if (!IsTeachersPress(press, teacherKeypad_()))
        return PressResult::Refused(u"a student's key, where only the teacher's counts"_qs);
    if (press.Key == ResponderKey::UpperLeft) {
        // Closing waits for the event loop, so the caller gets its result first; with this window
        // as context, the call is dropped if the window is destroyed before then.
        QTimer::singleShot(0, this, &QWidget::close);
        return PressResult::Acted();
    }
    // Clear does what Left does: the server's devices have no Left key.
    if (press.Key == ResponderKey::Left || press.Key == ResponderKey::Clear) {
        // One level back at a time: from a page the first press returns to the menu, and a second
        // closes the window.
        if (MenuShown())
            QTimer::singleShot(0, this, &QWidget::close);
        else
            ShowMenu();
        return PressResult::Acted();
    }
    // Topic keys count only on the menu; without this check, pressing 2 on one page would jump
    // straight to another.
    if (!MenuShown())
        return PressResult::Refused(u"a page of the guide is shown: Left or Clear goes back to its menu"_qs);
    for (const MenuTopic& topic : kMenuTopics) {
        if (press.Key == topic.Key) {
            ShowPage(QString::fromLatin1(topic.Page));
            return PressResult::Acted();
        }
    }
    return PressResult::Refused(u"a key the guide's menu does not use"_qs);
}

DeviceChoices ServerHelpWindow::ChoicesForDevice() const {
    DeviceChoices offered;
    if (MenuShown()) {
        offered.Text = u"Renaissance Help"_qs;
        for (const MenuTopic& topic : kMenuTopics) {
            for (const GuidePage& page : kPages) {
                // Compares the characters, not the pointers. Key1 is thus paired with "General
                // Usage" and Key2 with "The Receiver", each title coming from kPages so that it
                // matches the heading of a drawn page.
                if (QLatin1String(page.Name) == QLatin1String(topic.Page))
                    offered.Choices.push_back({TypedForKey(topic.Key), QString::fromUtf8(page.Title)});
            }
        }
        offered.Choices.push_back({TypedForKey(ResponderKey::Clear), u"Close the help"_qs});
        return offered;
    }
    // The device gets the page's title only, not its text; a page that kPages does not know leaves
    // Text as it was constructed.
    for (const GuidePage& page : kPages) {
        if (page_ == QLatin1String(page.Name))
            offered.Text = QString::fromUtf8(page.Title);
    }
    offered.Choices.push_back({TypedForKey(ResponderKey::Clear), u"Back to the help's menu"_qs});
    return offered;
}
