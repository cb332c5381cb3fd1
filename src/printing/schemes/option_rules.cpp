#include "printing/schemes/option_rules.h"

#include <QFontDatabase>

#include <algorithm>

#include "platform/richtext/font_maps.h"
#include "platform/system/numbers.h"

namespace {

const QString kLetterTag = u"<VerABC>"_qs;
const QString kNumberTag = u"<Ver123>"_qs;

constexpr int kSmallestFontSize = 8;
constexpr int kLargestFontSize = 32;

void FollowVersionCount(PrintSettings& settings) {
    if (settings.Versions > 1) {
        settings.TeacherAnswerKey = true;
        if (!HasVersionLabel(settings.Footer.Left))
            settings.Footer.Left = VersionLabelCell(settings.VersionLabelStyle);
        return;
    }
    for (const auto cell : kRunningTextCells) {
        if (HasVersionLabel(settings.Footer.*cell))
            (settings.Footer.*cell).clear();
    }
}

void TakeLabelStyleFromFooter(PrintSettings& settings) {
    const QStringList cells{settings.Footer.Left, settings.Footer.Center, settings.Footer.Right};
    if (!cells.filter(kLetterTag).isEmpty())
        settings.VersionLabelStyle = VersionLabels::Letters;
    else if (!cells.filter(kNumberTag).isEmpty())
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
        FollowVersionCount(settings);
    if (settings.StudentAnswerSheet != before.StudentAnswerSheet ||
        settings.TeacherAnswerKey != before.TeacherAnswerKey)
        settings.AnswerLinesOnSheet = settings.StudentAnswerSheet;
    if (settings.Footer != before.Footer)
        TakeLabelStyleFromFooter(settings);
    RestyleVersionLabels(settings);
    if (settings.QuestFont.Size != before.QuestFont.Size)
        settings.SecondaryFont.Size = settings.QuestFont.Size;
}

QString VersionLabelCell(VersionLabels style) {
    return u"Version "_qs + (style == VersionLabels::Letters ? kLetterTag : kNumberTag);
}

bool HasPageNumber(const QString& cell) {
    return cell.contains(u"<Page#>");
}

bool HasVersionLabel(const QString& cell) {
    return cell.contains(kLetterTag) || cell.contains(kNumberTag);
}

void RestyleVersionLabels(PrintSettings& settings) {
    const bool letters = settings.VersionLabelStyle == VersionLabels::Letters;
    for (const auto cell : kRunningTextCells)
        (settings.Footer.*cell).replace(letters ? kNumberTag : kLetterTag, letters ? kLetterTag : kNumberTag);
}

bool UsesCommonFont(const PrintSettings& settings) {
    return std::ranges::all_of(kTestFonts, [&](auto which) {
        const PageFont& font = settings.*which;
        return font.Size == settings.QuestFont.Size &&
               font.Family.compare(settings.QuestFont.Family, Qt::CaseInsensitive) == 0;
    });
}

double CheckedFontSize(const QString& text) {
    const int size = LeadingInteger(text);
    return size >= kSmallestFontSize && size <= kLargestFontSize ? size : kSmallestFontSize;
}

QStringList PrintFontNames() {
    QStringList names{u"Arial"_qs, u"Comic Sans MS"_qs, u"Courier New"_qs, u"Times New Roman"_qs};
    names += QFontDatabase::families();
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    return names;
}

void ReplaceMissingFonts(PrintSettings& settings) {
    for (const auto font : kTestFonts)
        ReplaceIfMissing(settings.*font);
    ReplaceIfMissing(settings.HeaderFont);
}
