// What the race offers the teacher's guide of its moment: a line for each key that the step takes, drawn from the rule
// by which the race refuses a key, so that the guide never names one that would do nothing.

#include "game/model/game.h"
#include "game/race/race_cycle.h"

GuideLines RaceCycle::GuideLinesNow() const {
    using enum ResponderKey;
    GuideLines guide;
    // A line of the keys among `keys` that the step takes; none where it takes none of them.
    const auto line = [this, &guide](std::vector<ResponderKey> keys, const QString& does) {
        std::erase_if(keys, [this](ResponderKey key) { return !StepKeyRefusal(key).isEmpty(); });
        if (!keys.empty())
            guide.Moves.push_back({std::move(keys), does});
    };
    if (stopped_ || CurrentIndex() == 0 || carsDriving_)
        return guide;
    // Every key ends a look back, and an adjuster takes them all.
    if (reviewing_ || AdjusterKey) {
        guide.Moves.push_back({{},
                               reviewing_ ? u"any key of yours ends the look back at this question"_qs
                                          : u"the adjuster on the screen takes your keys"_qs});
        return guide;
    }
    const PlayQuestion* question = game_.Current();
    switch (state_) {
        case GetReady:
        case GetSet: {
            const bool oneByOne = game_.Options().AnswersOneByOne();
            const bool allShown = question && question->AnswersShown >= AnswerCount();
            line({Enter, Right}, !oneByOne  ? u"shows the answers, and opens answering"_qs
                                 : allShown ? u"opens answering"_qs
                                            : u"shows the next answer"_qs);
            line({Up, Down}, u"scroll the question"_qs);
            break;
        }
        case Answering:
            line({Enter, Right}, u"closes answering, and shows the correct answer"_qs);
            line({Down}, u"closes answering, and turns the status bar to its next face"_qs);
            line({Slash}, u"calls on a student picked at random"_qs);
            break;
        case Closed:
            line({Enter, Right}, u"shows the correct answer"_qs);
            line({Down}, u"turns the status bar to its next face"_qs);
            line({Up}, u"turns it back a face; back at the first, answering opens again"_qs);
            break;
        case AnswerShown:
            line({Right}, givenMoreTime_ ? u"closes answering, runs the cars, and goes on"_qs
                                         : u"runs the cars, and goes on"_qs);
            line({Enter}, answerShown_     ? u"marks who has not answered"_qs
                          : givenMoreTime_ ? u"closes answering, and shows the correct answer"_qs
                                           : u"shows the correct answer"_qs);
            if (givenMoreTime_)
                line({Down}, u"closes answering, and turns the status bar to its next face"_qs);
            else
                line({Up, Down}, u"step through the status bar's faces"_qs);
            break;
        case NotStarted: break;
    }
    line({Minus}, u"marks who has not answered"_qs);
    line({UpperLeft}, u"sets the caution flag: the field closes up on this question's run, with no hazard"_qs);
    line({Question}, u"opens the teacher's menu"_qs);
    line({UpperRight}, u"ends the race, asking whether to keep it"_qs);
    // The menu that opens the guide locks the class out, as the screen's "LOCKED" says.
    if ((state_ == Answering || givenMoreTime_) && AnswerCount() > 0)
        guide.Moves.push_back({{}, u"the class is locked out of answering while this guide stands"_qs});
    return guide;
}
