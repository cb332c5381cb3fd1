#include "game/model/asked_students.h"

#include <algorithm>

namespace {

bool IsKeypad(int keypad) {
    return keypad >= 1 && keypad <= kResponderCount;
}

/// Whether the question's list names whom it would ask without one: those in the game, and nobody signed out since.
bool SaysNothing(const GameState& game, const PlayQuestion& question) {
    if (question.AskedStudents.empty())
        return false;
    PlayQuestion unlisted = question;
    unlisted.AskedStudents.clear();
    for (int keypad = 1; keypad <= kResponderCount; ++keypad)
        if (AnswererAt(game, question, keypad) != AnswererAt(game, unlisted, keypad))
            return false;
    return true;
}

/// Whether place `place` (from 1) of a sequence has been asked and is done with: a student who comes now was never
/// asked it. A race and a tug of war go in order, a question at a time; a poll marks the places it opened, in its first
/// version, and may come back to one. The place on show is done with once its answer is marked.
bool IsClosedPlace(const GameState& game, const Sequence& sequence, int place) {
    const auto marked = [&] {
        return std::ranges::any_of(sequence.Versions, [place](const QuestionGroup& group) {
            return place <= int(group.Entries.size()) &&
                   group.Entries[size_t(place - 1)].Status == PanelStatus::CorrectMarked();
        });
    };
    switch (game.Kind) {
        case ActivityKind::Poll: {
            const std::vector<PlayQuestion>& first = sequence.Versions.front().Entries;
            return place <= int(first.size()) && first[size_t(place - 1)].Asked &&
                   (place != sequence.Current || marked());
        }
        case ActivityKind::Race: return place < sequence.Current || (place == sequence.Current && marked());
        case ActivityKind::Tug: {
            const auto* tug = std::get_if<TugPlay>(&game.Play);
            return place < sequence.Current ||
                   (place == sequence.Current && (marked() || (tug && tug->Closed >= place)));
        }
        default: return false;
    }
}

/// Calls `each` with every question of the game, to read or to change as `State` is const or not, and whether it is
/// closed to answers.
template <class State, class Each>
void EachQuestion(State& game, Each each) {
    if (auto* board = game.AsBoard()) {
        for (auto& column : board->Columns)
            for (auto& slot : column.Slots)
                each(slot.Question, slot.Status != 0);
        return;
    }
    auto* sequence = game.AsSequence();
    if (!sequence || sequence->Versions.empty())
        return;
    for (auto& group : sequence->Versions)
        for (int place = 1; place <= int(group.Entries.size()); ++place)
            each(group.Entries[size_t(place - 1)], IsClosedPlace(game, *sequence, place));
}

/// Whom the question asks now, each at his keypad.
std::vector<AskedStudent> WhomItAsks(const GameState& game, const PlayQuestion& question) {
    std::vector<AskedStudent> asked;
    for (int keypad = 1; keypad <= kResponderCount; ++keypad)
        if (const StudentId student = AnswererAt(game, question, keypad); !student.IsBlank())
            asked.push_back({keypad, student});
    return asked;
}

/// The team of the student whom the question asked at `keypad`: his own now, or the one he left as he was signed out.
int TeamOfTheAsked(const GameState& game, const PlayQuestion& question, int keypad) {
    const StudentId asked = AnswererAt(game, question, keypad);
    const ResponderSlot& slot = game.Slots[keypad - 1];
    if (asked.IsBlank())
        return 0;
    if (asked == slot.Student)
        return game.TeamOfKeypad(keypad);
    return asked == slot.SignedOut ? slot.SignedOutTeam : 0;
}

/// Whether the game is a test, taken at each student's own pace: it asks every place of his version of whoever takes
/// it.
bool IsTest(const GameState& game) {
    return game.Kind == ActivityKind::Timeline || game.Kind == ActivityKind::QuickTest;
}

/// The questions of version `version` as a test plays it: a version it lacks, or one without questions, is played as
/// the first.
std::vector<PlayQuestion>* TestVersion(GameState& game, int version) {
    Sequence* sequence = game.AsSequence();
    if (!sequence || sequence->Versions.empty())
        return nullptr;
    if (version < 1 || version > int(sequence->Versions.size()) ||
        sequence->Versions[size_t(version - 1)].Entries.empty())
        version = 1;
    return &sequence->Versions[size_t(version - 1)].Entries;
}

bool NamesKeypad(const PlayQuestion& question, int keypad) {
    return std::ranges::find(question.AskedStudents, keypad, &AskedStudent::Keypad) != question.AskedStudents.end();
}

/// Calls `each` with every place of every version of a test.
template <class Each>
void EachTestPlace(GameState& game, Each each) {
    if (Sequence* sequence = game.AsSequence())
        for (QuestionGroup& group : sequence->Versions)
            for (PlayQuestion& question : group.Entries)
                each(question);
}

/// The student signed out from `keypad` of a test, and nobody holding it now, leaves it to start afresh for whoever
/// takes it next: once he had answered any place of his version he keeps every place of it as his own, each he left
/// unanswered an omission of his; one who never answered was never at the test, as one checked in by mistake and out
/// again. What he answered of another version, which he took before at this sign-in, and an answer that the keypad held
/// for another student (a place's list of whom it asked, from an older file) are kept for whoever gave them; one that a
/// file kept on the keypad for nobody it names stays as it was, nobody's.
void SetTheTestAside(GameState& game, int keypad) {
    const ResponderSlot& slot = game.Slots[keypad - 1];
    const StudentId leaver = slot.SignedOut;
    std::vector<PlayQuestion>* own = TestVersion(game, slot.SignedOutVersion);
    const auto givenBy = [&](const PlayQuestion& question) {
        return question.ResponseOf(keypad).Answer > 0 ? AnswererAt(game, question, keypad) : StudentId();
    };
    const bool answered = !leaver.IsBlank() && own && std::ranges::any_of(*own, [&](const PlayQuestion& question) {
        return givenBy(question) == leaver;
    });
    std::vector<std::pair<PlayQuestion*, LeftAnswer>> kept;
    EachTestPlace(game, [&](PlayQuestion& question) {
        const bool ownPlace = own && &question >= own->data() && &question < own->data() + own->size();
        const StudentId giver = givenBy(question);
        if (question.ResponseOf(keypad).Answer > 0)
            kept.emplace_back(&question, LeftAnswer{giver, keypad, question.ResponseOf(keypad)});
        if (ownPlace && answered && !question.IsBlank() && giver != leaver)
            kept.emplace_back(&question, LeftAnswer{leaver, keypad, {}});
    });
    for (auto& [question, left] : kept)
        question->LeftAnswers.push_back(left);
    EachTestPlace(game, [&](PlayQuestion& question) {
        question.Responses[size_t(keypad - 1)] = {};
        std::erase_if(question.AskedStudents, [keypad](const AskedStudent& asked) { return asked.Keypad == keypad; });
    });
}

/// A student who comes to `keypad` of a test takes back what he set aside on the places of the version he takes now,
/// as he left them; the other version's stay his where they are.
void TakeBackTheTest(GameState& game, int keypad, StudentId student, int version) {
    std::vector<PlayQuestion>* places = TestVersion(game, version);
    if (!places)
        return;
    for (PlayQuestion& question : *places) {
        const auto left = std::ranges::find(question.LeftAnswers, student, &LeftAnswer::Student);
        if (left == question.LeftAnswers.end())
            continue;
        question.Responses[size_t(keypad - 1)] = left->Given;
        question.LeftAnswers.erase(left);
    }
}

/// A student who comes to the game is asked from now on every question still open to answers that keeps a list: one
/// that names his keypad keeps the answer there for the student who gave it.
void AskFromNow(GameState& game, int keypad, StudentId student) {
    EachQuestion(game, [&](PlayQuestion& question, bool closed) {
        if (!closed && !question.AskedStudents.empty() && !NamesKeypad(question, keypad) &&
            question.ResponseOf(keypad).Answer <= 0)
            question.AskedStudents.push_back({keypad, student});
    });
}

}  // namespace

