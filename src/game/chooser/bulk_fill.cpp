/*
 * Adds, draws and replaces timeline questions in bulk by way of ChooserState's one-question calls,
 * so its rules on blanks, repeats and room hold here too. Each append or removal that takes effect
 * sends its own change signal. DrawNodeQuestions leaves the timeline alone and returns its pick,
 * which a caller can pass to AppendQuestions.
 */
#include "game/chooser/bulk_fill.h"

#include <set>

#include "game/chooser/chooser_state.h"
#include "platform/system/random_source.h"

namespace {

const QString kShortfall =
    u"Because of questions you have already added to your test, there are only %1 unused questions in %2.\r\n\r\n"
    "%3 less questions will be added to your test."_qs;

}  // namespace

void AddNodeQuestions(ChooserState& state, const CourseDatabase& course, StandardKey node, const QuestionTest& usable,
                      bool clearFirst) {
    // Clearing comes before the node test, so node 0 can still empty the timeline.
    if (clearFirst) {
        while (state.TimelineCount() > 0)
            state.RemoveAt(1);
    }
    if (node.Node == 0)
        return;
    for (QuestionId question : CollectNodeQuestionIDs(course, node, {.Scope = NodeScope::Own, .Usable = usable}))
        (void)state.Append(question);
}

RandomDraw DrawNodeQuestions(const CourseDatabase& course, StandardKey node, int count,
                             const std::vector<QuestionId>& taken, const QuestionTest& usable, const QString& nodeName,
                             RandomSource& random) {
    RandomDraw draw;
    // Zero or less must stop here: in the cast to size_t below, a negative count would become huge
    // and draw the whole pool.
    if (count < 1)
        return draw;
    const std::set<QuestionId> listed(taken.begin(), taken.end());
    std::vector<QuestionId> pool;
    for (QuestionId question :
         CollectNodeQuestionIDs(course, node, {.Scope = NodeScope::WithDescendants, .Usable = usable})) {
        if (!listed.contains(question))
            pool.push_back(question);
    }
    // Asked for 5 with 3 left, the message gives 3 and 2, and the resize below keeps all 3.
    if (std::ssize(pool) < count)
        draw.Shortfall = kShortfall.arg(pool.size()).arg(nodeName).arg(count - std::ssize(pool));
    random.Shuffle(pool);
    pool.resize(std::min<size_t>(pool.size(), static_cast<size_t>(count)));
    draw.Questions = std::move(pool);
    return draw;
}

std::vector<QuestionId> TimelineQuestions(const ChooserState& state) {
    std::vector<QuestionId> questions;
    for (const PlayQuestion& question : state.Timeline())
        questions.push_back(question.Id);
    return questions;
}

int AppendQuestions(ChooserState& state, const std::vector<QuestionId>& questions) {
    const int first = state.TimelineCount() + 1;
    for (QuestionId question : questions)
        (void)state.Append(question);
    return first;
}

void ReplaceTimeline(ChooserState& state, const std::vector<QuestionId>& questions) {
    const std::set<QuestionId> wanted(questions.begin(), questions.end());
    // Walking backwards, a removal does not shift the positions still to be checked. For A B C and
    // wanted C A D, B goes, then C, A and D are put at the end in turn, giving C A D.
    for (int position = state.TimelineCount(); position >= 1; --position) {
        if (!wanted.contains(state.Timeline()[static_cast<size_t>(position - 1)].Id))
            state.RemoveAt(position);
    }
    // Those that stay keep their places' answer orders: the state moves a listed question rather than copying it.
    for (QuestionId question : questions)
        (void)state.Append(question);
}
