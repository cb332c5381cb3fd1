#include "platform/widgets/page_scale.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace {

constexpr double kMostScale = 1.8;
constexpr const char* kScaleProperty = "pageScale";
constexpr const char* kDesignSpacing = "designSpacing";
constexpr const char* kDesignMargins = "designMargins";
constexpr const char* kDesignIndentation = "designIndentation";
constexpr const char* kDesignIconSize = "designIconSize";
const QString kSizesName = u"designSizes"_qs;
const QString kScalerName = u"pageScaler"_qs;

int Grown(int pixels, double factor) {
    return static_cast<int>(std::lround(pixels * factor));
}

QSize Grown(QSize size, double factor) {
    return {Grown(size.width(), factor), Grown(size.height(), factor)};
}

/// The page that holds `widget`, with its factor; none outside a scaled page.
std::optional<double> ScaleOfPage(const QWidget& widget) {
    for (const QWidget* at = &widget; at; at = at->parentWidget())
        if (const QVariant scale = at->property(kScaleProperty); scale.isValid())
            return scale.toDouble();
    return std::nullopt;
}

/// A widget's sizes at the design size, kept beside it. They are set to its page's factor when the page is resized,
/// and when the widget is polished, moved or given another style sheet, so that a widget added to a page that has
/// already grown grows too. Outside a scaled page the design sizes stand as they are.
class DesignSizes final : public QObject {
public:
    explicit DesignSizes(QWidget& widget) : QObject(&widget), widget_(widget) {
        setObjectName(kSizesName);
        widget.installEventFilter(this);
    }

    static DesignSizes& Of(QWidget& widget) {
        for (QObject* child : widget.children())
            if (child->objectName() == kSizesName)
                if (auto* sizes = dynamic_cast<DesignSizes*>(child))
                    return *sizes;
        return *new DesignSizes(widget);
    }

    double Points = 0;
    QSize Minimum, Maximum, Fixed, Icon;

    void Apply(double factor) {
        if (Points > 0) {
            QFont font = widget_.font();
            if (const double points = Points * factor; !qFuzzyCompare(font.pointSizeF(), points)) {
                font.setPointSizeF(points);
                widget_.setFont(font);
            }
        }
        if (Minimum.width() > 0)
            widget_.setMinimumWidth(Grown(Minimum.width(), factor));
        if (Minimum.height() > 0)
            widget_.setMinimumHeight(Grown(Minimum.height(), factor));
        if (Maximum.width() > 0)
            widget_.setMaximumWidth(Grown(Maximum.width(), factor));
        if (Maximum.height() > 0)
            widget_.setMaximumHeight(Grown(Maximum.height(), factor));
        if (Fixed.width() > 0)
            widget_.setFixedWidth(Grown(Fixed.width(), factor));
        if (Fixed.height() > 0)
            widget_.setFixedHeight(Grown(Fixed.height(), factor));
        if (auto* button = qobject_cast<QAbstractButton*>(&widget_); button && Icon.isValid())
            button->setIconSize(Grown(Icon, factor));
    }

