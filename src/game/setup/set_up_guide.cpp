// What the teacher's remote does on each set-up page, as the guide he opens over it says: only what the page takes
// from him at that moment.

#include <algorithm>

#include "game/model/game.h"
#include "game/setup/set_up_state.h"
#include "responders/key_codes.h"

namespace {

/// The digits of 1 to 9 and 0 but `others` that name a token or car no team but `team` holds, as lines of the guide: a
/// line for a lone key, told by `one`, and one for a run of them, told by `run`.
std::vector<GuideNumberKeys> FreeNumbers(const std::vector<Team>& teams, int team, std::initializer_list<int> others,
                                         const std::function<QString(int number)>& one, const QString& run) {
    const auto free = [&](int digit) {
        if (std::ranges::find(others, digit) != others.end())
            return false;
        const int number = digit == 0 ? 10 : digit;
        for (int t = 1; t <= int(teams.size()); ++t)
            if (t != team && teams.at(t - 1).Token == number)
                return false;
        return true;
    };
    std::vector<GuideNumberKeys> lines;
    for (int digit = 1; digit <= 9; ++digit) {
        if (!free(digit))
            continue;
        int last = digit;
        while (last < 9 && free(last + 1))
            ++last;
        lines.push_back({digit, last, digit == last ? one(digit) : run});
        digit = last;
    }
    // 0 stands after 9 on the remote, for the tenth.
    if (free(0))
        lines.push_back({0, 0, one(10)});
    return lines;
}

}  // namespace

std::vector<GuideNumberKeys> SetUpState::GuideNumbers() const {
    std::vector<GuideNumberKeys> lines;
    const auto offer = [&](int digit, const QString& does) {
        const AnswerPress press{.Keypad = teacherKeypad_, .Key = *DigitKey(digit), .Source = input_};
        if (WhyTeacherKeyStays(press).isEmpty())
            lines.push_back({digit, digit, does});
    };
    const std::vector<Team>& teams = game_.State().Teams;
    const int choosing = tokenTeam_;
    switch (page_) {
        case SetUpPage::Options:
            offer(1, game_.Kind() == ActivityKind::Poll ? u"reads the questions aloud, or not"_qs
                                                        : u"turns the music on or off"_qs);
            offer(2, u"turns the host's voice on or off"_qs);
            offer(3, u"reads the questions aloud, or not"_qs);
            offer(4, u"turns the animations on or off"_qs);
            break;
        case SetUpPage::Tokens: {
            bool waiting = false;
            for (int t = 1; t <= teamCount_; ++t)
                waiting = waiting || t > int(teams.size()) || teams.at(t - 1).Token == 0;
            const bool held = std::ranges::any_of(teams, [](const Team& team) { return team.Token != 0; });
            // While a team chooses, his digits but 2 and 3 name its token, as the team's own would.
            if (choosing == 0 && waiting)
                offer(1, u"picks the team that chooses its token"_qs);
            if (waiting || choosing > 0)
                offer(2, u"deals the teams without a token one at random"_qs);
            if (held || choosing > 0)
                offer(3, u"clears the tokens"_qs);
            if (choosing > 0)
                std::ranges::copy(
                    FreeNumbers(
                        teams, choosing, {2, 3},
                        [choosing](int token) { return u"gives Team %1 token %2"_qs.arg(choosing).arg(token); },
                        u"give Team %1 the token of that number"_qs.arg(choosing)),
                    std::back_inserter(lines));
            // In the order of the keys on the remote, 0 last.
            std::ranges::stable_sort(lines, {}, [](const GuideNumberKeys& line) { return (line.First + 9) % 10; });
            break;
        }
        case SetUpPage::TugSides:
            offer(1, u"balances the sides"_qs);
            offer(2, u"draws the sides at random"_qs);
            offer(3, u"clears the sides"_qs);
            break;
        case SetUpPage::TugTeams:
            offer(1, UsesMouseAndKeyboard() ? u"picks the side that chooses its team first"_qs : u"picks a captain"_qs);
            offer(2, u"draws the teams at random"_qs);
            offer(3, u"clears the teams"_qs);
            break;
        case SetUpPage::Cars:
            if (choosing == 0)
                break;
            // His digits but 2 name the choosing team's car; 1 ends its turn.
            offer(1, u"ends Team %1's turn"_qs.arg(choosing));
            std::ranges::copy(FreeNumbers(
                                  teams, choosing, {1, 2},
                                  [choosing](int car) { return u"gives Team %1 car %2"_qs.arg(choosing).arg(car); },
                                  u"give Team %1 the car of that number"_qs.arg(choosing)),
                              std::back_inserter(lines));
            break;
        default: break;
    }
    return lines;
}

QString SetUpState::TeacherDeviceNote() const {
    if (page_ != SetUpPage::MoreOptions)
        return {};
    const PageControls controls = pageControls_ ? pageControls_() : PageControls{};
    QString note = u"Type a row's number to choose it."_qs;
    const bool on = WhyRowStays(controls, ResponderKey::Down).isEmpty();
    const bool back = WhyRowStays(controls, ResponderKey::Up).isEmpty();
    if (!on && !back)
        return note;
    using Kind = PageControls::RowKind;
    const Kind kind = controls.ChosenKind;
    const QString next = kind == Kind::Bar   ? u"its bar a step to the right"_qs
                         : kind == Kind::Box ? u"its box ticked"_qs
                                             : u"its next choice"_qs;
    const QString before = kind == Kind::Bar   ? u"its bar a step to the left"_qs
                           : kind == Kind::Box ? u"its box cleared"_qs
                                               : u"its choice before"_qs;
    QStringList ways;
    if (on)
        ways << u"dwn for %1"_qs.arg(next);
    if (back)
        ways << u"up for %1"_qs.arg(before);
    return note + u"\r\nRow %1: type %2."_qs.arg(controls.ChosenRow).arg(ways.join(u", "_qs));
}

