#pragma once

#include <QWidget>

#include <vector>

/// Cells of one width side by side: in one row while they all fit at their preferred width, else in as few rows as
/// they need, the first ones full. Hidden cells take no place. However narrow its room, it asks no more than one
/// cell's width, so that it never pushes its window wider than the room beside a window that stands over it, such as
/// the on-screen remote.
class CellRows : public QWidget {
public:
    /// `spacing` lies between the cells, at the design size of a scaled page.
    explicit CellRows(int spacing, QWidget* parent = nullptr);

    /// Puts `cell` after the others; this takes it over.
    void Add(QWidget* cell);
    [[nodiscard]] int RowCount() const { return rows_; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] std::vector<QWidget*> Shown() const;
    [[nodiscard]] QSize CellSize() const;
    [[nodiscard]] int Spacing() const;
    /// How many cells of `cell` go in a row at the present width.
    [[nodiscard]] int ColumnsFor(int count, QSize cell, int spacing) const;
    void Arrange();

    int spacing_;
    std::vector<QWidget*> cells_;
    int rows_ = 1;
    QSize cell_;
};
