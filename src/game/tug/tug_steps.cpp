#include <algorithm>
#include <cmath>
#include <utility>

#include "common/debug_log.h"
#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "game/play/impromptu_questions.h"
#include "game/play/student_answers.h"
#include "game/tug/tug_match.h"

// The steps of a question, from Get Ready to the pull of the rope, and the end of the game.

namespace {

constexpr int kPercentMilliseconds = 3000;
constexpr int kPullDelayMilliseconds = 100;
constexpr int kEndingMilliseconds = 10000;
constexpr int kDrawMilliseconds = 5000;
constexpr int kStandingsSeconds = 5;

}  // namespace

void TugMatch::Enter(TugStep step) {
    if (stopped_)
        return;
    // A timed step's Advance belongs to its own step: one that stood under a window must not move on the next.
    if (step != TugStep::Percent)
        percent_.Stop();
    if (step != TugStep::Arena)
        delay_.Stop();
    step_ = step;
    view_.ShowNotice(step == TugStep::Answering ? AnsweringNotice() : QString());
    switch (step) {
        case TugStep::Ready: EnterReady(); break;
        case TugStep::Answering: EnterAnswering(); break;
        case TugStep::Percent: EnterPercent(); break;
        case TugStep::Arena: EnterArena(); return;
        case TugStep::Standings:
            view_.ShowStandings(StandingsLines(1), StandingsLines(2));
            view_.ShowPanel(TugPanel::Standings);
            UpdateScoreBoard();
            if (Timed())
                StartClock(kStandingsSeconds, CountdownClock::Direction::Down, CountdownClock::TickUnit::Seconds);
            break;
        case TugStep::Review: EnterReview(); break;
        case TugStep::Paused:
            view_.ShowStatus(u"Paused"_qs);
            view_.ShowQuestionClock(false);
            clock_.SetPaused(true);
            break;
        case TugStep::Winner: EnterWinner(); break;
    }
    // The review tells of itself as answering closes, before it asks the teacher anything.
    if (step_ != TugStep::Review)
        emit StepChanged(step_);
}

QString TugMatch::AnsweringNotice() const {
    // A question with none to choose from takes no key: while it is open the class is told to wait, in the words of
    // its devices, rather than asked to answer.
    if (NothingToChoose())
        return NoAnswersToChooseFrom();
    // A free-response question is shown without its one choice, which is the answer expected: the class is told the
    // key that gives it, the one key taken.
    // Once every player has answered, nobody is left to tell.
    const PlayQuestion* question = game_.Current();
    if (question && !question->NotKept && questions_.IsFreeResponse(*question) && AnswerCount() == 1 && !AllAnswered())
        return OneKeyAnswers(game_.State().ShownAnswerLabels());
    return {};
}

void TugMatch::EnterReady() {
    ResetTurns();
    const PlayQuestion* question = game_.Current();
    if (question && !question->IsBlank()) {
        const ReadingTimes times = questions_.TimesOf(*question, game_.State().Options);
        EditCurrent([times](PlayQuestion& q) {
            q.Times = times;
            q.AnswersShown = 0;
            if (q.Status != PanelStatus::CorrectMarked())
                q.Status = PanelStatus::QuestionAlone();
        });
    }
    if (ropeResetPending_) {
        ropeResetPending_ = false;
        GameEdit edit = game_.Edit(GamePart::Play);
        std::get<TugPlay>(edit->Play).RopeMiddle = 0;
    }
    const bool unkept = question && question->NotKept;
    // A place whose problem was not kept is only looked back on: nothing is read, revealed or answered there.
    if (unkept && !reviewing_ && !InImpromptu()) {
        step_ = TugStep::Review;
        EnterReview();
        return;
    }
    view_.ShowPanel(TugPanel::Question);
    view_.ShowQuestionClock(false);
    // A question of the finished game looked back on is not read to be asked: no clock moves it on by itself.
    if (Timed() && question && !reviewing_)
        StartClock(TimedStepSeconds(question->Times.Question), CountdownClock::Direction::Down,
                   CountdownClock::TickUnit::Seconds);
    impromptuPulled_ = false;
    impromptuReviewed_ = false;
    ShowCount(ReadyHeader());
    ShowQuestion(PanelStatus::QuestionAlone());
    // Looked back on, the question reads as the review it is, with its answer, rather than tell the class to get ready.
    if (reviewing_) {
        view_.ShowStatus(u"Review"_qs);
    } else {
        view_.ShowStatus(u"Get Ready"_qs);
        view_.PlayVoice(u"getready"_qs);
    }
    if (!unkept)
        view_.SpeakQuestion(true, false);
    UpdateScoreBoard();
}

