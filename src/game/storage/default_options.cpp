#include "game/storage/default_options.h"

#include "platform/system/ini_file.h"

namespace {

const QString kSection = u"DefaultOptions"_qs;
const QString kOlderSection = u"Timing"_qs;
const QString kDefault = u"[default]"_qs;

bool AlwaysBuiltIn(int n) {
    return n == 9 || n == 13 || n == 21 || n == 30;
}

// The activity's own area and course, never a default.
constexpr int kAreaAndCourse = 35;

QString Key(int n) {
    return u"Opt"_qs + QString::number(n);
}

std::optional<OptionValue> StoredDefault(const IniFile& ini, int n) {
    if (const QString text = ini.GetString(kSection, Key(n), kDefault); text != kDefault && !text.isEmpty())
        return OptionValue::FromStored(text);
    const QString older = OldOptionKeyName(n);
    if (older.isEmpty())
        return DefaultOptionValue(n);
    QString text = ini.GetString(kSection, older);
    if (text.isEmpty())
        text = ini.GetString(kOlderSection, older);
    if (!text.isEmpty() && text != kDefault)
        return OptionValue::FromStored(text);
    return DefaultOptionValue(n);
}

}  // namespace

void LoadDefaultOptions(GameOptions& options, const IniFile& ini, DefaultsSource source) {
    for (int n = 0; n < GameOptions::kCount; ++n) {
        if (n == kAreaAndCourse)
            continue;
        const std::optional<OptionValue> value =
            source == DefaultsSource::BuiltIn || AlwaysBuiltIn(n) ? DefaultOptionValue(n) : StoredDefault(ini, n);
        if (value)
            options.Set(n, *value);
    }
}

void SaveDefaultOptions(const GameOptions& options, IniFile& ini) {
    for (int n = 0; n < GameOptions::kCount; ++n)
        ini.SetString(kSection, Key(n), options.Get(n).Stored());
}

bool RespondersStayLit(const IniFile& ini) {
    return ini.GetString(u"PollOptions"_qs, u"RespondersStayLit"_qs) == u"TRUE";
}

void SetRespondersStayLit(IniFile& ini, bool stayLit) {
    ini.SetString(u"PollOptions"_qs, u"RespondersStayLit"_qs, stayLit ? u"TRUE"_qs : u"FALSE"_qs);
}
