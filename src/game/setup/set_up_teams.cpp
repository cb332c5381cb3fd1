// Who plays: the classes and their students, the roll call, the teams with their remotes, and the tokens and cars
// that the teams choose.

#include <algorithm>
#include <utility>
#include <vector>

#include "common/debug_log.h"
#include "database/course_database.h"
#include "database/rows/classroom_rows.h"
#include "game/flow/key_codes.h"
#include "game/model/asked_students.h"
#include "game/model/game.h"
#include "game/setup/set_up_state.h"
#include "platform/system/random_source.h"
#include "responders/key_codes.h"

namespace {

bool IsValidRemote(int remote) {
    return remote >= 1 && remote <= SetUpState::kRemotes;
}

}  // namespace

const RosterStudent* Roster::AtRemote(int remote) const {
    if (!IsValidRemote(remote))
        return nullptr;
    for (const RosterStudent& student : Students)
        if (student.Remote == remote)
            return &student;
    return nullptr;
}

QString StudentLabel(const RosterStudent& student, bool withNumber) {
    const QString first = student.FirstName.trimmed();
    if (first == u"Student"_qs)
        return u"Wand %1"_qs.arg(student.Remote);
    const QString name = (first.isEmpty() ? QString() : first.left(1) + u". "_qs) + student.LastName.trimmed();
    return withNumber ? u"%1: "_qs.arg(student.Remote) + name : name;
}

bool SetUpState::IsPresent(int remote) const {
    return IsValidRemote(remote) && present_.at(remote - 1);
}

int SetUpState::PresentCount() const {
    return static_cast<int>(std::ranges::count(present_, true));
}

QString SetUpState::RollCallLabel(int remote) const {
    const Roster* roster = Class();
    const RosterStudent* student = roster ? roster->AtRemote(remote) : nullptr;
    if (!student)
        return {};
    QString label = StudentLabel(*student, true);
    if (Versions() > 1 && IsPresent(remote))
        label += u" (Ver %1)"_qs.arg(versions_.at(remote - 1));
    return label;
}

void SetUpState::CheckInSignedIn() {
    if (!server_ || !server_->SignedInRemotes)
        return;
    const Roster* roster = Class();
    if (!roster)
        return;
    bool changed = false;
    for (const int remote : server_->SignedInRemotes()) {
        const RosterStudent* student = roster->AtRemote(remote);
        if (!student || std::exchange(checkedInByDevice_.at(remote - 1), true) ||
            !game_.State().Slots.at(remote - 1).Student.IsBlank())
            continue;
        // Logging in on the device is the student's check-in: the version, where there are several, is the first.
        present_.at(remote - 1) = true;
        versions_.at(remote - 1) = 1;
        SetSlot(remote, student->Id);
        changed = true;
    }
    if (changed)
        emit Changed();
}

void SetUpState::DeviceSignedIn(int remote) {
    // A log-in is a check-in of its own: one who checked out and whose device was logged out, to log in on it again
    // or on another, is checked in by it as by his first.
    if (IsValidRemote(remote))
        checkedInByDevice_.at(remote - 1) = false;
    if (CallsTheClass(page_))
        CheckInSignedIn();
    // The server's page asks the teacher to log in until he has.
    else if (page_ == SetUpPage::ServerSignIn)
        emit Changed();
}

bool SetUpState::DeviceLoggedIn(int remote) const {
    if (!server_ || !server_->SignedInRemotes)
        return false;
    const std::vector<int> remotes = server_->SignedInRemotes();
    return std::ranges::find(remotes, remote) != remotes.end();
}

