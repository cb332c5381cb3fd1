#include "game/setup/set_up_state.h"

#include "common/debug_log.h"
#include "database/course_database.h"
#include "database/rows/classroom_rows.h"
#include "game/model/game.h"
#include "game/model/sequence_edits.h"
#include "platform/system/random_source.h"
#include "responders/key_codes.h"

namespace {

// The game's options that the set-up writes.
constexpr int kBuzzTime = 6;
constexpr int kTeamSelection = 8;
constexpr int kInputDevice = 16;
constexpr int kGameMode = 17;
constexpr int kDisableMouse = 19;
constexpr int kVoice = 20;
constexpr int kMusic = 21;
constexpr int kClass = 25;
constexpr int kReadingSpeed = 26;
constexpr int kAnswerSpeed = 27;
constexpr int kRemoteLock = 28;
constexpr int kSpeech = 30;
constexpr int kTugTeamSelection = 37;

bool IsTest(ActivityKind kind) {
    return kind == ActivityKind::QuickTest || kind == ActivityKind::Timeline;
}

bool IsValidRemote(int remote) {
    return remote >= 1 && remote <= SetUpState::kRemotes;
}

}  // namespace

QString PageTitle(SetUpPage page) {
    switch (page) {
        case SetUpPage::Options: return u"Options"_qs;
        case SetUpPage::MoreOptions: return u"More Options"_qs;
        case SetUpPage::RollCall: return u"Roll Call"_qs;
        case SetUpPage::TeamRemotes: return u"Team Remotes"_qs;
        case SetUpPage::Tokens: return u"Team Tokens"_qs;
        case SetUpPage::Buzzers: return u"Team Buzzers"_qs;
        case SetUpPage::Cars: return u"Team Cars"_qs;
        case SetUpPage::TugSides: return u"Choose your Team"_qs;
        case SetUpPage::TugTeams: return u"Tug of War Team Tokens"_qs;
        case SetUpPage::ServerSignIn: return u"Renaissance Responders"_qs;
    }
    return {};
}

QString GuidePageOf(SetUpPage page) {
    switch (page) {
        case SetUpPage::Options: return u"pg_o"_qs;
        case SetUpPage::MoreOptions: return u"pg_mo"_qs;
        case SetUpPage::RollCall: return u"pg_rc"_qs;
        case SetUpPage::TeamRemotes: return u"pg_tr"_qs;
        case SetUpPage::Tokens: return u"pg_tt"_qs;
        case SetUpPage::Buzzers:
        case SetUpPage::Cars:
        case SetUpPage::TugSides:
        case SetUpPage::TugTeams:
        case SetUpPage::ServerSignIn: break;
    }
    return {};
}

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

SetUpState::SetUpState(Game& game, RandomSource& random, int teacherKeypad, QObject* parent)
    : QObject(parent), game_(game), random_(random), teacherKeypad_(teacherKeypad) {}

bool SetUpState::Begin() {
    const int mode = game_.Option(kGameMode).ToInt();
    if (mode == 1 || mode == 2)
        return false;
    lateSignIn_ = mode == 3;
    attendanceView_ = false;
    tokenTeam_ = 0;
    mouseDisabled_ = game_.Option(kDisableMouse).IsSet() && OffersMouseDisabling();
    if (lateSignIn_) {
        // The students already playing keep their remotes, teams and check-ins; only newcomers join.
        for (int remote = 1; remote <= kRemotes; ++remote)
            present_.at(remote - 1) = !game_.State().Slots.at(remote - 1).Student.IsBlank();
        int teams = 0;
        for (int t = 1; t <= int(game_.State().Teams.size()); ++t)
            if (!game_.State().Teams.at(t - 1).Keypads.empty())
                teams = t;
        teamCount_ = std::max(1, teams);
        input_ = game_.State().Options.Device();
        // The class is the one the game was set up with.
        const ClassId stored = ClassId::FromText(game_.Option(kClass).Text());
        for (int i = 0; i < int(classes_.size()); ++i)
            if (classes_.at(i).Class == stored)
                classIndex_ = i;
        const SetUpPage page = game_.Kind() == ActivityKind::Tug ? SetUpPage::TugSides
                               : HasTeams(game_.Kind())          ? SetUpPage::TeamRemotes
                                                                 : SetUpPage::RollCall;
        game_.SetOption(kRemoteLock, OptionValue::Boolean(false));
        Show(page, PageMove::SlideIn);
        return true;
    }
    present_.fill(false);
    versions_.fill(1);
    teamCount_ = kMaxTeams;
    {
        GameEdit edit = game_.Edit(GamePart::Slots);
        for (ResponderSlot& slot : edit->Slots)
            slot = ResponderSlot{};
    }
    {
        GameEdit edit = game_.Edit(GamePart::Teams);
        for (Team& team : edit->Teams)
            team = Team{};
    }
    input_ = InputDevice::Responders;
    media_.Music = game_.Option(kMusic) == true;
    media_.Voice = game_.Option(kVoice) == true;
    media_.Reading = game_.Option(kSpeech) == true;
    const MediaChoices offered = MediaOffered();
    media_.Music = media_.Music && offered.Music;
    media_.Voice = media_.Voice && offered.Voice;
    media_.Reading = media_.Reading && offered.Reading;
    sessionName_ = game_.State().Session.Name;
    if (server_) {
        // The class answers on the server's responders; the teacher signs in on one before the options.
        input_ = InputDevice::ServerResponders;
        serverStep_ = 0;
        Show(SetUpPage::ServerSignIn, PageMove::SlideIn);
        return true;
    }
    Show(SetUpPage::Options, PageMove::SlideIn);
    return true;
}

