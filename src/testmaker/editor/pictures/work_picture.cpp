/*
 * Carries a picture between its stored files, the pending form that a draft holds, and the
 * WorkPicture that a window edits. Loading and unpacking fill the same parts: pixels, metafile
 * bytes where the picture is a vector one, and the bytes of its equation file. ToPending packs
 * them into files keyed by name ending, and FromPending sorts such files back into parts. The last
 * two functions decide whether a picture may be edited or have its files replaced.
 */
#include "testmaker/editor/pictures/work_picture.h"

#include <QFileInfo>

#include "database/open_course.h"
#include "database/signed_on_user.h"
#include "platform/images/pictures.h"
#include "platform/images/wmf_reader.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "questions/media/course_pictures.h"

namespace {

const QString kEquationEnding = u".equ"_qs;

QByteArray BytesOrNone(const QString& path) {
    return TryReadFileBytes(path).value_or(QByteArray());
}

WorkPicture FromPending(const PendingPicture& pending) {
    WorkPicture picture{.Image = pending.Image};
    // The equation goes by its ending and the metafile by its content. GIF bytes match neither and
    // are dropped, as Image already has their pixels.
    for (const auto& [ending, bytes] : pending.Files) {
        if (ending == kEquationEnding)
            picture.EquationFile = bytes;
        else if (LooksLikeWmf(bytes))
            picture.Metafile = bytes;
    }
    return picture;
}

}  // namespace

WorkPicture WorkPicture::Cropped(QRect pixels) const {
    // A 100 by 80 picture gives at most 99 by 79. An empty result must be caught here, because
    // QImage::copy takes a null rectangle to mean the whole image.
    const QRect part = pixels & Image.rect().adjusted(0, 0, -1, -1);
    return part.isEmpty() ? WorkPicture{} : WorkPicture{.Image = Image.copy(part), .EquationFile = EquationFile};
}

PendingPicture WorkPicture::ToPending(bool secured) const {
    const QByteArray bytes = IsVector() ? Metafile : PictureToBytes(Image, u"gif"_qs);
    // What the editor shows and previews is then exactly what will be stored.
    PendingPicture pending{.Image = PictureFromBytes(bytes)};
    if (pending.Image.isNull())
        throw Failure(u"The picture cannot be saved. It may be too large."_qs);

    // The keys are what follows the picture's number: "L.GIF" for a secured raster picture, ".WMF"
    // for a vector one that is not secured.
    pending.Files[(secured ? u"L"_qs : QString()) + (IsVector() ? u".WMF"_qs : u".GIF"_qs)] = bytes;
    if (HasEquation())
        pending.Files[kEquationEnding] = EquationFile;
    return pending;
}

WorkPicture LoadWorkPicture(const QString& path) {
    const QByteArray bytes = BytesOrNone(path);
    const QImage image = PictureFromBytes(bytes, QFileInfo(path).suffix());
    if (image.isNull())
        return {};
    const QFileInfo file(path);
    // For "a/12.gif" this reads "a/12.equ". Without such a file the equation stays empty.
    return {image, LooksLikeWmf(bytes) ? bytes : QByteArray(),
            BytesOrNone(file.path() + u'/' + file.completeBaseName() + kEquationEnding)};
}

WorkPicture DraftPicture(const std::optional<PendingPicture>& pending, PictureId id, const CoursePictures& stored) {
    if (pending)
        return FromPending(*pending);
    if (id.IsBlank())
        return {};
    return {.Image = stored.Load(id),
            .EquationFile = BytesOrNone(stored.Places().CourseFolder + u'/' + id.Key() + kEquationEnding)};
}

bool IsProtectedPicture(const std::optional<PendingPicture>& pending, PictureId id, const CoursePictures& stored) {
    return !pending && !id.IsBlank() && stored.FindImageFile(id).value_or(PictureFile{}).Large;
}

bool MayOverwritePicture(PictureId id, const QuestionDraft& draft, const OpenCourse& course, const SignedOnUser& user) {
    return user.IsAdministrator ||
           (MayChangeQuestion(draft.Content, user) && course.UserMadeRange().Contains(id.Number()));
}
