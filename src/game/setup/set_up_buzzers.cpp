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

QString BuzzerKeyName(int virtualKey) {
    // Of the keyboard's named keys, those that may buzz.
    const bool named = virtualKey == kSpace || (virtualKey >= 'A' && virtualKey <= 'Z') ||
                       (virtualKey >= 112 && virtualKey <= 135) || (virtualKey >= 33 && virtualKey <= 40) ||
                       virtualKey == 45 || virtualKey == 46;
    return named ? VirtualKeyName(virtualKey) : QString();
}

void SetUpState::SetBuzzerMode(BuzzerMode mode) {
    if (mode == BuzzerMode::Student && !OffersStudentMode())
        mode = BuzzerMode::Teacher;
    buzzerMode_ = mode;
    // The keys chosen go to the log, as the page's radio buttons take them a moment after their mnemonic.
    QStringList keys;
    {
        GameEdit edit = game_.Edit(GamePart::Teams);
        for (int t = 1; t <= teamCount_; ++t) {
            Team* team = edit->TeamNumber(t);
            if (mode == BuzzerMode::Teacher)
                team->BuzzerKey = '0' + t % 10;
            else
                team->BuzzerKey = kStudentKeys.at(static_cast<size_t>(teamCount_ - 1)).at(static_cast<size_t>(t - 1));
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

bool SetUpState::SetBuzzerKey(int team, int virtualKey) {
    if (team < 1 || team > teamCount_ || BuzzerKeyName(virtualKey).isEmpty() || IsBoardKey(virtualKey))
        return false;
    game_.Edit(GamePart::Teams)->TeamNumber(team)->BuzzerKey = virtualKey;
    emit Changed();
    return true;
}
