#include "game/flow/game_workspace.h"

#include "common/installation.h"

GameWorkspace::GameWorkspace(Services services, ProgramSwitches switches)
    : Home(services.Home),
      Time(services.Time),
      Sound(services.Sound),
      Responders(services.Responders),
      Switches(std::move(switches)) {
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
    emit CourseChanged();
}

void GameWorkspace::CloseCourse() {
    if (!course_)
        return;
    course_->CloseTables();
    course_.reset();
    emit CourseChanged();
}
