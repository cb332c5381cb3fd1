#pragma once

#include <QDate>

/// A date as a teacher types it: "Mar 07, 2024", "March 7 2024", "7 Mar 2024", "2024-03-07", or in figures in the order
/// of the locale. A missing year is that of `today`. Invalid when the text is no date.
QDate ParseTypedDate(const QString& text, QDate today);
