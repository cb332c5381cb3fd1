/*
 * Works out how one changed print option affects others, by comparing the settings before and
 * after the change. The version count acts first, because it may alter the key and the footer that
 * the later steps look at. A changed footer may then set the label style, and only after that are
 * its labels brought to one style. Some of the functions also serve the loading of schemes, where
 * there is no earlier state to compare with.
 */
#include "printing/schemes/option_rules.h"

#include <QFontDatabase>

#include <algorithm>
#include <utility>

#include "platform/fonts/font_maps.h"
#include "platform/system/numbers.h"

namespace {

constexpr int kSmallestFontSize = 8;
constexpr int kLargestFontSize = 32;

void FollowVersionCount(const PrintSettings& before, PrintSettings& settings) {
    if (settings.Versions > 1) {
        // Only the step up from one version stores the teacher's choice. Going on from 2 to 3
        // finds a value, even if it is false, so the key that was forced on is not mistaken for a
        // choice.
        if (!settings.KeyChosenForOneVersion)
            settings.KeyChosenForOneVersion = before.TeacherAnswerKey;
        settings.TeacherAnswerKey = true;
        if (!HasVersionLabel(settings.Footer.Left))
            settings.Footer.Left = VersionLabelCell(settings.VersionLabelStyle);
        return;
    }
    ReturnToOneVersion(settings);
    for (const auto cell : kRunningTextCells) {
        if (HasVersionLabel(settings.Footer.*cell))
            (settings.Footer.*cell).clear();
    }
}

void TakeLabelStyleFromFooter(PrintSettings& settings) {
    const QStringList cells{settings.Footer.Left, settings.Footer.Center, settings.Footer.Right};
    // Letters win when both tags occur. With neither, the style stays as it was.
    if (!cells.filter(kVersionLetterTag).isEmpty())
        settings.VersionLabelStyle = VersionLabels::Letters;
    else if (!cells.filter(kVersionNumberTag).isEmpty())
        settings.VersionLabelStyle = VersionLabels::Numbers;
}

void ReplaceIfMissing(PageFont& font) {
    const bool hasStandIn = DrawingFamilies(font.Family).size() > 1;
    if (!hasStandIn && !QFontDatabase::families().contains(font.Family, Qt::CaseInsensitive))
        font.Family = PrintSettings::kBodyFont.Family;
}

}  // namespace

void FollowOptionChange(const PrintSettings& before, PrintSettings& settings) {
    if (settings.Versions != before.Versions)
        FollowVersionCount(before, settings);
    if (settings.StudentAnswerSheet != before.StudentAnswerSheet ||
        settings.TeacherAnswerKey != before.TeacherAnswerKey)
        settings.AnswerLinesOnSheet = settings.StudentAnswerSheet;
    // Read only after a footer change: if just the style was changed, the old tags still in the
    // footer would undo it.
    if (settings.Footer != before.Footer)
        TakeLabelStyleFromFooter(settings);
    RestyleVersionLabels(settings);
    if (settings.QuestFont.Size != before.QuestFont.Size)
        settings.SecondaryFont.Size = settings.QuestFont.Size;
}

void ReturnToOneVersion(PrintSettings& settings) {
    settings.Versions = 1;
    // The remembered choice is used up here, so a second call leaves the key alone.
    if (settings.KeyChosenForOneVersion)
        settings.TeacherAnswerKey = *std::exchange(settings.KeyChosenForOneVersion, std::nullopt);
}

void LeaveOrderAsIs(PrintSettings& settings) {
    settings.Order = QuestionOrder::AsIs;
    settings.MultipleChoiceFirst = false;
    settings.Answers = AnswerOrdering::AsIs;
}

void RestyleVersionLabels(PrintSettings& settings) {
    const bool letters = settings.VersionLabelStyle == VersionLabels::Letters;
    const QString& wanted = letters ? kVersionLetterTag : kVersionNumberTag;
    const QString& other = letters ? kVersionNumberTag : kVersionLetterTag;
    for (const auto cell : kRunningTextCells)
        (settings.Footer.*cell).replace(other, wanted);
}

bool UsesCommonFont(const PrintSettings& settings) {
    return std::ranges::all_of(kTestFonts, [&](auto which) {
        const PageFont& font = settings.*which;
        // Bold is not compared, so fonts that differ only in that still count as common.
        return font.Size == settings.QuestFont.Size &&
               font.Family.compare(settings.QuestFont.Family, Qt::CaseInsensitive) == 0;
    });
}

double CheckedFontSize(const QString& text) {
    const int size = LeadingInteger(text);
    // A size out of range is not moved to the nearer limit: 40 gives 8, not 32.
    return size >= kSmallestFontSize && size <= kLargestFontSize ? size : kSmallestFontSize;
}

QStringList PrintFontNames() {
    QStringList names{u"Arial"_qs, u"Comic Sans MS"_qs, u"Courier New"_qs, u"Times New Roman"_qs};
    names += QFontDatabase::families();
    // A usual font that is also installed would otherwise be listed twice.
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    return names;
}

void ReplaceMissingFonts(PrintSettings& settings) {
    for (const auto font : kTestFonts)
        ReplaceIfMissing(settings.*font);
    ReplaceIfMissing(settings.HeaderFont);
}
