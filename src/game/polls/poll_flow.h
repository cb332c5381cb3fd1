#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "game/model/clock_holds.h"
#include "game/model/game.h"
#include "game/play/student_answers.h"
#include "game/sound/spoken_question.h"
#include "responders/answer_press.h"
#include "responders/guide_keys.h"

class ImpromptuQuestions;
class SoundHandler;

/// What a poll shows for one question: read it, answer it, look back at it.
enum class PollState { GetReady = 0, AnswerNow = 1, Review = 2 };
/// Where the bar's questions come from, or that the results are shown.
enum class BarMode { Prepared = 0, Impromptu = 1, Results = 2 };

/// What the class and the teacher may do now, from which the bar, the students' devices and the teacher's menu follow:
/// the question read, answered, closed while the teacher says which of its answers was right (the class answers no
/// more), or looked back on.
enum class PollMoment { GetReady, Answering, AwaitingCorrectAnswer, Review };

/// How the viewer should bring the current question in.
enum PollTransition { NoTransition = 0, Forward = 17, Back = 18, Jump = 24 };

/// The window side of a poll: whatever the flow decides to show, store or open goes through here.
class PollView {
public:
    virtual ~PollView() = default;
    /// Caption, its colour, the main button's text and colour, for the state just entered.
    virtual void ShowState(PollState state, const QString& caption, const QString& button) = 0;
    virtual void ShowQuestion(int transition, const QString& header) = 0;
    /// The question that comes next, to be made ready while the one shown is looked back on.
    virtual void PrepareQuestion(const PlayQuestion& /*next*/) {}
    /// Reveals the first n answers of the question shown.
    virtual void ShowAnswers(int n) = 0;
    /// Scrolls the question shown: -1 up a step, 1 down a step, 2 to its end. False when no question shows.
    virtual bool ScrollQuestion(int /*step*/) { return false; }
    /// Whether a step of ScrollQuestion, -1 up or 1 down, would move the question shown now.
    [[nodiscard]] virtual bool CanScrollQuestion(int /*step*/) const { return true; }
    /// The lock over the question: shown while students cannot answer.
    virtual void ShowLock(bool shown) = 0;
    /// The question's number being typed; empty when the jump box closes.
    virtual void ShowJumpText(const QString& text) = 0;
    /// What the class is told over the question beside the state's caption, as that no key answers the question
    /// asked; empty tells nothing.
    virtual void ShowNotice(const QString& /*text*/) {}
    /// Counts down (or up) from `tenths`; `visible` says whether its display shows.
    virtual void StartPollTimer(int tenths, bool down, bool visible) = 0;
    virtual void HidePollTimer() = 0;
    /// The clock started last goes on as it stood after `elapsedTenths` of its count, as answering that comes back
    /// after a late sign-in does: a countdown with that much less left, a count up from there.
    virtual void CountPollTimerFrom(int /*elapsedTenths*/) {}
    /// Every cell back to no answer; `showCells` false hides them while the question is read.
    virtual void ResetCells(bool showCells) = 0;
    /// While `shown`, as in review, cells that stay lit show those who answered the question shown.
    virtual void ShowAnswered(bool /*shown*/) {}
    /// What the poll made of a student's answer key (0 taken back), which it has recorded already.
    virtual void ShowAnswer(int keypad, int answer, const AnswerTaken& taken) = 0;
    virtual void ShowCorrectAnswer(int correct, const QString& text) = 0;
    virtual void ShowNotAnswered() = 0;
    /// Why ShowNotAnswered would change nothing the class could see, while it shows already; empty when it would.
    [[nodiscard]] virtual QString NotAnsweredUnchangedBecause() const { return {}; }
    /// One step up (-1) or down (+1) through the status bar's faces; false when it shows the first or last already.
    virtual bool StepBottom(int step) = 0;
    /// Whether StepBottom(step) would change the face shown.
    [[nodiscard]] virtual bool CanStepBottom(int /*step*/) const { return true; }
    /// `force` writes the session's results whatever the game mode holds.
    virtual void SaveSession(bool force) = 0;
    virtual void OpenStatistics() = 0;
    virtual void HideViewer() = 0;
    /// The poll has passed its last question: the main button has nothing left to start.
    virtual void ShowPollEnded() {}
    /// The teacher's question menu, with the game held still while it shows.
    virtual void OpenQuestionMenu() = 0;
    /// Questions of the teacher's own (`on`) or the prepared ones: the source buttons, the tool buttons, and the
    /// viewer, which shows nothing while `questionShown` is false (a question about the screen itself).
    virtual void ShowImpromptuMode(bool /*on*/, bool /*questionShown*/) {}
    /// Whether the statistics have taken the question's place, for the source button to bring it back.
    [[nodiscard]] virtual bool QuestionPutAway() const { return false; }
    /// The question has ended and waits for the teacher to say which answer was right.
    virtual void AwaitCorrectAnswer() {}
    /// "Question #" n of the teacher's own questions, in a poll of them alone or among prepared ones; 0 hides it.
    virtual void ShowImpromptuCount(int /*n*/) {}
    /// Moves the slide show on (1) or back (-1); false when no slide show is there to step.
    virtual bool StepSlides(int /*step*/) { return false; }
    /// Whether StepSlides(step) would step a slide show: false on its first slide for -1.
    [[nodiscard]] virtual bool CanStepSlides(int /*step*/) const { return false; }
    /// What is read aloud of the question: its text and its answers' texts in the order shown.
    [[nodiscard]] virtual SpokenQuestion SpokenOf(const PlayQuestion& /*question*/) const { return {}; }
    /// A question that only shows a picture or plays media: any of five answers counts, and no answer is read.
    [[nodiscard]] virtual bool IsMediaOnly(const PlayQuestion& /*question*/) const { return false; }
    /// A question of one answer or none: its one answer is what the teacher expects, shown with the correct answer.
    [[nodiscard]] virtual bool IsFreeResponse(const PlayQuestion& /*question*/) const { return false; }
    /// The stored answer (1-5) that is right for the question, 10 when none is.
    [[nodiscard]] virtual int CorrectAnswerOf(const PlayQuestion& question) const = 0;
    /// How many answers the question shows, at most the game's largest number of choices.
    [[nodiscard]] virtual int AnswerCountOf(const PlayQuestion& question) const = 0;
    /// How long a timed poll gives the class to read the question, to read its answers and to answer it, from its
    /// texts and the game's options; none in a poll that is not timed.
    [[nodiscard]] virtual ReadingTimes ReadingTimesOf(const PlayQuestion& question) const = 0;
};

