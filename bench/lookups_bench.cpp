// Costs that must grow in step with the work: each is measured at two sizes, and its growth is the cost of one unit of
// work at the larger size over that at the smaller, 1 where it grows in step.
//   - print_pictures: a print command that shows every picture of a course folder of that many, each found among the
//     folder's names and decoded once;
//   - settings: every setting of a settings file of that many asked once, as the programs ask theirs one by one.

#include <QApplication>
#include <QTemporaryDir>

#include "common/installation.h"
#include "database/blank_database.h"
#include "database/open_course.h"
#include "measure.h"
#include "platform/images/pictures.h"
#include "platform/system/files.h"
#include "printing/print_job.h"

namespace {

const int kFewer = Sized(100, 10);
const int kMore = Sized(1'000, 100);

QString Number(int index) {
    return QString::number(20'000 + index).rightJustified(7, u'0');
}

/// A course whose folder holds `count` pictures, and the time to print each once.
double PrintEveryPicture(const Installation& installation, const QString& root, int count) {
    const CourseRecord record{.Folder = CreateFolderPath(root + u"/course"_qs + QString::number(count))};
    CreateMissingTables(record.Folder, TableLocation::CourseFolder, installation);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QByteArray bytes = PictureToBytes(picture, u"gif"_qs);
    for (int index = 0; index < count; ++index)
        WriteFileBytes(record.Folder + u'/' + Number(index) + u".GIF"_qs, bytes);
    const OpenCourse course(installation, record);
    return MedianMilliseconds(5, [&] {
        const PrintPictureSource pictures = CachedPrintPictures(course);
        for (int index = 0; index < count; ++index) {
            if (pictures(Number(index)).isNull())
                throw std::runtime_error("a picture was not found");
        }
    });
}

/// A settings file of `count` keys, each asked once.
double AskEverySetting(const Installation& installation, int count) {
    QString text = u"[Bench]\r\n"_qs;
    for (int index = 0; index < count; ++index)
        text += u"Key%1=Value %1\r\n"_qs.arg(index);
    WriteTextFile(installation.SettingsFile(), text);
    return MedianMilliseconds(5, [&] {
        for (int index = 0; index < count; ++index) {
            if (installation.Setting(u"Bench"_qs, u"Key%1"_qs.arg(index)).isEmpty())
                throw std::runtime_error("a setting was not found");
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    const QTemporaryDir root;
    const Installation installation(root.path(), root.filePath(u"temp"_qs));

    const double fewerPictures = PrintEveryPicture(installation, root.path(), kFewer);
    const double morePictures = PrintEveryPicture(installation, root.path(), kMore);
    Report("print_pictures_100", fewerPictures, "ms");
    Report("print_pictures_1000", morePictures, "ms");
    ReportGrowth("print_pictures", fewerPictures, kFewer, morePictures, kMore);

    const double fewerSettings = AskEverySetting(installation, kFewer);
    const double moreSettings = AskEverySetting(installation, kMore);
    Report("settings_100", fewerSettings, "ms");
    Report("settings_1000", moreSettings, "ms");
    ReportGrowth("settings", fewerSettings, kFewer, moreSettings, kMore);
}
