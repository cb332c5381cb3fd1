/*
 * Checks the list of schemes offered to a user against rows written into a test course's print
 * scheme table. Listing also changes that table, so the captions are checked first and then the
 * rows it left. The later calls work on those changed rows.
 */
#include "printing/schemes/scheme_list.h"

#include <gtest/gtest.h>

#include "support/test_installation.h"

namespace {

/// The captions, with a star before the selected one.
QString Shown(const PrintSchemeList& list) {
    QStringList captions;
    // The size of captions is the index of the choice about to be added, so it can be matched to
    // Selected.
    for (const PrintSchemeChoice& choice : list.Choices)
        captions << (captions.size() == list.Selected ? u'*' + choice.Caption : choice.Caption);
    return captions.join(u'|');
}

TEST(PrintSchemeListTest, ListsAUsersSchemesAndSelectsTheFittest) {
    const TestInstallation installation(u"tree: 1 All\n"_qs);
    const OpenCourse& course = installation.Course();
    const Table<PrintSchemeRow> table = course.PrintSchemes();
    table.DeleteAll(PrintSchemeRow::ById);
    const UserId user(1);
    table.Append({PrintSchemeId(2), UserId(7), u"(Default Printer Scheme)"_qs});
    table.Append({PrintSchemeId(3), user, u"Quiz"_qs, true});
    table.Append({PrintSchemeId(4), user, u"Final"_qs, true});
    table.Append({PrintSchemeId(5), UserId(2), u"Another's"_qs, true});
    table.Append({PrintSchemeId(6), user, u"_$PRIVATE"_qs});

    EXPECT_EQ(Shown(ListPrintSchemes(course, {user})), u"(Shared Printer Scheme)|*Quiz (your default)|Final"_qs);
    // Listing gave row 2 to the shared owner and left the user's first default, row 3, as the only
    // one. Row 5 belongs to user 2 and keeps its mark.
    EXPECT_EQ(table.Find(PrintSchemeId(2))->Owner, kSharedOwnerId);
    EXPECT_FALSE(table.Find(PrintSchemeId(4))->IsDefault);
    EXPECT_TRUE(table.Find(PrintSchemeId(5))->IsDefault);

    const PrintSchemeId own(6);
    EXPECT_TRUE(Shown(ListPrintSchemes(course, {user, own})).endsWith(u"|*(Saved Scheme for this Exam)"));
    // A scheme named in the third field wins over the exam's own, here 4 over 6.
    EXPECT_TRUE(Shown(ListPrintSchemes(course, {user, own, PrintSchemeId(4)})).contains(u"|*Final|"));
    EXPECT_EQ(Shown(ListPrintSchemes(course, {.User = UserId(9), .Unsaved = true})),
              u"(Shared Printer Scheme)|*(Current Scheme)"_qs);
}

}  // namespace
