#pragma once

#include <QString>

#include <array>

/// The fonts that the tags <f0> to <f4> select, under their configured names. See `DrawingFont` for what draws them.
struct FontSlots {
    static constexpr int kCount = 5;
    static constexpr int kPrimary = 0;
    static constexpr int kSecondary = 1;
    static constexpr int kSymbol = 2;

    std::array<QString, kCount> Names = {u"Times New Roman"_qs, u"Zorvane"_qs, u"Symbol"_qs, u"Comic Sans MS"_qs,
                                         u"Courier New"_qs};
    /// Points. The last two slots have no size of their own.
    std::array<int, 3> Sizes = {10, 10, 10};

    /// The first slot with this font name, compared without case, or -1.
    int SlotOf(const QString& fontName) const {
        for (int slot = 0; slot < kCount; ++slot) {
            if (Name(slot).compare(fontName, Qt::CaseInsensitive) == 0)
                return slot;
        }
        return -1;
    }

    const QString& Name(int slot) const { return Names.at(static_cast<size_t>(slot)); }

    bool operator==(const FontSlots&) const = default;
};
