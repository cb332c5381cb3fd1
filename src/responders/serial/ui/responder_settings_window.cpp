/*
 * Lets the teacher choose the receiver port, the teacher's keypad and the kind of wand, and puts
 * them in the shared ResponderSettings. The constructor builds the controls and loads them from
 * the stored values, and Save checks the typed keypad before it writes the three values and
 * applies them. AutoDetect uses the stored kind as its signal while detection runs, then brings
 * the controls into line with the result. Keyboard keys come in through the event filter and
 * remote keys through TakePress; both end in Save or Cancel, which close the window only after the
 * current handler has returned.
 */
#include "responders/serial/ui/responder_settings_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>

#include "common/ui/message_box.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "responders/responder_hub.h"
#include "responders/responder_settings.h"
#include "responders/serial/responder_services.h"

namespace {

const QString kTitle = u"Quovlet! Wand Settings"_qs;

/// The kind that each choice of "Wand Type" stores; the server's responder is stored as the large wand.
constexpr std::array kKinds{ResponderKind::LargeWand, ResponderKind::MiniWand, ResponderKind::LargeWand};

/// "T", or a number from 0 to 49 written plainly.
std::optional<int> TeacherEntry(const QString& typed) {
    const QString text = typed.trimmed().toUpper();
    // "T" and a typed 0 give the same result: keypad 0 stands for the teacher's usual wand and is
    // shown as "T" again when the window opens.
    if (text == u"T")
        return 0;
    bool numeric = false;
    const int value = text.toInt(&numeric);
    // Writing the number back and comparing catches forms that toInt accepts: "07" reads as 7, but
    // 7 is written "7", so it is refused, as is "+5". Empty text already fails as not numeric.
    if (!numeric || value < 0 || value > 49 || QString::number(value) != text)
        return std::nullopt;
    return value;
}

}  // namespace

