#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

#include "game/play/option_rows.h"

class Game;
class QCheckBox;
class QComboBox;
class QLabel;
class QScrollBar;

/// The row control of the set-up screens: a caption with its key number, and one of a list with the chosen entry's
/// description under it, a scroll bar with its value text, or a check box. Its object name is "optionRow<n>" once
/// set up; the list, bar and check box are "choices", "range" and "check".
class QScrollBar;

/// Draws a horizontal bar as a slider, a groove with a handle to drag, rather than a bare scroll bar; its ends still
/// step it.
void StyleAsSlider(QScrollBar& bar);

class OptionRowWidget : public QWidget, public OptionRow {
    Q_OBJECT

public:
    /// The least width of the caption, at the design size.
    static constexpr int kLeastCaptionWidth = 140;

    explicit OptionRowWidget(QWidget* parent = nullptr);

    void InitOption(Opt option, int key, const QString& caption, OptionRowKind kind) override;
    void AddChoice(const OptionChoice& choice) override;
    void SetUpRange(const OptionRange& range) override;
    void ShowValue(const OptionValue& value) override;

    [[nodiscard]] Opt Option() const override { return option_; }
    [[nodiscard]] OptionValue Value() const override;
    [[nodiscard]] OptionRowKind Kind() const { return kind_; }

    /// Makes the row a view of the game's option for as long as both live: the game takes at once whatever the row
    /// comes to show (a key, a click, a step of the code), and the row shows whatever the game's option becomes. The
    /// game first takes what the row shows now, where the two differ, as when the row shows "no limit" on its bar.
    void BindTo(Game& game);
    /// Marks the row as the one the keys act on.
    void SetHighlighted(bool highlighted);
    /// Keeps room beside the bar for the widest of `texts`, the words that a caller writes there in place of the
    /// range's own; the room for the range's own is kept from the moment it is set up.
    void ReserveValueWidth(const std::vector<QString>& texts);
    /// Gives the caption at least `width` at the design size, so that the bars of rows above each other line up.
    void AlignCaption(int width);
    /// The width that the caption takes, at the design size.
    [[nodiscard]] int CaptionWidth() const;
    /// Moves the row's value one step, as the arrow keys of a set-up screen do: the next or previous entry of a
    /// list, one click of a bar, a check box ticked or cleared. False when the value stood at that end already.
    bool Step(int direction);

    /// Lets a list that would be cut beside its caption stand under it, as on a page narrowed by the on-screen remote.
    void LetListGoUnder();
    /// Stands a list under its caption though it has the room beside it, as the lists of the rows above and below
    /// do; false gives the room the say again.
    void PutListUnder(bool under);
    /// Whether the row is too narrow for its list or bar beside its caption, which then stands under it.
    [[nodiscard]] bool ControlUnderCaption() const {
        return shape_ == Shape::ListUnder || (shape_ == Shape::Wide && kind_ == OptionRowKind::Range);
    }

    [[nodiscard]] QComboBox* Choices() const { return choices_; }
    [[nodiscard]] QScrollBar* Range() const { return bar_; }
    [[nodiscard]] QCheckBox* Check() const { return check_; }
    [[nodiscard]] QLabel* ValueText() const { return valueText_; }

signals:
    /// The teacher or the code changed the row's value.
    void ValueChanged(Opt option, const OptionValue& value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /// Lays the row's parts out for the width it has now.
    void Reshape();
    void ShowRangeText();
    /// Gives the value beside the bar the room of the widest text reserved, at the text's present size.
    void FitValueWidth();
    /// The bar's arrows, a click beside its handle and the arrow keys move the handle the way they point, also on a
    /// bar that runs down.
    void FollowBarAction(int action);

    Opt option_ = Opt::Unused;
    OptionRowKind kind_ = OptionRowKind::List;
    OptionRange range_;
    std::vector<OptionChoice> entries_;
    QLabel* caption_;
    QComboBox* choices_;
    QLabel* description_;
    QScrollBar* bar_;
    QLabel* valueText_;
    QCheckBox* check_;
    /// The texts the value beside the bar may show, each kept room for.
    QStringList reservedTexts_;
    /// How the parts stand: beside the caption; on a narrow page the description runs under the caption too, and a
    /// bar with its value stands under it; narrower still, a list stands under its caption as well.
    enum class Shape { Beside, Wide, ListUnder };
    Shape shape_ = Shape::Beside;
    bool listMayGoUnder_ = false;
    bool listPutUnder_ = false;
    /// Where the bar stood before its latest move.
    int barFrom_ = 0;
};