QString TugMatch::ReadyHeader() const {
    // Impromptu questions, once played, are questions of the game: the count takes them in, as the statistics do.
    return InImpromptu() ? u"Impromptu Question"_qs : u"Question %1 of %2"_qs.arg(CurrentIndex()).arg(QuestionCount());
}

void TugMatch::ComeBackAnswering(const TugPlay::LeftAnswering& left) {
    view_.ShowPanel(TugPanel::Question);
    ShowCount(ReadyHeader());
    UpdateScoreBoard();
    comingBack_ = left;
    Enter(TugStep::Answering);
    // Paused, it waits for the teacher, whose Up opens answering again as after any pause.
    if (left.Paused)
        Enter(TugStep::Paused);
    comingBack_.reset();
    WriteDebugLog(u"Tug of war: back at %1 with its answering %2, the clock at %3"_qs
                      .arg(left.Own ? u"the teacher's own question"_qs : u"question %1"_qs.arg(CurrentIndex()))
                      .arg(left.Paused ? u"paused"_qs : u"open"_qs)
                      .arg(ClockText(left.Clock, clock_.Unit())));
}

void TugMatch::ComeBackToOwnQuestion(const TugPlay::LeftAnswering& left) {
    // Its mode comes back as it was taken up: nothing of it is begun again, and no question is read afresh.
    takingUpOwn_ = true;
    impromptu_->ComeBack();
    takingUpOwn_ = false;
    if (!InImpromptu())
        return Enter(TugStep::Ready);
    // Put to the class already, it was asked, whatever comes of it now.
    impromptuAsked_ = impromptuAsked_ || impromptu_->Readied();
    if (left.Own && left.Place == CurrentIndex() && impromptu_->Readied()) {
        ComeBackAnswering(left);
        return;
    }
    Enter(TugStep::Ready);
    WriteDebugLog(u"Tug of war: back at the teacher's own question at its Get Ready, %1"_qs.arg(
        impromptu_->Readied() ? u"asked already, with its answers"_qs : u"not asked yet"_qs));
}

void TugMatch::EnterAnswering() {
    view_.ShowAdvanceCaption(u"Show Answer"_qs);
    const PlayQuestion* question = game_.Current();
    const int answerSeconds = game_.Options().AnswerTimeLimit();
    // Timed play counts the answer time down and moves on, also where the teacher set no limit.
    if (Timed() && question)
        StartClock(TimedAnswerSeconds(question->Times.Answer) * 10, CountdownClock::Direction::Down,
                   CountdownClock::TickUnit::Tenths);
    else if (answerSeconds > 0)
        StartClock(answerSeconds * 10, CountdownClock::Direction::Down, CountdownClock::TickUnit::Tenths);
    else
        StartClock(0, CountdownClock::Direction::Up, CountdownClock::TickUnit::Tenths);
    view_.ShowQuestionClock(true);
    if (NothingToChoose()) {
        view_.ShowStatus(u"Please wait"_qs);
    } else {
        view_.ShowStatus(u"Answer now!"_qs);
        // A class that comes back to its question paused is not told to answer.
        if (!comingBack_ || !comingBack_->Paused)
            view_.PlayVoice(u"answernow"_qs);
    }
    ShowQuestion(PanelStatus::AllAnswers());
    if (!InImpromptu())
        MarkCurrentAsked();
    else
        impromptuAsked_ = true;
    // Once per impromptu question: a generated one is kept under an id of its own now.
    if (InImpromptu())
        (void)impromptu_->OnReadyForAnswers();
}

