#pragma once

#include "platform/system/failure.h"
#include "printing/print_job.h"

/// The request cannot be printed as it stands.
class PrintRefused : public Failure {
public:
    using Failure::Failure;
};

/// Reads the questions of the job's request and settles what needs no measuring: the scramble, multiple choice first,
/// groups, language, answer orders and every text. The items are not numbered yet. Throws PrintRefused.
[[nodiscard]] PrintItems MakePrintList(PrintJob& job, RandomSource& random);

/// Gives every item that takes one its number and labels, in the order in which they stand.
void NumberItems(PrintItems& items, const PrintSettings& settings, PrintKind kind);

/// Instructions, page breaks and, outside catalogues, documents that ask no question.
[[nodiscard]] bool IsUnnumberedItem(const Question& question, PrintKind kind);
