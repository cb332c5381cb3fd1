#include "responders/serial/ui/detection_window.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>

#include "common/ui/message_box.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/theme.h"
#include "responders/responder_hub.h"
#include "responders/responder_settings.h"
#include "responders/serial/responder_services.h"
#include "responders/ui/logged_clicks.h"
#include "responders/ui/remote_pictures.h"

namespace {

constexpr int kDetectedMessageMilliseconds = 2000;

/// The window's own look: a dark purple ground with a yellow prompt and white words.
constexpr QColor kGround(0x33, 0x16, 0x4d);
constexpr QColor kPrompt(0xff, 0xe0, 0x3a);
constexpr QColor kWords(0xff, 0xff, 0xff);

/// A picture that fills the room it is given, keeping its shape, so that the window is never mostly empty.
class FittedPicture final : public QWidget {
public:
    FittedPicture(const QString& name, QPixmap picture, QSize design) : picture_(std::move(picture)), design_(design) {
        setObjectName(name);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setMinimumSize(design / 2);
    }

    [[nodiscard]] QSize sizeHint() const override { return design_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
        painter.drawPixmap(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted),
                           picture_);
    }

private:
    QPixmap picture_;
    QSize design_;
};

/// Pictures are drawn this many times larger than they are first shown, to stay sharp on a large screen.
constexpr int kDrawnLarger = 3;

/// The two wands side by side.
QWidget* BothWandsPicture() {
    constexpr int k = kDrawnLarger;
    QPixmap both(320 * k, 240 * k);
    both.fill(Qt::transparent);
    QPainter painter(&both);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(40 * k, 0, RemotePictures::Wand(false, true).scaledToHeight(240 * k, Qt::SmoothTransformation));
    painter.drawPixmap(190 * k, 10 * k,
                       RemotePictures::Wand(true, false).scaledToHeight(225 * k, Qt::SmoothTransformation));
    painter.end();
    return new FittedPicture(u"imgWandDetect"_qs, both, QSize(320, 240));
}

/// The picture that tells the teacher which key names the wand: the centre key of a large wand, the star of a mini.
QWidget* TypeChoicePicture() {
    constexpr int k = kDrawnLarger;
    QPixmap picture(560 * k, 420 * k);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font = painter.font();
    font.setPixelSize(22 * k);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kPrompt);
    painter.drawText(QRect(0, 8 * k, 560 * k, 34 * k), Qt::AlignCenter, u"Which wands do you have?"_qs);
    painter.setPen(kWords);
    font.setPixelSize(15 * k);
    font.setBold(false);
    painter.setFont(font);
    painter.drawPixmap(
        70 * k, 52 * k,
        RemotePictures::Wand(false, false, ResponderKey::Enter).scaledToHeight(300 * k, Qt::SmoothTransformation));
    painter.drawPixmap(
        370 * k, 62 * k,
        RemotePictures::Wand(true, false, ResponderKey::Question).scaledToHeight(280 * k, Qt::SmoothTransformation));
    painter.drawText(QRect(0, 360 * k, 280 * k, 56 * k), Qt::AlignCenter | Qt::TextWordWrap,
                     u"Large wand: press the centre key"_qs);
    painter.drawText(QRect(280 * k, 360 * k, 280 * k, 56 * k), Qt::AlignCenter | Qt::TextWordWrap,
                     u"Mini wand: press the star key"_qs);
    painter.end();
    return new FittedPicture(u"imgWandType"_qs, picture, QSize(560, 420));
}

}  // namespace