    /// Applies the factor of the page now holding the widget, or the design sizes outside one.
    void Follow() { Apply(ScaleOfPage(widget_).value_or(1.0)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A style sheet given after the widget was polished takes its text back to the size it had before it grew.
        if (watched == &widget_ && (event->type() == QEvent::Polish || event->type() == QEvent::ParentChange ||
                                    event->type() == QEvent::StyleChange))
            if (const std::optional<double> scale = ScaleOfPage(widget_))
                Apply(*scale);
        return false;
    }

private:
    QWidget& widget_;
};

/// Follows its page's size, or keeps to the size of the screen it was given, and sets everything that grows with it
/// to the page's factor.
class PageScaler final : public QObject {
public:
    explicit PageScaler(QWidget& page, std::optional<QSize> screen = std::nullopt, QSize design = kPageDesignScreen)
        : QObject(&page), page_(page), designPoints_(page.font().pointSizeF()), screen_(screen), design_(design) {
        setObjectName(kScalerName);
        page.setProperty(kScaleProperty, 1.0);
        if (screen_)
            Follow();
        else
            page.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // This runs before the page's own resize handler, so that what the page fits to its place reads the new
        // factor there.
        if (watched == &page_ && event->type() == QEvent::Resize)
            Follow();
        return false;
    }

private:
    void Follow() {
        const double factor = PageScaleFor(screen_.value_or(page_.size()), design_);
        if (qFuzzyCompare(factor, page_.property(kScaleProperty).toDouble()))
            return;
        // The page keeps the least size of its design: grown, its content would ask for more, and a window could
        // then no longer be made smaller again, to where the content would shrink back.
        if (!leastKept_) {
            QSize least = page_.minimumSizeHint();
            if (QLayout* layout = page_.layout()) {
                least = layout->totalMinimumSize();
                layout->setSizeConstraint(QLayout::SetNoConstraint);
            }
            page_.setMinimumSize(least.expandedTo(page_.minimumSize()));
            leastKept_ = true;
        }
        TakeStyledText(page_.property(kScaleProperty).toDouble());
        page_.setProperty(kScaleProperty, factor);
        if (designPoints_ > 0) {
            QFont font = page_.font();
            font.setPointSizeF(designPoints_ * factor);
            page_.setFont(font);
        }
        for (QLayout* layout : page_.findChildren<QLayout*>())
            ScaleLayout(*layout, factor);
        // A tree's branches widen with its text, so that its levels still stand apart, and the pictures of its rows
        // grow beside that text.
        for (QTreeView* tree : page_.findChildren<QTreeView*>()) {
            if (!tree->property(kDesignIndentation).isValid())
                tree->setProperty(kDesignIndentation, tree->indentation());
            tree->setIndentation(Grown(tree->property(kDesignIndentation).toInt(), factor));
            if (!tree->property(kDesignIconSize).isValid())
                tree->setProperty(kDesignIconSize, tree->iconSize());
            if (const QSize icon = tree->property(kDesignIconSize).toSize(); icon.isValid())
                tree->setIconSize(Grown(icon, factor));
        }
        for (QObject* child : page_.findChildren<QObject*>(kSizesName))
            if (auto* sizes = dynamic_cast<DesignSizes*>(child))
                sizes->Apply(factor);
    }

    /// Qt hands a new font on to a widget under a style sheet, but not on to that widget's children, so that text
    /// inside a styled card or frame would keep its size. Such text is given its design size here: what it has now,
    /// taken at the factor `before`, which was the page's when it was last polished.
    void TakeStyledText(double before) {
        for (QWidget* widget : page_.findChildren<QWidget*>()) {
            if (!widget->testAttribute(Qt::WA_StyleSheet) || widget->isWindow() || widget->font().pointSizeF() <= 0)
                continue;
            DesignSizes& sizes = DesignSizes::Of(*widget);
            if (sizes.Points <= 0)
                sizes.Points = widget->font().pointSizeF() / before;
        }
    }

    void ScaleLayout(QLayout& layout, double factor) {
        // A layout not seen before has never been scaled, so what it has now is its design.
        if (!layout.property(kDesignMargins).isValid()) {
            const QMargins margins = layout.contentsMargins();
            layout.setProperty(kDesignMargins, QRect(margins.left(), margins.top(), margins.right(), margins.bottom()));
            auto* grid = qobject_cast<QGridLayout*>(&layout);
            layout.setProperty(kDesignSpacing, grid ? QSize(grid->horizontalSpacing(), grid->verticalSpacing())
                                                    : QSize(layout.spacing(), layout.spacing()));
        }
        const QRect margins = layout.property(kDesignMargins).toRect();
        layout.setContentsMargins(Grown(margins.x(), factor), Grown(margins.y(), factor),
                                  Grown(margins.width(), factor), Grown(margins.height(), factor));
        const QSize spacing = layout.property(kDesignSpacing).toSize();
        if (auto* grid = qobject_cast<QGridLayout*>(&layout)) {
            if (spacing.width() >= 0)
                grid->setHorizontalSpacing(Grown(spacing.width(), factor));
            if (spacing.height() >= 0)
                grid->setVerticalSpacing(Grown(spacing.height(), factor));
        } else if (spacing.width() >= 0) {
            layout.setSpacing(Grown(spacing.width(), factor));
        }
        for (int i = 0; i < layout.count(); ++i)
            if (QSpacerItem* space = layout.itemAt(i)->spacerItem())
                ScaleSpace(*space, factor);
        layout.invalidate();
    }

