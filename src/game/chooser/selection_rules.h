#pragma once

#include <QString>

#include <functional>

#include "game/chooser/chooser_state.h"
#include "game/flow/question_checks.h"

// What the question chooser's board, timeline and catalog box do with a question, apart from the widgets. Each
// refusal comes back as the teacher's message and changes nothing.

/// What the rules ask of the course.
struct ChooserChecks {
    /// Whether the question is filed under the node or below it.
    std::function<bool(QuestionId question, StandardKey node)> IsUnder;
    /// Whether the activity may play the question.
    std::function<QuestionUse(QuestionId question)> Use;
};

/// "Catalog # 12 is not a question located in Fractions", the blank line and the rule. The catalog box's form ends
/// the first line with a full stop.
[[nodiscard]] QString TopicMessage(QuestionId question, const QString& title, bool fullStop);
/// "Catalog # 12 is not a valid question for use with the Quovlet!", the blank line and the reason.
[[nodiscard]] QString UnusableMessage(QuestionId question, QuestionUse use);
/// What the timeline says of a question it cannot take; a sequence being played adds how to mend it.
[[nodiscard]] QString TimelineRefusal(QuestionId question, bool played);
inline const QString kAlreadyInActivity = u"This question already exists in the current activity."_qs;
inline const QString kAlreadyIncluded = u"The current question is already included in this activity."_qs;
inline const QString kSelectionTitle = u"Quovlet! Question Selection"_qs;

enum class SlotAction {
    Nothing,    ///< The click chose nothing more than a column, or the shown question stays as it is.
    Assigned,   ///< The shown question went into the place.
    View,       ///< Show the place's question.
    OfferMenu,  ///< Ask whether to put the shown question in place of the place's.
    Refused,    ///< See the message.
};
struct SlotResult {
    SlotAction Action = SlotAction::Nothing;
    QString Message{};
    bool ColumnChanged = false;
};

/// A click on a place: in another column it chooses that column first, and an empty place there does no more. An empty
/// place takes the shown question unless that is blank, already on the board or outside the column's topic; a filled
/// one is viewed, or offers the menu when the shown question could take its place.
[[nodiscard]] SlotResult ClickSlot(ChooserState& state, const ChooserChecks& checks, int slotIndex);
/// "Assign to this slot": the place's question and the shown one leave the board, then the shown one goes in.
[[nodiscard]] SlotResult AssignShownToSlot(ChooserState& state, const ChooserChecks& checks, int slotIndex);
/// The shown question dropped on a place goes into the same row of the current column. Checked first.
[[nodiscard]] SlotResult DropShownOnSlot(ChooserState& state, const ChooserChecks& checks, int slotIndex);
/// One place dropped on another: they exchange questions; the bonus marks stay.
void DropSlotOnSlot(ChooserState& state, int from, int to);

/// What a catalog number typed into a place or onto the timeline did.
struct CatalogResult {
    bool Placed = false;
    QuestionId Question{};
    QString Message{};  ///< Empty when placed, or when nothing was typed on the "Add Question" button.
};
/// The leading number of the text, rounded; letters end it.
[[nodiscard]] int CatalogNumberOf(const QString& text);
/// A number typed into the place `slotIndex`: checked against the activity and `topic`, then put into the same row
/// of the current column, leaving any place it held.
[[nodiscard]] CatalogResult EnterCatalogOnSlot(ChooserState& state, const ChooserChecks& checks, int slotIndex,
                                               const QString& text, StandardKey topic, const QString& topicTitle);
/// A number typed on timeline button `position` (count + 1 is "Add Question", which appends).
[[nodiscard]] CatalogResult EnterCatalogOnTimeline(ChooserState& state, const ChooserChecks& checks, int position,
                                                   const QString& text, StandardKey topic, const QString& topicTitle);

/// "Add Question": appends the shown question. Returns the message of a refusal, empty when added or when nothing
/// is shown.
[[nodiscard]] QString AddShownToTimeline(ChooserState& state, const ChooserChecks& checks, bool played);
/// Where on a timeline button a drop lands.
enum class DropThird { Before, On, After };
[[nodiscard]] DropThird ThirdOf(int x, int width);
/// The shown question dropped on button `position`. Returns a refusal's message.
[[nodiscard]] QString DropShownOnTimeline(ChooserState& state, const ChooserChecks& checks, int position,
                                          DropThird third, bool played);
/// Button `from` dropped on button `position`.
void DropTimelineOnTimeline(ChooserState& state, int from, int position, DropThird third);

/// "Version 1" ... in the answer labels' style (option 22): digits, letters, ")" or nothing after "Version ".
[[nodiscard]] QString VersionCaption(int version, int labelStyle);
/// The question to level a shorter version: the text of the message.
[[nodiscard]] QString ShortfallMessage(const VersionShortfall& shortfall);
