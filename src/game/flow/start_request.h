#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class CommandSwitches;

/// How Quovlet was asked to start: by the teacher, or by Tovrel with an exam to give.
enum class StartMode { Normal, HardCopy, Lan };

/// What the command line asks of the start. Tovrel passes `/Mode=HardCopy /Brand= /AreaID= /CourseID= /UserID=
/// /ExamID=` and hands the password over on standard input; `Password=` is still accepted.
struct StartRequest {
    StartMode Mode = StartMode::Normal;
    /// The user's id, as Tovrel passes it.
    std::optional<QString> UserId;
    std::optional<QString> Password;
    /// An activity file named on the command line, to open once signed on.
    QString ActivityFile;
    /// -1 when not given; a course's id is its slot, from 0.
    int AreaId = -1;
    int CourseId = -1;
    QString ExamId;
    QString ExamFile;
    QString Brand;
    bool Debug = false;
    bool OfficeEdition = false;
    /// Students run the program themselves, as the team board's Student Mode buzzers at one keyboard.
    bool StudentMode = false;

    /// `arguments` without the program's name. An argument that is no switch names the activity file.
    [[nodiscard]] static StartRequest Parse(const QStringList& arguments);

    /// Whether the password is still to be read from standard input: a user was named without one.
    [[nodiscard]] bool AwaitsPassword() const { return UserId && !Password; }
};
