/*
 * Writes chosen records of a course to CSV files in one folder, each named with the service
 * numbers in front, and copies the pictures of the questions beside them. The Pack methods gather
 * ids by following the rows of one table into the next and hand them to WriteRecords or
 * WriteRecordNumbers, which both end in Append. Append adds to a file that is already there, so
 * several Pack calls fill the same set of files. PackExams and PackSessions pass their questions
 * on to PackQuestions, which also finds the pictures.
 */
#include "backup/export/csv_packer.h"

#include <QDir>
#include <QFileInfo>

#include "common/cipher.h"
#include "database/course_database.h"
#include "platform/dbf/table.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/text_encoding.h"
#include "questions/media/course_pictures.h"

namespace {

// Questions and pictures with lower numbers go into the package only in office mode: 19999 is left
// out otherwise, 20000 is packed.
constexpr int kFirstUserMadeId = 20000;

std::string Bytes(const QString& text) {
    return ToWindows1252(text).toStdString();
}

QString Text(std::string_view bytes) {
    return FromWindows1252(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

// Leaves no comma, quote or CR LF pair in a value, so that values can be joined by commas without
// quoting: "a,b" becomes "a%COMMA%b". None of the replacements contains what a later step looks
// for.
QString Escaped(QString value) {
    return value.replace(u","_qs, u"%COMMA%"_qs).replace(u"\r\n"_qs, u"%LB%"_qs).replace(u"\""_qs, u"%QT%"_qs);
}

QString HeaderLine(const dbf::Table& table) {
    QStringList names;
    for (const dbf::FieldDefinition& field : table.Fields())
        names.push_back(QString::fromStdString(field.Name));
    return names.join(u',');
}

// Makes "20017" into "0020017", the form of the keys in the question table. Text that is no number
// becomes "0000000".
QString Key7(const QString& id) {
    return u"%1"_qs.arg(id.trimmed().toLongLong(), 7, 10, QChar(u'0'));
}

}  // namespace

QString FieldToCsvValue(const dbf::Table& table, const dbf::Row& row, int field, const StringCipher& cipher) {
    const dbf::FieldDefinition& definition = table.Fields()[size_t(field)];
    // The column stays, with an empty value, so that the line still fits its header.
    if (QString::fromStdString(definition.Name).compare(u"password"_qs, Qt::CaseInsensitive) == 0)
        return {};
    QString value;
    switch (definition.Type) {
        case dbf::FieldType::Memo: value = cipher.Decipher(Text(row.Text(field))); break;
        case dbf::FieldType::Numeric:
        case dbf::FieldType::Integer: value = QString::number(static_cast<qint32>(row.Integer(field))); break;
        default: {
            const std::string_view raw = row.Raw(field);
            // A blank field of another type, such as a date, gives an empty value without going
            // through the cipher; a blank character field is still deciphered, padding included.
            value = raw.find_first_not_of(' ') == std::string_view::npos && definition.Type != dbf::FieldType::Character
                        ? QString()
                        : cipher.Decipher(Text(raw));
        }
    }
    return Escaped(value);
}

QString RecordToCsvLine(const dbf::Table& table, const dbf::Row& row, const StringCipher& cipher) {
    QStringList values;
    for (int field = 0; field < int(table.Fields().size()); ++field)
        values.push_back(FieldToCsvValue(table, row, field, cipher));
    return values.join(u',');
}

void CollectImageRefs(const QString& text, QStringList& references) {
    const QString open = u"<image-"_qs;
    const QString close = u"</image-"_qs;
    for (qsizetype at = text.indexOf(open); at >= 0;) {
        // Nine is the length of "<image-" and two more characters. In "<image-1>0020017</image-1>"
        // the opening is at 0, the text starts at 9 and ends at 16, and "0020017" is added.
        const qsizetype start = at + 9;
        const qsizetype end = text.indexOf(close, start);
        if (end < 0)
            break;
        references.push_back(text.mid(start, end - start));
        at = text.indexOf(open, end + close.size());
    }
}

CsvPacker::CsvPacker(const CourseDatabase& course, const CourseDatabase& management, PackerSettings settings)
    : course_(course), management_(management), settings_(std::move(settings)) {
    // `settings` has been moved from by now, so the folder must be taken from settings_.
    CreateFolderPath(settings_.CsvFolder);
}

QString CsvPacker::FilePath(const QString& suffix) const {
    return QDir(settings_.CsvFolder).filePath(settings_.ServiceNumbers + u"_"_qs + suffix);
}

void CsvPacker::Append(const QString& suffix, dbf::Table& table, const std::vector<int>& numbers) {
    const QString path = FilePath(suffix);
    // The header goes in only as a file is begun; later calls keep the text that is there. A call
    // without records still leaves a file.
    QString text = QFileInfo::exists(ResolvePath(path)) ? ReadTextFile(path) : HeaderLine(table);
    if (text.endsWith(u"\r\n"_qs) && QFileInfo::exists(ResolvePath(path)))
        text.chop(2);
    if (QFileInfo::exists(ResolvePath(path)))
        text += u"\r\n"_qs;
    const StringCipher& cipher = course_.Options().Cipher;
    for (const int number : numbers) {
        // Record numbers start at 1. Deleted records are not tested for here, so a caller that
        // walks a table, as PackStandards does, has to leave them out.
        if (number < 1 || number > table.RecordCount())
            continue;
        text += u"\r\n"_qs + RecordToCsvLine(table, table.Read(number), cipher);
    }
    WriteTextFile(path, text + u"\r\n"_qs);
}

void CsvPacker::WriteRecords(const QString& suffix, dbf::Table& table, const char* tag, const QStringList& ids) {
    std::vector<int> numbers;
    for (const QString& id : ids) {
        if (id.trimmed().isEmpty())
            continue;
        // Ids go to the index as they are, padding included, so they must have the form that the
        // table stores. One that is not found is left out, and one listed twice is written twice.
        if (const std::optional<dbf::Record> row = table.Find(tag, Bytes(id)))
            numbers.push_back(row->Number());
    }
    Append(suffix, table, numbers);
}

void CsvPacker::WriteRecordNumbers(const QString& suffix, dbf::Table& table, const std::vector<int>& numbers) {
    Append(suffix, table, numbers);
}

bool CsvPacker::IsPackedQuestion(const QString& id) const {
    // PackQuestions looks up its row by this same key and uses it without a test, relying on this
    // answer.
    if (!course_.OpenTable(u"quests"_qs).Find("QUEST_ID", Bytes(Key7(id))))
        return false;
    return settings_.OfficeMode || id.trimmed().toLongLong() >= kFirstUserMadeId;
}

void CsvPacker::PackExams(const QStringList& examIds) {
    dbf::Table& examQuestions = course_.OpenTable(u"examques"_qs);
    QStringList rows;
    QStringList questions;
    for (const QString& exam : examIds) {
        for (const dbf::Cursor& row : examQuestions.Matching("EXAM_ID", Bytes(exam))) {
            // Every row of the exam is kept, also where its question is not packed.
            rows.push_back(Text(row.Raw("exam_q_id")));
            const QString question = Text(row.Raw("quest_id"));
            if (IsPackedQuestion(question))
                questions.push_back(question);
        }
    }
    PackQuestions(questions);
    WriteRecords(u"exams.csv"_qs, course_.OpenTable(u"exams"_qs), "EXAM_ID", examIds);
    WriteRecords(u"examques.csv"_qs, examQuestions, "EXAM_Q_ID", rows);
}

void CsvPacker::PackClasses(const QStringList& classIds) {
    dbf::Table& classes = course_.OpenTable(u"classes"_qs);
    WriteRecords(u"classes.csv"_qs, classes, "CLASS_ID", classIds);
    dbf::Table& students = course_.OpenTable(u"students"_qs);
    QStringList owners;
    QStringList members;
    for (const QString& id : classIds) {
        const std::optional<dbf::Record> row = classes.Find("CLASS_ID", Bytes(id));
        if (!row)
            continue;
        const QString owner = Text(row->Text("user_id")).trimmed();
        // A teacher of several of the classes is written once in this call.
        if (!owners.contains(owner))
            owners.push_back(owner);
        for (const dbf::Cursor& student : students.Matching("CLASS_ID", Bytes(id)))
            members.push_back(Text(student.Raw("student_id")));
    }
    WriteRecords(u"students.csv"_qs, students, "STUDENT_ID", members);
    // Teachers are in the management tables, not in the course's; FieldToCsvValue empties their
    // passwords.
    WriteRecords(u"users.csv"_qs, management_.OpenTable(u"users"_qs), "USER_ID", owners);
}

void CsvPacker::PackSessions(const QStringList& sessionIds) {
    WriteRecords(u"sessions.csv"_qs, course_.OpenTable(u"sessions"_qs), "SESSION_ID", sessionIds);
    dbf::Table& sessionQuestions = course_.OpenTable(u"sesquests"_qs);
    dbf::Table& results = course_.OpenTable(u"sesresults"_qs);
    QStringList questions;
    for (const QString& session : sessionIds) {
        QStringList rows;
        std::vector<int> resultRows;
        for (const dbf::Cursor& row : sessionQuestions.Matching("SESSION_ID", Bytes(session))) {
            const QString id = Text(row.Raw("sesques_id"));
            rows.push_back(id);
            questions.push_back(Text(row.Raw("quest_id")));
            // Results refer to the session's question and not to the session, so they are found
            // through the id of this row. Their record numbers are kept because one such id can
            // have several results.
            for (const dbf::Cursor& result : results.Matching("SESQUES_ID", Bytes(id)))
                resultRows.push_back(result.Number());
        }
        WriteRecords(u"sesquests.csv"_qs, sessionQuestions, "SESQUES_ID", rows);
        WriteRecordNumbers(u"sesresults.csv"_qs, results, resultRows);
    }
    QStringList packed;
    for (const QString& question : questions) {
        if (IsPackedQuestion(question))
            packed.push_back(question);
    }
    PackQuestions(packed);
}

void CsvPacker::PackQuestions(const QStringList& questionIds) {
    dbf::Table& quests = course_.OpenTable(u"quests"_qs);
    dbf::Table& descriptions = course_.OpenTable(u"descript"_qs);
    dbf::Table& classifications = course_.OpenTable(u"stanques"_qs);
    const StringCipher& cipher = course_.Options().Cipher;
    QStringList questions;
    QStringList passages;
    QStringList pictures;
    std::vector<int> filed;
    // When the content is omitted the lists stay empty: the question files are still written but
    // get no records, no pictures are copied, and the standards are written all the same.
    if (!settings_.OmitQuestionContent) {
        for (const QString& id : questionIds) {
            if (!IsPackedQuestion(id))
                continue;
            const std::optional<dbf::Record> row = quests.Find("QUEST_ID", Bytes(Key7(id)));
            // The id as the table holds it takes the place of the caller's, so that the later
            // lookups by QUEST_ID match.
            questions.push_back(Text(row->Raw("quest_id")));
            const QString passage = Text(row->Raw("descriptid"));
            passages.push_back(passage);
            CollectImageRefs(cipher.Decipher(Text(row->Text("question"))), pictures);
            for (int k = 1; k <= 5; ++k) {
                const std::string picture = "answer" + std::to_string(k) + "pct";
                const std::string answer = "answer" + std::to_string(k);
                // A column that the table lacks is passed over, and a picture number of 0 counts
                // as no picture.
                if (quests.FindField(picture) && row->Integer(picture) > 0)
                    pictures.push_back(QString::number(row->Integer(picture)));
                if (quests.FindField(answer))
                    CollectImageRefs(cipher.Decipher(Text(row->Text(answer))), pictures);
            }
            // A question without a passage has a blank id, and a passage record that happens to
            // match a blank key must not add its pictures.
            if (const std::optional<dbf::Record> text = descriptions.Find("DESCRIPTID", Bytes(passage));
                text && !passage.trimmed().isEmpty()) {
                if (descriptions.FindField("image_id") && text->Integer("image_id") > 0)
                    pictures.push_back(QString::number(text->Integer("image_id")));
                CollectImageRefs(cipher.Decipher(Text(text->Text("descript"))), pictures);
            }
            // This index takes the number itself, not the seven-digit text: "0020001" is looked up
            // as 20001.
            for (const dbf::Cursor& classified : classifications.Matching("QUEST_ID", dbf::Key(id.trimmed().toInt())))
                filed.push_back(classified.Number());
        }
    }
    WriteRecords(u"quests.csv"_qs, quests, "QUEST_ID", questions);
    WriteRecords(u"questype.csv"_qs, course_.OpenTable(u"questype"_qs), "QUEST_ID", questions);
    WriteRecords(u"descript.csv"_qs, descriptions, "DESCRIPTID", passages);
    WriteRecordNumbers(u"stanques.csv"_qs, classifications, filed);
    WriteStandardsCsv();
    CopyPictures(pictures);
}

void CsvPacker::CopyPictures(const QStringList& references) {
    for (const QString& reference : references) {
        bool isNumber = false;
        const qint64 id = reference.trimmed().toLongLong(&isNumber);
        if (!isNumber || (!settings_.OfficeMode && id < kFirstUserMadeId))
            continue;
        const QString key = Key7(reference);
        const QStringList loose = ListFiles(course_.Folder(), {key + u".*"_qs});
        QStringList sources = loose;
        // FindImageFile is asked only when the course's folder has no such file, and adds one file
        // at most.
        if (sources.isEmpty() && settings_.Pictures) {
            if (const std::optional<PictureFile> found = settings_.Pictures->FindImageFile(key))
                sources.push_back(found->Path);
        }
        if (sources.isEmpty() && settings_.MissingPicture)
            settings_.MissingPicture(key);
        for (const QString& source : sources) {
            try {
                // The copy gets the same prefix as the CSV files and replaces one of its name, so
                // a picture that is referred to twice still lies there once.
                CopyFileReplacing(source, FilePath(QFileInfo(source).fileName()));
            } catch (const std::exception&) {
                // A picture that cannot be copied leaves the package without it, as the service allows.
            }
        }
    }
}

void CsvPacker::PackStandards() {
    WriteStandardsCsv();
    dbf::Table& classifications = course_.OpenTable(u"stanques"_qs);
    std::vector<int> all;
    // RecordCount includes deleted records, so each number up to and including the last is tested.
    for (int number = 1; number <= classifications.RecordCount(); ++number) {
        if (!classifications.Read(number).IsDeleted())
            all.push_back(number);
    }
    WriteRecordNumbers(u"stanques.csv"_qs, classifications, all);
}

// Writes the file anew and does not append, so that PackQuestions and PackStandards can both call
// it and the standards are there once.
void CsvPacker::WriteStandardsCsv() {
    QString text = u"tree_id,node_id,parent_id,order,descript"_qs;
    for (const StandardRow& row : course_.Standards().Rows()) {
        // The full text wins where there is one for the key; otherwise the row's own text is used.
        const std::optional<FullStandardRow> full = course_.FullStandards().Find(FullStandardRow::ByKey, row.Key);
        const QString description = (full ? full->Text : row.Text).trimmed();
        // The description is filled in last: each arg replaces the lowest placeholder in the whole
        // text so far, so a "%1" in a description filled in earlier would be replaced as well.
        text += u"\r\n%1,%2,%3,%4,%5"_qs.arg(row.Key.Tree)
                    .arg(row.Key.Node)
                    .arg(row.Parent)
                    .arg(row.Order)
                    .arg(Escaped(description));
    }
    WriteTextFile(FilePath(u"standards.csv"_qs), text + u"\r\n"_qs);
}
