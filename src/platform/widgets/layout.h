#pragma once

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QWidget>

#include <initializer_list>
#include <variant>

// Layouts written in the shape of the window:
//
//     Column{
//         MakeHeading(u"Save Exam"_qs),
//         Card(u"Details"_qs, Form{{u"&Name:"_qs, name}, {u"&Copies:"_qs, Row{copies, Stretch{}}}}),
//         Grow(list),
//         ButtonRow({save, cancel}),
//     }.AttachTo(this);
//
// Each builder makes its Qt layout at once, and must end up in another builder, `AttachTo` or `ToWidget`.

inline constexpr int kWindowMargin = 16;
inline constexpr int kControlSpacing = 8;

/// Empty room that takes up what is left.
struct Stretch {
    int Factor = 1;
};

/// Empty room of a fixed size. `Space{0}` also leaves a grid cell empty.
struct Space {
    int Pixels = kControlSpacing;
};

class LayoutBuilder;

/// Anything that can stand in a layout. A text becomes a label; a null widget is skipped.
struct LayoutItem {
    LayoutItem(QWidget* widget) : Content(widget) {}
    LayoutItem(QLayout* layout) : Content(layout) {}
    LayoutItem(const LayoutBuilder& builder);
    LayoutItem(const QString& text);
    LayoutItem(Stretch stretch) : Content(stretch) {}
    LayoutItem(Space space) : Content(space) {}

    std::variant<QWidget*, QLayout*, Stretch, Space> Content;
    int Growth = 0;
    Qt::Alignment Alignment;
};

/// The item takes the spare room, shared with its growing neighbours by `factor`. In a grid, its column does.
[[nodiscard]] LayoutItem Grow(LayoutItem item, int factor = 1);
[[nodiscard]] LayoutItem Aligned(LayoutItem item, Qt::Alignment alignment);

class LayoutBuilder {
public:
    LayoutBuilder& Spacing(int pixels);
    /// Becomes the layout of `widget`.
    void AttachTo(QWidget* widget, int margin = kWindowMargin) const;
    /// A plain widget around the layout, so that it can be hidden, disabled or stacked as one.
    [[nodiscard]] QWidget* ToWidget(int margin = 0) const;
    [[nodiscard]] QLayout* Layout() const { return layout_; }

protected:
    explicit LayoutBuilder(QLayout* layout);

private:
    QLayout* layout_;
};

class Row : public LayoutBuilder {
public:
    Row(std::initializer_list<LayoutItem> items = {});
    Row& Add(const LayoutItem& item);
};

class Column : public LayoutBuilder {
public:
    Column(std::initializer_list<LayoutItem> items = {});
    Column& Add(const LayoutItem& item);
};

/// Captions beside fields. A caption's mnemonic leads to its field.
class Form : public LayoutBuilder {
public:
    struct Line {
        QString Caption;
        LayoutItem Field;
    };

    Form(std::initializer_list<Line> lines = {});
    Form& Add(const QString& caption, const LayoutItem& field);
};

class Grid : public LayoutBuilder {
public:
    Grid(std::initializer_list<std::initializer_list<LayoutItem>> rows = {});
    Grid& AddRow(std::initializer_list<LayoutItem> cells);

private:
    int rows_ = 0;
};

/// A white rounded panel, with a title unless that is empty. Radio buttons in one card exclude each other.
[[nodiscard]] QWidget* Card(const QString& title, const LayoutItem& content);
[[nodiscard]] QWidget* Card(const LayoutItem& content);

/// The foot of a dialog: `buttons` at the right, `aside` at the left.
[[nodiscard]] LayoutItem ButtonRow(std::initializer_list<LayoutItem> buttons,
                                   std::initializer_list<LayoutItem> aside = {});

/// Panes with a draggable divider, sized by their `Grow` factors.
[[nodiscard]] QWidget* Split(Qt::Orientation orientation, std::initializer_list<LayoutItem> panes);

/// Scrolls when the window is too small for the content.
[[nodiscard]] QWidget* Scrolling(const LayoutItem& content);

/// A thin horizontal line.
[[nodiscard]] QWidget* Divider();
