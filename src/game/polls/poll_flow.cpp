#include "game/polls/poll_flow.h"

#include <algorithm>
#include <cmath>

#include "common/debug_log.h"
#include "game/model/game_state.h"
#include "game/play/countdown_clock.h"
#include "game/play/impromptu_questions.h"
#include "game/play/student_answers.h"
#include "game/sound/sound_handler.h"
#include "questions/markup/display_markup.h"
#include "responders/answer_press.h"
#include "responders/key_codes.h"

PollFlow::PollFlow(Game& game, PollView& view) : game_(game), view_(view) {}

int PollFlow::QuestionCount() const {
    const Sequence* sequence = game_.State().AsSequence();
    return sequence && !sequence->Versions.empty() ? static_cast<int>(sequence->Versions[0].Entries.size()) : 0;
}

int PollFlow::CurrentIndex() const {
    const Sequence* sequence = game_.State().AsSequence();
    return sequence ? sequence->Current : 0;
}

std::vector<int> PollFlow::PlacesAsked() const {
    std::vector<int> places;
    const Sequence* sequence = game_.State().AsSequence();
    if (!sequence || sequence->Versions.empty())
        return places;
    const std::vector<PlayQuestion>& entries = sequence->Versions[0].Entries;
    for (int n = 1; n <= static_cast<int>(entries.size()); ++n) {
        const PlayQuestion& place = entries[static_cast<size_t>(n - 1)];
        // A stored session keeps only the places its poll asked; those it passed by come back as empty places.
        if (reviewing_ ? !place.IsBlank() : place.Asked)
            places.push_back(n);
    }
    return places;
}

int PollFlow::StepPlace(int from, int step) const {
    int place = from + step;
    // A stored session holds only the places its poll asked: those it passed by come back empty, and are stepped over.
    if (reviewing_) {
        const Sequence* sequence = game_.State().AsSequence();
        while (sequence && place >= 1 && place <= QuestionCount() &&
               sequence->Versions[0].Entries[static_cast<size_t>(place - 1)].IsBlank())
            place += step;
    }
    return place;
}

int PollFlow::QuestionsAsked() const {
    return static_cast<int>(PlacesAsked().size());
}

int PollFlow::PlaceStillOpen() const {
    if (reviewing_ || ended_ || state_ != PollState::AnswerNow)
        return 0;
    const std::vector<int> places = PlacesAsked();
    return std::ranges::find(places, CurrentIndex()) != places.end() ? CurrentIndex() : 0;
}

int PollFlow::LastPlaceAsked() const {
    const std::vector<int> places = PlacesAsked();
    return places.empty() ? 0 : places.back();
}

QString PollFlow::EndRefusal() const {
    if (mode_ == BarMode::Impromptu || CurrentIndex() < QuestionCount() || LastPlaceAsked() > 0)
        return {};
    return u"no question of the poll has been asked yet: 1 asks this one, and the poll ends after it"_qs;
}

int PollFlow::FurthestAnswered() const {
    const Sequence* sequence = game_.State().AsSequence();
    if (!sequence || sequence->Versions.empty())
        return 0;
    const std::vector<PlayQuestion>& entries = sequence->Versions[0].Entries;
    for (int index = static_cast<int>(entries.size()); index >= 1; --index)
        if (const PlayQuestion& place = entries[static_cast<size_t>(index - 1)];
            place.Status.ShowsAnswers() && place.WasAnswered())
            return index;
    return 0;
}

PlayQuestion* PollFlow::Question() {
    if (mode_ == BarMode::Impromptu)
        return impromptu_ ? impromptu_->Question() : nullptr;
    const int index = CurrentIndex();
    if (index < 1 || index > QuestionCount())
        return nullptr;
    return &game_.Edit(GamePart::Play)->AsSequence()->Version(1).Entries[static_cast<size_t>(index - 1)];
}

QString PollFlow::Header() const {
    if (mode_ == BarMode::Impromptu && impromptu_)
        return impromptu_->Header();
    return u"Question %1 of %2"_qs.arg(CurrentIndex()).arg(QuestionCount());
}

int PollFlow::Choices() const {
    const PlayQuestion* question = game_.Current();
    return question ? view_.AnswerCountOf(*question) : 0;
}

int PollFlow::ChoicesTaken() const {
    const PlayQuestion* question = game_.Current();
    return mode_ == BarMode::Impromptu || (question && view_.IsMediaOnly(*question)) ? 5 : Choices();
}

bool PollFlow::Revealing() const {
    const PlayQuestion* question = game_.Current();
    // A free-response question's one answer is not a choice to reveal: it shows with the correct answer.
    return OneByOne() && mode_ == BarMode::Prepared && question && question->AnswersShown < Choices() &&
           !view_.IsFreeResponse(*question);
}

int PollFlow::CorrectAnswer() const {
    const PlayQuestion* question = game_.Current();
    return question ? view_.CorrectAnswerOf(*question) : 10;
}