PressResult SetUpState::FreeSeat(int remote) {
    if (!server_)
        return PressResult::Refused(u"a seat is freed only on the server's devices"_qs);
    if (!IsValidRemote(remote))
        return PressResult::Refused(u"remote %1 holds no student's seat"_qs.arg(remote));
    // A student who checked himself out holds no seat of the game, but his device stays logged in as his: freeing it
    // lets him log in again, on that device or on another that came back at a new address.
    if (game_.State().Slots.at(remote - 1).Student.IsBlank()) {
        if (!DeviceLoggedIn(remote))
            return PressResult::Refused(u"remote %1 holds no student's seat"_qs.arg(remote));
        if (server_->FreeSeat)
            server_->FreeSeat(remote);
        WriteDebugLog(u"Set-up: the teacher freed the device's seat of remote %1, who had checked out"_qs.arg(remote));
        emit Changed();
        return PressResult::Acted();
    }
    // Over the teams, and in a late sign-in, the student stays where he plays: only his device's seat is freed, so
    // that he logs in again on a device that came back at a new address.
    if (attendanceView_ || lateSignIn_) {
        if (server_->FreeSeat)
            server_->FreeSeat(remote);
        WriteDebugLog(u"Set-up: the teacher freed the device's seat of remote %1, who plays on"_qs.arg(remote));
        emit Changed();
        return PressResult::Acted();
    }
    present_.at(remote - 1) = false;
    checkedInByDevice_.at(remote - 1) = false;
    SetSlot(remote, StudentId());
    if (server_->FreeSeat)
        server_->FreeSeat(remote);
    WriteDebugLog(u"Set-up: the teacher checked remote %1 out and freed its device's seat"_qs.arg(remote));
    emit Changed();
    return PressResult::Acted();
}

int SetUpState::Versions() const {
    const Sequence* sequence = game_.State().AsSequence();
    return sequence ? std::max(1, int(sequence->Versions.size())) : 1;
}

void SetUpState::SetSlot(int remote, StudentId id) {
    // A student signed out of a game in play, or one who comes to it, leaves the figures of what was asked before as
    // they were: the questions that asked the one who left keep his answers.
    GameEdit edit = game_.Edit(lateSignIn_ ? GamePart::All : GamePart::Slots);
    ResponderSlot& slot = edit->Slots.at(remote - 1);
    if (lateSignIn_) {
        SeatAtKeypad(*edit, remote, id, versions_.at(remote - 1));
    } else {
        slot.Student = id;
        slot.SignedOut = {};
        slot.SignedOutTeam = 0;
    }
    slot.Version = versions_.at(remote - 1);
}

QString SetUpState::RollCallKey(int remote, ResponderKey key, int digit) {
    if (attendanceView_)
        return u"the attendance only shows who is present"_qs;
    // A remote that no student of the class holds is turned away, and the page says so.
    QString refusal;
    const RosterStudent* student = StudentOfRemote(remote, refusal);
    if (!student)
        return refusal;
    const int versions = Versions();
    if (digit < 0 && key >= ResponderKey::A && key <= ResponderKey::E)
        digit = static_cast<int>(key) - static_cast<int>(ResponderKey::A) + 1;
    if (versions > 1 && (digit < 1 || digit > versions)) {
        Note(u"Remote %1: press the number or letter of your test version, 1 to %2."_qs.arg(remote).arg(versions),
             [this] { return page_ == SetUpPage::RollCall; });
        return u"remote %1 chose no test version from 1 to %2"_qs.arg(remote).arg(versions);
    }
    const bool signedIn = !game_.State().Slots.at(remote - 1).Student.IsBlank();
    if (signedIn && (key == ResponderKey::Key3 || (key == ResponderKey::Clear && IsPresent(remote)))) {
        present_.at(remote - 1) = false;
        SetSlot(remote, StudentId());
        emit Changed();
        return {};
    }
    present_.at(remote - 1) = true;
    versions_.at(remote - 1) = versions > 1 ? digit : 1;
    SetSlot(remote, student->Id);
    emit Changed();
    return {};
}

PressResult SetUpState::RefuseTeamCountTyped() {
    const int count = teamCount_;
    const SetUpPage page = page_;
    return PressResult::Refused(Note(u"Type a number of teams from 1 to %1."_qs.arg(kMaxTeams),
                                     [this, count, page] { return page_ == page && teamCount_ == count; }));
}

void SetUpState::SetTeamCount(int count) {
    count = std::clamp(count, 1, kMaxTeams);
    if (count == teamCount_)
        return;
    if (count < teamCount_) {
        // The teams taken off leave the game, giving back their members and their tokens, so that the game holds only
        // the teams that play.
        GameEdit edit = game_.Edit(GamePart::Teams);
        if (int(edit->Teams.size()) > count)
            edit->Teams.resize(std::size_t(count));
        if (tokenTeam_ > count)
            tokenTeam_ = 0;
    }
    teamCount_ = count;
    WriteDebugLog(u"Set-up teams: %1"_qs.arg(count));
    emit Changed();
}

