/*
 * Applies the chooser's clicks, drops and typed catalog numbers to the ChooserState that the
 * caller passes in; nothing is kept here between calls. A shown question is tested against the
 * column's topic before it goes on the board and against the activity's use before it joins the
 * timeline, while a typed number must pass both. Board places arrive as an index that SlotPlace
 * turns into column and row. Timeline positions count from 1, and the one after the last question
 * stands for the add button.
 */
#include "game/chooser/selection_rules.h"

#include <algorithm>
#include <optional>

#include "platform/system/numbers.h"
#include "questions/markup/display_markup.h"

namespace {

const QString kBreak = u"\r\n"_qs;

// A blank question or an unset check gives false, so without the check no shown or typed question
// gets onto the board.
bool IsUnder(const ChooserChecks& checks, QuestionId question, StandardKey node) {
    return !question.IsBlank() && checks.IsUnder && checks.IsUnder(question, node);
}

// An unset check accepts here, the opposite of IsUnder. The blank question is caught first and is
// never playable.
QuestionUse UseOf(const ChooserChecks& checks, QuestionId question) {
    if (question.IsBlank())
        return QuestionUse::NotFound;
    return checks.Use ? checks.Use(question) : QuestionUse::Playable;
}

}  // namespace

QString TopicMessage(QuestionId question, const QString& title, bool fullStop) {
    // Title and full stop go in through one arg call, so a "%3" inside a title stays as it is and
    // is not filled in.
    return u"Catalog # %1 is not a question located in %2%3"_qs.arg(question.Number())
               .arg(title, fullStop ? u"."_qs : QString()) +
           kBreak + kBreak + u"All questions in a category must fall under the chosen category topic."_qs;
}

QString UnusableMessage(QuestionId question, QuestionUse use) {
    return u"Catalog # %1 is not a valid question for use with the Quovlet!"_qs.arg(question.Number()) + kBreak +
           kBreak + QuestionUseMessage(use);
}

QString TimelineRefusal(QuestionId question, bool played) {
    QString text = u"Catalog # %1 is not a valid question for use with the Quovlet!"_qs.arg(question.Number());
    if (played) {
        text += u" in Polling mode."_qs + kBreak + kBreak +
                u"To use this question, you must first edit the question and change it into a multiple choice "
                "question."_qs;
    }
    return text;
}

SlotResult ClickSlot(ChooserState& state, const ChooserChecks& checks, int slotIndex) {
    const SlotPlace place = SlotPlace::FromIndex(slotIndex);
    // Left before the state is touched, so an index outside the board's present columns changes
    // neither column nor slot.
    if (!place.IsValid() || place.Column > state.ColumnCount())
        return {};
    // What was shown as the click began decides whether a filled place is viewed.
    const QuestionId before = state.Shown().Id;
    SlotResult result;
    if (place.Column != state.CurrentColumn()) {
        state.SetCurrentColumn(place.Column);
        result.ColumnChanged = true;
        if (state.Slot(place).Question.IsBlank())
            return result;
    }
    state.SetCurrentSlot(slotIndex);
    const StandardKey topic = state.Column(place.Column).Topic;
    // Read again after the column and slot are set: what goes into an empty place is the question
    // shown now, not `before`.
    const QuestionId shown = state.Shown().Id;
    if (state.Slot(place).Question.IsBlank()) {
        // Comes before the topic test, so a question already on the board gets no message, even in
        // a column where it does not belong.
        if (state.IsOnBoard(shown))
            return result;
        if (!IsUnder(checks, shown, topic)) {
            result.Action = SlotAction::Refused;
            result.Message = TopicMessage(shown, state.Column(place.Column).Title, false);
            return result;
        }
        state.AssignToSlot(place, shown);
        result.Action = SlotAction::Assigned;
        return result;
    }
    // If `before` could not have gone into this place, the click can only mean to look at it.
    // Otherwise the menu is offered: with 12 shown, unplaced and under the topic, a click on a
    // place holding 30 gives OfferMenu. Should the column change have brought up 30 itself, there
    // is nothing to exchange and the action stays Nothing.
    if (before.IsBlank() || state.IsOnBoard(before) || !IsUnder(checks, before, topic))
        result.Action = SlotAction::View;
    else if (shown != state.Slot(place).Question.Id)
        result.Action = SlotAction::OfferMenu;
    return result;
}

