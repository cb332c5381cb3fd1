/*
 * Builds the package in two stages: CsvPacker writes each chosen course's rows into one shared csv
 * folder, then that folder's files are zipped. Exceptions from the first stage become the returned
 * text, and the zip file is touched only in the second.
 */
#include "backup/export/online_package.h"

#include <QDir>

#include "backup/export/csv_packer.h"
#include "backup/export/service_numbers.h"
#include "common/installation.h"
#include "database/course_database.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/zip_archive.h"
#include "questions/media/course_pictures.h"

// WriteOnlinePackage deletes this whole folder at its start, so nothing that must last may be kept
// in it.
QString OnlinePackageFolder(const Installation& installation) {
    return QDir(installation.TempFolder()).filePath(u"qyltemp/package"_qs);
}

QString WriteOnlinePackage(const Installation& installation, const OnlinePackageRequest& request,
                           const QString& zipPath, QStringList* missingPictures) {
    const QString folder = OnlinePackageFolder(installation);
    const QString csv = QDir(folder).filePath(u"csv"_qs);
    try {
        // Needed before any packing: rows are appended to CSV files and every file in the folder
        // is zipped, so leftovers would end up in the new package.
        DeleteFolderTree(folder);
        CreateFolderPath(csv);
        const CourseDatabase management(installation.BrandFolder(), installation);
        for (const OnlineCourseChoice& choice : request.Courses) {
            const CourseDatabase course(choice.Course.Folder, installation);
            // The packer holds a pointer to this object and references to both databases, so they
            // are declared before it and outlive it.
            const CoursePictures pictures(installation, choice.Course.Folder);
            CsvPacker packer(course, management,
                             {.CsvFolder = csv,
                              .ServiceNumbers = GetServiceCourseNumbers(choice.Course.AreaId, choice.Course.CourseId),
                              .OfficeMode = request.OfficeMode,
                              .OmitQuestionContent = request.OmitQuestionContent,
                              .Pictures = &pictures,
                              .MissingPicture = [&](const QString& key) {
                                  if (missingPictures)
                                      missingPictures->push_back(key);
                              }});
            if (!choice.Exams.isEmpty())
                packer.PackExams(choice.Exams);
            if (!choice.Classes.isEmpty())
                packer.PackClasses(choice.Classes);
            if (!choice.Sessions.isEmpty())
                packer.PackSessions(choice.Sessions);
            if (choice.AllQuestions) {
                QStringList all;
                // Question ids are passed as seven digits with leading zeros: 42 becomes
                // "0000042".
                for (const QuestionHeadRow& question : course.QuestionHeads().Rows())
                    all.push_back(u"%1"_qs.arg(question.Id.Number(), 7, 10, QChar(u'0')));
                packer.PackQuestions(all);
            }
            if (choice.Standards)
                packer.PackStandards();
            course.CloseTables();
        }
    } catch (const std::exception& error) {
        // Returning here skips WriteZip, which is why an earlier zip file survives a failed
        // packing.
        return MessageOf(error);
    }
    const ZipResult zipped = WriteZip(zipPath, BareZipEntries(ListFiles(csv)));
    return zipped ? QString() : zipped.Error;
}
