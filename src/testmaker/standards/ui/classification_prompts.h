#pragma once

#include "testmaker/standards/classification_walk.h"

class OpenCourse;
class QWidget;
struct PrintSettings;

/// Shows each question in the preview window and asks whether it belongs under the node. Returns those that were
/// classified or flagged.
std::vector<QuestionId> ClassifySelectedQuestions(QWidget* parent, const OpenCourse& course,
                                                  const PrintSettings& settings, StandardKey node,
                                                  const QString& nodeLabel, const std::vector<QuestionId>& questions,
                                                  FlaggedQuestions& flagged);
