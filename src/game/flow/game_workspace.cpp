#include "game/flow/game_workspace.h"

#include <QDir>

#include "common/debug_log.h"
#include "common/installation.h"
#include "database/database_error.h"
#include "database/rows/classroom_rows.h"
#include "game/model/game.h"

GameWorkspace::GameWorkspace(Services services, ProgramSwitches switches)
    : Home(services.Home),
      Time(services.Time),
      Wall(services.Wall ? *services.Wall : systemWall_),
      Sound(services.Sound),
      Responders(services.Responders),
      Switches(std::move(switches)),
      Autosave(services.Home) {
    Colors.Load(Home.ProgramFile(u"QUOVLET.INI"_qs));
}

GameWorkspace::~GameWorkspace() = default;

void GameWorkspace::SignOn(SignedOnUser user) {
    user_ = std::move(user);
    emit SignedOnChanged();
}

void GameWorkspace::SignOff() {
    CloseCourse();
    user_.reset();
    emit SignedOnChanged();
}

void GameWorkspace::OpenCourseOf(CourseRecord record) {
    course_.reset();
    course_.emplace(Home, record);
    Panel = {};
    // A question that is written anew must be read anew, media and all, the next time a panel shows it.
    connect(&course_->Changes(), &BankChanges::QuestionChanged, this, [this](QuestionId id) {
        if (id.Key() == Panel.LastQuestionId)
            Panel.LastQuestionId.clear();
        emit QuestionChanged(id);
    });
    emit CourseChanged();
}

void GameWorkspace::CloseCourse() {
    if (!course_)
        return;
    course_->CloseTables();
    course_.reset();
    emit CourseChanged();
}

bool GameWorkspace::EndedWithResultsKept(const GameState& game) const {
    // A game ends as the teacher meant once it records its results, whatever its last screens (the winner, the
    // statistics) showed when the program closed; only a game whose results did not reach the course is worth
    // resuming then.
    if (game.Options.Mode() != GameMode::Recording || game.Session.Id.IsBlank())
        return false;
    const int courseKey = game.Options.AreaAndCourse();
    const CourseRecord* record = Home.FindCourse(courseKey / 1000, courseKey % 1000);
    if (!record)
        return false;
    try {
        if (course_ && course_->Record().Folder == record->Folder)
            return course_->TableOf<SessionRow>().Contains(game.Session.Id);
        const OpenCourse course(Home, *record);
        const bool kept = course.TableOf<SessionRow>().Contains(game.Session.Id);
        course.CloseTables();
        return kept;
    } catch (const DatabaseError&) {
        return false;
    }
}

QString GameWorkspace::WhyNotWhole(const GameState& left, const CourseRecord*& record) const {
    const int courseKey = left.Options.AreaAndCourse();
    record = Home.FindCourse(courseKey / 1000, courseKey % 1000);
    if (!record)
        return u"It was played in course %1 of area %2, which is not installed."_qs.arg(courseKey % 1000)
            .arg(courseKey / 1000);
    if (course_ && course_->Record().Folder == record->Folder)
        return MissingFromCourse(left, course_->Bank());
    const OpenCourse course(Home, *record);
    QString missing = MissingFromCourse(left, course.Bank());
    course.CloseTables();
    return missing;
}

void GameWorkspace::TakeBackSetAsideGame() {
    for (const QString& file : Autosave.SetAsideFiles()) {
        const LoadedActivity read = LoadActivityFile(file, Home.Cipher());
        if (!read.Game || EndedWithResultsKept(*read.Game))
            continue;
        const CourseRecord* record = nullptr;
        try {
            if (!WhyNotWhole(*read.Game, record).isEmpty())
                continue;
        } catch (const DatabaseError& error) {
            WriteDebugLog(u"A game set aside as %1 stays aside: %2"_qs.arg(file, MessageOf(error)));
            continue;
        }
        if (Autosave.TakeBack(file))
            return;
    }
}

bool GameWorkspace::ResumeLeftGame(const std::function<std::optional<bool>(const QString& question)>& ask,
                                   const std::function<void(const QString& problem)>& tell) {
    // A game set aside for want of its course, or of questions its course lacked, is offered again once they are
    // there, as any game left behind.
    if (!Autosave.HasLeft())
        TakeBackSetAsideGame();
    if (!Autosave.HasLeft())
        return false;
    // A file that cannot be resumed is kept aside rather than deleted, so that nothing is lost that could still be
    // mended, and is not offered again while it cannot be. The file is read whole before it is offered, so that the
    // teacher is never asked about a game that cannot come back.
    const auto setAside = [&](const QString& why, bool offeredAgain) {
        const QString kept = Autosave.SetAside(why);
        tell(
            u"The last time the Quovlet! was run, it quit mid-game, but the game that was saved cannot be resumed. "
            "%1\n\nThe file was kept as %2.%3"_qs.arg(
                why, QDir::toNativeSeparators(kept),
                offeredAgain ? u" It will be offered again once its course is installed and holds its questions."_qs
                             : QString()));
    };
    LoadedActivity read = Autosave.Read();
    if (!read.Game) {
        setAside(DescribeFailure(read, QDir::toNativeSeparators(Autosave.Path())), false);
        return false;
    }
    if (EndedWithResultsKept(*read.Game)) {
        WriteDebugLog(u"The game left behind had ended and its course keeps its results: nothing to resume"_qs);
        Autosave.Discard();
        return false;
    }
    // Its course and questions are looked for before it is offered: a game that cannot come back whole is refused
    // with what it lacks, not after the teacher said Yes. Without its course the game could neither show its
    // questions nor keep its results: it is kept for the day the course is installed again, never half-opened.
    std::optional<GameState>& left = read.Game;
    const CourseRecord* record = nullptr;
    try {
        if (const QString why = WhyNotWhole(*left, record); !why.isEmpty()) {
            setAside(why, true);
            return false;
        }
    } catch (const DatabaseError& error) {
        tell(MessageOf(error));
        return false;
    }
    const std::optional<bool> resume =
        ask(u"The last time the Quovlet! was run, it unexpectedly quit mid-game.  Your game in-progress was "
            "automatically saved for you.  Would you like to resume your aborted game?"_qs);
    if (!resume)
        return false;
    if (!*resume) {
        Autosave.Discard();
        return false;
    }
    try {
        OpenCourseOf(*record);
    } catch (const DatabaseError& error) {
        tell(MessageOf(error));
        return false;
    }
    CurrentGame = std::make_unique<Game>(std::move(*left));
    CurrentGame->SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    // Still the saved activity it was opened from, so that its end does not offer to keep it among them again.
    const AutosaveOrigin origin = Autosave.LeftOrigin();
    Activity = {.Load = ActivityRecord::LoadType::Resumed, .File = origin.File};
    if (!origin.TemplateId.isEmpty())
        Activity.TemplateId = origin.TemplateId;
    return true;
}