void PollFlow::Start(Opening opening) {
    int index = CurrentIndex();
    bool inReview = false;
    bool waiting = false;
    // Read once: a later start, after a kill, finds the game as its file keeps it.
    PollPlay::LeftAnswering leftAnswering;
    if (const auto* play = std::get_if<PollPlay>(&game_.State().Play);
        play && play->LeftForSignIn != PollPlay::LeftAnswering{}) {
        leftAnswering = play->LeftForSignIn;
        std::get<PollPlay>(game_.Edit(GamePart::Play)->Play).LeftForSignIn = {};
    }
    reviewing_ = opening == Opening::Reviewed;
    // A poll back from signing in a late student (or kept by a crash while it signed one in) is in play again, and
    // comes back as a kept one does, so that the class and the one just signed in can still answer its question.
    if (opening == Opening::Resumed && game_.State().Options.Mode() == GameMode::LateSignIn)
        game_.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    if (reviewing_) {
        index = std::min(StepPlace(0, 1), std::max(1, QuestionCount()));
    } else if (opening == Opening::Resumed && index >= 1 && index <= QuestionCount()) {
        // A kept or killed poll comes back at the question it stood at, however far the class had answered it: at its
        // review when it stood in review, else ready to be asked again, so that those who had not answered can. A
        // timed review holds no lock of its clock, so that it is known by its closed answering (older files: by the
        // lock of an untimed one).
        inReview = (AnsweringClosed() || Locked()) &&
                   game_.State().AsSequence()->Versions[0].Entries[static_cast<size_t>(index - 1)].WasAnswered();
        waiting = true;
    } else if (opening == Opening::Resumed) {
        // Kept before any question was current: the first one nobody has answered.
        index = 1;
        const Sequence* sequence = game_.State().AsSequence();
        for (int i = 1; i <= QuestionCount(); ++i)
            if (!sequence->Versions[0].Entries[static_cast<size_t>(i - 1)].WasAnswered()) {
                index = i;
                break;
            }
        waiting = true;
    } else if (index < 1) {
        index = 1;
    }
    // A poll played again from where a finished one stood is in play: its reviews keep the activity, not the
    // session's results, and the teacher may go back from their own questions to the prepared ones. Only a saved
    // session looked back on stays finished.
    if (!reviewing_ && game_.State().Options.Mode() == GameMode::Recording)
        game_.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    // A question of the teacher's own that the class was asked comes back as it stood, its answers with it, as the
    // poll's own questions do: the sign-in stands over the poll, and a kept or killed poll is the poll it was.
    // One that is over has joined the poll, or was left out: the poll comes back to the place it took, or to where
    // the teacher left the prepared questions.
    if (impromptu_ && impromptu_->InMode() && (opening != Opening::Resumed || reviewing_ || impromptu_->Finished()))
        impromptu_->LetGo();
    const bool ownKept = impromptu_ && impromptu_->InMode();
    if (QuestionCount() == 0 && impromptu_ && !reviewing_) {
        // Nothing prepared: the poll runs on the teacher's own questions, each counted as it comes.
        impromptuOnly_ = true;
        SetOwnNumber(std::max(1, OwnNumber()));
        view_.ShowImpromptuCount(OwnNumber());
        if (ownKept)
            ComeBackToOwnQuestion(leftAnswering);
        else
            impromptu_->ModeOn(ImpromptuQuestions::Desktop);
        return;
    }
    if (QuestionCount() > 0)
        game_.Edit(GamePart::Play)->AsSequence()->Current = index;
    // A kept poll may have gone back before it was kept: the places it had asked hold what the class saw and answered
    // there, and stay asked, looked back on in their reviews rather than put to the class as new. A place that only
    // came with answers, or only with a status, was not asked in this lesson.
    if (opening == Opening::Resumed)
        furthest_ = std::max({furthest_, FurthestAnswered(), LastPlaceAsked()});
    // A poll kept while a question stood in review holds its clocks still as it was kept; shown ready, it holds none.
    game_.SetOption(Opt::GameLock, OptionValue::Boolean(false));
    mode_ = BarMode::Prepared;
    if (ownKept) {
        ComeBackToOwnQuestion(leftAnswering);
        return;
    }
    // The review comes back as it stood: one where the teacher had shown the correct answer shows it marked again.
    const PlayQuestion* kept = game_.Current();
    const bool markedBefore = inReview && kept && kept->Status.MarksCorrect();
    // Resumed, nothing starts by itself: no clock runs and no question opens until the teacher says so.
    waitingForTeacher_ = waiting;
    SetPollState(reviewing_ || inReview ? PollState::Review : PollState::GetReady);
    waitingForTeacher_ = false;
    if (markedBefore)
        MarkCorrectAnswer(false);
    // Back from a late sign-in chosen while the class answered, the question is answered on from where it stood.
    const PlayQuestion* question = game_.Current();
    if (opening == Opening::Resumed && !reviewing_ && !inReview && leftAnswering.Place == index &&
        state_ == PollState::GetReady && question && !question->NotKept) {
        SetPollState(PollState::AnswerNow);
        elapsed_ = leftAnswering.Elapsed;
        view_.CountPollTimerFrom(elapsed_);
        WriteDebugLog(
            u"Poll: back at question %1 with its answering open, %2 tenths answered for"_qs.arg(index).arg(elapsed_));
    }
}

void PollFlow::ComeBackToOwnQuestion(const PollPlay::LeftAnswering& left) {
    // Taken up as it stood: no new question of the teacher's own begins, and nothing is counted again.
    mode_ = BarMode::Impromptu;
    waitingForTeacher_ = true;
    impromptu_->ComeBack();
    waitingForTeacher_ = false;
    view_.ShowImpromptuCount(OwnNumber());
    if (mode_ != BarMode::Impromptu || !impromptu_->Readied())
        return;
    if (impromptu_->NeedsCorrectAnswer()) {
        SetPollState(PollState::AnswerNow);
        ShowAwaitingCorrectAnswer();
    } else if (left.Own) {
        SetPollState(PollState::AnswerNow);
        elapsed_ = left.Elapsed;
        view_.CountPollTimerFrom(elapsed_);
    }
    WriteDebugLog(u"Poll: back at a question of the teacher's own, %1"_qs.arg(StateWords()));
}

