#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class ChooserState;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class Scheduler;
class TrashCan;

/// The timeline of a sequence: a button per question of the version shown, five to a row in playing order, then
/// "Add Question"; arrows beside the chosen one; for a timeline test a row of version buttons. It mirrors the
/// chooser state and reports clicks; what they do is the window's.
class TimelinePanel : public QWidget {
    Q_OBJECT

public:
    TimelinePanel(const ChooserState& state, Scheduler& time, bool versions, int labelStyle, QWidget* parent = nullptr);

    /// Draws the buttons from the state's timeline and versions.
    void Refresh();
    /// Shows the insert marker before button `position`; 0 hides it.
    void ShowInsertMarker(int position);
    /// Scrolls so that the button is in view.
    void EnsureVisible(int position);

    /// Button `position`, from 1; count + 1 is "Add Question". Null past it.
    [[nodiscard]] QPushButton* Button(int position) const;
    [[nodiscard]] int PositionOf(const QWidget* widget) const;
    [[nodiscard]] TrashCan* Bin() const { return trash_; }
    [[nodiscard]] QToolButton* BonusMarker() const { return bonus_; }
    [[nodiscard]] QWidget* Content() const { return content_; }
    /// The version buttons, from 0; the last adds versions.
    [[nodiscard]] const std::vector<QPushButton*>& VersionButtons() const { return versionButtons_; }

    /// Told of each button made, with its position, which it keeps.
    std::function<void(QPushButton* button, int position)> OnButtonMade;

    /// The buttons' size at the design size; they grow with the screen.
    static constexpr int kButtonWidth = 113;
    static constexpr int kButtonHeight = 33;

signals:
    void QuestionClicked(int position);
    void QuestionRightClicked(int position);
    void VersionClicked(int version);  ///< 0 for the button that adds versions.
    void VersionRightClicked(int version);
    void OptionsClicked();
    void ArrowClicked(int direction);
    void Pressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceButtons();
    void PlaceArrows();
    void BuildVersionButtons();
    [[nodiscard]] QRect ButtonRect(int position) const;
    /// A length of the design, grown with the screen.
    [[nodiscard]] int Scaled(int pixels) const;

    const ChooserState& state_;
    bool versions_;
    int labelStyle_;
    /// The size of the buttons' text before the panel grows.
    double designPoints_;
    int buttonWidth_ = kButtonWidth;
    QScrollArea* scroll_;
    QWidget* content_;
    std::vector<QPushButton*> buttons_;
    std::vector<QPushButton*> versionButtons_;
    QWidget* versionRow_;
    QPushButton* options_;
    QToolButton* left_;
    QToolButton* right_;
    QLabel* insert_;
    QToolButton* bonus_;
    TrashCan* trash_;
};
