/*
 * Drives a MediaView as a teacher would see it: a test puts small files into a temporary course
 * folder, loads a question that refers to them by number, and then looks at the returned path, the
 * kind, the labels and the drawn pixels. SetPlaces must come before any load, since it tells the
 * view where the files lie. Loading replaces what the previous question left, and ClearMedia ends
 * a launched program and deletes an extracted copy. One test runs the same loading over the sample
 * course.
 */
#include "questions/media/ui/media_view.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "database/question.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "support/modal_script.h"
#include "support/test_installation.h"
#include "support/windows.h"

namespace {

class MediaViewTest : public testing::Test {
protected:
    // The temporary folder serves both as the course folder and as the place of its pictures, so
    // files written by a test are found by number. The size of 480 by 320 also matters to the test
    // that compares scaled pixels.
    MediaViewTest() {
        view_.SetPlaces({.CourseFolder = course_.path(), .Pictures = CoursePictures(PicturePlaces{course_.path()})});
        view_.resize(480, 320);
        ShowWindow(view_);
    }

    QString CourseFile(const QString& name) const { return course_.filePath(name); }

    // The number in Description.Picture names the file for each kind of media, not for pictures
    // alone: 50 with a sound leads to 0000050.wav.
    static Question MediaQuestion(int id, MediaType media, int picture) {
        Question question;
        question.Id = QuestionId(id);
        question.Media = media;
        question.Description.Picture = PictureId(picture);
        return question;
    }

    /// The text of every label that shows, so that a test can see what the teacher reads.
    QString ShownText() const {
        QStringList texts;
        for (const QLabel* label : view_.findChildren<QLabel*>()) {
            // Visibility is asked relative to the view, so a label counts as shown by its own
            // state and that of its parents up to the view, whether or not the window itself is on
            // the screen.
            if (label->isVisibleTo(&view_) && !label->text().isEmpty()) {
                texts << label->text();
            }
        }
        return texts.join(u'\n');
    }

    // Declared before the view because the constructor passes its path on, and because members are
    // destroyed in reverse order: the view goes first, while its files still exist.
    QTemporaryDir course_;
    MediaView view_;
};

TEST_F(MediaViewTest, EachKindLoadsAndShows) {
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    picture.save(CourseFile(u"0000051.png"_qs));
    // The sound, movie and animation files hold a few bytes that no player could use. The test is
    // about finding and showing media, not about playing it.
    WriteFileBytes(CourseFile(u"0000050.wav"_qs), "RIFF");
    WritePlayerOptions({true, true}, CourseFile(u"0000050.wav"_qs));
    WriteFileBytes(CourseFile(u"0000052.mpg"_qs), "movie");
    WriteWebOptions(u"https://example.org/cells"_qs, CourseFile(u"0000053.xml"_qs));
    WriteFileBytes(CourseFile(u"0000054.swf"_qs), "FWS");

    const struct {
        MediaType media;
        int picture;
        MediaKind kind;
        // An empty text is contained in any other, so the picture cases ask nothing of the labels.
        const char* shows;  ///< A part of the text that the teacher reads.
        const char* shot;
    } cases[] = {
        {MediaType::Picture, 51, MediaKind::Picture, "", "media-picture"},
        {MediaType::None, 51, MediaKind::Picture, "", "media-none-as-picture"},
        {MediaType::Sound, 50, MediaKind::Sound, "Sound: 0000050.wav", "media-sound"},
        {MediaType::Movie, 52, MediaKind::Movie, "Movie: 0000052.mpg", "media-movie"},
        {MediaType::WebPage, 53, MediaKind::WebPage, "https://example.org/cells", "media-web-page"},
        {MediaType::Animation, 54, MediaKind::Animation, "cannot be played here", "media-animation"},
    };
    int id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        // Each case takes a new question id, because loading the same question again returns the
        // text True in place of a path, as the end of this test shows.
        const QString path = view_.LoadMediaFromQuestion(MediaQuestion(id++, c.media, c.picture));
        EXPECT_FALSE(path.isEmpty());
        EXPECT_EQ(view_.Kind(), c.kind);
        EXPECT_TRUE(ShownText().contains(QString::fromLatin1(c.shows))) << ShownText().toStdString();
        Screenshot(view_, QString::fromLatin1(c.shot));
    }
    // The animation was loaded last. Its file has three bytes and no dimensions, so 320 by 240
    // cannot have been read from it.
    EXPECT_EQ(view_.MediaSize(), QSize(320, 240));

