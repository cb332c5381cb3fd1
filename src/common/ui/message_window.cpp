#include "common/ui/message_window.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>
#include <utility>

#include "common/debug_log.h"
#include "common/ui/application.h"
#include "common/ui/box_growth.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {

constexpr int kMargin = 20;
constexpr int kIconSize = 40;
constexpr int kNarrowestText = 240;
constexpr int kWidestText = 620;
/// What a window manager puts beside the title: the window's icon and three buttons.
constexpr int kTitleBarExtras = 150;

std::function<void(MessageWindow&)> messagePresenter;

/// The captions that the standard button sets give a key, for a caller's own caption of the same word.
const std::pair<QString, QString> kStandardKeys[] = {
    {u"Yes"_qs, u"&Yes"_qs},     {u"No"_qs, u"&No"_qs},         {u"Abort"_qs, u"&Abort"_qs},
    {u"Retry"_qs, u"&Retry"_qs}, {u"Ignore"_qs, u"&Ignore"_qs},
};

/// The captions as the buttons show them: a caption of the caller's own that is a standard button's word takes that
/// button's key, as the platform's boxes have it, unless another button of the box already answers that key.
std::array<QString, MessageWindow::kMaxButtons> KeyedCaptions(const QStringList& captions) {
    std::array<QString, MessageWindow::kMaxButtons> keyed;
    for (int index = 0; index < MessageWindow::kMaxButtons; ++index)
        keyed[index] = captions.value(index);
    const auto taken = [&keyed](const QString& withKey) {
        return std::ranges::any_of(
            keyed, [&](const QString& caption) { return caption.contains(withKey.left(2), Qt::CaseInsensitive); });
    };
    for (QString& caption : keyed) {
        for (const auto& [word, withKey] : kStandardKeys) {
            if (caption == word && !taken(withKey))
                caption = withKey;
        }
    }
    return keyed;
}

QWidget* MakeSymbol(Icon icon, int size) {
    switch (icon) {
        case Icon::Critical: return MakeIconLabel(u":/art/message_critical.svg"_qs, size);
        case Icon::Question: return MakeIconLabel(u":/art/message_question.svg"_qs, size);
        case Icon::Exclamation: return MakeIconLabel(u":/art/message_exclamation.svg"_qs, size);
        case Icon::Information: return MakeIconLabel(u":/art/message_information.svg"_qs, size);
        default: return nullptr;
    }
}

/// As wide as the text's widest line, within three fifths of the screen, and no narrower than `narrowest`. Scrolls
/// when too long for the screen. Its text and bounds are those of the design grown by `growth`.
QWidget* MakeMessage(QString text, const QSize& screen, int narrowest, double growth) {
    QLabel* label = MakeParagraph(text.replace(u"\r\n"_qs, u"\n"_qs).replace(u'\r', u'\n'), u"lblMessage"_qs);
    QFont font = label->font();
    font.setPointSizeF(11 * growth);
    label->setFont(font);

    const int widest = std::clamp(screen.width() * 3 / 5 - qRound((3 * kMargin + kIconSize) * growth), narrowest,
                                  qRound(kWidestText * growth));
    const int wanted = std::clamp(label->fontMetrics().size(0, text).width() + 4, narrowest, widest);
    // A long path has nowhere to wrap.
    const int width = std::max(wanted, std::min(label->minimumSizeHint().width(), screen.width() * 4 / 5));
    const int height = label->heightForWidth(width);
    // Held to that width: a label that wraps would otherwise ask for eighty characters a line, wider than a small
    // screen leaves beside the teacher's on-screen remote.
    label->setFixedWidth(width);
    label->setMinimumHeight(height);

    const int tallest = screen.height() * 2 / 3;
    if (height <= tallest)
        return label;
    QWidget* area = Scrolling(label);
    area->setMinimumSize(width + qRound(kMargin * growth), tallest);
    return area;
}

}  // namespace

MessageWindow::MessageWindow(QWidget* parent, MessageRequest request)
    : QDialog(parent ? parent : QApplication::activeModalWidget()),
      request_(std::move(request)),
      captions_(KeyedCaptions(request_.Captions)) {
    // A box given an empty title, which the window manager would fill with the name of the binary, has the
    // program's as every other window has one.
    NameWindow(this, u"frmMsgBox"_qs, request_.Title.isEmpty() ? ProgramTitle() : request_.Title);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    const double growth = BoxGrowth(screen());
    const auto grown = [growth](int pixels) { return qRound(pixels * growth); };
    // A short message must not leave the window too narrow for its title, which the frame would cut short. The
    // frame's title does not grow with the box.
    QFont titleFont = font();
    titleFont.setBold(true);
    QWidget* symbol = MakeSymbol(request_.Symbol, grown(kIconSize));
    const int besideText = grown(2 * kMargin + (symbol ? kIconSize + 16 : 0));
    const int forTitle = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + kTitleBarExtras - besideText;
    const int narrowest = std::clamp(forTitle, grown(kNarrowestText), grown(kWidestText));
    Column content{Row{Aligned(symbol, Qt::AlignTop),
                       Grow(MakeMessage(request_.Text, screen()->availableSize(), narrowest, growth))}
                       .Spacing(16)};
    if (request_.Remember.MessageType > 0) {
        remember_ = MakeCheckBox(u"chkRemember"_qs, u"Remember my answer to this question"_qs);
        content.Add(Aligned(remember_, Qt::AlignRight));
    }
    for (int number = 1; number <= kMaxButtons; ++number) {
        const QString& caption = captions_[number - 1];
        const auto make = number == request_.DefaultButton ? MakePrimaryButton : MakeButton;
        if (!caption.isEmpty()) {
            buttons_[number - 1] = make(u"btnButton%1"_qs.arg(number), caption, {}, [this, number] { done(number); });
            // Enter and Space press the button that has the focus: the answer is the key's.
            buttons_[number - 1]->installEventFilter(this);
        }
    }
    installEventFilter(this);
    if (!request_.Captions.isEmpty())
        content.Add(ButtonRow({buttons_[0], buttons_[1], buttons_[2]}));
    content.Spacing(12).AttachTo(this, kMargin);
    GrowBox(*this, growth);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    if (QPushButton* button = Button(request_.DefaultButton))
        button->setFocus();
}

