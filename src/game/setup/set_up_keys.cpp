// The set-up's keys: a student's remote works the page it is on, the teacher's remote and the keyboard move through
// the pages and work their controls.

#include <algorithm>
#include <initializer_list>

#include "common/debug_log.h"
#include "game/model/game.h"
#include "game/setup/set_up_state.h"
#include "responders/key_codes.h"

namespace {}  // namespace

QString SetUpState::TakeKey(const AnswerPress& given) {
    // A key dropped is said in the log, so that a press that seems lost can be found there.
    if (moving_) {
        WriteDebugLog(u"Set-up: key %1 of keypad %2 dropped while the page moves"_qs.arg(static_cast<int>(given.Key))
                          .arg(given.Keypad));
        return u"the page is moving"_qs;
    }
    if (given.Keypad < 0 || given.Keypad > kRemotes)
        return u"no remote of the class has keypad %1"_qs.arg(given.Keypad);
    if (const QString why = WhyKeyboardQuestionStays(given); !why.isEmpty())
        return why;
    AnswerPress press = given;
    press.Key = KeyOf(given);
    const int digit = KeyDigit(press.Key);
    // The first key from a real remote on the Options page says the class plays with remotes, unless the teacher has
    // chosen the input herself: then the key means on this page what it means at the keyboard, and nothing more.
    const PressSource before = input_;
    if (SaysRemotesPlay(press))
        ChangeInput(PressSource::Responder);
    const QString why =
        press.Keypad != teacherKeypad_ ? StudentKey(press.Keypad, press.Key, digit) : TeacherKey(press.Key);
    // A key that said the class plays with remotes did what the page shows, whatever it does besides.
    return input_ != before ? QString() : why;
}

bool SetUpState::SaysRemotesPlay(const AnswerPress& press) const {
    // Not where the page offers no choice of input, as with the server's responders.
    const std::vector<PressSource> choices = InputChoices();
    return page_ == SetUpPage::Options && press.Source == PressSource::Responder &&
           input_ != PressSource::OnScreenRemote && !inputChosen_ &&
           std::ranges::find(choices, PressSource::Responder) != choices.end();
}

QString SetUpState::WhyKeyboardQuestionStays(const AnswerPress& press) const {
    // The remote's menu key picks the fifth row of More Options, as that remote has no digit to spare; a "?" typed at
    // the keyboard, where every row has its digit, would pick a row the teacher never meant.
    if (press.Source != PressSource::Keyboard || press.Key != ResponderKey::Question || page_ != SetUpPage::MoreOptions)
        return {};
    return u"the keyboard's ? picks no row on this page: a row's number does"_qs;
}

ResponderKey SetUpState::KeyOf(const AnswerPress& press) const {
    // The teacher's remote has the arrows that the class's clickers lack.
    if (responderKind_ != ResponderKind::Clicker || press.Keypad == 0 || press.Keypad == teacherKeypad_)
        return press.Key;
    using enum ResponderKey;
    switch (press.Key) {
        case Up: return Key8;
        case Enter: return Key0;
        case Question: return Key7;
        case Down: return Key9;
        default: return press.Key;
    }
}

QString SetUpState::WhyTeacherKeyStays(const AnswerPress& press) const {
    const QString onPage = WhyPageKeepsTeacherKey(press);
    // The teacher's Left is Back on every page, which says itself where it leaves a page as it stands.
    return onPage.isEmpty() && KeyOf(press) == ResponderKey::Left ? WhyBackStays() : onPage;
}

