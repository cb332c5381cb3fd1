#pragma once

#include <QString>

#include <array>
#include <optional>
#include <variant>
#include <vector>

#include "game/model/activity_kind.h"
#include "game/model/game_options.h"
#include "game/model/play_question.h"

/// A team of a board, race or tug of war.
struct Team {
    int Score = 0;
    int Token = 0;             ///< The token picture, 1 to 11; 0 for none chosen.
    int BuzzerKey = 0;         ///< The keyboard code that buzzes in for the team at one keyboard; 0 for none.
    std::vector<int> Keypads;  ///< Its responders' keypads in sign-on order.

    /// Adds a keypad once; false when the team already has `capacity` of them.
    bool AddKeypad(int keypad, int capacity);
    void RemoveKeypad(int keypad);
    [[nodiscard]] bool HasKeypad(int keypad) const;
    friend bool operator==(const Team&, const Team&) = default;
};

/// A board's place for one question.
struct BoardSlot {
    PlayQuestion Question{};
    int Status = 0;                ///< 0 not played; the board screen gives the other values.
    int Bonus = 0;                 ///< 1 for a double-points question.
    std::vector<int> TeamResults;  ///< Per team, from team 1: what that team did with the question.
    friend bool operator==(const BoardSlot&, const BoardSlot&) = default;
};

/// One board column: a heading, the topic its questions come from, and five rows.
struct Category {
    QString Title;
    StandardKey Topic{};  ///< Node 0 for none.
    std::array<BoardSlot, 5> Slots{};

    /// Whether the column is in use: it has a topic or a title.
    [[nodiscard]] bool IsFilled() const { return Topic.Node != 0 || !Title.isEmpty(); }
    friend bool operator==(const Category&, const Category&) = default;
};

/// The board game's content and where play stands on it.
struct Board {
    std::array<Category, 5> Columns{};
    int Column = 0;  ///< The current question's column, 1 to 5; 0 for none.
    int Row = 0;     ///< Its row, 1 to 5; 0 for none.
    int Stage = 0;   ///< The stage of the current question, as the board screen counts them.
    int Turn = 0;    ///< The team whose turn it is, from 1; 0 before the first.
    bool Ended = false;
    /// The open question plays untimed in a timed game: timed play was chosen while it was open, and it goes on as
    /// it began. A question brought back after a resume or a late sign-in keeps this; the next one opened is timed.
    bool OpenUntimed = false;
    /// What the open question's clock had left, in its own unit, as the game was kept or last stood still, so that a
    /// game kept or brought back runs the question on from there rather than from its whole time; between questions
    /// (stage 0), the seconds left to the team whose turn it is to choose one; 0 for none.
    int ClockLeft = 0;
    /// The board was left for a late sign-in, and comes back to the question it had open as it starts again: the
    /// set-up puts the game back in play before the board can read that it was signing in.
    bool LeftForSignIn = false;

    /// Columns in use, counted from the first while they are filled.
    [[nodiscard]] int CategoryCount() const;
    /// The current slot, or nothing when none is chosen.
    [[nodiscard]] BoardSlot* Current();
    [[nodiscard]] const BoardSlot* Current() const;
    friend bool operator==(const Board&, const Board&) = default;
};

/// One version of a sequence: its questions in order.
struct QuestionGroup {
    std::vector<PlayQuestion> Entries;
    friend bool operator==(const QuestionGroup&, const QuestionGroup&) = default;
};

/// The content of a poll, test, race or tug of war: one or more versions of the same length.
struct Sequence {
    std::vector<QuestionGroup> Versions{1};
    int Current = 0;  ///< The current question's place, from 1; 0 for none.

    /// Version v from 1 (0 taken as 1), created empty on first use.
    QuestionGroup& Version(int v);
    /// Takes back the answers and the shown answer at `place` (from 1) in every version that has it, as of a place
    /// that was never asked.
    void ForgetAnswersAt(int place);
    /// Whether the question at `place` (from 1) shows its correct answer in any version.
    [[nodiscard]] bool AnswerShownAt(int place) const;
    /// Whether the question at `place` (from 1) holds an answer, or shows its correct answer, in any version: it was
    /// put to the students of some version, whose answers each stay under their own.
    [[nodiscard]] bool PlayedAt(int place) const;
    friend bool operator==(const Sequence&, const Sequence&) = default;
};

/// A keypad's student in the current session. Keypads are slots 1 to 49; index 0 is keypad 1.
struct ResponderSlot {
    StudentId Student{};  ///< Blank when no student holds the keypad.
    /// The student whom a late sign-in last signed out from the keypad: the questions that asked him before keep his
    /// answers as his. Kept while another student holds the keypad after him; blank once he comes back to it.
    StudentId SignedOut{};
    /// The team he left, from 1; 0 for none. A graded question scored after he left counts his answer in that team's
    /// average, as it would have counted it had he stayed.
    int SignedOutTeam = 0;
    /// The version he answered, from 1: his answers stay under it though the student after him answers another.
    int SignedOutVersion = 1;
    int Version = 1;       ///< The version of a sequence this student answers, from 1.
    int LastQuestion = 0;  ///< The last question the student answered, from 1.
    friend bool operator==(const ResponderSlot&, const ResponderSlot&) = default;
};