bool PollFlow::OwnQuestionShown(const PlayQuestion* question) const {
    // A question about the screen is answered from the screen itself, before its capture and after it.
    return question && !question->IsBlank() && !impromptuOnly_ && !(impromptu_ && impromptu_->AboutTheScreen());
}

int PollFlow::OwnNumber() const {
    const auto* play = std::get_if<PollPlay>(&game_.State().Play);
    return play ? play->OwnNumber : 0;
}

void PollFlow::SetOwnNumber(int number) {
    if (const auto* play = std::get_if<PollPlay>(&game_.State().Play); play && play->OwnNumber != number)
        std::get<PollPlay>(game_.Edit(GamePart::Play)->Play).OwnNumber = number;
}

int PollFlow::StepTenths(int seconds) const {
    return (Timed() ? TimedStepSeconds(seconds) : seconds) * 10;
}

void PollFlow::SetPollState(PollState state) {
    changing_ = true;
    PlayQuestion* question = Question();
    // A place whose problem was not kept is only looked back on: there is nothing to read, reveal or answer again.
    if (question && question->NotKept)
        state = PollState::Review;
    // A prepared question's times follow from its texts: one chosen for a new poll, or reached by a jump, has none
    // yet, and a timed poll would run through it at once.
    if (question && mode_ == BarMode::Prepared && !question->NotKept && Timed())
        question->Times = view_.ReadingTimesOf(*question);
    state_ = state;
    // Kept with the game, so that a poll ended by a crash in a review, timed or not, comes back to it.
    game_.SetOption(Opt::RemoteLock, OptionValue::Boolean(state == PollState::Review && mode_ == BarMode::Prepared));
    // Looking back on a question with responders staying lit, the cells show who answered that question.
    view_.ShowAnswered(state == PollState::Review);
    if (state != PollState::AnswerNow)
        view_.ShowNotice({});
    switch (state) {
        case PollState::GetReady: {
            view_.HidePollTimer();
            view_.ResetCells(false);
            const bool revealing = Revealing();
            if (question)
                question->Status = revealing ? PanelStatus::QuestionAlone() : PanelStatus::AllAnswers();
            view_.ShowState(state, u"Get Ready..."_qs, revealing ? u"Show Answer"_qs : u"Start"_qs);
            // A question about the screen itself has nothing to show.
            if (mode_ == BarMode::Prepared || OwnQuestionShown(question))
                view_.ShowQuestion(transition_, Header());
            // A question whose answers come one at a time is read alone; they are read as they come.
            if (mode_ == BarMode::Prepared && !impromptuOnly_ && (!OneByOne() || revealing))
                SpeakCurrentQuestion(!revealing);
            transition_ = NoTransition;
            if (IsNew() && mode_ == BarMode::Prepared && !Locked() && !waitingForTeacher_) {
                if (OneByOne() && question)
                    view_.StartPollTimer(StepTenths(question->Times.Answers), true, true);
                else if (!OneByOne() && Timed())
                    SetPollState(PollState::AnswerNow);
            }
            break;
        }
        case PollState::AnswerNow: {
            game_.SetOption(Opt::GameLock, OptionValue::Boolean(false));
            elapsed_ = 0;
            // An impromptu question has no reading times: its answering is timed upward, and ended by the teacher.
            // Where the teacher has set no limit, the class still gets a time to answer in.
            if (Timed() && question && mode_ == BarMode::Prepared)
                view_.StartPollTimer(TimedAnswerSeconds(question->Times.Answer) * 10, true, true);
            else
                view_.StartPollTimer(0, false, true);
            // A question with none to choose from takes no key: the class is told to wait, in the words of its
            // devices, and the question stays locked. Answering starts with the answers in view.
            const bool noChoices = ChoicesTaken() == 0;
            view_.ShowNotice(noChoices ? NoAnswersToChooseFrom() : QString());
            view_.ScrollQuestion(2);
            view_.ShowLock(noChoices);
            view_.ShowState(state, noChoices ? u"Please wait"_qs : u"Answer now!"_qs,
                            Timed() && IsNew() && mode_ == BarMode::Prepared ? u"Next"_qs : u"Stop"_qs);
            view_.ResetCells(true);
            // A question about the screen is captured now, as the class sees it.
            if (impromptu_ && mode_ == BarMode::Impromptu)
                (void)impromptu_->OnReadyForAnswers();
            // Put to the class: the place counts in the poll's end, its session and its statistics from now on, and so
            // does a question of the teacher's own that joins the poll, which the capture has only now made.
            if (PlayQuestion* asked = Question())
                asked->Asked = true;
            break;
        }
        case PollState::Review:
            if (!Timed())
                game_.SetOption(Opt::GameLock, OptionValue::Boolean(true));
            // No clock of the question's stands beside its review, however it was reached: the count of its answering
            // has stopped, and a timed review counts on out of sight.
            view_.HidePollTimer();
            view_.ShowLock(true);
            // The cells count the question's answers again and light those who answered: a session opened for review
            // shows those it stored.
            view_.ResetCells(true);
            view_.ShowState(state, u"Review"_qs, u"Next"_qs);
            if (mode_ == BarMode::Prepared) {
                if (question)
                    question->Status = PanelStatus::AllAnswers();
                view_.ShowQuestion(transition_, Header());
                transition_ = NoTransition;
                if (const Sequence* sequence = game_.State().AsSequence();
                    sequence && !impromptuOnly_ && CurrentIndex() >= 1 && CurrentIndex() < QuestionCount())
                    view_.PrepareQuestion(sequence->Versions[0].Entries[static_cast<size_t>(CurrentIndex())]);
            }
            view_.SaveSession(false);
            if (Timed() && question && mode_ == BarMode::Prepared && !waitingForTeacher_)
                view_.StartPollTimer(StepTenths(question->Times.Question), true, false);
            break;
    }
    changing_ = false;
}

