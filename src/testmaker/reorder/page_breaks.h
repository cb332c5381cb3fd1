#pragma once

class CourseDatabase;
class CurrentExam;

/// Puts a page break in front of `position`, or behind the group that this would split, and returns its position. It
/// takes the next of the reserved ids, whose question is added to the bank when first needed.
int InsertNewPageBreak(const CourseDatabase& course, CurrentExam& exam, int position);