    void ScaleSpace(QSpacerItem& space, double factor) {
        // Only fixed room grows; a stretch takes what is left anyway. A space whose size is not the one set last is
        // new, and what it has is its design.
        const QSizePolicy policy = space.sizePolicy();
        const bool fixedWidth = policy.horizontalPolicy() == QSizePolicy::Fixed;
        const bool fixedHeight = policy.verticalPolicy() == QSizePolicy::Fixed;
        if (!fixedWidth && !fixedHeight)
            return;
        const QSize now = space.sizeHint();
        auto kept = spaces_.find(&space);
        if (kept == spaces_.end() || kept->second.Set != now)
            kept = spaces_.insert_or_assign(&space, Space{now, now}).first;
        const QSize design = kept->second.Design;
        const QSize grown(fixedWidth ? Grown(design.width(), factor) : design.width(),
                          fixedHeight ? Grown(design.height(), factor) : design.height());
        space.changeSize(grown.width(), grown.height(), policy.horizontalPolicy(), policy.verticalPolicy());
        kept->second.Set = grown;
    }

    struct Space {
        QSize Design;
        QSize Set;
    };
    QWidget& page_;
    double designPoints_;
    std::optional<QSize> screen_;
    QSize design_;
    bool leastKept_ = false;
    std::map<const QSpacerItem*, Space> spaces_;
};

}  // namespace

double PageScaleFor(QSize size, QSize design) {
    if (size.isEmpty() || design.isEmpty())
        return 1;
    return std::clamp(std::min(double(size.width()) / design.width(), double(size.height()) / design.height()), 1.0,
                      kMostScale);
}

void ScaleWithSize(QWidget& page) {
    if (!page.findChild<QObject*>(kScalerName, Qt::FindDirectChildrenOnly))
        new PageScaler(page);
}

void ScaleForScreen(QWidget& window, QSize screen, QSize design) {
    if (!window.findChild<QObject*>(kScalerName, Qt::FindDirectChildrenOnly))
        new PageScaler(window, screen, design);
}

void ScaleForScreenOf(QWidget& window, const QWidget* over) {
    if (const QScreen* screen = over && over->screen() ? over->screen() : QGuiApplication::primaryScreen())
        ScaleForScreen(window, screen->geometry().size());
}

double PageScaleOf(const QWidget& widget) {
    return ScaleOfPage(widget).value_or(1.0);
}

void ScaleOwnFonts(QWidget& window) {
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->testAttribute(Qt::WA_SetFont) && widget->font().pointSizeF() > 0)
            SetScaledFont(*widget, widget->font().pointSizeF());
    }
}

void GrowWithScreen(QWidget& window, QSize screen, QSize room) {
    // A window kept and shown again has grown already: its sizes now are no longer its design's.
    if (window.findChild<QObject*>(kScalerName, Qt::FindDirectChildrenOnly))
        return;
    const QSize design = window.testAttribute(Qt::WA_Resized) ? window.size() : window.sizeHint();
    ScaleOwnFonts(window);
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->icon().isNull())
            SetScaledIconSize(*button, button->iconSize());
    }
    ScaleForScreen(window, screen);
    const double factor = PageScaleOf(window);
    if (factor <= 1)
        return;
    // What a window manager's frame may take around it.
    const QSize free = room - QSize(40, 40);
    window.resize((design * factor).boundedTo(free).expandedTo(window.minimumSizeHint()));
}

void GrowWithScreenOf(QWidget& window, const QWidget* over) {
    if (const QScreen* screen = over && over->screen() ? over->screen() : QGuiApplication::primaryScreen())
        GrowWithScreen(window, screen->geometry().size(), screen->availableGeometry().size());
}

void SetScaledFont(QWidget& widget, double points) {
    DesignSizes& sizes = DesignSizes::Of(widget);
    sizes.Points = points;
    sizes.Follow();
}

void SetScaledMinimumSize(QWidget& widget, QSize size) {
    DesignSizes& sizes = DesignSizes::Of(widget);
    sizes.Minimum = size;
    sizes.Follow();
}

void SetScaledMaximumSize(QWidget& widget, QSize size) {
    DesignSizes& sizes = DesignSizes::Of(widget);
    sizes.Maximum = size;
    sizes.Follow();
}

void SetScaledFixedSize(QWidget& widget, QSize size) {
    DesignSizes& sizes = DesignSizes::Of(widget);
    sizes.Fixed = size;
    sizes.Follow();
}

void SetScaledIconSize(QAbstractButton& button, QSize size) {
    DesignSizes& sizes = DesignSizes::Of(button);
    sizes.Icon = size;
    sizes.Follow();
}
