/*
 * Holds an INI text as its list of lines and edits it in place, so that comments, blank lines,
 * order and unknown lines survive a save. Load and Parse fill the list, FindSection and FindLine
 * locate a line by name, ignoring case, and the getters and setters work on what they find. Where
 * a section or key is repeated, a lookup takes the first one. Text joins the lines with CR LF, and
 * Save writes them out as Windows-1252.
 */
#include "platform/system/ini_file.h"

#include <QSet>

#include "platform/system/files.h"
#include "platform/system/numbers.h"
#include "platform/system/paths.h"
#include "platform/system/text_encoding.h"

namespace {

// What follows the closing bracket is ignored: `[ Main ] x` names `Main`.
std::optional<QStringView> SectionName(QStringView line) {
    line = line.trimmed();
    const qsizetype close = line.indexOf(u']');
    if (!line.startsWith(u'[') || close < 0)
        return std::nullopt;
    return line.mid(1, close - 1).trimmed();
}

// The first equals sign ends the name, so `a=b=c` is key `a` with the value `b=c`. A line that
// starts with the sign, or with a semicolon, has no key.
std::optional<QStringView> KeyName(QStringView line) {
    line = line.trimmed();
    const qsizetype equals = line.indexOf(u'=');
    if (equals <= 0 || line.startsWith(u';'))
        return std::nullopt;
    return line.left(equals).trimmed();
}

bool IsNamed(std::optional<QStringView> name, QStringView wanted) {
    return name && name->compare(wanted.trimmed(), Qt::CaseInsensitive) == 0;
}

bool IsQuoted(QStringView value) {
    return value.size() >= 2 && value.front() == u'"' && value.back() == u'"';
}

/// `value` written so that it reads back the same.
QString Storable(const QString& value) {
    // A value must stay on one line, so breaks become spaces. Find takes off one pair of quotes,
    // so a value with its own quotes or with outer spaces gets an extra pair: `"a"` is stored as
    // `""a""`.
    const QString line = WithLf(value).replace(u'\n', u' ');
    return IsQuoted(line) || line != line.trimmed() ? u'"' + line + u'"' : line;
}

}  // namespace

IniFile IniFile::Load(const QString& path) {
    // A file that is there but cannot be read is no empty one: its settings would be lost at the next save.
    return PathExists(path) ? Parse(FromWindows1252(ReadFileBytes(path))) : IniFile();
}

IniFile IniFile::Parse(const QString& text) {
    IniFile file;
    file.lines_ = WithLf(text).split(u'\n');
    // A final line break leaves an empty last piece, which would grow into an extra blank line at
    // each save.
    if (file.lines_.last().isEmpty())
        file.lines_.removeLast();
    return file;
}

std::optional<QString> IniFile::Find(const QString& section, const QString& key) const {
    const std::optional<qsizetype> index = FindLine(section, key);
    if (!index)
        return std::nullopt;
    const QString value = lines_[*index].section(u'=', 1).trimmed();
    return IsQuoted(value) ? value.mid(1, value.size() - 2) : value;
}

QString IniFile::GetString(const QString& section, const QString& key, const QString& fallback) const {
    return Find(section, key).value_or(fallback);
}

int IniFile::GetInteger(const QString& section, const QString& key, int fallback) const {
    const std::optional<QString> value = Find(section, key);
    return value ? LeadingInteger(*value) : fallback;
}

bool IniFile::GetFlag(const QString& section, const QString& key, bool fallback) const {
    const QString value = GetString(section, key);
    // A key without a value counts as missing here, while GetInteger passes the empty text on to
    // LeadingInteger.
    if (value.isEmpty())
        return fallback;
    return value.compare(u"True", Qt::CaseInsensitive) == 0 || LeadingNumber(value) != 0;
}

QString IniFile::SettingKey(QStringView section, QStringView key) {
    // No line holds a line break, so it parts the two names without doubt: `ab` with `c` cannot
    // meet `a` with `bc`.
    return section.trimmed().toString().toCaseFolded() + u'\n' + key.trimmed().toString().toCaseFolded();
}

