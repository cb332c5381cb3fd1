#pragma once

#include <QString>

/// Gives a course the pictures of the folder whose questions it has taken over. Where both have an image archive, the
/// course's only gains the pictures that it lacks. Doing so twice loses nothing. Throws a Failure.
void CopyMovedPictures(const QString& source, const QString& course, const QString& archivePassword);
