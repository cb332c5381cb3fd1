#pragma once

#include <QString>

#include "database/question_codes.h"

// The small option files that lie beside a question's media and say how it behaves. Each is a few lines of tagged
// text, one element a line, with nothing escaped; the game's question editor writes them.

/// What a media control shows: the question kinds, and an icon picture that only hosts ask for.
enum class MediaKind {
    None = 0,
    WebPage = 1,
    Movie = 2,
    Sound = 3,
    Animation = 4,
    Picture = 5,
    LaunchFile = 6,
    Icon = 7
};

constexpr MediaKind ToMediaKind(MediaType type) {
    return static_cast<MediaKind>(static_cast<int>(type));
}

/// The program that opens a launched file (empty: the desktop's choice) and the file. A file that begins with "&"
/// lies in the course folder.
struct MediaFileOptions {
    QString OpenApp{};
    QString Filename{};

    bool operator==(const MediaFileOptions&) const = default;
};

struct MediaPlayOptions {
    bool Autoplay = false;
    bool Loop = false;

    bool operator==(const MediaPlayOptions&) const = default;
};

/// The option file beside a media file: its path with the last extension replaced by "xml".
[[nodiscard]] QString MediaOptionFile(const QString& mediaPath);

// Readers change what they are given only when the option file exists; a missing element reads as empty or false,
// and a flag is true only when written exactly "True". Writers replace the file and return false when they cannot.

void ReadMovieOptions(bool& autoPlay, const QString& mediaPath);
void ReadFileOptions(MediaFileOptions& options, const QString& mediaPath);
void ReadWebOptions(QString& address, const QString& mediaPath);
void ReadPlayerOptions(MediaPlayOptions& options, const QString& mediaPath);

bool WriteMovieOptions(bool autoPlay, const QString& mediaPath);
bool WriteFileOptions(const MediaFileOptions& options, const QString& mediaPath);
bool WriteWebOptions(const QString& address, const QString& mediaPath);
bool WritePlayerOptions(const MediaPlayOptions& options, const QString& mediaPath);

/// A launch file's "&" form made a path in the course folder; any other text as it stands.
[[nodiscard]] QString ExpandCourseFolder(const QString& filename, const QString& courseFolder);

/// The first of `base` + "." + each extension that exists, or an empty text.
[[nodiscard]] QString FindFileWithExtension(const QString& base, const QStringList& extensions);

/// The course folder's files of a question's media, named by `key` and any extension, and the launch files that their
/// option files name (the "&" form expanded), where those exist.
[[nodiscard]] QStringList QuestionMediaFiles(const QString& courseFolder, const QString& key);

/// How long a media holds the screen in a timed game, in seconds: none for movies and sounds, which end by
/// themselves. `speed` must not be 0.
[[nodiscard]] int MediaDuration(MediaKind kind, int speed);

/// The request of an external call into an animation, with its comma-separated arguments as numbers or texts.
[[nodiscard]] QString AnimationCallRequest(const QString& name, const QString& arguments);
