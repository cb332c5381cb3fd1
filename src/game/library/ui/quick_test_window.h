#pragma once

#include <QDialog>

#include <functional>

#include "game/library/answer_sheet.h"
#include "game/library/quick_test_key.h"

class Game;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

/// The key of a paper test typed in question by question, version by version: "Create Test" stores it in the
/// activity and offers to save it.
class QuickTestWindow : public QDialog {
public:
    struct Calls {
        /// The save dialog, given the activity with its key.
        std::function<void(const GameState&)> Save = {};
        /// Prints the answer sheet; unset while printing is not possible.
        std::function<void(const AnswerSheet&)> Print = {};
    };

    /// `firstStock` is the id of the first of the course's eight stock questions.
    QuickTestWindow(Game& game, int firstStock, Calls calls, QWidget* parent = nullptr);

    /// Asks for the versions and questions of a new key, or shows the stored one; then shows the window until it
    /// closes. The activity holds the versions stored meanwhile.
    void Run();

    /// Applies the count box; false when the box was refused.
    bool ApplyCount(bool fromEnter);
    void CreateTest();
    /// Shows every version in turn, storing each, and prints the sheet of all; the last version stays shown.
    void PrintAnswerSheet();
    [[nodiscard]] const QuickTestKey& Key() const { return key_; }

private:
    struct RowControls {
        QLabel* Number;
        QComboBox* Kind;
        QComboBox* Answer;
    };

    void Open();
    void SetRowCount(int count);
    void ShowRow(int row);
    void ShowRows();
    void ReadRow(int row);
    void Finish();

    Game& game_;
    GameState state_;
    QuickTestKey key_;
    Calls calls_;
    QLineEdit* count_;
    QComboBox* labels_;
    QComboBox* versions_;
    QLabel* versionLabel_;
    QGridLayout* grid_;
    std::vector<RowControls> rows_;
    bool showing_ = false;
};