/// The session under which results are kept.
struct SessionInfo {
    SessionId Id{};  ///< Blank until the session is first written.
    QString Name;
    QString Guid;            ///< The guid of the package the activity came from; empty for one made here.
    bool Reviewing = false;  ///< An earlier session is open for review: nothing is written back.
    /// The kind that a session read back from the course was played as; none for a game not read from one.
    std::optional<ActivityKind> PlayedAs;
    friend bool operator==(const SessionInfo&, const SessionInfo&) = default;
};

/// Where play stands, per kind. Kept in the activity so that a resumed game is the game that was left.
struct TeamBoardPlay {
    std::vector<bool> EarlyBuzzLocks;  ///< Per team: buzzed in before its time.
    int BuzzedKeypad = 0;              ///< The keypad that buzzed in on the current question.
    /// The answer, from 1 as shown, that the team that buzzed in chose and that waits to be checked; 0 for none.
    int ChosenAnswer = 0;
    friend bool operator==(const TeamBoardPlay&, const TeamBoardPlay&) = default;
};
struct GradedBoardPlay {
    friend bool operator==(const GradedBoardPlay&, const GradedBoardPlay&) = default;
};
struct PollPlay {
    /// Where answering stood as the poll left for a late sign-in, which stands over the game as the teacher's other
    /// windows do: the poll comes back to it answering, its clock where it stood. Held while the game is open and not
    /// written, as the sign-in is.
    struct LeftAnswering {
        int Place = 0;    ///< The question's place, from 1; 0 when the poll left with no answering open.
        int Elapsed = 0;  ///< Tenths of a second the class had answered for.
        /// The question answered was the teacher's own, which the game's impromptu questions keep.
        bool Own = false;
        friend bool operator==(const LeftAnswering&, const LeftAnswering&) = default;
    } LeftForSignIn;
    /// The number of the teacher's own question on show, "Question #" n on the bar; 0 for none.
    int OwnNumber = 0;
    friend bool operator==(const PollPlay&, const PollPlay&) = default;
};
/// Timeline and quick tests: each student goes at his own pace.
struct TimelinePlay {
    struct Student {
        int Position = 0;         ///< The question the student is on, from 1; 0 none.
        std::vector<bool> Flags;  ///< Per question: the student flagged it.
        friend bool operator==(const Student&, const Student&) = default;
    };
    std::array<Student, kResponderCount> Students{};
    friend bool operator==(const TimelinePlay&, const TimelinePlay&) = default;
};
struct RacePlay {
    std::vector<std::vector<int>> Ranks;  ///< Per team, per question: the team's rank on it.
    /// Per team: how many more questions a hazard spares it since one hit it, counting down a question at a time; 0, or
    /// a team beyond the list, as in files written before it was kept, for one that a hazard may hit.
    std::vector<int> Spared;
    /// The place, from 1, of the last question whose answering opened in this game; 0 for none. It is held while the
    /// game is open, across a late sign-in that opens the race anew, and not written: a kept lesson's answers tell
    /// what it had asked.
    int Asked = 0;
    /// Where answering stood as the race left for a late sign-in, which stands over the race as the teacher's other
    /// windows do: the race comes back to it with the answer clock where it stood. Held while the game is open and not
    /// written, as the sign-in is.
    struct LeftAnswering {
        int Place = 0;  ///< The question's place, from 1; 0 when the race left with no answering open.
        int Clock = 0;  ///< The answer clock's count, in tenths.
        friend bool operator==(const LeftAnswering&, const LeftAnswering&) = default;
    } LeftForSignIn;
    friend bool operator==(const RacePlay&, const RacePlay&) = default;
};
struct TugPlay {
    double RopeMiddle = 0;  ///< -1 (left team wins) to 1.
    int LeftPlayers = 0;    ///< Players of each team at one keyboard.
    int RightPlayers = 0;
    int Pulled = 0;  ///< The place, from 1, of the last question that moved the rope; 0 for none.
    /// The place, from 1, of the last question whose answering closed for its review; 0 for none, as in files written
    /// before it was kept.
    int Closed = 0;
    /// The place, from 1, of the last question whose answering opened in this game; 0 for none. Written with the game,
    /// so that a match taken up again counts a question it asked that nobody had answered yet.
    int Asked = 0;
    /// The places, from 1 and in order, that the teacher's own questions took as he included them: they are not among
    /// the questions chosen for the game, whose count ends it.
    std::vector<int> ImpromptuPlaces;
    /// The match's end was decided (by the teacher, its time or its rules), not kept to go on with: a match taken up
    /// from here comes back to its end rather than playing on.
    bool Over = false;
    /// Where answering stood as the match left for a late sign-in, which stands over the game as the teacher's other
    /// windows do: the match comes back to it with the clock where it stood. Held while the game is open and not
    /// written, as the sign-in is.
    struct LeftAnswering {
        int Place = 0;  ///< The question's place, from 1; 0 when the match left with no answering open.
        int Clock = 0;  ///< The question clock's count, in its own unit.
        bool Paused = false;
        /// It was a question of the teacher's own that the class answered, which the game keeps and comes back to.
        bool Own = false;
        friend bool operator==(const LeftAnswering&, const LeftAnswering&) = default;
    } LeftForSignIn;
    friend bool operator==(const TugPlay&, const TugPlay&) = default;
};
/// The teacher's own questions asked in the middle of a sequence game, as far as they have gone. Kept with the game, so
/// that a game kept, ended by a crash or left for a late sign-in can come back to the question the class was asked,
/// with its answers. `ImpromptuQuestions` holds it, and nothing else changes it.
struct ImpromptuState {
    int Mode = 0;         ///< 0 for none; else the menu item that began them, as `ImpromptuQuestions` numbers them.
    int ReturnIndex = 0;  ///< The place, from 1, at which play goes on when they end, and where finished ones join it.
    int IncludedAt = 0;   ///< The place that the question on show took once included; 0 before, or when it was not.
    std::optional<PlayQuestion> Current;  ///< The question on show, with the class's answers to it.
    /// The questions collected to be asked one after the other; a place is emptied as its question is taken.
    std::vector<std::optional<PlayQuestion>> Collected;
    int Taken = 0;           ///< The place, from 1, among `Collected` of the question taken last.
    bool Generated = false;  ///< Made like the game's own question by its math activity.
    bool Readied = false;    ///< Put to the class: its capture taken, or its made problem kept under an id of its own.
    bool Finished = false;   ///< Over, and joined to the game or not.
    bool Unkept = false;     ///< The made problem asked could not be kept under an id of its own.
    bool AwaitsCorrectAnswer = false;
    bool IncludeAlways = false;  ///< The teacher answered "Yes Always" to including them.
    friend bool operator==(const ImpromptuState&, const ImpromptuState&) = default;
};