QString SetUpState::TeamRemotesKey(int remote, ResponderKey key, int digit) {
    QString refusal;
    const RosterStudent* student = StudentOfRemote(remote, refusal);
    if (!student)
        return refusal;
    // A mini wand has no digits: its keys name the teams in the order they sit on the wand, A for team 1, and every
    // key past the ninth team 10.
    if (responderKind_ == ResponderKind::MiniWand && !UsesMouseAndKeyboard())
        digit = WandKeyToNumber(key);
    const int number = digit == 0 ? 10 : digit;
    const int current = game_.State().TeamOfKeypad(remote);
    if (lateSignIn_) {
        const bool signedIn = !game_.State().Slots.at(remote - 1).Student.IsBlank();
        if (current > 0 && signedIn && key != ResponderKey::Clear)
            return u"a late sign-in keeps the players on their teams"_qs;
        if (current > 0 && !signedIn && number != current)
            return u"remote %1 plays on team %2"_qs.arg(remote).arg(current);
        if (digit >= 0) {
            const std::vector<Team>& teams = game_.State().Teams;
            if (number > int(teams.size()) || teams.at(number - 1).Keypads.empty())
                return u"team %1 is not in play"_qs.arg(number);
        }
    }
    // A team beyond the number the teacher set would come into play by itself, a team more than the game was set for.
    if (digit >= 0 && !lateSignIn_ && number > teamCount_) {
        const int count = teamCount_;
        Note(count == 1 ? u"There is one team: press 1 to join it."_qs
                        : u"There are %1 teams: press 1 to %1 to join one."_qs.arg(count),
             [this, count, remote, current, page = page_] {
                 return page_ == page && teamCount_ == count && game_.State().TeamOfKeypad(remote) == current;
             });
        return u"team %1 is not among the %2 teams set"_qs.arg(number).arg(count);
    }
    int capacity = TeamCapacity();
    bool joined = true;
    if (digit >= 0 && number <= MaxTeams(game_.Kind())) {
        present_.at(remote - 1) = true;
        SetSlot(remote, student->Id);
        GameEdit edit = game_.Edit(GamePart::Teams);
        if (current > 0)
            edit->TeamNumber(current)->RemoveKeypad(remote);
        // The team joined is in play from now on, if it was not.
        Team& joining = *edit->TeamNumber(number);
        if (game_.Kind() != ActivityKind::Tug)
            capacity = CapacityFor(TeamsInPlay() + (joining.Keypads.empty() ? 1 : 0));
        joined = joining.AddKeypad(remote, capacity);
    } else if (key == ResponderKey::Clear) {
        // Signed out first, so that the game knows the team he leaves; no longer checked in, he is counted and dealt
        // out no more.
        present_.at(remote - 1) = false;
        SetSlot(remote, StudentId());
        GameEdit edit = game_.Edit(GamePart::Teams);
        if (current > 0)
            edit->TeamNumber(current)->RemoveKeypad(remote);
    } else {
        return u"a key that names no team"_qs;
    }
    emit Changed();
    if (joined)
        return {};
    Note(
        u"Team %1 is full: a team holds at most %2 members. %3 is on no team and will not play unless "
        "he joins another."_qs.arg(number)
            .arg(capacity)
            .arg(MemberName(remote)),
        [this, remote] { return game_.State().TeamOfKeypad(remote) == 0; });
    return u"team %1 is full"_qs.arg(number);
}

PressResult SetUpState::RandomTeams() {
    std::vector<int> remotes;
    for (int remote = 1; remote <= kRemotes; ++remote)
        if (present_.at(remote - 1))
            remotes.push_back(remote);
    if (remotes.empty() && TeamsInPlay() == 0)
        return PressResult::Refused(u"nobody has checked in to be dealt out"_qs);
    const int count = static_cast<int>(remotes.size());
    const int perTeam = (count + teamCount_ - 1) / teamCount_;
    // The deal puts students on every team shown; one that cannot be made leaves the teams as they were.
    const int capacity = CapacityFor(teamCount_);
    if (perTeam > capacity) {
        // Whatever the teacher changes next, the deal is to be tried again.
        return PressResult::Refused(
            Note(u"The maximum number of team members per team is %1"_qs.arg(capacity), [] { return false; }));
    }
    {
        GameEdit edit = game_.Edit(GamePart::Teams);
        for (int t = 1; t <= kMaxTeams; ++t)
            if (Team* team = edit->TeamNumber(t))
                team->Keypads.clear();
        for (int pass = 0; pass < perTeam; ++pass)
            for (int t = 1; t <= teamCount_ && !remotes.empty(); ++t) {
                const int pick = random_.Integer(1, static_cast<int>(remotes.size()));
                edit->TeamNumber(t)->AddKeypad(remotes.at(pick - 1), capacity);
                remotes.erase(remotes.begin() + (pick - 1));
            }
    }
    emit Changed();
    return PressResult::Acted();
}