/// The poll of the activity bar: its states, moving between questions, the teacher's keys and the students' answers.
/// Keys arrive as responder key numbers; the keyboard's are translated before they get here.
class PollFlow {
public:
    PollFlow(Game& game, PollView& view);

    /// How the activity came to the bar.
    enum class Opening { New, Resumed, Reviewed };
    /// Starts the poll: resumed, at the question it was kept at (the first without an answer when none was current),
    /// in review when it was kept in review and ready to be asked otherwise, with no clock running until the teacher
    /// goes on, but answering on where it left for a late sign-in while the class answered; so too at a question of the
    /// teacher's own that the game kept, with its answers, or waiting for its correct answer; at the first question's
    /// review when a saved session is reviewed; else at the current one (the first when there is none).
    void Start(Opening opening);
    [[nodiscard]] bool Reviewing() const { return reviewing_; }

    /// The teacher's own questions, asked in the middle of the poll; the poll runs without them too. An activity
    /// without prepared questions runs on them alone.
    void SetImpromptu(ImpromptuQuestions* impromptu) { impromptu_ = impromptu; }
    [[nodiscard]] ImpromptuQuestions* Impromptu() const { return impromptu_; }
    /// Where the questions and answers are read aloud when the game has speech on; the poll runs silent without it.
    /// It must outlive the flow.
    void SetSound(SoundHandler* sound) { sound_ = sound; }
    /// Drops what is still to be said, as when the poll leaves the question.
    void PurgeSpeech();
    [[nodiscard]] bool ImpromptuOnly() const { return impromptuOnly_; }
    /// The impromptu questions began (mode 1 to 6) or ended (0).
    void ImpromptuModeChanged(int mode);
    /// The teacher's key while an impromptu question waits for its correct answer: what became of it, and the poll is
    /// then in review; none while no question waits, for the key is not this one's to take. Comes before every other
    /// handling, even while a state is being entered.
    [[nodiscard]] std::optional<PressResult> TakeCorrectAnswerKey(ResponderKey key);

    [[nodiscard]] PollState State() const { return state_; }
    [[nodiscard]] PollMoment Moment() const;
    [[nodiscard]] BarMode Mode() const { return mode_; }
    /// The highest place the poll has stood at: one at or past it is new, and a timed poll runs through it by itself.
    [[nodiscard]] int FurthestQuestion() const { return furthest_; }
    /// The places of version 1, from 1 and in order, that the poll has put to the class: opened for answers in this
    /// game, or in the lesson it was kept from; for a stored session looked back on, every place it kept. A place
    /// passed by in its reading, or never reached, is not among them, even once the poll has passed its end, nor is one
    /// that only came with answers from an earlier lesson. The end, the session and the statistics count these alone.
    [[nodiscard]] std::vector<int> PlacesAsked() const;
    /// How many places PlacesAsked holds.
    [[nodiscard]] int QuestionsAsked() const;
    /// The place of PlacesAsked whose answering is open now, 0 when none. Its answers so far are no result yet.
    [[nodiscard]] int PlaceStillOpen() const;
    /// The last of PlacesAsked; 0 when none was asked.
    [[nodiscard]] int LastPlaceAsked() const;
    [[nodiscard]] const QString& JumpText() const { return jump_; }
    [[nodiscard]] int QuestionCount() const;
    [[nodiscard]] int CurrentIndex() const;
    [[nodiscard]] QString Header() const;