void TugMatch::EnterPercent() {
    ShowCount({});
    const PlayQuestion* question = game_.Current();
    const int place = InImpromptu() ? 0 : CurrentIndex();
    view_.ShowPercent(RoundHalfEven(FractionOf(1, question, place) * 100),
                      RoundHalfEven(FractionOf(2, question, place) * 100));
    view_.ShowPanel(TugPanel::Percent);
    percent_.Start(kPercentMilliseconds, [this] { Advance(); });
}

void TugMatch::EnterArena() {
    if (stopped_)
        return;
    step_ = TugStep::Arena;
    clock_.SetPaused(true);
    percent_.Stop();
    view_.ShowAdvanceCaption(u"Advance"_qs);
    view_.ShowQuestionClock(false);
    view_.ShowPanel(TugPanel::Arena);
    // The arena keeps the status that the review of the question it pulls left, also where the game was closed
    // before its next question was asked or came back here from a resume. A question whose answering the teacher or
    // the time limit cut short had no review, and its "Answer now!" or "Paused" would stand over an arena and a
    // winner that take no answers: it shows none.
    view_.ShowStatus(AnythingAsked() && CurrentReviewed() ? u"Review"_qs : QString());
    PullRope();
    view_.SaveSession();
    // The score board takes the question just won and the rope where this pull leaves it, as the arena shows.
    UpdateScoreBoard();
    view_.ShowPull(lastRope_, Rope());
    lastRope_ = Rope();
    if (lastRope_ <= -1 || lastRope_ >= 1)
        lastRope_ = 0;
    emit StepChanged(step_);
}

void TugMatch::EnterReview() {
    // Answering is over as the review begins: the class, its devices and the log are told so at once, and only then is
    // the teacher asked whether his own question counts, over a question that stands closed. The review's own clock
    // starts once he has answered, so that nothing beneath his box moves on.
    clock_.SetPaused(true);
    view_.ShowQuestionClock(false);
    // The answer shows: the teacher's button goes on from here, as it does over the arena.
    view_.ShowAdvanceCaption(u"Advance"_qs);
    impromptuReviewed_ = InImpromptu();
    view_.ShowPanel(TugPanel::Question);
    ShowReviewPrompt();
    view_.ShowStatus(u"Review"_qs);
    ShowQuestion(PanelStatus::AllAnswers());
    UpdateScoreBoard();
    emit StepChanged(step_);
    // Answering is over only once review is entered, so a refused Advance inserts nothing.
    if (InImpromptu()) {
        FinishImpromptu();
        // The teacher may have closed the game from under his box.
        if (stopped_ || step_ != TugStep::Review)
            return;
        UpdateScoreBoard();
    }
    // Kept, so that a game left here comes back to this review rather than asking its question again; an impromptu
    // question once it is one of the game's.
    const int closed = InImpromptu() ? impromptu_->IncludedAt() : CurrentIndex();
    if (closed > 0 && !reviewing_ && std::get<TugPlay>(game_.State().Play).Closed != closed) {
        GameEdit edit = game_.Edit(GamePart::Play);
        std::get<TugPlay>(edit->Play).Closed = closed;
    }
    const PlayQuestion* question = game_.Current();
    if (Timed() && question)
        StartClock(TimedStepSeconds(question->Times.Answers), CountdownClock::Direction::Down,
                   CountdownClock::TickUnit::Seconds);
}

