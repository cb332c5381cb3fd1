#pragma once

#include <functional>
#include <vector>

/// Watches key codes for one sequence typed in a row, and calls `entered` once when the last code matches. A key that
/// breaks the run starts it over and is not taken as a new start. Once complete it ignores every key until Load
/// arms it again.
class KeySequenceListener {
public:
    explicit KeySequenceListener(std::function<void()> entered) : entered_(std::move(entered)) {}

    void Load(std::vector<int> codes) {
        codes_ = std::move(codes);
        matched_ = 0;
    }

    void OnKeyReleased(int code) {
        if (matched_ >= codes_.size())
            return;
        if (code != codes_[matched_]) {
            matched_ = 0;
            return;
        }
        if (++matched_ == codes_.size() && entered_)
            entered_();
    }

private:
    std::function<void()> entered_;
    std::vector<int> codes_;
    std::size_t matched_ = 0;
};