void MessageWindow::SetPresenter(std::function<void(MessageWindow&)> presenter) {
    messagePresenter = std::move(presenter);
}

int MessageWindow::Ask() {
    // The question and its answer, for whoever reads the log of a run that went wrong.
    WriteDebugLog(u"Message: "_qs + QString(request_.Text).replace(u"\r\n"_qs, u" "_qs));
    const QPointer<MessageWindow> alive(this);
    if (messagePresenter)
        messagePresenter(*this);
    else
        exec();
    const int answer = alive ? result() : 0;
    WriteDebugLog(u"Message answered: %1"_qs.arg(answer));
    return answer;
}

void MessageWindow::SetText(const QString& text) {
    if (text == request_.Text)
        return;
    request_.Text = text;
    WriteDebugLog(u"Message reworded: "_qs + QString(text).replace(u"\r\n"_qs, u" "_qs));
    auto* label = findChild<QLabel*>(u"lblMessage"_qs);
    if (!label)
        return;
    label->setText(QString(text).replace(u"\r\n"_qs, u"\n"_qs).replace(u'\r', u'\n'));
    label->setMinimumHeight(label->heightForWidth(label->width()));
    adjustSize();
}

QPushButton* MessageWindow::Button(int number) const {
    return number >= 1 && number <= kMaxButtons ? buttons_[number - 1] : nullptr;
}

bool MessageWindow::RememberAnswer() const {
    return remember_ && remember_->isChecked();
}

void MessageWindow::reject() {
    done(request_.EscapeButton);
}

void MessageWindow::done(int result) {
    if (!keyInHand_.isEmpty() && KeyboardKeyTaken && isVisible())
        KeyboardKeyTaken(std::exchange(keyInHand_, {}), result);
    QDialog::done(result);
}

bool MessageWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && KeyboardKeyTaken) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A button answers Space as it comes up; the rest as they go down.
        const bool answers = type == QEvent::KeyPress ? key->key() != Qt::Key_Space : key->key() == Qt::Key_Space;
        if (answers && !key->isAutoRepeat()) {
            // Named with Alt where it came with it, as an Alt key that reached the box as a plain key, and as the
            // number pad's where it is one of the pad's keys.
            keyInHand_ = QKeySequence(QKeyCombination(key->modifiers() & (Qt::AltModifier | Qt::KeypadModifier),
                                                      Qt::Key(key->key())))
                             .toString();
            // Handled by the time the queued call runs; what comes after is not the key's.
            QMetaObject::invokeMethod(
                this, [this] { keyInHand_.clear(); }, Qt::QueuedConnection);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void MessageWindow::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl+C copies the box's text; the box has no other command.
        if (event->key() == Qt::Key_C)
            CopyToClipboard();
        else
            event->ignore();
    } else if (const int number = ButtonForKey(event->key()); Button(number)) {
        done(number);
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
               std::ranges::none_of(buttons_,
                                    [](const QPushButton* button) { return button && !button->isHidden(); })) {
        // A notice without buttons, which closes by itself, is put away by Enter as a box is answered.
        reject();
    } else {
        QDialog::keyPressEvent(event);
        // A letter or a digit that no button answers to is one that the box has no use for.
        const bool letterOrDigit = (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) ||
                                   (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9);
        // The number pad's digits too.
        if (letterOrDigit && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && KeyboardKeyTaken)
            KeyboardKeyTaken(std::exchange(keyInHand_, {}), std::nullopt);
    }
}

// The caller's busy pointer must not hang over a question, whether the box runs modal or on a window stack: either
// way it waits for an answer.
void MessageWindow::showEvent(QShowEvent* event) {
    if (QApplication::overrideCursor() && !std::exchange(pointerOverridden_, true))
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    QDialog::showEvent(event);
}

void MessageWindow::hideEvent(QHideEvent* event) {
    if (std::exchange(pointerOverridden_, false))
        QApplication::restoreOverrideCursor();
    QDialog::hideEvent(event);
}

int MessageWindow::ButtonForKey(int key) const {
    if (key >= Qt::Key_1 && key <= Qt::Key_3)
        return key - Qt::Key_0;
    if ((key < Qt::Key_A || key > Qt::Key_Z) && (key < Qt::Key_0 || key > Qt::Key_9))
        return 0;
    for (int number = 1; number <= kMaxButtons; ++number) {
        if (captions_[number - 1].contains(u"&"_qs + QChar(key), Qt::CaseInsensitive))
            return number;
    }
    return 0;
}

void MessageWindow::CopyToClipboard() const {
    QString captions;
    for (const QString& caption : request_.Captions) {
        if (!caption.isEmpty())
            captions += caption + u"   "_qs;
    }
    const QString rule(27, u'-');
    const QStringList lines{rule, windowTitle(), rule, request_.Text, rule, captions, rule, {}};
    QApplication::clipboard()->setText(lines.join(u"\r\n"));
}
