/*
 * Finds the token sets once, on construction, and afterwards answers with names and file paths.
 * Sets are numbered from 1 in the order they were found, and 0 means none, so each lookup in sets_
 * subtracts one. Find, ChoiceFor and Names work on the whole list, while the path methods build on
 * the set that Select or SelectNumber made current. The tug of war's teams are read separately,
 * from their own file.
 */
#include "game/play/token_sets.h"

#include <QFileInfo>

#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/ini_file.h"
#include "platform/system/paths.h"

namespace {

const QString kSection = u"TokenSet"_qs;

IniFile Description(const QString& folder) {
    try {
        return IniFile::Load(ResolvePath(folder, u"TokenSet.ini"_qs));
    } catch (const Failure&) {
        // An unreadable description counts as an empty one: the set is listed without names.
        return {};
    }
}

}  // namespace

TokenSets::TokenSets(QString programFolder) : programFolder_(std::move(programFolder)) {
    // Uses the member, because the parameter has already been moved from.
    const QString root = ResolvePath(programFolder_, u"TokenSet"_qs);
    QStringList folders;
    try {
        folders = ListFolders(root);
    } catch (const Failure&) {
        folders.clear();
    }
    for (const QString& folder : folders) {
        if (QFileInfo(folder).fileName().contains(u'.'))
            continue;
        sets_.push_back({folder, Description(folder).GetString(kSection, u"Name"_qs)});
    }
}

QStringList TokenSets::Names() const {
    QStringList names;
    for (const Set& set : sets_)
        names << set.Name;
    return names;
}

int TokenSets::Find(const QString& name) const {
    // The wanted name is never empty, so a set without a name cannot match. Of two sets with the
    // same name the first wins.
    const QString wanted = name.trimmed().isEmpty() ? u"CLASSIC"_qs : name.trimmed().toUpper();
    for (int i = 0; i < Count(); ++i)
        if (sets_.at(i).Name.trimmed().toUpper() == wanted)
            return i + 1;
    return 0;
}

int TokenSets::Select(const QString& name) {
    // A name that is not found leaves no set current; the earlier choice is not kept.
    current_ = Find(name);
    return current_;
}

int TokenSets::ChoiceFor(const QString& value) const {
    if (Count() == 0)
        return 0;
    bool numeric = false;
    const int number = value.trimmed().toInt(&numeric);
    // A numeric value is never compared with names, even if a set is called "2". With two sets,
    // "2" gives 2 and "3" falls back to 1.
    if (numeric)
        return number >= 1 && number <= Count() ? number : 1;
    for (int i = 0; i < Count(); ++i)
        if (sets_.at(i).Name == value)
            return i + 1;
    return 1;
}

void TokenSets::SelectNumber(int set) {
    current_ = set >= 1 && set <= Count() ? set : 0;
}

QString TokenSets::Numbered(int n) {
    // Pads to two digits: 3 becomes "03", while 12 stays "12".
    return u"%1"_qs.arg(n, 2, 10, QChar(u'0'));
}

QString TokenSets::CurrentFolder() const {
    return current_ > 0 ? sets_.at(current_ - 1).Folder : QString();
}

QString TokenSets::IconPath(int token) const {
    if (current_ < 1 || current_ > Count())
        return {};
    const QString name = token == 0 ? u"tokenX.ico"_qs : u"token"_qs + Numbered(token) + u".ico"_qs;
    return ResolvePath(CurrentFolder() + u"/Icons"_qs, name);
}

QString TokenSets::ScenePath(int token) const {
    if (current_ == 0)
        return {};
    return ResolvePath(CurrentFolder() + u"/FlashIcons"_qs, u"token"_qs + Numbered(token) + u".swf"_qs);
}

QString TokenSets::TokenName(int token) const {
    if (current_ == 0)
        return {};
    // Reads the description from disk on each call. The key carries the plain number, Token3,
    // unlike the padded file names.
    return Description(CurrentFolder()).GetString(kSection, u"Token%1"_qs.arg(token));
}

QString TokenSets::TeamSoundPath(int team) const {
    if (current_ > 0) {
        // For team 3 this tries 3.wav, then team03.wav; only these are checked for existence, not
        // the program's own file returned at the end.
        for (const QString& name : {u"%1.wav"_qs.arg(team), u"team"_qs + Numbered(team) + u".wav"_qs}) {
            const QString path = ResolvePath(CurrentFolder() + u"/waves"_qs, name);
            if (PathExists(path))
                return path;
        }
    }
    return ResolvePath(programFolder_ + u"/waves"_qs, u"team"_qs + Numbered(team) + u".wav"_qs);
}

TugOfWarTeams ReadTugOfWarTeams(const QString& programFolder) {
    TugOfWarTeams teams;
    IniFile ini;
    try {
        ini = IniFile::Load(ResolvePath(programFolder, u"FlashGames/TugOfWar/Teams/teams.ini"_qs));
    } catch (const Failure&) {
        return teams;
    }
    teams.Count = ini.GetInteger(u"Teams"_qs, u"TeamCount"_qs, -1);
    // A count of -1 is kept for the caller but reads no names; otherwise team n stands at index n
    // - 1.
    for (int n = 1; n <= std::max(0, teams.Count); ++n)
        teams.Names << ini.GetString(u"Teams"_qs, u"Team%1"_qs.arg(n));
    return teams;
}
