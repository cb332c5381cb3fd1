#include "game/flow/ui/screen_host.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "common/debug_log.h"
#include "game/flow/input_gate.h"
#include "game/look/color_scheme.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/transition_cover.h"

ScreenHost::ScreenHost(const ColorScheme& colors) {
    NameWindow(this, u"frmMain"_qs, u"Quovlet!"_qs);
    setAutoFillBackground(true);
    setLayout(new QVBoxLayout);
    layout()->setContentsMargins(0, 0, 0, 0);
    Repaint(colors);
    resize(1024, 720);
}

void ScreenHost::Repaint(const ColorScheme& colors) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colors.Back(ColorScheme::WindowBackground));
    // Only what stands on the backdrop itself takes its text colour; cards and dialogs keep their own.
    palette.setColor(QPalette::BrightText, colors.Text(ColorScheme::WindowBackground));
    setPalette(palette);
}

void ScreenHost::EnableTransitions(Scheduler& time) {
    cover_ = new TransitionCover(*this, time);
    connect(cover_, &TransitionCover::Refused, this, [](const QString& what) {
        WriteDebugLog(
            u"Refused Input: %1 reaches no control while the black between two pages hides them"_qs.arg(what));
    });
}

void ScreenHost::ShowPage(QWidget* page, std::function<void()> onClose) {
    // The new page is in place at once, for its callers; only the picture on the screen takes its time.
    if (cover_ && page_ && isVisible())
        cover_->Play(grab());
    if (page_) {
        // The page may be handing over from inside one of its own handlers: it goes once back in the event loop,
        // and leaves the window at once.
        page_->hide();
        page_->setParent(nullptr);
        page_->deleteLater();
    }
    page_ = page;
    onClose_ = std::move(onClose);
    layout()->addWidget(page);
    page->show();
    if (cover_ && cover_->isVisible())
        cover_->raise();
    FocusPage();
    // A window of ours that had the keyboard, as the poll's bar that gives way to a late sign-in, may just have gone:
    // a window manager would give the keyboard to this window beneath it, and without one it would go nowhere. While
    // the program has the keyboard it goes to the page shown; where another program has it, it stays there.
    const QWidget* active = QApplication::activeWindow();
    if (isVisible() && QGuiApplication::applicationState() == Qt::ApplicationActive &&
        (!active || !active->isVisible()))
        activateWindow();
}

void ScreenHost::FocusPage() {
    if (!page_)
        return;
    if (page_->focusProxy())
        return page_->setFocus(Qt::OtherFocusReason);
    for (QWidget* child : page_->findChildren<QWidget*>())
        if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && child->isVisibleTo(page_))
            return child->setFocus(Qt::OtherFocusReason);
}

void ScreenHost::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FocusPage();
}

PressResult ScreenHost::TakePress(const AnswerPress& press) {
    if (auto* target = dynamic_cast<PressTarget*>(page_.data()))
        return PassOn(*target, press);
    return PressResult::Refused(u"the page takes no presses"_qs);
}

QObject* ScreenHost::PassesPressesTo() const {
    return page_.data();
}

int ScreenHost::KeyboardPresses() const {
    if (const auto* target = dynamic_cast<const PressTarget*>(page_.data()))
        return target->KeyboardPresses();
    return 0;
}

int ScreenHost::KeyboardPressesIn(const QObject& field) const {
    if (const auto* target = dynamic_cast<const PressTarget*>(page_.data()))
        return target->KeyboardPressesIn(field);
    return 0;
}

bool ScreenHost::LogsKeysItReads() const {
    const auto* target = dynamic_cast<const PressTarget*>(page_.data());
    return target && target->LogsKeysItReads();
}

bool ScreenHost::ReadyForPresses() const {
    return !cover_ || !cover_->isVisible() || !cover_->IsPlaying();
}

