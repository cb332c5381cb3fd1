#include "game/polls/poll_devices.h"

#include "database/course_database.h"
#include "database/rows/classroom_rows.h"
#include "game/model/game.h"
#include "game/model/game_state.h"

ServerActivity PollServerActivity(const CourseDatabase& course, const Game& game, bool reviewing) {
    const GameState& state = game.State();
    ServerActivity activity{.Activity = ServerActivity::Kind::Poll,
                            .SessionId = state.Session.Id.IsBlank() ? QString() : state.Session.Id.Key()};
    const Table<StudentRow> students = course.TableOf<StudentRow>();
    for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
        const StudentId id = state.Slots[static_cast<size_t>(keypad - 1)].Student;
        if (id.IsBlank())
            continue;
        const std::optional<StudentRow> row = students.Find(id);
        if (!row)
            continue;
        if (activity.ClassId == 0)
            activity.ClassId = row->Class.Number();
        activity.Students.push_back({.StudentId = id.Key(),
                                     .IdNumber = row->StudentNumber.trimmed(),
                                     .RemoteNumber = keypad,
                                     .Name = row->FirstName.trimmed() + u' ' + row->LastName.trimmed()});
    }
    if (const Sequence* sequence = state.AsSequence(); sequence && !sequence->Versions.empty())
        activity.QuestionCount = static_cast<int>(sequence->Versions.front().Entries.size());
    activity.QuestionStatus = reviewing ? 2 : 0;
    activity.GameMode = game.Option(17).ToInt();
    // The slots are read when a device asks, from the game as it is then.
    activity.SlotHoldsStudent = [&game](int remote) {
        return remote >= 1 && remote <= kResponderCount &&
               !game.State().Slots[static_cast<size_t>(remote - 1)].Student.IsBlank();
    };
    activity.HasAnswered = [&game](int remote) {
        const PlayQuestion* current = game.Current();
        return current && current->ResponseOf(remote).Answer != 0;
    };
    return activity;
}
