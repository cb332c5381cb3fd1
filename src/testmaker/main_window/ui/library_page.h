#pragma once

#include <functional>

#include "testmaker/shell/ui/shell.h"

class Installation;
struct AreaRecord;
struct CourseRecord;
struct SignedOnUser;

/// The course shelf: a book for each course of the subject areas that the user may open.
class LibraryPage : public Suite {
public:
    LibraryPage(const Installation& installation, const SignedOnUser& user,
                std::function<void(const CourseRecord&)> chosen);

    void Arrive(Arrival arrival) override;
    [[nodiscard]] QString HelpTopic() const override { return u"library"_qs; }

private:
    /// Null for an area with no course to show.
    [[nodiscard]] QWidget* MakeShelf(const AreaRecord& area);

    const Installation& installation_;
    std::function<void(const CourseRecord&)> chosen_;
    QWidget* firstChoice_ = nullptr;
};
