/*
 * Reads and writes the option files beside media, and derives what hangs on them: launch targets,
 * a question's list of files, screen times and animation requests. The readers share
 * ReadOptionText, which turns a missing or unreadable file into no value, so the caller's
 * variables keep what they held. The writers share WriteOptionLines, which turns a Failure into
 * false. Nothing is kept between calls, so each read goes to the disk again.
 */
#include "questions/media/media_options.h"

#include <QFileInfo>

#include <cmath>

#include "common/tag_xml.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

/// The option file's text, lines joined with nothing between them; nothing when there is no readable file.
std::optional<QString> ReadOptionText(const QString& mediaPath) {
    const QString file = ResolvePath(MediaOptionFile(mediaPath));
    if (!QFileInfo(file).isFile()) {
        return std::nullopt;
    }
    try {
        QString text = ReadTextFile(file);
        text.remove(u'\r');
        text.remove(u'\n');
        return text;
    } catch (const Failure&) {
        return std::nullopt;
    }
}

bool WriteOptionLines(const QString& mediaPath, const QString& lines) {
    try {
        WriteTextFile(ResolvePath(MediaOptionFile(mediaPath)), lines);
        return true;
    } catch (const Failure&) {
        return false;
    }
}

bool IsTrue(const QString& text, const QString& tag) {
    return GetXmlValue(text, tag) == u"True";
}

}  // namespace

QString MediaOptionFile(const QString& mediaPath) {
    // An ".xml" path gives itself, so callers may pass either the media file or its option file.
    // "7.a.mp3" gives "7.a.xml".
    const qsizetype dot = mediaPath.lastIndexOf(u'.');
    return (dot < 0 ? QString() : mediaPath.left(dot + 1)) + u"xml"_qs;
}

void ReadMovieOptions(bool& autoPlay, const QString& mediaPath) {
    if (const auto text = ReadOptionText(mediaPath)) {
        // The element is spelled AutoPlay for movies but Autoplay in the player options, and must
        // match the writer's spelling.
        autoPlay = IsTrue(*text, u"AutoPlay"_qs);
    }
}

void ReadFileOptions(MediaFileOptions& options, const QString& mediaPath) {
    if (const auto text = ReadOptionText(mediaPath)) {
        options.OpenApp = GetXmlValue(*text, u"OpenApp"_qs);
        options.Filename = GetXmlValue(*text, u"Filename"_qs);
    }
}

void ReadWebOptions(QString& address, const QString& mediaPath) {
    if (const auto text = ReadOptionText(mediaPath)) {
        address = GetXmlValue(*text, u"URL"_qs);
    }
}

void ReadPlayerOptions(MediaPlayOptions& options, const QString& mediaPath) {
    if (const auto text = ReadOptionText(mediaPath)) {
        options.Autoplay = IsTrue(*text, u"Autoplay"_qs);
        options.Loop = IsTrue(*text, u"Loop"_qs);
    }
}

bool WriteMovieOptions(bool autoPlay, const QString& mediaPath) {
    return WriteOptionLines(mediaPath, MakeXmlLine(u"AutoPlay"_qs, autoPlay));
}

bool WriteFileOptions(const MediaFileOptions& options, const QString& mediaPath) {
    // Both elements go out together because the file is replaced whole: one left out would read
    // back as empty.
    return WriteOptionLines(
        mediaPath, MakeXmlLine(u"OpenApp"_qs, options.OpenApp) + MakeXmlLine(u"Filename"_qs, options.Filename));
}

bool WriteWebOptions(const QString& address, const QString& mediaPath) {
    return WriteOptionLines(mediaPath, MakeXmlLine(u"URL"_qs, address));
}

bool WritePlayerOptions(const MediaPlayOptions& options, const QString& mediaPath) {
    return WriteOptionLines(mediaPath,
                            MakeXmlLine(u"Autoplay"_qs, options.Autoplay) + MakeXmlLine(u"Loop"_qs, options.Loop));
}

QString ExpandCourseFolder(const QString& filename, const QString& courseFolder) {
    if (!filename.startsWith(u'&')) {
        return filename;
    }
    // Only the "&" is dropped and nothing is put between the parts, so one of them must bring the
    // separator: "&/a.doc" in "C:/course" gives "C:/course/a.doc".
    return ResolvePath(courseFolder + filename.mid(1));
}

QString FindFileWithExtension(const QString& base, const QStringList& extensions) {
    for (const QString& extension : extensions) {
        const QString path = ResolvePath(base + u'.' + extension);
        if (QFileInfo(path).isFile()) {
            return path;
        }
    }
    return {};
}

QStringList QuestionMediaFiles(const QString& courseFolder, const QString& key) {
    QStringList files;
    for (const QString& file : ListFiles(courseFolder, {key + u".*"_qs})) {
        if (QFileInfo(file).suffix() == u"xml") {
            MediaFileOptions launch;
            ReadFileOptions(launch, file);
            const QString target = ExpandCourseFolder(launch.Filename, courseFolder);
            // A target may match the key's own pattern and so turn up in the listing as well; both
            // additions check for duplicates.
            if (!target.isEmpty() && QFileInfo(target).isFile() && !files.contains(target)) {
                files << target;
            }
        }
        if (!files.contains(file)) {
            files << file;
        }
    }
    return files;
}

int MediaDuration(MediaKind kind, int speed) {
    if (kind == MediaKind::None || kind == MediaKind::Movie || kind == MediaKind::Sound) {
        return 0;
    }
    // Tested after the kinds that end by themselves, which may therefore have speed 0.
    if (speed == 0) {
        throw Failure(u"A media's duration was asked for at speed 0."_qs);
    }
    // In the default rounding mode a half goes to the even number: speed 3 gives 26.67 and so 27,
    // speed 32 gives 2.5 and so 2.
    return static_cast<int>(std::nearbyint(80.0 / speed));
}

QString AnimationCallRequest(const QString& name, const QString& arguments) {
    QString request = u"<invoke name=\"%1\" returntype=\"xml\"><arguments>"_qs.arg(EscapeTagText(name));
    for (const QString& part : arguments.split(u',')) {
        // Blank parts are dropped, while the others keep their spaces: "3, abc,," gives the number
        // 3 and the text " abc".
        if (part.trimmed().isEmpty()) {
            continue;
        }
        bool numeric = false;
        part.trimmed().toDouble(&numeric);
        const QString element = numeric ? u"number"_qs : u"string"_qs;
        // Both values go in with one call, so a "%1" within the part's text is not replaced.
        request += u"<%1>%2</%1>"_qs.arg(element, EscapeTagText(part));
    }
    return request + u"</arguments></invoke>"_qs;
}
