#pragma once

#include <QStringList>

/// What an outside program prints, as UTF-8. Fails the test when the program fails or complains.
QString OutputOf(const QString& program, const QStringList& arguments);
