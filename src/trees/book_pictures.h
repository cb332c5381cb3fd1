#pragma once

#include <QIcon>

#include <map>

inline constexpr QSize kBookPictureSize{24, 20};

/// The books in front of categories that can be ticked, each painted when first asked for.
class BookShelf {
public:
    enum class Shape {
        Closed,
        Open,      ///< The row is expanded.
        Unwritten  ///< The row creates a category.
    };

    /// The colour goes by the depth of the row, in a cycle of four.
    [[nodiscard]] QIcon Picture(Shape shape, int depth, bool ticked) const;

private:
    mutable std::map<std::tuple<Shape, QRgb, bool>, QIcon> painted_;
};
