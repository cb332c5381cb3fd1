#pragma once

#include "questions/generated/problem_template.h"

// The text of a math activity. docs/math-templates.md describes it.

/// Throws an ExpressionError, source "Template I/O", that names the first missing element; nothing is returned then.
ProblemActivity LoadActivityFromXml(const QString& text);

/// The whole text, declaration first; the activity's Id is not written.
QString ActivityToXml(const ProblemActivity& activity);

/// The steps of a "Solution" element's text, as a viewer of worked solutions gets it.
QStringList ReadSolutionSteps(const QString& solutionXml);
/// The "Solution" element of these steps, such as those of a generated problem with its values filled in.
QString SolutionToXml(const QStringList& steps);
