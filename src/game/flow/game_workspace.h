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
#include "game/flow/lock_keeper.h"
#include "game/flow/start_request.h"
#include "game/look/color_scheme.h"
#include "platform/system/clock.h"
#include "questions/display/panel/panel_layout.h"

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

/// How the activity in hand was opened, and which stored one it is.
struct ActivityRecord {
    enum class LoadType { Opened = 0, Resumed = 1, Reviewed = 2 };
    LoadType Load = LoadType::Opened;
    /// The saved activity's `templateid`; "0000000" for none.
    QString TemplateId = u"0000000"_qs;
    /// The activity file that holds the activity as it is before play, which it was opened from or saved to; empty
    /// for none. A game in play kept in a file is no such file: opened again, it resumes.
    QString File;
    /// The version of a sequence being edited, from 1.
    int Version = 1;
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
        /// The date and time that sessions are stored under; the system's when none is given.
        const Clock* Wall = nullptr;
    };

    GameWorkspace(Services services, ProgramSwitches switches);
    ~GameWorkspace() override;

private:
    SystemClock systemWall_;

public:
    Installation& Home;
    Scheduler& Time;
    /// The local date and time, which a game's session is stored under.
    const Clock& Wall;
    SoundHandler& Sound;
    ResponderHub& Responders;
    /// The compatibility switches change with the settings; the rest stays as the start found it.
    ProgramSwitches Switches;
    InputGate Input;
    /// The locks of the game's modal steps: one kept pair for the run.
    LockKeeper Locks;
    ColorScheme Colors;
    std::unique_ptr<Game> CurrentGame;
    ActivityRecord Activity;
    /// The smallest text size of questions on screen; the course's `MinTextSize` once the library sets it.
    int MinQuestionTextSize = 19;
    /// What the question panels keep across loads, shared by all of them.
    PanelSession Panel;
    AutosaveKeeper Autosave;
    /// The set-up's "Enable Flash" box cleared: the board screen plays no animations. Kept for the run.
    bool BoardAnimationsOff = false;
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

    /// Offers the game that a crash left behind, when there is one and it reads whole and fits its game; one that does
    /// not, or whose course is not installed or lacks its questions, is set aside with its reason, told through `tell`,
    /// and not offered. With no game left behind, the newest set aside that can now come back whole (its course
    /// installed, its questions there) is taken back and offered as one left behind. One
    /// that had ended with its results kept in its course is deleted without a word. `ask` puts the question to the
    /// teacher. On Yes the game becomes the current one, in play, with its course open; on No the file is deleted. A
    /// question left without an answer, as when the program is closed under it, keeps the file for the next start.
    /// True when resumed.
    [[nodiscard]] bool ResumeLeftGame(const std::function<std::optional<bool>(const QString& question)>& ask,
                                      const std::function<void(const QString& problem)>& tell);

signals:
    void SignedOnChanged();
    void CourseChanged();
    /// This program wrote the question into the open course.
    void QuestionChanged(QuestionId id);

private:
    /// The game left behind had ended, and its course holds its session: it has nothing left to resume.
    [[nodiscard]] bool EndedWithResultsKept(const GameState& game) const;
    /// Why the game cannot come back whole: its course is not installed, or lacks a question it names; empty when it
    /// can. `record` is its course, null when not installed. Throws DatabaseError when the course cannot be read.
    [[nodiscard]] QString WhyNotWhole(const GameState& left, const CourseRecord*& record) const;
    /// Takes back as the autosave the newest game set aside that can now come back whole; leaves the rest.
    void TakeBackSetAsideGame();

    std::optional<SignedOnUser> user_;
    std::optional<::OpenCourse> course_;
};
