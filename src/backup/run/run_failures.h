#pragma once

#include "common/installation.h"
#include "platform/system/failure.h"

/// Ends the run as a failure and goes to standard error, but is not shown in a box.
class QuietFailure : public Failure {
public:
    using Failure::Failure;
};

/// The problem, followed by whom to call about it.
inline Failure SupportFailure(const Installation& installation, const QString& problem) {
    return Failure(u"%1  Please call %2 for more information."_qs.arg(problem, installation.SupportContact()));
}