QString PressFocusedButton(QWidget& page, const AnswerPress& press, int teacherKeypad) {
    if (!IsTeachersPress(press, teacherKeypad))
        return u"a student's key, where only the teacher's counts"_qs;
    QList<QPushButton*> buttons;
    for (QPushButton* button : page.findChildren<QPushButton*>())
        if (button->isVisible() && button->isEnabled())
            buttons << button;
    if (buttons.isEmpty())
        return u"no button can be pressed"_qs;
    const qsizetype current = buttons.indexOf(qobject_cast<QPushButton*>(page.focusWidget()));
    switch (press.Key) {
        case ResponderKey::Up: buttons[current <= 0 ? buttons.size() - 1 : current - 1]->setFocus(); break;
        case ResponderKey::Down: buttons[(current + 1) % buttons.size()]->setFocus(); break;
        case ResponderKey::Enter: buttons[std::max<qsizetype>(current, 0)]->click(); break;
        default: return u"a key this page does not use"_qs;
    }
    return {};
}

void ScreenHost::KeepClosesFor(const InputGate& gate) {
    gate_ = &gate;
    connect(&gate, &InputGate::Changed, this, [this](bool open) {
        if (open && std::exchange(closeWaits_, false)) {
            WriteDebugLog(u"The close asked for meanwhile goes to the page"_qs);
            close();
        }
    });
}

void ScreenHost::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (gate_ && !gate_->IsOpen()) {
        WriteDebugLog(u"Close asked while the game takes no input: it waits"_qs);
        closeWaits_ = true;
        return;
    }
    // The page's way out may show the next page, which brings a way out of its own, while this one still runs.
    if (const std::function<void()> onClose = onClose_)
        onClose();
}

QPushButton* MakeScreenButton(const QString& name, const QString& caption, const QString& icon,
                              std::function<void()> onClick) {
    QPushButton* button = MakeButton(name, caption, icon, std::move(onClick));
    SetButtonColor(button, ButtonColor::Purple);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    // On a page that grows with its size, the button grows with it.
    SetScaledFont(*button, font.pointSizeF() * 1.5);
    SetScaledMinimumSize(*button, {0, 48});
    SetScaledIconSize(*button, {28, 28});
    return button;
}

namespace {

/// A page whose buttons the teacher's remote works.
class RemotePage : public QWidget, public PressTarget {
public:
    explicit RemotePage(int teacherKeypad) : teacherKeypad_(teacherKeypad) {}
    PressResult TakePress(const AnswerPress& press) override {
        return PressResult::RefusedUnless(PressFocusedButton(*this, press, teacherKeypad_));
    }

private:
    int teacherKeypad_;
};

}  // namespace

QWidget* MakeCannotShowPage(const QString& screenName, std::function<void()> back, const QString& detail,
                            int teacherKeypad, const QString& why) {
    auto* page = new RemotePage(teacherKeypad);
    page->setObjectName(u"frmCannotShow"_qs);
    ScaleWithSize(*page);
    QLabel* title = MakeHeading(screenName, u"lblScreen"_qs);
    QLabel* text =
        MakeParagraph(why.isEmpty() ? u"This screen cannot be shown. Press Back to return."_qs : why, u"lblWhy"_qs);
    QLabel* details = MakeParagraph(detail, u"lblDetail"_qs);
    // Only hidden before the page holds it: shown, it would stand for a moment as a window of its own.
    if (detail.isEmpty())
        details->hide();
    for (QLabel* label : {title, text, details}) {
        label->setAlignment(Qt::AlignHCenter);
        label->setForegroundRole(QPalette::BrightText);
    }
    SetScaledFont(*title, title->font().pointSizeF() * 1.6);
    QPushButton* backButton = MakeScreenButton(u"btnBack"_qs, u"&Back"_qs, u"go-previous"_qs, back);
    SetScaledMinimumSize(*backButton, {240, 48});
    Column{Stretch{}, title, text, details, Space{24}, Aligned(backButton, Qt::AlignHCenter), Stretch{2}}.AttachTo(page,
                                                                                                                   48);
    auto* escape = new QShortcut(QKeySequence::Cancel, page);
    QObject::connect(escape, &QShortcut::activated, backButton, &QPushButton::click);
    return page;
}