void PollFlow::MoveTo(int index, int transition) {
    view_.ResetCells(true);
    game_.Edit(GamePart::Play)->AsSequence()->Current = index;
    furthest_ = std::max(furthest_, index);
    transition_ = transition;
}

void PollFlow::ShowCurrentQuestionState() {
    const PlayQuestion* question = game_.Current();
    SetPollState(question && question->WasAnswered() ? PollState::Review : PollState::GetReady);
}

void PollFlow::NextQuestion() {
    if (impromptuOnly_ && state_ != PollState::Review)
        return;
    if (StepPlace(CurrentIndex(), 1) > QuestionCount() && mode_ != BarMode::Impromptu) {
        ended_ = true;
        PurgeSpeech();
        // Presses must stop changing answers before the results are written.
        if (state_ == PollState::AnswerNow)
            SetPollState(PollState::Review);
        EndPoll();
        return;
    }
    if (impromptuOnly_) {
        SetOwnNumber(OwnNumber() + 1);
        view_.ShowImpromptuCount(OwnNumber());
    }
    game_.SetOption(Opt::GameLock, OptionValue::Boolean(true));
    if (state_ == PollState::AnswerNow)
        SetPollState(PollState::Review);
    game_.SetOption(Opt::GameLock, OptionValue::Boolean(false));
    if (mode_ == BarMode::Impromptu && impromptu_) {
        if (impromptu_->GotoNext()) {
            // Among prepared questions too, the teacher's own are numbered, so that the next one, which may look as
            // the last did, shows that it is another.
            if (!impromptuOnly_) {
                SetOwnNumber(OwnNumber() + 1);
                view_.ShowImpromptuCount(OwnNumber());
            }
            transition_ = Forward;
            SetPollState(PollState::GetReady);
        } else {
            (void)impromptu_->ModeOff();
        }
        return;
    }
    MoveTo(StepPlace(CurrentIndex(), 1), Forward);
    PurgeSpeech();
    if (IsNew() && Timed())
        SetPollState(PollState::GetReady);
    else
        ShowCurrentQuestionState();
}

void PollFlow::ImpromptuModeChanged(int mode) {
    if (mode != 0) {
        // Coming from the prepared questions, a question of the teacher's own begins; another tool keeps its number.
        const bool begun = mode_ != BarMode::Impromptu && !impromptuOnly_;
        mode_ = BarMode::Impromptu;
        const PlayQuestion* question = game_.Current();
        view_.ShowImpromptuMode(true, OwnQuestionShown(question));
        if (begun) {
            SetOwnNumber(OwnNumber() + 1);
            view_.ShowImpromptuCount(OwnNumber());
        }
        SetPollState(PollState::GetReady);
        return;
    }
    const bool fromOwnQuestions = mode_ == BarMode::Impromptu;
    mode_ = BarMode::Prepared;
    // Hidden before the arrows come back, so that the row never needs more than the screen's width.
    if (!impromptuOnly_)
        view_.ShowImpromptuCount(0);
    view_.ShowImpromptuMode(false, true);
    furthest_ = std::max(furthest_, CurrentIndex());
    // Given back by the statistics, which only stood over it, the question shows as it stands: one the class answers
    // stays open, its clock running on, rather than closed into its review beneath the teacher's key.
    if (!fromOwnQuestions && state_ == PollState::AnswerNow) {
        view_.ShowQuestion(NoTransition, Header());
        return;
    }
    // Back where the teacher left off: a question not asked yet is read first, not passed over in review.
    ShowCurrentQuestionState();
}

std::optional<PressResult> PollFlow::TakeCorrectAnswerKey(ResponderKey key) {
    // Every key ends the wait: one that is no answer leaves the question with none, as 0 does.
    if (!impromptu_ || !impromptu_->HandleKey(key))
        return std::nullopt;
    SetPollState(PollState::Review);
    return PressResult::Acted();
}

void PollFlow::FinishImpromptu() {
    impromptu_->OnQuestionFinished();
    if (!impromptu_->NeedsCorrectAnswer()) {
        SetPollState(PollState::Review);
        return;
    }
    ShowAwaitingCorrectAnswer();
}

void PollFlow::ShowAwaitingCorrectAnswer() {
    game_.SetOption(Opt::GameLock, OptionValue::Boolean(true));
    view_.ShowLock(true);
    view_.AwaitCorrectAnswer();
}