QString SetUpState::WhyPageKeepsTeacherKey(const AnswerPress& press) const {
    using enum ResponderKey;
    const ResponderKey key = KeyOf(press);
    // The first key of a remote on the Options page says that the class plays with remotes, whichever it is.
    if (SaysRemotesPlay(press) && input_ != PressSource::Responder)
        return {};
    if (const QString why = WhyKeyboardQuestionStays(press); !why.isEmpty())
        return why;
    if (key == Question && page_ != SetUpPage::MoreOptions)
        return {};
    const auto among = [key](std::initializer_list<ResponderKey> keys) {
        return std::ranges::find(keys, key) != keys.end();
    };
    const QString unused = u"a key this page does not use"_qs;
    switch (page_) {
        case SetUpPage::Options: {
            // 1 is the poll's reading of the questions, elsewhere the music.
            const MediaChoices offered = MediaOffered();
            const bool poll = game_.Kind() == ActivityKind::Poll;
            if ((key == Key1 && !(poll ? offered.Reading : offered.Music)) || (key == Key2 && !offered.Voice) ||
                (key == Key3 && !offered.Reading) || (key == Key4 && !offered.Animations))
                return u"the game offers no such choice"_qs;
            if (key == Up && classIndex_ + 1 >= int(classes_.size()))
                return u"the last class is chosen already"_qs;
            if (key == Down && classIndex_ <= 0)
                return u"the first class is chosen already"_qs;
            if (key == Enter && !(AsksSessionName() && sessionName_.isEmpty() && Class() && DefaultSessionName))
                return u"Enter names the session only while it has no name"_qs;
            if ((key == UpperLeft || key == UpperRight) && !mouseDisabled_ && !OffersMouseDisabling())
                return u"the mouse cannot be turned off in this game"_qs;
            if (key == Left && !ChooserBehind())
                return u"the first page has none before it"_qs;
            return among({Key1, Key2, Key3, Key4, UpperLeft, UpperRight, Up, Down, Left, Enter, Right}) ? QString()
                                                                                                        : unused;
        }
        case SetUpPage::RollCall:
            if (key == Enter && !attendanceView_)
                return u"Enter goes on only from the attendance"_qs;
            return among({Left, Right, Enter}) ? QString() : unused;
        case SetUpPage::TeamRemotes:
            if ((key == Up || key == Down) && TeamCountLocked())
                return u"the number of teams is fixed"_qs;
            if ((key == Up && teamCount_ >= kMaxTeams) || (key == Down && teamCount_ <= 1))
                return u"the number of teams is at its end already"_qs;
            if (key == Enter && lateSignIn_)
                return u"a late sign-in keeps the teams as they are"_qs;
            return among({Minus, Up, Down, Left, Enter, Right}) ? QString() : unused;
        case SetUpPage::MoreOptions:
            // The rows' numbers, the menu and select keys choose a row, and the window says why one is not there.
            if ((key == Up || key == Down) && pageControls_)
                return WhyRowStays(pageControls_(), key);
            return {};
        case SetUpPage::Buzzers: return among({Left, Right}) ? QString() : unused;
        case SetUpPage::ServerSignIn:
            if (key == Left && serverStep_ == 0)
                return u"the server's sign-in has no page before it"_qs;
            return among({Clear, Left, Right}) ? QString() : unused;
        case SetUpPage::TugSides:
            if (lateSignIn_ && key != Right)
                return u"a late sign-in keeps the sides as they are"_qs;
            return among({Key1, Key2, Key3, Left, Enter, Right}) ? QString() : unused;
        case SetUpPage::TugTeams: {
            // As the page's three buttons refuse them, so that the guide offers none of them in vain.
            const bool bothHeld = SideTeam(1) > 0 && SideTeam(2) > 0;
            if (key == Key1 && tokenTeam_ == 0 && bothHeld)
                return u"both sides have their teams"_qs;
            if (key == Key2 && tugTeams_.isEmpty())
                return u"there are no teams to choose from"_qs;
            if (key == Key2 && bothHeld && tugTeams_.size() > 2)
                return u"both sides have a team already: Clear frees them for a new draw"_qs;
            if ((key == Key3 || key == Clear) && SideTeam(1) == 0 && SideTeam(2) == 0)
                return u"neither side has a team"_qs;
            return among({Key1, Key2, Key3, Clear, Left, Right}) ? QString() : unused;
        }
        // The rest pass the keys that they do not use themselves to the page's own controls.
        default: return {};
    }
}

QString SetUpState::WhyRowStays(const PageControls& controls, ResponderKey key) {
    const int row = controls.ChosenRow;
    if (row < 1)
        return u"no row is chosen: its number chooses one"_qs;
    if (controls.ChosenHidden)
        return u"row %1 is hidden: the options chosen leave it nothing to set"_qs.arg(row);
    const bool on = key == ResponderKey::Down;
    if (on ? controls.RowStepsOn : controls.RowStepsBack)
        return {};
    using Kind = PageControls::RowKind;
    switch (controls.ChosenKind) {
        case Kind::Bar:
            return u"row %1's bar stands at its %2 end already"_qs.arg(row).arg(on ? u"right"_qs : u"left"_qs);
        case Kind::Box: return u"row %1's box is %2 already"_qs.arg(row).arg(on ? u"ticked"_qs : u"clear"_qs);
        case Kind::List: break;
    }
    return u"row %1 shows its %2 choice already"_qs.arg(row).arg(on ? u"last"_qs : u"first"_qs);
}