DetectionWindow::DetectionWindow(ResponderServices& services, Options options, QWidget* parent)
    : QWidget(parent, Qt::Dialog),
      services_(services),
      options_(std::move(options)),
      savedPort_(services.Ports.Chosen()) {
    NameWindow(this, u"frmDetect"_qs, u"Quovlet! Detect Wands "_qs);
    services_.Ports.Choose(ResponderSettings::kEveryPort);

    QWidget* waiting = nullptr;
    QPalette look = palette();
    look.setColor(QPalette::Window, kGround);
    look.setColor(QPalette::WindowText, kWords);
    setPalette(look);
    setAutoFillBackground(true);
    QLabel* instructions = MakeHeading(u"Press any key on any remote."_qs, u"lblInstructions"_qs);
    instructions->setAlignment(Qt::AlignCenter);
    QPalette prompt = instructions->palette();
    prompt.setColor(QPalette::WindowText, kPrompt);
    instructions->setPalette(prompt);
    // Its buttons' clicks and Alt keys are logged as its keys are.
    auto* clicks = new LoggedClicks(*this);
    const auto button = [clicks](const QString& name, const QString& caption, const QString& icon,
                                 std::function<void()> call) {
        QPushButton* made = MakeButton(name, caption, icon, clicks->Logging(name, std::move(call)));
        clicks->Watch(*made, false);
        return made;
    };
    if (options_.PicturePanel) {
        QWidget* pictures = BothWandsPicture();
        QPushButton* mouse =
            button(u"btnUseMouse"_qs, u"Use &Mouse and Keyboard"_qs, u"input-mouse"_qs, [this] { ChooseMouse(); });
        QPushButton* trial = button(u"btnGetTrial"_qs, u"Get a &Trial Pack of Wands"_qs, u"internet-web-browser"_qs,
                                    [this] { QDesktopServices::openUrl(QUrl(options_.TrialPackAddress)); });
        trial->setVisible(!options_.TrialPackAddress.isEmpty());
        QPushButton* cancel =
            button(u"cmdCancel"_qs, u"&Cancel"_qs, u"dialog-cancel"_qs, [this] { CancelDetection(); });
        waiting = Column{instructions, Grow(pictures), Row{Stretch{}, mouse, trial, cancel, Stretch{}}}.ToWidget();
        waiting->setObjectName(u"vseDetect"_qs);
    } else {
        QPushButton* cancel =
            button(u"cmdCancel"_qs, u"&Cancel"_qs, u"dialog-cancel"_qs, [this] { CancelDetection(); });
        waiting = Column{Stretch{}, instructions, Stretch{}, Row{Stretch{}, cancel, Stretch{}}}.ToWidget();
    }
    pages_ = new QStackedWidget;
    pages_->addWidget(waiting);
    // The kind of wand is asked before anything is stored, so that Cancel there too leaves the settings as they were.
    QWidget* typeChoice = Column{
        Grow(TypeChoicePicture()),
        Row{Stretch{}, button(u"cmdCancelType"_qs, u"&Cancel"_qs, u"dialog-cancel"_qs, [this] { CancelDetection(); }),
            Stretch{}}}.ToWidget();
    typeChoice->setObjectName(u"vseWandType"_qs);
    pages_->addWidget(typeChoice);
    Column{pages_}.AttachTo(this);
    // The class reads it from across the room: on a larger screen it is as much larger as the pages are, its prompt,
    // buttons and pictures with it. Its border is fixed, as a dialog's.
    screen_ = options_.Screen;
    if (screen_.isEmpty()) {
        const QScreen* shown = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
        screen_ = shown ? shown->availableGeometry().size() : QSize(800, 600);
    }
    ScaleForScreen(*this, screen_);
    SetScaledFont(*instructions, instructions->font().pointSizeF());
    for (auto* button : findChildren<QPushButton*>())
        SetScaledIconSize(*button, button->iconSize());
    // With its wands it takes about the whole of a small screen, as it is first shown, and as much of a larger one.
    FitSize(options_.PicturePanel ? QSize(760, 570) : QSize(560, 260));

    if (services_.Hub.InputSeen())
        ShowTypeChoice();
}

DetectionWindow::~DetectionWindow() {
    services_.Ports.Choose(savedPort_);
}

void DetectionWindow::ShowTypeChoice() {
    pages_->setCurrentIndex(1);
    FitSize({620, 600});
    typeChoice_ = true;
}

void DetectionWindow::FitSize(QSize design) {
    // What a window manager's frame and a panel of the desktop may take around it.
    const QSize around(40, 80);
    const QSize wanted = (design * PageScaleOf(*this)).boundedTo(screen_ - around).expandedTo(minimumSizeHint());
    // Its middle stays where it was.
    const QPoint middle = geometry().center();
    const bool shown = isVisible();
    setFixedSize(wanted);
    if (shown)
        move(pos() + middle - geometry().center());
}

PressResult DetectionWindow::TakePress(const AnswerPress& press) {
    const int key = static_cast<int>(press.Key);
    if (closing_)
        return PressResult::Refused(u"the window is closing"_qs);
    // Esc from the keyboard, which is no remote to detect.
    if (IsKeyboardEscape(press)) {
        CancelDetection();
        return PressResult::Acted();
    }
    if (key <= 300 || key >= 556 || press.Keypad < 0 || press.Keypad >= 256)
        return PressResult::Refused(u"no key of a remote"_qs);
    if (!typeChoice_) {
        services_.DetectedPort = press.Port;
        TimedMessageBox(this, u"Receiver successfully detected on COM port %1."_qs.arg(press.Port), u""_qs,
                        kDetectedMessageMilliseconds);
        ShowTypeChoice();
        return PressResult::Acted();
    }
    typeChoice_ = false;
    ResponderSettings& settings = services_.Settings;
    if (press.Key == ResponderKey::Enter || press.Key == ResponderKey::Question) {
        const ResponderKind kind =
            press.Key == ResponderKey::Enter ? ResponderKind::LargeWand : ResponderKind::MiniWand;
        askTutorial_ = settings.Kind() != kind;
        settings.SetKind(kind);
        CloseSoon();
    } else {
        // Any other key starts again: the next one is taken as a first key.
        pages_->setCurrentIndex(0);
    }
    return PressResult::Acted();
}

void DetectionWindow::CancelDetection() {
    services_.DetectedPort = -2;
    CloseSoon();
}

void DetectionWindow::ChooseMouse() {
    useMouse_ = true;
    services_.MouseChosenAtDetection = true;
    CancelDetection();
}

void DetectionWindow::CloseSoon() {
    closing_ = true;
    QTimer::singleShot(0, this, [this] {
        if (std::exchange(askTutorial_, false) &&
            Confirm(this, u"Would you like to watch a video tutorial on how to use your Zorvane wands?"_qs) &&
            options_.ShowTutorial)
            options_.ShowTutorial();
        close();
    });
}

void DetectionWindow::closeEvent(QCloseEvent* event) {
    services_.Ports.Choose(savedPort_);
    event->accept();
}
