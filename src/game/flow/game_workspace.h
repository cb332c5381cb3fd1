#pragma once

#include <QObject>

#include <memory>
#include <optional>

#include "common/installer.h"
#include "database/open_course.h"
#include "database/signed_on_user.h"
#include "game/flow/autosave.h"
#include "game/flow/compatibility.h"
#include "game/flow/input_gate.h"
#include "game/flow/start_request.h"
#include "game/look/color_scheme.h"

class Installation;
class ResponderHub;
class Scheduler;
class SoundHandler;

/// What the program knows for the run that is not one screen's: the switches of its start and what the start-up
/// found.
struct ProgramSwitches {
    StartRequest Start;
    /// QUOVLET.INI [Compatibility] as read at start-up.
    Compatibility Compat;
    /// Why nothing can be read aloud, or empty when speech works. Speech commands are disabled with this reason.
    QString SpeechProblem;

    [[nodiscard]] bool Speech() const { return SpeechProblem.isEmpty(); }
};

/// The program-wide values of the game program, owned by main() and passed to every screen by reference. It owns the
/// game for the length of a game. Announces the changes that several screens follow.
class GameWorkspace : public QObject {
    Q_OBJECT

public:
    struct Services {
        Installation& Home;
        Scheduler& Time;
        SoundHandler& Sound;
        ResponderHub& Responders;
    };

    GameWorkspace(Services services, ProgramSwitches switches);
    ~GameWorkspace() override;

    Installation& Home;
    Scheduler& Time;
    SoundHandler& Sound;
    ResponderHub& Responders;
    const ProgramSwitches Switches;
    InputGate Input;
    ColorScheme Colors;
    std::unique_ptr<Game> CurrentGame;
    AutosaveKeeper Autosave;
    /// Run, when checked once more, as the program ends.
    std::optional<Installer> InstallAtExit;

    [[nodiscard]] const std::optional<SignedOnUser>& User() const { return user_; }
    void SignOn(SignedOnUser user);
    void SignOff();

    /// Null while no course is open.
    [[nodiscard]] OpenCourse* Course() { return course_ ? &*course_ : nullptr; }
    /// Opens the course, closing the one that was open. Throws DatabaseError.
    void OpenCourseOf(CourseRecord record);
    void CloseCourse();

    /// Offers the game that a crash left behind, when there is one. `ask` puts the question to the teacher. On Yes the
    /// game becomes the current one, in play, with its course open; on No the file is deleted. True when resumed.
    [[nodiscard]] bool ResumeLeftGame(const std::function<bool(const QString& question)>& ask,
                                      const std::function<void(const QString& problem)>& tell);

signals:
    void SignedOnChanged();
    void CourseChanged();

private:
    std::optional<SignedOnUser> user_;
    std::optional<::OpenCourse> course_;
};