QString SetUpState::StudentKey(int remote, ResponderKey key, int digit) {
    switch (page_) {
        case SetUpPage::RollCall: return RollCallKey(remote, key, digit);
        case SetUpPage::TeamRemotes: return TeamRemotesKey(remote, key, digit);
        case SetUpPage::Tokens: return TeamTokensKey(remote, key, digit);
        case SetUpPage::TugSides: return TugSidesKey(remote, key);
        case SetUpPage::TugTeams: return TugTeamsKey(remote, key, digit);
        case SetUpPage::Cars: return TeamCarsKey(remote, key, digit);
        default: return u"a student's key on a page that only the teacher works"_qs;
    }
}

QString SetUpState::TeamCarsKey(int remote, ResponderKey key, int digit) {
    const int team = game_.State().TeamOfKeypad(remote);
    if (team < 1 || team > teamCount_) {
        // Said on the page as well as in the log: the student pressing sees why the grid does not answer.
        Note(u"Remote %1 is on no team, so it has no car to choose."_qs.arg(remote), [this, remote] {
            const int now = game_.State().TeamOfKeypad(remote);
            return page_ == SetUpPage::Cars && (now < 1 || now > teamCount_);
        });
        return u"remote %1 is on no team"_qs.arg(remote);
    }
    const std::vector<Team>& teams = game_.State().Teams;
    if (digit < 0) {
        // The team whose turn it is works the grid with the arrows and select; its keys go to the scene. Clearing the
        // cars is the teacher's.
        using enum ResponderKey;
        if (key != Up && key != Down && key != Left && key != Right && key != Enter)
            return u"a key this page does not use"_qs;
        if (tokenTeam_ == 0)
            return u"no team has its turn on the grid now; a team chooses by its car's number"_qs;
        if (team != tokenTeam_)
            return u"it is team %1's turn to move on the grid; another team chooses by its car's number"_qs.arg(
                tokenTeam_);
        emit PageKey(key);
        return {};
    }
    if (team <= int(teams.size()) && teams.at(team - 1).Token > 0)
        return u"team %1 has its car"_qs.arg(team);
    const int car = digit == 0 ? 10 : digit;
    for (int t = 1; t <= int(teams.size()); ++t)
        if (t != team && teams.at(t - 1).Token == car)
            return CarTaken(car, t, team);
    // A car chosen by number is the team's at once, in or out of its turn, so that the next press of a burst finds it
    // taken; the scene shows it as it comes.
    game_.Edit(GamePart::Teams)->TeamNumber(team)->Token = car;
    emit Changed();
    emit CarPicked(team, car);
    return {};
}

QString SetUpState::CarTaken(int car, int holder, int team) {
    Note(u"Car %1 is Team %2's: Team %3, choose another."_qs.arg(car).arg(holder).arg(team), [this, team] {
        return page_ == SetUpPage::Cars && team <= int(game_.State().Teams.size()) &&
               game_.State().Teams.at(team - 1).Token <= 0;
    });
    return u"car %1 is team %2's"_qs.arg(car).arg(holder);
}

const RosterStudent* SetUpState::StudentOfRemote(int remote, QString& refusal) {
    if (remote < 1 || remote > kRemotes) {
        refusal = u"no remote of the class has keypad %1"_qs.arg(remote);
        return nullptr;
    }
    const Roster* roster = Class();
    if (!roster) {
        Note(NoClassNote(), [this] { return !Class(); });
        refusal = u"there is no class to check in to"_qs;
        return nullptr;
    }
    const RosterStudent* student = roster->AtRemote(remote);
    if (!student) {
        Note(u"Remote %1 is not on the class list of %2."_qs.arg(remote).arg(roster->Name),
             [this, page = page_] { return page_ == page; });
        refusal = u"remote %1 belongs to no student of %2"_qs.arg(remote).arg(roster->Name);
    }
    return student;
}