void SetUpState::SetInput(InputDevice input) {
    const std::vector<InputDevice> choices = InputChoices();
    if (std::ranges::find(choices, input) == choices.end() || input == input_)
        return;
    input_ = input;
    emit Changed();
}

std::vector<InputDevice> SetUpState::InputChoices() const {
    if (server_)
        return {};
    if (game_.Kind() == ActivityKind::TeamBoard || game_.Kind() == ActivityKind::Tug)
        return {InputDevice::MouseAndKeyboard, InputDevice::Responders, InputDevice::OnScreenRemote};
    return {InputDevice::Responders, InputDevice::OnScreenRemote};
}

void SetUpState::SetClasses(std::vector<Roster> classes) {
    classes_ = std::move(classes);
    classIndex_ = classes_.empty() ? -1 : 0;
    emit Changed();
}

void SetUpState::ChooseClass(int index) {
    if (index < 0 || index >= int(classes_.size()) || index == classIndex_)
        return;
    classIndex_ = index;
    emit Changed();
}

const Roster* SetUpState::Class() const {
    return classIndex_ >= 0 && classIndex_ < int(classes_.size()) ? &classes_.at(classIndex_) : nullptr;
}

bool SetUpState::AsksSessionName() const {
    return game_.Kind() != ActivityKind::TeamBoard;
}

SetUpState::MediaChoices SetUpState::MediaOffered() const {
    switch (game_.Kind()) {
        case ActivityKind::TeamBoard:
        case ActivityKind::GradedBoard: return {true, true, true, true};
        case ActivityKind::Poll: return {false, false, true, false};
        case ActivityKind::Tug: return {false, true, true, false};
        case ActivityKind::Race:
        case ActivityKind::QuickTest:
        case ActivityKind::Timeline: break;
    }
    return {false, false, false, false};
}

