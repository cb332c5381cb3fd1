#pragma once

#include <QStringList>

#include <optional>
#include <vector>

/// Hennsvik's arguments: `Key:Value` pairs. See docs/hennsvik.md.
class BackupCommandLine {
public:
    /// `arguments` does not include the program's name. One without a colon goes on with the value before it, as does
    /// any while a quotation mark is open.
    explicit BackupCommandLine(const QStringList& arguments);

    bool IsEmpty() const { return pairs_.empty(); }

    /// The value of the first pair whose key ends in `key`, in any case, without its quotation marks and outer blanks.
    /// A value is never searched for keys.
    std::optional<QString> Find(const QString& key) const;
    /// Empty when the key is absent.
    QString Value(const QString& key) const { return Find(key).value_or(QString()); }
    /// Whether the value is this word, in any case.
    bool Is(const QString& key, QStringView word) const;

    /// The pairs as one line that may be shown: the password is masked.
    QString MaskedText() const;

private:
    struct Pair {
        QString Key;
        QString Value;
    };

    std::vector<Pair> pairs_;
};
