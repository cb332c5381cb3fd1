/*
 * Works out which old edition an installation is, from the version name in its settings and the
 * first passage of one course table, and maps that edition's numbered course folders to areas and
 * course slots. The constructor settles the edition number once; AreaId, SlotOf and Successor look
 * it up in kEditions when asked. Successor joins the steps: a folder name gives a course number,
 * that gives a slot, and the slot gives an installed course.
 */
#include "backup/upgrade/old_edition.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

#include "common/installation.h"
#include "database/table_opener.h"
#include "platform/dbf/table.h"
#include "platform/system/files.h"
#include "platform/system/numbers.h"
#include "platform/system/paths.h"
#include "platform/system/text_encoding.h"

namespace {

constexpr int kScience = 1;
constexpr int kElementary = 9;
constexpr int kRevisedScience = 15;
constexpr int kCombinedChemistry = 17;
constexpr int kCombinedChemistrySlot = 3;

struct Edition {
    int Number;
    QStringView Version;  ///< As TOVREL.INI names it.
    int AreaId;
    std::array<int, 8> Slots;  ///< Of the old course folders 1 to 8.
};

// EditionNumbered dereferences its search result without a test, so a number that number_ can take
// needs a row here, 0 for an unknown version included. The rows for 15 and 17 have no version
// name; only the constructor selects them. Shorter slot lists are filled up with 0, so folders 4
// to 8 of Math2 give slot 0.
constexpr Edition kEditions[] = {
    {0, {}, -1, {}},
    {kScience, u"Science", 0, {3, 2, 1, 0, 8, 7, 9, 10}},
    {2, u"History", 2, {0, 0, 1, 0, 3, 6}},
    {3, u"Math", 1, {3, 5, 4, 6, 7, 10}},
    {4, u"Language", 3, {0, 2, 1, 4, 3, 5}},
    {5, u"Middle Science", 0, {4, 5, 1, 0}},
    {6, u"Math2", 1, {0, 2, 1}},
    {7, u"Middle Math", 1, {9, 0, 0, 6}},
    {8, u"Spanish Science", 7, {0, 0, 1}},
    {kElementary, u"Elementary", kDissolvedAreaId, {0, 1}},
    {10, u"My Course", 6, {}},
    {11, u"English", 4, {}},
    {kRevisedScience, {}, 0, {3, 6, 1, 0, 8, 7, 9, 10}},
    {kCombinedChemistry, {}, -1, {3, 2, 1, 0, 8, 7, 9, 10}},
};

const Edition& EditionNumbered(int number) {
    return *std::ranges::find(kEditions, number, &Edition::Number);
}

int EditionNumberOf(const QString& version) {
    const auto found = std::ranges::find(kEditions, QStringView(version), &Edition::Version);
    return found == std::end(kEditions) ? 0 : found->Number;
}

/// The variants of the Science edition are told apart by the first passage of their second course.
QString VariantMark(const QString& oldFolder, const DatabaseSettings& settings) {
    try {
        const QString folder = ResolvePath(oldFolder, u"0000002"_qs);
        dbf::Cursor first = OpenOrRepairTable(folder, u"descript"_qs, settings.ReadOnly()).NewCursor();
        return first.Top() ? settings.Cipher.Decipher(FromWindows1252(first.Text("descript"))) : QString();
    } catch (const std::runtime_error&) {
        // An empty mark matches neither variant, so the edition found from the settings stands
        // when the table can't be read.
        return {};
    }
}

void CollectCourseFolders(const QString& folder, QStringList& found) {
    static const QRegularExpression numbered(u"\\d{7}$"_qs);
    for (const QString& subfolder : ListFolders(folder)) {
        if (subfolder.contains(numbered))
            found += subfolder;
        // A numbered folder is itself searched too, so numbered folders nested in one another are
        // found, the outer one first.
        CollectCourseFolders(subfolder, found);
    }
}

}  // namespace

CourseAddress NewAddressOf(int dissolvedCourseId) {
    switch (dissolvedCourseId) {
        case 0: return {0, 14};
        case 1: return {1, 13};
        case 3: return {4, 3};
        case 4: return {1, 10};
        default: return {};
    }
}

OldEdition::OldEdition(const Installation& installation, const DatabaseSettings& settings)
    : folder_(installation.ProgramFile(u"dbf"_qs)),
      number_(EditionNumberOf(installation.Setting(u"Edition"_qs, u"Version"_qs, u"Science"_qs))) {
    // Needs folder_, which is initialized before this body runs. The variant replaces the number
    // only for Science.
    const QString mark = VariantMark(folder_, settings);
    combinedChemistry_ = mark == u"1234";
    if (number_ == kScience && mark == u"9999")
        number_ = kRevisedScience;
    else if (number_ == kScience && combinedChemistry_)
        number_ = kCombinedChemistry;
}

QStringList OldEdition::CourseFolders() const {
    QStringList folders;
    CollectCourseFolders(folder_, folders);
    return folders;
}

int OldEdition::AreaId() const {
    return EditionNumbered(number_).AreaId;
}

int OldEdition::SlotOf(int courseNumber) const {
    const auto& courseSlots = EditionNumbered(number_).Slots;
    // Course 3 of Science reads index 2 and gets slot 1; course numbers 0 and 9 get -1.
    return courseNumber >= 1 && courseNumber <= std::ssize(courseSlots) ? courseSlots[courseNumber - 1] : -1;
}

int OldEdition::SlotOfFolder(const QString& courseFolder) const {
    return SlotOf(LeadingInteger(courseFolder.right(7)));
}

const CourseRecord* OldEdition::Successor(const QString& courseFolder, const std::vector<AreaRecord>& areas) const {
    const int slot = SlotOfFolder(courseFolder);
    // The slots of this edition are old course ids of the dissolved area: folder 2 has slot 1,
    // which NewAddressOf turns into area 1, course 13. The answer is final, without the wider
    // search below.
    if (number_ == kElementary && (slot == 0 || slot == 1))
        return FindCourse(areas, NewAddressOf(slot).AreaId, NewAddressOf(slot).CourseId);
    // Must come before the search below, which would otherwise take the first area that has a slot
    // 3.
    if (number_ == kCombinedChemistry && slot == kCombinedChemistrySlot)
        return nullptr;
    if (const CourseRecord* course = FindCourse(areas, AreaId(), slot))
        return course;
    // Reached when the edition's own area lacks the slot or is -1. The first area in list order
    // that has the slot wins.
    for (const AreaRecord& area : areas) {
        if (const CourseRecord* course = area.FindCourse(slot))
            return course;
    }
    return nullptr;
}
