/*
 * Looks the picture up first just to tell the user when it is missing, then loads it either way.
 */
#include "questions/media/ui/image_file.h"

#include "common/ui/message_box.h"
#include "questions/media/course_pictures.h"

QImage LoadImageFile(QWidget* parent, const CoursePictures& pictures, const QString& name) {
    if (!pictures.FindImageFile(name))
        MessageBox(parent, u"Can not locate image '%1.*'!"_qs.arg(name.trimmed()), Icon::Exclamation);
    return pictures.Load(name);
}
