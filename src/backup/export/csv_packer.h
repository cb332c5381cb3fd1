#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CourseDatabase;
class CoursePictures;
class StringCipher;

namespace dbf {
class Row;
class Table;
}  // namespace dbf

// The CSV files of the online exam service's package. Their names, layout and values are what the service reads:
// one header line of the stored field names, then one line per row, values joined by "," with no quoting, and ",",
// CR LF and '"' written as %COMMA%, %LB% and %QT%. Windows-1252 with CR LF. Appending to a file leaves one empty
// line before the new rows. Passwords are never written: a field named "password" is left empty.

/// One value of a row as the service reads it.
[[nodiscard]] QString FieldToCsvValue(const dbf::Table& table, const dbf::Row& row, int field,
                                      const StringCipher& cipher);
[[nodiscard]] QString RecordToCsvLine(const dbf::Table& table, const dbf::Row& row, const StringCipher& cipher);

/// The picture ids between "<image-x>" and "</image-x>" in a question text, in order.
void CollectImageRefs(const QString& text, QStringList& references);

struct PackerSettings {
    QString CsvFolder;
    QString ServiceNumbers;   ///< The start of every file name, before "_".
    bool OfficeMode = false;  ///< Every question counts, the maker's too; otherwise only those from 20000.
    bool OmitQuestionContent = false;
    /// Where pictures that are not loose in the course folder are sought; none when null.
    const CoursePictures* Pictures = nullptr;
    /// Told of a picture that is named but cannot be found.
    std::function<void(const QString& key)> MissingPicture = {};
};

/// Writes the rows of one course. The classroom tables are the course folder's, the users the brand folder's.
/// Failures throw.
class CsvPacker {
public:
    CsvPacker(const CourseDatabase& course, const CourseDatabase& management, PackerSettings settings);

    void PackExams(const QStringList& examIds);
    void PackClasses(const QStringList& classIds);
    void PackSessions(const QStringList& sessionIds);
    void PackQuestions(const QStringList& questionIds);
    void PackStandards();
    void WriteStandardsCsv();

private:
    [[nodiscard]] QString FilePath(const QString& suffix) const;
    [[nodiscard]] bool IsPackedQuestion(const QString& id) const;
    void WriteRecords(const QString& suffix, dbf::Table& table, const char* tag, const QStringList& ids);
    void WriteRecordNumbers(const QString& suffix, dbf::Table& table, const std::vector<int>& numbers);
    void Append(const QString& suffix, dbf::Table& table, const std::vector<int>& numbers);
    void CopyPictures(const QStringList& references);

    const CourseDatabase& course_;
    const CourseDatabase& management_;
    PackerSettings settings_;
};
