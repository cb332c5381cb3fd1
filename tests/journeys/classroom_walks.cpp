#include "journeys/classroom.h"

// The teacher's walks through the set-up pages that many journeys take the same way.

void Classroom::SetUpTheWallForTeams(const std::vector<std::pair<int, ResponderKey>>& joining, int signedIn,
                                     const QString& pictures) {
    const auto snap = [&](const QString& page) {
        if (!pictures.isEmpty())
            Snap(pictures + u'-' + page);
    };
    log_.Await(u"Set-up page: Options"_qs);
    Teacher(ResponderKey::Up);    // the class, after the sample class
    Teacher(ResponderKey::Key2);  // no host's voice
    Teacher(ResponderKey::Key4);  // and no animations
    snap(u"options"_qs);
    TeacherUntil(ResponderKey::Right, u"Set-up page: More Options"_qs);
    snap(u"more-options"_qs);
    TeacherUntil(ResponderKey::Right, u"Set-up page: Team Remotes"_qs);
    Students(joining);
    log_.Await(u"Play: %1 signed in"_qs.arg(signedIn));
    snap(u"team-remotes"_qs);
    TeacherUntil(ResponderKey::Right, u"Set-up page: Team Tokens"_qs);
    TeacherUntil(ResponderKey::Key2, u"(token "_qs);  // tokens at random
    snap(u"tokens"_qs);
    TeacherUntil(ResponderKey::Right, u"Screen state 7"_qs);
    log_.Await(u"frmGame activated"_qs);
}
