#pragma once

#include "database/ids.h"
#include "platform/richtext/rich_text.h"

class OpenCourse;

/// A stored exam for a word processor: its title, then each question with its passage, pictures, choices, correct
/// answer and standards. An exam with versions lists its questions once for each.
RichText ExamAsDocument(const OpenCourse& course, ExamId exam);
