// What the poll offers the teacher's guide of its moment: a line for each key that the poll takes now, drawn from the
// rule by which it offers his device's menu, so that the guide never names a key that would do nothing.

#include "game/polls/poll_flow.h"
#include "responders/key_codes.h"

GuideLines PollFlow::GuideLinesNow() const {
    using enum ResponderKey;
    GuideLines guide;
    const auto takes = [this](ResponderKey key) { return TeacherMenuOffers(key); };
    // A line of the keys among `keys` that the poll takes; none where it takes none of them.
    const auto line = [&](std::vector<ResponderKey> keys, const QString& does) {
        std::erase_if(keys, [&](ResponderKey key) { return !takes(key); });
        if (!keys.empty())
            guide.Moves.push_back({std::move(keys), does});
    };
    const auto digit = [&](int n, const QString& does) {
        if (const std::optional<ResponderKey> key = DigitKey(n); key && takes(*key))
            guide.Numbers.push_back({n, n, does});
    };
    if (Moment() == PollMoment::AwaitingCorrectAnswer) {
        guide.Numbers = {{1, 5, u"is the question's correct answer"_qs}, {0, 0, u"says that it has none"_qs}};
        return guide;
    }
    const bool impromptu = mode_ == BarMode::Impromptu;
    const bool jumping = !impromptu && !jump_.isEmpty() && mode_ != BarMode::Results;
    const bool last = StepPlace(CurrentIndex(), 1) > QuestionCount();
    if (jumping) {
        // The number of the question to jump to is being typed: the keys make the number, which the poll's menu does
        // not offer as what they do otherwise.
        guide.Numbers = {{0, 9, u"type the number of the question to jump to"_qs}};
        // The number counts down no further than 1.
        const bool down = jump_.toInt() > 1;
        guide.Moves = {{{Enter}, u"jumps to it"_qs}, {{Up}, u"counts the number up by one"_qs}};
        if (down)
            guide.Moves.push_back({{Down}, u"counts it down by one"_qs});
        guide.Moves.push_back({{Right}, u"counts it up by ten"_qs});
        if (down)
            guide.Moves.push_back({{Left}, u"counts it down by ten"_qs});
        guide.Moves.push_back({{Clear}, u"leaves the jump"_qs});
    }
    // While the number is typed the poll's own keys do nothing else, which `takes` says of each.
    switch (state_) {
        case PollState::GetReady:
            digit(1, Revealing() ? u"shows the next answer"_qs : u"opens answering"_qs);
            line({Up, Down}, u"scroll the question"_qs);
            break;
        case PollState::AnswerNow:
            digit(2, u"ends answering"_qs);
            line({Down}, u"ends answering, and turns the status bar to its next face"_qs);
            break;
        case PollState::Review:
            digit(1, last && !impromptu ? u"passes the last question, and ends the poll"_qs
                                        : u"goes on to the next question"_qs);
            digit(3, u"opens answering again"_qs);
            line({Clear}, u"opens answering again"_qs);
            line({Down}, u"turns the status bar to its next face"_qs);
            line({Up}, u"turns the status bar back a face"_qs);
            break;
    }
    if (impromptu) {
        line({Left, Right}, u"step the slide show back and on"_qs);
    } else {
        line({Left}, u"goes back to the question before"_qs);
        const bool reveals = OneByOne() && state_ == PollState::GetReady;
        line({Right}, reveals ? (Revealing() ? u"shows the next answer"_qs : u"opens answering"_qs)
                      : last  ? u"passes the last question, and ends the poll"_qs
                              : u"goes on to the next question"_qs);
        line({LowerRight}, u"jumps to a question by its number"_qs);
    }
    if (state_ == PollState::Review) {
        line({Enter}, u"shows the correct answer"_qs);
        line({Minus}, u"shows who has not answered"_qs);
    } else {
        line({Enter, Minus}, u"show who has not answered"_qs);
    }
    line({Slash}, u"asks a question of your own"_qs);
    line({Point}, u"goes back to the prepared questions"_qs);
    line({Question}, u"opens the question menu"_qs);
    line({UpperLeft, UpperRight}, u"end the poll, asking first"_qs);
    // Beneath the teacher's windows the class goes on answering an open question.
    if (TakesStudentKeys())
        guide.Moves.push_back({{}, u"a student's answer counts, and leaves this guide up"_qs});
    return guide;
}
