#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include "responders/key_codes.h"

/// The responder settings of quovlet.ini, read once and written as they change. The receiver port is -2 for every
/// port, -1 for the on-screen remote only, n for the port COMn; it is stored one less. Writes throw a Failure.
class ResponderSettings : public QObject {
    Q_OBJECT

public:
    static constexpr int kEveryPort = -2, kNoReceiver = -1;

    explicit ResponderSettings(QString iniPath, QObject* parent = nullptr);

    [[nodiscard]] const QString& IniPath() const { return iniPath_; }

    /// The kind of responder the class plays with: the server's responder while the run uses the wireless server's
    /// responders, else the kind stored.
    [[nodiscard]] ResponderKind Kind() const { return serverResponders_ ? ResponderKind::ServerResponder : kind_; }
    /// Stores the kind, written every time; KindChanged only when Kind() differs.
    void SetKind(ResponderKind kind);
    /// For the rest of the run, whether the class plays with the wireless server's responders, whose picture the
    /// on-screen remote then shows. Nothing is stored: the next run asks again. KindChanged when Kind() differs.
    void UseServerResponders(bool inUse);

    [[nodiscard]] int ReceiverPort() const { return receiverPort_; }
    void SetReceiverPort(int port);

    /// The keypad of the teacher's remote: 0 the teacher remote, 1 to 49 a student's acting for it.
    [[nodiscard]] int TeacherKeypad() const { return teacherKeypad_; }
    void SetTeacherKeypad(int keypad);

    /// The clicker ID that counts as the teacher's; 0 when none is stored or it is not a number.
    [[nodiscard]] qint64 ClickerTeacherId() const { return clickerTeacherId_; }
    void SetClickerTeacherId(qint64 id);

    /// The device that stands for COMn: a setting of [Ports], else empty (the ports are then found in order).
    [[nodiscard]] QString PortDevice(int port) const;
    /// "baud,parity,data bits,stop bits" for the port, as the clicker set-up stored it; empty for none.
    [[nodiscard]] QString StoredLineSettings(int port) const;
    /// The same, or the receivers' own default when none is stored.
    [[nodiscard]] QString LineSettings(int port) const;
    /// An empty text marks a port without a receiver.
    void SetLineSettings(int port, const QString& settings);

    /// Whether the clickers' own software has been installed here, which offers their set-up.
    [[nodiscard]] bool ClickerSupportInstalled() const;

    /// The wireless server's preferences file, which holds its port.
    [[nodiscard]] QString ServerPreferencesPath() const;

signals:
    void KindChanged(ResponderKind kind);

private:
    void Write(const QString& section, const QString& key, const QString& value) const;

    QString iniPath_;
    ResponderKind kind_ = ResponderKind::Unknown;
    bool serverResponders_ = false;
    int receiverPort_ = kEveryPort;
    int teacherKeypad_ = 0;
    qint64 clickerTeacherId_ = 0;
    QHash<QString, QString> ports_;  ///< [Ports] by upper-case key.
    QString serverPreferences_;
};
