#pragma once

#include "database/source/course_source.h"

/// A large course of made-up questions, the same every time, for measuring. Its questions are numbered from 1; every
/// tenth is free response and some form groups of three. Tree 1 has 9 units (nodes 10001 to 10009) with an equal share
/// of the questions, and about 2,000 nodes on four levels; tree 401 has 50 standards.
CourseSource GeneratedCourseSource(int questionCount = 18'000);
