/*
 * Walks the teacher's remote through menus and set-up pages, and after most keys waits for the log
 * line that shows where the program has got to. The log's reading place is shared by every walk
 * and moves past each line found, so the awaited texts must stand in the order in which the
 * program writes them. Each walk therefore works only from the page it expects to start on. Larger
 * walks are built from smaller ones, such as DownTheMenu, and class presses go out in one batch.
 */
#include "journeys/classroom.h"

// The teacher's walks through the activity menus and the set-up pages that many journeys take the same way.

void Classroom::OpenThePollingMenu() {
    TeacherUntil(ResponderKey::Down, u"Activity menu: Select an Activity at Polling"_qs);
    TeacherUntil(ResponderKey::Enter, u"Activity menu: Polling at Use Stored Questions"_qs);
    TeacherUntil(ResponderKey::Enter, u"Activity menu: Polling Options at Create Poll"_qs);
}

void Classroom::OpenThePaperTestsMenu() {
    TeacherUntil(ResponderKey::Down, u"Activity menu: Select an Activity at Polling"_qs);
    TeacherUntil(ResponderKey::Down, u"Activity menu: Select an Activity at Hard Copy Testing"_qs);
    TeacherUntil(ResponderKey::Enter, u"Activity menu: Hard Copy Testing at Create Exam"_qs);
}

void Classroom::ReviewTheClassesPaperTest(int students, const QString& picture) {
    TeacherUntil(ResponderKey::Enter, u"Activity menu: Select an Activity at Games"_qs);
    OpenThePaperTestsMenu();
    // Create Exam is highlighted when this menu opens, so the list begins with the item below it.
    DownTheMenu(u"Hard Copy Testing"_qs, {u"Open"_qs, u"Resume"_qs, u"Review Exam"_qs});
    // No log line is awaited for this key, so the list may still be opening. TeacherTo below
    // therefore repeats each Down until frmLoadActivity has it, and three land there.
    Teacher(ResponderKey::Enter);
    // The sessions stand opened under the class that took them, the second class: past the first, which has none,
    // and the second's own line, the session is three lines down.
    for (int line = 0; line < 3; ++line)
        TeacherTo(ResponderKey::Down, u"frmLoadActivity"_qs);
    Snap(picture + u"-sessions"_qs);
    TeacherTo(ResponderKey::Enter, u"frmLoadActivity"_qs);
    // A finished test is looked at as a poll is, with the class that took it.
    log_.Await(u"Screen state 7"_qs);
    log_.Await(u"Play: %1 signed in"_qs.arg(students));
    Snap(picture);
}

void Classroom::OpenTheGameMenu(const QStringList& tiles, const QString& picture) {
    TeacherUntil(ResponderKey::Enter, u"Activity menu: Select a Game at Question Wall"_qs);
    DownTheMenu(u"Select a Game"_qs, tiles);
    if (!picture.isEmpty())
        Snap(picture);
    // The last tile names the menu that Enter opens, so `tiles` must not be empty.
    TeacherUntil(ResponderKey::Enter, u"Activity menu: %1 at Create"_qs.arg(tiles.back()));
}

// `items` run from the one below the highlight downwards, each awaited before the next Down; an
// empty list presses nothing.
void Classroom::DownTheMenu(const QString& menu, const QStringList& items) {
    for (const QString& item : items)
        TeacherUntil(ResponderKey::Down, u"Activity menu: %1 at %2"_qs.arg(menu, item));
}

void Classroom::LeaveThePollFromTheRemote() {
    TeacherTo(ResponderKey::Key4, u"frmQMenu"_qs);  // done with the results
    TeacherTo(ResponderKey::UpperLeft, u"frmActivityBar"_qs);
    log_.Await(u"Message: Are you sure you want to exit the activity?"_qs);
    // Both Yes presses are the same key, so the first must have brought the save question before
    // the second goes.
    TeacherUntil(ResponderKey::Key1, u"Message: Would you like to save"_qs);  // Yes
    TeacherUntil(ResponderKey::Key1, u"Message: Activity saved!"_qs);         // Yes
    TeacherUntil(ResponderKey::Enter, u"Screen state 3"_qs);
}

void Classroom::CheckInAtTheRollCall(int students, const QString& picture,
                                     const std::function<int(int keypad)>& digitOf) {
    TeacherUntil(ResponderKey::Right, u"Set-up page: Roll Call"_qs);
    std::vector<std::pair<int, ResponderKey>> checkingIn;
    // Without `digitOf`, three students send key 1 from wands 1, 2 and 3. With it, each digit must
    // be 1 to 9, as AnswerKey requires.
    for (int keypad = 1; keypad <= students; ++keypad)
        checkingIn.emplace_back(keypad, AnswerKey(digitOf ? digitOf(keypad) : 1));
    StudentsUntil(checkingIn, u"Play: %1 signed in"_qs.arg(students));
    if (!picture.isEmpty())
        Snap(picture);
    TeacherUntil(ResponderKey::Right, u"Screen state 7"_qs);
}