    /// Enters the state; a place whose problem was not kept is always in review.
    void SetPollState(PollState state);
    /// A key from the teacher's remote, the keyboard standing for it, or one of the bar's buttons: acted, or refused
    /// with why it changed nothing ("already at the first question"), for the responders' log.
    PressResult HandleTeacherKey(ResponderKey key);
    /// The bar closes: the poll's sitting is over (`GameMode::Recording`), or it leaves for the set-up to sign in a
    /// late student and comes back where it stood (`GameMode::LateSignIn`): a question the class answered, answered on
    /// with its clock where it stood.
    void Leave(GameMode mode);
    /// Whether HandleTeacherKey(key) would act now, for the teacher's device, whose menu offers no entry that the
    /// poll would refuse or read as something else: no step of the status bar past its last face, no slide back from
    /// the first, none of the digits and arrows while a question's number is typed, which they would change.
    [[nodiscard]] bool TeacherMenuOffers(ResponderKey key) const;
    /// Why the teacher's device does not offer `key` now, in his words, for his device to say when he types it
    /// anyway; empty where it offers it. TeacherMenuOffers is this rule.
    [[nodiscard]] QString TeacherMenuRefusal(ResponderKey key) const;
    /// What the teacher's keys do at the poll's moment, for the guide that he opens from the question menu: what each
    /// key that the poll takes does once the guide has gone, none that it would refuse; and whether a student's answer
    /// counts meanwhile.
    [[nodiscard]] GuideLines GuideLinesNow() const;
    /// What the poll's moment alone lets the teacher's key do, when no bar holds the poll: its 1 goes on to answering
    /// or to the next question, and does nothing while the class answers; its 2 ends answering and does nothing
    /// before or after. The teacher's next key answers the wait for a correct answer.
    [[nodiscard]] static bool MomentTakes(PollMoment moment, ResponderKey key);
    /// Why the poll's moment alone refuses the teacher's key, as MomentTakes decides; empty where it takes it.
    [[nodiscard]] static QString MomentRefusal(PollMoment moment, ResponderKey key);
    /// A key from a student's responder; only answers while answering is open. Acted when it recorded the answer,
    /// otherwise refused with why it did not, for the responders' log.
    PressResult HandleStudentKey(int keypad, ResponderKey key);
    /// Whether answering is open, so that HandleStudentKey takes a student's key: only in the moment of answering.
    [[nodiscard]] bool TakesStudentKeys() const;
    /// How many choices a student's key may pick on the question shown: five on a question of the teacher's own or
    /// one of pictures and sound alone, else its answers; 0 on a question with none to choose from.
    [[nodiscard]] int ChoicesTaken() const;
    /// The poll timer has counted down to `tenths`: at 0 a timed poll takes its next step as the teacher's key would.
    /// Refused with why when the tick changes nothing.
    PressResult TimerTicked(int tenths);
    /// Elapsed tenths of the poll timer, for the answer time.
    void SetElapsedTenths(int tenths) { elapsed_ = tenths; }
    /// Takes (true) or gives back (false) a hold on the poll's clock, as ClockHolds counts them: while a teacher's
    /// window stands over the poll or its responders are lost, the clock stands and its run-out decides nothing;
    /// answers to an open question are still taken. A timed poll's review stands locked while held, as an untimed
    /// one always does, so that a poll kept from it (the keeping is asked under a hold) comes back to its review.
    void HoldClocks(ClockHold why, bool held);
    [[nodiscard]] bool ClocksHeld() const { return holds_.Any(); }

