#pragma once

#include <QString>

#include <array>
#include <optional>

/// Remembers what was worked out for a few texts by the buffer that holds each one. The copy kept here holds that
/// buffer, so that nobody can change it in place and a text met again as the same string is found without hashing or
/// comparing its characters. Other texts, even equal ones, are simply not found.
template <typename Kept, size_t Slots = 64>
class RecentTexts {
public:
    const Kept* Find(const QString& text) const {
        const Entry& entry = entries_[SlotOf(text)];
        if (!entry.Value || entry.Text.constData() != text.constData() || entry.Text.size() != text.size())
            return nullptr;
        return &*entry.Value;
    }
    void Put(const QString& text, Kept value) { entries_[SlotOf(text)] = {text, std::move(value)}; }
    void Clear() { entries_ = {}; }

private:
    struct Entry {
        QString Text;
        std::optional<Kept> Value;
    };
    static size_t SlotOf(const QString& text) { return (reinterpret_cast<quintptr>(text.constData()) >> 4) % Slots; }

    std::array<Entry, Slots> entries_{};
};