// Reads the place's column before ClickSlot tests the index, so `slotIndex` must already name an
// existing place.
SlotResult AssignShownToSlot(ChooserState& state, const ChooserChecks& checks, int slotIndex) {
    const SlotPlace place = SlotPlace::FromIndex(slotIndex);
    const QuestionId shown = state.Shown().Id;
    // Checked before anything leaves the board, so that a refusal changes nothing.
    if (!IsUnder(checks, shown, state.Column(place.Column).Topic))
        return {.Action = SlotAction::Refused, .Message = TopicMessage(shown, state.Column(place.Column).Title, false)};
    // ClickSlot fills only an empty place, and only with a question that is not on the board. Both
    // must therefore leave first, or the click would view the place or do nothing.
    state.RemoveFromBoard(state.Slot(place).Question.Id);
    state.RemoveFromBoard(shown);
    return ClickSlot(state, checks, slotIndex);
}

SlotResult DropShownOnSlot(ChooserState& state, const ChooserChecks& checks, int slotIndex) {
    // Only the row comes from the index; the column is the one being shown, whichever column the
    // index belongs to.
    const SlotPlace target{state.CurrentColumn(), SlotPlace::FromIndex(slotIndex).Row};
    const QuestionId shown = state.Shown().Id;
    if (!target.IsValid() || shown.IsBlank())
        return {};
    if (!IsUnder(checks, shown, state.Column(target.Column).Topic))
        return {.Action = SlotAction::Refused,
                .Message = TopicMessage(shown, state.Column(target.Column).Title, false)};
    // Leaves its old place first, so that a question already on the board moves and does not stand
    // there twice.
    state.RemoveFromBoard(shown);
    state.AssignToSlot(target, shown);
    state.MarkChanged();
    return {.Action = SlotAction::Assigned};
}

void DropSlotOnSlot(ChooserState& state, int from, int to) {
    state.SwapSlots(SlotPlace::FromIndex(from), SlotPlace::FromIndex(to));
}

int CatalogNumberOf(const QString& text) {
    // A negative number becomes 0.
    return std::max(LeadingInteger(text), 0);
}

namespace {

// The checks that a typed number passes before it is placed: usable in the activity, and under the topic.
std::optional<QString> RefuseTyped(const ChooserChecks& checks, QuestionId question, StandardKey topic,
                                   const QString& topicTitle) {
    // Use is tested before topic, so a question that fails both is reported as unusable.
    if (const QuestionUse use = UseOf(checks, question); use != QuestionUse::Playable)
        return UnusableMessage(question, use);
    if (!IsUnder(checks, question, topic))
        return TopicMessage(question, topicTitle, true);
    return std::nullopt;
}

}  // namespace

// The topic tested is the caller's, but the question goes into the state's current column. The two
// must agree for the column to keep to its topic.
CatalogResult EnterCatalogOnSlot(ChooserState& state, const ChooserChecks& checks, int slotIndex, const QString& text,
                                 StandardKey topic, const QString& topicTitle) {
    const QuestionId question(CatalogNumberOf(text));
    if (const std::optional<QString> refusal = RefuseTyped(checks, question, topic, topicTitle))
        return {.Question = question, .Message = *refusal};
    state.RemoveFromBoard(question);
    state.AssignToSlot({state.CurrentColumn(), SlotPlace::FromIndex(slotIndex).Row}, question);
    return {.Placed = true, .Question = question};
}

CatalogResult EnterCatalogOnTimeline(ChooserState& state, const ChooserChecks& checks, int position,
                                     const QString& text, StandardKey topic, const QString& topicTitle) {
    const QuestionId question(CatalogNumberOf(text));
    // With 4 questions listed, positions 1 to 4 replace what is there and 5 appends.
    const bool adding = position > state.TimelineCount();
    // Nothing typed is passed over only on the add button. On a listed position the blank number
    // goes on to the checks and is refused as not found.
    if (question.IsBlank() && adding)
        return {};
    if (const std::optional<QString> refusal = RefuseTyped(checks, question, topic, topicTitle))
        return {.Question = question, .Message = *refusal};
    const TimelineChange change = adding ? state.Append(question) : state.SetAt(position, question);
    if (change == TimelineChange::AlreadyListed)
        return {.Question = question, .Message = kAlreadyInActivity};
    return {.Placed = change == TimelineChange::Done, .Question = question};
}

