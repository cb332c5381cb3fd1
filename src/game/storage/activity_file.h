#pragma once

#include <QString>

#include "game/storage/activity_text.h"

class QuestionBank;
class StringCipher;

// Activity files: `.qvla` (an activity), `.qvll` (a sequence saved from the chooser) and the autosave `AUTOSAVE.QVLS`
// in the state folder. Line 1 is "#ZORVANE" and every further line is enciphered; plain text is read as well, so is
// a file that Hennsvik wrote back as one line. An enciphered file ends in a seal (common/text_lines.h), so that one cut
// short or changed is refused; a plain one, or one written before seals, is taken only when its activity closes.

inline constexpr auto kActivityExtension = u".qvla";
inline constexpr auto kSequenceExtension = u".qvll";
inline constexpr auto kPackageExtension = u".qvlp";
inline constexpr auto kAutosaveName = u"AUTOSAVE.QVLS";

enum class FileFailure { None, CannotWrite, CannotRead, NotAnActivity, UnknownKind, Damaged, DoesNotFit };

/// Writes the activity to `path` safely (a temporary file, synced, renamed). `enciphered` false writes plain text.
[[nodiscard]] FileFailure SaveActivityFile(const GameState& game, const QString& path, const StringCipher& cipher,
                                           bool enciphered = true);

struct LoadedActivity {
    std::optional<GameState> Game;
    FileFailure Failure = FileFailure::None;
    QString Detail;  ///< With DoesNotFit, what does not fit; with Damaged, how the file is damaged.
};

/// Reads an activity file of any of the three forms. A file cut short, or whose seal disagrees with it, is Damaged.
[[nodiscard]] LoadedActivity LoadActivityFile(const QString& path, const StringCipher& cipher);
/// Reads plain activity text, as the body of a file or a saved activity's row holds it; a failure is worded as for a
/// file.
[[nodiscard]] LoadedActivity ReadActivity(const QString& text);

/// The questions of the game's own course that `bank` does not hold, in the teacher's words; empty when it holds them
/// all. Questions of other courses and places whose problem was not kept are not looked for.
[[nodiscard]] QString MissingFromCourse(const GameState& game, const QuestionBank& bank);

/// The teacher's words for a failure, naming the file, and with `detail` what did not fit or how it is damaged.
[[nodiscard]] QString DescribeFailure(FileFailure failure, const QString& path, const QString& detail = {});
[[nodiscard]] inline QString DescribeFailure(const LoadedActivity& loaded, const QString& path) {
    return DescribeFailure(loaded.Failure, path, loaded.Detail);
}
