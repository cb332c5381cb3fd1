#include "game/storage/session_store.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "common/debug_log.h"
#include "database/engine_errors.h"
#include "database/joint_save.h"
#include "database/rows/classroom_rows.h"
#include "game/model/asked_students.h"
#include "game/model/sequence_edits.h"
#include "game/storage/activity_text.h"
#include "platform/dbf/table.h"
#include "platform/system/failure.h"
#include "questions/generated/generated_questions.h"

namespace {

constexpr int kMostVersions = 4;
constexpr int kMostPlaces = 999;
const QString kSessionsTable = u"sessions"_qs;

QString VersionAttribute(int keypad) {
    return u"VERSIONFORREMOTE"_qs + QString::number(keypad);
}

QString OlderVersionAttribute(int keypad) {
    return QString::number(keypad) + u"VERSIONFORREMOTE"_qs;
}

/// Whether a board's place belongs in its session: it holds a question that was played through to its judging. A place
/// never played, or closed before its answers were judged, would count against every student who never saw it.
bool KeepsPlace(const BoardSlot& slot) {
    return !slot.Question.IsBlank() && slot.Status > 0;
}

/// How many of a sequence's places, from the first, have been played; one that was never asked would count against
/// every student who never saw it. A race or a tug of war is played in order, one question at a time: the places before
/// the current one, and the current one once its answering opened, though nobody answered it, or it was answered or its
/// answer shown. A poll, which may pass places by, keeps those it asked (PollPlaceKept). A test keeps every place.
int PlayedPlaces(const GameState& game, const Sequence& sequence) {
    const ActivityKind kind = game.Kind;
    const int places = sequence.Versions.empty() ? 0 : int(sequence.Versions[0].Entries.size());
    if (kind != ActivityKind::Race && kind != ActivityKind::Tug)
        return kMostPlaces;
    const int current = std::clamp(sequence.Current, 0, places);
    if (current == 0)
        return 0;
    if (game.LastAsked() == current)
        return current;
    return sequence.PlayedAt(current) ? current : current - 1;
}

/// Whether a poll's place `n` (from 0) of version 1 belongs in its session: the class was asked it, as version 1 marks
/// its places. Passed by in its reading, or never reached, it is left out.
bool PollPlaceKept(const Sequence& sequence, size_t n) {
    const std::vector<PlayQuestion>& first = sequence.Versions.front().Entries;
    return n < first.size() && first[n].Asked;
}

/// The version under which the session keeps the answers given at a keypad: those of a poll, a race and a tug of war
/// are all version 1's, the questions that the class was asked.
int StoredVersion(const GameState& game, int version) {
    return std::clamp(VersionAsked(game, version), 1, kMostVersions);
}

/// Whether place `place` of `version` holds an answer that the game counts there, as a game that keeps each answer
/// under its version reads it.
bool HoldsAnAnswerCounted(const GameState& game, int version, int place) {
    if (!KeepsEachAnswerUnderItsVersion(game))
        return false;
    for (int keypad = 1; keypad <= kResponderCount; ++keypad)
        if (VersionAnsweredAt(game, place, keypad) == version)
            return true;
    return false;
}

/// The places of each version, as the session tables number them; nothing for a board's place left out, nor for a
/// race's or a tug of war's place not played.
std::vector<std::vector<PlayQuestion*>> VersionsOf(GameState& game) {
    std::vector<std::vector<PlayQuestion*>> versions;
    if (Board* board = game.AsBoard()) {
        versions.emplace_back();
        for (Category& column : board->Columns) {
            for (BoardSlot& slot : column.Slots)
                versions.back().push_back(KeepsPlace(slot) ? &slot.Question : nullptr);
        }
        return versions;
    }
    Sequence& sequence = *game.AsSequence();
    const bool poll = game.Kind == ActivityKind::Poll;
    const int played = PlayedPlaces(game, sequence);
    for (QuestionGroup& group : sequence.Versions) {
        const int version = int(versions.size()) + 1;
        versions.emplace_back();
        // A game that asks the whole class version 1 never showed the others, but for the places of one that keeps an
        // answer under another version where it was given.
        const bool shown = VersionAsked(game, version) == version;
        for (PlayQuestion& question : group.Entries) {
            const size_t n = versions.back().size();
            const bool kept = (shown || HoldsAnAnswerCounted(game, version, int(n) + 1)) &&
                              (poll ? PollPlaceKept(sequence, n) : int(n) < played);
            versions.back().push_back(kept ? &question : nullptr);
        }
    }
    return versions;
}

/// The version that `student`, whom a question asked at `keypad`, answered: the keypad's own for its student, the one
/// he took for the student signed out from it. Nothing for one who held the keypad before them both, whose version the
/// game no longer knows: his answers are on his own version alone.
std::optional<int> VersionOfAsked(const GameState& game, const ResponderSlot& slot, StudentId student) {
    if (student == slot.Student)
        return StoredVersion(game, slot.Version);
    if (student == slot.SignedOut || AsksTheClassVersionOne(game))
        return StoredVersion(game, slot.SignedOutVersion);
    return std::nullopt;
}

bool IsZeroOrder(const QString& order) {
    return !order.isEmpty() && std::ranges::all_of(order, [](QChar c) { return c == u'0' || c == u' '; });
}

/// The stored answer digit of a shown place; the table has room for one digit.
int StoredAnswer(const PlayQuestion& question, int place) {
    if (place <= 0)
        return 0;
    return std::min(question.StoredAnswerAt(place), 9);
}

void WriteAreaAndCourse(const GameState& game, SessionRow& row) {
    const int areaAndCourse = game.Options.AreaAndCourse();
    row.Area = areaAndCourse / 1000;
    row.Course = areaAndCourse % 1000;
}

std::optional<ActivityTemplateRow> FindTemplateNamed(const CourseDatabase& course, const QString& name) {
    // The other rows' memos are not read: one that is damaged is no concern of this session.
    for (const ActivityTemplateHeadRow& row : course.TableOf<ActivityTemplateHeadRow>().Rows()) {
        if (row.Name.trimmed() == name)
            return course.TableOf<ActivityTemplateRow>().Find(row.Id);
    }
    return std::nullopt;
}

/// Every table that a session's save writes, its activity's too, so that the save stands whole or not at all.
QStringList SessionTables() {
    return QStringList{QString::fromLatin1(SessionRow::TableName), QString::fromLatin1(SessionQuestionRow::TableName),
                       QString::fromLatin1(SessionResultRow::TableName),
                       QString::fromLatin1(ActivityTemplateRow::TableName)} +
           AttributeStore::Tables();
}

/// Runs the save as one, and leaves the game without a session id it gave when the save fails.
template <class Work>
void SavingTogether(const CourseDatabase& course, GameState& game, Work work) {
    const SessionId before = game.Session.Id;
    try {
        JointSave save(course, SessionTables());
        work();
        save.Commit();
    } catch (...) {
        game.Session.Id = before;
        throw;
    }
}

}  // namespace

