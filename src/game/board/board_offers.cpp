// What the board offers the teacher and the class of its moment: the lines of the teacher's guide, the entries of his
// menu on his device, and what each student's device asks for. Each is drawn from the rules by which the board takes or
// refuses a key, so that none offers what the board would refuse.

#include "game/board/board_play.h"
#include "game/model/game.h"
#include "game/play/student_answers.h"
#include "responders/key_codes.h"

std::vector<GuideNumberKeys> BoardPlay::GuideNumbers() const {
    if (stopped_)
        return {};
    if (adjusting_) {
        if (adjustTeam_ == 0)
            return {{1, std::min(TeamCount(), 9), u"picks the team whose score to set"_qs}};
        return {{0, 9, u"type its new score"_qs}};
    }
    const bool keyboard = game_.Options().Device() == PressSource::Keyboard;
    switch (Stage()) {
        case BoardStage::Board: return {{1, 1, u"adjusts the scores"_qs}};
        case BoardStage::BuzzedIn:
            // At one keyboard the digits are the teams', and its arrows judge a free-response answer.
            if (IsFreeResponse())
                return keyboard ? std::vector<GuideNumberKeys>{}
                                : std::vector<GuideNumberKeys>{
                                      {1, 1, u"right"_qs}, {2, 2, u"wrong"_qs}, {3, 3, u"shows the correct answer"_qs}};
            // At one keyboard its digits are the answers of the team that buzzed in.
            if (IsTeamGame() && keyboard && AnswerCount() > 0)
                return {{1, AnswerCount(), u"the answer of the team that buzzed in"_qs}};
            return {};
        default: return {};
    }
}

GuideMoves BoardPlay::GuideKeyMoves() const {
    using enum ResponderKey;
    const auto takes = [this](ResponderKey key) { return TeacherKeyRefusal(key).isEmpty(); };
    GuideMoves moves;
    // A line of the keys among `keys` that the board takes now; none where it takes none of them.
    const auto line = [&](std::vector<ResponderKey> keys, const QString& does) {
        std::erase_if(keys, [&](ResponderKey key) { return !takes(key); });
        if (!keys.empty())
            moves.push_back({std::move(keys), does});
    };
    if (stopped_)
        return moves;
    if (adjusting_) {
        if (adjustTeam_ != 0)
            line({Enter}, u"stores the score typed"_qs);
        return moves;
    }
    const bool graded = !IsTeamGame();
    const QString statusBar = u"step through the status bar's faces"_qs;
    // Right goes on as Enter does at most moments, and Left does nothing then: one line names the two.
    switch (Stage()) {
        case BoardStage::Board:
            line({Enter}, u"opens the question chosen"_qs);
            line({Left, Right}, u"move from category to category"_qs);
            line({Up, Down}, u"move from question to question"_qs);
            break;
        case BoardStage::GetReady:
            line({Enter, Right}, IsFreeResponse() ? u"lets the class answer"_qs : u"shows the answers"_qs);
            line({Up, Down}, u"scroll the question"_qs);
            break;
        case BoardStage::GetSet: {
            const bool more =
                game_.Options().AnswersOneByOne() && this->Question() && this->Question()->AnswersShown < AnswerCount();
            line({Enter, Right}, more     ? u"shows the next answer"_qs
                                 : graded ? u"opens answering"_qs
                                          : u"opens the buzzing"_qs);
            break;
        }
        case BoardStage::BuzzIn:
            // A question brought back with its answer time standing goes on with the keys that would end it.
            if (AnswerTimeWaitsForTeacher()) {
                line({Enter, Right}, u"let the answer time run"_qs);
                line({Minus}, u"shows who has not answered"_qs);
            } else {
                if (graded)
                    line({Enter, Minus}, u"show who has not answered"_qs);
                line({Right}, u"ends the question"_qs);
            }
            if (graded) {
                line({Up, Down}, statusBar);
                line({Slash}, u"calls on a student picked at random"_qs);
            }
            break;
        // The class knows its teams by their tokens, never by number: the guide names the team by its part in the turn.
        case BoardStage::BuzzedIn:
            line({Enter, Right}, u"ends the turn of the team that buzzed in, without an answer"_qs);
            // At one keyboard the arrows that the moment leaves free judge a free-response answer.
            if (IsFreeResponse() && game_.Options().Device() == PressSource::Keyboard) {
                moves.push_back({{*KeyboardVerdictKey(TeacherButton::Correct)}, u"right"_qs});
                moves.push_back({{*KeyboardVerdictKey(TeacherButton::Incorrect)}, u"wrong"_qs});
                moves.push_back({{*KeyboardVerdictKey(TeacherButton::Reveal)}, u"shows the correct answer"_qs});
            }
            break;
        case BoardStage::Final:
            if (!IsFreeResponse())
                line({Enter, Right}, u"checks the answer of the team whose turn it is"_qs);
            break;
        case BoardStage::Scoring: break;
        case BoardStage::Judged:
            line({Enter}, u"shows the whole question with its answer"_qs);
            line({Right}, u"goes on"_qs);
            line({Up, Down}, graded ? statusBar : u"pause the game"_qs);
            break;
        case BoardStage::Done:
            line({Enter, Left, Right}, u"go back to the board"_qs);
            line({Up, Down}, graded ? statusBar : u"go back to the board too"_qs);
            break;
    }
    line({UpperLeft}, u"asks whether to close the board"_qs);
    return moves;
}

