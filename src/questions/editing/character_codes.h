#pragma once

#include <QString>

/// The characters whose codes the file lists, separated by commas or line breaks. Throws a Failure when it cannot be
/// read, lists more than 256, or holds anything that is not a code.
QString LoadCharacterCodes(const QString& path);