std::vector<int> KeypadsInTheGame(const GameState& game) {
    std::vector<int> keypads;
    for (int keypad = 1; keypad <= kResponderCount; ++keypad)
        if (!game.Slots[keypad - 1].Student.IsBlank())
            keypads.push_back(keypad);
    return keypads;
}

bool AsksTheClassVersionOne(const GameState& game) {
    return game.Kind == ActivityKind::Poll || game.Kind == ActivityKind::Race || game.Kind == ActivityKind::Tug;
}

int VersionAsked(const GameState& game, int version) {
    version = std::max(version, 1);
    if (AsksTheClassVersionOne(game))
        return 1;
    const Sequence* sequence = game.AsSequence();
    if (IsTest(game) && sequence &&
        (version > int(sequence->Versions.size()) || sequence->Versions[size_t(version - 1)].Entries.empty()))
        return 1;
    return version;
}

bool KeepsEachAnswerUnderItsVersion(const GameState& game) {
    return game.Session.PlayedAs.value_or(game.Kind) == ActivityKind::Tug;
}

int VersionAnsweredAt(const GameState& game, int place, int keypad) {
    const Sequence* sequence = game.AsSequence();
    if (!sequence || !IsKeypad(keypad) || place < 1 || !KeepsEachAnswerUnderItsVersion(game))
        return 1;
    for (int version = 1; version <= int(sequence->Versions.size()); ++version) {
        const std::vector<PlayQuestion>& entries = sequence->Versions[size_t(version - 1)].Entries;
        if (place <= int(entries.size()) && entries[size_t(place - 1)].ResponseOf(keypad).Answer > 0)
            return version;
    }
    return 1;
}

