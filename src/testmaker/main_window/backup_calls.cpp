/*
 * Builds the command lines for the backup program but starts nothing itself. Each public method
 * begins with Call, which sets the mode and the program folder, and then adds the keys or the user
 * that its mode takes.
 */
#include "testmaker/main_window/backup_calls.h"

#include "common/installation.h"
#include "database/signed_on_user.h"

namespace {

// The quotes are part of the argument: UserName and Ann give UserName:"Ann". Both values go in
// with a single arg call, so a %1 within a value is not replaced.
QString Quoted(const QString& key, const QString& value) {
    return u"%1:\"%2\""_qs.arg(key, value);
}

void AddUser(ProgramCall& call, const SignedOnUser& user) {
    call.Arguments << Quoted(u"UserName"_qs, user.Name);
    // The line break marks the end of the password for a reader that takes its input by lines.
    call.Input = user.Password.toUtf8() + '\n';
}

}  // namespace

ProgramCall BackupCalls::AutomaticBackup(const CourseRecord& course) const {
    ProgramCall call = Call({u"Mode:DirectCopy"_qs});
    call.Arguments << CourseKeys(course);
    return call;
}

ProgramCall BackupCalls::BackupAndRestore(const CourseRecord& course, const SignedOnUser& user) const {
    ProgramCall call = Call({u"Mode:UserContent"_qs, u"Interactive:True"_qs});
    call.Arguments << CourseKeys(course);
    AddUser(call, user);
    if (installation_.OfficeEdition())
        call.Arguments << u"Office:TRUE"_qs;
    return call;
}

ProgramCall BackupCalls::OnlinePackage(const SignedOnUser& user) const {
    ProgramCall call = Call({u"Mode:TovrelTMBackup"_qs, u"Interactive:True"_qs});
    AddUser(call, user);
    return call;
}

ProgramCall BackupCalls::Recovery(int areaId) const {
    ProgramCall call = Call({u"Mode:Recover"_qs});
    call.Arguments << AreaKeys(areaId);
    return call;
}

ProgramCall BackupCalls::Call(QStringList mode) const {
    return {program_, mode << Quoted(u"AppPath"_qs, installation_.ProgramFolder())};
}

QStringList BackupCalls::AreaKeys(int areaId) const {
    return {Quoted(u"Brand"_qs, installation_.Brand()), u"AreaID:%1"_qs.arg(areaId)};
}

// Extends the area keys, so for area 3 and course 12 the list is the brand, AreaID:3 and
// CourseID:12.
QStringList BackupCalls::CourseKeys(const CourseRecord& course) const {
    return AreaKeys(course.AreaId) << u"CourseID:%1"_qs.arg(course.CourseId);
}
