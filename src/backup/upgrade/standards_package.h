#pragma once

#include <QString>

#include <functional>

class Installation;

/// Asked, with the question's text, before the standards of another state are removed. False cancels.
using ConfirmRemoval = std::function<bool(const QString& question)>;

/// Installs the trees of a package folder (`standard`, `stanques`, classification.ini) into a course folder, in place
/// of earlier copies. What teachers added to those trees stays. Unless [Hennsvik] EraseOtherStates is FALSE, other
/// states' trees are removed, each after asking. False when that was cancelled. Throws a Failure.
[[nodiscard]] bool InstallStandardTrees(const Installation& installation, const QString& packageFolder,
                                        const QString& courseFolder, const ConfirmRemoval& confirm);
