#pragma once

#include <QString>

/// The online exam service's numbers for a course of this installation: one, several joined by "&", or empty for a
/// course that the service does not know. "0" for a course id outside 0 to 19.
[[nodiscard]] QString GetServiceCourseNumbers(int areaId, int courseId);
