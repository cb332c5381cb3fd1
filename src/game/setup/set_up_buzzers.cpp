// The Team Buzzers page: the keys that the teams of a team board buzz in with at one keyboard.

#include <array>

#include "common/debug_log.h"
#include "game/model/game.h"
#include "game/setup/set_up_state.h"
#include "responders/virtual_keys.h"

namespace {

constexpr int kSpace = 32;

/// The keys that the board acts on itself at the keyboard: the arrows, with which the teacher moves on and ends a
/// question, and Delete, its clear key. As a buzzer, one would buzz for a team when the teacher pressed it.
bool IsBoardKey(int virtualKey) {
    return (virtualKey >= 37 && virtualKey <= 40) || virtualKey == 46;
}

/// Student Mode's keys for one to five teams, spread out so that neighbours do not share a corner of the keyboard.
constexpr std::array<std::array<char, 5>, 5> kStudentKeys{{
    {' '},
    {'Q', 'P'},
    {'Q', 'B', 'P'},
    {'Q', 'C', 'M', 'P'},
    {'Q', 'C', 'B', 'M', 'P'},
}};

}  // namespace

int SetUpState::ModeKey(BuzzerMode mode, int teams, int team) {
    return mode == BuzzerMode::Teacher
               ? '0' + team % 10
               : int(kStudentKeys.at(static_cast<size_t>(teams - 1)).at(static_cast<size_t>(team - 1)));
}

QString BuzzerKeyName(int virtualKey) {
    // Of the keyboard's named keys, those that may buzz.
    const bool named = virtualKey == kSpace || (virtualKey >= 'A' && virtualKey <= 'Z') ||
                       (virtualKey >= 112 && virtualKey <= 135) || (virtualKey >= 33 && virtualKey <= 40) ||
                       virtualKey == 45 || virtualKey == 46;
    return named ? VirtualKeyName(virtualKey) : QString();
}

PressResult SetUpState::SetBuzzerMode(BuzzerMode mode) {
    if (mode == BuzzerMode::Student && !OffersStudentMode())
        return PressResult::Refused(u"Student Mode has buzzers for up to five teams"_qs);
    const auto keyOf = [this, mode](int t) { return ModeKey(mode, teamCount_, t); };
    bool same = mode == buzzerMode_;
    for (int t = 1; t <= teamCount_ && same; ++t)
        same = BuzzerKey(t) == keyOf(t);
    if (same)
        return PressResult::Refused(mode == BuzzerMode::Student ? u"Student Mode is chosen already"_qs
                                                                : u"Teacher Mode is chosen already"_qs);
    WriteBuzzerKeys(mode);
    return PressResult::Acted();
}

void SetUpState::WriteBuzzerKeys(BuzzerMode mode) {
    if (mode == BuzzerMode::Student && !OffersStudentMode())
        mode = BuzzerMode::Teacher;
    const auto keyOf = [this, mode](int t) { return ModeKey(mode, teamCount_, t); };
    buzzerMode_ = mode;
    // The keys chosen go to the log, as the page's radio buttons take them a moment after their mnemonic.
    QStringList keys;
    {
        GameEdit edit = game_.Edit(GamePart::Teams);
        for (int t = 1; t <= teamCount_; ++t) {
            Team* team = edit->TeamNumber(t);
            team->BuzzerKey = keyOf(t);
            const QString name = BuzzerKeyName(team->BuzzerKey);
            keys << (name.isEmpty() ? QString(QChar(team->BuzzerKey)) : name);
        }
    }
    WriteDebugLog(u"Set-up buzzers: %1, %2"_qs.arg(
        mode == BuzzerMode::Student ? u"Student Mode"_qs : u"Teacher Mode"_qs, keys.join(u' ')));
    emit Changed();
}

int SetUpState::BuzzerKey(int team) const {
    const std::vector<Team>& teams = game_.State().Teams;
    return team >= 1 && team <= int(teams.size()) ? teams.at(team - 1).BuzzerKey : 0;
}

PressResult SetUpState::SetBuzzerKey(int team, int virtualKey) {
    if (team < 1 || team > teamCount_)
        return PressResult::Refused(u"team %1 does not play"_qs.arg(team));
    if (IsBoardKey(virtualKey))
        return PressResult::Refused(u"the arrows and Delete are the teacher's keys on the board"_qs);
    if (BuzzerKeyName(virtualKey).isEmpty())
        return PressResult::Refused(u"a buzzer is a letter, Space, a function key or another named key"_qs);
    if (BuzzerKey(team) == virtualKey)
        return PressResult::Refused(u"team %1 buzzes with that key already"_qs.arg(team));
    game_.Edit(GamePart::Teams)->TeamNumber(team)->BuzzerKey = virtualKey;
    WriteDebugLog(u"Set-up buzzers: team %1 buzzes with %2"_qs.arg(team).arg(BuzzerKeyName(virtualKey)));
    emit Changed();
    return PressResult::Acted();
}

int SetUpState::TeamSharingBuzzer() const {
    if (buzzerMode_ != BuzzerMode::Student)
        return 0;
    for (int later = 2; later <= teamCount_; ++later)
        for (int earlier = 1; earlier < later; ++earlier)
            if (BuzzerKey(earlier) == BuzzerKey(later))
                return later;
    return 0;
}
