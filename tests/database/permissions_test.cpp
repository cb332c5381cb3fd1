/*
 * File modes are taken away from a scratch course to see that opening, writing and repairing fail
 * with an error naming the file, and leave every byte as it was. Each test puts the modes back
 * before it takes the snapshot it compares, because Snapshot has to read the files.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>

#include "database/repair/table_repair.h"
#include "scratch_database.h"

namespace {

using testing::HasSubstr;

/// Nothing is forbidden to root, so while this lives root works as another user.
class OrdinaryUser {
public:
    OrdinaryUser() {
        constexpr uid_t kNobody = 65534;
        // The saved user id stays 0, which is what lets the destructor become root again.
        if (wasRoot_)
            std::ignore = setresuid(kNobody, kNobody, 0);
    }
    ~OrdinaryUser() {
        if (wasRoot_)
            std::ignore = setresuid(0, 0, 0);
    }

private:
    bool wasRoot_ = geteuid() == 0;
};

// OrdinaryUser is the first base, so the scratch folder is made and removed while the user is
// already switched; a folder made by root could not have its modes changed.
class PermissionsTest : private OrdinaryUser, public ScratchDatabase {
protected:
    void SetUp() override {
        if (geteuid() == 0)
            GTEST_SKIP() << "cannot become another user";
        course_.Bank().Add(MultipleChoice(u"Which planet is ours?"_qs));
        course_.OpenTable(u"fullstandards"_qs);
        course_.CloseTables();
        before_ = Snapshot();
    }

    void Allow(const QString& name, mode_t mode) const { ASSERT_EQ(chmod(qPrintable(Path(name)), mode), 0); }

    static void ExpectRefused(const std::function<void()>& work, const char* file) {
        const DatabaseError error = ErrorOf(work);
        EXPECT_EQ(error.Reason(), DatabaseError::Kind::NoAccess);
        EXPECT_THAT(error.what(), HasSubstr(file));
    }

    QMap<QString, QByteArray> before_;
};

TEST_F(PermissionsTest, AProtectedFileIsNamedAndNeitherOpenedNorRepaired) {
    for (const char* file : {"quests.dbf", "quests.fpt", "quests.cdx"}) {
        // Both a read-only and an unreadable file are refused, since a table is opened for writing
        // too.
        for (const mode_t mode : {0444, 0000}) {
            Allow(QString::fromLatin1(file), mode);
            ExpectRefused([&] { course_.OpenTable(u"quests"_qs); }, file);
            ExpectRefused([&] { RepairTable(folder_, u"quests"_qs, settings_); }, file);
            Allow(QString::fromLatin1(file), 0644);
            EXPECT_TRUE(Snapshot() == before_);
        }
    }
}

TEST_F(PermissionsTest, AProtectedFolderIsReadButNotChanged) {
    Allow(u"."_qs, 0555);
    EXPECT_TRUE(course_.Bank().Contains(QuestionId(20000)));
    ExpectRefused([&] { course_.Bank().Add(MultipleChoice(u"Another"_qs)); }, "descript");
    // SetUp has not opened this table, so it would have to be created in the folder.
    ExpectRefused([&] { course_.OpenTable(u"exams"_qs); }, "exams");
    ExpectRefused([&] { RepairTable(folder_, u"quests"_qs, settings_); }, "quests");
    Allow(u"."_qs, 0755);
    EXPECT_TRUE(Snapshot() == before_);
}

TEST_F(PermissionsTest, ProtectedFullTextsCountAsAbsent) {
    Allow(u"fullstandards.dbf"_qs, 0000);
    // Here the missing access gives a null pointer, not the error that OpenTable raises.
    EXPECT_EQ(course_.OpenTableIfPresent(u"fullstandards"_qs), nullptr);
}

}  // namespace
