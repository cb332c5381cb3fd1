#pragma once

#include <QStringList>

#include <functional>

class Clock;

/// What a run takes from the process around it.
struct HennsvikHost {
    bool HasDisplay = false;
    QString TempFolder;
    const Clock& Time;
    std::function<QString()> ReadPassword;
    std::function<void(const QString& line)> WriteError;
};

/// The whole program: runs the one mode that the arguments name, and answers the exit status. Never throws.
[[nodiscard]] int RunHennsvik(const QStringList& arguments, const HennsvikHost& host);
