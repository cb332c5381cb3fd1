#pragma once

#include <QString>

#include <functional>
#include <vector>

/// What the teacher's number keys do at the moment a guide to his remote is shown, a line of the guide each: the keys
/// from `First` to `Last` (0 to 9) and what they do then. A game gives only what its moment takes, so that the guide
/// never names a key that would do nothing.
struct GuideNumberKeys {
    int First = 1;
    int Last = 1;
    QString Does;
    friend bool operator==(const GuideNumberKeys&, const GuideNumberKeys&) = default;
};

/// Asked as the guide opens; empty where the number keys do nothing that the guide passes on.
using GuideNumbers = std::function<std::vector<GuideNumberKeys>()>;

/// What the teacher's key that goes on and his arrows do, where a game reads them otherwise than to go on, choose and
/// move about, as a line of the guide each.
struct GuideMoves {
    QString GoesOn;
    QString LeftRight;
    QString UpDown;
    friend bool operator==(const GuideMoves&, const GuideMoves&) = default;
};