QHash<QString, QString> IniFile::Values() const {
    // As Find reads them: the first section of a name, and in it the first key of a name.
    QHash<QString, QString> values;
    QSet<QString> sections;
    std::optional<QString> section;
    for (const QString& line : lines_) {
        if (const auto name = SectionName(line)) {
            const QString folded = name->toString().toCaseFolded();
            // A repeated heading leaves no current section, so its keys are skipped, as are keys
            // above the first heading.
            section = sections.contains(folded) ? std::nullopt : std::optional(name->toString());
            sections.insert(folded);
        } else if (const auto key = KeyName(line); key && section) {
            const QString value = line.section(u'=', 1).trimmed();
            const QString setting = SettingKey(*section, *key);
            if (!values.contains(setting))
                values.insert(setting, IsQuoted(value) ? value.mid(1, value.size() - 2) : value);
        }
    }
    return values;
}

QStringList IniFile::Sections() const {
    QStringList names;
    for (const QString& line : lines_) {
        if (const auto name = SectionName(line))
            names += name->toString();
    }
    return names;
}

QStringList IniFile::Keys(const QString& section) const {
    const Range range = FindSection(section).value_or(Range{});
    QStringList names;
    for (qsizetype index = range.Begin; index < range.End; ++index) {
        if (const auto name = KeyName(lines_[index]))
            names += name->toString();
    }
    return names;
}

void IniFile::SetString(const QString& section, const QString& key, const QString& value) {
    if (const auto index = FindLine(section, key)) {
        // Keeps the key as spelt, with any space before the sign: `Name = x` set to `y` becomes
        // `Name =y`.
        lines_[*index] = lines_[*index].section(u'=', 0, 0) + u'=' + Storable(value);
        return;
    }
    if (!FindSection(section))
        lines_ += u'[' + section.trimmed() + u']';
    qsizetype end = FindSection(section).value_or(Range{0, lines_.size()}).End;
    // Steps back over blank lines, so that the key joins the others and the gap before the next
    // heading stays. It ends at the heading at the latest, which is not blank.
    while (lines_[end - 1].trimmed().isEmpty())
        --end;
    lines_.insert(end, key.trimmed() + u'=' + Storable(value));
}

void IniFile::SetInteger(const QString& section, const QString& key, int value) {
    SetString(section, key, QString::number(value));
}

void IniFile::Remove(const QString& section, const QString& key) {
    // Repeated keys must all go, or the next one would take effect.
    while (const auto index = FindLine(section, key))
        lines_.removeAt(*index);
}

void IniFile::RemoveSection(const QString& section) {
    // The range excludes its heading, hence the extra line: a heading at 4 with two keys has the
    // range 5 to 7, and three lines go from 4.
    while (const auto range = FindSection(section))
        lines_.remove(range->Begin - 1, range->End - range->Begin + 1);
}

QString IniFile::Text() const {
    return lines_.isEmpty() ? QString() : lines_.join(u"\r\n") + u"\r\n"_qs;
}

void IniFile::Save(const QString& path) const {
    WriteTextFile(path, Text());
}

std::optional<IniFile::Range> IniFile::FindSection(const QString& section) const {
    for (qsizetype heading = 0; heading < lines_.size(); ++heading) {
        if (!IsNamed(SectionName(lines_[heading]), section))
            continue;
        qsizetype end = heading + 1;
        while (end < lines_.size() && !SectionName(lines_[end]))
            ++end;
        return Range{heading + 1, end};
    }
    return std::nullopt;
}

std::optional<qsizetype> IniFile::FindLine(const QString& section, const QString& key) const {
    const Range range = FindSection(section).value_or(Range{});
    for (qsizetype index = range.Begin; index < range.End; ++index) {
        if (IsNamed(KeyName(lines_[index]), key))
            return index;
    }
    return std::nullopt;
}

void WriteIniString(const QString& path, const QString& section, const QString& key, const QString& value) {
    // A file that exists but cannot be read must not be replaced by one with a single key.
    IniFile file = PathExists(path) ? IniFile::Parse(ReadTextFile(path)) : IniFile();
    file.SetString(section, key, value);
    file.Save(path);
}
