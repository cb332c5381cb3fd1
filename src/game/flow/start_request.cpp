/*
 * Turns the command line into a start request. Named switches are read through one lookup, while
 * the remaining arguments are told apart by their shape, and the first that is no switch becomes
 * the activity file.
 */
#include "game/flow/start_request.h"

#include "common/command_line.h"

namespace {

/// "/Name", "/Name=value" or "Name=value", with a name of letters only, so that "/home/a.qvla" is a file.
bool IsSwitch(const QString& argument) {
    // "/UserID=7" gives "UserID"; "/home/a.qvla" gives "home/a.qvla", whose slash and dot are not
    // letters.
    const QString name = argument.section(u'=', 0, 0).mid(argument.startsWith(u'/') ? 1 : 0);
    const bool isName = !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetter(); });
    // A bare word such as "lesson", with neither slash nor equals sign, counts as a file.
    return isName && (argument.startsWith(u'/') || argument.contains(u'='));
}

}  // namespace

StartRequest StartRequest::Parse(const QStringList& arguments) {
    const CommandSwitches switches(arguments);
    StartRequest request;
    // Upper case lets "lan" match too; an unknown mode leaves the start Normal.
    const QString mode = switches.Value(u"Mode"_qs).value_or(QString()).toUpper();
    if (mode == u"HARDCOPY")
        request.Mode = StartMode::HardCopy;
    else if (mode == u"LAN")
        request.Mode = StartMode::Lan;
    request.UserId = switches.Value(u"UserID"_qs);
    request.Password = switches.Value(u"Password"_qs);
    // A missing or unreadable number becomes -1, because 0 is a valid course slot.
    auto number = [&](const QString& name) {
        bool isNumber = false;
        const int value = switches.Value(name).value_or(QString()).trimmed().toInt(&isNumber);
        return isNumber ? value : -1;
    };
    request.AreaId = number(u"AreaID"_qs);
    request.CourseId = number(u"CourseID"_qs);
    request.ExamId = switches.Value(u"ExamID"_qs).value_or(QString());
    request.ExamFile = switches.Value(u"ExamFile"_qs).value_or(QString());
    request.Brand = switches.Value(u"Brand"_qs).value_or(QString());
    request.Debug = switches.Has(u"DEBUG"_qs) || switches.Has(u"LOG"_qs);
    request.OfficeEdition = switches.Has(u"QYLOFFICE"_qs);
    request.StudentMode = switches.Has(u"StudentMode"_qs);
    for (const QString& argument : arguments)
        if (!IsSwitch(argument) && request.ActivityFile.isEmpty())
            request.ActivityFile = argument;
    return request;
}
