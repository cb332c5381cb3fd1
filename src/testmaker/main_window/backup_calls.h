#pragma once

#include "platform/system/processes.h"

class Installation;
struct CourseRecord;
struct SignedOnUser;

/// The ways in which Tovrel starts Hennsvik. A password goes to its standard input, never onto its command line.
class BackupCalls {
public:
    BackupCalls(const Installation& installation, QString program)
        : installation_(installation), program_(std::move(program)) {}

    [[nodiscard]] ProgramCall AutomaticBackup(const CourseRecord& course) const;
    [[nodiscard]] ProgramCall BackupAndRestore(const CourseRecord& course, const SignedOnUser& user) const;
    [[nodiscard]] ProgramCall OnlinePackage(const SignedOnUser& user) const;
    [[nodiscard]] ProgramCall Recovery(int areaId) const;

private:
    [[nodiscard]] ProgramCall Call(QStringList mode) const;
    [[nodiscard]] QStringList AreaKeys(int areaId) const;
    [[nodiscard]] QStringList CourseKeys(const CourseRecord& course) const;

    const Installation& installation_;
    QString program_;
};
