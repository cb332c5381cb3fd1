#pragma once

#include <QLabel>
#include <QLineEdit>

#include <array>

#include "game/board/ui/board_button.h"
#include "game/board/ui/twip_panel.h"
#include "game/look/ui/readable_label.h"

class CountdownClock;
class CountdownView;
class KeyHint;

/// One team's place in the standings: its rank, its token and its score. Entries never move; only their numbers
/// change.
struct StandingsEntry {
    ReadableLabel* Rank = nullptr;
    QLabel* Token = nullptr;
    QLabel* Score = nullptr;
    double RestingTop = 0;  ///< The token's top in twips when it does not hop.
    QRectF TokenPlace;
};

/// The board panel: five category headings over five rows of slots, the question-selection clock, the adjust button
/// with its score editor, and the standings with the line that says whose turn it is, for up to five teams in one
/// row or up to ten in two.
class BoardWall : public TwipPanel {
    Q_OBJECT

public:
    BoardWall(CountdownClock& wallClock, QWidget* parent = nullptr);

    [[nodiscard]] BoardButton& Category(int column) const { return *categories_.at(column - 1); }
    [[nodiscard]] BoardButton& Slot(int column, int row) const { return *slots_.at((column - 1) * 5 + row - 1); }

    /// Stands the first `columns` columns in the middle of the board, as wide and as far apart as a full board's; five,
    /// or none, stand where the design puts them.
    void SetColumnCount(int columns);
    /// Shows the one-row standings for 1 to 5 teams, or the two-row ones for 6 to 10, a row of fewer than five entries
    /// in the middle; other counts change nothing.
    void SetTeamCount(int teams);
    [[nodiscard]] bool TwoRows() const { return twoRows_; }
    /// Team t's entry from 1, in the layout shown.
    [[nodiscard]] StandingsEntry& Entry(int team);
    /// Lifts team t's token by `hop` twips above its resting place (0 puts it back).
    void HopToken(int team, double hop);
    /// Both standings' whose-turn lines, in `color`, which names a team and so is kept: where it would not read on
    /// their boxes, it fills the box instead, under black or white letters.
    void SetTurnLine(const QString& text, const QColor& color);
    [[nodiscard]] ReadableLabel& TurnLine() const { return *turnLine_; }

    [[nodiscard]] QWidget& WallClock() const;
    void ShowWallClock(bool shown);
    [[nodiscard]] QPushButton& AdjustButton() const { return *adjust_; }
    /// The line under Adjust Scores that names its key.
    [[nodiscard]] KeyHint& AdjustHint() const { return *adjustHint_; }
    [[nodiscard]] QLineEdit& AdjustEditor() const { return *editor_; }
    /// Puts the editor over team t's score.
    void PlaceEditor(int team);

signals:
    /// A click on team t's rank, token or score.
    void EntryClicked(int team);
    /// The mouse moved over the board or the standings.
    void Hovered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitTurnLines();
    void PlaceColumns(double shift);
    void MakeEntries(TwipPanel& standings, int first, int count, bool twoRows);
    /// Puts the k-th entry (from 0) of a standings layout at its place, `shift` twips to the right of the design's.
    void PlaceEntry(StandingsEntry& entry, int k, bool twoRows, double shift);

    std::array<BoardButton*, 5> categories_{};
    std::array<BoardButton*, 25> slots_{};
    TwipPanel* standings_;
    TwipPanel* standings10_;
    std::array<StandingsEntry, 5> entries_{};
    std::array<StandingsEntry, 10> entries10_{};
    /// The boxes behind the whose-turn lines.
    QWidget* turnBox_;
    QWidget* turnBox10_;
    ReadableLabel* turnLine_;
    ReadableLabel* turnLine10_;
    QLabel* clockMark_;
    CountdownView* clock_;
    QPushButton* adjust_;
    KeyHint* adjustHint_;
    QLineEdit* editor_;
    bool twoRows_ = false;
};
