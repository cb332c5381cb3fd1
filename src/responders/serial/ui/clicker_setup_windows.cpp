/*
 * Finds, tests and stores clicker receivers through two windows that work on one shared reader.
 * RunClickerSetup shows the stored configuration first and goes on to the search for receivers
 * only when that window asks for it. While shown, a window registers itself with the receiver
 * input, whose callback updates what it displays; closing or destroying it takes the registration
 * back. The saving is done in the close events, where withoutSaving_ tells a plain close from one
 * that must not register the reader.
 */
#include "responders/serial/ui/clicker_setup_windows.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "common/ui/message_box.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "responders/responder_hub.h"
#include "responders/responder_settings.h"
#include "responders/serial/clicker_reader.h"
#include "responders/serial/responder_services.h"

namespace {

// The first rate is in force until another is picked, since AddOption applies it at once.
const QStringList kBaudRates{u"19200"_qs, u"38400"_qs, u"57600"_qs, u"115200"_qs};

QString ListLine(int port, const QString& settings) {
    return u"COM %1, Options: %2"_qs.arg(port).arg(settings);
}

// The handler keeps only a reference to the reader, so the window must hold the reader for as long
// as the box can be edited; both windows do so through reader_.
QLineEdit* TeacherBox(ClickerReader& reader, QWidget* window) {
    QLineEdit* box = MakeLineEdit(u"txtTeacher"_qs, QString::number(reader.TeacherId()));
    QObject::connect(box, &QLineEdit::editingFinished, window,
                     [box, &reader, window] { CheckTeacherBox(*box, reader, window); });
    return box;
}

}  // namespace

void CheckTeacherBox(QLineEdit& box, ClickerReader& reader, QWidget* parent) {
    bool numeric = false;
    const qint64 id = box.text().trimmed().toLongLong(&numeric);
    if (numeric) {
        reader.SetTeacherId(id);
        return;
    }
    box.setText(QString::number(reader.LastId()));
    MessageBox(parent, u"Teacher ID must be a number"_qs, Icon::None, u"Quovlet!"_qs);
}

// Makes a second registration of the same reader harmless when it is already the first, as after
// setting up twice with it.
void RegisterClickerReader(ResponderServices& services, const std::shared_ptr<ClickerReader>& reader) {
    if (services.Input.FirstReader() != reader.get())
        services.Input.AddReader(reader);
}

// portSettings_ has one slot more than there are ports, so that it is indexed directly by port
// number, 1 to 16. Slot 0 is not used, and a port that is never listed keeps an empty text.
ClickerSetupWindow::ClickerSetupWindow(ResponderServices& services, std::shared_ptr<ClickerReader> reader,
                                       QWidget* parent)
    : QWidget(parent, Qt::Dialog),
      services_(services),
      reader_(std::move(reader)),
      portSettings_(ReceiverPorts::kPorts + 1) {
    NameWindow(this, u"frmWandCustomSetup"_qs, u"Custom Wand Setup"_qs);
    active_ = new QListWidget;
    active_->setObjectName(u"lstActiveRec"_qs);
    SetScaledMinimumSize(*active_, {0, 80});
    options_ = new QWidget;
    options_->setLayout(new QFormLayout);
    options_->layout()->setContentsMargins(0, 0, 0, 0);
    teacher_ = TeacherBox(*reader_, this);
    QPushButton* done = MakePrimaryButton(u"btnDone"_qs, u"&Done"_qs, u"dialog-ok"_qs, [this] { close(); });
    Column{
        MakeSubheading(u"Currently Active Receivers:"_qs, u"lblActiveRec"_qs),
        active_,
        MakeSubheading(u"Add a New Receiver:"_qs, u"lblNewWand"_qs),
        options_,
        Form{{u"&Teacher Remote:"_qs, teacher_}},
        ButtonRow({done}),
    }
        .AttachTo(this);
    SetScaledMinimumSize(*this, {380, 0});
    // The class reads it from across the room, as it reads the screens behind it.
    GrowWithScreenOf(*this, parent);
}

// The callback held by the input captures this window, so it must go even when the window is
// destroyed without a close event.
ClickerSetupWindow::~ClickerSetupWindow() {
    services_.Input.SetSetupWindow(std::nullopt);
}

void ClickerSetupWindow::AddOption(const QString& description, const QStringList& choices, int field) {
    // The boxes already in the rows are counted before this one joins them, so the names run
    // cboOpt0, cboOpt1 and so on.
    QComboBox* box = MakeComboBox(u"cboOpt%1"_qs.arg(options_->findChildren<QComboBox*>().size()), choices);
    static_cast<QFormLayout*>(options_->layout())->addRow(description + u":"_qs, box);
    // textActivated comes only from a choice made by the user, which is why the first choice is
    // applied separately below.
    connect(box, &QComboBox::textActivated, this, [this, field](const QString& value) { ApplyChoice(field, value); });
    if (!choices.isEmpty())
        ApplyChoice(field, choices.first());
    // The window, measured while it was built, learns of the row only when told, as it is hidden. One grown for a
    // large screen was sized before the row was added; one that was not fits itself as it shows.
    options_->updateGeometry();
    if (testAttribute(Qt::WA_Resized))
        resize(size().expandedTo(sizeHint()));
}