void PollFlow::ReviewQuestion(int index) {
    // The open question itself shows again as it stands: the class answers on, and its clock runs on from where it
    // stood rather than start again.
    if (index == CurrentIndex() && state_ == PollState::AnswerNow && mode_ != BarMode::Results) {
        view_.ShowQuestion(NoTransition, Header());
        return;
    }
    if (index < 1 || index > QuestionCount() || index == CurrentIndex() || mode_ == BarMode::Results) {
        // Once the poll is over every question is only looked back on, in review.
        if (index >= 1 && index <= QuestionCount())
            MoveTo(index, Jump);
        SetPollState(state_);
        return;
    }
    // A question still open is closed and kept first, and the one looked back on shows as it stands, as a jump does:
    // the class never answers a question other than the one it sees, nor one it has answered already, anew.
    if (state_ == PollState::AnswerNow)
        SetPollState(PollState::Review);
    MoveTo(index, Jump);
    PurgeSpeech();
    ShowCurrentQuestionState();
}

void PollFlow::EndPoll() {
    mode_ = BarMode::Results;
    view_.SaveSession(true);
    game_.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
    view_.HideViewer();
    view_.ShowPollEnded();
    view_.OpenStatistics();
}

void PollFlow::RevealNextAnswerOrAnswer() {
    PlayQuestion* question = Question();
    if (Revealing()) {
        ++question->AnswersShown;
        SpeakAnswer(question->AnswersShown, false);
        if (question->AnswersShown >= Choices()) {
            question->Status = PanelStatus::AllAnswers();
            view_.ShowState(state_, u"Get Ready..."_qs, u"Start"_qs);
            view_.ShowQuestion(NoTransition, Header());
        } else {
            view_.ShowAnswers(question->AnswersShown);
        }
        if (!Locked())
            view_.StartPollTimer(StepTenths(question->Times.Answers), true, true);
        view_.ScrollQuestion(2);
        return;
    }
    SetPollState(PollState::AnswerNow);
}

QString PollFlow::CorrectAnswerText(int correct, int prefixStyle) {
    if (correct == 10)
        return u"No Correct Answer Given"_qs;
    QString label = AnswerLabel(correct, static_cast<DisplayLabelStyle>(prefixStyle));
    label.remove(u')');
    return u"Correct Answer = "_qs + label;
}

void PollFlow::ShowCorrectAnswer() {
    MarkCorrectAnswer(true);
}

void PollFlow::MarkCorrectAnswer(bool spoken) {
    // Of a problem that was not kept not even the right answer is known.
    if (const PlayQuestion* shown = Question(); shown && shown->NotKept)
        return;
    const int correct = CorrectAnswer();
    view_.ShowCorrectAnswer(correct,
                            CorrectAnswerText(correct, static_cast<int>(game_.State().Options.AnswerLabels())));
    PlayQuestion* question = Question();
    if (mode_ != BarMode::Prepared || !question || view_.IsMediaOnly(*question))
        return;
    question->Status = PanelStatus::CorrectMarked();
    view_.ShowQuestion(NoTransition, {});
    if (correct < 10 && spoken)
        SpeakAnswer(correct, true);
}

void PollFlow::PurgeSpeech() {
    if (sound_)
        sound_->Interrupt();
}

void PollFlow::SpeakCurrentQuestion(bool answers) {
    const PlayQuestion* question = Question();
    if (sound_ && question)
        SpeakQuestion(*sound_, game_, view_.SpokenOf(*question), true, answers, true);
}

void PollFlow::SpeakAnswer(int place, bool correct) {
    const PlayQuestion* question = Question();
    if (!sound_ || !question || !game_.Options().SpeechEnabled())
        return;
    const SpokenQuestion spoken = view_.SpokenOf(*question);
    if (place < 1 || place > spoken.Answers.size() || (spoken.HasAnswerPictures && !correct))
        return;
    // A picture has no words: the right one is named by its label alone.
    QString text = spoken.HasAnswerPictures ? SpokenAnswer(game_, place, {}).chopped(2)
                                            : SpokenAnswer(game_, place, spoken.Answers[place - 1]);
    if (correct) {
        sound_->Interrupt();
        text.prepend(u"The correct answer is: "_qs);
    } else {
        sound_->PurgeVoice();
    }
    sound_->QueueWave(QString::fromUtf16(SoundHandler::kSpeech) + text, false);
}

int PollFlow::AnswerSeconds(int tenths, bool correct) {
    // An answer in the first half second still has a time, so that its sign tells right from wrong.
    const int seconds = std::max(1, static_cast<int>(std::nearbyint(tenths / 10.0)));
    return correct ? seconds : -seconds;
}

std::optional<QString> PollFlow::HandleJumpKey(ResponderKey key) {
    if (jump_.isEmpty())
        return std::nullopt;
    if (key == ResponderKey::Clear) {
        jump_.clear();
        view_.ShowJumpText({});
        return QString();
    }
    if (key == ResponderKey::Enter) {
        view_.ShowJumpText({});
        bool ok = false;
        const int number = jump_.toInt(&ok);
        jump_.clear();
        if (ok && number >= 1 && number <= QuestionCount() && number != CurrentIndex() &&
            StepPlace(number - 1, 1) == number) {
            MoveTo(number, Jump);
            PurgeSpeech();
            // The question jumped to shows as it stands: one not asked yet is read first, never passed in review.
            ShowCurrentQuestionState();
        } else {
            SetPollState(state_);
        }
        return QString();
    }
    const int number = jump_.toInt();
    QString next = jump_;
    if (key == ResponderKey::Up || key == ResponderKey::Right)
        next = u"0"_qs + QString::number(number + (key == ResponderKey::Up ? 1 : 10));
    else if (key == ResponderKey::Down || key == ResponderKey::Left)
        next = u"0"_qs + QString::number(std::max(1, number - (key == ResponderKey::Down ? 1 : 10)));
    else if (const int digit = KeyDigit(key); digit >= 0)
        next = jump_ + QString::number(digit);
    else
        return std::nullopt;
    // Down and Left stop at question 1, where the number stays as it was.
    if (next == jump_)
        return u"the question to jump to is 1 already"_qs;
    jump_ = next;
    if (jump_.length() > 3)
        return std::nullopt;
    view_.ShowJumpText(u"Jump to #"_qs + QString::number(jump_.toInt()));
    return QString();
}

