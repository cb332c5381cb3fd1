#pragma once

#include "platform/system/processes.h"

class Installation;
struct UserRow;

/// Hennsvik's call that uploads the teacher's content to the online exam service. Each key and its value are one
/// argument, with no shell between; the password, in capitals as Hennsvik compares it, goes on standard input and
/// never on the command line.
[[nodiscard]] ProgramCall OnlineUploadCall(const Installation& installation, const QString& program,
                                           const UserRow& user);
