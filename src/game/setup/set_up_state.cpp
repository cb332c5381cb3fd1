#include "game/setup/set_up_state.h"

#include <QPointer>

#include <utility>

#include "common/debug_log.h"
#include "game/model/game.h"
#include "game/model/sequence_edits.h"
#include "platform/system/text_encoding.h"

namespace {

// The game's options that the set-up writes.

bool IsTest(ActivityKind kind) {
    return kind == ActivityKind::QuickTest || kind == ActivityKind::Timeline;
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

SetUpState::SetUpState(Game& game, RandomSource& random, int teacherKeypad, QObject* parent)
    : QObject(parent), game_(game), random_(random), teacherKeypad_(teacherKeypad) {
    // Any other note replaces the one that was on show, and with it what kept that one.
    connect(this, &SetUpState::Message, this, [this] {
        noteApplies_ = {};
        noteText_ = {};
    });
    connect(this, &SetUpState::Changed, this, [this] {
        if (noteApplies_ && !noteApplies_())
            emit Message({});
        if (noteText_)
            if (const QString now = noteText_(); now != noteShown_)
                Note(std::exchange(noteText_, {}));
    });
}

bool SetUpState::CallsTheClass(SetUpPage page) {
    switch (page) {
        case SetUpPage::Options:
        case SetUpPage::MoreOptions:
        case SetUpPage::ServerSignIn: return false;
        case SetUpPage::RollCall:
        case SetUpPage::TeamRemotes:
        case SetUpPage::Tokens:
        case SetUpPage::Buzzers:
        case SetUpPage::Cars:
        case SetUpPage::TugSides:
        case SetUpPage::TugTeams: return true;
    }
    return false;
}

QString SetUpState::NoClassNote() {
    return u"There is no class to check in to: the roll call needs a class with students, chosen on the Options page."_qs;
}

QString SetUpState::Note(const QString& text, std::function<bool()> applies) {
    emit Message(text);
    noteApplies_ = std::move(applies);
    return text;
}

QString SetUpState::Note(std::function<QString()> text) {
    const QString now = text();
    emit Message(now);
    if (now.isEmpty())
        return now;
    noteText_ = std::move(text);
    noteShown_ = now;
    return now;
}

bool SetUpState::Begin() {
    const GameMode mode = game_.State().Options.Mode();
    if (mode == GameMode::InPlay || mode == GameMode::Recording)
        return false;
    lateSignIn_ = mode == GameMode::LateSignIn;
    attendanceView_ = false;
    checkedInByDevice_.fill(false);
    tokenTeam_ = 0;
    mouseDisabled_ = game_.Options().MouseDisabled() && OffersMouseDisabling();
    if (lateSignIn_) {
        // The students already playing keep their remotes, teams and check-ins; only newcomers join.
        // Each with the version he plays, which only a version pressed on the roll call changes.
        for (int remote = 1; remote <= kRemotes; ++remote) {
            const ResponderSlot& slot = game_.State().Slots.at(remote - 1);
            present_.at(remote - 1) = !slot.Student.IsBlank();
            versions_.at(remote - 1) = std::max(slot.Version, 1);
        }
        // The game's teams stand as they are, whether or not a remote is on each: at one keyboard none is.
        teamCount_ = std::max(1, int(game_.State().Teams.size()));
        input_ = game_.State().Options.Device();
        // The class is the one the game was set up with.
        const ClassId stored = game_.Options().PlayingClass();
        for (int i = 0; i < int(classes_.size()); ++i)
            if (classes_.at(i).Class == stored)
                classIndex_ = i;
        const SetUpPage page = game_.Kind() == ActivityKind::Tug ? SetUpPage::TugSides
                               : HasTeams(game_.Kind())          ? SetUpPage::TeamRemotes
                                                                 : SetUpPage::RollCall;
        game_.SetOption(Opt::RemoteLock, OptionValue::Boolean(false));
        Show(page, PageMove::SlideIn);
        return true;
    }
    // The team board gives the teams ten seconds to buzz in. It is set as the set-up opens, so that the options window
    // shows it and what the teacher chooses there is what plays.
    if (game_.Kind() == ActivityKind::TeamBoard)
        game_.SetOption(Opt::BuzzInSeconds, OptionValue::Integer(10));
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
    inputChosen_ = false;
    const std::vector<PressSource> choices = InputChoices();
    const auto isChoice = [&choices](PressSource device) {
        return std::ranges::find(choices, device) != choices.end();
    };
    if (remoteShown_ && isChoice(PressSource::OnScreenRemote))
        input_ = PressSource::OnScreenRemote;
    else if (mouseChosen_ && isChoice(PressSource::Keyboard))
        input_ = PressSource::Keyboard;
    else
        input_ = PressSource::Responder;
    media_.Music = game_.Options().MusicEnabled();
    media_.Voice = game_.Options().VoiceEnabled();
    media_.Reading = game_.Options().SpeechEnabled();
    const MediaChoices offered = MediaOffered();
    media_.Music = media_.Music && offered.Music;
    media_.Voice = media_.Voice && offered.Voice;
    media_.Reading = media_.Reading && offered.Reading;
    sessionName_ = game_.State().Session.Name;
    if (server_) {
        // The class answers on the server's responders; the teacher signs in on one before the options.
        input_ = PressSource::ServerResponder;
        serverStep_ = 0;
        Show(SetUpPage::ServerSignIn, PageMove::SlideIn);
        return true;
    }
    Show(SetUpPage::Options, PageMove::SlideIn);
    return true;
}

void SetUpState::SetInput(PressSource input) {
    const std::vector<PressSource> choices = InputChoices();
    if (std::ranges::find(choices, input) != choices.end())
        inputChosen_ = true;
    ChangeInput(input);
    // The teacher's choice, for whoever reads the log of a lesson: the class then plays as this says.
    const auto name = [](PressSource device) {
        switch (device) {
            case PressSource::Keyboard:
            case PressSource::Mouse: return u"mouse and keyboard"_qs;
            case PressSource::Responder: return u"wands"_qs;
            case PressSource::OnScreenRemote: return u"virtual wand"_qs;
            case PressSource::ServerResponder: return u"the server's responders"_qs;
        }
        return QString();
    };
    WriteDebugLog(u"Set-up: plays with "_qs + name(input_));
}

void SetUpState::SetMedia(MediaChoices media) {
    media_ = media;
    const auto onOff = [](bool on) { return on ? u"on"_qs : u"off"_qs; };
    WriteDebugLog(u"Set-up media: music %1, host %2, reading %3, flash %4"_qs.arg(
        onOff(media_.Music), onOff(media_.Voice), onOff(media_.Reading), onOff(media_.Animations)));
}

void SetUpState::ChangeInput(PressSource input) {
    const std::vector<PressSource> choices = InputChoices();
    if (std::ranges::find(choices, input) == choices.end() || input == input_)
        return;
    input_ = input;
    emit Changed();
}

std::vector<PressSource> SetUpState::InputChoices() const {
    if (server_)
        return {};
    if (game_.Kind() == ActivityKind::TeamBoard || game_.Kind() == ActivityKind::Tug)
        return {PressSource::Keyboard, PressSource::Responder, PressSource::OnScreenRemote};
    return {PressSource::Responder, PressSource::OnScreenRemote};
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

bool SetUpState::CountsTeamsOnTokens() const {
    return game_.Kind() == ActivityKind::TeamBoard && UsesMouseAndKeyboard() && !lateSignIn_;
}

bool SetUpState::AsksSessionName() const {
    return game_.Kind() != ActivityKind::TeamBoard;
}

PressResult SetUpState::TypeSessionName(const QString& name) {
    // The sessions' table would keep such a character as another, and the results would be found under a name that
    // the teacher never typed.
    if (const QString unstorable = CharactersOutsideWindows1252(name); !unstorable.isEmpty()) {
        const QString kept = sessionName_;
        return PressResult::Refused(Note(u"These characters cannot be stored: %1"_qs.arg(unstorable),
                                         [this, kept] { return page_ == SetUpPage::Options && sessionName_ == kept; }));
    }
    sessionName_ = name;
    emit Changed();
    return PressResult::Acted();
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

std::vector<Opt> SetUpState::MoreOptionRows() const {
    switch (game_.Kind()) {
        case ActivityKind::TeamBoard:
            if (UsesMouseAndKeyboard())
                return {Opt::TimedMode, Opt::AnswersOneByOne, Opt::QuestionSelection, Opt::BuzzInMode,
                        Opt::MaxAnswerChoices};
            return {Opt::TimedMode,  Opt::AnswersOneByOne, Opt::QuestionSelection,
                    Opt::BuzzInMode, Opt::TeamSelection,   Opt::MaxAnswerChoices};
        case ActivityKind::GradedBoard:
            return {Opt::TimedMode, Opt::AnswersOneByOne, Opt::QuestionSelection, Opt::AnswerSeconds,
                    Opt::MaxAnswerChoices};
        case ActivityKind::Poll: return {Opt::TimedMode, Opt::AnswersOneByOne, Opt::MaxAnswerChoices};
        case ActivityKind::Race:
            return {Opt::TimedMode,        Opt::AnswersOneByOne, Opt::ScoringMethod,
                    Opt::VictoryCondition, Opt::HazardChance,    Opt::VictoryValue};
        case ActivityKind::Tug:
            if (UsesMouseAndKeyboard())
                return {Opt::ResponseOrder, Opt::AnswersOneByOne,  Opt::VictoryCondition,
                        Opt::VictoryValue,  Opt::MudBathQuestions, Opt::ShowResponses};
            return {Opt::TimedMode,        Opt::AnswersOneByOne, Opt::TugTeamSelection,
                    Opt::VictoryCondition, Opt::VictoryValue,    Opt::MudBathQuestions};
        case ActivityKind::QuickTest:
        case ActivityKind::Timeline: break;
    }
    return {};
}

bool SetUpState::TeamsDrawnAtRandom() const {
    return game_.Kind() == ActivityKind::Tug ? game_.Options().RandomSides() : game_.Options().RandomTeams();
}

void SetUpState::EndMove() {
    moving_ = false;
    WriteDebugLog(u"Set-up page: "_qs + PageTitle(page_));
}

void SetUpState::Show(SetUpPage page, PageMove move) {
    // The page's note goes with it.
    noteApplies_ = {};
    noteText_ = {};
    const SetUpPage from = page_;
    page_ = page;
    moving_ = move != PageMove::Show;
    if (page == SetUpPage::TeamRemotes && move != PageMove::CoverFromUpperRight && !lateSignIn_) {
        // Random team selection deals the teams again each time the page is entered; a late sign-in keeps them.
        const bool random = TeamsDrawnAtRandom() && IsBoard(game_.Kind());
        game_.SetOption(Opt::RemoteLock, OptionValue::Boolean(random));
        if (random)
            if (const PressResult dealt = RandomTeams(); !dealt.IsActed())
                WriteDebugLog(u"Set-up: the teams were not dealt, as %1"_qs.arg(dealt.Reason()));
    } else if (page == SetUpPage::Tokens) {
        game_.SetOption(Opt::RemoteLock, OptionValue::Boolean(false));
        tokenTeam_ = 0;
        tokenCursor_ = 1;
        if (!UsesMouseAndKeyboard())
            DrawTokenTeam();
    } else if (page == SetUpPage::Buzzers) {
        WriteBuzzerKeys(studentModeOnly_ && OffersStudentMode() ? BuzzerMode::Student : BuzzerMode::Teacher);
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
            DrawCaptain();
        }
    } else if (page == SetUpPage::Cars) {
        GameEdit edit = game_.Edit(GamePart::Teams);
        for (int t = 1; t <= teamCount_; ++t)
            edit->TeamNumber(t)->Token = -1;
    }
    if (server_) {
        const ActivityKind kind = game_.Kind();
        // Those who logged in on their devices before the page came are checked in as it comes.
        if (CallsTheClass(page))
            CheckInSignedIn();
        // Back on the options the class is asked for nothing: a team page's prompt would offer keys nothing takes.
        else if (server_->ClassWaits)
            server_->ClassWaits();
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
    // Remotes check in to a class: without one every press would be turned away unseen.
    if ((page == SetUpPage::RollCall || page == SetUpPage::TeamRemotes || page == SetUpPage::TugSides) && !Class() &&
        !UsesMouseAndKeyboard())
        Note(NoClassNote(), [this] { return !Class(); });
}

void SetUpState::WriteOptions() {
    const Roster* roster = Class();
    const QString classId = roster ? roster->Class.Key() : QString();
    // The devices logged in as students of the class the game had are no students of another: they log in again,
    // as students of the class now chosen.
    if (server_ && server_->SignedInRemotes && game_.Options().PlayingClass().Key() != classId) {
        for (const int remote : server_->SignedInRemotes())
            if (!FreeSeat(remote).IsActed() && server_->FreeSeat)
                server_->FreeSeat(remote);
    }
    game_.SetOption(Opt::ClassId, OptionValue::String(classId));
    game_.SetOption(Opt::EnableVoice, OptionValue::Boolean(media_.Voice));
    game_.SetOption(Opt::EnableMusic, OptionValue::Boolean(media_.Music));
    game_.SetOption(Opt::EnableSpeech, OptionValue::Boolean(media_.Reading && game_.Kind() != ActivityKind::Race));
}

void SetUpState::GoToTeamPage() {
    Show(TeamPage(), PageMove::PushLeft);
}

SetUpPage SetUpState::TeamPage() const {
    const ActivityKind kind = game_.Kind();
    if (kind == ActivityKind::Poll || IsTest(kind))
        return SetUpPage::RollCall;
    if (kind == ActivityKind::Race)
        return SetUpPage::TeamRemotes;
    if (kind == ActivityKind::TeamBoard && UsesMouseAndKeyboard())
        return SetUpPage::Tokens;
    if (kind == ActivityKind::Tug && UsesMouseAndKeyboard())
        return SetUpPage::TugTeams;
    if (kind == ActivityKind::Tug && !TeamsDrawnAtRandom())
        return SetUpPage::TugSides;
    if (!TeamsDrawnAtRandom() && kind != ActivityKind::Tug)
        return SetUpPage::TeamRemotes;
    return SetUpPage::RollCall;
}

bool SetUpState::HasMoreOptions() const {
    const ActivityKind kind = game_.Kind();
    if (IsTest(kind))
        return false;
    if (kind != ActivityKind::Poll)
        return true;
    const Sequence* sequence = game_.State().AsSequence();
    return sequence && !sequence->Versions.empty() && !sequence->Versions.front().Entries.empty();
}

std::optional<SetUpPage> SetUpState::PageAfter() const {
    if (lateSignIn_ && !attendanceView_ &&
        (page_ == SetUpPage::RollCall || page_ == SetUpPage::TeamRemotes || page_ == SetUpPage::TugSides))
        return std::nullopt;
    const ActivityKind kind = game_.Kind();
    const SetUpPage afterOptions = server_ ? SetUpPage::ServerSignIn : TeamPage();
    switch (page_) {
        case SetUpPage::Options: return HasMoreOptions() ? SetUpPage::MoreOptions : afterOptions;
        case SetUpPage::MoreOptions: return afterOptions;
        case SetUpPage::ServerSignIn: return serverStep_ != 0 ? TeamPage() : SetUpPage::Options;
        case SetUpPage::RollCall:
            if (attendanceView_)
                return SetUpPage::TeamRemotes;
            if (kind == ActivityKind::Tug)
                return SetUpPage::TugSides;
            if (!TeamsDrawnAtRandom() && !HasTeams(kind))
                return std::nullopt;
            return SetUpPage::TeamRemotes;
        case SetUpPage::TeamRemotes:
            if (IsBoard(kind))
                return SetUpPage::Tokens;
            if (kind == ActivityKind::Race)
                return SetUpPage::Cars;
            return std::nullopt;
        case SetUpPage::Tokens:
            if (kind == ActivityKind::TeamBoard && UsesMouseAndKeyboard())
                return SetUpPage::Buzzers;
            return std::nullopt;
        case SetUpPage::TugSides: return SetUpPage::TugTeams;
        case SetUpPage::Buzzers:
        case SetUpPage::Cars:
        case SetUpPage::TugTeams: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<SetUpPage> SetUpState::PageBefore() const {
    const ActivityKind kind = game_.Kind();
    const SetUpPage lastOption = HasMoreOptions() ? SetUpPage::MoreOptions : SetUpPage::Options;
    switch (page_) {
        case SetUpPage::Options: return std::nullopt;
        case SetUpPage::MoreOptions: return SetUpPage::Options;
        case SetUpPage::RollCall: return lastOption;
        case SetUpPage::TeamRemotes:
            if (!TeamsDrawnAtRandom() || !IsBoard(kind))
                return SetUpPage::MoreOptions;
            return SetUpPage::RollCall;
        case SetUpPage::Tokens:
            if (kind == ActivityKind::TeamBoard && UsesMouseAndKeyboard())
                return SetUpPage::MoreOptions;
            return SetUpPage::TeamRemotes;
        case SetUpPage::Buzzers: return SetUpPage::Tokens;
        case SetUpPage::Cars: return SetUpPage::TeamRemotes;
        case SetUpPage::TugSides: return SetUpPage::MoreOptions;
        // Signed in before the options, the first page; after them, back to the last of them.
        case SetUpPage::ServerSignIn: return serverStep_ == 0 ? std::nullopt : std::optional(lastOption);
        case SetUpPage::TugTeams: return UsesMouseAndKeyboard() ? SetUpPage::MoreOptions : SetUpPage::TugSides;
    }
    return std::nullopt;
}

void SetUpState::UseServerResponders(ServerCalls calls) {
    server_ = std::move(calls);
    if (server_->OfferTeacherKeys)
        server_->OfferTeacherKeys([self = QPointer<SetUpState>(this)](ResponderKey key) {
            return self ? self->WhyTeacherKeyStays({.Keypad = self->teacherKeypad_, .Key = key, .Source = self->input_})
                        : QString();
        });
    if (server_->OfferTeacherNote)
        server_->OfferTeacherNote(
            [self = QPointer<SetUpState>(this)] { return self ? self->TeacherDeviceNote() : QString(); });
    // The call may come after this set-up has gone, and another set-up then asks for it anew.
    if (server_->WatchSignIns)
        server_->WatchSignIns([self = QPointer<SetUpState>(this)](int remote) {
            if (self)
                self->DeviceSignedIn(remote);
        });
}

void SetUpState::UseServerSimulator(bool simulator) {
    if (!server_ || simulator == serverSimulator_)
        return;
    // The simulator speaks for the server's responders, so the input stays theirs.
    serverSimulator_ = simulator;
    input_ = PressSource::ServerResponder;
    game_.SetOption(Opt::InputDevice, GameOptions::DeviceValue(input_));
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
    const bool teacherIn = server_ && server_->TeacherSignedIn && server_->TeacherSignedIn();
    // Once the teacher has logged in, the page asks only what is left to do: the class waits for its turn.
    if (serverStep_ == 0 && teacherIn)
        return {u"Students, please wait until you are prompted and then sign in."_qs, {}};
    if (serverStep_ == 0)
        return {
            u"Teachers, if you using Renaissance Responders, please turn on your responders and sign in using the "
            "Teacher PIN now."_qs,
            u"Students, please wait until you are prompted and then sign in."_qs};
    if (teacherIn)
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

QString SetUpState::Next() {
    if (moving_)
        return u"the page is moving"_qs;
    // The attendance shown over the teams goes back to them first.
    if (lateSignIn_ && !attendanceView_ &&
        (page_ == SetUpPage::RollCall || page_ == SetUpPage::TeamRemotes || page_ == SetUpPage::TugSides)) {
        game_.SetOption(Opt::GameMode, OptionValue::Integer(1));
        emit Ended(true);
        return {};
    }
    const ActivityKind kind = game_.Kind();
    switch (page_) {
        case SetUpPage::Options: {
            // An empty name is filled in and the page stays, so that the teacher sees the name the results will
            // be found under before going on; the page says so, or the press would look dead.
            if (AsksSessionName() && sessionName_.trimmed().isEmpty() && Class() && DefaultSessionName) {
                const QString name = DefaultSessionName(*Class());
                sessionName_ = name;
                WriteDebugLog(u"Session name filled in: "_qs + name);
                Note(u"Session named \"%1\". Press Next again to go on."_qs.arg(name),
                     [this, name] { return page_ == SetUpPage::Options && sessionName_ == name; });
                emit Changed();
                return {};
            }
            WriteOptions();
            if (HasMoreOptions())
                Show(SetUpPage::MoreOptions, PageMove::PushLeft);
            else
                LeaveOptionPages();
            return {};
        }
        case SetUpPage::MoreOptions: LeaveOptionPages(); return {};
        case SetUpPage::ServerSignIn:
            if (serverStep_ != 0)
                GoToTeamPage();
            else
                Show(SetUpPage::Options, PageMove::PushLeft);
            return {};
        case SetUpPage::RollCall:
            // Those who logged in on their devices while the roll call stood are checked in as well.
            CheckInSignedIn();
            if (attendanceView_) {
                attendanceView_ = false;
                Show(SetUpPage::TeamRemotes, PageMove::CoverFromUpperRight);
            } else if (!Class()) {
                return Note(NoClassNote(), [this] { return !Class(); });
            } else if (kind == ActivityKind::Tug) {
                if (PresentCount() == 0)
                    return Note(u"Nobody has checked in yet: each student presses a key on his remote."_qs,
                                [this] { return PresentCount() == 0; });
                // The roll call deals the sides at random, and the teacher sees them before going on; sides that the
                // class has already taken, before the teacher called the roll from them, stay as they were, and a
                // student who has only checked in takes a side himself, as the others did.
                const bool sidesTaken = std::exchange(tugRollCall_, false) && SideCount(1) + SideCount(2) > 0;
                Show(SetUpPage::TugSides, PageMove::PushLeft);
                if (!sidesTaken) {
                    if (const PressResult dealt = RandomSides(); !dealt.IsActed())
                        return dealt.Reason();
                } else if (const std::vector<int> left = RemotesOnNoTeam(); !left.empty()) {
                    // The press has turned the page: the note only says who is still to take a side.
                    Note(u"On no side yet: %1. Each presses 1 or Left, 2 or Right, to take a side."_qs.arg(
                             StudentsOnNoTeam().join(u", "_qs)),
                         [this, left] { return page_ == SetUpPage::TugSides && RemotesOnNoTeam() == left; });
                }
            } else if (!TeamsDrawnAtRandom() && !HasTeams(kind)) {
                if (PresentCount() == 0)
                    return Note(u"Nobody has checked in yet: each student presses a key on his remote."_qs,
                                [this] { return PresentCount() == 0; });
                Finish();
            } else {
                if (teamCount_ == 0)
                    teamCount_ = kMaxTeams;
                Show(SetUpPage::TeamRemotes, PageMove::PushLeft);
            }
            return {};
        case SetUpPage::TeamRemotes:
            if (!CloseTeamGaps()) {
                const auto nobodyOnATeam = [this] {
                    return std::ranges::none_of(game_.State().Teams, [](const Team& t) { return !t.Keypads.empty(); });
                };
                if (nobodyOnATeam())
                    return Note(u"No student has joined a team yet."_qs, nobodyOnATeam);
                // Otherwise the teams closed up, and the page stays for the teacher to look at them: it says so, as a
                // student may now stand under another team's number than the one he pressed.
                const auto members = [this] {
                    std::vector<std::vector<int>> keypads;
                    for (const Team& team : game_.State().Teams)
                        keypads.push_back(team.Keypads);
                    return keypads;
                };
                Note(u"The empty teams were closed up: see who is on which team now, then press Next again."_qs,
                     [this, members, closed = members()] {
                         return page_ == SetUpPage::TeamRemotes && members() == closed;
                     });
                return {};
            }
            if (const std::vector<int> left = RemotesOnNoTeam(); !left.empty() && left != warnedOnNoTeam_) {
                warnedOnNoTeam_ = left;
                // The names stand as long as these and only these are left out.
                return Note(u"On no team, so left out of the game: %1. Press Next again to play without them."_qs.arg(
                                StudentsOnNoTeam().join(u", "_qs)),
                            [this, left] { return RemotesOnNoTeam() == left; });
            }
            if (IsBoard(kind))
                Show(SetUpPage::Tokens, PageMove::PushLeft);
            else if (kind == ActivityKind::Race)
                Show(SetUpPage::Cars, PageMove::Show);
            else
                Finish();
            return {};
        case SetUpPage::Tokens: {
            const auto withTokens = [this] {
                return static_cast<int>(
                    std::ranges::count_if(game_.State().Teams, [](const Team& team) { return team.Token != 0; }));
            };
            if (withTokens() == 0)
                return Note(u"Please select one or more tokens."_qs, [withTokens] { return withTokens() == 0; });
            if (withTokens() < teamCount_)
                return Note(u"All teams must select a token before playing."_qs,
                            [this, withTokens] { return withTokens() < teamCount_; });
            teamCount_ = std::max(teamCount_, withTokens());
            if (kind == ActivityKind::TeamBoard && UsesMouseAndKeyboard())
                Show(SetUpPage::Buzzers, PageMove::PushLeft);
            else
                Finish();
            return {};
        }
        case SetUpPage::Buzzers:
            // Two teams on one key could not both buzz in: the game waits until each has its own.
            if (const int shared = TeamSharingBuzzer(); shared > 0) {
                emit BuzzerShared(shared);
                const QString key = BuzzerKeyName(BuzzerKey(shared));
                return Note(u"Two teams buzz in with %1: press another key in the box with the cursor."_qs.arg(key),
                            [this, shared] { return TeamSharingBuzzer() == shared; });
            }
            Finish();
            return {};
        case SetUpPage::Cars:
            // The game starts once every team has its car; until then the page says what it waits for.
            if (!AllCarsChosen())
                return Note(u"All teams must choose a car before playing."_qs,
                            [this] { return page_ == SetUpPage::Cars && !AllCarsChosen(); });
            Finish();
            return {};
        case SetUpPage::TugSides:
            if (SideCount(1) == 0 && SideCount(2) == 0)
                return Note(u"No teams selected!"_qs, [this] { return SideCount(1) == 0 && SideCount(2) == 0; });
            if (const std::vector<int> left = RemotesOnNoTeam();
                !lateSignIn_ && !left.empty() && left != warnedOnNoTeam_) {
                warnedOnNoTeam_ = left;
                return Note(u"On no side, so left out of the game: %1. Press Next again to play without them."_qs.arg(
                                StudentsOnNoTeam().join(u", "_qs)),
                            [this, left] { return RemotesOnNoTeam() == left; });
            }
            // A tug with nobody at one end of the rope cannot be played.
            if (SideCount(1) == 0 || SideCount(2) == 0)
                return Note(u"The %1 side has nobody on it yet: each side needs at least one player."_qs.arg(
                                SideCount(1) == 0 ? u"left"_qs : u"right"_qs),
                            [this] { return SideCount(1) == 0 || SideCount(2) == 0; });
            Show(SetUpPage::TugTeams, PageMove::PushLeft);
            return {};
        case SetUpPage::TugTeams:
            if (UsesMouseAndKeyboard()) {
                if (leftResponses_ == 0 || rightResponses_ == 0) {
                    leftResponses_ = std::max(leftResponses_, 1);
                    rightResponses_ = std::max(rightResponses_, 1);
                    emit Changed();
                    return {};
                }
                if (!responsesShown_)
                    return ShowResponseCounts().Reason();
                {
                    GameEdit edit = game_.Edit(GamePart::All);
                    AssignTugOfWarResponders(*edit, leftResponses_, rightResponses_);
                }
                emit Changed();
            }
            // The note names the sides still without a team as they choose.
            if (SideTeam(1) <= 0 || SideTeam(2) <= 0)
                return Note([this] {
                    if (SideTeam(1) > 0 && SideTeam(2) > 0)
                        return QString();
                    return u"Each side chooses its team before the game starts: %1 yet."_qs.arg(
                        SideTeam(1) <= 0 && SideTeam(2) <= 0 ? u"neither side has one"_qs
                        : SideTeam(1) <= 0                   ? u"the left side has none"_qs
                                                             : u"the right side has none"_qs);
                });
            Finish();
            return {};
    }
    return {};
}

QString SetUpState::WhyBackStays() const {
    if (lateSignIn_)
        return u"a late sign-in goes on only"_qs;
    if (attendanceView_)
        return u"the attendance goes back to the teams by Next"_qs;
    if (page_ == SetUpPage::Options)
        return ChooserBehind() ? QString() : u"the first page has none before it"_qs;
    if (!PageBefore())
        return u"the server's sign-in has no page before it"_qs;
    return {};
}

QString SetUpState::Back() {
    // A page on its way in is no refusal the devices are told of: it takes the key again in a moment.
    if (moving_)
        return u"the page is moving"_qs;
    if (QString why = WhyBackStays(); !why.isEmpty())
        return why;
    if (page_ == SetUpPage::Options) {
        emit BackToChooser();
        return {};
    }
    // Team Cars is left at once, as it came.
    Show(*PageBefore(), page_ == SetUpPage::Cars ? PageMove::Show : PageMove::PushRight);
    return {};
}

void SetUpState::Close() {
    // The menus would drop the game in play, its scores and the question asked, without a word.
    if (lateSignIn_) {
        WriteDebugLog(u"Set-up: the late sign-in goes back to its game, which is left by its own close"_qs);
        game_.SetOption(Opt::GameMode, OptionValue::Integer(1));
        emit Ended(true);
        return;
    }
    emit Ended(false);
}

void SetUpState::Finish() {
    const ActivityKind kind = game_.Kind();
    game_.SetOption(Opt::GameMode, OptionValue::Integer(1));
    game_.Edit(GamePart::Session)->Session.Name = sessionName_;
    game_.SetOption(Opt::InputDevice, GameOptions::DeviceValue(input_));
    game_.SetOption(Opt::MouseDisabled, OptionValue::Boolean(mouseDisabled_ && OffersMouseDisabling()));
    game_.SetOption(Opt::EnableMusic, OptionValue::Boolean(media_.Music));
    game_.SetOption(Opt::EnableVoice, OptionValue::Boolean(media_.Voice));
    if (HasTeams(kind)) {
        GameEdit edit = game_.Edit(GamePart::Teams);
        edit->Teams.resize(std::min<std::size_t>(edit->Teams.size(), std::size_t(teamCount_)));
        while (int(edit->Teams.size()) < std::min(teamCount_, MaxTeams(kind)))
            edit->Teams.emplace_back();
        if (IsBoard(kind) && input_ != PressSource::Keyboard)
            for (int t = 1; t <= int(edit->Teams.size()); ++t)
                edit->Teams.at(t - 1).BuzzerKey = '0' + t % 10;
    }
    if (kind == ActivityKind::Race)
        game_.SetOption(Opt::AnswerSpeed, game_.Option(Opt::ReadingSpeed));
    emit Ended(true);
}
