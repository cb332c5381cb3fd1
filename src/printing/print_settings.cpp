/*
 * Builds the settings that a program starts with and turns single choices into the text that pages
 * show. StartingPrintSettings reads three fonts from the settings file through ReadFont and
 * spreads the primary one with SetCommonFont. The text functions keep no state: they make question
 * numbers, choice labels and version cells from their arguments and the chosen formats. The extra
 * header switch goes straight to and from the settings file.
 */
#include "printing/print_settings.h"

#include <initializer_list>

#include "common/installation.h"
#include "platform/system/ini_file.h"
#include "platform/system/numbers.h"

namespace {

const QString kSection = u"Printing"_qs;
const QString kExtraHeaderKey = u"ExtraHeader"_qs;

// The font passed in supplies the fallback for a missing key, and its Bold comes back unchanged. A
// fractional fallback size is rounded first, 10.5 to 10, because the file is read for whole
// numbers.
PageFont ReadFont(const IniFile& file, const QString& keyStart, PageFont font) {
    const QString family = file.GetString(kSection, keyStart + u" FontName"_qs, font.Family);
    const int size = file.GetInteger(kSection, keyStart + u" FontSize"_qs, RoundHalfToEven(font.Size));
    // A family that is present but empty becomes Arial, and a size of 0 or less becomes 10.
    font.Family = family.isEmpty() ? u"Arial"_qs : family;
    font.Size = size > 0 ? size : 10;
    return font;
}

}  // namespace

// Four fonts take family, size and bold alike, but the secondary font keeps its own family. A
// caller that wants another secondary size has to set it afterwards.
void PrintSettings::SetCommonFont(const PageFont& font) {
    QuestFont = QuestNumberFont = AnswerFont = AnswerChoiceFont = font;
    SecondaryFont.Size = font.Size;
}

QString PrintSettings::NumberText(int number) const {
    const QString digits = QString::number(number);
    switch (NumberFormat) {
        case QuestNumFormat::Bare: return digits + u"  "_qs;
        case QuestNumFormat::Period: return digits + u".  "_qs;
        case QuestNumFormat::Parenthesis: return digits + u")  "_qs;
        case QuestNumFormat::Parentheses: return u'(' + digits + u")  "_qs;
        default: return digits;
    }
}

QString PrintSettings::LabelText(QChar label) const {
    // Made in one piece: every choice of every version asks for its label.
    const auto text = [](std::initializer_list<QChar> characters) {
        return QString(characters.begin(), qsizetype(characters.size()));
    };
    switch (ChoiceFormat) {
        case AnswerChoiceFormat::Period: return text({label, u'.'});
        case AnswerChoiceFormat::Parenthesis: return text({label, u')'});
        case AnswerChoiceFormat::Parentheses: return text({u'(', label, u')'});
        default: return QString(label);
    }
}

bool HasPageNumber(const QString& cell) {
    return cell.contains(kPageNumberTag);
}

bool HasVersionLabel(const QString& cell) {
    return cell.contains(kVersionLetterTag) || cell.contains(kVersionNumberTag);
}

QString VersionLabelCell(VersionLabels style) {
    // The tag stays in the text as it is, so the cell must still be resolved before it is printed.
    return u"Version "_qs + (style == VersionLabels::Letters ? kVersionLetterTag : kVersionNumberTag);
}

QString AnswerLabels(AnswerLabelStyle style, int ordinal) {
    if (style == AnswerLabelStyle::Digits)
        return u"12345"_qs;
    // Odd ordinals share their labels with the Letters style. With AlternateFGHJK, question 3 gets
    // ABCDE and question 4 gets FGHJK.
    if (style == AnswerLabelStyle::Letters || ordinal % 2 != 0)
        return u"ABCDE"_qs;
    return style == AnswerLabelStyle::AlternateFGHJK ? u"FGHJK"_qs : u"FGHIJ"_qs;
}

PrintSettings StartingPrintSettings(const Installation& installation) {
    const IniFile file = IniFile::Load(installation.SettingsFile());
    PrintSettings settings;
    // Read before SetCommonFont, which overwrites the secondary size, and put back after it. With
    // a primary size of 12 and no secondary keys in the file, the secondary font thus stays at its
    // default of 10.
    const PageFont secondary = ReadFont(file, u"Secondary"_qs, settings.SecondaryFont);
    settings.SetCommonFont(ReadFont(file, u"Primary"_qs, settings.QuestFont));
    settings.SecondaryFont = secondary;
    settings.HeaderFont = ReadFont(file, u"First Test Page Header"_qs, settings.HeaderFont);
    settings.HeaderFont.Bold = true;
    settings.LabelStyle = AnswerLabelStyle::Letters;
    settings.ChoiceFormat = AnswerChoiceFormat::Parentheses;
    settings.AnswerSpacing = 0;
    settings.PrinterName = file.GetString(kSection, u"CurrentPrinterDevice"_qs);
    return settings;
}

bool GetExtraHeader(const Installation& installation) {
    // Only the exact capitals TRUE mean on. The lower-case word that SetExtraHeader writes for
    // off, or any other text, reads as off.
    return installation.Setting(kSection, kExtraHeaderKey) == u"TRUE";
}

bool GetExtraHeader(const IniFile& settings) {
    return settings.GetString(kSection, kExtraHeaderKey) == u"TRUE";
}

bool SetExtraHeader(const Installation& installation, bool on) {
    return installation.SetSetting(kSection, kExtraHeaderKey, on ? u"TRUE"_qs : u"false"_qs);
}

QString SignFontProblem() {
    const double width = FontFace::Of({u"Zorvane"_qs, 12}).Width(u"T");
    // A width of 0, or of 1000 and more, for a 12-point T counts as a font that cannot be read.
    if (width > 0 && width < 1000)
        return {};
    return u"The program is having trouble reading the Zorvane Font. This may have occured if you have recently "
           "upgrader your software but have not yet restarted your computer.\n\n"
           "We recommend restarting your computer as soon as possible."_qs;
}