void Classroom::AnswerOnTheWall(int row, int students, const std::function<int(int keypad)>& answerOf,
                                const QString& pictures) {
    // With `pictures` "wall", the step "results" in row 2 is kept as "wall-results-2".
    const auto snap = [&](const QString& step) {
        if (!pictures.isEmpty())
            Snap(u"%1-%2-%3"_qs.arg(pictures, step).arg(row));
    };
    // Row 1 is taken to be highlighted already. The later stage texts name no row, so a lower row
    // must be reached first.
    if (row > 1)
        TeacherUntil(ResponderKey::Down, u"Play: board column 1, row %1, stage 0"_qs.arg(row));
    snap(u"board"_qs);
    TeacherUntil(ResponderKey::Enter, u", stage 1"_qs);  // the highlighted place opens
    TeacherUntil(ResponderKey::Enter, u", stage 2"_qs);  // the answers
    TeacherUntil(ResponderKey::Enter, u", stage 3"_qs);  // answering opens
    std::vector<std::pair<int, ResponderKey>> answers;
    for (int keypad = 1; keypad <= students; ++keypad)
        answers.emplace_back(keypad, AnswerKey(answerOf(keypad)));
    StudentsUntil(answers, u"Play: %1 answered"_qs.arg(students));
    snap(u"answered"_qs);
    TeacherUntil(ResponderKey::Right, u", stage 7"_qs);  // the correct answer
    // Waits for the session to be saved, not just for a stage, so the results' picture and the way
    // back come after it.
    TeacherUntil(ResponderKey::Right, u"FINISHED SAVING SESSION"_qs);
    snap(u"results"_qs);
    TeacherUntil(ResponderKey::Enter, u", stage 0"_qs);  // back on the board
}

void Classroom::SetUpTheWallForTeams(const std::vector<std::pair<int, ResponderKey>>& joining, int signedIn,
                                     const QString& pictures, const std::function<void()>& moreOptions) {
    const auto snap = [&](const QString& page) {
        if (!pictures.isEmpty())
            Snap(pictures + u'-' + page);
    };
    log_.Await(u"Set-up page: Options"_qs);
    // These three keys go once each, with no effect named to wait for; Teacher waits only until
    // the window has told what it did.
    Teacher(ResponderKey::Up);    // the class, after the sample class
    Teacher(ResponderKey::Key2);  // no host's voice
    Teacher(ResponderKey::Key4);  // and no animations
    snap(u"options"_qs);
    // `moreOptions` must leave this page showing, as the Right after it is meant to turn to Team
    // Remotes.
    TeacherUntil(ResponderKey::Right, u"Set-up page: More Options"_qs);
    if (moreOptions)
        moreOptions();
    snap(u"more-options"_qs);
    TeacherUntil(ResponderKey::Right, u"Set-up page: Team Remotes"_qs);
    Students(joining);
    // `signedIn` is given apart from `joining` because presses and students may differ in number,
    // as when one wand presses twice.
    log_.Await(u"Play: %1 signed in"_qs.arg(signedIn));
    snap(u"team-remotes"_qs);
    TeacherUntil(ResponderKey::Right, u"Set-up page: Team Tokens"_qs);
    TeacherUntil(ResponderKey::Key2, u"(token "_qs);  // tokens at random
    snap(u"tokens"_qs);
    TeacherUntil(ResponderKey::Right, u"Screen state 7"_qs);
    // Searched for only after the line with screen state 7, so an earlier activation of the window
    // does not count.
    log_.Await(u"frmGame activated"_qs);
}

void Classroom::SetUpTheTugOfWarForTwo(const QString& picture) {
    using enum ResponderKey;
    log_.Await(u"Set-up page: Options"_qs);
    Teacher(Up);  // the class, after the sample class
    TeacherUntil(Right, u"Set-up page: More Options"_qs);
    TeacherUntil(Right, u"Set-up page: Choose your Team"_qs);
    // Here the arrow keys choose the sides, where a team wall's students join with digits.
    Students({{1, Left}, {2, Right}});
    log_.Await(u"Play: 2 signed in"_qs);
    if (!picture.isEmpty())
        Snap(picture);
    TeacherUntil(Right, u"Set-up page: Tug of War Team Tokens"_qs);
    TeacherUntil(Key2, u"(token "_qs);  // the teams at random
    TeacherUntil(Right, u"Screen state 7"_qs);
}
