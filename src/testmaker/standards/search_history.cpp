/*
 * Keeps each user's past search patterns in a text file, one line for each user. Both Load and Add
 * read the file afresh, and Add writes it back whole, so the object holds no patterns itself. User
 * names are compared without regard to case.
 */
#include "testmaker/standards/search_history.h"

#include <QDir>
#include <QFileInfo>

#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

/// The text after the first opening mark up to the first closing mark after it; empty when there is no closing mark.
QString FindInBetween(const QString& text, QChar open, QChar close) {
    // Without an opening mark, indexOf gives -1 and the text is taken from position 0.
    const qsizetype start = text.indexOf(open) + 1;
    const qsizetype end = text.indexOf(close, start);
    return end < 0 ? QString() : text.mid(start, end - start);
}

QStringList ReadLines(const QString& path) {
    if (!QFileInfo::exists(ResolvePath(path)))
        return {};
    QStringList lines = ReadTextFile(path).split(u"\r\n"_qs);
    // Add ends the file with a line break, which split turns into an empty last piece. Kept, it
    // would become a blank line at the next Add.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    return lines;
}

}  // namespace

std::optional<QStringList> SearchHistory::Load() const {
    if (!QFileInfo::exists(ResolvePath(path_)))
        return std::nullopt;
    for (const QString& line : ReadLines(path_)) {
        if (FindInBetween(line, u'{', u'}').toLower() == user_.toLower())
            return FindInBetween(line, u'[', u']').split(u',');
    }
    return QStringList{QString(), QString()};
}

void SearchHistory::Add(const QString& pattern) const {
    QStringList lines = ReadLines(path_);
    bool found = false;
    for (QString& line : lines) {
        if (FindInBetween(line, u'{', u'}').toLower() != user_.toLower())
            continue;
        // With "area" stored for ann, adding "sum" gives "{ann}[sum,area]". All three values go in
        // with one call, so a "%1" typed in a pattern is not replaced.
        line = u"{%1}[%2,%3]"_qs.arg(user_, pattern, FindInBetween(line, u'[', u']'));
        found = true;
        break;
    }
    if (!found)
        lines.push_back(u"{%1}[%2]"_qs.arg(user_, pattern));
    WriteTextFile(path_, lines.join(u"\r\n"_qs) + u"\r\n"_qs);
}

QString SearchHistoryPath(const QString& programFolder) {
    return QDir(programFolder).filePath(u"SHistory.dat"_qs);
}