void TugMatch::EnterWinner() {
    gameOver_ = true;
    clock_.SetPaused(true);
    total_.SetPaused(true);
    // A game in which nothing was asked has no results to record, and nobody has won it. One that asked only
    // impromptu questions the teacher kept out of it was won in front of the class, but has no question to record.
    const bool asked = AnythingAsked();
    view_.ShowPanel(TugPanel::Winner);
    const int winner = asked ? DecideWinner() : 0;
    drawSecondPending_ = asked && winner == 0;
    // Written down, so that the end the class was shown can be read against the session it recorded.
    const auto [leftWon, rightWon] = QuestionsWon(LastCounted());
    const auto& teams = game_.State().Teams;
    WriteDebugLog(u"Tug of war: the end names %1, points %2-%3, questions won %4-%5, %6 asked"_qs
                      .arg(!asked        ? u"no winner, nothing asked"_qs
                           : winner == 0 ? u"a draw"_qs
                           : winner == 1 ? u"the left side"_qs
                                         : u"the right side"_qs)
                      .arg(teams.size() > 0 ? teams[0].Score : 0)
                      .arg(teams.size() > 1 ? teams[1].Score : 0)
                      .arg(leftWon)
                      .arg(rightWon)
                      .arg(QuestionsAsked()));
    if (!asked)
        view_.ShowWinner(0, TugEnd::NothingAsked);
    else
        view_.ShowWinner(winner == 0 ? 1 : winner, winner == 0 ? TugEnd::Draw : TugEnd::Won);
    // Recorded once the class sees its end, so that a question about a save that failed stands over the winner.
    if (AnythingToRecord()) {
        game_.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
        view_.SaveSession();
    }
    ending_.Start(drawSecondPending_ ? kDrawMilliseconds : kEndingMilliseconds, [this] { EndingTick(); });
}

void TugMatch::EndingTick() {
    if (drawSecondPending_) {
        drawSecondPending_ = false;
        view_.ShowWinner(2, TugEnd::Draw);
        ending_.Start(kDrawMilliseconds, [this] { EndingTick(); });
        return;
    }
    Advance();
}

void TugMatch::ShowQuestion(PanelStatus status) {
    const PlayQuestion* question = game_.Current();
    view_.ShowQuestion(question ? StatusShownToClass(questions_, *question, status) : status);
}

void TugMatch::ShowCorrectAnswer() {
    EditCurrent([](PlayQuestion& q) { q.Status = PanelStatus::CorrectMarked(); });
    ShowQuestion(PanelStatus::CorrectMarked());
    WriteDebugLog(u"Tug of war: the correct answer shows"_qs);
}

void TugMatch::PullShown() {
    // The pull that comes to its end while the teacher, who cut it short, is asked about the top players has been
    // answered for already.
    if (step_ == TugStep::Arena && !askingTopPlayers_)
        delay_.Start(kPullDelayMilliseconds, [this] { Advance(); });
}

void TugMatch::AfterArena() {
    if (keptForLater_) {
        // The match goes on when the kept game is opened again: it is not over, nobody has won it yet, and its
        // statistics wait for the session that its end will record. The screen closes on it as it stands.
        clock_.SetPaused(true);
        total_.SetPaused(true);
        ending_.Stop();
        delay_.Stop();
        view_.Unload();
        return;
    }
    if (IsGameOver()) {
        MarkOver();
        // Where nothing was asked there are no top players to show.
        if (!AnythingAsked())
            return Enter(TugStep::Winner);
        // The pull can come to its end while the teacher, who cut it short, is being asked: that asks nothing more.
        if (std::exchange(askingTopPlayers_, true))
            return;
        const bool top = view_.AskTopPlayers();
        askingTopPlayers_ = false;
        Enter(top ? TugStep::Standings : TugStep::Winner);
        return;
    }
    NextQuestion();
}

void TugMatch::NextQuestion() {
    if (InImpromptu()) {
        // The next impromptu question, or back to the selected ones, whose change reads it.
        if (impromptu_->GotoNext())
            Enter(TugStep::Ready);
        else
            (void)impromptu_->ModeOff();
        return;
    }
    SetCurrentIndex(CurrentIndex() + 1);
    // A student who gives no answer here would otherwise keep the old lesson's, which pulls the rope and goes into the
    // session as his.
    ForgetWhatThePlaceCameWith();
    Enter(TugStep::Ready);
}

