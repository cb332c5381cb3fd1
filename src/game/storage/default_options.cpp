/*
 * Moves the game options between memory and the INI, one key per option, and keeps one poll
 * setting there too. Loading tries an option's present key, then its older name in two sections,
 * then the built-in default. Saving writes only the present keys, which loading tries first, so a
 * saved text other than an empty one or "[default]" hides an older one.
 */
#include "game/storage/default_options.h"

#include "platform/system/ini_file.h"

namespace {

const QString kSection = u"DefaultOptions"_qs;
const QString kOlderSection = u"Timing"_qs;
const QString kDefault = u"[default]"_qs;
/// A stored default that leaves the game's own value as it is.
const QString kNone = u"[none]"_qs;

bool AlwaysBuiltIn(Opt n) {
    return n == Opt::AnswerSeconds || n == Opt::VictoryCondition || n == Opt::EnableMusic || n == Opt::EnableSpeech;
}

QString Key(Opt option) {
    return u"Opt"_qs + QString::number(OptionNumber(option));
}

std::optional<OptionValue> StoredDefault(const IniFile& ini, Opt n) {
    // An empty text is treated like a missing key: both go on to the older name.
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
    for (const Opt n : GameOptions::All()) {
        // The activity's own area and course, never a default.
        if (n == Opt::AreaAndCourse)
            continue;
        const std::optional<OptionValue> value =
            source == DefaultsSource::BuiltIn || AlwaysBuiltIn(n) ? DefaultOptionValue(n) : StoredDefault(ini, n);
        // Skipping Set keeps what the caller's options already held, so the result depends on
        // their state before the call.
        if (value && value->Text() != kNone)
            options.Set(n, *value);
    }
}

void SaveDefaultOptions(const GameOptions& options, IniFile& ini) {
    for (const Opt n : GameOptions::All())
        ini.SetString(kSection, Key(n), options.Get(n).Stored());
}

bool RespondersStayLit(const IniFile& ini) {
    return ini.GetString(u"PollOptions"_qs, u"RespondersStayLit"_qs) == u"TRUE";
}

void SetRespondersStayLit(IniFile& ini, bool stayLit) {
    ini.SetString(u"PollOptions"_qs, u"RespondersStayLit"_qs, stayLit ? u"TRUE"_qs : u"FALSE"_qs);
}
