#pragma once

#include <QDate>
#include <QString>

#include "platform/pages/page_document.h"

/// The mapping report as pages: the text flowed between margins, broken at blanks, with "Mapping Utility Report"
/// centred above every page, and the date and the page number below it.
[[nodiscard]] PageDocument LayOutMappingReport(const QString& report, QDate today);

/// The report's lines split into their four fields; a short line leaves the missing fields empty.
[[nodiscard]] std::vector<QStringList> MappingReportRows(const QString& report);
