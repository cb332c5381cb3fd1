/*
 * Carries one question from the course into the editor and back. Open loads its draft, finds the
 * files of its media and remembers both as the state to compare with; StartNew begins from a blank
 * draft. Write has DraftOf build a draft from the edited boxes, where files are told apart as
 * kept, already in the course or new, then stores it and closes the editor. The mode decides
 * whether a draft builds on the opened question, so Open or StartNew has to come before Write. Two
 * free functions at the end look a question up in the sessions and delete it with its rows.
 */
#include "game/chooser/question_editing.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "common/debug_log.h"
#include "database/open_course.h"
#include "database/rows/classroom_rows.h"
#include "database/signed_on_user.h"
#include "exams/question_writer.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "questions/media/course_pictures.h"

namespace {

// For these kinds the bytes of the file go into the draft; a web address or a launched file is
// only named in its option file.
bool IsCopiedMedia(MediaKind kind) {
    return kind != MediaKind::WebPage && kind != MediaKind::LaunchFile;
}

bool HasOptionFile(MediaKind kind) {
    return kind == MediaKind::WebPage || kind == MediaKind::Movie || kind == MediaKind::Sound ||
           kind == MediaKind::LaunchFile;
}

/// A picture or medium that gets a number of its own when the question is written.
PendingPicture PendingFile(const QString& path, bool isPicture) {
    // The bytes are kept under the suffix with its dot, such as ".png", for every medium. Only a
    // picture is decoded as an image as well.
    PendingPicture pending;
    if (isPicture)
        pending.Image = QImage(path);
    pending.Files[u"."_qs + QFileInfo(path).suffix()] = ReadFileBytes(path);
    return pending;
}

/// Writes the option file of the kind, with the medium's options. True also for a kind that has none.
bool WriteOptionFile(const EditorMedia& media, MediaKind kind, const QString& path) {
    switch (kind) {
        case MediaKind::WebPage: return WriteWebOptions(media.File, path);
        case MediaKind::Movie: return WriteMovieOptions(media.MovieAutoPlay, path);
        case MediaKind::Sound: return WritePlayerOptions(media.Sound, path);
        case MediaKind::LaunchFile: {
            // A stored file keeps the form it was written in, such as one in the course folder.
            const QString& file = media.Launch.Filename.isEmpty() ? media.File : media.Launch.Filename;
            return WriteFileOptions({.OpenApp = media.Launch.OpenApp, .Filename = file}, path);
        }
        default: return true;
    }
}

/// The option file that goes with the medium, as it would be written beside it.
QByteArray OptionFileBytes(const EditorMedia& media) {
    // The option writers need a path, so the bytes take a detour through a temporary folder. It is
    // deleted when this function returns, so they must be read before that.
    const QTemporaryDir folder;
    const QString path = folder.filePath(u"options.xml"_qs);
    const std::optional<QByteArray> bytes =
        WriteOptionFile(media, media.Kind, path) ? TryReadFileBytes(path) : std::nullopt;
    // Covers both a failed write and a file that could not be read back; throwing here stops the
    // save before the question is written.
    if (!bytes)
        throw Failure(u"The options of the question's media could not be prepared."_qs);
    return *bytes;
}

// Compares the absolute paths as text: a relative and a full spelling of one path match, while two
// links to the same file do not. An empty path matches nothing.
bool SameFile(const QString& a, const QString& b) {
    return !a.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

}  // namespace

QuestionEditing::QuestionEditing(const OpenCourse& course, const SignedOnUser& user) : course_(course), user_(user) {}

EditorContent QuestionEditing::StartNew() {
    mode_ = EditorMode::New;
    opened_ = BlankDraft(course_);
    classification_ = {};
    return {};
}

std::optional<EditorContent> QuestionEditing::Open(QuestionId id) {
    // The members are set only at the end, so a question that cannot be loaded leaves the editor's
    // state as it was.
    std::optional<QuestionDraft> draft = LoadDraft(course_, id);
    if (!draft)
        return std::nullopt;
    const Question& question = draft->Content;
    const CoursePictures pictures(course_);
    // A file that is missing is named by its number all the same, so that saving keeps the question's picture.
    const auto stored = [&](PictureId picture) { return QDir(course_.Folder()).filePath(picture.Key()); };
    // An empty path means that the question has no picture, which keeps it distinct from a picture
    // whose file is missing.
    const auto fileOf = [&](PictureId picture) {
        if (picture.IsBlank())
            return QString();
        const std::optional<PictureFile> file = pictures.FindImageFile(picture);
        return file ? file->Path : stored(picture);
    };
    const auto orStored = [&](const QString& found) {
        return found.isEmpty() ? stored(question.Description.Picture) : found;
    };

    EditorMedia media;
    // The medium and its option file share the picture's number as their base name and differ only
    // in extension.
    const QString base = QDir(course_.Folder()).filePath(question.Description.Picture.Key());
    if (!question.Description.Picture.IsBlank()) {
        media.Kind = question.Media == MediaType::None ? MediaKind::Picture : ToMediaKind(question.Media);
        switch (media.Kind) {
            // A web page has no media file of its own; its address comes out of the option file.
            case MediaKind::WebPage: ReadWebOptions(media.File, base + u".xml"_qs); break;
            case MediaKind::Movie:
                media.File = orStored(FindFileWithExtension(base, {u"wmv"_qs, u"mpg"_qs, u"mpeg"_qs}));
                ReadMovieOptions(media.MovieAutoPlay, base + u".xml"_qs);
                break;
            case MediaKind::Sound:
                media.File = orStored(FindFileWithExtension(base, {u"wav"_qs, u"mp3"_qs, u"mid"_qs}));
                ReadPlayerOptions(media.Sound, base + u".xml"_qs);
                break;
            case MediaKind::Animation: media.File = orStored(FindFileWithExtension(base, {u"swf"_qs})); break;
            case MediaKind::LaunchFile:
                ReadFileOptions(media.Launch, base + u".xml"_qs);
                // Two forms are kept: `Launch.Filename` as it was stored and `File` with the
                // course folder expanded. WriteOptionFile prefers the stored form when it is
                // there.
                media.File = ExpandCourseFolder(media.Launch.Filename, course_.Folder());
                break;
            default: media.File = fileOf(question.Description.Picture); break;
        }
    }
    std::array<QString, kPictureAnswerCount> pictureFiles;
    for (size_t index = 0; index < pictureFiles.size(); ++index)
        pictureFiles[index] = fileOf(question.Answers[index].Picture);

    EditorContent content = ContentOfQuestion(question, media.File, pictureFiles);
    // ContentOfQuestion fills in only the kind and the file, so the medium is put together again
    // with its options. The values follow the order of the fields in EditorMedia.
    content.Media = {media.Kind, content.Media.File, media.MovieAutoPlay, media.Sound, media.Launch};
    mode_ = EditorMode::Existing;
    // `question` refers into the draft, so the move has to wait until the boxes are filled.
    opened_ = std::move(*draft);
    opened_.Content.Id = id;
    // These paths are what DraftOf and PutMedia compare the edited boxes with, to recognise a file
    // that was not replaced.
    openedMedia_ = media.File;
    openedPictures_ = pictureFiles;
    // A draft takes these three from here and not from the opened question, so they have to start
    // out with its values.
    classification_ = {opened_.Standards, opened_.Content.ReferenceTable, opened_.Content.Difficulty};
    return content;
}

void QuestionEditing::Close() {
    mode_ = EditorMode::Selecting;
}

QuestionId QuestionEditing::NextNewId() const {
    return course_.Bank().NextQuestionId(course_.UserMadeRange());
}

bool QuestionEditing::MayOverwrite() const {
    if (mode_ != EditorMode::Existing)
        return false;
    // The row is looked up again at each call, so a question that is no longer in the table gives
    // false.
    const std::optional<QuestionRow> row = course_.Questions().Find(opened_.Content.Id);
    return row && MayChangeQuestion(*row, user_);
}

bool QuestionEditing::StoredAsMediaOnly() const {
    // Answers for the question as it was opened, whichever panel is shown now.
    return mode_ == EditorMode::Existing && opened_.Content.EffectiveType() == QuestionType::MediaOnly;
}

// True for a file such as 1234.jpg lying directly in the course folder. A name like map.jpg, or
// 1234.jpg in a subfolder, gives false. The folder is compared without regard to case.
bool QuestionEditing::IsStoredMediaFile(const QString& path) const {
    const QFileInfo file(path);
    bool numeric = false;
    file.completeBaseName().toInt(&numeric);
    return numeric && file.absolutePath().compare(QDir(course_.Folder()).absolutePath(), Qt::CaseInsensitive) == 0;
}

QuestionDraft QuestionEditing::DraftOf(const EditorContent& content, SaveTarget target) const {
    // Building on the opened draft keeps whatever the editor has no box for.
    QuestionDraft draft = mode_ == EditorMode::Existing ? opened_ : BlankDraft(course_);
    Question& question = draft.Content;
    question.Text =
        content.Media.Kind == MediaKind::LaunchFile && !content.Media.File.isEmpty() ? kLaunchNotice : content.Text;
    question.Description.Text = content.Description;
    question.Description.Position = PicturePosition::Below;
    // Cleared first, because each panel fills only its own part: texts left from the opened
    // question would otherwise survive a change to the picture panel.
    question.Answers = {};
    draft.NewAnswerPictures = {};
    switch (content.Panel) {
        case AnswerPanel::Text:
            for (size_t index = 0; index < content.Answers.size(); ++index)
                question.Answers[index].Text = content.Answers[index];
            break;
        case AnswerPanel::MediaOnly:
            for (QuestionAnswer& answer : question.Answers)
                answer.Text = kMediaOnlyAnswer;
            break;
        case AnswerPanel::Pictures:
            for (size_t index = 0; index < content.Pictures.size(); ++index) {
                const QString& file = content.Pictures[index].File;
                PictureId& id = question.Answers[index].Picture;
                // Searches all opened pictures, not just the one of this box, because compaction
                // may have moved it. A picture opened in box 2 and now in box 1 still gets its own
                // number back.
                const auto kept =
                    std::ranges::find_if(openedPictures_, [&](const QString& f) { return SameFile(f, file); });
                if (IsBlankMarkup(file))
                    continue;
                // The opened pictures come first, since a missing file is named by a path that
                // could not be read. Next, a numbered file in the course folder lends its number.
                // Anything else is read now and numbered when the question is written.
                if (kept != openedPictures_.end())
                    id = opened_.Content.Answers[static_cast<size_t>(kept - openedPictures_.begin())].Picture;
                else if (IsStoredMediaFile(file))
                    id = PictureId(QFileInfo(file).completeBaseName().toInt());
                else
                    draft.NewAnswerPictures[index] = PendingFile(file, true);
            }
            break;
    }
    const std::optional<int> mark = content.Mark();
    // The reverse of ContentOfQuestion: "No Answer" is stored as no index, and so is a missing
    // mark.
    question.CorrectIndex = mark && *mark != kNoAnswerMark ? mark : std::nullopt;
    question.Type = TypeOfContent(content);
    draft.Standards = classification_.Standards;
    question.ReferenceTable = classification_.ReferenceTable;
    question.Difficulty = classification_.Difficulty;
    // Has to come before the group is settled below, because that check is handed the draft with
    // its medium in place.
    PutMedia(draft, content.Media);

    if (mode_ == EditorMode::Existing) {
        // A description of its own is written anew with each save; a shared one is the group's, changed for all.
        const bool shared = SharesDescription(opened_, course_);
        if (target == SaveTarget::NewQuestion)
            draft.BecomeCopy();
        if (!shared || AltersProtectedDescription(draft, course_, user_))
            draft.LeaveGroup();
    }
    return draft;
}

void QuestionEditing::PutMedia(QuestionDraft& draft, const EditorMedia& media) const {
    Question& question = draft.Content;
    PictureId& picture = question.Description.Picture;
    draft.NewDescriptionPicture.reset();
    // Without a file the picture number and the media type are cleared together, so neither
    // remains without the other.
    if (IsBlankMarkup(media.File)) {
        picture = {};
        question.Media = MediaType::None;
        return;
    }
    const MediaKind kind =
        media.Kind == MediaKind::None || media.Kind == MediaKind::Icon ? MediaKind::Picture : media.Kind;
    // The cast relies on both enums giving the same number to the same kind.
    question.Media = static_cast<MediaType>(kind);
    // The path alone is not enough: the same file under another kind, say sound instead of movie,
    // needs a new number and another option file. An unchanged medium keeps its number and leaves
    // nothing pending, so Write updates its options afterwards.
    const bool unchanged = media.File == openedMedia_ && !opened_.Content.Description.Picture.IsBlank() &&
                           opened_.Content.Media == question.Media;
    if (unchanged) {
        picture = opened_.Content.Description.Picture;
    } else if (IsCopiedMedia(kind) && IsStoredMediaFile(media.File)) {
        picture = PictureId(QFileInfo(media.File).completeBaseName().toInt());
    } else {
        // A web page or a launched file stays where it is; only its number and option file are the question's.
        picture = {};
        // For a web page this starts empty, and the option file added below is all it carries.
        PendingPicture pending =
            IsCopiedMedia(kind) ? PendingFile(media.File, kind == MediaKind::Picture) : PendingPicture();
        if (HasOptionFile(kind))
            pending.Files[u".xml"_qs] = OptionFileBytes(media);
        draft.NewDescriptionPicture = std::move(pending);
    }
}

bool QuestionEditing::WriteMediaOptions(const Question& written, const EditorMedia& media) const {
    const MediaKind kind = ToMediaKind(written.Media);
    // A medium without a number has no path for its options, and some kinds have none; both count
    // as success.
    if (written.Description.Picture.IsBlank() || !HasOptionFile(kind))
        return true;
    return WriteOptionFile(media, kind,
                           QDir(course_.Folder()).filePath(written.Description.Picture.Key() + u".xml"_qs));
}

QuestionEditing::Written QuestionEditing::Write(const EditorContent& content, SaveTarget target) {
    WriteDebugLog(u"Creating question: "_qs +
                  (target == SaveTarget::Overwrite ? opened_.Content.Id.Key() : u"(new)"_qs));
    WriteDebugLog(u"Saving question text"_qs);
    WriteDebugLog(u"Saving question media"_qs);
    const QuestionDraft draft = DraftOf(content, target);
    // A pending medium already carries its option file in the draft. Only a medium that kept its
    // number needs its options written separately, further down.
    const bool pendingMedia = draft.NewDescriptionPicture.has_value();
    WriteDebugLog(u"Saving question descript"_qs);
    WriteDebugLog(u"Saving question to database"_qs);
    const QuestionDraft saved =
        WriteQuestion(course_, user_, draft, {.Range = std::optional<IdRange>(course_.UserMadeRange())});
    WriteDebugLog(u"done"_qs);
    // Reached only when the write went through; an exception leaves the mode and the opened
    // question in place for another try.
    Close();
    Written result{saved.Content.Id};
    // The question is already stored by now, so a failure here becomes a warning beside the id and
    // not an error.
    if (!pendingMedia && !WriteMediaOptions(saved.Content, content.Media))
        result.Warning = u"The question was saved, but the options of its media could not be written."_qs;
    return result;
}

bool IsUsedInSessions(const CourseDatabase& course, QuestionId id) {
    const Table<SessionQuestionRow> places = course.TableOf<SessionQuestionRow>();
    // The table is checked for first; a course without it counts as not using the question.
    return places.Exists() && places.Contains(SessionQuestionRow::ByQuestion, id);
}

bool DeleteUserQuestion(const CourseDatabase& course, QuestionId id) {
    // Read before anything is deleted, because the question's own row is needed to find its group.
    const DescriptionId group = course.Bank().GroupOf(id);
    TableBatch questions = course.Questions().BeginBatch();
    TableBatch types = course.QuestionTypes().BeginBatch();
    TableBatch classifications = course.Classifications().BeginBatch();
    TableBatch descriptions = course.Descriptions().BeginBatch();
    // The number may be given out again, so nothing of the question may stay behind to claim the new one.
    course.Classifications().DeleteAll(ClassificationRow::ByQuestion, id);
    course.QuestionTypes().DeleteAll(QuestionTypeRow::ById, id);
    // The question goes before the members are counted below; otherwise it would still be listed
    // itself and its description would never be found unused.
    const bool found = course.Questions().DeleteAll(QuestionRow::ById, id) > 0;
    // A description of its own would only spend its number; one that the group shares stays with the group.
    if (found && !group.IsBlank() && course.Bank().GroupMembers(group).empty())
        course.Descriptions().DeleteAll(DescriptionRow::ById, group);
    // Descriptions are committed last: a stop between the commits can leave a description that no
    // question uses, but not a question whose description is gone.
    classifications.Commit();
    types.Commit();
    questions.Commit();
    descriptions.Commit();
    // Packing waits for the commits and is skipped when no question row was deleted, even if
    // leftover classification or type rows were.
    if (found) {
        course.Classifications().Pack();
        course.Questions().Pack();
    }
    return found;
}
