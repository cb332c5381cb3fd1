/*
 * Joins the arguments into key and value pairs, strips the quotation marks once the joining is
 * done, and answers lookups by the end of a key.
 */
#include "backup/run/backup_command_line.h"

namespace {

bool HasOpenQuote(const QString& value) {
    return value.startsWith(u'"') && value.count(u'"') == 1;
}

QString Unquoted(const QString& value) {
    if (!value.startsWith(u'"'))
        return value.trimmed();
    // Whatever follows the last quotation mark is dropped. An open quotation runs to the end and
    // keeps its blanks.
    return HasOpenQuote(value) ? value.sliced(1) : value.first(value.lastIndexOf(u'"')).sliced(1).trimmed();
}

}  // namespace

BackupCommandLine::BackupCommandLine(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        // The arguments `Name:"Math` and `A"` become the one value `"Math A"`. Only the first
        // colon splits, so `BackupPath:C:\Data` keeps its drive letter.
        if (!pairs_.empty() && (HasOpenQuote(pairs_.back().Value) || !argument.contains(u':')))
            pairs_.back().Value += u' ' + argument;
        else if (!argument.trimmed().isEmpty())
            pairs_.push_back({argument.section(u':', 0, 0), argument.section(u':', 1)});
    }
    for (Pair& pair : pairs_)
        pair.Value = Unquoted(pair.Value);
}

std::optional<QString> BackupCommandLine::Find(const QString& key) const {
    for (const Pair& pair : pairs_) {
        if (pair.Key.endsWith(key, Qt::CaseInsensitive))
            return pair.Value;
    }
    return std::nullopt;
}

// An absent key counts as empty and so equals an empty word.
bool BackupCommandLine::Is(const QString& key, QStringView word) const {
    return Value(key).compare(word, Qt::CaseInsensitive) == 0;
}

QString BackupCommandLine::MaskedText() const {
    QStringList words;
    for (const auto& [key, value] : pairs_) {
        if (key.endsWith(u"Password", Qt::CaseInsensitive))
            words << key + u":********"_qs;
        else if (value.contains(u':') || value.contains(u' '))
            words << u"%1:\"%2\""_qs.arg(key, value);
        else
            words << key + u':' + value;
    }
    return words.join(u' ');
}
