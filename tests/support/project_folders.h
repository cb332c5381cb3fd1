#pragma once

#include <QString>

/// A file of the checkout's `tests/` folder, such as a script or a fixture.
QString TestSourcePath(const QString& relativePath);

/// One of the programs built beside the tests: "tovrel", "hennsvik" or "make_course".
QString BuiltProgramPath(const QString& name);
