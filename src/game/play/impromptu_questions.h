#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/model/game.h"
#include "game/model/play_question.h"
#include "responders/answer_press.h"

/// What the owner of impromptu questions offers: the windows of the modes, the bank, the capture of the screen and the
/// teacher's answers. Empty ones are skipped (and a question that needs one is not had).
struct ImpromptuCalls {
    /// Raised with the new mode, 0 when it ends.
    std::function<void(int mode)> ModeChanged;
    /// Opens a file, the drawing board or the slide show over the play screen.
    std::function<void()> OpenFile;
    std::function<void()> ShowDrawing;
    std::function<void()> ShowPresentation;
    /// New questions the teacher picks from the bank, in the order picked.
    std::function<std::vector<PlayQuestion>()> ChooseFromBank;
    /// A question made like `current` by its math activity; nothing when it has none.
    std::function<std::optional<PlayQuestion>(const PlayQuestion& current)> GenerateSimilar;
    /// The questions of `current`'s subtopic, shuffled; may hold questions the game has already.
    std::function<std::vector<PlayQuestion>(const PlayQuestion& current)> SubtopicQuestions;
    /// Captures the screen as a question of the course named from `name` (already safe as a file name); its id.
    std::function<std::optional<QuestionId>(const QString& name)> CaptureScreen;
    /// Keeps a generated question in the course under an id of its own, for its answers to be stored; nothing when it
    /// cannot be kept, and the question is then left out of the activity, with a Message saying so.
    std::function<std::optional<QuestionId>(const PlayQuestion& generated)> KeepGenerated;
    /// The status bar's message while the correct answer of a captured question is awaited.
    std::function<void(bool shown)> ShowCorrectAnswerMessage;
    /// Stores the correct answer (1 to 5; 10 none) of a captured question.
    std::function<void(QuestionId id, int correct)> StoreCorrectAnswer;
    /// "Would you like to include this question in the polling statistics?": 0 No, 1 Yes, 2 Yes Always.
    std::function<int()> AskInclude;
    /// A captured question that is not kept is taken out of the course again.
    std::function<void(QuestionId id)> Purge;
    std::function<void(const QString& text)> Message;
    /// Whether the game's own question in play has been played already, so that play goes on after it rather than
    /// coming back to it; without it, whether it has answers.
    std::function<bool(const PlayQuestion& own)> WasPlayed;
};

/// The teacher's questions asked in the middle of a sequence game: about the desktop, a file, the drawing board or a
/// slide show (captured from the screen), questions like the current one, or new ones from the bank. While a mode is
/// on, the game plays the impromptu question in place of its own; a finished one joins the game's first version where
/// the teacher left it, when the teacher includes it. One per play screen; it registers itself with the game, and may
/// outlive it (a closed screen is deleted later): it then lets go of nothing, and is not used again. What it holds is
/// the game's (`GameState::Impromptu`), kept and written with it, so that a game that comes back can take it up again.
class ImpromptuQuestions {
public:
    enum Mode : int { Off = 0, Desktop = 1, File = 2, Drawing = 3, Presentation = 4, Similar = 5, FromBank = 6 };
    /// What becomes of the impromptu questions that the game holds as this is made: a game begun or reviewed drops
    /// them; one that comes back to where it stood takes them up (see ComeBack).
    enum class Kept { Dropped, TakenUp };

    ImpromptuQuestions(Game& game, ImpromptuCalls calls, Kept kept = Kept::Dropped);
    ~ImpromptuQuestions();
    ImpromptuQuestions(const ImpromptuQuestions&) = delete;
    ImpromptuQuestions& operator=(const ImpromptuQuestions&) = delete;

    /// Starts a mode, or switches to another, keeping where play goes on. A mode that yields no question leaves the
    /// mode and the question as they were.
    void ModeOn(int mode);
    /// Ends the mode while the game is in play: the game goes back to where it was left (plus what was inserted). The
    /// index play goes on at, or 0 when nothing was done.
    int ModeOff();
    /// Brings back the mode taken up with the game: raises ModeChanged with it, and shows the message that asks for a
    /// captured question's correct answer again while that is awaited. Nothing while no mode is on.
    void ComeBack();
    /// Forgets the mode taken up with the game, as a game that does not come back to it: nothing stands in for the
    /// game's own question, and nothing is raised.
    void LetGo();
    /// The class is about to answer: a captured question is stored now, a generated one under an id of its own. Once
    /// per impromptu question; true while a mode is on.
    bool OnReadyForAnswers();
    /// The question is over: a captured one waits for its correct answer first (see HandleKey).
    void OnQuestionFinished();
    /// The teacher's key while a correct answer is awaited: 1 to 5 records it; 0 or any other key records none. Either
    /// way the wait ends and the question is finished, with the class's answers judged against what was recorded.
    bool HandleKey(ResponderKey key);
    /// The next question of the collected ones, or a new capture; false when there is none. A correct answer still
    /// awaited is waited for no more, as when the mode ends or changes: the question left is not kept.
    bool GotoNext();

    [[nodiscard]] int CurrentMode() const { return Held().Mode; }
    [[nodiscard]] bool InMode() const { return Held().Mode != Off; }
    [[nodiscard]] bool NeedsCorrectAnswer() const { return Held().AwaitsCorrectAnswer; }
    /// Whether the question on show is about what the class sees on the screen, captured as answering opens.
    [[nodiscard]] bool AboutTheScreen() const { return InMode() && KindOf(Held().Mode) == Kind::Capture; }
    /// Whether the question on show has been put to the class, and whether it is over.
    [[nodiscard]] bool Readied() const { return Held().Readied; }
    [[nodiscard]] bool Finished() const { return Held().Finished; }
    [[nodiscard]] int ReturnIndex() const { return Held().ReturnIndex; }
    /// The place, from 1, that the question on show took among the game's questions once included; 0 before, or when
    /// it was not. The game stands on that place from then on, so that one left there comes back after it, having
    /// asked it, rather than asking it again.
    [[nodiscard]] int IncludedAt() const { return Held().IncludedAt; }
    /// The question standing in for the game's current one, or null: once included, the place it took in the game.
    [[nodiscard]] const PlayQuestion* Question() const;
    [[nodiscard]] PlayQuestion* Question();
    /// "Impromptu Question", or "Impromptu Question # k of n" while collected questions are asked.
    [[nodiscard]] QString Header() const;

private:
    enum class Kind { Capture, Generated, Bank };
    [[nodiscard]] Kind KindOf(int mode) const;
    /// Whether play goes on after the game's own question `own` when the mode ends.
    [[nodiscard]] bool Played(const PlayQuestion* own) const;
    void Finish();
    /// Ends the wait for a captured question's correct answer when the question is left unanswered, keeping nothing.
    void EndAnswerWait();
    [[nodiscard]] const ImpromptuState& Held() const { return game_.State().Impromptu; }
    /// Changes what the game holds of its impromptu questions, signalled as a change of where play stands.
    template <class Change>
    void Hold(Change&& change) {
        GameEdit edit = game_.Edit(GamePart::Play);
        change(edit->Impromptu);
    }

    Game& game_;
    /// The game while it lasts, for letting go of it: the next one may be made where it stood.
    QPointer<Game> registered_;
    ImpromptuCalls calls_;
    /// Gone with this, so that a call that let the teacher close the game can tell.
    std::shared_ptr<const char> lifetime_ = std::make_shared<const char>();
};

/// A name made safe to be a file's: path separators and other characters a file name cannot hold become "_".
[[nodiscard]] QString SafeFileName(const QString& name);
