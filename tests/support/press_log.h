#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

/// The program's debug log over a run, read back for what it tells of each press: a teacher reading it after a lesson
/// must find every press that the hub gave a window with one outcome, in the window that took it. Logs into the folder
/// `folder`, or into one of its own when that is empty; the log stays on for the rest of the run.
class PressLog {
public:
    explicit PressLog(const QString& folder = {});

    /// What the log written since this began tells wrongly, one fault a line with the lines around it: a press given
    /// to a window ("Recieved Input") of which no outcome follows, an outcome that names no window, and a game's word
    /// that it acted on or refused a keypad's press ("frmGame: the press of key 321 on keypad 3 is refused: ...")
    /// where no press of that keypad is being taken or was held or opened a window: a second outcome of a press
    /// told already. Empty when all is well.
    [[nodiscard]] QStringList Faults() const;

    /// The same for a log's text, as the program wrote it.
    [[nodiscard]] static QStringList FaultsOf(const QString& text);

private:
    [[nodiscard]] QString Written() const;

    std::optional<QTemporaryDir> own_;
    QString folder_;
    qint64 startedAt_ = 0;
};