bool BoardPlay::TeacherMenuOffers(ResponderKey key) const {
    if (!TeacherKeyRefusal(key).isEmpty())
        return false;
    const BoardStage stage = Stage();
    return key != ResponderKey::Down || adjusting_ ||
           (!IsTeamGame() && (stage == BoardStage::BuzzIn || stage == BoardStage::Judged || stage == BoardStage::Done));
}

std::vector<BoardMenuEntry> BoardPlay::TeacherMenu(bool respondersStayLit) const {
    using enum TeacherMenuAction;
    const QString mode = game_.Options().Timed() ? u"Manual Mode"_qs : u"Timed Mode"_qs;
    const QString signIn = Mode() == GameMode::Recording ? u"every question has been played"_qs
                           : game_.Options().Device() == PressSource::Keyboard
                               ? u"the teams play at one keyboard, where nobody signs in with a remote"_qs
                               : QString();
    const BoardMenuEntry late{u"Late Student Sign-in"_qs, LateSignIn, signIn};
    if (IsTeamGame())
        return {late,
                {u"Open Volume Controls"_qs, VolumeControls},
                {mode, TimedMode},
                {u"Wand Guide"_qs, Guide},
                {u"Cancel"_qs, Cancel}};
    return {late,
            {respondersStayLit ? u"Flash Responders"_qs : u"Responders Stay Lit"_qs, RespondersStayLit},
            {u"Open Volume Controls"_qs, VolumeControls},
            {mode, TimedMode},
            {u"Wand Guide"_qs, Guide},
            {u"End Game"_qs, EndGame},
            {u"Cancel"_qs, Cancel}};
}

std::optional<ResponderKey> KeyboardVerdictKey(BoardPlay::TeacherButton button) {
    switch (button) {
        case BoardPlay::TeacherButton::Correct: return ResponderKey::Up;
        case BoardPlay::TeacherButton::Incorrect: return ResponderKey::Down;
        case BoardPlay::TeacherButton::Reveal: return ResponderKey::Left;
        default: return std::nullopt;
    }
}

std::optional<ResponderKey> BoardPlay::KeyOfButton(TeacherButton button) const {
    const bool keyboard = game_.Options().Device() == PressSource::Keyboard;
    // The key that each button's click is taken as, or whose press does what the click does, so that the key named
    // beneath the button does the same.
    switch (button) {
        case TeacherButton::Continue: return kContinueKey;
        case TeacherButton::Close: return ResponderKey::UpperLeft;
        case TeacherButton::AdjustScores: return ResponderKey::Key1;
        case TeacherButton::Correct:
        case TeacherButton::Incorrect:
        case TeacherButton::Reveal:
            if (keyboard)
                return KeyboardVerdictKey(button);
            return button == TeacherButton::Correct     ? kCorrectKey
                   : button == TeacherButton::Incorrect ? kIncorrectKey
                                                        : kRevealKey;
    }
    return std::nullopt;
}

std::optional<BoardPlay::DevicePrompt> BoardPlay::StudentDevicePrompt(int keypad) const {
    const BoardStage stage = Stage();
    // The graded game asks every student for his answer, which a question with none to choose from cannot take.
    if (!IsTeamGame() && stage == BoardStage::BuzzIn && AnswerCount() == 0)
        return DevicePrompt{.Text = NoAnswersToChooseFrom()};
    if (!IsTeamGame() || (stage != BoardStage::BuzzIn && stage != BoardStage::BuzzedIn && stage != BoardStage::Final))
        return std::nullopt;
    const int team = game_.State().TeamOfKeypad(keypad);
    if (team == 0)
        return DevicePrompt{.Text = u"Your remote is on no team in this game."_qs};
    // A press kept beneath the teacher's window counts once it has gone; until then the device says it is in.
    if (clockHolds_.Has(ClockHold::TeacherWindow) && HoldsPressOfTeam(team)) {
        if (stage == BoardStage::BuzzIn)
            return DevicePrompt{.Text = u"Your team's buzz is in. It counts once your teacher's window has closed."_qs};
        if (stage == BoardStage::BuzzedIn && keypad == currentWand_.Keypad)
            return DevicePrompt{.Text = u"Your answer is in. It counts once your teacher's window has closed."_qs};
    }
    if (stage == BoardStage::BuzzIn) {
        if (IsTeamLocked(team))
            return DevicePrompt{.Text = u"Your team buzzed in too early. Please wait."_qs};
        if (TeamResult(team) == 2)
            return DevicePrompt{.Text = u"Your team has had its turn at this question."_qs};
        if (BuzzMode() == 1 && team != Turn())
            return DevicePrompt{.Text = u"It is Team %1's turn to buzz in."_qs.arg(Turn())};
        // By Answer: the answer itself buzzes in.
        if (BuzzMode() == 3 && !IsFreeResponse())
            return DevicePrompt{.Text = u"Buzz in! Type in your answer and then press enter"_qs,
                                .EnterBuzzes = true,
                                .Choices = AnswerCount()};
        return DevicePrompt{.Text = u"Buzz in! Press Enter to buzz in"_qs, .EnterBuzzes = true};
    }
    if (stage == BoardStage::BuzzedIn && keypad == currentWand_.Keypad && !IsFreeResponse())
        return DevicePrompt{.Text = u"You buzzed in! Type in your answer and then press enter"_qs,
                            .Choices = AnswerCount()};
    return DevicePrompt{.Text = u"Team %1 buzzed in."_qs.arg(Turn())};
}
