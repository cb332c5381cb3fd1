#include "game/storage/session_results.h"

#include <map>
#include <set>
#include <utility>

#include "database/quick_test_set.h"
#include "game/model/asked_students.h"
#include "game/storage/classroom_queries.h"
#include "game/storage/session_store.h"

namespace {

constexpr int kUnscored = 10;

void Count(ResultCounts& counts, int response, int correct) {
    if (response == 0)
        ++counts.Omitted;
    else if (response == correct)
        ++counts.Correct;
    else
        ++counts.Incorrect;
}

/// The place of version `version` that stands for place `place` of version 1; null when it holds none.
const PlayQuestion* CounterpartOf(const Sequence& sequence, int version, int place, const PlaceScoring& scoring) {
    const std::vector<PlayQuestion>& first = sequence.Versions.front().Entries;
    if (version < 1 || version > int(sequence.Versions.size()))
        return nullptr;
    const std::vector<PlayQuestion>& own = sequence.Versions[size_t(version - 1)].Entries;
    const PlayQuestion& asked = first[size_t(place - 1)];
    if (version == 1 || asked.IsBlank() || asked.NotKept || scoring.KeyedByPlace(asked))
        return place <= int(own.size()) ? &own[size_t(place - 1)] : nullptr;
    auto earlier = std::count_if(first.begin(), first.begin() + (place - 1),
                                 [&](const PlayQuestion& entry) { return entry.Id == asked.Id; });
    for (const PlayQuestion& entry : own) {
        if (entry.Id == asked.Id && earlier-- == 0)
            return &entry;
    }
    return nullptr;
}

}  // namespace

int CorrectPlace(const QuestionBank& bank, const PlayQuestion& question) {
    if (question.IsBlank() || question.NotKept)
        return kUnscored;
    const std::optional<Question> stored = bank.Find(question.Id);
    const std::optional<int> place = stored ? stored->CorrectPosition(question.AnswerOrder) : std::nullopt;
    return place.value_or(kUnscored);
}

ResultCounts CountQuestionResults(const GameState& game, const PlayQuestion& question, const QuestionBank& bank) {
    const int correct = CorrectPlace(bank, question);
    ResultCounts counts;
    for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
        const ResponderSlot& slot = game.Slots[keypad - 1];
        if (!QuestionAsked(game, question, keypad))
            continue;
        const int response = question.ResponseOf(keypad).Answer;
        if (response == 0 && slot.LastQuestion != 0)
            continue;
        Count(counts, response, correct);
    }
    return counts;
}

ResultCounts CountPlaceResults(const GameState& game, int place, const PlaceScoring& scoring) {
    ResultCounts counts;
    const Sequence* sequence = game.AsSequence();
    if (!sequence || sequence->Versions.empty() || place < 1 || place > int(sequence->Versions.front().Entries.size()))
        return counts;
    // Of a problem that was not kept the right answer is no longer known.
    if (sequence->Versions.front().Entries[size_t(place - 1)].NotKept)
        return counts;
    // Each student at his own version's place: the one who holds the keypad, and the one signed out from it, whose
    // version may be another than the newcomer's. A poll, a race and a tug of war ask everyone version 1's questions; a
    // session read back for review, a test's too, keeps each student's answers under the version stored for his keypad.
    const bool poll = AsksTheClassVersionOne(game) && !game.Session.Reviewing;
    // A student of a test who chose another version midway is one student still: he counts by his own version's place,
    // and only where that holds no answer of his by what he answered here before under the one he left.
    std::set<StudentId> counted;
    std::map<StudentId, int> omitted;  // each student whose own place holds no answer yet, with its correct place
    for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
        const ResponderSlot& slot = game.Slots[keypad - 1];
        const std::pair<StudentId, int> students[] = {{slot.Student, slot.Version},
                                                      {slot.SignedOut, slot.SignedOutVersion}};
        for (const auto& [student, version] : students) {
            if (student.IsBlank())
                continue;
            const int asked = game.Session.Reviewing ? std::max(version, 1) : VersionAsked(game, version);
            // A game that keeps each answer under the version it was given to reads it where it stands, place by place.
            const PlayQuestion* own = KeepsEachAnswerUnderItsVersion(game)
                                          ? PlaceAnsweredAt(game, place, keypad)
                                          : CounterpartOf(*sequence, asked, place, scoring);
            if (!own || AnswererAt(game, *own, keypad) != student)
                continue;
            const int response = own->ResponseOf(keypad).Answer;
            if (response == 0 && slot.LastQuestion != 0)
                continue;
            counted.insert(student);
            if (!poll && response == 0)
                omitted.emplace(student, scoring.CorrectPlace(*own));
            else
                Count(counts, response, scoring.CorrectPlace(*own));
        }
    }
    // Each student who left a test's keypad, at his own version's place, as he left it, once; an answer that names
    // nobody counts for nobody, as it did on the keypad.
    for (int version = 1; !poll && version <= int(sequence->Versions.size()); ++version) {
        const PlayQuestion* own = CounterpartOf(*sequence, version, place, scoring);
        if (!own)
            continue;
        for (const LeftAnswer& left : own->LeftAnswers) {
            if (left.Student.IsBlank())
                continue;
            const auto pending = omitted.find(left.Student);
            if (left.Given.Answer != 0 && pending != omitted.end()) {
                omitted.erase(pending);
                Count(counts, left.Given.Answer, scoring.CorrectPlace(*own));
            } else if (counted.insert(left.Student).second) {
                if (left.Given.Answer == 0)
                    omitted.emplace(left.Student, scoring.CorrectPlace(*own));
                else
                    Count(counts, left.Given.Answer, scoring.CorrectPlace(*own));
            }
        }
    }
    for (const auto& [student, correct] : omitted)
        Count(counts, 0, correct);
    return counts;
}

