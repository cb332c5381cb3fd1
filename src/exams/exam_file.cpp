/*
 * Turns an exam into the text of an exam file and back again. For writing, the exam is gathered
 * into an ExamFile and formatted as quoted Windows-1252 lines: the print scheme, the questions,
 * then a heading and the answer spaces. For reading, the bytes are decoded, split into fields and
 * told apart by position: header first, questions up to the heading, answer spaces after it.
 * Fields are written plain, but those that carry the cipher's mark are understood when read.
 */
#include "exams/exam_file.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include "common/cipher.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/numbers.h"
#include "platform/system/paths.h"
#include "platform/system/text_encoding.h"

namespace {

constexpr QChar kQuote = u'"';
constexpr QChar kEncipheredMark{250};
constexpr QChar kEndOfFileMark{26};
constexpr QStringView kShortAnswerHeading = u"Short Answer";
constexpr int kHighestId = 9'999'999;
/// Far more than any exam needs; keeps a wrongly chosen film out of memory.
constexpr qint64 kLargestFile = 1'000'000;

bool IsLineBreak(QChar character) {
    return character == u'\r' || character == u'\n';
}

bool EndsField(QChar character) {
    return character == u',' || IsLineBreak(character);
}

/// Only the cipher writes control characters.
bool IsText(const QString& field) {
    return field.startsWith(kEncipheredMark) ||
           std::ranges::none_of(field, [](QChar c) { return c < u' ' && c != u'\t'; });
}

/// Nothing when a quoted field is not closed on its line.
std::optional<QStringList> SplitFields(QStringView text) {
    QStringList fields;
    auto next = text.begin();
    while (true) {
        // Commas are not skipped here, so "1",,"2" gives three fields with an empty one in the
        // middle, while blank lines give none.
        next = std::find_if(next, text.end(), [](QChar c) { return c != u' ' && c != u'\t' && !IsLineBreak(c); });
        if (next == text.end())
            return fields;

        if (*next == kQuote) {
            const auto close =
                std::find_if(next + 1, text.end(), [](QChar c) { return c == kQuote || IsLineBreak(c); });
            if (close == text.end() || *close != kQuote)
                return std::nullopt;
            fields << QStringView(next + 1, close).toString();
            // Whatever stands between the closing quote and the next separator is dropped:
            // "12"abc, gives just 12.
            next = std::find_if(close, text.end(), EndsField);
        } else {
            const auto end = std::find_if(next, text.end(), EndsField);
            fields << QStringView(next, end).trimmed().toString();
            next = end;
        }
        if (next != text.end())
            ++next;
    }
}

QString PlainRecord(const QString& field, const StringCipher& cipher) {
    if (!field.startsWith(kEncipheredMark))
        return field;
    return cipher.Decipher(field.mid(1));
}

// A number outside 1 to kHighestId becomes 0, which ParseExamFile later drops as a blank id.
QuestionId IdIn(QStringView text) {
    const int number = LeadingInteger(text);
    return QuestionId(number > 0 && number <= kHighestId ? number : 0);
}

// A record such as 4711|31 24 gives question 4711 with the answer order 3124. Without a bar the
// order stays empty, which means the default order.
ExamFile::Record ParseQuestion(const QString& record) {
    QString order = record.section(u'|', 1, 1);
    order.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
    return {IdIn(record.section(u'|', 0, 0)), order};
}

// The record -812*5 gives question 812 five lines without making it short answer; 812 alone makes
// it short answer with the default number of lines. The minus has to be cut off first, because
// IdIn turns a negative number into 0.
ShortAnswerEntry ParseShortAnswer(QStringView record) {
    const bool spaceOnly = record.startsWith(u'-');
    const qsizetype star = record.indexOf(u'*');
    return {.Question = IdIn(record.mid(spaceOnly ? 1 : 0)),
            .IsShortAnswer = !spaceOnly,
            .Lines = star < 0 ? ShortAnswerEntry::kDefaultLines : LeadingInteger(record.mid(star + 1))};
}

/// The format has no way to escape a quotation mark or a line break.
QString Quoted(QString text) {
    return kQuote + text.replace(kQuote, u'\'').simplified() + kQuote;
}

}  // namespace