QString AddShownToTimeline(ChooserState& state, const ChooserChecks& checks, bool played) {
    const QuestionId shown = state.Shown().Id;
    // Done first, whether or not a question is then added. With 4 listed this is slot 5: the add
    // button now, and the new question's own position once it is appended.
    state.SetCurrentSlot(state.TimelineCount() + 1);
    if (shown.IsBlank())
        return {};
    // Position 0 means not listed.
    if (state.TimelinePosition(shown) != 0)
        return kAlreadyInActivity;
    if (UseOf(checks, shown) != QuestionUse::Playable)
        return TimelineRefusal(shown, played);
    (void)state.Append(shown);
    return {};
}

// Divides by 3.0 so that the thirds are not cut to whole pixels, and the borders belong to the
// middle. For a width of 90, x up to 29 is Before, 30 to 60 is On, and 61 onwards is After.
DropThird ThirdOf(int x, int width) {
    if (x < width / 3.0)
        return DropThird::Before;
    if (x <= width - width / 3.0)
        return DropThird::On;
    return DropThird::After;
}

void DropTimelineOnTimeline(ChooserState& state, int from, int position, DropThird third) {
    const bool onAdd = position > state.TimelineCount();
    if (third == DropThird::Before)
        return state.Move(from, position);
    // On the add button there is no question to swap with, so both On and After leave the list
    // alone; only Before moves something there.
    if (third == DropThird::On || onAdd) {
        if (!onAdd && from != position)
            state.SwapPositions(from, position);
        return;
    }
    // After one button is the same as before the next: a drop After 2 is a move to 3.
    state.Move(from, position + 1);
}

QString DropShownOnTimeline(ChooserState& state, const ChooserChecks& checks, int position, DropThird third,
                            bool played) {
    const QuestionId shown = state.Shown().Id;
    if (shown.IsBlank())
        return {};
    const int listed = state.TimelinePosition(shown);
    if (listed != 0 && listed != position)
        return kAlreadyIncluded;
    if (UseOf(checks, shown) != QuestionUse::Playable)
        return TimelineRefusal(shown, played);
    // A full list takes nothing more, and then nothing on it moves either.
    if (listed == 0 && state.TimelineCount() >= ChooserState::kTimelineLimit)
        return {};
    (void)state.Append(shown);
    // A newly appended question is now the last button, so placing it is the same as dragging that
    // button. With 4 listed before, it becomes 5; dropped On 2 it swaps with 2, whose question
    // goes to 5, and dropped Before 2 it moves there. Dropped On the former add button, also 5, it
    // is already in place.
    DropTimelineOnTimeline(state, state.TimelineCount(), position, third);
    return {};
}

QString VersionCaption(int version, int labelStyle) {
    // The range is tested before the cast, so a number outside 1 to 4, such as 0 or 5, falls back
    // to Number.
    const auto style = labelStyle >= 1 && labelStyle <= 4 ? DisplayLabelStyle(labelStyle) : DisplayLabelStyle::Number;
    const QString label = AnswerLabel(version, style);
    return u"Version "_qs + label.left(1);
}

QString ShortfallMessage(const VersionShortfall& shortfall) {
    // Keeps the order of `Missing`; with none in it the message ends after the colon.
    QStringList ids;
    for (const PlayQuestion& question : shortfall.Missing)
        ids << question.Id.Key();
    return u"Version %1 of this exam has fewer questions than Version %2. All versions of an exam must have the same "
           "number of questions in order to be properly graded."_qs.arg(shortfall.Version)
               .arg(shortfall.Longest) +
           kBreak + kBreak + u"The following question(s) can be added to Version %1: "_qs.arg(shortfall.Version) +
           ids.join(u", "_qs);
}