ActivityKind KindOfSessionType(int type) {
    switch (type) {
        case 1: return ActivityKind::GradedBoard;
        case 4: return ActivityKind::Race;
        case 5: return ActivityKind::Timeline;
        case 11: return ActivityKind::Tug;
        default: return ActivityKind::Poll;
    }
}

namespace {

/// Keeps `student`'s answer to the session's place under its stored answer; an answer already stored the same keeps its
/// time. Whether it wrote anything.
bool KeepResult(const Table<SessionResultRow>& results, SessionQuestionId place, StudentId student,
                const PlayQuestion& question, Response response) {
    const int answer =
        question.AnswerOrder.isEmpty() ? std::min(response.Answer, 9) : StoredAnswer(question, response.Answer);
    std::optional<SessionResultRow> result =
        results.Find(SessionResultRow::BySessionQuestionAndStudent, place, student);
    if (!result) {
        results.Append({.SessionQuestion = place, .Student = student, .Answer = answer, .Time = response.Time});
        return true;
    }
    if (result->Answer == answer)
        return false;
    result->Answer = answer;
    result->Time = response.Time;
    results.Update(*result);
    return true;
}

/// Whether it wrote anything the tables did not hold already.
bool WriteSessionRows(const CourseDatabase& course, GameState& game, const QDateTime& now) {
    bool changed = false;
    const Table<SessionRow> sessions = course.TableOf<SessionRow>();
    const Table<SessionQuestionRow> places = course.TableOf<SessionQuestionRow>();
    const Table<SessionResultRow> results = course.TableOf<SessionResultRow>();
    if (game.Session.Id.IsBlank() || !sessions.Contains(game.Session.Id)) {
        SessionRow row{.Id = game.Session.Id,
                       .Name = game.Session.Name,
                       .DateTime = now.toString(u"yyyyMMddhhmm"_qs),
                       .Type = SessionTypeOf(game.Kind)};
        WriteAreaAndCourse(game, row);
        row = row.Id.IsBlank() ? sessions.AppendWithNewId(row) : sessions.Append(row);
        game.Session.Id = row.Id;
        changed = true;
    }
    const SessionId session = game.Session.Id;

    // A keypad that nobody holds now keeps the version of the student signed out from it.
    std::vector<std::pair<QString, QString>> versionsOfKeypads;
    for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
        const ResponderSlot& slot = game.Slots[keypad - 1];
        if (!slot.Student.IsBlank() || !slot.SignedOut.IsBlank()) {
            const int version = StoredVersion(game, slot.Student.IsBlank() ? slot.SignedOutVersion : slot.Version);
            versionsOfKeypads.emplace_back(VersionAttribute(keypad), QString::number(version));
        }
    }
    for (const auto& [name, value] : versionsOfKeypads)
        changed = changed || course.Attributes().Get(kSessionsTable, session.Number(), name) != value;
    course.Attributes().SetAll(kSessionsTable, session.Number(), versionsOfKeypads);

