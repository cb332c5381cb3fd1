#include "testmaker/editor/attribute_names.h"

#include "common/course_settings.h"
#include "exams/question_draft.h"

QStringList AttributeNames(const CourseSettings& settings, int group) {
    QStringList names;
    // A course may name only some entries, "Deep" as the second of its depths, and the number stored stays the
    // entry's, so the list keeps their places.
    for (int entry = 1; entry <= QuestionAttributes::kMaxEntries; ++entry)
        names << settings.TaxonomyName(entry, group);
    while (!names.isEmpty() && names.back().isEmpty())
        names.removeLast();
    for (qsizetype entry = 0; entry < names.size(); ++entry) {
        if (names[entry].isEmpty())
            names[entry] = u"Attribute %1"_qs.arg(entry + 1);
    }
    return names;
}