    void NextQuestion();
    /// The teacher has ended the poll where it stands, to record what the class answered: a prepared question still
    /// open for answers closes, as at the poll's last question, so that no answer comes in once the poll is over.
    void CloseOpenQuestion();
    /// Shows question `index` (from 1) as it stands, as the question results ask: in review once answered, else to be
    /// read; a question open when another is asked for is closed first. The current one is shown again as it is.
    void ReviewQuestion(int index);
    /// The teacher's close routine: the window asks and closes.
    std::function<void()> CloseRequested;
    void ShowCorrectAnswer();
    /// "Correct Answer = " and the answer's label, or that none was given.
    [[nodiscard]] static QString CorrectAnswerText(int correct, int prefixStyle);
    /// An answer time in whole seconds from tenths, halves to the even neighbour, at least 1; negative for a wrong
    /// answer.
    [[nodiscard]] static int AnswerSeconds(int tenths, bool correct);

private:
    /// Shows who has not answered; why not, when that would change nothing.
    QString TellNotAnswered();
    /// What HandleTeacherKey and HandleStudentKey do: empty when the key acted, else why it changed nothing.
    QString TeacherKeyRefusal(ResponderKey key);
    /// Where the poll stands, as its refusals say it: "while the class answers".
    [[nodiscard]] QString StateWords() const;
    QString StudentKeyRefusal(int keypad, ResponderKey key);
    [[nodiscard]] PlayQuestion* Question();
    /// The place `step` (1 or -1) on from `from`, past the empty places of a stored session looked back on, which are
    /// those its poll passed by; outside 1 to QuestionCount when there is none.
    [[nodiscard]] int StepPlace(int from, int step) const;
    /// Whether the current place is new to the class, so that a timed poll runs through it by itself; after the end
    /// none is.
    [[nodiscard]] bool IsNew() const { return !ended_ && CurrentIndex() >= furthest_; }
    /// Why the teacher's Right may not pass the last prepared question now: it would end a poll that has asked
    /// nothing, and record a session of a question never put to the class. Empty when it may.
    [[nodiscard]] QString EndRefusal() const;
    /// The last place whose answers the class was shown and answered, as the activity keeps it; 0 when none.
    [[nodiscard]] int FurthestAnswered() const;
    [[nodiscard]] bool Timed() const { return game_.Options().Timed(); }
    /// The tenths that a step of reading lasts for a reading time of `seconds`: at least a second in a timed poll,
    /// whose clock would otherwise end the step as it starts.
    [[nodiscard]] int StepTenths(int seconds) const;
    [[nodiscard]] bool OneByOne() const { return game_.Options().AnswersOneByOne(); }
    [[nodiscard]] bool Locked() const { return game_.Options().GameLocked(); }
    /// The prepared question shown has closed its answering: it stands in review.
    [[nodiscard]] bool AnsweringClosed() const { return game_.Options().RespondersLocked(); }
    [[nodiscard]] int Choices() const;
    /// The prepared question shown has answers still to reveal one by one.
    [[nodiscard]] bool Revealing() const;
    [[nodiscard]] int CorrectAnswer() const;
    void MoveTo(int index, int transition);
    void ShowCurrentQuestionState();
    void RevealNextAnswerOrAnswer();
    /// Tells the correct answer and marks it on the question shown; read aloud too when `spoken`.
    void MarkCorrectAnswer(bool spoken);
    void EndPoll();
    /// A key while a question's number is typed: none when the jump does not take it, else empty when it acted and why
    /// not when it changed nothing.
    std::optional<QString> HandleJumpKey(ResponderKey key);
    /// Ends answering an impromptu question: it waits for its correct answer, or is done with.
    void FinishImpromptu();
    /// The question closed to the class while the teacher says which of its answers was right.
    void ShowAwaitingCorrectAnswer();
    /// A resumed poll takes up the teacher's own question that its game kept, not yet over: read again when the class
    /// had not been asked it, answered on where the poll left for a late sign-in while the class answered, waiting for
    /// the teacher after a kill, or waiting for its correct answer.
    void ComeBackToOwnQuestion(const PollPlay::LeftAnswering& left);
    /// Whether the viewer shows `question`, one of the teacher's own: not a question about the screen, nor one of a
    /// poll of the teacher's own questions alone.
    [[nodiscard]] bool OwnQuestionShown(const PlayQuestion* question) const;
    /// "Question #" n of the teacher's own questions, kept with the game.
    [[nodiscard]] int OwnNumber() const;
    void SetOwnNumber(int number);
    /// Reads the current prepared question aloud, with its answers or alone, cutting off what was said before.
    void SpeakCurrentQuestion(bool answers);
    /// Reads out one answer, shown at `place`; with `correct` as the right one, after what was queued is dropped.
    void SpeakAnswer(int place, bool correct);

    Game& game_;
    PollView& view_;
    PollState state_ = PollState::GetReady;
    BarMode mode_ = BarMode::Prepared;
    int furthest_ = 0;
    /// The poll has passed its last question.
    bool ended_ = false;
    int transition_ = NoTransition;
    int elapsed_ = 0;
    bool changing_ = false;
    /// While a resumed poll shows its question again: nothing may start by itself.
    bool waitingForTeacher_ = false;
    bool reviewing_ = false;
    bool impromptuOnly_ = false;
    ImpromptuQuestions* impromptu_ = nullptr;
    SoundHandler* sound_ = nullptr;
    QString jump_;
    ClockHolds holds_;
    /// The lock taken while a timed review's clock is held, given back with the last hold.
    bool lockedForHold_ = false;
};
