/*
 * Keeps a whole number as enciphered text in the PWD entry of an INI file's General section, and
 * turns typed text into such a number.
 */
#include "responders/server/teacher_pin.h"

#include "platform/system/ini_file.h"

QString TeacherPin::Read() const {
    return cipher_.Decipher(IniFile::Load(iniPath_).GetString(u"General"_qs, u"PWD"_qs)).trimmed();
}

void TeacherPin::Write(qint64 pin) const {
    WriteIniString(iniPath_, u"General"_qs, u"PWD"_qs, cipher_.Encipher(QString::number(pin)));
}

TeacherPin::Entry TeacherPin::Check(const QString& entry, qint64* value) {
    bool numeric = false;
    const double number = entry.trimmed().toDouble(&numeric);
    if (!numeric)
        return Entry::NotNumeric;
    // Up to this bound a double holds every whole number exactly, so the cast drops only a
    // fraction: 12.7 gives 12, while 0.5 is refused.
    if (number < 1 || number > 9.0e15)
        return Entry::NotPositive;
    *value = static_cast<qint64>(number);
    return Entry::Valid;
}
