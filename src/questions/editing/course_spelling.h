#pragma once

#include <memory>

#include "platform/richtext/spelling.h"

class OpenCourse;

enum class SpellingState { DictionaryMissing = 1, SwitchedOff = 2, Ready = 3 };

/// The spelling dictionary of the open course.
struct CourseSpelling {
    SpellingState State = SpellingState::SwitchedOff;
    std::unique_ptr<Speller> Checker{};  ///< Only when Ready.
};

/// `dictionary` is the course string "SpellDictionary": "English" by default, or "None". It is looked for in the
/// Dictionaries folder of `databasesFolder`, then among the system's. The user's words are kept in custom.dic there.
CourseSpelling OpenCourseSpelling(const QString& dictionary, const QString& databasesFolder);
CourseSpelling OpenCourseSpelling(const OpenCourse& course);
