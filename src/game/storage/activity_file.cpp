/*
 * Saves an activity as text, plain or enciphered, and reads it back. Saving enciphers the lines,
 * puts the marker in front, converts to Windows-1252 and adds the seal; loading undoes this in
 * reverse, checking the seal first, before ReadActivity parses the text. Failures come back as a
 * FileFailure, which DescribeFailure puts into words. MissingFromCourse stands apart and compares
 * a game with the question bank.
 */
#include "game/storage/activity_file.h"

#include "common/cipher.h"
#include "common/text_lines.h"
#include "database/question_bank.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/text_encoding.h"

namespace {

const QString kMarker = u"#ZORVANE"_qs;

}  // namespace

FileFailure SaveActivityFile(const GameState& game, const QString& path, const StringCipher& cipher, bool enciphered) {
    QString text = WriteActivityText(game);
    if (enciphered) {
        // Each line is enciphered by itself, as the loader deciphers it, and empty lines are
        // dropped on the way. The marker stays readable, since it tells the loader to decipher at
        // all.
        QStringList lines = text.split(u"\r\n"_qs, Qt::SkipEmptyParts);
        for (QString& line : lines)
            line = cipher.Encipher(line);
        text = kMarker + u"\r\n"_qs + lines.join(u"\r\n"_qs) + u"\r\n"_qs;
    }
    try {
        const QByteArray bytes = ToWindows1252(text);
        WriteFileBytes(path, enciphered ? WithSeal(bytes) : bytes);
    } catch (const Failure&) {
        return FileFailure::CannotWrite;
    }
    return FileFailure::None;
}

LoadedActivity LoadActivityFile(const QString& path, const StringCipher& cipher) {
    const std::optional<QByteArray> bytes = TryReadFileBytes(path);
    if (!bytes)
        return {.Failure = FileFailure::CannotRead};
    // A file of ours is read only once it is known whole: its seal is checked before anything else is.
    const SealCheck seal = CheckSeal(*bytes);
    if (seal.Found == SealCheck::State::Broken)
        return {.Failure = FileFailure::Damaged, .Detail = seal.Problem};
    QStringList lines = WithLf(FromWindows1252(seal.Body)).split(u'\n');
    // Without the marker the lines are taken as plain text and go on unchanged.
    if (lines.value(0).trimmed() == kMarker) {
        lines.removeFirst();
        for (QString& line : lines)
            line = cipher.Decipher(line);
    }
    return ReadActivity(lines.join(u"\r\n"_qs));
}

LoadedActivity ReadActivity(const QString& text) {
    ActivityTextResult read = ReadActivityText(text);
    if (!read.Game) {
        switch (read.Error) {
            case ActivityTextError::UnknownKind: return {.Failure = FileFailure::UnknownKind};
            case ActivityTextError::NestedTooDeep:
                return {.Failure = FileFailure::Damaged,
                        .Detail = u"its elements are nested deeper than any activity"_qs};
            case ActivityTextError::CutShort:
                return {.Failure = FileFailure::Damaged, .Detail = u"it ends before its activity does"_qs};
            case ActivityTextError::DoesNotFit: return {.Failure = FileFailure::DoesNotFit, .Detail = read.Misfit};
            case ActivityTextError::NotAnActivity: break;
        }
        return {.Failure = FileFailure::NotAnActivity};
    }
    return {.Game = std::move(read.Game)};
}

QString MissingFromCourse(const GameState& game, const QuestionBank& bank) {
    const int ownCourse = game.Options.AreaAndCourse();
    QStringList missing;
    for (const PlayQuestion* question : game.AllQuestions()) {
        // Course 0 counts as the game's own course, so such a question is looked for.
        if (question->IsBlank() || question->NotKept || (question->Course != 0 && question->Course != ownCourse))
            continue;
        // The key test keeps a question that stands in several places from being counted twice.
        if (!missing.contains(question->Id.Key()) && !bank.Contains(question->Id))
            missing << question->Id.Key();
    }
    if (missing.isEmpty())
        return {};
    constexpr qsizetype kNamed = 5;
    // Seven missing questions give the count 7 but only the first five keys and an ellipsis.
    const QString named = missing.mid(0, kNamed).join(u", "_qs) + (missing.size() > kNamed ? u", …"_qs : QString());
    // The count is filled in before the keys, so a percent sign inside a key is not read as a
    // place to fill.
    return missing.size() == 1 ? u"Question %1 is not in this course."_qs.arg(named)
                               : u"%1 questions are not in this course: %2."_qs.arg(missing.size()).arg(named);
}

QString DescribeFailure(FileFailure failure, const QString& path, const QString& detail) {
    switch (failure) {
        case FileFailure::None: return {};
        case FileFailure::CannotWrite: return u"The activity could not be saved to %1."_qs.arg(path);
        case FileFailure::CannotRead: return u"The activity file %1 could not be read."_qs.arg(path);
        case FileFailure::NotAnActivity: return u"%1 is not an activity file."_qs.arg(path);
        case FileFailure::UnknownKind:
            return u"%1 holds a kind of activity that this version cannot play."_qs.arg(path);
        case FileFailure::Damaged:
            // Both values go into one arg call, so a path that contains "%2" is not mistaken for
            // the place of the detail.
            return u"%1 is damaged: %2, so it was not read."_qs.arg(path,
                                                                    detail.isEmpty() ? u"it is not whole"_qs : detail);
        case FileFailure::DoesNotFit:
            return u"%1 names what its game does not have, so it was not opened. %2"_qs.arg(path, detail).trimmed();
    }
    return {};
}
