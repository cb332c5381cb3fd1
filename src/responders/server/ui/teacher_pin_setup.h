#pragma once

#include "common/ui/message_box.h"

class QWidget;
class ServerLink;
class TeacherPin;

/// Asks twice for a new teacher PIN and stores it. Cancel ends it with the stored PIN unchanged. True when one was
/// stored.
bool SetUpTeacherPin(QWidget* parent, const TeacherPin& pin);

/// The start-up question, when the wireless server is installed: whether to use its responders in this run. Yes
/// without a PIN asks for one; without a PIN after that the run goes on as after No. `recall` keeps the answer.
[[nodiscard]] bool AskUseServerResponders(QWidget* parent, ServerLink& link, const TeacherPin& pin, Recall recall);
