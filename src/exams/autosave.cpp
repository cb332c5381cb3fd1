/*
 * Writes the current exam to a temporary file after each change and offers it again when the last
 * run did not end in good order. Two files work together: the exam file holds the entries, and the
 * crash record says that a copy exists, which course it belongs to and which column formats were
 * set. The record stays until Discard removes its section, so finding one at the start means that
 * Discard did not follow the last write.
 */
#include "exams/autosave.h"

#include "common/debug_log.h"
#include "common/installation.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/ini_file.h"

namespace {

const QString kExamFileName = u"AutoSave.qyl"_qs;
const QString kRecordFileName = u"crash.ini"_qs;
const QString kSection = u"Close"_qs;
const QString kCrashKey = u"Crash"_qs;
const QString kAreaKey = u"LastArea"_qs;
const QString kCourseKey = u"LastDatabase"_qs;

/// An exam file has no place for column formats, so they go into the crash record.
const std::map<ColumnFormat, QString> kColumnKeys{{ColumnFormat::OneColumn, u"OneColumn"_qs},
                                                  {ColumnFormat::TwoColumns, u"TwoColumns"_qs}};

QString IdsWithFormat(const CurrentExam& exam, ColumnFormat wanted) {
    QStringList ids;
    for (const auto& [id, format] : exam.ColumnFormats()) {
        if (format == wanted)
            ids << id.Key();
    }
    return ids.join(u',');
}

/// Saves the crash record only when `change` has made it different.
void ChangeRecord(const Installation& installation, const std::function<void(IniFile&)>& change) {
    const QString path = installation.TempFile(kRecordFileName);
    IniFile record = IniFile::Load(path);
    const QString before = record.Text();
    change(record);
    if (record.Text() != before)
        record.Save(path);
}

// Stops only a Failure; other exceptions pass through. Work that fails midway keeps what it had
// done by then.
void Quietly(const std::function<void()>& work) {
    try {
        work();
    } catch (const Failure& failure) {
        WriteDebugLog(u"Autosave: "_qs + MessageOf(failure));
    }
}

}  // namespace

// The old copy is read before changes are followed, because the first Write replaces the same
// files. If reading fails, nothing is offered.
ExamAutosave::ExamAutosave(const ExamContext& context) : context_(context) {
    Quietly([this] { crashed_ = FindCrashedExam(); });
    connect(&context.Exam, &CurrentExam::Changed, this, &ExamAutosave::Follow);
}

// Call it only while HasCrashedExam is true, since value() throws on an empty optional. The copy
// is taken out, so it can be restored once.
ImportReport ExamAutosave::RestoreCrashedExam() {
    const CrashedExam crashed = std::exchange(crashed_, std::nullopt).value();
    CurrentExam& exam = context_.Exam;
    // Holds back Changed until the end. Otherwise Follow could write a half restored exam over the
    // copy.
    const CurrentExam::Batch batch(exam);
    exam.Clear();
    const ImportReport report = ImportExamFile(context_, crashed.File, [](QuestionId) { return true; });

    // The import completes groups of which the teacher may have kept only a part.
    for (const QuestionId id : exam.QuestionIds()) {
        if (std::ranges::find(crashed.File.Questions, id, &ExamFile::Record::Id) == crashed.File.Questions.end())
            exam.Remove(id);
    }
    for (const auto& [id, format] : crashed.Columns)
        exam.SetColumnFormat(id, format);
    return report;
}

// Removes only the section of the record; without its crash key, FindCrashedExam ignores the exam
// file that stays behind.
void ExamAutosave::Discard() {
    crashed_.reset();
    Quietly([this] { ChangeRecord(context_.Home(), [](IniFile& record) { record.RemoveSection(kSection); }); });
}

std::optional<ExamAutosave::CrashedExam> ExamAutosave::FindCrashedExam() const {
    const Installation& home = context_.Home();
    const CourseRecord& course = context_.Course.Record();
    const IniFile record = IniFile::Load(home.TempFile(kRecordFileName));
    // A missing area or course reads as -1. The exam file is opened only after all three values
    // match.
    if (record.GetInteger(kSection, kCrashKey) != 1 || record.GetInteger(kSection, kAreaKey, -1) != course.AreaId ||
        record.GetInteger(kSection, kCourseKey, -1) != course.CourseId)
        return std::nullopt;

    CrashedExam crashed{ReadExamFile(home.TempFile(kExamFileName), home.Cipher()), {}};
    for (const auto& [format, key] : kColumnKeys) {
        for (const QString& id : record.GetString(kSection, key).split(u',', Qt::SkipEmptyParts))
            crashed.Columns[QuestionId::FromText(id)] = format;
    }
    return crashed;
}

// An empty or unchanged exam is not written, so the last copy stays as it was.
void ExamAutosave::Follow() {
    if (context_.Exam.IsChanged() && !context_.Exam.IsEmpty())
        Quietly([this] { Write(); });
}

void ExamAutosave::Write() {
    const CourseRecord& course = context_.Course.Record();
    // The exam goes first: if this throws, the record is not touched and a first write announces
    // no copy.
    WriteFileBytes(context_.Home().TempFile(kExamFileName), FormatExamFile(ExamFile::Of(context_.Exam)));
    ChangeRecord(context_.Home(), [&](IniFile& record) {
        record.SetInteger(kSection, kCrashKey, 1);
        record.SetInteger(kSection, kAreaKey, course.AreaId);
        record.SetInteger(kSection, kCourseKey, course.CourseId);
        // Formats without questions are written as empty lists, which clears ids left from an
        // earlier write.
        for (const auto& [format, key] : kColumnKeys)
            record.SetString(kSection, key, IdsWithFormat(context_.Exam, format));
    });
}