    const std::vector<std::vector<PlayQuestion*>> versions = VersionsOf(game);
    TableBatch batch = places.BeginBatch();
    TableBatch resultBatch = results.BeginBatch();
    for (size_t v = 0; v < versions.size() && v < kMostVersions; ++v) {
        const int version = int(v) + 1;
        for (size_t p = 0; p < versions[v].size() && p < kMostPlaces; ++p) {
            if (!versions[v][p])
                continue;
            PlayQuestion& question = *versions[v][p];
            const int order = int(p) + 1;
            if (IsZeroOrder(question.AnswerOrder))
                question.AnswerOrder = u"12345"_qs;
            std::optional<SessionQuestionRow> place =
                places.Find(SessionQuestionRow::BySessionVersionAndOrder, session, version, order);
            if (!place) {
                place = places.AppendWithNewId({.Session = session,
                                                .Question = question.Id,
                                                .AnswerOrder = question.AnswerOrder,
                                                .Version = version,
                                                .Order = order});
                changed = true;
            } else if (place->Question != question.Id || place->AnswerOrder != question.AnswerOrder) {
                place->Question = question.Id;
                place->AnswerOrder = question.AnswerOrder;
                places.Update(*place);
                changed = true;
            }

            for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
                const ResponderSlot& slot = game.Slots[keypad - 1];
                // A student who signed in after the question closed was never asked it: he has no result to keep,
                // not an omitted one. One signed out since it asked him keeps his.
                // Each student's answers are kept under his own version, though his keypad has gone to a student
                // of another since.
                const StudentId student = AnswererAt(game, question, keypad);
                if (student.IsBlank())
                    continue;
                const Response response = question.ResponseOf(keypad);
                const std::optional<int> versionAsked = KeepsEachAnswerUnderItsVersion(game)
                                                            ? VersionAnsweredAt(game, order, keypad)
                                                            : VersionOfAsked(game, slot, student);
                if (response.Answer < 0 || (versionAsked ? *versionAsked != version : response.Answer == 0))
                    continue;
                changed = KeepResult(results, place->Id, student, question, response) || changed;
            }
            // Those who left a keypad of a test keep what they gave on it, as the place of their own version holds it.
            for (const LeftAnswer& left : question.LeftAnswers)
                if (!left.Student.IsBlank() && left.Given.Answer >= 0)
                    changed = KeepResult(results, place->Id, left.Student, question, left.Given) || changed;
        }
    }
    resultBatch.Commit();
    batch.Commit();
    return changed;
}

}  // namespace

