#pragma once

#include "questions/markup/display_markup.h"
#include "questions/media/course_pictures.h"

class BankChanges;
class Installation;
class OpenCourse;

/// The fonts of TOVREL.INI [Printing].
FontSlots LoadFontSlots(const Installation& installation);

/// Shows markup in the configured fonts and with the course's pictures. The pictures are decoded once and kept until
/// this program changes a question of the course.
DisplayOptions DisplayOptionsOf(const OpenCourse& course);

/// As `DisplayOptionsOf`, for a screen that the class reads: plain text in the program's own sans family, as every
/// other text on the screen is, where the configured fonts would draw it in the printed page's serif. The fonts that
/// a question's markup names for itself stay its own.
DisplayOptions ScreenDisplayOptionsOf(const OpenCourse& course);

/// The pictures of generated questions, from the databases folder. Each is read once; a table or picture that cannot
/// be read counts as missing.
NamedPictureLoader GeneratorImagesOf(const Installation& installation);

/// Keeps a copy of `pictures`.
PictureLoader PictureLoaderOf(CoursePictures pictures);
/// As PictureLoaderOf, but each picture is decoded once, until `changes` tells of a question written; a few dozen are
/// kept at most.
PictureLoader RememberedPictureLoaderOf(CoursePictures pictures, const BankChanges& changes);
