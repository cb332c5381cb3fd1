#pragma once

#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

/// A page of which the class must keep some part in sight under any notice the program raises over it: a game's step
/// and its clock, which say whether the class may answer now and for how long, and the question the class reads. A
/// notice stands clear of them as it does of the page's buttons.
class KeptInSight {
public:
    virtual ~KeptInSight() = default;
    /// The page's widgets to leave uncovered; those hidden at the time take no room.
    [[nodiscard]] virtual std::vector<const QWidget*> KeptInSightWidgets() const = 0;
    /// What the class reads on the page, in the page's coordinates, as the question's lines and pictures: left
    /// uncovered where the screen has room for the notice elsewhere, and covered as little as it can be where not.
    [[nodiscard]] virtual std::vector<QRect> KeptInSightAreas() const { return {}; }
    /// The rest that the class reads on the page without its being written in labels, as the students' cells: a
    /// notice covers it only where the screen has no other room, as it covers the page's other texts.
    [[nodiscard]] virtual std::vector<const QWidget*> ShownToTheClass() const { return {}; }
};

/// What a notice over `owner` keeps clear of, in `owner`'s coordinates.
struct SightOnPage {
    /// The buttons, which the teacher must be free to press; the widgets that the KeptInSight pages within `owner`
    /// name; the windows that stay on top over it, as the on-screen remote, which would hide the notice; and the
    /// other notices on show over it.
    std::vector<QRect> Kept;
    /// What those pages' class reads.
    std::vector<QRect> Read;
    /// The rest of the texts on show, as the teams' scores and the students' numbers, and what those pages show the
    /// class beside them.
    std::vector<QRect> Written;
};
/// Of `owner` as it stands now; what lies within `notice` (which may be null) counts for nothing.
[[nodiscard]] SightOnPage SightOn(const QWidget& owner, const QWidget* notice);

/// Where a notice of `size` stands in `area`, its top left corner: the highest place, as near the middle as it can
/// be, that covers none of `kept`, `read` or `written`, and stands `margin` pixels off them where there is room for
/// that, so as not to crowd the line beside it. Where every place covers some, the one that covers least of `kept`,
/// then least of `read`, then least of `written`, then one with its margin, then the highest.
[[nodiscard]] QPoint PlaceClearOf(QSize size, const QRect& area, const std::vector<QRect>& kept,
                                  const std::vector<QRect>& read, const std::vector<QRect>& written, int margin = 0);

/// How many pixels of `areas` the rectangle `place` covers, counting overlaps among them more than once.
[[nodiscard]] long long AreaCovered(const QRect& place, const std::vector<QRect>& areas);
