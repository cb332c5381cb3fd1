#pragma once

#include <functional>

#include "database/signed_on_user.h"

class BackupCommandLine;
class Installation;

/// Signs on the user whom the command line names, among those of `brandFolder`. `readPassword` is called when the line
/// has no `Password` key. Case and outer blanks do not count. Throws a Failure, and writes nothing.
SignedOnUser CheckUser(const Installation& installation, const QString& brandFolder, const BackupCommandLine& line,
                       const std::function<QString()>& readPassword);