const PlayQuestion* PlaceAnsweredAt(const GameState& game, int place, int keypad) {
    const Sequence* sequence = game.AsSequence();
    const int version = VersionAnsweredAt(game, place, keypad);
    if (!sequence || place < 1 || version > int(sequence->Versions.size()))
        return nullptr;
    const std::vector<PlayQuestion>& entries = sequence->Versions[size_t(version - 1)].Entries;
    return place <= int(entries.size()) ? &entries[size_t(place - 1)] : nullptr;
}

bool QuestionAsked(const GameState& game, const PlayQuestion& question, int keypad) {
    return !AnswererAt(game, question, keypad).IsBlank();
}

StudentId AnswererAt(const GameState& game, const PlayQuestion& question, int keypad) {
    if (!IsKeypad(keypad))
        return {};
    const ResponderSlot& slot = game.Slots[keypad - 1];
    if (question.AskedStudents.empty()) {
        if (!slot.Student.IsBlank())
            return slot.Student;
        // One signed out since keeps what he answered: at a question still open as he left, or at a game's place
        // that keeps no list.
        return question.ResponseOf(keypad).Answer > 0 ? slot.SignedOut : StudentId();
    }
    const auto asked = std::ranges::find(question.AskedStudents, keypad, &AskedStudent::Keypad);
    if (asked == question.AskedStudents.end())
        return {};
    if (!asked->Student.IsBlank())
        return asked->Student;
    // Counted only where the answer is somebody's: a keypad the list names that nobody held has nobody to keep it for.
    return slot.Student.IsBlank() ? slot.SignedOut : slot.Student;
}

std::vector<int> TeamKeypadsAsked(const GameState& game, const PlayQuestion& question, int team) {
    std::vector<int> keypads;
    if (team < 1 || team > int(game.Teams.size()))
        return keypads;
    for (const int keypad : game.Teams[size_t(team - 1)].Keypads)
        if (IsKeypad(keypad) && TeamOfTheAsked(game, question, keypad) == team)
            keypads.push_back(keypad);
    for (int keypad = 1; keypad <= kResponderCount; ++keypad)
        if (std::ranges::find(keypads, keypad) == keypads.end() && TeamOfTheAsked(game, question, keypad) == team &&
            AnswererAt(game, question, keypad) != game.Slots[keypad - 1].Student)
            keypads.push_back(keypad);
    return keypads;
}

bool HasUnlistedClosedQuestions(const GameState& game) {
    bool any = false;
    EachQuestion(game, [&](const PlayQuestion& question, bool closed) {
        any = any || (closed && !question.IsBlank() && question.AskedStudents.empty());
    });
    return any;
}