QString PollFlow::TellNotAnswered() {
    // Told again while it shows, the count stays on screen longer, unless that would show nothing.
    if (QString why = view_.NotAnsweredUnchangedBecause(); !why.isEmpty())
        return why;
    view_.ShowNotAnswered();
    return {};
}

PressResult PollFlow::HandleTeacherKey(ResponderKey key) {
    return PressResult::RefusedUnless(TeacherKeyRefusal(key));
}

QString PollFlow::TeacherKeyRefusal(ResponderKey key) {
    if (changing_)
        return u"the poll is changing its question"_qs;
    if (key == ResponderKey::Point || key == ResponderKey::Slash) {
        if (!impromptu_)
            return u"the poll has no impromptu questions"_qs;
        if (key == ResponderKey::Slash) {
            impromptu_->ModeOn(ImpromptuQuestions::Desktop);
            return {};
        }
        if (impromptuOnly_)
            return u"the poll has no prepared questions to go back to"_qs;
        if (mode_ == BarMode::Prepared && !view_.QuestionPutAway())
            return u"the prepared questions show already"_qs;
        // Once the poll has ended there is no prepared question to go back to: the teacher's own stay.
        if (game_.State().Options.Mode() != GameMode::InPlay)
            return u"the prepared questions are over"_qs;
        // Put away by the statistics, a question of the teacher's own comes back as it stands, its answers with it:
        // the button brings the question back, and leaving it for the prepared ones would drop it unfinished.
        if (mode_ == BarMode::Impromptu && view_.QuestionPutAway()) {
            const PlayQuestion* question = game_.Current();
            view_.ShowImpromptuMode(true, OwnQuestionShown(question));
            if (OwnQuestionShown(question))
                view_.ShowQuestion(NoTransition, Header());
            return {};
        }
        // From the statistics too: it brings the question back.
        (void)impromptu_->ModeOff();
        return {};
    }
    if (key == ResponderKey::UpperLeft || key == ResponderKey::UpperRight) {
        if (CloseRequested)
            CloseRequested();
        return {};
    }
    if (key == ResponderKey::Question) {
        // The menu holds the poll's clocks as every window of the teacher's does, and nothing more: a lock of the
        // game's own would be kept with it, and a poll left from the menu for a late sign-in, or ended by a crash
        // beneath it, would come back with its open question taken for one in review. The bar, and this flow with
        // it, may be closed while the menu is open.
        view_.OpenQuestionMenu();
        return {};
    }
    if (mode_ == BarMode::Results)
        return u"the poll has ended"_qs;
    // Enter tells who has not answered in every state, and in review the correct answer too.
    bool told = false;
    QString untold;
    if (mode_ == BarMode::Impromptu) {
        // The arrows step the slide show the class is asked about; on, it also brings the next question.
        if (key == ResponderKey::Left)
            return view_.StepSlides(-1) ? QString() : u"no slide to step back to"_qs;
        if (key == ResponderKey::Right) {
            const bool stepped = view_.StepSlides(1);
            // A poll of the teacher's own questions alone goes on only from the review of the one asked.
            if (impromptuOnly_ && state_ != PollState::Review)
                return stepped ? QString() : u"the question is not over yet"_qs;
            NextQuestion();
            return {};
        }
        if (key == ResponderKey::Enter || key == ResponderKey::Minus) {
            untold = TellNotAnswered();
            told = untold.isEmpty();
        }
    } else if (const std::optional<QString> jumped = HandleJumpKey(key)) {
        return *jumped;
    } else if (jump_.isEmpty()) {
        if (key == ResponderKey::Left && StepPlace(CurrentIndex(), -1) >= 1) {
            MoveTo(StepPlace(CurrentIndex(), -1), Back);
            PurgeSpeech();
            if (Timed())
                SetPollState(PollState::Review);
            else
                ShowCurrentQuestionState();
            return {};
        }
        if (key == ResponderKey::Left)
            return u"already at the first question"_qs;
        if (key == ResponderKey::Right && (!OneByOne() || state_ == PollState::Review)) {
            if (const QString refused = EndRefusal(); !refused.isEmpty())
                return refused;
            NextQuestion();
            return {};
        }
        if (key == ResponderKey::LowerRight && state_ != PollState::AnswerNow) {
            jump_ = u"0"_qs;
            view_.ShowJumpText(u"Jump to..."_qs);
            return {};
        }
        if (key == ResponderKey::Enter || key == ResponderKey::Minus) {
            untold = TellNotAnswered();
            told = untold.isEmpty();
        }
    }
    switch (state_) {
        case PollState::GetReady:
            if (key == ResponderKey::Key1 || key == ResponderKey::Right) {
                RevealNextAnswerOrAnswer();
                return {};
            }
            if (key == ResponderKey::Up || key == ResponderKey::Down)
                return view_.ScrollQuestion(key == ResponderKey::Up ? -1 : 1)
                           ? QString()
                           : u"no question shows that scrolls that way"_qs;
            break;
        case PollState::AnswerNow:
            if (key == ResponderKey::Key2 && mode_ == BarMode::Impromptu && impromptu_) {
                // The bar's button reaches here while the correct answer is awaited: the teacher's keys do not.
                if (impromptu_->NeedsCorrectAnswer())
                    return u"the question waits for its correct answer: 1 to 5, or 0 for none"_qs;
                FinishImpromptu();
                return {};
            }
            if (key == ResponderKey::Key2 || (key == ResponderKey::Down && !Timed())) {
                SetPollState(PollState::Review);
                if (key == ResponderKey::Down)
                    std::ignore = view_.StepBottom(1);
                return {};
            }
            break;
        case PollState::Review:
            if (key == ResponderKey::Key1) {
                NextQuestion();
                return {};
            }
            if (key == ResponderKey::Key3 || key == ResponderKey::Clear) {
                SetPollState(PollState::AnswerNow);
                return {};
            }
            if (key == ResponderKey::Enter) {
                // Of a problem that was not kept no correct answer is known: Enter told who has not answered, or
                // nothing.
                if (const PlayQuestion* shown = Question(); shown && shown->NotKept && !told)
                    return u"the problem asked here was not kept: its correct answer is not known"_qs;
                ShowCorrectAnswer();
                return {};
            }
            if (key == ResponderKey::Up || key == ResponderKey::Down) {
                if (view_.StepBottom(key == ResponderKey::Up ? -1 : 1))
                    return {};
                return key == ResponderKey::Up ? u"the status bar shows its first face already"_qs
                                               : u"the status bar shows its last face already"_qs;
            }
            break;
    }
    if (told)
        return {};
    if (!untold.isEmpty())
        return untold;
    return u"a key the poll does not use %1"_qs.arg(StateWords());
}

