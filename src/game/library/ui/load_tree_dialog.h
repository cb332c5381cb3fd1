#pragma once

#include <QDialog>

#include <functional>
#include <optional>

#include "database/open_course.h"
#include "responders/answer_press.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class WindowStack;

/// One line of a load tree: its text, the id it stands for, and the lines under it.
struct LoadTreeItem {
    QString Text;
    int Id = 0;
    std::vector<LoadTreeItem> Children;
};

/// A modal tree of things to load, of which only the lines of one depth can be chosen (the sessions under the
/// classes, the exams under the course). Load is enabled only on such a line; the mouse, the keyboard and the
/// teacher's keypad work it (clear goes back, up and down move without wrapping, left and right fold, Enter loads).
class LoadTreeDialog : public QDialog, public PressTarget {
public:
    /// Whether the chosen id may be loaded; when not, it says why and the window stays open.
    using Check = std::function<bool(int id, QWidget* window)>;

    LoadTreeDialog(const QString& name, const QString& caption, const QString& prompt,
                   const std::vector<LoadTreeItem>& top, int loadDepth, int teacherKeypad, QWidget* parent = nullptr);

    void SetCheck(Check check) { check_ = std::move(check); }

    /// The id of the line loaded, or nothing after Back or the clear key. Runs on `stack`.
    [[nodiscard]] std::optional<int> Choose(WindowStack& stack);

    /// Loads the current line when it is one that can be chosen; otherwise does nothing.
    void Load();
    PressResult TakePress(const AnswerPress& press) override;
    /// The keyboard's arrows and Enter work the list as the teacher's keypad does, so that Enter on a line that loads
    /// nothing is refused saying so.
    [[nodiscard]] int KeyboardPresses() const override { return KeyboardArrows; }

protected:
    /// Keeps from the tree the keys that come as the window's presses, which it would act on once more.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] int DepthOf(const QTreeWidgetItem* item) const;
    void UpdateLoad();

    QTreeWidget* tree_;
    QPushButton* load_;
    int loadDepth_;
    int teacherKeypad_;
    Check check_;
    std::optional<int> chosen_;
};

/// What the program does to a list's window before it shows, as placing it beside the teacher's on-screen remote; empty
/// for nothing.
using ListArrangement = std::function<void(QWidget& window)>;

/// The stored sessions of the course under each class of the teacher, in the window that reviews or resumes one. A
/// session that is no longer stored gives `invalidMessage` and the window stays open. `arrange` is done to the window.
[[nodiscard]] std::optional<int> ChooseStoredSession(const OpenCourse& course, UserId teacher,
                                                     const QString& invalidMessage, int teacherKeypad,
                                                     WindowStack& stack, QWidget* parent,
                                                     const ListArrangement& arrange = {});

/// The exams of the course's vault, newest first; an empty list when the course has no name.
[[nodiscard]] std::optional<ExamId> ChooseVaultExam(const OpenCourse& course, int teacherKeypad, WindowStack& stack,
                                                    QWidget* parent);
