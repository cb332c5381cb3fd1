#pragma once

#include <vector>

#include "common/ui/message_box.h"
#include "database/ids.h"

/// One message for all the questions, with a line of `sentence` (%1 is the id) for each of the first few. None for no
/// questions.
void ReportQuestions(QWidget* parent, const std::vector<QuestionId>& ids, const QString& sentence,
                     Icon icon = Icon::None);