void PollFlow::CloseOpenQuestion() {
    if (state_ == PollState::AnswerNow && mode_ == BarMode::Prepared)
        SetPollState(PollState::Review);
}

void PollFlow::Leave(GameMode mode) {
    // The sign-in stands over the poll as the teacher's other windows do: an open question waits for it, answers kept
    // and clock standing.
    PollPlay::LeftAnswering left;
    if (mode == GameMode::LateSignIn && state_ == PollState::AnswerNow && mode_ == BarMode::Prepared &&
        !impromptuOnly_ && CurrentIndex() >= 1)
        left = {.Place = CurrentIndex(), .Elapsed = elapsed_};
    // A question of the teacher's own stays with the game, which comes back to it: answered on, if it was answered.
    if (mode == GameMode::LateSignIn && Moment() == PollMoment::Answering && mode_ == BarMode::Impromptu &&
        impromptu_ && impromptu_->Readied())
        left = {.Elapsed = elapsed_, .Own = true};
    if (const auto* play = std::get_if<PollPlay>(&game_.State().Play); play && play->LeftForSignIn != left)
        std::get<PollPlay>(game_.Edit(GamePart::Play)->Play).LeftForSignIn = left;
    game_.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(mode)));
}

PollMoment PollFlow::Moment() const {
    switch (state_) {
        case PollState::GetReady: return PollMoment::GetReady;
        case PollState::Review: return PollMoment::Review;
        case PollState::AnswerNow: break;
    }
    // The teacher has closed the question and says which answer was right: the class has answered it.
    return mode_ == BarMode::Impromptu && impromptu_ && impromptu_->NeedsCorrectAnswer()
               ? PollMoment::AwaitingCorrectAnswer
               : PollMoment::Answering;
}

QString PollFlow::MomentRefusal(PollMoment moment, ResponderKey key) {
    if (moment == PollMoment::AwaitingCorrectAnswer)
        return {};
    if (key == ResponderKey::Key1 && moment == PollMoment::Answering)
        return u"the question is still open for answers"_qs;
    if (key == ResponderKey::Key2 && moment != PollMoment::Answering)
        return u"no question is open for answers"_qs;
    return {};
}

bool PollFlow::MomentTakes(PollMoment moment, ResponderKey key) {
    return MomentRefusal(moment, key).isEmpty();
}

QString PollFlow::StateWords() const {
    switch (state_) {
        case PollState::GetReady: return u"while the class gets ready"_qs;
        case PollState::AnswerNow: return u"while the class answers"_qs;
        case PollState::Review: return u"in review"_qs;
    }
    return {};
}

