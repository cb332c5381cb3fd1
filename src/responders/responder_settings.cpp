/*
 * Loads the ini file in the constructor and answers most questions from members afterwards; a
 * stored setter updates its member and writes the one key. The line settings and the clicker
 * support flag are not kept in members: each call loads the file again.
 */
#include "responders/responder_settings.h"

#include <QDir>
#include <QFileInfo>

#include "platform/system/ini_file.h"

namespace {

const QString kWands = u"Wands"_qs;
const QString kComSettings = u"ComSettings"_qs;
const QString kPorts = u"Ports"_qs;
/// The receivers' line when none is set: the wand receiver's and the clicker receiver's first baud rate alike.
const QString kDefaultLine = u"19200,n,8,1"_qs;

}  // namespace

ResponderSettings::ResponderSettings(QString iniPath, QObject* parent) : QObject(parent), iniPath_(std::move(iniPath)) {
    const IniFile ini = IniFile::Load(iniPath_);
    kind_ = static_cast<ResponderKind>(ini.GetInteger(kWands, u"Type"_qs, -1));
    // With no entry, -3 + 1 gives -2, every port; a stored 2 gives COM3.
    receiverPort_ = ini.GetInteger(kWands, u"ComPort"_qs, -3) + 1;
    teacherKeypad_ = ini.GetInteger(kWands, u"TeacherRemote"_qs, 0);
    bool numeric = false;
    // The same key name as the keypad's above, but in another section: here it holds a clicker ID,
    // not a keypad.
    const qint64 id = ini.GetString(kComSettings, u"TeacherRemote"_qs).trimmed().toLongLong(&numeric);
    clickerTeacherId_ = numeric ? id : 0;
    serverPreferences_ = ini.GetString(u"Server"_qs, u"Preferences"_qs);
    // PortDevice looks up "COM3" in capitals, so the keys are raised to match an entry written as
    // "com3".
    for (const QString& key : ini.Keys(kPorts))
        ports_.insert(key.toUpper(), ini.GetString(kPorts, key));
}

void ResponderSettings::Write(const QString& section, const QString& key, const QString& value) const {
    WriteIniString(iniPath_, section, key, value);
}

void ResponderSettings::SetKind(ResponderKind kind) {
    // Compares Kind(), not kind_: while the server's responders are in use the new kind is stored
    // but not signalled, and shows once UseServerResponders(false) is called.
    const ResponderKind before = Kind();
    kind_ = kind;
    Write(kWands, u"Type"_qs, QString::number(static_cast<int>(kind)));
    if (Kind() != before)
        emit KindChanged(Kind());
}

void ResponderSettings::UseServerResponders(bool inUse) {
    const ResponderKind before = Kind();
    serverResponders_ = inUse;
    if (Kind() != before)
        emit KindChanged(Kind());
}

void ResponderSettings::SetReceiverPort(int port) {
    receiverPort_ = port;
    // The reverse of the constructor's + 1: COM3 is stored as 2, every port as -3.
    Write(kWands, u"ComPort"_qs, QString::number(port - 1));
}

void ResponderSettings::SetTeacherKeypad(int keypad) {
    teacherKeypad_ = keypad;
    Write(kWands, u"TeacherRemote"_qs, QString::number(keypad));
}

void ResponderSettings::SetClickerTeacherId(qint64 id) {
    clickerTeacherId_ = id;
    Write(kComSettings, u"TeacherRemote"_qs, QString::number(id));
}

QString ResponderSettings::PortDevice(int port) const {
    return ports_.value(u"COM%1"_qs.arg(port));
}

QString ResponderSettings::StoredLineSettings(int port) const {
    return IniFile::Load(iniPath_).GetString(kComSettings, QString::number(port));
}

QString ResponderSettings::LineSettings(int port) const {
    const QString stored = StoredLineSettings(port);
    // A port marked as without a receiver has an empty text too and so gets the default here;
    // StoredLineSettings shows the empty text itself.
    return stored.isEmpty() ? kDefaultLine : stored;
}

void ResponderSettings::SetLineSettings(int port, const QString& settings) {
    Write(kComSettings, QString::number(port), settings);
}

bool ResponderSettings::ClickerSupportInstalled() const {
    return IniFile::Load(iniPath_).GetFlag(kComSettings, u"SupportInstalled"_qs);
}

QString ResponderSettings::ServerPreferencesPath() const {
    const QString stored = serverPreferences_;
    if (!stored.isEmpty())
        return stored;
    return QFileInfo(iniPath_).dir().filePath(u"server_settings.xml"_qs);
}