ResultCounts CountPlaceResults(const CourseDatabase& course, const GameState& game, int place) {
    return CountPlaceResults(
        game, place,
        {.CorrectPlace = [&course](const PlayQuestion& question) { return CorrectPlace(course.Bank(), question); },
         .KeyedByPlace =
             [&course](const PlayQuestion& question) { return QuickTestPosition(course, question.Id).has_value(); }});
}

ResultCounts CountStudentResults(const CourseDatabase& course, const GameState& game, int keypad,
                                 const PlacesCounted& counted) {
    ResultCounts counts;
    if (keypad < 1 || keypad > kResponderCount)
        return counts;
    GameState stored(ActivityKind::Poll);
    if (!ReadSession(course, game.Session.Id, stored))
        return counts;
    // Where each answer stands under the version it was given to, the place of each is read there.
    const bool perVersion = KeepsEachAnswerUnderItsVersion(stored);
    const StudentId student = stored.Slots[keypad - 1].Student;
    // A student of a test who chose another version midway has results under both: he is scored by the one his keypad
    // holds, as the session is read back, and not by the first that holds any result of his.
    const bool test = game.Kind == ActivityKind::Timeline || game.Kind == ActivityKind::QuickTest;
    const int version = std::clamp(
        test ? stored.Slots[keypad - 1].Version : StudentSessionVersion(course, game.Session.Id, student), 1, 4);
    const std::vector<PlayQuestion>& group = stored.AsSequence()->Version(version).Entries;

    // A game to be resumed has only part of its questions behind it.
    std::vector<int> positions;
    for (size_t n = 0; n < group.size(); ++n) {
        const bool answered = group[n].WasAnswered() || (perVersion && stored.AsSequence()->PlayedAt(int(n) + 1));
        if (counted.Counts(int(n) + 1) && (game.Options.Mode() != GameMode::InPlay || answered))
            positions.push_back(int(n));
    }
    for (const int n : positions) {
        const PlayQuestion* question = &group[n];
        if (perVersion)
            if (const PlayQuestion* answered = PlaceAnsweredAt(stored, n + 1, keypad))
                question = answered;
        if (question->QuestionOrder > 0 && question->QuestionOrder <= int(group.size()))
            question = &group[question->QuestionOrder - 1];
        const std::optional<Question> text = course.Bank().Find(question->Id);
        const int correct = CorrectPlace(course.Bank(), *question);
        if ((text && text->IsFreeResponse()) || correct == kUnscored || !question->Asks(keypad))
            continue;
        Count(counts, question->ResponseOf(keypad).Answer, correct);
    }
    return counts;
}