int SetUpState::TeamsInPlay() const {
    const std::vector<Team>& teams = game_.State().Teams;
    return static_cast<int>(std::count_if(teams.begin(), teams.begin() + std::min<int>(int(teams.size()), kMaxTeams),
                                          [](const Team& team) { return !team.Keypads.empty(); }));
}

int SetUpState::CapacityFor(int teams) const {
    if (game_.Kind() == ActivityKind::Tug)
        return kTugSideSize;
    // Eight to a team, unless the class needs more to have room for everyone on the teams in play.
    int students = 0;
    if (const Roster* roster = Class())
        students = static_cast<int>(std::ranges::count_if(
            roster->Students, [](const RosterStudent& student) { return IsValidRemote(student.Remote); }));
    students = std::max(students, PresentCount());
    teams = std::max(teams, 1);
    return std::max(kMostPerTeam, (students + teams - 1) / teams);
}

int SetUpState::TeamCapacity() const {
    return CapacityFor(TeamsInPlay());
}

QString SetUpState::MemberName(int remote) const {
    const Roster* roster = Class();
    const RosterStudent* student = roster ? roster->AtRemote(remote) : nullptr;
    return student ? StudentLabel(*student, false) : u"Wand #%1"_qs.arg(remote);
}

QStringList SetUpState::TeamMembers(int team) const {
    QStringList names;
    const std::vector<Team>& teams = game_.State().Teams;
    if (team < 1 || team > int(teams.size()))
        return names;
    for (int remote : teams.at(team - 1).Keypads)
        names << MemberName(remote);
    return names;
}

std::vector<int> SetUpState::RemotesOnNoTeam() const {
    std::vector<int> remotes;
    const GameState& state = game_.State();
    for (int remote = 1; remote <= kRemotes; ++remote) {
        const bool signedIn = remote <= int(state.Slots.size()) && !state.Slots.at(remote - 1).Student.IsBlank();
        if (present_.at(remote - 1) && signedIn && state.TeamOfKeypad(remote) == 0)
            remotes.push_back(remote);
    }
    return remotes;
}

QStringList SetUpState::StudentsOnNoTeam() const {
    QStringList names;
    for (int remote : RemotesOnNoTeam())
        names << MemberName(remote);
    return names;
}

bool SetUpState::CloseTeamGaps() {
    const std::vector<Team>& teams = game_.State().Teams;
    if (std::ranges::none_of(teams, [](const Team& team) { return !team.Keypads.empty(); }))
        return false;
    bool moved = false;
    {
        GameEdit edit = game_.Edit(GamePart::Teams);
        const int last = std::min<int>(kMaxTeams, int(edit->Teams.size()));
        for (int t = 1; t <= std::min(teamCount_, last); ++t) {
            Team& team = edit->Teams.at(t - 1);
            if (!team.Keypads.empty())
                continue;
            for (int other = t + 1; other <= last; ++other) {
                Team& donor = edit->Teams.at(other - 1);
                if (donor.Keypads.empty())
                    continue;
                while (!donor.Keypads.empty()) {
                    team.Keypads.push_back(donor.Keypads.back());
                    donor.Keypads.pop_back();
                }
                moved = true;
                break;
            }
        }
        teamCount_ = static_cast<int>(
            std::ranges::count_if(edit->Teams, [](const Team& team) { return !team.Keypads.empty(); }));
    }
    emit Changed();
    return !moved;
}

PressResult SetUpState::PickTokenTeam() {
    const int before = tokenTeam_;
    DrawTokenTeam();
    if (before == 0 && tokenTeam_ == 0)
        return PressResult::Refused(u"every team has its token"_qs);
    return PressResult::Acted();
}

