#pragma once

#include "backup/transfer/pending_writes.h"
#include "backup/transfer/picture_copy.h"

/// Writes every row of the plan, with all its references renumbered, and the users, nodes, classifications, results
/// and attributes that go with them. The tables are opened so that each is committed after those that it refers to.
void CopyRows(const TransferJob& job, const TransferPlan& plan, PictureCopy& pictures, PendingWrites& writes);

/// "S010316": the area, the course, and how many content years ended below the question's id.
QString QuestionSourceCode(const CourseRecord& course, int question);