// Takes the entries in their present order; printed versions do not go into the file. Answer
// spaces are copied whole, even for questions that are not in the exam.
ExamFile ExamFile::Of(const CurrentExam& exam) {
    ExamFile file{.PrintScheme = exam.PrintScheme(), .ShortAnswers = exam.ShortAnswers()};
    for (const SelectedQuestion& entry : exam.Entries())
        file.Questions.push_back({entry.Id, entry.AnswerOrder});
    return file;
}

QByteArray FormatExamFile(const ExamFile& file) {
    const ExamPrintScheme scheme = file.PrintScheme.value_or(ExamPrintScheme());
    // Without a scheme, a header of two empty fields is still written. ParseExamFile takes the
    // first two plain fields for the header, so leaving it out would cost the file its first two
    // questions.
    const bool hasScheme = !scheme.Id.IsBlank() || scheme.IsCurrentOptions();
    QStringList lines{hasScheme ? Quoted(scheme.Id.Key()) + u',' + Quoted(scheme.Name) : uR"("","")"_qs};

    for (const ExamFile::Record& record : file.Questions)
        lines << Quoted(record.Id.Key() + u'|' + record.AnswerOrder);
    if (!file.ShortAnswers.empty())
        lines << Quoted(kShortAnswerHeading.toString());
    for (const ShortAnswerEntry& entry : file.ShortAnswers) {
        // The minus sign is what ParseShortAnswer reads back as answer space only.
        const int number = entry.Question.Number();
        lines << Quoted(u"%1*%2"_qs.arg(entry.IsShortAnswer ? number : -number).arg(entry.Lines));
    }
    return ToWindows1252(lines.join(u"\r\n").append(u"\r\n"));
}

std::optional<ExamFile> ParseExamFile(QByteArrayView bytes, const StringCipher& cipher) {
    QString text = FromWindows1252(bytes);
    // Left in place after the last line break, the mark would form a field of its own, and IsText
    // would reject the whole file for it.
    if (text.endsWith(kEndOfFileMark))
        text.chop(1);
    std::optional<QStringList> fields = SplitFields(text);
    if (!fields || !std::ranges::all_of(*fields, IsText))
        return std::nullopt;

    ExamFile file;
    // A file whose first field is enciphered has no header and starts with its questions. Empty
    // text counts as having a blank header, and then yields no questions.
    if (!fields->value(0).startsWith(kEncipheredMark)) {
        file.PrintScheme = {PrintSchemeId(IdIn(fields->value(0)).Number()), fields->value(1).trimmed()};
        fields = fields->mid(2);
    }

    bool inShortAnswers = false;
    for (const QString& field : *fields) {
        const QString record = PlainRecord(field, cipher);
        if (record == kShortAnswerHeading)
            inShortAnswers = true;
        else if (inShortAnswers)
            file.ShortAnswers.push_back(ParseShortAnswer(record));
        else
            file.Questions.push_back(ParseQuestion(record));
    }
    std::erase_if(file.Questions, [](const ExamFile::Record& record) { return record.Id.IsBlank(); });
    std::erase_if(file.ShortAnswers, [](const ShortAnswerEntry& entry) { return entry.Question.IsBlank(); });
    return file;
}

ExamFile ReadExamFile(const QString& path, const StringCipher& cipher) {
    // The size is checked before anything is read. A file that does not exist has size 0 here, so
    // it is left to ReadFileBytes to report.
    const bool tooLarge = QFileInfo(ResolvePath(path)).size() > kLargestFile;
    const std::optional<ExamFile> file = tooLarge ? std::nullopt : ParseExamFile(ReadFileBytes(path), cipher);
    if (!file)
        throw Failure(u"The file %1 is damaged, or is not an exam file."_qs.arg(path));
    if (file->Questions.empty())
        throw Failure(u"The file %1 holds no exam questions."_qs.arg(path));
    return *file;
}