void SetUpState::DrawTokenTeam() {
    std::vector<int> waiting;
    for (int t = 1; t <= teamCount_; ++t)
        if (t > int(game_.State().Teams.size()) || game_.State().Teams.at(t - 1).Token == 0)
            waiting.push_back(t);
    tokenTeam_ = waiting.empty() ? 0 : waiting.at(random_.Integer(1, int(waiting.size())) - 1);
    emit Changed();
}

PressResult SetUpState::PlaceToken(int token, int team) {
    if (team < 1 || team > std::min(teamCount_, kMaxTeams))
        return PressResult::Refused(u"team %1 does not play"_qs.arg(team));
    if (token < 1 || token > kMaxTeams)
        return PressResult::Refused(u"there is no token %1"_qs.arg(token));
    const std::vector<Team>& teams = game_.State().Teams;
    for (int t = 1; t <= int(teams.size()); ++t)
        if (teams.at(t - 1).Token == token)
            return PressResult::Refused(t == team ? u"team %1 has token %2 already"_qs.arg(team).arg(token)
                                                  : u"token %1 is team %2's"_qs.arg(token).arg(t));
    GiveToken(token, team);
    return PressResult::Acted();
}

void SetUpState::GiveToken(int token, int team) {
    const std::vector<Team>& teams = game_.State().Teams;
    const bool given = team > int(teams.size()) || teams.at(team - 1).Token != token;
    game_.Edit(GamePart::Teams)->TeamNumber(team)->Token = token;
    emit Changed();
    if (given)
        emit TokenGiven(team, token);
}

PressResult SetUpState::TakeTokenBack(int team) {
    const std::vector<Team>& teams = game_.State().Teams;
    if (team < 1 || team > int(teams.size()) || teams.at(team - 1).Token == 0)
        return PressResult::Refused(u"team %1 has no token"_qs.arg(team));
    game_.Edit(GamePart::Teams)->TeamNumber(team)->Token = 0;
    emit Changed();
    return PressResult::Acted();
}

PressResult SetUpState::ClearTokens() {
    if (tokenTeam_ == 0 && std::ranges::none_of(game_.State().Teams, [](const Team& team) { return team.Token != 0; }))
        return PressResult::Refused(u"no team has a token"_qs);
    {
        GameEdit edit = game_.Edit(GamePart::Teams);
        for (Team& team : edit->Teams)
            team.Token = 0;
    }
    tokenTeam_ = 0;
    emit Changed();
    return PressResult::Acted();
}

PressResult SetUpState::FillTokensAtRandom() {
    bool given = false;
    for (int t = 1; t <= teamCount_; ++t) {
        if (t <= int(game_.State().Teams.size()) && game_.State().Teams.at(t - 1).Token != 0)
            continue;
        std::vector<int> free;
        for (int token = 1; token <= kMaxTeams; ++token)
            if (std::ranges::none_of(game_.State().Teams, [token](const Team& team) { return team.Token == token; }))
                free.push_back(token);
        if (free.empty())
            break;
        GiveToken(free.at(random_.Integer(1, int(free.size())) - 1), t);
        given = true;
    }
    if (!given && tokenTeam_ == 0)
        return PressResult::Refused(u"every team has its token"_qs);
    tokenTeam_ = 0;
    emit Changed();
    return PressResult::Acted();
}

bool SetUpState::UsesTokenCursor() const {
    return responderKind_ == ResponderKind::MiniWand && !UsesMouseAndKeyboard();
}