void WriteSession(const CourseDatabase& course, GameState& game, const QDateTime& now) {
    SavingTogether(course, game, [&] { std::ignore = WriteSessionRows(course, game, now); });
}

bool ReadSession(const CourseDatabase& course, SessionId session, GameState& game, SignedOnKeypads users) {
    const std::optional<SessionRow> row = course.TableOf<SessionRow>().Find(session);
    if (!row)
        return false;
    const Table<StudentRow> students = course.TableOf<StudentRow>();
    const Table<SessionResultRow> results = course.TableOf<SessionResultRow>();
    game.Session.Id = session;
    game.Session.Name = row->Name.trimmed();
    game.Session.PlayedAs = KindOfSessionType(row->Type);
    game.Slots = {};

    std::vector<SessionQuestionRow> places =
        course.TableOf<SessionQuestionRow>().Rows(SessionQuestionRow::BySession, session).ToVector();

    const bool signedOnSession = row->Type == 9 || row->Type == 10;
    if (signedOnSession && users.Fill) {
        game.Slots[0].Student = StudentId(users.First.Number());
        game.Slots[1].Student = StudentId(users.Second.Number());
    }
    const bool test = KindOfSessionType(row->Type) == ActivityKind::Timeline;
    std::map<StudentId, int> leftAt;
    // Every student with any result has a keypad, whichever version he answered.
    if (row->Type != 0 && !signedOnSession) {
        // The versions under which each student has results: a keypad keeps one version, and a student who left it at
        // a late sign-in to one of another version has his results under his own.
        std::map<StudentId, std::set<int>> versionsAnswered;
        for (const SessionQuestionRow& place : places)
            for (const SessionResultRow& result : results.Rows(SessionResultRow::BySessionQuestion, place.Id))
                versionsAnswered[result.Student].insert(std::clamp(place.Version, 1, kMostVersions));
        // The students with results at each keypad, in the order first found.
        std::array<std::vector<StudentId>, kResponderCount> atKeypad;
        for (const SessionQuestionRow& place : places) {
            for (const SessionResultRow& result : results.Rows(SessionResultRow::BySessionQuestion, place.Id)) {
                const std::optional<StudentRow> student = students.Find(result.Student);
                // A tug of war's players at one keyboard are students of the game's own, whose ids tell their keypads.
                const int keypad = student ? student->Responder
                                   : KindOfSessionType(row->Type) == ActivityKind::Tug
                                       ? KeyboardTugKeypad(result.Student)
                                       : 0;
                if (keypad < 1 || keypad > kResponderCount) {
                    if (student)
                        WriteDebugLog(u"Student "_qs + result.Student.Key() + u" has no keypad in 1 to 49"_qs);
                    continue;
                }
                std::vector<StudentId>& found = atKeypad[size_t(keypad - 1)];
                if (std::ranges::find(found, result.Student) == found.end())
                    found.push_back(result.Student);
            }
        }
        for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
            const std::vector<StudentId>& found = atKeypad[size_t(keypad - 1)];
            ResponderSlot& slot = game.Slots[keypad - 1];
            if (found.empty() || !slot.Student.IsBlank())
                continue;
            QString version = course.Attributes().Get(kSessionsTable, session.Number(), VersionAttribute(keypad));
            if (version.isEmpty())
                version = course.Attributes().Get(kSessionsTable, session.Number(), OlderVersionAttribute(keypad));
            const int stored = std::clamp(version.toInt(), 1, kMostVersions);
            // The keypad keeps the version of the student who holds it: of a test whose keypad passed to a student of
            // another version, he is the one with results under it. One who left it keeps his answers as those he
            // left on it.
            auto holder = found.begin();
            if (test)
                if (const auto answeredStored = std::ranges::find_if(
                        found, [&](StudentId student) { return versionsAnswered[student].contains(stored); });
                    answeredStored != found.end())
                    holder = answeredStored;
            slot.Student = *holder;
            slot.Version = std::max(version.toInt(), 1);
            if (const std::set<int>& answered = versionsAnswered[slot.Student];
                !answered.empty() && !answered.contains(std::min(slot.Version, kMostVersions)))
                slot.Version = *answered.begin();
            for (const StudentId other : found)
                if (test && other != slot.Student)
                    leftAt.try_emplace(other, keypad);
        }
    }

    // Of a game that keeps each answer under the version it was given to, a student with a result at a place of any
    // version was asked that place: his answer stands under one version, and his figures read it there.
    const bool perVersion = KeepsEachAnswerUnderItsVersion(game);
    std::map<int, std::set<StudentId>> answeredAtOrder;
    if (perVersion)
        for (const SessionQuestionRow& place : places)
            for (const SessionResultRow& result : results.Rows(SessionResultRow::BySessionQuestion, place.Id))
                answeredAtOrder[place.Order].insert(result.Student);
    std::vector<std::vector<PlayQuestion>> versions(1);
    for (const SessionQuestionRow& place : places) {
        const int version = std::clamp(place.Version, 1, kMostVersions);
        if (int(versions.size()) < version)
            versions.resize(version);
        std::vector<PlayQuestion>& group = versions[version - 1];
        const int position = place.Order > 0 ? place.Order : int(group.size()) + 1;
        if (position > kMostPlaces)
            continue;
        if (int(group.size()) < position)
            group.resize(position);
        PlayQuestion& question = group[position - 1];
        question = {};
        question.Id = place.Question;
        question.NotKept = place.Question == kImpromptuQuestionId;
        question.AnswerOrder = IsZeroOrder(place.AnswerOrder) ? u"12345"_qs : place.AnswerOrder.trimmed();
        std::vector<AskedStudent> asked;
        bool unasked = false;
        for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
            const ResponderSlot& slot = game.Slots[keypad - 1];
            if (slot.Student.IsBlank())
                continue;
            if (const auto result =
                    results.Find(SessionResultRow::BySessionQuestionAndStudent, place.Id, slot.Student)) {
                const Response given{question.PlaceOfStored(result->Answer), result->Time};
                // Of a test, what a student gave of a version he left for another is kept beside his keypad.
                if (test && std::clamp(slot.Version, 1, kMostVersions) != version)
                    question.LeftAnswers.push_back({slot.Student, keypad, given});
                else
                    question.Responses[keypad - 1] = given;
                asked.push_back({keypad, slot.Student});
            } else if (perVersion && answeredAtOrder[place.Order].contains(slot.Student)) {
                asked.push_back({keypad, slot.Student});
            } else if (std::clamp(slot.Version, 1, kMostVersions) == version) {
                unasked = true;
            }
        }
        for (const auto& [student, keypad] : leftAt)
            if (const auto result = results.Find(SessionResultRow::BySessionQuestionAndStudent, place.Id, student))
                question.LeftAnswers.push_back(
                    {student, keypad, {question.PlaceOfStored(result->Answer), result->Time}});
        // A board, a poll, a race and a tug of war keep no result for a student at a question closed before he signed
        // in; the others of its version each have one, an omitted answer too. A test keeps one for every student at
        // every place.
        const ActivityKind kind = KindOfSessionType(row->Type);
        if (unasked && !asked.empty() && kind != ActivityKind::Timeline && !signedOnSession)
            question.AskedStudents = std::move(asked);
    }

    if (Board* board = game.AsBoard()) {
        const std::vector<PlayQuestion>& first = versions.front();
        for (size_t p = 0; p < first.size() && p < 25; ++p)
            board->Columns[p / 5].Slots[p % 5].Question = first[p];
    } else {
        Sequence& sequence = *game.AsSequence();
        sequence.Versions.assign(versions.size(), {});
        for (size_t v = 0; v < versions.size(); ++v)
            sequence.Versions[v].Entries = std::move(versions[v]);
    }
    return true;
}

