#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

/// The text of an INI file. Sections and keys match in any case; comments, order and unknown lines are kept.
/// A value is trimmed and loses one pair of quotation marks around it. Of two equal keys the first holds.
class IniFile {
public:
    IniFile() = default;

    /// A file that is missing is empty; one that cannot be read throws a Failure.
    static IniFile Load(const QString& path);
    static IniFile Parse(const QString& text);

    [[nodiscard]] std::optional<QString> Find(const QString& section, const QString& key) const;
    QString GetString(const QString& section, const QString& key, const QString& fallback = {}) const;

    /// The number that the value starts with; `fallback` when the key is missing.
    int GetInteger(const QString& section, const QString& key, int fallback = 0) const;

    /// True for "True" and any number but 0; `fallback` when the key is missing or empty.
    bool GetFlag(const QString& section, const QString& key, bool fallback = false) const;

    /// Every value as Find answers it, under SettingKey of its section and key: for many look-ups in one reading.
    QHash<QString, QString> Values() const;
    static QString SettingKey(QStringView section, QStringView key);

    QStringList Sections() const;
    QStringList Keys(const QString& section) const;

    /// Line breaks in `value` become blanks.
    void SetString(const QString& section, const QString& key, const QString& value);
    void SetInteger(const QString& section, const QString& key, int value);
    void Remove(const QString& section, const QString& key);
    void RemoveSection(const QString& section);

    /// The whole text, with CR LF.
    QString Text() const;

    /// Replaces the file safely; throws a Failure.
    void Save(const QString& path) const;

private:
    /// The lines of a section's body; its heading stands just before `Begin`.
    struct Range {
        qsizetype Begin;
        qsizetype End;
    };

    std::optional<Range> FindSection(const QString& section) const;
    std::optional<qsizetype> FindLine(const QString& section, const QString& key) const;

    QStringList lines_;
};

/// Changes one key of the file as it is on disk now, creating the file if need be; throws a Failure.
void WriteIniString(const QString& path, const QString& section, const QString& key, const QString& value);