using PlayState = std::variant<TeamBoardPlay, GradedBoardPlay, PollPlay, TimelinePlay, RacePlay, TugPlay>;

/// Everything an activity file or a session keeps of a game, as a plain value: copy it, compare it, write it.
struct GameState {
    explicit GameState(ActivityKind kind = ActivityKind::Poll);

    ActivityKind Kind;
    GameOptions Options;
    SessionInfo Session;
    std::array<ResponderSlot, kResponderCount> Slots{};
    std::vector<Team> Teams;
    std::variant<Board, Sequence> Content;
    PlayState Play;
    ImpromptuState Impromptu;

    [[nodiscard]] Board* AsBoard() { return std::get_if<Board>(&Content); }
    [[nodiscard]] const Board* AsBoard() const { return std::get_if<Board>(&Content); }
    [[nodiscard]] Sequence* AsSequence() { return std::get_if<Sequence>(&Content); }
    [[nodiscard]] const Sequence* AsSequence() const { return std::get_if<Sequence>(&Content); }

    /// The current question, or nothing when none is chosen.
    [[nodiscard]] PlayQuestion* Current();
    [[nodiscard]] const PlayQuestion* Current() const;
    /// Every question, board column by column, or each version in turn; blank places included.
    [[nodiscard]] std::vector<const PlayQuestion*> AllQuestions() const;
    /// The team holding the keypad, from 1; 0 for none.
    [[nodiscard]] int TeamOfKeypad(int keypad) const;
    /// Team n from 1, created empty up to the kind's limit; nothing past it. Creating teams may move the others.
    [[nodiscard]] Team* TeamNumber(int n);
    /// The place, from 1, of the last question whose answering opened in a race or a tug of war while it was open;
    /// 0 for none, and for the other games.
    [[nodiscard]] int LastAsked() const;
    /// How the answers are labelled where the class reads them in play: as the activity says, but numbered in a tug of
    /// war at one keyboard, whose players answer with the keyboard's digits. The activity's own option is unchanged.
    [[nodiscard]] DisplayLabelStyle ShownAnswerLabels() const;

    friend bool operator==(const GameState&, const GameState&) = default;
};

/// The activity as it stood before its class played it, to keep for future use: its questions, options and session
/// name, without the answers, the session, the students, the teams or where play stood.
[[nodiscard]] GameState BeforePlay(const GameState& played);
