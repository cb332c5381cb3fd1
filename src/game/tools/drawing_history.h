#pragma once

#include <QImage>

#include <array>

// Up to five snapshots of the drawing board, kept in memory. Position 0 is the blank start. Once the fifth slot is
// reached every new step overwrites it, so undo then steps back through the fourth, third, second and first.
class DrawingHistory {
public:
    static constexpr int Slots = 5;

    void Record(const QImage& picture) {
        position_ = std::min(position_ + 1, Slots);
        slots_[position_ - 1] = picture;
        top_ = position_;
    }
    /// The picture to show, or null when there is nothing to undo. A null image comes back for the blank start.
    [[nodiscard]] bool Undo(QImage& picture) {
        if (position_ <= 0)
            return false;
        --position_;
        picture = position_ == 0 ? QImage() : slots_[position_ - 1];
        return true;
    }
    [[nodiscard]] bool Redo(QImage& picture) {
        if (position_ >= top_)
            return false;
        ++position_;
        picture = slots_[position_ - 1];
        return true;
    }
    /// Back to the blank start; the slots stay until new steps overwrite them.
    void Restart() { position_ = top_ = 0; }
    [[nodiscard]] int Position() const { return position_; }
    [[nodiscard]] int Top() const { return top_; }

private:
    std::array<QImage, Slots> slots_;
    int position_ = 0;
    int top_ = 0;
};
