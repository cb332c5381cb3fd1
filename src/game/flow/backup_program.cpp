#include "game/flow/backup_program.h"

#include "common/debug_log.h"
#include "common/installation.h"
#include "database/database_error.h"
#include "database/rows/user_rows.h"
#include "game/flow/game_workspace.h"
#include "responders/responder_hub.h"

namespace {

QString Quoted(const QString& key, const QString& value) {
    return u"%1:\"%2\""_qs.arg(key, value);
}

QString MappingWord(QuestionMapping mapping) {
    return mapping == QuestionMapping::UserMadeOnly ? u"MAPUSERMADEONLY"_qs : u"MAPALLTOUSERRANGE"_qs;
}

}  // namespace

ProgramCall HennsvikCall(const Installation& installation, const QString& program, const CourseRecord& course,
                         const UserRow& user, const std::optional<PackageImport>& import) {
    ProgramCall call{program};
    QStringList& arguments = call.Arguments;
    if (import) {
        arguments << u"Mode:UserContent"_qs << u"Operation:QUOVLETIMPORT"_qs << u"Import:True"_qs
                  << u"StandardImport:"_qs + MappingWord(import->Mapping) << u"Interactive:False"_qs
                  << Quoted(u"AppPath"_qs, installation.ProgramFolder()) << Quoted(u"BackupPath"_qs, import->Folder);
    } else {
        arguments << u"Mode:UserContent"_qs << u"Import:True"_qs << u"Interactive:True"_qs
                  << Quoted(u"AppPath"_qs, installation.ProgramFolder());
    }
    arguments << Quoted(u"Brand"_qs, installation.Brand()) << u"AreaID:%1"_qs.arg(course.AreaId)
              << u"CourseID:%1"_qs.arg(course.CourseId);
    if (installation.OfficeEdition())
        arguments << u"IncludeZorvaneContent:True"_qs;
    arguments << Quoted(u"UserName"_qs, user.Name.trimmed());
    call.Input = user.Password.trimmed().toUpper().toUtf8() + '\n';
    return call;
}

ProgramOutcome RunBackupProgram(GameWorkspace& workspace, const ProgramCall& call, const QString& inPlaceOf,
                                bool reopen, QString* reopenProblem) {
    // The program takes no input again before the course is open: what the teacher pressed until then was meant for
    // Hennsvik's windows, which the toolkit hands over only once this returns.
    const ResponderHub::StandingAside aside(u"the backup program"_qs, inPlaceOf);
    const std::optional<CourseRecord> open =
        workspace.Course() ? std::optional(workspace.Course()->Record()) : std::nullopt;
    workspace.CloseCourse();
    const ProgramOutcome outcome = RunAndWait(call);
    if (outcome.Succeeded())
        WriteDebugLog(u"Hennsvik ended"_qs);
    else
        WriteDebugLog(u"Hennsvik did not run to its end: "_qs +
                      (outcome.Error.isEmpty() ? u"exit code %1"_qs.arg(outcome.ExitCode) : outcome.Error));
    // Hennsvik may have added courses or changed the areas.
    workspace.Home.ReloadAreas();
    if (reopen && open) {
        if (const CourseRecord* course = workspace.Home.FindCourse(open->AreaId, open->CourseId)) {
            try {
                workspace.OpenCourseOf(*course);
            } catch (const DatabaseError& error) {
                WriteDebugLog(u"The course could not be opened again: "_qs + MessageOf(error));
                if (reopenProblem)
                    *reopenProblem = MessageOf(error);
            }
        } else if (reopenProblem) {
            *reopenProblem =
                u"The course %1 is no longer installed. Choose a course in the Subject Library."_qs.arg(open->Name);
        }
    }
    return outcome;
}
