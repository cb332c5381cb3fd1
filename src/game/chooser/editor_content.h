#pragma once

#include <array>
#include <optional>

#include "database/question.h"
#include "questions/media/media_options.h"

// What the game's question editor holds while the teacher writes, apart from its widgets, and the rules that turn it
// into a question and back.

/// The editor's three kinds of question, in the order of its type list.
enum class AnswerPanel { Text = 0, Pictures = 1, MediaOnly = 2 };

/// The correct-answer mark that stands for "No Answer"; the stored code of an unscored question.
inline constexpr int kNoAnswerMark = 9;
inline constexpr int kTextAnswerCount = 5;
inline constexpr int kPictureAnswerCount = 4;

/// The text that every answer of a media-only question is stored with.
inline const QString kMediaOnlyAnswer = u"SCREENSHOT/IMPROMPTU QUESTION"_qs;
/// The stored text of a question that only launches a file.
inline const QString kLaunchNotice =
    u"This question will launch an external file when it is displayed. This text will not be shown in the activity."_qs;

/// The medium beside the question and the options of its kind.
struct EditorMedia {
    MediaKind Kind = MediaKind::Picture;
    /// A file, or the address of a web page; empty when there is none.
    QString File{};
    bool MovieAutoPlay = false;
    MediaPlayOptions Sound{};
    MediaFileOptions Launch{};

    bool operator==(const EditorMedia&) const = default;
};

struct PictureAnswer {
    QString File{};
    /// Chosen from a file since the editor was shown.
    bool Changed = false;

    bool operator==(const PictureAnswer&) const = default;
};

/// The editor's boxes. Texts are question markup. Each answer panel keeps its own mark: an answer from 0,
/// kNoAnswerMark, or nothing while none is chosen.
struct EditorContent {
    AnswerPanel Panel = AnswerPanel::Text;
    QString Description{};
    QString Text{};
    std::array<QString, kTextAnswerCount> Answers{};
    std::array<PictureAnswer, kPictureAnswerCount> Pictures{};
    std::optional<int> TextMark{};
    std::optional<int> PictureMark{};
    std::optional<int> MediaMark{};
    EditorMedia Media{};

    /// The mark of the panel shown.
    [[nodiscard]] std::optional<int> Mark() const;

    bool operator==(const EditorContent&) const = default;
};

[[nodiscard]] bool IsBlankMarkup(QStringView markup);

/// The outcome of checking the answers before a save.
struct AnswerCheck {
    /// Answers found; 4 for a media-only question.
    int Count = 0;
    /// For the teacher; empty when the save may go on.
    QString Problem{};
};

/// Moves the answers up over empty boxes, their marks with them, and checks what a save needs: an answer, a medium for
/// a media-only question and a mark. A single text answer becomes the correct one. A stored media-only question may
/// have no picture answers.
[[nodiscard]] AnswerCheck CompactAnswers(EditorContent& content, bool storedAsMediaOnly);

/// The editor's boxes for a stored question. `mediaFile` is the path of its medium, or empty; pictures are given as
/// their files.
[[nodiscard]] EditorContent ContentOfQuestion(const Question& question, const QString& mediaFile,
                                              const std::array<QString, kPictureAnswerCount>& pictureFiles);

/// The stored type of what the editor holds: media only, or multiple choice, which a single answer makes free response.
[[nodiscard]] QuestionType TypeOfContent(const EditorContent& content);