ResponderSettingsWindow::ResponderSettingsWindow(ResponderServices& services, Actions actions, QWidget* parent)
    : QWidget(parent, Qt::Dialog), services_(services), actions_(std::move(actions)) {
    NameWindow(this, u"frmWands"_qs, u"Receiver / Wand Settings"_qs);
    // The shortcut is made only when there is an action behind it, so its handler can call the
    // action without a check.
    if (actions_.OpenDiagnostics) {
        auto* diagnostics = new QShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::ALT | Qt::Key_D), this);
        connect(diagnostics, &QShortcut::activated, this, [this] { actions_.OpenDiagnostics(); });
    }
    const ResponderSettings& settings = services.Settings;

    virtualOnly_ = MakeRadioButton(u"optVirtualWand"_qs, u" &Virtual Wand Only (no receiver)"_qs);
    virtualOnly_->setToolTip(
        u"Virtual Wand Only : If you do not have Quovlet! Wands, select this option to default to "
        u"an on-screen representation of a Wand in the game."_qs);
    hardware_ = MakeRadioButton(u"optHardware"_qs, u" Wand &Receiver Detection"_qs, true);
    hardware_->setToolTip(u"Enables your Wand Receiver."_qs);
    port_ = MakeComboBox(u"cboSerialPort"_qs);
    SetScaledMaximumSize(*port_, {220, 0});
    portLabel_ = MakeLabel(u"Serial &Port:"_qs, u"lblSerialPort"_qs);
    portLabel_->setBuddy(port_);
    portLabel_->setToolTip(u"Serial Port : The serial port that the Quovlet! Wands Receiver is connected to."_qs);
    teacher_ = MakeLineEdit(u"txtTeacherRemote"_qs);
    // Two characters are enough for the highest keypad, 49.
    teacher_->setMaxLength(2);
    teacher_->setAlignment(Qt::AlignCenter);
    SetScaledMaximumSize(*teacher_, {60, 0});
    teacherLabel_ = MakeLabel(u"Set &Teacher Wand to: "_qs, u"lblTeacherRemote"_qs);
    teacherLabel_->setBuddy(teacher_);
    teacherLabel_->setToolTip(
        u"Teacher Wand : If your Teacher Wand has been damaged or misplaced, you may specify an "
        u"alternative Teacher Wand."_qs);

    // The ids given below are positions in kKinds, which Save looks up by checkedId, so the two
    // must stay in step. Ids 0 and 2 both store the large wand, so a saved choice of 2 comes back
    // as Classic.
    kind_ = new QButtonGroup(this);
    QRadioButton* classic = MakeRadioButton(u"optType0"_qs, u"C&lassic"_qs);
    QRadioButton* mini = MakeRadioButton(u"optType1"_qs, u"&Mini"_qs);
    QRadioButton* server = MakeRadioButton(u"optType2"_qs, u"R&einaissance Responder"_qs);
    kind_->addButton(classic, 0);
    kind_->addButton(mini, 1);
    kind_->addButton(server, 2);
    (settings.Kind() == ResponderKind::MiniWand ? mini : classic)->setChecked(true);

    QPushButton* detect =
        MakeButton(u"cmdDetectComPort"_qs, u"&Auto Detect"_qs, u"edit-find"_qs, [this] { AutoDetect(); });
    detect->setToolTip(
        u"Auto Detect : Performs a scan of this computer's serial ports to automatically determine which "
        u"port the Quovlet! Wands Receiver has been connected to."_qs);
    pin_ = MakeButton(u"cmdRenPWD"_qs, u"Reset Renaissance Teacher &PIN"_qs, u"dialog-password"_qs, [this] {
        if (actions_.SetUpTeacherPin)
            actions_.SetUpTeacherPin();
    });
    pin_->setVisible(static_cast<bool>(actions_.SetUpTeacherPin));
    clickers_ = MakeButton(u"cmdMapping"_qs, u"&H-ITT Receiver Set-up"_qs, u"network-wireless"_qs, [this, classic] {
        classic->parentWidget()->setEnabled(false);
        if (actions_.SetUpClickers)
            actions_.SetUpClickers();
    });
    // Decided once, as the window is built: the button is offered only with a set-up action and
    // while there is no first reader.
    clickers_->setVisible(static_cast<bool>(actions_.SetUpClickers) && !services_.Input.FirstReader());
    QPushButton* save = MakePrimaryButton(u"cmdSave"_qs, u"&Save"_qs, u"document-save"_qs, [this] { Save(); });
    save->setToolTip(u"Saves these settings."_qs);
    QPushButton* cancel = MakeButton(u"cmdCancel"_qs, u"&Cancel"_qs, u"dialog-cancel"_qs, [this] { Cancel(); });
    cancel->setToolTip(u"Closes without saving."_qs);
    hint_ = MakeHint({}, u"lblToolTip"_qs);
    // Room for the longest hint, four lines of Auto Detect's, so that a hint shown later takes none from the rows.
    SetScaledMinimumSize(*hint_, {0, hint_->fontMetrics().lineSpacing() * 4});

    Column{
        MakeHeading(u"Receiver / Wand Settings"_qs),
        Card(u"Receiver"_qs,
             Column{virtualOnly_, hardware_, Grid{{portLabel_, port_}, {teacherLabel_, Row{teacher_, Stretch{}}}}}),
        Card(u"Wand Type"_qs, Row{classic, mini, server, Stretch{}}),
        Row{detect, pin_, clickers_, Stretch{}},
        hint_,
        Stretch{},
        ButtonRow({save, cancel}),
    }
        .AttachTo(this);

    connect(virtualOnly_, &QRadioButton::toggled, this, [this](bool on) { EnableReceiver(!on); });
    // The ports must be listed before ChoosePort, which can only pick an entry that is already
    // there.
    FillPorts();
    const int chosen = settings.ReceiverPort();
    if (chosen == ResponderSettings::kNoReceiver) {
        virtualOnly_->setChecked(true);
        port_->setCurrentIndex(0);
    } else {
        hardware_->setChecked(true);
        ChoosePort(chosen);
    }
    // Called directly because toggled fires only on a change: if the virtual choice was off and
    // stays off, the connection above never runs.
    EnableReceiver(chosen != ResponderSettings::kNoReceiver);
    teacher_->setText(settings.TeacherKeypad() == 0 ? u"T"_qs : QString::number(settings.TeacherKeypad()));

    // This has to follow AttachTo, since findChildren sees only what is in the window by then. A
    // control added later would show no hint and miss the Esc and Enter handling.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
    // The class reads it from across the room, as it reads the screens behind it.
    GrowWithScreenOf(*this, parent);
}

// Each entry carries its port number as data, because its position says nothing about it: with
// ports 3 and 5 open the list is Auto, COM3, COM5, and COM5 is at index 2.
void ResponderSettingsWindow::FillPorts() {
    port_->clear();
    port_->addItem(u"Auto"_qs, ResponderSettings::kEveryPort);
    for (int port = 1; port <= ReceiverPorts::kTablePorts; ++port) {
        if (services_.Ports.IsOpen(port))
            port_->addItem(u"COM%1"_qs.arg(port), port);
    }
}

// A port that is not listed, such as a stored one that is not open now, gives index -1 and falls
// back to Auto at index 0. A later Save then stores Auto.
void ResponderSettingsWindow::ChoosePort(int port) {
    const int index = port_->findData(port);
    port_->setCurrentIndex(index >= 0 ? index : 0);
}

