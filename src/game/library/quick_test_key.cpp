/*
 * Keeps an answer key as editable rows and translates it to and from questions of an activity. A
 * row becomes an offset added to the id of the first stock question when stored, and the same
 * subtraction brings it back when loaded. The current version number decides where the rows go,
 * and 0 means nowhere. Whoever changes version has to store the old one before loading the next,
 * since both share the one set of rows.
 */
#include "game/library/quick_test_key.h"

#include <algorithm>

QStringList KeyAnswerLabels(KeyEntryKind kind, int labelStyle) {
    switch (kind) {
        case KeyEntryKind::MultipleChoice: {
            QStringList labels;
            for (int n = 1; n <= 5; ++n)
                labels << (labelStyle == 2 ? QString(QChar(u'A' + n - 1)) : QString::number(n)) + u") "_qs;
            return labels;
        }
        case KeyEntryKind::TrueFalse: return {u"True"_qs, u"False"_qs};
        case KeyEntryKind::ShortAnswer: return {};
    }
    return {};
}

// Offsets 0 to 4 are the multiple choice answers, 5 is True, 6 is False and 7 is short answer. The
// clamp keeps a multiple choice row within its own five, so it can never turn into another kind.
int StockOffsetOf(const KeyEntry& entry) {
    switch (entry.Kind) {
        case KeyEntryKind::MultipleChoice: return std::clamp(entry.Answer, 0, 4);
        case KeyEntryKind::TrueFalse: return entry.Answer == 1 ? 6 : 5;
        case KeyEntryKind::ShortAnswer: return 7;
    }
    return 7;
}

KeyEntry EntryOfStockOffset(int offset) {
    if (offset >= 0 && offset <= 4)
        return {KeyEntryKind::MultipleChoice, offset};
    if (offset == 5)
        return {KeyEntryKind::TrueFalse, 0};
    if (offset == 6)
        return {KeyEntryKind::TrueFalse, 1};
    // Short answer has nothing to choose, so its answer is -1; FindInvalidAnswer exempts the kind
    // for that reason.
    return {KeyEntryKind::ShortAnswer, -1};
}

int QuickTestKey::VersionCount() const {
    const Sequence* sequence = game_.AsSequence();
    return sequence ? static_cast<int>(sequence->Versions.size()) : 0;
}

int QuickTestKey::StoredCount(int version) const {
    const Sequence* sequence = game_.AsSequence();
    if (!sequence || version < 1 || version > VersionCount())
        return 0;
    // Versions count from 1 but the vector from 0, so version 2 is read at index 1.
    return static_cast<int>(sequence->Versions[static_cast<size_t>(version - 1)].Entries.size());
}

void QuickTestKey::SetVersionCount(int count) {
    // A count of 0 gives one version and 9 gives four. Shrinking drops the last versions with
    // their questions.
    if (Sequence* sequence = game_.AsSequence())
        sequence->Versions.resize(static_cast<size_t>(std::clamp(count, 1, 4)));
}

void QuickTestKey::SetRowCount(int count) {
    rows_.resize(static_cast<size_t>(std::max(count, 0)));
}

void QuickTestKey::SetEntry(int row, KeyEntry entry) {
    if (row >= 0 && row < static_cast<int>(rows_.size()))
        rows_[static_cast<size_t>(row)] = entry;
}

void QuickTestKey::Store() {
    Sequence* sequence = game_.AsSequence();
    if (version_ <= 0 || !sequence)
        return;
    std::vector<PlayQuestion>& entries = sequence->Version(version_).Entries;
    // Stored questions past the last row are dropped here, so the row count has to be right before
    // storing.
    entries.resize(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) {
        PlayQuestion& question = entries[i];
        // With a first id of 100, a row answered False is stored as question 106, and loading
        // turns 106 - 100 back into False.
        question.Id = QuestionId(first_ + StockOffsetOf(rows_[i]));
        question.Course = 0;
        question.AnswerOrder = u"12345"_qs;
        question.QuestionOrder = static_cast<int>(i);
    }
}

void QuickTestKey::Load(int version) {
    version_ = version;
    Sequence* sequence = game_.AsSequence();
    if (!sequence)
        return;
    const std::vector<PlayQuestion>& entries = sequence->Version(version).Entries;
    if (entries.empty()) {
        // A version without questions resets every row, so the key of the version shown before
        // does not carry over. The number of rows stays.
        std::ranges::fill(rows_, KeyEntry{});
        return;
    }
    // Rows are never read past their number, whatever the version holds.
    for (size_t i = 0; i < rows_.size() && i < entries.size(); ++i)
        rows_[i] = EntryOfStockOffset(entries[i].Id.Number() - first_);
}

void QuickTestKey::SwitchTo(int version) {
    // Storing comes first because loading replaces both the current version and the rows.
    Store();
    Load(version);
}

std::optional<int> QuickTestKey::FindInvalidAnswer() const {
    for (size_t i = 0; i < rows_.size(); ++i) {
        const KeyEntry& row = rows_[i];
        // Both label styles give equally many labels, so the style passed here does not affect the
        // check.
        const auto labels = KeyAnswerLabels(row.Kind, 1).size();
        if (row.Kind != KeyEntryKind::ShortAnswer && (row.Answer < 0 || row.Answer >= labels))
            return static_cast<int>(i);
    }
    return std::nullopt;
}