namespace {

/// The question at a session's place: a sequence's by version and order, a board's counted column by column.
const PlayQuestion* PlaceOf(const GameState& game, int version, int order) {
    if (order < 1)
        return nullptr;
    if (const Board* board = game.AsBoard()) {
        if (version != 1 || order > int(board->Columns.size() * 5))
            return nullptr;
        return &board->Columns[size_t(order - 1) / 5].Slots[size_t(order - 1) % 5].Question;
    }
    const Sequence& sequence = *game.AsSequence();
    if (version < 1 || version > int(sequence.Versions.size()))
        return nullptr;
    const std::vector<PlayQuestion>& entries = sequence.Versions[size_t(version - 1)].Entries;
    return order <= int(entries.size()) ? &entries[size_t(order - 1)] : nullptr;
}

}  // namespace

bool SessionHoldsAnotherSitting(const CourseDatabase& course, const GameState& game) {
    if (game.Session.Id.IsBlank())
        return false;
    const std::optional<SessionRow> row = course.TableOf<SessionRow>().Find(game.Session.Id);
    if (!row)
        return false;
    // A session that a game of another kind recorded, as a poll's resumed as a test, is that game's: what this one
    // writes would go in under the other's places and rules. A type that no game of ours records is left to the
    // answers to tell.
    const bool gamesType = SessionTypeOf(KindOfSessionType(row->Type)) == row->Type;
    if (gamesType && row->Type != SessionTypeOf(game.Kind))
        return true;
    GameState stored(game.Kind);
    if (!ReadSession(course, game.Session.Id, stored))
        return false;
    const std::vector<SessionQuestionRow> places =
        course.TableOf<SessionQuestionRow>().Rows(SessionQuestionRow::BySession, game.Session.Id).ToVector();
    for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
        const StudentId student = stored.Slots[keypad - 1].Student;
        if (student.IsBlank())
            continue;
        const auto seat =
            std::ranges::find_if(game.Slots, [student](const ResponderSlot& slot) { return slot.Student == student; });
        for (const SessionQuestionRow& place : places) {
            const PlayQuestion* kept = PlaceOf(stored, place.Version, place.Order);
            if (!kept || kept->ResponseOf(keypad).Answer == 0)
                continue;
            const PlayQuestion* played = PlaceOf(game, place.Version, place.Order);
            if (!played || played->Id != kept->Id)
                return true;
            // One who left a test's keypad is the game's still, with the answers he left.
            if (seat == game.Slots.end() && played->LeftBy(student))
                continue;
            if (seat == game.Slots.end() || played->ResponseOf(int(seat - game.Slots.begin()) + 1).Answer == 0)
                return true;
        }
    }
    return false;
}

