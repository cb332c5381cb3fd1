#pragma once

#include <map>
#include <set>
#include <utility>

#include "database/open_course.h"
#include "database/rows/classroom_rows.h"
#include "game/model/play_question.h"

/// What a course's session tables hold of one session, as a review reads it back: the question at each place of each
/// version, the version kept for each keypad, and whose results stand at each place.
struct StoredSession {
    /// The question asked at each place, by version and order.
    std::map<std::pair<int, int>, int> Places;
    /// The version that the session names for each keypad that it names one for.
    std::map<int, int> VersionOfKeypad;
    /// The students with a result at each place, by version and order, by their numbers.
    std::map<std::pair<int, int>, std::set<int>> ResultsAt;
};

inline StoredSession ReadStoredSession(const OpenCourse& course, SessionId session) {
    StoredSession stored;
    std::map<int, std::pair<int, int>> placeOfRow;
    for (const SessionQuestionRow& row :
         course.TableOf<SessionQuestionRow>().Rows(SessionQuestionRow::BySession, session)) {
        stored.Places[{row.Version, row.Order}] = row.Question.Number();
        placeOfRow[row.Id.Number()] = {row.Version, row.Order};
    }
    for (const auto& [row, place] : placeOfRow)
        for (const SessionResultRow& result :
             course.TableOf<SessionResultRow>().Rows(SessionResultRow::BySessionQuestion, SessionQuestionId(row)))
            stored.ResultsAt[place].insert(result.Student.Number());
    const QString table = QString::fromLatin1(SessionRow::TableName);
    for (int keypad = 1; keypad <= kResponderCount; ++keypad)
        if (const QString version =
                course.Attributes().Get(table, session.Number(), u"VERSIONFORREMOTE%1"_qs.arg(keypad));
            !version.trimmed().isEmpty())
            stored.VersionOfKeypad[keypad] = version.trimmed().toInt();
    return stored;
}