// Takes the settings of port 1 as the pattern for the ports not yet detected: "19200,n,8,1" with a
// baud rate of 57600 becomes "57600,n,8,1". Detected ports keep the settings with which they were
// heard.
void ClickerSetupWindow::ApplyChoice(int field, const QString& value) {
    ReceiverPorts& ports = services_.Ports;
    QStringList fields = ports.Line(1)->LineSettings().split(u',');
    // Fills a short text up to four fields: "38400" becomes "38400,,,", whose empty fields the
    // system's lines read as defaults.
    while (fields.size() < 4)
        fields << QString();
    if (field == 0)
        fields[0] = value;
    const QString joined = fields.mid(0, 4).join(u',');
    for (int port = 1; port <= ReceiverPorts::kPorts; ++port) {
        if (!services_.Input.IsDetected(port))
            ports.Line(port)->SetLineSettings(joined);
    }
    // Line settings count only from the next Open, so the ports must be closed before they are
    // opened again.
    ports.CloseAll();
    ports.OpenAll();
}

void ClickerSetupWindow::showEvent(QShowEvent* event) {
    services_.Input.SetSetupWindow(ReceiverInput::SetupWindow{reader_.get(), [this](int) { Refresh(); }});
    QWidget::showEvent(event);
}

int ClickerSetupWindow::Listed() const {
    return active_->count();
}

// Builds the list anew, so a port that sends many packets still appears once. The settings noted
// here are the ones that closeEvent stores.
void ClickerSetupWindow::Refresh() {
    active_->clear();
    for (int port = 1; port <= ReceiverPorts::kPorts; ++port) {
        if (!services_.Input.IsDetected(port))
            continue;
        portSettings_[port] = services_.Ports.Line(port)->LineSettings();
        active_->addItem(ListLine(port, portSettings_[port]));
    }
    // The remote pressed last becomes the teacher's and replaces whatever was typed in the box.
    teacher_->setText(QString::number(reader_->LastId()));
    reader_->SetTeacherId(reader_->LastId());
}

void ClickerSetupWindow::CloseWithoutSaving() {
    withoutSaving_ = true;
    close();
}

void ClickerSetupWindow::closeEvent(QCloseEvent* event) {
    // Unregistered first, so that no late packet changes the list or the teacher while they are
    // being stored.
    services_.Input.SetSetupWindow(std::nullopt);
    services_.BypassedSetup = true;
    // The exchange resets the flag whether or not anything is listed, so a window shown again
    // saves on its next plain close.
    if (!std::exchange(withoutSaving_, false) && active_->count() > 0) {
        bool numeric = false;
        // Reads more loosely than CheckTeacherBox: "12.6" is rounded to 13, and text that is no
        // number stores 0 without a message.
        const qint64 teacher = qRound64(teacher_->text().trimmed().toDouble(&numeric));
        reader_->SetTeacherId(numeric ? teacher : 0);
        RegisterClickerReader(services_, reader_);
        ResponderSettings& settings = services_.Settings;
        settings.SetKind(ResponderKind::Clicker);
        // Writes every port. One that was not listed is written as an empty text, the value that
        // ClickerResumeWindow passes over when it restores.
        for (int port = 1; port <= ReceiverPorts::kPorts; ++port)
            settings.SetLineSettings(port, portSettings_[port]);
        settings.SetClickerTeacherId(reader_->TeacherId());
    }
    event->accept();
}

