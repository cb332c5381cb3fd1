#include "game/model/sequence_edits.h"

#include <algorithm>

#include "platform/system/random_source.h"

void SetQuestionCount(QuestionGroup& group, int count) {
    group.Entries.resize(std::max(count, 0));
}

PlayQuestion& QuestionAt(QuestionGroup& group, int n) {
    const size_t place = std::max(n, 1);
    if (group.Entries.size() < place)
        group.Entries.resize(place);
    // The reference holds only until the entries are next resized or inserted into.
    return group.Entries[place - 1];
}

bool AddQuestion(QuestionGroup& group, const PlayQuestion& question, bool allowDuplicates) {
    // Ids alone are compared, so the same question with another answer order still counts as a
    // duplicate.
    if (!allowDuplicates &&
        std::ranges::any_of(group.Entries, [&](const PlayQuestion& entry) { return entry.Id == question.Id; }))
        return false;
    group.Entries.push_back(question);
    return true;
}

void InsertQuestion(QuestionGroup& group, const PlayQuestion& question, int n) {
    // With 3 entries the place is held to 1 to 4, and 4 inserts at the end.
    const size_t place = std::clamp<size_t>(std::max(n, 1), 1, group.Entries.size() + 1);
    group.Entries.insert(group.Entries.begin() + long(place - 1), question);
}

QString RandomAnswerOrder(int count, RandomSource& random) {
    QString order;
    for (int answer = 1; answer <= count; ++answer)
        order += QChar(u'0' + answer);
    random.Shuffle(order);
    return order;
}

void ScrambleVersion(Sequence& sequence, int version, bool questions, bool answers, RandomSource& random,
                     const AnswerPool& pool) {
    QuestionGroup& group = sequence.Version(version);
    // Whole entries move, so a question keeps its answer order and responses at its new place.
    if (questions)
        random.Shuffle(group.Entries);
    if (!answers)
        return;
    for (PlayQuestion& question : group.Entries) {
        if (question.IsBlank())
            continue;
        // Dealt from the answers it shows, so that an order cut to fewer choices keeps its correct one.
        QString order = pool ? pool(question) : question.AnswerOrder;
        // A single answer or none leaves nothing to shuffle, and the question keeps the order it
        // had.
        if (order.size() < 2)
            continue;
        random.Shuffle(order);
        question.AnswerOrder = order;
    }
}

bool PlacesCounted::Counts(int place) const {
    // Once a list is there First is ignored, even when the list is empty: an empty list counts no
    // place.
    if (Listed)
        return std::ranges::find(*Listed, place) != Listed->end();
    return place >= 1 && place <= First;
}

PlacesCounted PlacesCounted::Without(int place, int lastPlace) const {
    if (place < 1 || !Counts(place))
        return *this;
    // A gap cannot be expressed by First, so the result is always a list, and it stops at
    // lastPlace because First may be unbounded. With First = 5, leaving out place 3 with lastPlace
    // 4 gives 1, 2 and 4.
    PlacesCounted without{.First = 0, .Listed = std::vector<int>()};
    for (int counted = 1; counted <= lastPlace; ++counted)
        if (counted != place && Counts(counted))
            without.Listed->push_back(counted);
    return without;
}

int QuestionsGiven(const GameState& game, const PlacesCounted& counted) {
    const Sequence* sequence = game.AsSequence();
    if (!sequence)
        return 0;
    // A question that nobody answered in a test of the class's own pace was omitted by all, not left unasked: a
    // student who left one of three scores two thirds, as the test's own statistics say, not all.
    const bool ownPace = game.Kind == ActivityKind::Timeline || game.Kind == ActivityKind::QuickTest;
    const std::vector<PlayQuestion>& entries = sequence->Versions.front().Entries;
    int given = 0;
    for (int place = 1; place <= int(entries.size()); ++place) {
        const PlayQuestion& question = entries[size_t(place - 1)];
        // The answer test comes last and is waived for a game at the class's own pace; blank and
        // unkept questions stay out in both cases.
        if (counted.Counts(place) && !question.IsBlank() && !question.NotKept && (ownPace || question.WasAnswered()))
            ++given;
    }
    return given;
}

