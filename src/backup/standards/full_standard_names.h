#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class Installation;

/// One node of a `standard` table of the folders being brought into line.
struct StandardNameEntry {
    int TreeID = 0;
    QString Folder;
    int FullNodeID = 0;  ///< The node's id in the reference table.
    int NodeID = 0;
    QString ShortName;
    QString FullName;  ///< From the reference table or as edited; empty when the reference has no such node.
    bool Compared = false;
};

/// Brings the names of many standards tables into line with the full texts of a reference `fullstandards` table:
/// each node whose names disagree is handed to the operator to edit, and at the end each folder's `standard` and
/// `fullstandards` take the agreed names.
class FullStandardNames {
public:
    explicit FullStandardNames(const Installation& installation) : installation_(installation) {}

    /// Collects the nodes of every `standard.dbf` in the folder (and, with `recurse`, its subfolders), passing over
    /// folders whose path holds "backup". The reference numbers a node `offset` lower.
    void Scan(const QString& folder, bool recurse, int offset);
    [[nodiscard]] bool IsEmpty() const { return entries_.empty(); }
    [[nodiscard]] const std::vector<StandardNameEntry>& Entries() const { return entries_; }

    /// Compares the reference's rows with the entries, from where the last check stopped. Answers the index of the
    /// first entry whose names disagree; nothing when all were compared. Tells `checking` each node.
    [[nodiscard]] std::optional<size_t> Check(const QString& referenceFolder,
                                              const std::function<void(int node)>& checking = {});
    /// The operator's names for the entry that Check stopped at.
    void Resolve(size_t entry, const QString& shortName, const QString& fullName);
    /// Writes each entry's agreed name into its folder. An entry that the reference lacks keeps the full text that its
    /// folder has.
    void Apply();

private:
    struct Resume {
        int Tree = 0;
        int Node = 0;
        size_t LastEntry = 0;
    };

    const Installation& installation_;
    std::vector<StandardNameEntry> entries_;
    std::optional<Resume> resume_;
};

/// Whether the short name, without its trailing blanks and full stops, begins the full one.
[[nodiscard]] bool StandardNamesMatch(QString& shortName, const QString& fullName);
