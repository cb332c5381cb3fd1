/*
 * Swaps picture tags in formatted text for the images themselves, and counts breaks in raw markup.
 * For each tag in turn the text is rebuilt from the part before the region, the picture and the
 * part behind it, then searched afresh until no region is left.
 */
#include "questions/display/tagged_pictures.h"

#include "database/ids.h"
#include "platform/images/pictures.h"
#include "questions/markup/markup_text.h"
#include "questions/media/course_pictures.h"

RichText InsertTaggedPictures(RichText text, const CoursePictures& pictures) {
    for (const QString& tag : {u"image-c"_qs, u"image-l"_qs, u"image-r"_qs}) {
        while (const auto region = FindTagRegion(text.Text(), tag)) {
            const int id = ParseRecordKey(QStringView(region->Inner).trimmed());
            // Without this exit the same region would be found again for ever; the remaining tags
            // still get their turn.
            if (id <= 0) {
                break;
            }
            const TextStyle style = text.StyleAt(region->Start);
            RichText replaced = text.Slice(0, region->Start);
            const auto file = pictures.FindImageFile(PictureId(id));
            const QImage image = file ? LoadPictureFile(file->Path) : QImage();
            if (image.isNull()) {
                replaced.Append(u' ', style);
            } else {
                replaced.AppendPicture(image, QSizeF(image.size()) / 2, style);
            }
            replaced.Append(text.Slice(region->End, text.Length()));
            text = std::move(replaced);
        }
    }
    return text;
}

int CountLineBreaks(QStringView markup) {
    int count = 0;
    for (qsizetype i = 0; i < markup.size(); ++i) {
        // CR LF counts once, since a lone LF matches neither form.
        if (markup.mid(i).startsWith(u"\r\n") || markup.mid(i).startsWith(u"<par>")) {
            ++count;
        }
    }
    return count;
}
