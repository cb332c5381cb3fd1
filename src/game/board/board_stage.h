#pragma once

/// Where the current question of a board stands. The values are stored in the activity's `stage`.
enum class BoardStage : int {
    Board = 0,     ///< No question open; the board shows and the question-selection clock may run.
    GetReady = 1,  ///< The question shows without its answers.
    GetSet = 2,    ///< Its answers are being shown, all at once or one by one.
    BuzzIn = 3,    ///< Teams may buzz in (team game), or every student answers (graded game).
    BuzzedIn = 4,  ///< A team buzzed in; its responder must choose an answer.
    Final = 5,     ///< The chosen answer is highlighted and waits to be checked.
    Scoring = 6,   ///< A score change is being shown.
    Judged = 7,    ///< Judged or closed; the correct answer is on show.
    Done = 8,      ///< Over, its results shown; the next advance returns to the board.
};
