#pragma once

#include "platform/richtext/rich_text.h"

class CoursePictures;

/// Each <image-c>, <image-l> and <image-r> region replaced by the course picture that it names, at half its size. A
/// picture that is found nowhere leaves a blank. A region whose id is not a number above 0 ends the work on its tag,
/// and stays.
RichText InsertTaggedPictures(RichText text, const CoursePictures& pictures);

/// The line breaks of display markup: CR LF and <par>.
int CountLineBreaks(QStringView markup);
