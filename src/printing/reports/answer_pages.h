#pragma once

#include <functional>

#include "printing/print_job.h"

/// The pages of an answer key or answer sheet: the test's short header and its footer, a heading on every page, and
/// numbered entries in newspaper columns below that.
class AnswerPages {
public:
    /// Prints in bold across the page, from the canvas's position.
    using Heading = std::function<void(PageCanvas&)>;

    /// Starts the section, and goes to the top of its first column.
    AnswerPages(PrintJob& job, const QString& name, Heading heading);

    /// Goes on on a new page, under the same heading but in one column.
    void ContinueAtFullWidth() const;

    /// Moves on to where an entry of this height stays in one piece. One that no column can hold starts where it is.
    void KeepTogether(int height) const;

    /// Prints what stands beside the question on the test, so that the numbers of all entries end one below the other.
    /// Stays on the line.
    void PrintNumber(const PrintItem& item) const;
    /// The room that every number takes, with the gap behind it.
    [[nodiscard]] int NumberWidth() const { return numberWidth_; }

    /// Rules a blank behind the number, as wide as so many blanks if the column allows, with the label in its middle.
    void PrintBlank(int blanks, const QString& label = {}) const;

private:
    void FramePages(int columns) const;
    [[nodiscard]] QString NumberOf(const PrintItem& item) const;

    PrintJob& job_;
    Heading heading_;
    int numberWidth_ = 0;
    int columnHeight_ = 0;
};
