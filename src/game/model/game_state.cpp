/*
 * Carries out the game model's lookups and changes: who holds a keypad, which question is current,
 * what has been played, and how a played activity becomes an unplayed one. A state's kind fixes at
 * construction both its content, a board or a sequence, and its play record, and later calls
 * choose their path by asking which of these is held. Places, teams and versions count from 1, so
 * each lookup checks the range and then subtracts 1 to reach the vector or array.
 */
#include "game/model/game_state.h"

#include <algorithm>

bool Team::AddKeypad(int keypad, int capacity) {
    // Tested before the capacity, so a full team still accepts a keypad it has: with 4 and 7 held
    // and a capacity of 2, adding 7 gives true and adding 9 gives false.
    if (HasKeypad(keypad))
        return true;
    if (int(Keypads.size()) >= capacity)
        return false;
    Keypads.push_back(keypad);
    return true;
}

void Team::RemoveKeypad(int keypad) {
    std::erase(Keypads, keypad);
}

bool Team::HasKeypad(int keypad) const {
    return std::ranges::find(Keypads, keypad) != Keypads.end();
}

int Board::CategoryCount() const {
    int count = 0;
    // Stops at the first unfilled column, so with columns 1, 2 and 4 in use the count is 2.
    while (count < int(Columns.size()) && Columns[count].IsFilled())
        ++count;
    return count;
}

BoardSlot* Board::Current() {
    if (Column < 1 || Column > 5 || Row < 1 || Row > 5)
        return nullptr;
    return &Columns[Column - 1].Slots[Row - 1];
}

const BoardSlot* Board::Current() const {
    return const_cast<Board*>(this)->Current();
}

QuestionGroup& Sequence::Version(int v) {
    // Raised to 1 before it becomes unsigned, since a negative number would turn into a huge size
    // for the resize. Growing the list may move the versions, which ends references from earlier
    // calls.
    const size_t index = std::max(v, 1);
    if (Versions.size() < index)
        Versions.resize(index);
    return Versions[index - 1];
}

void Sequence::ForgetAnswersAt(int place) {
    for (QuestionGroup& version : Versions) {
        // A version too short to have this place is passed over, and the others are still reset.
        if (place < 1 || place > static_cast<int>(version.Entries.size()))
            continue;
        PlayQuestion& unasked = version.Entries[place - 1];
        unasked.Responses = {};
        unasked.Status = PanelStatus::QuestionAlone();
    }
}

bool Sequence::AnswerShownAt(int place) const {
    return std::ranges::any_of(Versions, [place](const QuestionGroup& version) {
        return place >= 1 && place <= static_cast<int>(version.Entries.size()) &&
               version.Entries[place - 1].Status == PanelStatus::CorrectMarked();
    });
}

bool Sequence::PlayedAt(int place) const {
    return AnswerShownAt(place) || std::ranges::any_of(Versions, [place](const QuestionGroup& version) {
               return place >= 1 && place <= static_cast<int>(version.Entries.size()) &&
                      version.Entries[place - 1].WasAnswered();
           });
}

namespace {

Board MakeBoard() {
    return {};
}

PlayState MakePlay(ActivityKind kind) {
    switch (kind) {
        case ActivityKind::TeamBoard: return TeamBoardPlay{};
        case ActivityKind::GradedBoard: return GradedBoardPlay{};
        case ActivityKind::Poll: return PollPlay{};
        case ActivityKind::Timeline:
        case ActivityKind::QuickTest: return TimelinePlay{};
        case ActivityKind::Race: return RacePlay{};
        case ActivityKind::Tug: return TugPlay{};
    }
    // Reached only by a value outside the listed kinds.
    return PollPlay{};
}

}  // namespace

GameState::GameState(ActivityKind kind) : Kind(kind), Play(MakePlay(kind)) {
    if (IsBoard(kind))
        Content = MakeBoard();
    else
        Content = Sequence{};
}

