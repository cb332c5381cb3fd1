#pragma once

#include <QString>

#include <optional>
#include <vector>

/// One line of sNumbers.ini, such as "NY:New York=401-x": a state's label, its name and the text whose leading number
/// is its tree.
struct StateNumberEntry {
    QString StateLabel;
    QString StateName;
    QString TreeText;

    /// The part of TreeText before the first "-", trimmed; 0 when that is no number.
    [[nodiscard]] int Tree() const;
};

/// The states, in file order. Lines without ":" and "=" are passed over.
class StateNumbers {
public:
    StateNumbers() = default;
    explicit StateNumbers(std::vector<StateNumberEntry> entries) : entries_(std::move(entries)) {}
    /// Empty when the file is missing.
    [[nodiscard]] static StateNumbers Read(const QString& path);
    [[nodiscard]] static StateNumbers Parse(const QString& text);

    [[nodiscard]] const std::vector<StateNumberEntry>& Entries() const { return entries_; }
    /// The label of the first state with that tree; empty when none has it.
    [[nodiscard]] QString LabelOf(int tree) const;
    /// The tree of the last state with that label, compared without regard to case.
    [[nodiscard]] std::optional<int> TreeOf(const QString& label) const;

private:
    std::vector<StateNumberEntry> entries_;
};

/// The file's place in the program folder.
[[nodiscard]] QString StateNumbersPath(const QString& programFolder);
