/*
 * Joins settings, ports and input: bytes from a port go to the input's readers, and both saved
 * settings and a successful detection end in Ports.Choose.
 */
#include "responders/serial/responder_services.h"

#include "responders/responder_hub.h"
#include "responders/responder_settings.h"

ResponderServices::ResponderServices(ResponderSettings& settings, ResponderHub& hub, SerialLines& lines)
    : Settings(settings),
      Hub(hub),
      Input(hub),
      Ports(lines, [this](int port, const QByteArray& bytes) { Input.Take(port, bytes); }) {
    // Set before ApplySettings below opens the first port, so that the input hears of that opening
    // too.
    Ports.OpenedOrClosed = [this](int port) { Input.ForgetPort(port); };
    QObject::connect(&settings, &ResponderSettings::KindChanged, &hub,
                     [this](ResponderKind kind) { MiniReceiverFound = kind == ResponderKind::MiniWand; });
    ApplySettings();
}

void ResponderServices::ApplySettings() {
    Hub.SetTeacherKeypad(Settings.TeacherKeypad());
    Ports.Choose(Settings.ReceiverPort());
}

void ResponderServices::DetermineWandType() {
    const ReceiverInput::VersionAnswer answer = Input.AskVersion(Ports, Settings.Kind() == ResponderKind::MiniWand);
    MiniReceiverFound = answer.Mini;
    // Without an answer the chosen port stays as it was.
    if (answer.Port > 0)
        Ports.Choose(answer.Port);
}