std::vector<int> SetUpState::MoreOptionRows() const {
    switch (game_.Kind()) {
        case ActivityKind::TeamBoard:
            if (UsesMouseAndKeyboard())
                return {2, 23, 3, 5, 24};
            return {2, 23, 3, 5, 8, 24};
        case ActivityKind::GradedBoard: return {2, 23, 3, 9, 24};
        case ActivityKind::Poll: return {2, 23, 24};
        case ActivityKind::Race: return {2, 23, 12, 13, 15, 14};
        case ActivityKind::Tug:
            if (UsesMouseAndKeyboard())
                return {38, 23, 13, 14, 36, 39};
            return {2, 23, 37, 13, 14, 36};
        case ActivityKind::QuickTest:
        case ActivityKind::Timeline: break;
    }
    return {};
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

int SetUpState::Versions() const {
    const Sequence* sequence = game_.State().AsSequence();
    return sequence ? std::max(1, int(sequence->Versions.size())) : 1;
}

int SetUpState::TeamSelection() const {
    return game_.Option(game_.Kind() == ActivityKind::Tug ? kTugTeamSelection : kTeamSelection).ToInt();
}

void SetUpState::SetSlot(int remote, StudentId id) {
    GameEdit edit = game_.Edit(GamePart::Slots);
    ResponderSlot& slot = edit->Slots.at(remote - 1);
    slot.Student = id;
    slot.Version = versions_.at(remote - 1);
}

void SetUpState::RollCallKey(int remote, ResponderKey key, int digit) {
    if (attendanceView_ || !IsValidRemote(remote))
        return;
    const Roster* roster = Class();
    const RosterStudent* student = roster ? roster->AtRemote(remote) : nullptr;
    if (!student)
        return;
    const int versions = Versions();
    if (digit < 0 && key >= ResponderKey::A && key <= ResponderKey::E)
        digit = static_cast<int>(key) - static_cast<int>(ResponderKey::A) + 1;
    if (versions > 1 && (digit < 1 || digit > versions))
        return;
    const bool signedIn = !game_.State().Slots.at(remote - 1).Student.IsBlank();
    if (signedIn && (key == ResponderKey::Key3 || (key == ResponderKey::Clear && IsPresent(remote)))) {
        present_.at(remote - 1) = false;
        SetSlot(remote, StudentId());
        emit Changed();
        return;
    }
    present_.at(remote - 1) = true;
    versions_.at(remote - 1) = versions > 1 ? digit : 1;
    SetSlot(remote, student->Id);
    emit Changed();
}

void SetUpState::SetTeamCount(int count) {
    count = std::clamp(count, 1, kMaxTeams);
    if (count == teamCount_)
        return;
    if (count < teamCount_) {
        GameEdit edit = game_.Edit(GamePart::Teams);
        for (int t = count + 1; t <= teamCount_; ++t)
            if (Team* team = edit->TeamNumber(t))
                team->Keypads.clear();
    }
    teamCount_ = count;
    emit Changed();
}

void SetUpState::TeamRemotesKey(int remote, ResponderKey key, int digit) {
    if (!IsValidRemote(remote))
        return;
    const Roster* roster = Class();
    const RosterStudent* student = roster ? roster->AtRemote(remote) : nullptr;
    if (!student)
        return;
    const int number = digit == 0 ? 10 : digit;
    const int current = game_.State().TeamOfKeypad(remote);
    if (lateSignIn_) {
        const bool signedIn = !game_.State().Slots.at(remote - 1).Student.IsBlank();
        if (current > 0 && signedIn && key != ResponderKey::Clear)
            return;
        if (current > 0 && !signedIn && number != current)
            return;
        if (digit >= 0) {
            const std::vector<Team>& teams = game_.State().Teams;
            if (number > int(teams.size()) || teams.at(number - 1).Keypads.empty())
                return;
        }
    }
    const int capacity = game_.Kind() == ActivityKind::Tug ? 25 : kMostPerTeam;
    if (digit >= 0 && number <= MaxTeams(game_.Kind())) {
        present_.at(remote - 1) = true;
        SetSlot(remote, student->Id);
        GameEdit edit = game_.Edit(GamePart::Teams);
        if (current > 0)
            edit->TeamNumber(current)->RemoveKeypad(remote);
        edit->TeamNumber(number)->AddKeypad(remote, capacity);
    } else if (key == ResponderKey::Clear) {
        {
            GameEdit edit = game_.Edit(GamePart::Teams);
            if (current > 0)
                edit->TeamNumber(current)->RemoveKeypad(remote);
        }
        SetSlot(remote, StudentId());
    } else {
        return;
    }
    emit Changed();
}

bool SetUpState::RandomTeams() {
    std::vector<int> remotes;
    {
        GameEdit edit = game_.Edit(GamePart::Teams);
        for (int t = 1; t <= kMaxTeams; ++t)
            if (Team* team = edit->TeamNumber(t))
                team->Keypads.clear();
    }
    for (int remote = 1; remote <= kRemotes; ++remote)
        if (present_.at(remote - 1))
            remotes.push_back(remote);
    const int count = static_cast<int>(remotes.size());
    const int perTeam = (count + teamCount_ - 1) / teamCount_;
    if (perTeam > kMostPerTeam) {
        emit Changed();
        emit Message(u"The maximum number of team members per team is 8"_qs);
        return false;
    }
    {
        GameEdit edit = game_.Edit(GamePart::Teams);
        for (int pass = 0; pass < perTeam; ++pass)
            for (int t = 1; t <= teamCount_ && !remotes.empty(); ++t) {
                const int pick = random_.Integer(1, static_cast<int>(remotes.size()));
                edit->TeamNumber(t)->AddKeypad(remotes.at(pick - 1), kMostPerTeam);
                remotes.erase(remotes.begin() + (pick - 1));
            }
    }
    emit Changed();
    return true;
}

QStringList SetUpState::TeamMembers(int team) const {
    QStringList names;
    const std::vector<Team>& teams = game_.State().Teams;
    if (team < 1 || team > int(teams.size()))
        return names;
    const Roster* roster = Class();
    for (int remote : teams.at(team - 1).Keypads) {
        const RosterStudent* student = roster ? roster->AtRemote(remote) : nullptr;
        names << (student ? StudentLabel(*student, false) : u"Wand #%1"_qs.arg(remote));
    }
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

void SetUpState::PickTokenTeam() {
    std::vector<int> waiting;
    for (int t = 1; t <= teamCount_; ++t)
        if (t > int(game_.State().Teams.size()) || game_.State().Teams.at(t - 1).Token == 0)
            waiting.push_back(t);
    tokenTeam_ = waiting.empty() ? 0 : waiting.at(random_.Integer(1, int(waiting.size())) - 1);
    emit Changed();
}

bool SetUpState::PlaceToken(int token, int team) {
    if (team < 1 || team > std::min(teamCount_, kMaxTeams) || token < 1 || token > kMaxTeams)
        return false;
    for (int t = 1; t <= int(game_.State().Teams.size()); ++t)
        if (t != team && game_.State().Teams.at(t - 1).Token == token)
            return false;
    game_.Edit(GamePart::Teams)->TeamNumber(team)->Token = token;
    emit Changed();
    return true;
}

void SetUpState::ClearTokens() {
    {
        GameEdit edit = game_.Edit(GamePart::Teams);
        for (Team& team : edit->Teams)
            team.Token = 0;
    }
    tokenTeam_ = 0;
    emit Changed();
}

void SetUpState::FillTokensAtRandom() {
    for (int t = 1; t <= teamCount_; ++t) {
        if (t <= int(game_.State().Teams.size()) && game_.State().Teams.at(t - 1).Token != 0)
            continue;
        std::vector<int> free;
        for (int token = 1; token <= kMaxTeams; ++token)
            if (std::ranges::none_of(game_.State().Teams, [token](const Team& team) { return team.Token == token; }))
                free.push_back(token);
        if (free.empty())
            break;
        PlaceToken(free.at(random_.Integer(1, int(free.size())) - 1), t);
    }
    tokenTeam_ = 0;
    emit Changed();
}

void SetUpState::TeamTokensKey(int remote, ResponderKey, int digit) {
    if (tokenTeam_ == 0 || digit < 0)
        return;
    if (remote != teacherKeypad_ && game_.State().TeamOfKeypad(remote) != tokenTeam_)
        return;
    if (PlaceToken(digit == 0 ? 10 : digit, tokenTeam_) && !UsesMouseAndKeyboard())
        PickTokenTeam();
}

void SetUpState::CheckInEveryRemote() {
    if (page_ != SetUpPage::RollCall)
        return;
    for (int remote = 1; remote < kRemotes; ++remote)
        RollCallKey(remote, ResponderKey::Enter, -1);
}

void SetUpState::ShowAttendance() {
    if (page_ != SetUpPage::TeamRemotes || lateSignIn_)
        return;
    attendanceView_ = true;
    Show(SetUpPage::RollCall, PageMove::CoverFromLowerLeft);
}

void SetUpState::SetChoosingTeam(int team) {
    tokenTeam_ = team;
    emit Changed();
}

void SetUpState::CarChosen(int team, int car) {
    if (team < 1 || team > teamCount_)
        return;
    game_.Edit(GamePart::Teams)->TeamNumber(team)->Token = car;
    emit Changed();
}

bool SetUpState::AllCarsChosen() const {
    const std::vector<Team>& teams = game_.State().Teams;
    for (int t = 1; t <= teamCount_; ++t)
        if (t > int(teams.size()) || teams.at(t - 1).Token <= 0)
            return false;
    return true;
}

void SetUpState::EndMove() {
    moving_ = false;
    WriteDebugLog(u"Set-up page: "_qs + PageTitle(page_));
}

void SetUpState::Show(SetUpPage page, PageMove move) {
    const SetUpPage from = page_;
    page_ = page;
    moving_ = move != PageMove::Show;
    if (page == SetUpPage::TeamRemotes && move != PageMove::CoverFromUpperRight && !lateSignIn_) {
        // Random team selection deals the teams again each time the page is entered; a late sign-in keeps them.
        const bool random = TeamSelection() == 1 && IsBoard(game_.Kind());
        game_.SetOption(kRemoteLock, OptionValue::Boolean(random));
        if (random)
            RandomTeams();
    } else if (page == SetUpPage::Tokens) {
        game_.SetOption(kRemoteLock, OptionValue::Boolean(false));
        tokenTeam_ = 0;
        if (!UsesMouseAndKeyboard())
            PickTokenTeam();
    } else if (page == SetUpPage::Buzzers) {
        SetBuzzerMode(studentModeOnly_ && OffersStudentMode() ? BuzzerMode::Student : BuzzerMode::Teacher);
    } else if (page == SetUpPage::TugSides || page == SetUpPage::TugTeams) {
        teamCount_ = 2;
        std::ignore = game_.Edit(GamePart::Teams)->TeamNumber(2);
        if (page == SetUpPage::TugTeams) {
            responsesShown_ = false;
            // At one keyboard the sides are remote 1 and remote 2 until the teacher says how many play on each.
            if (UsesMouseAndKeyboard()) {
                GameEdit edit = game_.Edit(GamePart::All);
                AssignTugOfWarResponders(*edit, 1, 1);
            }
            MoveTugCursor(1);
            PickCaptain();
        }
    } else if (page == SetUpPage::Cars) {
        GameEdit edit = game_.Edit(GamePart::Teams);
        for (int t = 1; t <= teamCount_; ++t)
            edit->TeamNumber(t)->Token = -1;
    }
    if (server_) {
        const ActivityKind kind = game_.Kind();
        if (page == SetUpPage::RollCall && server_->RollCallBegins)
            server_->RollCallBegins();
        if ((page == SetUpPage::TeamRemotes || page == SetUpPage::TugSides) && server_->PromptTeams)
            server_->PromptTeams(kind == ActivityKind::Tug);
        if ((page == SetUpPage::Tokens || page == SetUpPage::TugTeams || page == SetUpPage::Cars) &&
            server_->PromptTokens)
            server_->PromptTokens(IsBoard(kind));
    }
    emit PageChanged(from, page, move);
    emit Changed();
}

void SetUpState::WriteOptions() {
    const Roster* roster = Class();
    game_.SetOption(kClass, OptionValue::String(roster ? roster->Class.Key() : QString()));
    game_.SetOption(kVoice, OptionValue::Boolean(media_.Voice));
    game_.SetOption(kMusic, OptionValue::Boolean(media_.Music));
    game_.SetOption(kSpeech, OptionValue::Boolean(media_.Reading && game_.Kind() != ActivityKind::Race));
}

void SetUpState::GoToTeamPage() {
    const ActivityKind kind = game_.Kind();
    if (kind == ActivityKind::Poll || IsTest(kind))
        Show(SetUpPage::RollCall, PageMove::PushLeft);
    else if (kind == ActivityKind::Race)
        Show(SetUpPage::TeamRemotes, PageMove::PushLeft);
    else if (kind == ActivityKind::TeamBoard && UsesMouseAndKeyboard())
        Show(SetUpPage::Tokens, PageMove::PushLeft);
    else if (kind == ActivityKind::Tug && UsesMouseAndKeyboard())
        Show(SetUpPage::TugTeams, PageMove::PushLeft);
    else if (kind == ActivityKind::Tug && TeamSelection() == 0)
        Show(SetUpPage::TugSides, PageMove::PushLeft);
    else if (TeamSelection() == 0 && kind != ActivityKind::Tug)
        Show(SetUpPage::TeamRemotes, PageMove::PushLeft);
    else
        Show(SetUpPage::RollCall, PageMove::PushLeft);
}

void SetUpState::UseServerResponders(ServerCalls calls) {
    server_ = std::move(calls);
}

void SetUpState::UseServerSimulator(bool simulator) {
    if (!server_ || simulator == serverSimulator_)
        return;
    // The simulator speaks for the server's responders, so the input stays theirs.
    serverSimulator_ = simulator;
    input_ = InputDevice::ServerResponders;
    game_.SetOption(kInputDevice, OptionValue::Integer(static_cast<int>(input_)));
    emit Changed();
}

void SetUpState::SetMouseDisabled(bool disabled) {
    disabled = disabled && OffersMouseDisabling();
    if (disabled == mouseDisabled_)
        return;
    mouseDisabled_ = disabled;
    emit Changed();
}

std::pair<QString, QString> SetUpState::ServerSignInLines() const {
    const QString students = u"Students, please turn on your responders and sign in now."_qs;
    if (serverStep_ == 0)
        return {
            u"Teachers, if you using Renaissance Responders, please turn on your responders and sign in using the "
            "Teacher PIN now."_qs,
            u"Students, please wait until you are prompted and then sign in."_qs};
    if (server_ && server_->TeacherSignedIn && server_->TeacherSignedIn())
        return {students, {}};
    return {u"Teachers, if you using Renaissance Responders, please sign in using the Teacher PIN now."_qs, students};
}

void SetUpState::LeaveOptionPages() {
    if (!server_) {
        if (!UsesMouseAndKeyboard() && CheckRemoteSetUp &&
            !CheckRemoteSetUp(Class() ? std::optional(Class()->Class) : std::nullopt) &&
            responderKind_ == ResponderKind::Clicker)
            return;
        return GoToTeamPage();
    }
    serverStep_ = 1;
    Show(SetUpPage::ServerSignIn, PageMove::PushLeft);
}

void SetUpState::Next() {
    if (moving_)
        return;
    if (lateSignIn_ &&
        (page_ == SetUpPage::RollCall || page_ == SetUpPage::TeamRemotes || page_ == SetUpPage::TugSides)) {
        game_.SetOption(kGameMode, OptionValue::Integer(1));
        emit Ended(true);
        return;
    }
    const ActivityKind kind = game_.Kind();
    switch (page_) {
        case SetUpPage::Options: {
            if (AsksSessionName() && sessionName_.trimmed().isEmpty() && Class() && DefaultSessionName) {
                sessionName_ = DefaultSessionName(*Class());
                emit Changed();
                return;
            }
            WriteOptions();
            const Sequence* sequence = game_.State().AsSequence();
            const bool pollWithQuestions = kind == ActivityKind::Poll && sequence && !sequence->Versions.empty() &&
                                           !sequence->Versions.front().Entries.empty();
            if (IsTest(kind) || (kind == ActivityKind::Poll && !pollWithQuestions))
                LeaveOptionPages();
            else
                Show(SetUpPage::MoreOptions, PageMove::PushLeft);
            return;
        }
        case SetUpPage::MoreOptions: LeaveOptionPages(); return;
        case SetUpPage::ServerSignIn:
            if (serverStep_ != 0)
                GoToTeamPage();
            else
                Show(SetUpPage::Options, PageMove::PushLeft);
            return;
        case SetUpPage::RollCall:
            if (attendanceView_) {
                attendanceView_ = false;
                Show(SetUpPage::TeamRemotes, PageMove::CoverFromUpperRight);
            } else if (kind == ActivityKind::Tug) {
                if (PresentCount() == 0)
                    return emit Message(u"Nobody has checked in yet: each student presses a key on his remote."_qs);
                // The roll call deals the sides at random, and the teacher sees them before going on.
                tugRollCall_ = false;
                Show(SetUpPage::TugSides, PageMove::PushLeft);
                RandomSides();
            } else if (TeamSelection() == 0 && !HasTeams(kind)) {
                if (PresentCount() > 0)
                    Finish();
                else
                    emit Message(u"Nobody has checked in yet: each student presses a key on his remote."_qs);
            } else {
                if (teamCount_ == 0)
                    teamCount_ = kMaxTeams;
                Show(SetUpPage::TeamRemotes, PageMove::PushLeft);
            }
            return;
        case SetUpPage::TeamRemotes:
            if (!CloseTeamGaps()) {
                if (std::ranges::none_of(game_.State().Teams, [](const Team& t) { return !t.Keypads.empty(); }))
                    emit Message(u"No student has joined a team yet."_qs);
                return;
            }
            if (IsBoard(kind))
                Show(SetUpPage::Tokens, PageMove::PushLeft);
            else if (kind == ActivityKind::Race)
                Show(SetUpPage::Cars, PageMove::Show);
            else
                Finish();
            return;
        case SetUpPage::Tokens: {
            const int withTokens = static_cast<int>(
                std::ranges::count_if(game_.State().Teams, [](const Team& team) { return team.Token != 0; }));
            if (withTokens == 0) {
                emit Message(u"Please select one or more tokens."_qs);
                return;
            }
            if (withTokens < teamCount_) {
                emit Message(u"All teams must select a token before playing."_qs);
                return;
            }
            teamCount_ = std::max(teamCount_, withTokens);
            if (kind == ActivityKind::TeamBoard && UsesMouseAndKeyboard())
                Show(SetUpPage::Buzzers, PageMove::PushLeft);
            else
                Finish();
            return;
        }
        case SetUpPage::Buzzers: Finish(); return;
        case SetUpPage::Cars:
            if (AllCarsChosen())
                Finish();
            return;
        case SetUpPage::TugSides:
            if (SideCount(1) == 0 && SideCount(2) == 0)
                return emit Message(u"No teams selected!"_qs);
            Show(SetUpPage::TugTeams, PageMove::PushLeft);
            return;
        case SetUpPage::TugTeams:
            if (UsesMouseAndKeyboard()) {
                if (leftResponses_ == 0 || rightResponses_ == 0) {
                    leftResponses_ = std::max(leftResponses_, 1);
                    rightResponses_ = std::max(rightResponses_, 1);
                    return emit Changed();
                }
                if (!responsesShown_)
                    return ShowResponseCounts();
                {
                    GameEdit edit = game_.Edit(GamePart::All);
                    AssignTugOfWarResponders(*edit, leftResponses_, rightResponses_);
                }
                emit Changed();
            }
            if (SideTeam(1) <= 0 || SideTeam(2) <= 0)
                return;
            Finish();
            return;
    }
}

void SetUpState::Back() {
    if (moving_ || lateSignIn_ || attendanceView_)
        return;
    const ActivityKind kind = game_.Kind();
    const Sequence* sequence = game_.State().AsSequence();
    const bool pollWithQuestions = kind == ActivityKind::Poll && sequence && !sequence->Versions.empty() &&
                                   !sequence->Versions.front().Entries.empty();
    switch (page_) {
        case SetUpPage::Options: return;
        case SetUpPage::MoreOptions: Show(SetUpPage::Options, PageMove::PushRight); return;
        case SetUpPage::RollCall:
            if (pollWithQuestions || (!IsTest(kind) && kind != ActivityKind::Poll))
                Show(SetUpPage::MoreOptions, PageMove::PushRight);
            else
                Show(SetUpPage::Options, PageMove::PushRight);
            return;
        case SetUpPage::TeamRemotes:
            if (TeamSelection() == 0 || !IsBoard(kind))
                Show(SetUpPage::MoreOptions, PageMove::PushRight);
            else
                Show(SetUpPage::RollCall, PageMove::PushRight);
            return;
        case SetUpPage::Tokens:
            if (kind == ActivityKind::TeamBoard && UsesMouseAndKeyboard())
                Show(SetUpPage::MoreOptions, PageMove::PushRight);
            else
                Show(SetUpPage::TeamRemotes, PageMove::PushRight);
            return;
        case SetUpPage::Buzzers: Show(SetUpPage::Tokens, PageMove::PushRight); return;
        case SetUpPage::Cars: Show(SetUpPage::TeamRemotes, PageMove::Show); return;
        case SetUpPage::TugSides: Show(SetUpPage::MoreOptions, PageMove::PushRight); return;
        case SetUpPage::ServerSignIn: return;
        case SetUpPage::TugTeams:
            Show(UsesMouseAndKeyboard() ? SetUpPage::MoreOptions : SetUpPage::TugSides, PageMove::PushRight);
            return;
    }
}

void SetUpState::Close() {
    emit Ended(false);
}

void SetUpState::Finish() {
    const ActivityKind kind = game_.Kind();
    game_.SetOption(kGameMode, OptionValue::Integer(1));
    game_.Edit(GamePart::Session)->Session.Name = sessionName_;
    game_.SetOption(kInputDevice, OptionValue::Integer(static_cast<int>(input_)));
    game_.SetOption(kDisableMouse, OptionValue::Boolean(mouseDisabled_ && OffersMouseDisabling()));
    game_.SetOption(kMusic, OptionValue::Boolean(media_.Music));
    game_.SetOption(kVoice, OptionValue::Boolean(media_.Voice));
    if (HasTeams(kind)) {
        GameEdit edit = game_.Edit(GamePart::Teams);
        edit->Teams.resize(std::min<std::size_t>(edit->Teams.size(), std::size_t(teamCount_)));
        while (int(edit->Teams.size()) < std::min(teamCount_, MaxTeams(kind)))
            edit->Teams.emplace_back();
        if (IsBoard(kind) && input_ != InputDevice::MouseAndKeyboard)
            for (int t = 1; t <= int(edit->Teams.size()); ++t)
                edit->Teams.at(t - 1).BuzzerKey = '0' + t % 10;
    }
    if (kind == ActivityKind::TeamBoard)
        game_.SetOption(kBuzzTime, OptionValue::Integer(10));
    if (kind == ActivityKind::Race)
        game_.SetOption(kAnswerSpeed, game_.Option(kReadingSpeed));
    emit Ended(true);
}

void SetUpState::TakeKey(const AnswerPress& given) {
    if (moving_ || given.Keypad < 0 || given.Keypad > kRemotes)
        return;
    AnswerPress press = given;
    if (responderKind_ == ResponderKind::Clicker && press.Keypad != 0) {
        using enum ResponderKey;
        switch (press.Key) {
            case Up: press.Key = Key8; break;
            case Enter: press.Key = Key0; break;
            case Question: press.Key = Key7; break;
            case Down: press.Key = Key9; break;
            default: break;
        }
    }
    const int digit = KeyDigit(press.Key);
    // The first key from a real remote on the Options page says the class plays with remotes.
    if (page_ == SetUpPage::Options && press.Source == PressSource::Responder && input_ != InputDevice::OnScreenRemote)
        SetInput(InputDevice::Responders);
    if (press.Keypad != teacherKeypad_)
        StudentKey(press.Keypad, press.Key, digit);
    else
        TeacherKey(press.Key);
}

void SetUpState::StudentKey(int remote, ResponderKey key, int digit) {
    switch (page_) {
        case SetUpPage::RollCall: RollCallKey(remote, key, digit); break;
        case SetUpPage::TeamRemotes: TeamRemotesKey(remote, key, digit); break;
        case SetUpPage::Tokens: TeamTokensKey(remote, key, digit); break;
        case SetUpPage::TugSides: TugSidesKey(remote, key); break;
        case SetUpPage::TugTeams: TugTeamsKey(remote, key, digit); break;
        case SetUpPage::Cars:
            if (tokenTeam_ > 0 && game_.State().TeamOfKeypad(remote) == tokenTeam_)
                emit PageKey(key);
            break;
        default: break;
    }
}

void SetUpState::TeacherKey(ResponderKey key) {
    using enum ResponderKey;
    const int digit = KeyDigit(key);
    if (key == Question && page_ != SetUpPage::MoreOptions) {
        emit TeacherMenu();
        return;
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
                Next();
                return;
            } else {
                return;
            }
            if (MediaOffered().Music == false)
                media_.Music = false;
            emit Changed();
            return;
        case SetUpPage::MoreOptions:
            if (key == Left)
                Back();
            else if (key == Right)
                Next();
            else
                emit PageKey(key);
            return;
        case SetUpPage::RollCall:
            if (key == Left)
                Back();
            else if (key == Right || (key == Enter && attendanceView_))
                Next();
            return;
        case SetUpPage::TeamRemotes:
            if (key == Minus) {
                game_.SetOption(kRemoteLock, OptionValue::Boolean(!(game_.Option(kRemoteLock) == true)));
                emit Changed();
            } else if (key == Up && !TeamCountLocked()) {
                SetTeamCount(teamCount_ - 1);
            } else if (key == Down && !TeamCountLocked()) {
                SetTeamCount(teamCount_ + 1);
            } else if (key == Left) {
                Back();
            } else if (key == Enter && !lateSignIn_) {
                if (TeamSelection() == 1 && IsBoard(game_.Kind()))
                    RandomTeams();
                else
                    ShowAttendance();
            } else if (key == Right) {
                Next();
            }
            return;
        case SetUpPage::Tokens: {
            const int choosing = tokenTeam_;
            if (key == Key1 && choosing == 0) {
                PickTokenTeam();
                return;
            }
            if (key == Key2) {
                if (choosing != 0)
                    ClearTokens();
                FillTokensAtRandom();
            } else if (key == Key3 || key == Clear) {
                ClearTokens();
            } else if (key == Left) {
                Back();
                return;
            } else if (key == Right) {
                Next();
                return;
            } else if (key == Up || key == Down) {
                emit PageKey(key);  // the token set before or after
            }
            if (choosing > 0 && tokenTeam_ > 0)
                TeamTokensKey(teacherKeypad_, key, digit);
            return;
        }
        case SetUpPage::Buzzers:
            if (key == Left)
                Back();
            else if (key == Right)
                Next();
            return;
        case SetUpPage::Cars:
            // The picker's key only ends the choosing team's turn here, and 2 does nothing.
            if (key == Key1)
                SetChoosingTeam(0);
            else if (key == Key2)
                return;
            else if (key == Left)
                Back();
            else if (key == Right)
                Next();
            else
                emit PageKey(key);
            return;
        case SetUpPage::ServerSignIn:
            if (key == Clear || key == Right)
                Next();
            return;
        case SetUpPage::TugSides:
            // A late student joins without the rest of the class being moved.
            if (lateSignIn_ && key != Right)
                return;
            if (key == Key1)
                BalanceSides();
            else if (key == Key2)
                RandomSides();
            else if (key == Key3)
                ClearSides();
            else if (key == Left)
                Back();
            else if (key == Enter)
                ShowTugRollCall();
            else if (key == Right)
                Next();
            return;
        case SetUpPage::TugTeams:
            if (UsesMouseAndKeyboard())
                return;
            if (key == Key1)
                PickCaptain();
            else if (key == Key2)
                RandomSideTeams();
            else if (key == Key3 || key == Clear)
                ClearSideTeams();
            else if (key == Left)
                Back();
            else if (key == Right)
                Next();
            return;
    }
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
