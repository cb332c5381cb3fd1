/*
 * Tests how short names of standards are matched with full names and how courses take over the
 * full ones. Scan gathers the standards of the course folders under a root, and Check compares
 * them with a reference and answers the index of the next disagreement. Resolve settles that one,
 * after which Check is called again until it answers nothing, and Apply then writes the names into
 * the courses. The helpers build small courses for this and read single names back.
 */
#include "backup/standards/full_standard_names.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "database/course_database.h"
#include "database/rows/tree_rows.h"
#include "platform/system/files.h"
#include "support/test_installation.h"

namespace {

struct Node {
    int Tree;
    int Id;
    QString Name;
};

// Makes the folder if need be and fills its two tables, short names from the first list and full
// names from the second. The tables are closed at the end, so none is held open when the folder is
// scanned.
void AddNodes(const Installation& installation, const QString& folder, const std::vector<Node>& standards,
              const std::vector<Node>& full) {
    const CourseDatabase course(CreateFolderPath(folder), installation);
    for (const Node& node : standards)
        std::ignore = course.Standards().Append({.Key = {node.Tree, node.Id}, .Text = node.Name});
    for (const Node& node : full)
        std::ignore = course.FullStandards().Append({.Key = {node.Tree, node.Id}, .Text = node.Name});
    course.CloseTables();
}

// A missing full name is a normal result and gives "(none)". A short name has to exist, as its row
// is read without asking.
QString NameIn(const Installation& installation, const QString& folder, StandardKey key, bool full) {
    const CourseDatabase course(folder, DatabaseSettings(installation).ReadOnly());
    if (full) {
        const auto row = course.FullStandards().Find(FullStandardRow::ByKey, key);
        return row ? row->Text : u"(none)"_qs;
    }
    return course.Standards().Find(StandardRow::ByKey, key)->Text;
}

TEST(StandardNamesMatch, TrimsTheShortNameAndComparesItsStart) {
    // In the first case the blank and then the full stop go, which leaves "Describe cells", the
    // start of the full name. The second fails on the capital alone, an empty name fits whatever
    // follows, and "Cells" is longer than "Cell".
    const struct {
        const char* Short;
        const char* Full;
        bool Match;
    } cases[] = {{"Describe cells. ", "Describe cells and their parts", true},
                 {"describe cells", "Describe cells", false},
                 {"", "Anything", true},
                 {"Cells", "Cell", false}};
    for (const auto& c : cases) {
        QString shortName = QString::fromLatin1(c.Short);
        EXPECT_EQ(StandardNamesMatch(shortName, QString::fromLatin1(c.Full)), c.Match) << c.Short;
    }
}

TEST(FullStandardNames, StopsAtEachDisagreementAndKeepsFullTextsTheReferenceLacks) {
    const TestInstallation installation;
    const Installation& home = installation.Home();
    // Out of the test's own folder, whose name holds the word that marks folders to pass over.
    const QTemporaryDir scratch(u"/tmp/standard-names-XXXXXX"_qs);
    const QString reference = scratch.filePath(u"reference"_qs);
    const QString root = scratch.filePath(u"subjects"_qs);
    const QString first = root + u"/biology"_qs;
    const QString second = root + u"/biology/older"_qs;
    // The reference has full names and no short ones. Its ids are 1000 below the courses': node
    // 1025 of a course is compared with 25 here, and 1027 would be 27, which is absent.
    AddNodes(home, reference, {},
             {{401, 25, u"Describe cells. More"_qs}, {402, 25, u"Other tree"_qs}, {401, 26, u"Energy"_qs}});
    AddNodes(home, first, {{401, 1025, u"Describe cells."_qs}, {402, 1025, u"Mismatch"_qs}, {401, 1027, u"No ref"_qs}},
             {{401, 1027, u"Kept full text"_qs}});
    AddNodes(home, second, {{401, 1025, u"describe cells"_qs}}, {});
    AddNodes(home, root + u"/Backup of biology"_qs, {{401, 1025, u"Old"_qs}}, {});

    FullStandardNames names(home);
    names.Scan(root, true, 1000);
    // Three standards of the first folder and one of the folder nested in it.
    ASSERT_EQ(names.Entries().size(), 4u) << "the backup folder is passed over";

    const std::optional<size_t> stop = names.Check(reference);
    // "Describe cells." fits the reference and passes. The nested course's "describe cells"
    // differs in case and is where the check stops.
    ASSERT_TRUE(stop);
    EXPECT_EQ(names.Entries()[*stop].Folder, second) << "every entry of the node is compared";
    names.Resolve(*stop, u"Describe cells"_qs, u"Describe cells. More"_qs);
    const std::optional<size_t> next = names.Check(reference);
    ASSERT_TRUE(next);
    EXPECT_EQ(names.Entries()[*next].TreeID, 402) << "resumed after the stop, not at the same node of another tree";
    names.Resolve(*next, u"Other"_qs, u"Other tree, edited"_qs);
    // The remaining entry has no counterpart in the reference, which counts as nothing to decide
    // and not as a disagreement.
    EXPECT_FALSE(names.Check(reference));
    names.Apply();

    // The short table gets the full text as well, and that in the course whose own name had
    // passed: an answer holds for the node wherever it occurs.
    EXPECT_EQ(NameIn(home, first, {401, 1025}, false), u"Describe cells. More"_qs);
    EXPECT_EQ(NameIn(home, second, {401, 1025}, true), u"Describe cells. More"_qs);
    EXPECT_EQ(NameIn(home, first, {402, 1025}, false), u"Other tree, edited"_qs);
    EXPECT_EQ(NameIn(home, first, {401, 1027}, true), u"Kept full text"_qs);
    EXPECT_EQ(NameIn(home, first, {401, 1027}, false), u"No ref"_qs);
}

}  // namespace
