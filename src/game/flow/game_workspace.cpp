#include "game/flow/game_workspace.h"

#include <QFile>

#include "common/installation.h"
#include "database/database_error.h"
#include "game/model/game.h"

GameWorkspace::GameWorkspace(Services services, ProgramSwitches switches)
    : Home(services.Home),
      Time(services.Time),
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

bool GameWorkspace::ResumeLeftGame(const std::function<std::optional<bool>(const QString& question)>& ask,
                                   const std::function<void(const QString& problem)>& tell) {
    if (!Autosave.HasLeft())
        return false;
    const std::optional<bool> resume =
        ask(u"The last time the Quovlet! was run, it unexpectedly quit mid-game.  Your game in-progress was "
            "automatically saved for you.  Would you like to resume your aborted game?"_qs);
    if (!resume)
        return false;
    if (!*resume) {
        Autosave.Discard();
        return false;
    }
    // A file that cannot be resumed is kept aside rather than deleted, so that nothing is lost that could still be
    // mended, and is not offered again.
    const auto setAside = [&](const QString& why) {
        const QString kept = Autosave.Path() + u".unreadable"_qs;
        QFile::remove(kept);
        QFile::rename(Autosave.Path(), kept);
        tell(u"The game that was saved could not be read. %1It was kept as %2."_qs.arg(
            why.isEmpty() ? QString() : why + u' ', kept));
    };
    LoadedActivity read = Autosave.Read();
    if (!read.Game) {
        setAside(read.Detail);
        return false;
    }
    std::optional<GameState>& left = read.Game;
    const int courseKey = left->Options.Get(Opt::AreaAndCourse).ToInt();
    if (const CourseRecord* record = Home.FindCourse(courseKey / 1000, courseKey % 1000)) {
        try {
            OpenCourseOf(*record);
        } catch (const DatabaseError& error) {
            tell(MessageOf(error));
            return false;
        }
        if (const QString missing = MissingFromCourse(*left, Course()->Bank()); !missing.isEmpty()) {
            setAside(missing);
            return false;
        }
    }
    CurrentGame = std::make_unique<Game>(std::move(*left));
    CurrentGame->SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    Activity.Load = ActivityRecord::LoadType::Resumed;
    return true;
}
