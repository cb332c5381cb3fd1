/*
 * Holds the built-in colours, and turns a scheme into INI text and back. Reset copies the table of
 * defaults; Load starts from that copy and lays over it each stored colour that FromStoredText can
 * read; Save writes the colours through StoredText. The element names in the table are also the
 * stems of the INI keys. HalfWay stands apart from the storage and blends two colours for callers
 * that paint.
 */
#include "game/look/color_scheme.h"

#include <cmath>

#include "platform/system/ini_file.h"

namespace {

const QString kSection = u"ColorScheme"_qs;

struct Default {
    const char16_t* Name;
    QColor Back;
    QColor Text;
};

// The order must match ColorScheme::Element, since the rows are found by index. Changing a name
// also changes its keys, and colours stored under the old name would no longer be found.
const std::array<Default, ColorScheme::kElementCount> kDefaults = {{
    {u"Window Background", {0, 0, 64}, {255, 255, 255}},
    {u"Window Titles", {0, 0, 128}, {128, 128, 255}},
    {u"Entry Fields", {192, 192, 255}, {0, 0, 0}},
    {u"Command Buttons", {96, 96, 96}, {255, 255, 255}},
    {u"Category Buttons", {255, 128, 0}, {0, 0, 0}},
    {u"100-Point Question Buttons", {128, 128, 128}, {255, 255, 255}},
    {u"200-Point Question Buttons", {112, 112, 112}, {255, 255, 255}},
    {u"300-Point Question Buttons", {96, 96, 96}, {255, 255, 255}},
    {u"400-Point Question Buttons", {80, 80, 80}, {255, 255, 255}},
    {u"500-Point Question Buttons", {64, 64, 64}, {255, 255, 255}},
}};

// From 255 to 0 gives (256 + 0) / 2 = 128, and from 255 to 255 gives 256, cut to 255. From 0 to 1
// the half goes down to 0, from 1 to 2 it goes up to 2.
int HalfWayComponent(int from, int to) {
    const int a = from == 255 ? 256 : from;
    const int b = to == 255 ? 256 : to;
    const int value = static_cast<int>(std::nearbyint(a + (b - a) * 0.5));
    return std::min(value, 255);
}

}  // namespace

QString ColorScheme::ElementName(int element) {
    return QString::fromUtf16(kDefaults.at(element).Name);
}

void ColorScheme::Reset() {
    for (int i = 0; i < kElementCount; ++i)
        elements_[i] = {kDefaults[i].Back, kDefaults[i].Text};
}

void ColorScheme::Load(const QString& iniFile) {
    Reset();
    const IniFile ini = IniFile::Load(iniFile);
    for (int i = 0; i < kElementCount; ++i) {
        if (auto back = FromStoredText(ini.GetString(kSection, ElementName(i) + u"BG"_qs)))
            elements_[i].Back = *back;
        if (auto text = FromStoredText(ini.GetString(kSection, ElementName(i) + u"FG"_qs)))
            elements_[i].Text = *text;
    }
}

void ColorScheme::Save(const QString& iniFile) const {
    IniFile ini = IniFile::Load(iniFile);
    for (int i = 0; i < kElementCount; ++i) {
        ini.SetString(kSection, ElementName(i) + u"BG"_qs, StoredText(elements_[i].Back));
        ini.SetString(kSection, ElementName(i) + u"FG"_qs, StoredText(elements_[i].Text));
    }
    ini.Save(iniFile);
}

// Red 255, green 128, blue 0 becomes 255 + 128 * 256 = 33023, stored as "&H80FF&"; leading zeros
// are not written.
QString ColorScheme::StoredText(const QColor& color) {
    const quint32 value = color.red() | color.green() << 8 | color.blue() << 16;
    return u"&H"_qs + QString::number(value, 16).toUpper() + u'&';
}

std::optional<QColor> ColorScheme::FromStoredText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(u"&H", Qt::CaseInsensitive))
        return std::nullopt;
    bool ok = false;
    // The closing "&" may be missing. "&H80FF&" and "&h80ff" both give red 255, green 128, blue 0,
    // while "&H&" has no digits left and gives nothing.
    const quint32 value = trimmed.mid(2).chopped(trimmed.endsWith(u'&') ? 1 : 0).toUInt(&ok, 16);
    if (!ok || value > 0xFFFFFF)
        return std::nullopt;
    return QColor(value & 0xFF, value >> 8 & 0xFF, value >> 16 & 0xFF);
}

QColor HalfWay(const QColor& from, const QColor& to) {
    return {HalfWayComponent(from.red(), to.red()), HalfWayComponent(from.green(), to.green()),
            HalfWayComponent(from.blue(), to.blue())};
}