void TugMatch::ForgetWhatThePlaceCameWith() {
    const int current = CurrentIndex();
    const PlayQuestion* question = game_.Current();
    // A problem that was not kept is only looked back on, with the answers the lesson gave it.
    if (current < 1 || current > QuestionCount() || !question || question->NotKept || !PlayedAt(current))
        return;
    game_.Edit(GamePart::Content)->AsSequence()->ForgetAnswersAt(current);
}

void TugMatch::EndOfGame() {
    ending_.Stop();
    delay_.Stop();
    // The statistics count from the recorded session.
    if (!KeyboardMode() && !statisticsShown_ && AnythingToRecord()) {
        statisticsShown_ = true;
        // The end's picture has been shown: the statistics stand over an empty game area, not over a winner's name
        // that would show beside them.
        view_.ShowPanel(TugPanel::Cleared);
        view_.ShowStatistics();
    }
    if (!reviewing_)
        view_.Unload();
}

PressResult TugMatch::EndByTeacher(bool kept) {
    if (gameOver_)
        return PressResult::Refused(u"the game is over already"_qs);
    if (keptForLater_)
        return PressResult::Refused(u"the game is kept to go on with later already"_qs);
    endedByTeacher_ = true;
    keptForLater_ = kept;
    if (!kept)
        MarkOver();
    // The standings come after the last question's arena and its top players question: the end goes on from them to
    // the winner, as the teacher's Advance would, rather than pulling that question and asking again.
    if (!kept && step_ == TugStep::Standings) {
        Enter(TugStep::Winner);
        return PressResult::Acted();
    }
    FinishImpromptuCutShort();
    // A game kept to go on with comes back to the question it stood at.
    if (!kept)
        EndAtLastAsked();
    EnterArena();
    return PressResult::Acted();
}

void TugMatch::FinishImpromptuCutShort() {
    // One taken up at its Get Ready after it was asked is cut short as much: its class had answered it.
    const bool askedBefore = step_ == TugStep::Ready && InImpromptu() && impromptu_->Readied();
    if (!InImpromptu() || (step_ != TugStep::Answering && step_ != TugStep::Paused && !askedBefore))
        return;
    // Its answering is over without a review: it joins the game with the class's answers, which its pull counts. The
    // end cut it short, so it closes, and the class's devices are told so, before the teacher is asked whether it
    // counts: his box stands over a question that takes no more answers, as the review's does.
    clock_.SetPaused(true);
    view_.ShowQuestionClock(false);
    view_.ShowStatus({});
    step_ = TugStep::Review;
    emit StepChanged(step_);
    FinishImpromptu();
}

void TugMatch::FinishImpromptu() {
    const bool finishedBefore = impromptu_->Finished();
    impromptu_->OnQuestionFinished();
    const int at = impromptu_->IncludedAt();
    if (at <= 0 || (finishedBefore && std::get<TugPlay>(game_.State().Play).Asked == at))
        return;
    // Included, it is a question of the game whose answering opened at its place: the session keeps it, answered or
    // not, as it keeps any other question asked.
    GameEdit edit = game_.Edit(GamePart::Play);
    TugPlay& tug = std::get<TugPlay>(edit->Play);
    tug.Asked = at;
    if (finishedBefore)
        return;
    // It takes its place before the question play goes on with, and those after it move on one, the place the match
    // came back to with them, its answers with it.
    for (int& place : tug.ImpromptuPlaces)
        if (place >= at)
            ++place;
    tug.ImpromptuPlaces.insert(std::ranges::upper_bound(tug.ImpromptuPlaces, at), at);
    if (cameBackTo_ >= at)
        ++cameBackTo_;
}

