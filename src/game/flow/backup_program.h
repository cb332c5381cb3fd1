#pragma once

#include <optional>

#include "platform/system/processes.h"

class GameWorkspace;
class Installation;
struct CourseRecord;
struct UserRow;

/// How Hennsvik numbers the questions of an imported package: a package of the open course keeps its published
/// questions and brings only the teacher's own; one of another course brings all of them as the teacher's own.
enum class QuestionMapping { UserMadeOnly, AllToUserRange };

/// A package unzipped into a folder, whose teacher-made questions are to be imported.
struct PackageImport {
    QString Folder;
    QuestionMapping Mapping = QuestionMapping::AllToUserRange;
};

/// Hennsvik's call for the teacher's own content: the interactive backup and restore, or the silent import of a
/// package. Each key and its value are one argument; the password, in capitals as Hennsvik compares it, goes on
/// standard input. The user's row gives name and password.
[[nodiscard]] ProgramCall HennsvikCall(const Installation& installation, const QString& program,
                                       const CourseRecord& course, const UserRow& user,
                                       const std::optional<PackageImport>& import);

/// Closes the course, runs the call and waits for it to end, then opens the course again when `reopen` is set,
/// whatever happened. The outcome tells whether Hennsvik ran to its end. When the course cannot be opened again (as
/// after a backup that deleted its tables), it stays closed and `reopenProblem`, when given, says why.
///
/// Until the course is open again Hennsvik stands in place of the program's window named `inPlaceOf`, the one on top
/// (ResponderHub::StandingAside): the teacher works Hennsvik's windows meanwhile, so his presses made then are dropped,
/// while the class's are kept.
ProgramOutcome RunBackupProgram(GameWorkspace& workspace, const ProgramCall& call, const QString& inPlaceOf,
                                bool reopen, QString* reopenProblem = nullptr);