GuideMoves SetUpState::MovesForGuide(PageControls controls) const {
    using enum ResponderKey;
    const auto takes = [this](ResponderKey key) {
        return WhyTeacherKeyStays({.Keypad = teacherKeypad_, .Key = key, .Source = input_}).isEmpty();
    };
    // Select first, then Back and Next, then Up and Down, as the remote has them from the middle out.
    GuideMoves select;
    GuideMoves upDown;
    // Up and Down on one line where the page takes both, each on its own where it takes one.
    const auto upAndDown = [&upDown](bool up, bool down, const QString& both, const QString& upOnly,
                                     const QString& downOnly) {
        if (up && down)
            upDown.push_back({{Up, Down}, both});
        else if (up)
            upDown.push_back({{Up}, upOnly});
        else if (down)
            upDown.push_back({{Down}, downOnly});
    };
    const std::optional<SetUpPage> after = PageAfter();
    const QString onward = attendanceView_ && after ? u"go back to %1"_qs.arg(PageTitle(*after))
                           : after                  ? u"goes on to %1"_qs.arg(PageTitle(*after))
                           : lateSignIn_            ? u"goes back to the game"_qs
                                                    : u"starts the game"_qs;
    const int choosing = tokenTeam_;
    switch (page_) {
        case SetUpPage::Options:
            if (takes(Enter))
                select.push_back({{Enter}, u"fills in the session's name"_qs});
            upAndDown(takes(Up), takes(Down), u"choose the next class and the one before"_qs,
                      u"chooses the next class"_qs, u"chooses the class before"_qs);
            break;
        case SetUpPage::MoreOptions: {
            if (MoreOptionRows().size() >= 6)
                select.push_back({{Enter}, u"chooses row 6"_qs});
            // Up and Down change the chosen row by one rule, whatever it shows its value with; no line while no row
            // is chosen, where they would do nothing.
            const int row = controls.ChosenRow;
            const auto steps = [&controls](ResponderKey key) { return WhyRowStays(controls, key).isEmpty(); };
            switch (controls.ChosenKind) {
                case PageControls::RowKind::List:
                    upAndDown(steps(Up), steps(Down), u"show row %1's choice before and its next"_qs.arg(row),
                              u"shows row %1's choice before"_qs.arg(row), u"shows row %1's next choice"_qs.arg(row));
                    break;
                case PageControls::RowKind::Bar:
                    upAndDown(steps(Up), steps(Down),
                              u"move row %1's bar a step to the left and to the right"_qs.arg(row),
                              u"moves row %1's bar a step to the left"_qs.arg(row),
                              u"moves row %1's bar a step to the right"_qs.arg(row));
                    break;
                case PageControls::RowKind::Box:
                    upAndDown(steps(Up), steps(Down), {}, u"clears row %1's box"_qs.arg(row),
                              u"ticks row %1's box"_qs.arg(row));
                    break;
            }
            break;
        }
        case SetUpPage::RollCall:
            // In the attendance shown over the teams, select goes back to them as Next does, and nothing goes back.
            if (attendanceView_)
                return {{{Enter, Right}, onward}};
            break;
        case SetUpPage::TeamRemotes:
            if (takes(Enter))
                select.push_back({{Enter},
                                  TeamsDrawnAtRandom() && IsBoard(game_.Kind())
                                      ? u"deals the class out over the teams at random"_qs
                                      : u"shows the roll call, to see who is present"_qs});
            upAndDown(takes(Up), takes(Down), u"raise and lower the number of teams"_qs,
                      u"raises the number of teams"_qs, u"lowers the number of teams"_qs);
            break;
        case SetUpPage::Tokens:
            if (CountsTeamsOnTokens())
                select.push_back({{Enter},
                                  controls.TeamCountLit ? u"goes back to the token sets"_qs
                                                        : u"lights the number of teams, to change it"_qs});
            if (controls.TeamCountLit)
                upDown.push_back({{Up, Down}, u"raise and lower the number of teams"_qs});
            else if (controls.TokenSets > 1)
                upDown.push_back({{Up, Down}, u"show the token set before and the one after"_qs});
            break;
        case SetUpPage::Cars:
            if (choosing > 0) {
                select.push_back({{Enter}, u"gives Team %1 the car under the cursor"_qs.arg(choosing)});
                upDown.push_back({{Up, Down}, u"move the cursor up and down the cars"_qs});
            }
            break;
        case SetUpPage::TugSides:
            if (takes(Enter))
                select.push_back({{Enter}, u"calls the roll, and comes back to the sides"_qs});
            break;
        case SetUpPage::Buzzers:
        case SetUpPage::TugTeams:
        case SetUpPage::ServerSignIn: break;
    }
    GuideMoves moves = select;
    if (takes(Left) && !lateSignIn_ && !attendanceView_) {
        if (page_ == SetUpPage::Options)
            moves.push_back({{Left}, u"goes back to the questions chosen"_qs});
        else if (const std::optional<SetUpPage> before = PageBefore())
            moves.push_back({{Left}, u"goes back to %1"_qs.arg(PageTitle(*before))});
    }
    // Next on the options fills in a session's empty name first, and stays to show it.
    const bool namesFirst = page_ == SetUpPage::Options && AsksSessionName() && sessionName_.trimmed().isEmpty() &&
                            Class() && DefaultSessionName;
    if (takes(Right))
        moves.push_back({{Right}, namesFirst ? u"fills in the session's name; again, %1"_qs.arg(onward) : onward});
    moves.insert(moves.end(), upDown.begin(), upDown.end());
    return moves;
}
