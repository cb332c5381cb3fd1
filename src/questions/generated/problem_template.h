#pragma once

#include <QStringList>

#include <vector>

#include "database/ids.h"
#include "questions/generated/template_variable.h"

/// A way to make a wrong answer: variables that stand in for the template's own, each named like the one it replaces
/// with an underscore in front (`_x` for `x`).
struct TemplateDistracter {
    TemplateVariables Variables;
    bool operator==(const TemplateDistracter&) const = default;
};

/// A problem is kept only when the expression is not 0; the message says why one was not.
struct TemplateValidation {
    QString Message;
    QString Expression;
    bool operator==(const TemplateValidation&) const = default;
};

/// One kind of problem: its variables, its question and answer markup, and how to make wrong answers.
struct ProblemTemplate {
    QString Name;
    TemplateVariables Variables;
    std::vector<TemplateDistracter> Distracters;
    std::vector<TemplateValidation> Validations;
    QStringList Solution;  ///< The steps of the worked solution.
    QString Question;
    QString Answer;
    QString SortByVar;   ///< The NUMERIC variable by whose value the answers are put in order.
    QString SortMethod;  ///< "Ascending", the default when empty, or "Descending"; anything else leaves them.
    QString Guid;
    int Revision = 0;
    bool operator==(const ProblemTemplate&) const = default;
};

/// A named set of templates, stored as one text in a course's math activities.
struct ProblemActivity {
    QString Name;
    std::vector<ProblemTemplate> Templates;
    MathActivityId Id{};  ///< The row it was read from; not part of the text.
    bool operator==(const ProblemActivity&) const = default;
};
