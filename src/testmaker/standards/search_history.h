#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// The patterns that each user of the machine searched the state standards for, newest first, kept in SHistory.dat of
/// the program folder: one line "{user}[pattern,pattern,...]" for each user. Since "," also parts phrases, a pattern
/// of several phrases comes back as several entries.
class SearchHistory {
public:
    SearchHistory(QString path, QString user) : path_(std::move(path)), user_(std::move(user)) {}

    /// Nothing when the file is missing; two empty entries when it has no line of the user.
    [[nodiscard]] std::optional<QStringList> Load() const;
    /// Puts the pattern at the front of the user's line, adding the line when there is none. The other lines stay as
    /// they were. Throws a Failure when the file cannot be written.
    void Add(const QString& pattern) const;

private:
    QString path_;
    QString user_;
};

[[nodiscard]] QString SearchHistoryPath(const QString& programFolder);