int QuestionsAsked(const GameState& game) {
    const Sequence* sequence = game.AsSequence();
    if (!sequence)
        return 0;
    const std::vector<PlayQuestion>& entries = sequence->Versions.front().Entries;
    const int count = static_cast<int>(entries.size());
    if (game.Kind == ActivityKind::Timeline || game.Kind == ActivityKind::QuickTest)
        return count;
    // The current place is not counted by itself, since it may not have been answered yet. With
    // Current = 3, two places count; an answer at place 5 raises that to 5 in the loop below.
    int asked = std::clamp(sequence->Current - 1, 0, count);
    // Searching from the end finds the last answered place first, and nothing at or below the
    // count so far needs a look.
    for (int n = count; n > asked; --n) {
        if (entries[n - 1].WasAnswered()) {
            asked = n;
            break;
        }
    }
    return asked;
}

double PercentAnswered(const GameState& game, const PlayQuestion& question) {
    int students = 0;
    int answered = 0;
    for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
        // A keypad without a student is left out of both counts, so a stray answer on it cannot
        // push the share above 1.
        if (game.Slots[keypad - 1].Student.IsBlank())
            continue;
        ++students;
        answered += question.ResponseOf(keypad).Answer > 0 ? 1 : 0;
    }
    // A fraction, not a percentage: 1 of 4 students gives 0.25.
    return students == 0 ? 0 : double(answered) / students;
}

int& RankOf(RacePlay& race, int team, int question) {
    const size_t teamIndex = std::max(team, 1) - 1;
    const size_t questionIndex = std::max(question, 1) - 1;
    // Both levels grow on demand and new ranks start at 0. A later call that grows them may move
    // the storage, so the returned reference should not be kept across calls.
    if (race.Ranks.size() <= teamIndex)
        race.Ranks.resize(teamIndex + 1);
    std::vector<int>& ranks = race.Ranks[teamIndex];
    if (ranks.size() <= questionIndex)
        ranks.resize(questionIndex + 1);
    return ranks[questionIndex];
}

namespace {

/// What the stand-in students of a tug of war at one keyboard are numbered from, by side.
constexpr int kLeftStandIns = 1111;
// The two bases lie further apart than the 49 keypads, so the ranges 1112 to 1160 and 2223 to 2271
// never overlap and a number tells its side.
constexpr int kRightStandIns = 2222;

}  // namespace

int KeyboardTugKeypad(StudentId student) {
    const int number = student.Number();
    for (const int from : {kLeftStandIns, kRightStandIns})
        if (number > from && number <= from + kResponderCount)
            return number - from;
    return 0;
}

void AssignTugOfWarResponders(GameState& game, int left, int right) {
    // Making team 2 may move team 1, so both are made before either is held.
    std::ignore = game.TeamNumber(2);
    Team& leftTeam = game.Teams[0];
    Team& rightTeam = game.Teams[1];
    leftTeam.Keypads.clear();
    rightTeam.Keypads.clear();
    constexpr int kTugTeamSize = 25;
    // With 3 on the left and 2 on the right, keypads 1 to 3 go left as 1112 to 1114, and keypads 4
    // and 5 go right as 2226 and 2227. Keypads past 49 are not dealt, since there is no slot for
    // them.
    for (int keypad = 1; keypad <= left + right && keypad <= kResponderCount; ++keypad) {
        const bool onLeft = keypad <= left;
        (onLeft ? leftTeam : rightTeam).AddKeypad(keypad, kTugTeamSize);
        game.Slots[keypad - 1].Student = StudentId(keypad + (onLeft ? kLeftStandIns : kRightStandIns));
    }
    if (auto* tug = std::get_if<TugPlay>(&game.Play)) {
        tug->LeftPlayers = left;
        tug->RightPlayers = right;
    }
}
