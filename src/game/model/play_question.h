#pragma once

#include <QString>

#include <array>
#include <vector>

#include "database/ids.h"
#include "questions/display/panel/panel_status.h"

/// Keypads, and so responder slots, are numbered 1 to 49.
inline constexpr int kResponderCount = 49;

/// One student's answer to a question in play.
struct Response {
    int Answer = 0;  ///< The place at which the chosen answer was shown, from 1; 0 for none.
    int Time = 0;    ///< Tenths of a second, negative when wrong.
    friend bool operator==(const Response&, const Response&) = default;
};

/// Seconds a timed game gives to read the question, to read the answers and to answer; -1 when not timed.
struct ReadingTimes {
    int Question = -1;
    int Answers = -1;
    int Answer = -1;
    friend bool operator==(const ReadingTimes&, const ReadingTimes&) = default;
};

/// The result of recording a press.
enum class ResponseChange { Cleared = 1, Stored = 2, Unchanged = 3 };

/// What the review screens show in place of a problem that was not kept.
inline constexpr char16_t kNotKeptNotice[] =
    u"The problem asked here was not kept, so it cannot be shown again. Its answers are left out of the scores.";

/// A student that a question asked, at the keypad he held as it asked him.
struct AskedStudent {
    int Keypad = 0;
    /// Blank in a list read from an older file, which named the keypads alone: the keypad's student then stands for
    /// the one asked there, or the one signed out from it while it holds nobody.
    StudentId Student{};
    friend bool operator==(const AskedStudent&, const AskedStudent&) = default;
};

/// An answer that a student gave on a keypad he has left, kept as his: the keypad answers afresh for whoever holds it
/// next. A test keeps one at every place of his version for a student signed out of it, an omission where he gave none.
struct LeftAnswer {
    /// Blank for an answer that a game kept by an older build held on a keypad for nobody it named: kept as it was,
    /// counted and stored for nobody.
    StudentId Student{};
    int Keypad = 0;  ///< The keypad he gave it on.
    Response Given{};
    friend bool operator==(const LeftAnswer&, const LeftAnswer&) = default;
};

/// A question in play: which one, how its answers are shown, and what each keypad answered.
struct PlayQuestion {
    QuestionId Id{};  ///< Blank for an empty place.
    int Course = 0;   ///< Area and course, five digits as "00105" stored; 0 for the activity's own.
    /// The stored answers (1-5) in the order they are shown; empty shows them in stored order.
    QString AnswerOrder{};
    int QuestionOrder = 0;
    /// How far the class has been shown it: the question alone, its answers, or the correct one marked too.
    PanelStatus Status = PanelStatus::QuestionAlone();
    int AnswersShown = 0;  ///< How many answers have been revealed.
    bool TypeIn = false;   ///< The teacher may type the answer in.
    /// The problem for this place was not kept: it was stored under the one question that the next problem made for a
    /// game overwrites (as older builds always did, and current ones do when the course has no number left), so what
    /// that question holds later is not what the class was asked. Set for such a place read from a stored session or
    /// activity, and by the board as it plays one. Such a place is not shown once asked, nor scored, nor asked again.
    bool NotKept = false;
    /// The class was asked it: a poll opened it for answers in this game. A poll may pass a place by unasked, and what
    /// it counts, stores and scores at its end is the places asked alone.
    bool Asked = false;
    /// The students that the question asked, each at his keypad, kept once the class in the game changes for a
    /// question closed to answers then, and for one that holds the answer of a student whose keypad another takes;
    /// empty when it asked every student in the game. A student it never asked has no answer to miss: he counts in
    /// none of its figures, neither as right nor as omitted.
    std::vector<AskedStudent> AskedStudents;
    ReadingTimes Times{};
    std::array<Response, kResponderCount> Responses{};
    /// The answers of students who have left the keypads they gave them on, one each: counted and stored as theirs,
    /// and given back to a student who comes back to the question's version.
    std::vector<LeftAnswer> LeftAnswers;

    [[nodiscard]] bool IsBlank() const { return Id.IsBlank(); }

    /// Keypad 1 to 49; outside, nothing.
    [[nodiscard]] Response ResponseOf(int keypad) const;
    /// Answer 0 clears the keypad's answer and time; the same answer again changes nothing.
    ResponseChange SetResponse(int keypad, int answer, int time);
    /// Whether any keypad answered.
    [[nodiscard]] bool WasAnswered() const;
    /// Whether the question asked the student at `keypad`: every figure of the question counts only those it asked.
    [[nodiscard]] bool Asks(int keypad) const;
    /// The keypads of `AskedStudents`, in its order.
    [[nodiscard]] std::vector<int> KeypadsAsked() const;

    /// The stored answer (1-5) shown at `place` (from 1); the place itself where the order does not say.
    [[nodiscard]] int StoredAnswerAt(int place) const;
    /// The place (from 1) at which stored answer `stored` is shown; 0 when the order omits it.
    [[nodiscard]] int PlaceOfStored(int stored) const;

    /// The answer kept here for `student`, who left his keypad; nothing when there is none.
    [[nodiscard]] const LeftAnswer* LeftBy(StudentId student) const;

    /// The same question, how it is shown, and no responses: it has asked nobody yet.
    [[nodiscard]] PlayQuestion Copy() const;

    friend bool operator==(const PlayQuestion&, const PlayQuestion&) = default;
};