    view_.LoadMediaFromQuestion(MediaQuestion(10, MediaType::Picture, 51));
    // A picture reports its own pixels, not the 480 by 320 of the view that it is scaled into.
    EXPECT_EQ(view_.MediaSize(), QSize(200, 100));
    view_.LoadMediaFromQuestion(MediaQuestion(11, MediaType::Sound, 50));
    EXPECT_EQ(view_.PlayerOptions(), (MediaPlayOptions{true, true}));
    EXPECT_EQ(view_.MediaSize(), QSize(0, 0));  // The panel must not divide by it.
    EXPECT_EQ(view_.LoadMediaFromQuestion(MediaQuestion(11, MediaType::Sound, 50)), u"True"_qs);
}

TEST_F(MediaViewTest, MissingMediaShowsAPlaceholder) {
    const struct {
        MediaType media;
        const char* says;
    } cases[] = {
        {MediaType::Picture, "The picture 0000060 is missing"},
        {MediaType::Sound, "The sound 0000060 is missing"},
        {MediaType::Movie, "The movie 0000060 is missing"},
        {MediaType::Animation, "The animation 0000060.swf is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const QString path = view_.LoadMediaFromQuestion(MediaQuestion(1, c.media, 60));
        EXPECT_TRUE(view_.ShowsPlaceholder());
        EXPECT_TRUE(ShownText().contains(QString::fromLatin1(c.says))) << ShownText().toStdString();
        // An animation is held to its message alone. The other kinds must also return an empty
        // path and leave the view without a kind.
        if (c.media != MediaType::Animation) {
            EXPECT_EQ(path, QString());
            EXPECT_EQ(view_.Kind(), MediaKind::None);
        }
    }
    Screenshot(view_, u"media-missing"_qs);

    // A question without a picture shows nothing at all.
    EXPECT_EQ(view_.LoadMediaFromQuestion(MediaQuestion(2, MediaType::None, 0)), QString());
    EXPECT_FALSE(view_.ShowsPlaceholder());
}

TEST_F(MediaViewTest, LaunchFilesLieInTheCourseFolderAndAreAskedFor) {
    WriteFileBytes(CourseFile(u"notes.pdf"_qs), "%PDF");
    WriteFileOptions({u"/bin/true"_qs, u"&/notes.pdf"_qs}, CourseFile(u"0000070.xml"_qs));

    const QString path = view_.LoadMediaFromQuestion(MediaQuestion(1, MediaType::LaunchFile, 70));
    EXPECT_EQ(path, CourseFile(u"notes.pdf"_qs));
    EXPECT_TRUE(ShownText().contains(u"Filename: "_qs + CourseFile(u"notes.pdf"_qs)));
    // Loading also writes the option file anew: it held &/notes.pdf before and now holds the full
    // path. Reading does not resolve the & by itself, so the full path must come from the disk.
    MediaFileOptions written;
    ReadFileOptions(written, CourseFile(u"0000070.xml"_qs));
    EXPECT_EQ(written.Filename, CourseFile(u"notes.pdf"_qs));
    Screenshot(view_, u"media-launch-file"_qs);

    // The answer has to be arranged before the click, because the click opens the question and
    // waits for it. With No the program is not started.
    ExpectMessage(u"with the program \"/bin/true\""_qs, u"No"_qs);
    Click(view_, u"launchFile"_qs);

    // A web page without its option file must not show or launch the previous question's file or address.
    view_.LoadMediaFromQuestion(MediaQuestion(2, MediaType::WebPage, 71));
    EXPECT_EQ(view_.WebAddress(), QString());
    EXPECT_EQ(view_.FileOptions(), MediaFileOptions());
}

TEST_F(MediaViewTest, ClearingEndsTheProgramThatALaunchStarted) {
    const QString script = CourseFile(u"slides.sh"_qs);
    const QString pidFile = CourseFile(u"slides.pid"_qs);
    // The shell writes its own process id and then exec puts sleep in its place under the same id,
    // so the id in the file is that of the process to be ended. Its 30 seconds outlast the 5
    // second wait below, so it cannot pass by simply finishing.
    WriteFileBytes(script, "#!/bin/sh\necho $$ > \"$(dirname \"$0\")/slides.pid\"\nexec sleep 30\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    WriteFileOptions({{}, u"&/slides.sh"_qs}, CourseFile(u"0000072.xml"_qs));
    view_.LoadMediaFromQuestion(MediaQuestion(3, MediaType::LaunchFile, 72));
    ExpectMessage(u"is a program. Run it?"_qs, u"Yes"_qs);
    Click(view_, u"launchFile"_qs);
    // The redirection creates the file before echo writes to it, so existence alone could yield an
    // empty id.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile) && QFile(pidFile).size() > 0, 5000);
    const pid_t pid = ReadFileBytes(pidFile).trimmed().toInt();
    ASSERT_GT(pid, 0);
    // Signal 0 is not delivered; it just tells whether the process exists.
    EXPECT_EQ(kill(pid, 0), 0) << "the program runs";

    view_.ClearMedia();
    // Polled because the process needs a moment to end, and an ended child still answers signal 0
    // until its parent has collected it.
    QTRY_VERIFY_WITH_TIMEOUT(kill(pid, 0) != 0, 5000);
    view_.ClearMedia();  // nothing left to end
}

TEST_F(MediaViewTest, ClearingDeletesOnlyExtractedCopies) {
    QTemporaryDir extracted;
    view_.SetPlaces({.CourseFolder = course_.path(),
                     .Pictures = CoursePictures(PicturePlaces{course_.path()}),
                     .ExtractionFolder = extracted.path()});
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The teacher's own picture lies in a folder called temp on purpose: what decides about
    // deletion is the extraction folder given to SetPlaces, not the name of the folder.
    const QString own = CourseFile(u"temp/own.png"_qs);
    CreateFolderPath(CourseFile(u"temp"_qs));
    picture.save(own);
    const QString copy = extracted.filePath(u"copy.png"_qs);
    picture.save(copy);

    view_.LoadTheImage(own, MediaKind::Picture);
    view_.ClearMedia();
    EXPECT_TRUE(QFile::exists(own));
    view_.LoadTheImage(copy, MediaKind::Picture);
    view_.ClearMedia();
    EXPECT_FALSE(QFile::exists(copy));
}

TEST_F(MediaViewTest, AnimationCallsEndAtOnce) {
    WriteFileBytes(CourseFile(u"0000054.swf"_qs), "FWS");
    view_.LoadMediaFromQuestion(MediaQuestion(1, MediaType::Animation, 54));
    int done = 0;
    QObject::connect(&view_, &MediaView::FlashAnimationDone, [&] { ++done; });
    view_.PlayAnimation(u"correct"_qs, true);
    EXPECT_FALSE(view_.FlashIsPlaying());
    // The signal must have arrived by the time PlayAnimation returns, exactly once, so that a
    // caller waiting for it is not left hanging without a player.
    EXPECT_EQ(done, 1);
    // The awaited text scored can never come from a file of three bytes, so the call has to return
    // empty instead of waiting for it.
    EXPECT_EQ(view_.CallFlashAndWait(u"score(3)"_qs, u"scored"_qs), QString());
    EXPECT_FALSE(view_.FlashIsPlaying());
}

TEST(SampleCourseMedia, EachKindLoadsAndShows) {
    const TestInstallation installation;
    const OpenCourse& course = installation.Course();
    MediaView view;
    view.SetPlaces({.CourseFolder = course.Record().Folder, .Pictures = CoursePictures(course)});
    view.resize(640, 400);
    ShowWindow(view);
    const struct {
        int question;
        MediaKind kind;
        const char* shot;
    } cases[] = {
        {177, MediaKind::Picture, "sample-picture"},        {253, MediaKind::Sound, "sample-sound"},
        {254, MediaKind::WebPage, "sample-web-page"},       {255, MediaKind::Animation, "sample-animation"},
        {256, MediaKind::LaunchFile, "sample-launch-file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        const Question question = course.Bank().Get(QuestionId(c.question));
        EXPECT_FALSE(view.LoadMediaFromQuestion(question).isEmpty());
        EXPECT_EQ(view.Kind(), c.kind);
        // Only the animation shows a placeholder: there is no player for it.
        EXPECT_EQ(view.ShowsPlaceholder(), c.kind == MediaKind::Animation);
        Screenshot(view, QString::fromLatin1(c.shot));
    }
    // The launch file question was loaded last, so the view still holds its options, with the name
    // resolved against the course folder.
    EXPECT_EQ(view.FileOptions().Filename, ResolvePath(course.Record().Folder, u"0000064.txt"_qs));
}

}  // namespace

// A picture shows as large as it fits, centred and smoothly scaled, as drawn anew at each size and for each picture,
// though it is scaled once for each.
TEST_F(MediaViewTest, APictureShowsScaledToItsPlaceAtEverySize) {
    // Tiles of 7 by 5 pixels alternate between one colour and a gradient, so a shift of one pixel
    // or a different way of scaling changes the result.
    const auto picture = [](QColor corner) {
        QImage made(300, 200, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < made.height(); ++y)
            for (int x = 0; x < made.width(); ++x)
                made.setPixelColor(x, y, (x / 7 + y / 5) % 2 ? corner : QColor(x % 256, y % 256, 128));
        return made;
    };
    const auto shown = [this] {
        QImage canvas(view_.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(view_.palette().color(QPalette::Window));
        // DrawChildren alone leaves out the window background, which is why the canvas is filled
        // with the window colour first.
        view_.render(&canvas, {}, {}, QWidget::DrawChildren);
        return canvas;
    };
    const auto drawnAnew = [this](const QImage& shownPicture) {
        QImage canvas(view_.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(view_.palette().color(QPalette::Window));
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // A picture of 300 by 200 fills the view of 480 by 320 exactly. At 350 by 330 it becomes
        // 350 by 233 and starts at y = (330 - 233) / 2 = 48, with bands above and below.
        const QSize size = shownPicture.size().scaled(view_.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint((view_.width() - size.width()) / 2, (view_.height() - size.height()) / 2), size),
                          shownPicture);
        return canvas;
    };
    CreateFolderPath(CourseFile(u"temp"_qs));
    const QImage first = picture(Qt::yellow);
    first.save(CourseFile(u"temp/first.png"_qs));
    view_.LoadTheImage(CourseFile(u"temp/first.png"_qs), MediaKind::Picture);
    const QImage loaded = QImage(CourseFile(u"temp/first.png"_qs)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(shown(), drawnAnew(loaded)) << "as loaded";
    view_.resize(350, 330);
    EXPECT_EQ(shown(), drawnAnew(loaded)) << "at another size";
    // The second picture has the same dimensions and the view keeps its size, so a scaled copy
    // left from the first one would fit as well and show up by its colours alone.
    picture(Qt::blue).save(CourseFile(u"temp/second.png"_qs));
    view_.LoadTheImage(CourseFile(u"temp/second.png"_qs), MediaKind::Picture);
    EXPECT_EQ(shown(),
              drawnAnew(QImage(CourseFile(u"temp/second.png"_qs)).convertToFormat(QImage::Format_ARGB32_Premultiplied)))
        << "another picture";
}