QString SetUpState::TeacherKey(ResponderKey key) {
    using enum ResponderKey;
    const int digit = KeyDigit(key);
    if (key == Question && page_ != SetUpPage::MoreOptions) {
        emit TeacherMenu();
        return {};
    }
    switch (page_) {
        case SetUpPage::Options:
            if (key == Key1) {
                if (game_.Kind() == ActivityKind::Poll)
                    media_.Reading = !media_.Reading;
                else
                    media_.Music = !media_.Music;
            } else if (key == Key2) {
                media_.Voice = !media_.Voice;
            } else if (key == Key3) {
                media_.Reading = !media_.Reading;
            } else if (key == Key4) {
                media_.Animations = !media_.Animations;
            } else if (key == UpperLeft || key == UpperRight) {
                mouseDisabled_ = !mouseDisabled_ && OffersMouseDisabling();
            } else if (key == Up) {
                ChooseClass(classIndex_ + 1);
            } else if (key == Down) {
                ChooseClass(classIndex_ - 1);
            } else if (key == Enter) {
                if (AsksSessionName() && sessionName_.isEmpty() && Class() && DefaultSessionName)
                    sessionName_ = DefaultSessionName(*Class());
            } else if (key == Right) {
                return Next();
            } else if (key == Left) {
                return Back();
            } else {
                return u"a key this page does not use"_qs;
            }
            if (MediaOffered().Music == false)
                media_.Music = false;
            emit Changed();
            return {};
        case SetUpPage::MoreOptions:
            if (key == Left)
                return Back();
            if (key == Right)
                return Next();
            emit PageKey(key);
            return {};
        case SetUpPage::RollCall:
            if (key == Left)
                return Back();
            if (key == Right || (key == Enter && attendanceView_))
                return Next();
            return u"a key this page does not use"_qs;
        case SetUpPage::TeamRemotes:
            if (key == Minus) {
                game_.SetOption(Opt::RemoteLock, OptionValue::Boolean(!game_.Options().RespondersLocked()));
                emit Changed();
            } else if (key == Up && !TeamCountLocked()) {
                // As the arrows of the box that shows the count: up raises it.
                SetTeamCount(teamCount_ + 1);
            } else if (key == Down && !TeamCountLocked()) {
                SetTeamCount(teamCount_ - 1);
            } else if (key == Left) {
                return Back();
            } else if (key == Enter && !lateSignIn_) {
                return (TeamsDrawnAtRandom() && IsBoard(game_.Kind()) ? RandomTeams() : ShowAttendance()).Reason();
            } else if (key == Right) {
                return Next();
            }
            return {};
        case SetUpPage::Tokens: {
            const int choosing = tokenTeam_;
            if (key == Key1 && choosing == 0)
                return PickTokenTeam().Reason();
            // The tokens that teams chose stay theirs; only the teams still without one are dealt.
            if (key == Key2)
                return FillTokensAtRandom().Reason();
            if (key == Key3 || key == Clear)
                return ClearTokens().Reason();
            if (key == Left)
                return Back();
            if (key == Right)
                return Next();
            if (key == Up || key == Down || (key == Enter && CountsTeamsOnTokens())) {
                // The token set before or after, or the number of teams once the select key has lit it.
                emit PageKey(key);
                return {};
            }
            // Any other key names the choosing team's token, which the teacher may give it.
            if (choosing > 0)
                return TeamTokensKey(teacherKeypad_, key, digit);
            return key == Enter ? u"the number of teams is not on this page"_qs : u"no team is choosing a token"_qs;
        }
        case SetUpPage::Buzzers:
            if (key == Left)
                return Back();
            if (key == Right)
                return Next();
            return u"a key this page does not use"_qs;
        case SetUpPage::Cars:
            // The picker's key only ends the choosing team's turn here, and 2 does nothing.
            if (key == Key1 && tokenTeam_ == 0)
                return u"no team is choosing a car"_qs;
            if (key == Key1) {
                SetChoosingTeam(0);
                emit CarTurnsEnded();
            } else if (key == Key2)
                // The page tells the class to choose by the car's number: the refusal says whose 2 that is.
                return u"the teacher's 2 gives no car here: the choosing team takes car 2 with its own 2"_qs;
            else if (key == Left)
                return Back();
            else if (key == Right)
                return Next();
            else
                emit PageKey(key);
            return {};
        case SetUpPage::ServerSignIn:
            if (key == Clear || key == Right)
                return Next();
            if (key == Left)
                return Back();
            return u"a key this page does not use"_qs;
        case SetUpPage::TugSides:
            // A late student joins without the rest of the class being moved.
            if (lateSignIn_ && key != Right)
                return u"a late sign-in keeps the sides as they are"_qs;
            if (key == Key1)
                return BalanceSides().Reason();
            if (key == Key2)
                return RandomSides().Reason();
            if (key == Key3)
                return ClearSides().Reason();
            if (key == Left)
                return Back();
            if (key == Enter)
                return ShowTugRollCall().Reason();
            if (key == Right)
                return Next();
            return {};
        case SetUpPage::TugTeams:
            // At one keyboard as with remotes: the page's three buttons, and Right for "Let's Play!".
            if (key == Key1)
                return PickCaptain().Reason();
            if (key == Key2)
                return RandomSideTeams().Reason();
            if (key == Key3 || key == Clear)
                return ClearSideTeams().Reason();
            if (key == Left)
                return Back();
            if (key == Right)
                return Next();
            return {};
    }
    return {};
}