void StoreSessionActivity(const CourseDatabase& course, const GameState& game, UserId owner) {
    const Table<ActivityTemplateRow> templates = course.TableOf<ActivityTemplateRow>();
    const QString name = SessionTemplateName(game.Session.Id);
    const int areaAndCourse = game.Options.AreaAndCourse();
    std::optional<ActivityTemplateRow> row = FindTemplateNamed(course, name);
    if (!row) {
        templates.AppendWithNewId({.Name = name,
                                   .Area = areaAndCourse / 1000,
                                   .Course = areaAndCourse % 1000,
                                   .Owner = owner,
                                   .Activity = WriteActivityText(game)},
                                  kDefaultIdRange);
        return;
    }
    row->Activity = WriteActivityText(game);
    templates.Update(*row);
}

void DropSession(const CourseDatabase& course, GameState& game) {
    if (game.Session.Id.IsBlank())
        return;
    const SessionId session = game.Session.Id;
    SavingTogether(course, game, [&] {
        const Table<SessionQuestionRow> places = course.TableOf<SessionQuestionRow>();
        const Table<SessionResultRow> results = course.TableOf<SessionResultRow>();
        std::vector<SessionQuestionRow> placesOfSession;
        for (SessionQuestionRow& place : places.Rows()) {
            if (place.Session == session)
                placesOfSession.push_back(std::move(place));
        }
        std::vector<SessionResultRow> resultsOfSession;
        for (SessionResultRow& result : results.Rows()) {
            if (std::ranges::any_of(placesOfSession, [&result](const SessionQuestionRow& place) {
                    return place.Id == result.SessionQuestion;
                }))
                resultsOfSession.push_back(std::move(result));
        }
        for (const SessionResultRow& result : resultsOfSession)
            results.Delete(result);
        for (const SessionQuestionRow& place : placesOfSession)
            places.Delete(place);
        if (std::optional<ActivityTemplateRow> kept = FindTemplateNamed(course, SessionTemplateName(session)))
            course.TableOf<ActivityTemplateRow>().Delete(*kept);
        course.Attributes().RemoveAll(kSessionsTable, session.Number());
        const Table<SessionRow> sessions = course.TableOf<SessionRow>();
        if (std::optional<SessionRow> row = sessions.Find(session))
            sessions.Delete(*row);
    });
    game.Session.Id = {};
    WriteDebugLog(u"The session's results were kept out of the course"_qs);
}

