#pragma once

#include <QWidget>

class CourseDatabase;
class OpenCourse;
class QComboBox;
class QRadioButton;

/// Lists the course's state trees by name, with their ids as item data, and selects `tree` or else the first. Without
/// any, the box says so and is disabled, and the result is false. The box raises no signals meanwhile.
bool FillStandardTreesCombo(QComboBox& combo, const CourseDatabase& course, int tree);

enum class TreeType { Classification = 0, State = 1 };

/// The choice between the classification tree and one of the state trees. It shows no tree itself.
class FamilyTreeSelector : public QWidget {
    Q_OBJECT

public:
    explicit FamilyTreeSelector(const OpenCourse& course, QWidget* parent = nullptr);

    /// Reads which trees there are and selects the preferred kind, or else the other, raising the signals of that
    /// choice. Tells the user when there is no tree at all.
    void Init(int lastStateTree, TreeType preferred = TreeType::State);
    /// Leaves only the state trees to choose from; tells the user when there are none.
    void StateOnly();

    [[nodiscard]] TreeType CurrentTreeType() const;
    /// Does nothing when that kind is not available or is selected already.
    void SetCurrentTreeType(TreeType type);
    [[nodiscard]] int CurrentTreeID() const;
    /// 0 when no state tree is installed.
    [[nodiscard]] int CurrentStateTreeID() const;

    [[nodiscard]] bool IsZorvaneTreeValid() const { return hasClassification_; }
    [[nodiscard]] bool IsStateTreeValid() const { return hasStateTree_; }
    [[nodiscard]] QString ZorvaneTreeTitle() const { return title_; }
    [[nodiscard]] QString StateTreeTitle() const;

signals:
    /// The other kind of tree was selected.
    void StandardTreeOptionButtonClick();
    /// A state tree was picked from the list.
    void StandardTreeComboClick();
    /// Follows each of the two above.
    void TreeIDChanged();

private:
    [[nodiscard]] bool IsAvailable(TreeType type) const;
    void Select(TreeType type);
    void ReportNoTrees(const QString& gap);

    const OpenCourse& course_;
    QString title_;
    QRadioButton* classification_;
    QRadioButton* state_;
    QComboBox* stateTrees_;
    TreeType type_ = TreeType::Classification;
    bool hasClassification_ = false;
    bool hasStateTree_ = false;
};