ClickerResumeWindow::ClickerResumeWindow(ResponderServices& services, std::shared_ptr<ClickerReader> reader,
                                         std::function<void()> reconfigure, QWidget* parent)
    : QWidget(parent, Qt::Dialog),
      services_(services),
      reader_(std::move(reader)),
      reconfigure_(std::move(reconfigure)) {
    NameWindow(this, u"frmWandCustomResume"_qs, u"Wand Settings"_qs);
    press_ = MakeHeading(u"Press buttons to test current configuration."_qs, u"lblCurrentPress"_qs);
    press_->setWordWrap(true);
    // Keeps room for four lines, since the text for a press has at least three: the notice, a
    // blank line and the packet in words.
    SetScaledMinimumSize(*press_, {0, press_->fontMetrics().lineSpacing() * 4});
    restoredList_ = new QListWidget;
    restoredList_->setObjectName(u"lstLastTime"_qs);
    SetScaledMinimumSize(*restoredList_, {0, 70});

    const ResponderSettings& settings = services_.Settings;
    for (int port = 1; port <= ReceiverPorts::kPorts; ++port) {
        const QString stored = settings.StoredLineSettings(port);
        if (stored.isEmpty())
            continue;
        // This count decides the window's later course: at 0, showEvent makes it close by itself
        // and closeEvent registers nothing.
        ++restored_;
        services_.Ports.Line(port)->SetLineSettings(stored);
        restoredList_->addItem(ListLine(port, stored));
    }
    reader_->SetTeacherId(settings.ClickerTeacherId());
    teacher_ = TeacherBox(*reader_, this);
    QPushButton* again = MakeButton(u"btnReconfigure"_qs, u"&Reconfigure..."_qs, u"configure"_qs, [this] {
        // Must be set before close(), because closeEvent reads it during that call.
        withoutSaving_ = true;
        close();
        if (reconfigure_)
            reconfigure_();
    });
    QPushButton* ok = MakePrimaryButton(u"btnOK"_qs, u"OK"_qs, u"dialog-ok"_qs, [this] { Ok(); });
    Column{press_, Form{{u"&Teacher Remote:"_qs, teacher_}}, restoredList_, ButtonRow({ok}, {again})}.AttachTo(this);
    SetScaledMinimumSize(*this, {380, 0});
    GrowWithScreenOf(*this, parent);
}

ClickerResumeWindow::~ClickerResumeWindow() {
    services_.Input.SetSetupWindow(std::nullopt);
}

void ClickerResumeWindow::showEvent(QShowEvent* event) {
    services_.Input.SetSetupWindow(ReceiverInput::SetupWindow{reader_.get(), [this](int) {
                                                                  if (restored_ > 0)
                                                                      press_->setText(u"Input Detected!\n\n"_qs +
                                                                                      reader_->LastInput());
                                                              }});
    QWidget::showEvent(event);
    if (restored_ == 0) {
        // With nothing restored there is nothing to test. If the set-up was just left, the window
        // closes by itself after 200 ms, since opening the set-up again would trap the user in a
        // circle; otherwise the set-up takes its place. The exchange uses the mark up, so the next
        // visit offers the set-up again.
        if (std::exchange(services_.BypassedSetup, false))
            QTimer::singleShot(200, this, &ClickerResumeWindow::Ok);
        else
            QTimer::singleShot(0, this, [this] {
                // Runs from the event loop, as the window should not close while its show event is
                // still being handled.
                withoutSaving_ = true;
                close();
                if (reconfigure_)
                    reconfigure_();
            });
    }
}

// closeEvent does the saving, so closing the window by its frame has the same effect as OK.
void ClickerResumeWindow::Ok() {
    close();
}

void ClickerResumeWindow::CloseWithoutSaving() {
    withoutSaving_ = true;
    close();
}

void ClickerResumeWindow::closeEvent(QCloseEvent* event) {
    services_.Input.SetSetupWindow(std::nullopt);
    // registered_ lets this part run once, however often the window is closed. With nothing
    // restored the test stops before the exchange and the flag stays false.
    if (restored_ > 0 && !std::exchange(registered_, true)) {
        if (!withoutSaving_) {
            bool numeric = false;
            const qint64 teacher = qRound64(teacher_->text().trimmed().toDouble(&numeric));
            reader_->SetTeacherId(numeric ? teacher : 0);
            RegisterClickerReader(services_, reader_);
        }
        services_.Settings.SetKind(ResponderKind::Clicker);
        services_.Hub.SetInputSeen();
    }
    event->accept();
}

// `run` must return only when the window has gone, since `reconfigure` is read straight
// afterwards.
void RunClickerSetup(ResponderServices& services, const RunWindow& run, QWidget* parent) {
    auto reader = std::make_shared<ClickerReader>(services.Hub, services.Settings.ClickerTeacherId());
    bool reconfigure = false;
    {
        // The inner block destroys this window before the set-up is made. Its destructor clears
        // the input's registered window, and if it ran later it would remove the registration of
        // the set-up window.
        ClickerResumeWindow resume(
            services, reader, [&] { reconfigure = true; }, parent);
        run(resume);
    }
    if (!reconfigure)
        return;
    ClickerSetupWindow setup(services, reader, parent);
    // Puts the undetected ports at 19200 baud and reopens the ports before the window is shown.
    setup.AddOption(u"Baud Rate"_qs, kBaudRates, 0);
    run(setup);
}

// False means either that the software is not installed, in which case nothing is asked, or that
// the user declined.
bool OfferClickers(ResponderServices& services, const RunWindow& run, QWidget* parent) {
    if (!services.Settings.ClickerSupportInstalled())
        return false;
    const bool chosen = Confirm(parent,
                                u"The Quovlet! has detected that a H-ITT Wireless Remotes have been installed."
                                u"\r\n\r\nWould you like to use your H-ITT Remotes?"_qs);
    if (chosen)
        RunClickerSetup(services, run, parent);
    return chosen;
}
