/*
 * Turns the text of the state list into entries and looks them up by tree or by label, both by a
 * plain walk in file order, so duplicates are kept and each lookup decides which one counts.
 */
#include "testmaker/standards/state_numbers.h"

#include <QDir>

#include "platform/system/files.h"
#include "platform/system/paths.h"

int StateNumberEntry::Tree() const {
    bool isNumber = false;
    const int tree = TreeText.section(u'-', 0, 0).trimmed().toInt(&isNumber);
    return isNumber ? tree : 0;
}

StateNumbers StateNumbers::Read(const QString& path) {
    if (!QFileInfo::exists(ResolvePath(path)))
        return {};
    return Parse(ReadTextFile(path));
}

StateNumbers StateNumbers::Parse(const QString& text) {
    std::vector<StateNumberEntry> entries;
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = QString(line).remove(u'\r');
        const qsizetype colon = trimmed.indexOf(u':');
        const qsizetype equals = trimmed.indexOf(u'=');
        // A missing "=" gives -1, which is below any colon, so this one test drops lines without
        // "=" as well as those where it comes before the first ":".
        if (colon < 0 || equals < colon)
            continue;
        const QString rest = trimmed.mid(equals + 1);
        // Surplus parts are cut off: "NY:New York:x=401=y" gives the label "NY", the name "New
        // York" and the tree text "401".
        entries.push_back({.StateLabel = trimmed.left(colon),
                           .StateName = trimmed.mid(colon + 1, equals - colon - 1).section(u':', 0, 0),
                           .TreeText = rest.section(u'=', 0, 0)});
    }
    return StateNumbers(std::move(entries));
}

QString StateNumbers::LabelOf(int tree) const {
    for (const StateNumberEntry& entry : entries_) {
        if (entry.Tree() == tree)
            return entry.StateLabel;
    }
    return {};
}

std::optional<int> StateNumbers::TreeOf(const QString& label) const {
    std::optional<int> tree;
    for (const StateNumberEntry& entry : entries_) {
        if (entry.StateLabel.toLower() == label.toLower())
            tree = entry.Tree();
    }
    return tree;
}

QString StateNumbersPath(const QString& programFolder) {
    return QDir(programFolder).filePath(u"sNumbers.ini"_qs);
}