std::optional<GameState> LoadSessionActivity(const CourseDatabase& course, SessionId session) {
    const std::optional<ActivityTemplateRow> row = FindTemplateNamed(course, SessionTemplateName(session));
    if (!row)
        return std::nullopt;
    return ReadActivityText(row->Activity).Game;
}

void ShowAsPlayed(const CourseDatabase& course, GameState& game) {
    // The played game's value is copied as it was stored, to be read through its accessor like any other.
    if (const std::optional<GameState> played = LoadSessionActivity(course, game.Session.Id))
        game.Options.Set(Opt::AnswerPrefix, played->Options.Get(Opt::AnswerPrefix));
}

bool MayRecordSession(const GameState& game) {
    return !game.Session.Reviewing && game.Options.Device() != PressSource::Keyboard &&
           game.Kind != ActivityKind::TeamBoard;
}

QString CheckSessionTables(const CourseDatabase& course) {
    try {
        for (const QString& name : SessionTables()) {
            const dbf::Table& table = course.OpenTable(name);
            TranslatingErrors([&] {
                for (const dbf::TagDefinition& tag : table.Tags())
                    std::ignore = table.NewCursor(tag.Name).Top();
            });
        }
    } catch (const DatabaseError& error) {
        return MessageOf(error);
    }
    return {};
}

bool SaveSession(const CourseDatabase& course, GameState& game, UserId owner, const QDateTime& now,
                 SessionSaveSwitches switches) {
    // A game at one keyboard has its players' answers to keep once it has given them students of their own, as the
    // tug of war does its sides; one whose players are nobody's has nothing to record.
    const bool nobodysPlayers =
        game.Options.Device() == PressSource::Keyboard &&
        std::ranges::none_of(game.Slots, [](const ResponderSlot& slot) { return !slot.Student.IsBlank(); });
    if (game.Session.Reviewing || switches.SessionsOff || nobodysPlayers)
        return false;
    bool wrote = false;
    bool results = false;
    bool resultsChanged = false;
    bool activity = false;
    SavingTogether(course, game, [&] {
        if (game.Kind != ActivityKind::TeamBoard && (switches.Force || game.Options.Mode() == GameMode::Recording)) {
            resultsChanged = WriteSessionRows(course, game, now);
            wrote = results = true;
        }
        const bool keepsActivity = game.Kind != ActivityKind::TeamBoard && game.Kind != ActivityKind::Timeline &&
                                   game.Kind != ActivityKind::QuickTest;
        if (keepsActivity && !game.Session.Id.IsBlank()) {
            StoreSessionActivity(course, game, owner);
            wrote = activity = true;
        }
    });
    // Said as it was, so that one who reads the log after a lesson knows whether the results were written yet, and that
    // a save that found them all kept already wrote no second session.
    QString said = u"nothing to keep"_qs;
    if (results && resultsChanged)
        said = activity ? u"its results and the game kept under it"_qs : u"its results"_qs;
    else if (results)
        said = activity ? u"the game kept under it; the session held every result already"_qs
                        : u"nothing new: the session held every result already"_qs;
    else if (activity)
        said = u"the game kept under it; its results are written when the game ends"_qs;
    WriteDebugLog(u"FINISHED SAVING SESSION: "_qs + said);
    return wrote;
}