QString SetUpState::TeamTokensKey(int remote, ResponderKey key, int digit) {
    if (tokenTeam_ == 0)
        return u"no team is choosing a token"_qs;
    const bool pointing = remote != teacherKeypad_ && UsesTokenCursor();
    if (digit < 0 && !pointing)
        return u"a key that names no token"_qs;
    if (remote != teacherKeypad_ && game_.State().TeamOfKeypad(remote) != tokenTeam_) {
        const int choosing = tokenTeam_;
        Note(u"It is Team %1's turn to choose a token."_qs.arg(choosing),
             [this, choosing] { return page_ == SetUpPage::Tokens && tokenTeam_ == choosing; });
        return u"it is team %1's turn to choose a token"_qs.arg(choosing);
    }
    if (pointing) {
        // The cursor goes round the ten tokens, from the last to the first and back.
        if (key == ResponderKey::Left || key == ResponderKey::Right) {
            tokenCursor_ = (tokenCursor_ - 1 + (key == ResponderKey::Right ? 1 : kMaxTeams - 1)) % kMaxTeams + 1;
            emit Changed();
            return {};
        }
        digit = tokenCursor_ % 10;
    }
    const int token = digit == 0 ? 10 : digit;
    const std::vector<Team>& teams = game_.State().Teams;
    for (int t = 1; t <= int(teams.size()); ++t)
        if (t != tokenTeam_ && teams.at(t - 1).Token == token) {
            const int choosing = tokenTeam_;
            Note(u"That token is Team %1's: Team %2, choose another."_qs.arg(t).arg(choosing),
                 [this, choosing] { return page_ == SetUpPage::Tokens && tokenTeam_ == choosing; });
            return u"token %1 is team %2's"_qs.arg(token).arg(t);
        }
    // The team has its token: the turn goes on to another without one, or to nobody once every team has one.
    if (const PressResult placed = PlaceToken(token, tokenTeam_); !placed.IsActed())
        return placed.Reason();
    DrawTokenTeam();
    return {};
}

PressResult SetUpState::TokenClicked(int token) {
    if (tokenTeam_ > 0)
        return PressResult::RefusedUnless(TeamTokensKey(teacherKeypad_, ResponderKey::NoButton, token % 10));
    const std::vector<Team>& teams = game_.State().Teams;
    for (int t = 1; t <= std::min(teamCount_, kMaxTeams); ++t)
        if (t > int(teams.size()) || teams.at(t - 1).Token == 0)
            return PlaceToken(token, t);
    return PressResult::Refused(u"every team has its token"_qs);
}

QString SetUpState::CheckInEveryRemote() {
    if (page_ != SetUpPage::RollCall)
        return u"every remote checks in only on the roll call"_qs;
    for (int remote = 1; remote < kRemotes; ++remote)
        (void)RollCallKey(remote, ResponderKey::Enter, -1);
    return {};
}

PressResult SetUpState::ShowAttendance() {
    if (page_ != SetUpPage::TeamRemotes)
        return PressResult::Refused(u"the attendance opens from the team page only"_qs);
    attendanceView_ = true;
    Show(SetUpPage::RollCall, PageMove::CoverFromLowerLeft);
    return PressResult::Acted();
}

void SetUpState::SetChoosingTeam(int team) {
    tokenTeam_ = team;
    emit Changed();
}

void SetUpState::CarChosen(int team, int car) {
    if (team < 1 || team > teamCount_)
        return;
    {
        GameEdit edit = game_.Edit(GamePart::Teams);
        // The scene had given the car to the team whose turn it was before another team's number for it came: that
        // team chooses again, and is told so.
        for (int t = 1; t <= int(edit->Teams.size()); ++t)
            if (t != team && edit->Teams.at(t - 1).Token == car) {
                edit->Teams.at(t - 1).Token = -1;
                (void)CarTaken(car, team, t);
            }
        edit->TeamNumber(team)->Token = car;
    }
    emit Changed();
}

bool SetUpState::AllCarsChosen() const {
    const std::vector<Team>& teams = game_.State().Teams;
    for (int t = 1; t <= teamCount_; ++t)
        if (t > int(teams.size()) || teams.at(t - 1).Token <= 0)
            return false;
    return true;
}

std::vector<Roster> TeacherRosters(const CourseDatabase& course, UserId teacher, const QString& courseName) {
    std::vector<Roster> rosters;
    for (const ClassRow& row : course.TableOf<ClassRow>().Rows(ClassRow::ByTeacher, teacher)) {
        Roster roster{row.Id, row.Section.trimmed(), {}};
        for (const StudentRow& student : course.TableOf<StudentRow>().Rows(StudentRow::ByClass, row.Id))
            roster.Students.push_back({student.Responder, student.Id, student.FirstName, student.LastName});
        const bool anonymous = roster.Name == u"Anonymous"_qs;
        if (anonymous)
            roster.Name = courseName + u" - Anonymous"_qs;
        if (anonymous || !roster.Students.empty())
            rosters.push_back(std::move(roster));
    }
    return rosters;
}