PlayQuestion* GameState::Current() {
    if (Board* board = AsBoard()) {
        BoardSlot* slot = board->Current();
        return slot ? &slot->Question : nullptr;
    }
    // Content that is no board must be a sequence, so the pointer needs no test. At least one
    // version must exist for `front()`, and the first version's length alone bounds the place.
    Sequence& sequence = *AsSequence();
    QuestionGroup& first = sequence.Versions.front();
    if (sequence.Current < 1 || sequence.Current > int(first.Entries.size()))
        return nullptr;
    return &first.Entries[sequence.Current - 1];
}

const PlayQuestion* GameState::Current() const {
    return const_cast<GameState*>(this)->Current();
}

std::vector<const PlayQuestion*> GameState::AllQuestions() const {
    // The pointers lead into this state's own content and hold only until its questions are moved
    // or replaced.
    std::vector<const PlayQuestion*> all;
    if (const Board* board = AsBoard()) {
        for (const Category& column : board->Columns) {
            for (const BoardSlot& slot : column.Slots)
                all.push_back(&slot.Question);
        }
        return all;
    }
    for (const QuestionGroup& version : AsSequence()->Versions) {
        for (const PlayQuestion& question : version.Entries)
            all.push_back(&question);
    }
    return all;
}

int GameState::TeamOfKeypad(int keypad) const {
    for (size_t team = 0; team < Teams.size(); ++team) {
        if (Teams[team].HasKeypad(keypad))
            return int(team) + 1;
    }
    return 0;
}

DisplayLabelStyle GameState::ShownAnswerLabels() const {
    if (Kind == ActivityKind::Tug && Options.Device() == PressSource::Keyboard)
        return DisplayLabelStyle::Number;
    return Options.AnswerLabels();
}

int GameState::LastAsked() const {
    if (const auto* race = std::get_if<RacePlay>(&Play))
        return race->Asked;
    if (const auto* tug = std::get_if<TugPlay>(&Play))
        return tug->Asked;
    return 0;
}

Team* GameState::TeamNumber(int n) {
    // Checked before the resize, so a number past the limit adds no teams.
    if (n < 1 || n > MaxTeams(Kind))
        return nullptr;
    if (int(Teams.size()) < n)
        Teams.resize(n);
    return &Teams[n - 1];
}

GameState BeforePlay(const GameState& played) {
    GameState fresh(played.Kind);
    fresh.Options = played.Options;
    // Must follow the copying of the options, which would otherwise bring the played mode back.
    fresh.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Preparing)));
    // Where play stood, as the game writes it while it runs; the set-up and the game's start give them again.
    for (const Opt kept : {Opt::RemoteLock, Opt::GameLock, Opt::SecondsLeft})
        fresh.Options.Set(kept, OptionValue::Integer(0));
    fresh.Session.Name = played.Session.Name;
    fresh.Session.Guid = played.Session.Guid;
    const auto unasked = [](const PlayQuestion& question) {
        PlayQuestion copy = question.Copy();
        copy.Status = PanelStatus::QuestionAlone();
        copy.AnswersShown = 0;
        copy.Asked = false;
        copy.Times = {};
        return copy;
    };
    if (const Board* board = played.AsBoard()) {
        Board& columns = *fresh.AsBoard();
        for (size_t c = 0; c < board->Columns.size(); ++c) {
            const Category& from = board->Columns[c];
            Category& to = columns.Columns[c];
            to.Title = from.Title;
            to.Topic = from.Topic;
            // The slot's status and team results are left out, and so start again at their
            // defaults.
            for (size_t r = 0; r < from.Slots.size(); ++r)
                to.Slots[r] = {.Question = unasked(from.Slots[r].Question), .Bonus = from.Slots[r].Bonus};
        }
    } else if (const Sequence* sequence = played.AsSequence()) {
        Sequence& versions = *fresh.AsSequence();
        // A new sequence already holds one empty version; left in place, it would come first and
        // two copied versions would make three.
        versions.Versions.clear();
        for (const QuestionGroup& version : sequence->Versions) {
            QuestionGroup& group = versions.Versions.emplace_back();
            for (const PlayQuestion& question : version.Entries)
                group.Entries.push_back(unasked(question));
        }
        // Keeps the one version that `Current` relies on, even when the played sequence had none.
        if (versions.Versions.empty())
            versions.Versions.resize(1);
    }
    return fresh;
}
