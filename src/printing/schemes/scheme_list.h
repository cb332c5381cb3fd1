#pragma once

#include <vector>

#include "database/ids.h"

class CourseDatabase;

inline const QString kSharedSchemeCaption = u"(Shared Printer Scheme)"_qs;
/// Follows the name of the user's default scheme.
inline const QString kDefaultSchemeMark = u" (your default)"_qs;

struct PrintSchemeChoice {
    PrintSchemeId Id;  ///< Blank for "(Current Scheme)".
    QString Caption;

    bool operator==(const PrintSchemeChoice&) const = default;
};

struct PrintSchemeList {
    std::vector<PrintSchemeChoice> Choices;
    int Selected = -1;  ///< -1 only when there are none.
};

struct PrintSchemeQuery {
    UserId User;
    /// The scheme that the open exam was saved with. Of all private schemes only this one is listed.
    PrintSchemeId OfExam{};
    /// Selected if it is listed; else the exam's own scheme is, the user's default or the shared one.
    PrintSchemeId Wanted{};
    /// The settings match no stored scheme: the list ends with "(Current Scheme)", which is selected.
    bool Unsaved = false;
};

/// The schemes that a user may choose, in stored order. On the way, the shared scheme of an older course gets its
/// present name and owner, and a user's second default loses its mark.
[[nodiscard]] PrintSchemeList ListPrintSchemes(const CourseDatabase& course, const PrintSchemeQuery& query);
