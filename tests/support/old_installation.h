#pragma once

#include "support/old_tables.h"
#include "support/test_installation.h"

inline const QString kUsersLayout = u"user_id:C7 user_name:C20 password:C8 edit_pswd:L1"_qs;
inline const QString kQuestionsLayout =
    u"quest_id:C7 subtopicid:C7 descriptid:C7 user_id:C7 question:M10 answer1:M10 answer2:M10 correctans:N1"_qs;
inline const QString kExamsLayout = u"exam_id:C7 user_id:C7 name:C30"_qs;
inline const QString kClassesLayout = u"class_id:C7 course:C7 section:C20 user_id:C7"_qs;

/// A current installation, whose one course is slot 0 of area 0, for tests to add older things to.
class UpgradeSite {
public:
    UpgradeSite() { installation_.Course().CloseTables(); }

    const TestInstallation& Present() const { return installation_; }
    Installation& Home() const { return installation_.Home(); }
    /// A path in the program folder.
    QString At(const QString& path) const;
    QString Course(int area, int slot) const { return Home().FindCourse(area, slot)->Folder; }
    /// Answers the folder of a course that has no tables yet.
    QString AddCourse(const QString& brand, int area, int slot) const;
    UserId UserNamed(const QString& name) const;

private:
    TestInstallation installation_{u"tree: 1 Present"_qs};
};

/// The Science edition with its courses 1 and 3, which become slots 3 and 1, and a delivery of those two courses.
class OldScienceSite : public UpgradeSite {
public:
    OldScienceSite();

    void ExpectUpgraded() const;
};
