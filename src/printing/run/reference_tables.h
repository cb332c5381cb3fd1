#pragma once

#include <vector>

#include "database/ids.h"
#include "platform/pages/page_document.h"

class OpenCourse;

/// The pictures of these reference tables, one below the other under the header "Reference Tables". A table that the
/// course does not have, or that has no picture, is left out.
[[nodiscard]] PageDocument LayOutReferenceTables(const OpenCourse& course, const std::vector<ReferenceTableId>& tables,
                                                 QSize paper);
