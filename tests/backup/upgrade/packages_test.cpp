/*
 * Tests two upgrade steps on small made-up installations: bringing a package of standard trees
 * into a course, and splitting class periods from section names while linking students to classes.
 * The package is itself a course built from text, and a lambda plays the teacher who consents or
 * cancels. Results are read back from the table files.
 */
#include <gmock/gmock.h>

#include "backup/upgrade/class_membership.h"
#include "backup/upgrade/standards_package.h"
#include "database/source/course_builder.h"
#include "platform/system/failure.h"
#include "support/old_tables.h"
#include "support/test_installation.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class StandardsPackageTest : public testing::Test {
protected:
    StandardsPackageTest() {
        BuildCourse(site_.Home(), ParseCourseSource(u"tree: 401 Ohio\n# 2 New\nquestion: 1 A"_qs), package_);
    }

    bool Install(bool consent) {
        return InstallStandardTrees(site_.Home(), package_, site_.Course().Folder(), [&](const QString& question) {
            questions_ += question;
            return consent;
        });
    }

    std::vector<std::string> Nodes() const {
        return ReadRows(site_.Course().Folder(), u"standard"_qs, {"tree_id", "node_id"});
    }

    // Against the package, the course has a tree too many (402), a node 3 that is not in the
    // package and a teacher's node 20000, each node with one question.
    const TestInstallation site_{
        u"tree: 1 Bank\ntree: 402 Utah\ntree: 401 Ohio\n# 3 Withdrawn\nquestion: 1 A\n# 20000 Mine\nquestion: 2 B"_qs};
    // Initialised from site_, so it has to stay declared after it.
    const QString package_ = site_.ScratchPath(u"package"_qs);
    QStringList questions_;
};

TEST_F(StandardsPackageTest, InstallingTwiceLeavesOneCopyAndTheTeachersNodes) {
    EXPECT_TRUE(Install(true));
    EXPECT_TRUE(Install(true));

    // One question for two runs: the first removes tree 402, so the second finds nothing to ask
    // about.
    EXPECT_THAT(questions_,
                ElementsAre(testing::Truly([](const QString& text) { return text.contains(u"for Utah."); })));
    // Node 2 arrives, 3 goes and 20000 stays. Question 1 moves from node 3 to 2, while question 2
    // keeps its place.
    EXPECT_THAT(Nodes(), UnorderedElementsAre("1|1", "401|1", "401|2", "401|20000"));
    EXPECT_THAT(ReadRows(site_.Course().Folder(), u"stanques"_qs, {"node_id", "quest_id"}),
                UnorderedElementsAre("2|1", "20000|2"));
}

TEST_F(StandardsPackageTest, CancellingOrAnEmptyPackageChangesNothing) {
    const auto before = Nodes();
    EXPECT_FALSE(Install(false));
    // A missing package folder fails even with consent.
    EXPECT_THROW(static_cast<void>(InstallStandardTrees(site_.Home(), site_.ScratchPath(u"missing"_qs),
                                                        site_.Course().Folder(), [](const QString&) { return true; })),
                 Failure);
    EXPECT_EQ(Nodes(), before);
}

TEST(ClassMembership, SplitsThePeriodAndLinksTheStudentsOnce) {
    const TestInstallation site(u"tree: 1 Bank"_qs);
    const QString gradebook = site.ScratchPath(u"gradebook"_qs);
    const QString target = site.ScratchPath(u"target"_qs);
    // Leading digits become the period: "12B" gives 12 and "B", and "Biology" without digits gives
    // 0. Student 6 names class 9, which does not exist, and gets no link.
    WriteOldTable(gradebook, u"classes"_qs, u"class_id:C7 user_id:C7 section:C20"_qs,
                  {{"0000001", "", "3 Biology"}, {"0000002", "", "Biology"}, {"0000003", "", "12B"}});
    WriteOldTable(gradebook, u"students"_qs, u"student_id:C7 class_id:C7"_qs,
                  {{"0000005", "0000003"}, {"0000006", "9"}});
    WriteOldTable(target, u"classes"_qs, u"class_id:C7 user_id:C7 section:C20 period:C4"_qs, {});

    for (int run = 0; run < 2; ++run) {
        ConvertClassMembership(gradebook, target, site.Home());
        EXPECT_THAT(ReadRows(gradebook, u"classes"_qs, {"period", "section"}),
                    ElementsAre("3|Biology", "0|Biology", "12|B"));
        EXPECT_THAT(ReadRows(gradebook, u"studentclass"_qs, {"class_id", "student_id"}),
                    ElementsAre("0000003|0000005"));
    }

    // Puts back a table without periods while the studentclass table of the earlier runs is still
    // there. The conversion refuses and leaves the section as it was.
    WriteOldTable(gradebook, u"classes"_qs, u"class_id:C7 user_id:C7 section:C20"_qs, {{"0000001", "", "Another"}});
    EXPECT_THROW(ConvertClassMembership(gradebook, target, site.Home()), Failure);
    EXPECT_THAT(ReadRows(gradebook, u"classes"_qs, {"section"}), ElementsAre("Another"));
}

}  // namespace