void ListWhoClosedQuestionsAsked(GameState& game) {
    // Whom each asks now, without a list: those in the game, and one signed out since who answered it. Worked out for
    // every question before any is given its list, which changes nothing of the others.
    std::vector<std::pair<PlayQuestion*, std::vector<AskedStudent>>> lists;
    EachQuestion(game, [&](PlayQuestion& question, bool closed) {
        if (closed && !question.IsBlank() && question.AskedStudents.empty())
            lists.emplace_back(&question, WhomItAsks(game, question));
    });
    for (auto& [question, asked] : lists)
        question->AskedStudents = std::move(asked);
}

/// The student at `keypad` of a test chooses version `version` in place of his own: what he answered of the one he
/// leaves stays his, set aside as a leaver's is, and he takes back what he left of the one he chooses, on which he
/// starts afresh. The one signed out from the keypad before him stays so.
void ChangeTestVersion(GameState& game, int keypad, int version) {
    ResponderSlot& slot = game.Slots[keypad - 1];
    const ResponderSlot before = slot;
    slot.SignedOut = slot.Student;
    slot.SignedOutVersion = slot.Version;
    slot.Student = {};
    SetTheTestAside(game, keypad);
    slot = before;
    slot.Version = version;
    if (auto* test = std::get_if<TimelinePlay>(&game.Play))
        test->Students[keypad - 1] = {};
    TakeBackTheTest(game, keypad, slot.Student, version);
}

void SeatAtKeypad(GameState& game, int keypad, StudentId student, int version) {
    if (!IsKeypad(keypad))
        return;
    if (game.Slots[keypad - 1].Student == student) {
        if (!student.IsBlank() && IsTest(game) && game.Slots[keypad - 1].Version != version)
            ChangeTestVersion(game, keypad, version);
        return;
    }
    ListWhoClosedQuestionsAsked(game);
    ResponderSlot& slot = game.Slots[keypad - 1];
    if (!slot.Student.IsBlank()) {
        slot.SignedOut = slot.Student;
        slot.SignedOutTeam = game.TeamOfKeypad(keypad);
        slot.SignedOutVersion = slot.Version;
        slot.Student = {};
        if (IsTest(game))
            SetTheTestAside(game, keypad);
    }
    if (student.IsBlank())
        return;
    if (student == slot.SignedOut) {
        slot.SignedOut = {};
        slot.SignedOutTeam = 0;
        slot.SignedOutVersion = 1;
    } else {
        // What the keypad still holds was given before him: by the one signed out from it, or, in a game kept by an
        // older build, by a student the file no longer names. A test sets it aside, as it does for one who leaves, and
        // he starts it afresh, on none of the other's questions or flags.
        if (IsTest(game)) {
            SetTheTestAside(game, keypad);
            if (auto* test = std::get_if<TimelinePlay>(&game.Play))
                test->Students[keypad - 1] = {};
        }
        // In the other games an answer left at a question still open stays whose it was: the question keeps whom it
        // asked, and not the newcomer there. The one signed out stays named as such, for the team and the version his
        // answers count for.
        std::vector<std::pair<PlayQuestion*, std::vector<AskedStudent>>> lists;
        EachQuestion(game, [&](PlayQuestion& question, bool) {
            if (question.AskedStudents.empty() && question.ResponseOf(keypad).Answer > 0)
                lists.emplace_back(&question, WhomItAsks(game, question));
        });
        for (auto& [question, asked] : lists)
            question->AskedStudents = std::move(asked);
    }
    slot.Student = student;
    slot.Version = version;
    if (IsTest(game))
        TakeBackTheTest(game, keypad, student, version);
    AskFromNow(game, keypad, student);
}

bool HasListsThatSayNothing(const GameState& game) {
    const Board* board = game.AsBoard();
    return board && std::ranges::any_of(board->Columns, [&](const Category& column) {
               return std::ranges::any_of(column.Slots,
                                          [&](const BoardSlot& slot) { return SaysNothing(game, slot.Question); });
           });
}

void DropListsThatSayNothing(GameState& game) {
    Board* board = game.AsBoard();
    if (!board)
        return;
    for (Category& column : board->Columns)
        for (BoardSlot& slot : column.Slots)
            if (SaysNothing(game, slot.Question))
                slot.Question.AskedStudents.clear();
}