QString PollFlow::TeacherMenuRefusal(ResponderKey key) const {
    using K = ResponderKey;
    const PollMoment moment = Moment();
    if (QString why = MomentRefusal(moment, key); !why.isEmpty())
        return why;
    // The wait for a correct answer takes the teacher's next key, whichever, before the poll sees it; the menu and the
    // close are his in every state, and while the poll changes its question nothing is known yet.
    if (moment == PollMoment::AwaitingCorrectAnswer || changing_ || key == K::Question || key == K::UpperLeft ||
        key == K::UpperRight)
        return {};
    const QString noImpromptu = u"the poll has no questions of your own"_qs;
    if (key == K::Slash)
        return impromptu_ ? QString() : noImpromptu;
    if (mode_ == BarMode::Results)
        return u"the poll has ended"_qs;
    const bool impromptu = mode_ == BarMode::Impromptu;
    // While a question's number is typed its digits, arrows and Enter change the number: none does what the menu
    // names it for.
    if (!impromptu && !jump_.isEmpty())
        return u"a question's number is being typed, which this key would change"_qs;
    const QString unused = u"it does nothing "_qs + StateWords();
    // Enter and Minus tell who has not answered, unless that shows already; Enter in review shows the correct answer
    // too, unless the problem asked was not kept.
    const QString untold = view_.NotAnsweredUnchangedBecause();
    switch (key) {
        case K::Left:
            if (impromptu)
                return view_.CanStepSlides(-1) ? QString() : u"there is no slide to step back to"_qs;
            return StepPlace(CurrentIndex(), -1) >= 1 ? QString() : u"this is the first question"_qs;
        case K::Right:
            if (impromptu)
                return !impromptuOnly_ || state_ == PollState::Review || view_.CanStepSlides(1)
                           ? QString()
                           : u"the question is not over yet"_qs;
            if (!OneByOne() || state_ == PollState::Review)
                return EndRefusal();
            return state_ != PollState::AnswerNow ? QString() : unused;
        case K::LowerRight: return !impromptu && state_ != PollState::AnswerNow ? QString() : unused;
        case K::Minus: return untold;
        case K::Enter: {
            if (state_ != PollState::Review || untold.isEmpty())
                return untold;
            const PlayQuestion* shown = impromptu ? nullptr : game_.Current();
            return shown && shown->NotKept ? u"the problem asked here was not kept: its correct answer is not known"_qs
                                           : QString();
        }
        case K::Point:
            if (!impromptu_)
                return noImpromptu;
            if (impromptuOnly_)
                return u"the poll has no prepared questions to go back to"_qs;
            if (!impromptu && !view_.QuestionPutAway())
                return u"the prepared questions show already"_qs;
            return game_.State().Options.Mode() == GameMode::InPlay ? QString() : u"the prepared questions are over"_qs;
        default: break;
    }
    switch (state_) {
        // A question that fits its panel, or stands at that end of it, does not scroll: neither key is offered.
        case PollState::GetReady:
            if (key == K::Up || key == K::Down)
                return view_.CanScrollQuestion(key == K::Up ? -1 : 1) ? QString()
                                                                      : u"the question does not scroll that way"_qs;
            return key == K::Key1 ? QString() : unused;
        case PollState::AnswerNow: return key == K::Key2 || (key == K::Down && !Timed()) ? QString() : unused;
        case PollState::Review:
            if (key == K::Up || key == K::Down)
                return view_.CanStepBottom(key == K::Up ? -1 : 1) ? QString()
                       : key == K::Up                             ? u"the status bar shows its first face already"_qs
                                                                  : u"the status bar shows its last face already"_qs;
            return key == K::Key1 || key == K::Key3 || key == K::Clear ? QString() : unused;
    }
    return unused;
}

bool PollFlow::TeacherMenuOffers(ResponderKey key) const {
    return TeacherMenuRefusal(key).isEmpty();
}

bool PollFlow::TakesStudentKeys() const {
    return !changing_ && Moment() == PollMoment::Answering;
}

PressResult PollFlow::HandleStudentKey(int keypad, ResponderKey key) {
    return PressResult::RefusedUnless(StudentKeyRefusal(keypad, key));
}

QString PollFlow::StudentKeyRefusal(int keypad, ResponderKey key) {
    if (Moment() == PollMoment::AwaitingCorrectAnswer)
        return u"the question has closed while the teacher gives its correct answer"_qs;
    if (!TakesStudentKeys())
        return u"the class is not answering"_qs;
    int answer = KeyDigit(key);
    if (answer == 0)
        answer = -1;
    if (key == ResponderKey::Clear)
        answer = 0;
    const AnswerTaken taken =
        TakeStudentAnswer(game_, keypad, answer, ChoicesTaken(), AnswerSeconds(elapsed_, answer == CorrectAnswer()));
    view_.ShowAnswer(keypad, answer, taken);
    return taken.Refusal;
}

void PollFlow::HoldClocks(ClockHold why, bool held) {
    if (!holds_.Set(why, held))
        return;
    if (holds_.Any() && Timed() && state_ == PollState::Review && mode_ == BarMode::Prepared && !Locked()) {
        game_.SetOption(Opt::GameLock, OptionValue::Boolean(true));
        lockedForHold_ = true;
    } else if (!holds_.Any() && std::exchange(lockedForHold_, false)) {
        game_.SetOption(Opt::GameLock, OptionValue::Boolean(false));
    }
}

PressResult PollFlow::TimerTicked(int tenths) {
    if (!Timed())
        return PressResult::Refused(u"the poll is not timed"_qs);
    if (mode_ != BarMode::Prepared)
        return PressResult::Refused(u"the teacher's own questions are not timed"_qs);
    if (tenths > 0)
        return PressResult::Refused(u"the poll's clock has not run out"_qs);
    if (ClocksHeld())
        return PressResult::Refused(u"the poll's clock is held"_qs);
    return HandleTeacherKey(state_ == PollState::AnswerNow ? ResponderKey::Key2 : ResponderKey::Key1);
}
