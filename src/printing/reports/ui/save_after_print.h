#pragma once

#include <functional>
#include <vector>

#include "exams/exam_context.h"

class QWidget;

/// Call after a run that was not cancelled, with the PrintedEntries of each version, and the current exam still as it
/// was before. Offers to save what was printed, unless that is just the exam as it stands.
///
/// On Yes the exam takes the printed order and versions. On No it stays as it is, except that one version whose
/// answers alone were shuffled keeps them so. `beforeSaving` is called after a Yes.
void PromptSaveAfterPrint(QWidget* parent, const ExamContext& context, std::vector<ExamEntries> versions,
                          const std::function<void()>& beforeSaving = {});
