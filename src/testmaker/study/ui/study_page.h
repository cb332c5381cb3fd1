#pragma once

#include <vector>

#include "testmaker/shell/ui/shell.h"

class QStackedWidget;
class UpdatePanel;

/// The hub of an open course, from which the teacher goes to a new test, the Vault or back to the Library.
class StudyPage : public Suite {
public:
    explicit StudyPage(Shell& shell);

    /// Asks first when that would cancel a download.
    [[nodiscard]] bool MayLeave() override;
    void Arrive(Arrival arrival) override;
    [[nodiscard]] QString HelpTopic() const override { return u"study"_qs; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] QWidget* MakeChoices();
    /// On the questions of the current exam, if it has any.
    void GoToSelection();
    void BuildById();
    void BuildAtRandom();
    void ToggleClassification();

    Shell& shell_;
    QStackedWidget* center_;
    QWidget* newTest_ = nullptr;
    std::vector<QWidget*> cards_;
    /// Null in the office edition.
    UpdatePanel* updates_ = nullptr;
};