void ResponderSettingsWindow::EnableReceiver(bool enabled) {
    for (QWidget* control : std::initializer_list<QWidget*>{portLabel_, port_, teacherLabel_, teacher_})
        control->setEnabled(enabled);
}

// Nothing is written until the keypad entry has passed, so a refused entry leaves the settings
// untouched and the window open, with the text selected for retyping. With the virtual choice the
// entry is not read at all, and keypad 0 is stored with no receiver.
bool ResponderSettingsWindow::Save() {
    ResponderSettings& settings = services_.Settings;
    int port = ResponderSettings::kNoReceiver;
    int teacher = 0;
    if (!virtualOnly_->isChecked()) {
        const std::optional<int> entry = TeacherEntry(teacher_->text());
        if (!entry) {
            MessageBox(this, u"Please enter a valid teacher remote number or 'T'."_qs, Icon::None, kTitle);
            teacher_->selectAll();
            teacher_->setFocus();
            return false;
        }
        teacher = *entry;
        port = port_->currentData().toInt();
    }
    settings.SetReceiverPort(port);
    settings.SetTeacherKeypad(teacher);
    // checkedId is -1 when no button is checked; the lower bound turns that into the first kind
    // instead of an index outside the array.
    settings.SetKind(kKinds[std::max(0, kind_->checkedId())]);
    // Applied after all three setters, so that no half-changed set of values is put to use.
    services_.ApplySettings();
    saved_ = true;
    CloseSoon();
    return true;
}

void ResponderSettingsWindow::Cancel() {
    CloseSoon();
}

// With the window as its context, the timer is dropped if the window is deleted first.
void ResponderSettingsWindow::CloseSoon() {
    // Not from inside the handler that decided it.
    QTimer::singleShot(0, this, &QWidget::close);
}

void ResponderSettingsWindow::AutoDetect() {
    if (!actions_.Detect)
        return;
    ResponderSettings& settings = services_.Settings;
    const ResponderKind before = settings.Kind();
    // Unknown serves as a marker: DetectionWindow sets a kind only when the centre or star key is
    // pressed, so a kind still Unknown afterwards means that the choice was never made. With a
    // mini wand stored and the window closed at that question, the mini wand is put back from
    // `before`.
    settings.SetKind(ResponderKind::Unknown);
    const int detected = actions_.Detect();
    // Detection finishes only when the teacher told the kind of wand. Cancelled, closed at the choice of the kind, or
    // left in any other way, it keeps the kind that was stored, and the window its port and kind.
    if (detected == -2 || settings.Kind() == ResponderKind::Unknown) {
        if (settings.Kind() == ResponderKind::Unknown)
            settings.SetKind(before);
        return;
    }
    // Only the controls change here; the detected port goes into the settings when Save reads it
    // from the list. The list is filled again first, as the open ports may differ from those found
    // when the window was built.
    QTimer::singleShot(10, this, [this, detected] {
        hardware_->setChecked(true);
        FillPorts();
        ChoosePort(detected);
        kind_->button(services_.Settings.Kind() == ResponderKind::MiniWand ? 1 : 0)->setChecked(true);
    });
}

// Key 1 saves and key 2 cancels, from the teacher's remote only. The press is compared with the
// keypad the hub uses now, not with a number still being typed in the box. A Save that refuses the
// entry still counts as acted, since the key was used.
PressResult ResponderSettingsWindow::TakePress(const AnswerPress& press) {
    if (!IsTeachersPress(press, services_.Hub.TeacherKeypad()))
        return PressResult::Refused(u"a student's key, where only the teacher's counts"_qs);
    if (press.Key != ResponderKey::Key1 && press.Key != ResponderKey::Key2)
        return PressResult::Refused(u"a key this window does not use"_qs);
    if (press.Key == ResponderKey::Key1)
        Save();
    else
        Cancel();
    return PressResult::Acted();
}

bool ResponderSettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::FocusIn) {
        const auto* control = qobject_cast<QWidget*>(watched);
        // The name of the control last shown is kept on the hint, so entering and then focusing
        // the same control does not set the text twice. A control without a tooltip empties the
        // hint.
        if (control && hint_->property("shownFor").toString() != control->objectName()) {
            hint_->setProperty("shownFor", control->objectName());
            // toolTip returns a copy, so turning a written backslash and n into a line break
            // leaves the control's own tooltip as it was.
            hint_->setText(control->toolTip().replace(u"\\n"_qs, u"\n"_qs));
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            Cancel();
            return true;
        }
        // Enter on a button, radio buttons included, is left to that button, so pressing it on
        // Cancel does not save. Anywhere else, as in the keypad box, it saves, and the control
        // never receives the key.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !qobject_cast<QAbstractButton*>(watched)) {
            Save();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
