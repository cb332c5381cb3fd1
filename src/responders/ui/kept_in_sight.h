#pragma once

#include <vector>

class QWidget;

/// A page of which the class must keep some part in sight under any notice the program raises over it: a game's step
/// and its clock, which say whether the class may answer now and for how long. A notice stands clear of them as it
/// does of the page's buttons.
class KeptInSight {
public:
    virtual ~KeptInSight() = default;
    /// The page's widgets to leave uncovered; those hidden at the time take no room.
    [[nodiscard]] virtual std::vector<const QWidget*> KeptInSightWidgets() const = 0;
};
