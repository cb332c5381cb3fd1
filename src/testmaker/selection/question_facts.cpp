/*
 * Puts single facts about a question into words for display, with a fallback or an empty text
 * where the course or the question has none.
 */
#include "testmaker/selection/question_facts.h"

#include "common/wording.h"
#include "database/open_course.h"
#include "database/question.h"

QString DifficultyText(const Question& question) {
    return question.Difficulty == 0 ? u"None"_qs : QString::number(question.Difficulty);
}

QString ThinkingSkillsText(const OpenCourse& course, const Question& question) {
    const CourseSettings& settings = course.Settings();
    if (!course.Bank().HasTaxonomy() || settings.TaxonomyTitle(0).isEmpty())
        return {};
    const auto line = [&](int group, int entry) {
        const QString name = entry == 0 ? QString() : settings.TaxonomyName(entry, group);
        return settings.TaxonomyTitle(group) + u": "_qs + (name.isEmpty() ? u"<No Attribute>"_qs : name);
    };
    // One number holds both skills, the last digit for title 0 and the rest for title 1: 32 gives
    // entries 2 and 3. Entry 0 means no attribute.
    const QString first = line(0, question.Taxonomy % 10);
    return settings.TaxonomyTitle(1).isEmpty() ? first : first + u'\n' + line(1, question.Taxonomy / 10);
}

QString SourceExamText(const OpenCourse& course, const Question& question) {
    // A blank key is not looked up at all, and an exam without a valid date counts as not found.
    const std::optional<ExamRow> exam = question.Exam.IsBlank() ? std::nullopt : course.Exams().Find(question.Exam);
    if (!exam || !exam->Date.isValid())
        return {};
    return exam->Name.trimmed() + u'\n' + FormatDbDate(exam->Date);
}
