/*
 * Times saving and loading a graded board with its students' results, first as an enciphered
 * activity file, then as a session in the course database, and last a poll's save among many
 * earlier sessions. Later steps use what earlier ones left: the file load reads the saved file,
 * and the session load uses the id left in the shared session state.
 */
#include <QGuiApplication>

#include "common/cipher.h"
#include "database/accounts.h"
#include "game/storage/activity_file.h"
#include "game/storage/session_store.h"
#include "measure.h"
#include "support/sample_games.h"
#include "support/test_installation.h"

// A 25-question board with 49 students' results, as a teacher would save it mid-lesson and open it again.
int main(int argc, char** argv) {
    const QGuiApplication application(argc, argv);
    const TestInstallation installed;
    const CourseDatabase& course = installed.Course();
    AddSampleClass(course, kDefaultUserId);
    const StringCipher cipher(u"bench key"_qs);
    const GameState board = SampleGame(ActivityKind::GradedBoard);
    const QString path = installed.ScratchPath(u"board.qvla"_qs);

    Report("board_activity_file_save_49_students",
           MedianMilliseconds(21,
                              [&] {
                                  // A failed save ends the program, so that its time can't pass
                                  // for a result.
                                  if (SaveActivityFile(board, path, cipher) != FileFailure::None)
                                      std::abort();
                              }),
           "ms");
    Report("board_activity_file_load_49_students",
           MedianMilliseconds(21,
                              [&] {
                                  if (!LoadActivityFile(path, cipher).Game)
                                      std::abort();
                              }),
           "ms");

    GameState session = board;
    // Taken once, so that all the session writes below carry the same time.
    const QDateTime now = QDateTime::currentDateTime();
    Report("board_session_first_save_49_students",
           MedianMilliseconds(9,
                              [&] {
                                  // Goes back to the unsaved board, so that a run doesn't start
                                  // from the session the previous run left; the copy is part of
                                  // the time.
                                  session = board;
                                  WriteSession(course, session, now);
                                  StoreSessionActivity(course, session, kDefaultUserId);
                              }),
           "ms");
    Report("board_session_save_again_49_students",
           MedianMilliseconds(21,
                              [&] {
                                  // No reset here: the state comes from the first-save runs and is
                                  // written again as it stands.
                                  WriteSession(course, session, now);
                                  StoreSessionActivity(course, session, kDefaultUserId);
                              }),
           "ms");
    Report("board_session_load_49_students",
           MedianMilliseconds(21,
                              [&] {
                                  GameState read(ActivityKind::GradedBoard);
                                  // The activity is loaded only if the session was read, and a
                                  // failure of either ends the program.
                                  if (!ReadSession(course, session.Session.Id, read) ||
                                      !LoadSessionActivity(course, session.Session.Id))
                                      std::abort();
                              }),
           "ms");

    // The end of a question saves the session whole or not at all, so what it keeps aside grows with the course's
    // earlier sessions: here a term of them, 80 boards of 49 students.
    for (int earlier = 0; earlier < 70; ++earlier) {
        GameState old = board;
        // Clears the id, so that the copy is written as a session of its own.
        old.Session.Id = {};
        WriteSession(course, old, now);
    }
    GameState poll = SampleGame(ActivityKind::Poll);
    poll.Options.Set(Opt::GameMode, OptionValue::Long(2));
    // The poll is made once, outside the timed work, and handed to the runs without a reset.
    Report("poll_question_save_after_80_sessions_49_students",
           MedianMilliseconds(9,
                              [&] {
                                  if (!SaveSession(course, poll, kDefaultUserId, now))
                                      std::abort();
                              }),
           "ms");
}