void TugMatch::EndAtLastAsked() {
    if (reviewing_)
        return;
    const int last = QuestionsAsked();
    if (InImpromptu()) {
        // An impromptu question only read was not asked: where none of this run of them has joined the game, the
        // last asked is the teacher's own, which the count goes back to. The game stays where it stood, as the
        // impromptu question stands in for its place.
        if (step_ == TugStep::Ready && !IsImpromptuPlace(CurrentIndex()))
            ShowCount(last >= 1 ? u"Question %1 of %2"_qs.arg(last).arg(QuestionCount()) : QString());
        return;
    }
    // A question only read was not asked: the end shows and counts the one before it, which its own arena pulled.
    if (last >= 1 && last != CurrentIndex()) {
        SetCurrentIndex(last);
        MarkCurrentAsked();
    }
    ShowCount(last >= 1 ? u"Question %1 of %2"_qs.arg(last).arg(QuestionCount()) : QString());
}

void TugMatch::MarkOver() {
    if (!reviewing_ && !std::get<TugPlay>(game_.State().Play).Over)
        std::get<TugPlay>(game_.Edit(GamePart::Play)->Play).Over = true;
}

void TugMatch::MarkCurrentAsked() {
    if (reviewing_)
        return;
    currentAsked_ = true;
    if (std::get<TugPlay>(game_.State().Play).Asked != CurrentIndex())
        std::get<TugPlay>(game_.Edit(GamePart::Play)->Play).Asked = CurrentIndex();
}

bool TugMatch::CurrentReviewed() const {
    if (InImpromptu())
        return impromptuReviewed_;
    const TugPlay& tug = std::get<TugPlay>(game_.State().Play);
    // A game kept or killed before the review was kept in its file went through it wherever it pulled.
    return tug.Closed == CurrentIndex() || (tug.Closed == 0 && tug.Pulled == CurrentIndex());
}

bool TugMatch::AnythingAsked() const {
    return QuestionsAsked() > 0 || impromptuAsked_;
}

bool TugMatch::AnythingToRecord() const {
    // An impromptu question joins the game's places once the teacher includes it, before or after those asked.
    return QuestionsAsked() > 0 || !std::get<TugPlay>(game_.State().Play).ImpromptuPlaces.empty();
}

int TugMatch::QuestionsAsked() const {
    // A question looked back on stands at its own place: the match counts from where it stood before the look back.
    const int current = std::min(reviewing_ ? placeBeforeReview_ : CurrentIndex(), QuestionCount());
    if (current < 1)
        return 0;
    // Answers tell of a question asked only where the match came back to play: a place that it has moved on to since
    // takes none before answering opens there, so those it holds came with the game and were never asked.
    const PlayQuestion* question = QuestionAt(current);
    // Asked in any version: the answers that students of another version gave there are theirs as much.
    const bool currentAsked =
        (reviewing_ ? askedBeforeReview_ : currentAsked_) || (current == cameBackTo_ && question && PlayedAt(current));
    return currentAsked ? current : current - 1;
}

int TugMatch::PlaceStillOpen() const {
    if (reviewing_ || stopped_ || gameOver_ || (step_ != TugStep::Ready && step_ != TugStep::Answering))
        return 0;
    const int asked = QuestionsAsked();
    return asked == CurrentIndex() ? asked : 0;
}

void TugMatch::ShowReviewPrompt() {
    // The line invites the Down Arrow while the cells show; once the statistics have come it has nothing to add.
    ShowCount(view_.StatusShowsCells() ? u"Press the Down Arrow for statistics."_qs : QString());
}

void TugMatch::ShowCount(const QString& text) {
    countShown_ = text;
    view_.ShowCount(text);
}

void TugMatch::ShowSpecificQuestion(int number) {
    if (number < 1 || number > QuestionCount())
        return;
    if (!reviewing_) {
        placeBeforeReview_ = CurrentIndex();
        askedBeforeReview_ = currentAsked_;
        countBeforeReview_ = countShown_;
    }
    reviewing_ = true;
    SetCurrentIndex(number);
    Enter(TugStep::Ready);
    ShowQuestion(PanelStatus::CorrectMarked());
}
