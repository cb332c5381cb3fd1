#pragma once

#include <QString>

#include "game/model/game_state.h"
#include "game/model/play_question.h"
#include "game/sound/spoken_question.h"
#include "questions/display/panel/panel_status.h"

class GameOptions;
class OpenCourse;
class QuestionBank;
class RandomSource;

/// What a game (the board, the race, the tug of war) needs to know of a question in play, read against the course's
/// bank. Tests give their own.
class GameQuestions {
public:
    virtual ~GameQuestions() = default;
    /// The answers it shows, at most `maxChoices` when that is above 0.
    [[nodiscard]] virtual int AnswerCount(const PlayQuestion& question, int maxChoices) const = 0;
    /// The place (from 1) at which its correct answer is shown; 10 when it has none.
    [[nodiscard]] virtual int CorrectAnswer(const PlayQuestion& question) const = 0;
    /// It has no answer choices, so the teacher judges it.
    [[nodiscard]] virtual bool IsFreeResponse(const PlayQuestion& question) const = 0;
    /// Its answers are pictures.
    [[nodiscard]] virtual bool HasAnswerPictures(const PlayQuestion& question) const = 0;
    /// What is read aloud of it: its text and its answers in the order shown.
    [[nodiscard]] virtual SpokenQuestion Spoken(const PlayQuestion& question) const = 0;
    /// Seconds to read it and its answers, from the options.
    [[nodiscard]] virtual ReadingTimes TimesOf(const PlayQuestion& question, const GameOptions& options) const = 0;
    /// Makes it ready to play as its slot is opened: a generated question becomes a fresh instance. May change the
    /// question's id and answer order; false when it cannot be played as it is (it is then played unchanged). A fresh
    /// problem that the course has no number left to keep is marked `NotKept`: it is asked, then never shown again.
    virtual bool Prepare(PlayQuestion&) { return true; }
};

/// What a class sees of `question` when the panel is to show it at `status`: a free-response question's one answer is
/// the answer expected, so until the correct answer is marked it is on the panel without it.
[[nodiscard]] PanelStatus StatusShownToClass(const GameQuestions& questions, const PlayQuestion& question,
                                             PanelStatus status);

/// Reads every answer order of `game` against the answers its question has in `bank` (see
/// `Question::AnswerOrderOf`), so that a kept or older activity whose question has since lost an answer shows each
/// answer it has and is judged by what it shows. False when every order stood as it was.
bool ReadAnswerOrders(GameState& game, const QuestionBank& bank);

/// The questions as the open course's bank holds them. The course and the random source must outlive it.
class BankGameQuestions final : public GameQuestions {
public:
    BankGameQuestions(const OpenCourse& course, RandomSource& random) : course_(course), random_(random) {}

    [[nodiscard]] int AnswerCount(const PlayQuestion& question, int maxChoices) const override;
    [[nodiscard]] int CorrectAnswer(const PlayQuestion& question) const override;
    [[nodiscard]] bool IsFreeResponse(const PlayQuestion& question) const override;
    [[nodiscard]] bool HasAnswerPictures(const PlayQuestion& question) const override;
    [[nodiscard]] SpokenQuestion Spoken(const PlayQuestion& question) const override;
    [[nodiscard]] ReadingTimes TimesOf(const PlayQuestion& question, const GameOptions& options) const override;
    bool Prepare(PlayQuestion& question) override;

private:
    const OpenCourse& course_;
    RandomSource& random_;
};
