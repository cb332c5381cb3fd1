/*
 * Chooses a spelling dictionary by the course's setting and opens it. The candidate places are
 * tried in order and the first that exists wins, so one in the databases folder goes before the
 * system's. The outcomes are told apart by State.
 */
#include "questions/editing/course_spelling.h"

#include <QHash>
#include <QStandardPaths>

#include "common/installation.h"
#include "database/open_course.h"
#include "platform/system/paths.h"

namespace {

/// Where the dictionary may lie, without its extensions.
QStringList DictionaryPlaces(const QString& name, const QString& databasesFolder) {
    static const QHash<QString, QString> systemNames = {
        {u"english"_qs, u"en_US"_qs}, {u"spanish"_qs, u"es_ES"_qs}, {u"french"_qs, u"fr_FR"_qs}};
    QStringList places = {databasesFolder + u"/Dictionaries/"_qs + name};
    // "Spanish" is looked for as hunspell/es_ES in each folder; a name outside the table is used
    // as it stands.
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        places << folder + u"/hunspell/"_qs + systemNames.value(name.toLower(), name);
    return places;
}

}  // namespace

CourseSpelling OpenCourseSpelling(const QString& dictionary, const QString& databasesFolder) {
    if (dictionary.compare(u"None", Qt::CaseInsensitive) == 0)
        return {SpellingState::SwitchedOff};
    const bool english = dictionary.compare(u"English", Qt::CaseInsensitive) == 0;
    for (const QString& place : DictionaryPlaces(dictionary, databasesFolder)) {
        // The user's own words come from the databases folder even when the dictionary is the
        // system's.
        if (Speller::Exists(place))
            return {SpellingState::Ready,
                    std::make_unique<Speller>(place, ResolvePath(databasesFolder, u"custom.dic"_qs), english)};
    }
    return {SpellingState::DictionaryMissing};
}

CourseSpelling OpenCourseSpelling(const OpenCourse& course) {
    return OpenCourseSpelling(course.Settings().String(u"SpellDictionary"_qs, u"English"_qs),
                              course.Home().DatabasesFolder());
}
