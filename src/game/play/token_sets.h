#pragma once

#include <QString>
#include <QStringList>

#include <vector>

/// The token sets installed under the program folder's "TokenSet" folder: each set a folder with its description
/// (TokenSet.ini: the set's name and the names of its tokens), token icons, token scenes and optional team sounds.
/// One set is current; paths are built whether or not the file is there, and those who load them deal with a gap.
class TokenSets {
public:
    /// Finds the sets once; a folder that is missing gives none. Folders whose names hold a "." are not sets.
    explicit TokenSets(QString programFolder);

    [[nodiscard]] int Count() const { return static_cast<int>(sets_.size()); }
    /// The display names, in folder order; empty for a set without a name.
    [[nodiscard]] QStringList Names() const;
    /// The set from 1 whose name is `name`, trimmed and in any case ("" stands for "CLASSIC"); 0 for none.
    [[nodiscard]] int Find(const QString& name) const;
    /// Makes that set current; returns its number, 0 when there is none such.
    int Select(const QString& name);
    [[nodiscard]] int Current() const { return current_; }
    /// The set from 1 to show first in a list for `value`: a number counts from 1, a text must match a name exactly;
    /// anything else gives the first.
    [[nodiscard]] int ChoiceFor(const QString& value) const;
    void SelectNumber(int set);

    [[nodiscard]] QString CurrentFolder() const;
    /// Token n's icon (tokenX for 0, no token); empty while no set is current.
    [[nodiscard]] QString IconPath(int token) const;
    [[nodiscard]] QString ScenePath(int token) const;
    [[nodiscard]] QString TokenName(int token) const;
    /// Team n's sound: the set's own, as n.wav or teamNN.wav, else the program's.
    [[nodiscard]] QString TeamSoundPath(int team) const;

private:
    struct Set {
        QString Folder;
        QString Name;
    };
    [[nodiscard]] static QString Numbered(int n);

    QString programFolder_;
    std::vector<Set> sets_;
    int current_ = 0;
};

/// The tug of war's teams, from its own teams.ini: how many (-1 when the file does not say) and their names.
struct TugOfWarTeams {
    int Count = -1;
    QStringList Names;
};
[[nodiscard]] TugOfWarTeams ReadTugOfWarTeams(const QString& programFolder);
