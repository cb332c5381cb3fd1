#pragma once

#include "printing/print_job.h"

/// Fills in the texts, answer, answer space and width of items that have their question, answer order and group.
void ComposeItems(PrintJob& job, PrintItems& items);

[[nodiscard]] bool HasContent(const QuestionDescription& description);

/// The numbers of the first and the last question that a description serves.
struct NumberRange {
    int First = 0;
    int Last = 0;
};

/// The item's description behind the sentence that says which questions it serves, if it needs one. A picture that
/// opens the description stays in front.
[[nodiscard]] QString DescriptionWithHeader(const PrintJob& job, const PrintItem& item, NumberRange numbers);
