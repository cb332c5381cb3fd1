#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "database/ids.h"
#include "responders/serial/clicker_assignments.h"

class ClickerReader;
class CourseDatabase;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class ResponderServices;

/// Which clicker each student of a class holds: a row a student, filled by typing or by letting each student press a
/// key in turn. The teacher's remote drives it: 1 assigns in order, 2 resets, 3 opens the receiver settings, up and
/// down move, >> goes on, << back. The assignments are stored when it closes, whichever way.
class RemoteAssignmentWindow : public QWidget {
    Q_OBJECT

public:
    /// `fixedClass` shows only that class; otherwise the teacher's classes are offered.
    RemoteAssignmentWindow(ResponderServices& services, const CourseDatabase& course, UserId teacher,
                           std::shared_ptr<ClickerReader> reader, std::optional<ClassId> fixedClass,
                           std::function<void()> receiverSettings, QWidget* parent = nullptr);
    ~RemoteAssignmentWindow() override;

    /// One press of a clicker while the window is open.
    void GivePadInput(const QString& remoteId, int button);

    void AssignInOrder();
    void ResetAll();
    /// True when the window closed through Next.
    [[nodiscard]] bool WentOn() const { return wentOn_; }
    /// -1 while the teacher's box takes the next remote.
    [[nodiscard]] int CurrentRow() const { return current_; }
    [[nodiscard]] bool Assigning() const { return blink_.isActive(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Populate();
    /// Places the rows in columns of as many as the view holds, when that number has changed.
    void Arrange();
    [[nodiscard]] int RowsThatFit() const;
    void SelectNext();
    void SelectPrevious();
    void MakeCurrent(int row);
    /// Scrolls the current row into view.
    void ShowCurrent();
    void Blink();
    void Leave(bool next);
    [[nodiscard]] QLineEdit* CurrentBox() const;

    ResponderServices& services_;
    const CourseDatabase& course_;
    std::shared_ptr<ClickerReader> reader_;
    std::optional<ClassId> fixedClass_;
    std::function<void()> receiverSettings_;
    std::vector<ClickerAssignment> students_;
    std::vector<QLabel*> names_;
    std::vector<QLineEdit*> boxes_;
    int current_ = 0;
    int perColumn_ = 0;
    bool arranging_ = false;
    bool blinkOn_ = false;
    bool wentOn_ = false;
    bool saved_ = false;
    QTimer blink_;
    QComboBox* classes_;
    QLabel* teacherLabel_;
    QLineEdit* teacher_;
    QWidget* panel_;
    QScrollArea* view_ = nullptr;
    QGridLayout* rows_;
};
