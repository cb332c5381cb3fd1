#pragma once

#include <QString>
#include <QStringList>

class Installation;
struct AreaRecord;
struct CourseRecord;

// The maker's own preparation of course databases for shipping. Their folders are settings of [InHouse] in TOVREL.INI,
// named by their role; each routine answers what it has to report, and throws a Failure when it cannot go on.

/// Writes an installer script for every course of the areas in `imageFolder`, from the template
/// "template_courseonly.wse" of `scriptFolder`. Answers the scripts written.
QStringList MakeInstallerScripts(const QString& imageFolder, const QString& scriptFolder,
                                 const QString& upgradesFolder);

/// One script from the template; `course` null for an area's own. Answers its path.
QString WriteInstallerScript(const AreaRecord& area, const CourseRecord* course, const QString& templatePath,
                             const QString& upgradesFolder, const QString& year = {}, const QString& title = {});

/// Copies the shippable tables of every course below `workFolder` into its twin below `imageFolder`, and strips the
/// copies of every tree but the classification tree. Answers the courses whose questions look wrong.
QStringList RunDistribution(const Installation& installation, const QString& workFolder, const QString& imageFolder);

/// Repairs every standards table of the program folder by force. Answers the names of those that opened.
QStringList RepairStandardTables(const Installation& installation);

/// Whether a course of that folder name ships with its exams.
[[nodiscard]] bool CourseShipsWithExams(const QString& folderName);
