/*
 * Translates between the 8-bit codes in which sign fonts store text and the Unicode characters
 * that draw them, and picks the families to draw with. RangesOf gives the code tables of a font;
 * an empty result marks an ordinary font, whose text passes unchanged. SignOf reads the tables
 * from code to sign, and StoredCharacter searches them the other way.
 */
#include "platform/fonts/font_maps.h"

#include <QHash>

#include <span>
#include <string_view>

namespace {

/// The signs of consecutive codes.
struct CodeRange {
    char16_t First;
    std::u16string_view Signs;
};

constexpr std::u16string_view kSymbolLetters =
    u" !∀#∃%&∋()∗+,−./"  // 32
    u"0123456789:;<=>?"  // 48
    u"≅ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟ"  // 64
    u"ΠΘΡΣΤΥςΩΞΨΖ[∴]⊥_"  // 80
    u"‾αβχδεφγηιϕκλμνο"  // 96
    u"πθρστυϖωξψζ{|}∼";  // 112

constexpr std::u16string_view kSymbolSigns =
    u"€ϒ′≤⁄∞ƒ♣♦♥♠↔←↑→↓"  // 160
    u"°±″≥×∝∂•÷≠≡≈…│―↵"  // 176
    u"ℵℑℜ℘⊗⊕∅∩∪⊃⊇⊄⊂⊆∈∉"  // 192
    u"∠∇®©™∏√⋅¬∧∨⇔⇐⇑⇒⇓"  // 208
    u"◊⟨®©™∑⎛⎜⎝⎡⎢⎣⎧⎨⎩⎪"  // 224
    u"ð⟩∫⌠⎮⌡⎞⎟⎠⎤⎥⎦⎫⎬⎭";  // 240

// Questions on disk depend on these codes, so a sign is never moved or replaced.
constexpr std::u16string_view kOwnSigns =
    u"×÷±∓−·≠≈≡≅↔←↑→↓"    // 161
    u"°′″≤≥∞√∛∝∑∫∂Δ∴∵‰"   // 176
    u"½⅓⅔¼¾⅛⅜⅝⅞∠⊥∥△□○⊙"   // 192
    u"▱∼πΠαβγδεθλμρστφ"   // 208
    u"ωΩΣ∅∈∉⊂⊃⊆⊇∪∩∧∨⇒⇔"   // 224
    u"⇌Å℃℉♀♂ℓℏℝℤ■●▲─✓•";  // 240

// A sign's code is its position plus the first code of its range, so one missing or extra sign
// would shift those after it. The sizes cover codes 32 to 126, 160 to 254 and 161 to 255.
static_assert(kSymbolLetters.size() == 95 && kSymbolSigns.size() == 95 && kOwnSigns.size() == 95);

constexpr CodeRange kSymbolRanges[] = {{32, kSymbolLetters}, {160, kSymbolSigns}};
constexpr CodeRange kOwnRanges[] = {{161, kOwnSigns}};

std::span<const CodeRange> RangesOf(const QString& fontName) {
    if (fontName.compare(kSymbolFontName, Qt::CaseInsensitive) == 0)
        return kSymbolRanges;
    if (fontName.compare(kSignFontName, Qt::CaseInsensitive) == 0)
        return kOwnRanges;
    return {};
}

QChar SignOf(std::span<const CodeRange> ranges, QChar stored) {
    for (const CodeRange& range : ranges) {
        // The subtraction is done in int, so a code below the range turns negative and is refused.
        // For Symbol, code 97 gives index 65, which is α.
        const int index = stored.unicode() - range.First;
        if (index >= 0 && index < std::ssize(range.Signs))
            return range.Signs[static_cast<size_t>(index)];
    }
    return stored;
}

}  // namespace

// Sign fonts map to ordinary Unicode families too, because their codes are translated before
// drawing. Keys are in lower case to match the lowered name.
QStringList DrawingFamilies(const QString& fontName) {
    static const QString serif = u"Liberation Serif"_qs;
    static const QString sans = u"Liberation Sans"_qs;
    static const QString mono = u"Liberation Mono"_qs;
    static const QString signs = u"DejaVu Sans"_qs;
    static const QHash<QString, QStringList> families = {
        {u"times new roman"_qs, {serif, signs}},
        {u"times"_qs, {serif, signs}},
        {u"ms serif"_qs, {serif, signs}},
        {u"arial"_qs, {sans, signs}},
        {u"helvetica"_qs, {sans, signs}},
        {u"ms sans serif"_qs, {sans, signs}},
        {u"tahoma"_qs, {sans, signs}},
        {u"courier new"_qs, {mono, signs}},
        {u"courier"_qs, {mono, signs}},
        {u"comic sans ms"_qs, {u"Comic Neue"_qs, sans, signs}},
        {u"symbol"_qs, {serif, u"OpenSymbol"_qs, signs}},
        {u"zorvane"_qs, {serif, u"DejaVu Serif"_qs, signs}},
    };
    return families.value(fontName.toLower(), {fontName});
}

QFont DrawingFont(const QString& fontName) {
    QFont font;
    font.setFamilies(DrawingFamilies(fontName));
    return font;
}

bool IsSignFont(const QString& fontName) {
    return !RangesOf(fontName).empty();
}

QChar DrawnCharacter(const QString& fontName, QChar stored) {
    return SignOf(RangesOf(fontName), stored);
}

QString DrawnText(const QString& fontName, QString stored) {
    const std::span<const CodeRange> ranges = RangesOf(fontName);
    if (ranges.empty())
        return stored;
    for (QChar& character : stored)
        character = SignOf(ranges, character);
    return stored;
}

std::optional<QChar> StoredCharacter(const QString& fontName, QChar drawn) {
    const std::span<const CodeRange> ranges = RangesOf(fontName);
    for (const CodeRange& range : ranges) {
        // A sign that occurs twice gets its lowest code: Symbol has ® at 210 and 226, and 210 is
        // returned.
        const size_t index = range.Signs.find(drawn.unicode());
        if (index != std::u16string_view::npos)
            return QChar(static_cast<char16_t>(range.First + index));
    }
    // In a sign font, an ASCII character outside the tables is its own code, so "a" stays "a" in
    // Zorvane. In Symbol that code draws α, so "a" has no stored form. The limit of 128 refuses
    // characters that SignOf merely passes through, such as Chinese ones.
    const bool standsForItself = ranges.empty() || (drawn.unicode() < 128 && SignOf(ranges, drawn) == drawn);
    return standsForItself ? std::optional(drawn) : std::nullopt;
}
