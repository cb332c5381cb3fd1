#pragma once

#include <vector>

/// The tiles of a board of the subject library and the marker that the remote moves among them. Hidden tiles are
/// passed over and can never be chosen.
class LibraryBoard {
public:
    /// `shown[i]` tells whether tile i shows; the marker starts on none.
    explicit LibraryBoard(std::vector<bool> shown = {}) : shown_(std::move(shown)) {}

    [[nodiscard]] int Count() const { return static_cast<int>(shown_.size()); }
    [[nodiscard]] bool IsShown(int tile) const {
        return tile >= 0 && tile < Count() && shown_[static_cast<size_t>(tile)];
    }
    /// The marked tile; -1 when none is, as on a board without shown tiles.
    [[nodiscard]] int Marked() const { return marked_; }

    /// Marks `tile`, or the next shown one in the direction (`step` 1 or -1). An index below 0 starts from the last
    /// tile going backwards, one past the last from the first going forwards. With no shown tile that way the marker
    /// falls on the first shown tile.
    void Mark(int tile, int step);
    /// The marker one tile up or down.
    void Move(int step) { Mark(marked_ + step, step); }

private:
    std::vector<bool> shown_;
    int marked_ = -1;
};
