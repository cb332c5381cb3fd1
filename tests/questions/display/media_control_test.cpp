/*
 * Loads five questions of the sample course, one for each kind of media in the table, into one
 * panel at two screen sizes. It checks the kind shown, that the text is not empty and that the
 * media's widget lies inside the panel. Panel, media control and session serve all ten loads, so
 * each load after the first also has to replace what the last one left.
 */
#include "questions/display/panel/ui/media_control.h"

#include <gtest/gtest.h>

#include <QTextEdit>

#include "questions/display/course_display.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/media/course_pictures.h"
#include "questions/media/ui/media_view.h"
#include "support/test_installation.h"
#include "support/windows.h"

namespace {

TEST(MediaControlInPanel, EachMediaKindOfTheSampleCourseShowsBesideItsText) {
    const TestInstallation home;
    const CoursePictures pictures(home.Course());
    QuestionPanel panel;
    DisplayOptions options = DisplayOptionsOf(home.Course());
    options.Size = 19;
    panel.SetOptions(options);
    auto media = std::make_unique<MediaControl>();
    // Taken before the move below empties the pointer; the control itself stays where it is, so
    // the reference holds for as long as the panel keeps it.
    MediaControl& control = *media;
    panel.SetMedia(std::move(media));
    PanelSession session;

    const struct {
        int question;
        MediaKind kind;
        const char* name;
    } cases[] = {
        {177, MediaKind::Picture, "picture"},        {253, MediaKind::Sound, "sound"},
        {254, MediaKind::WebPage, "web-page"},       {255, MediaKind::Animation, "animation"},
        {256, MediaKind::LaunchFile, "launch-file"},
    };
    for (const QSize screen : {QSize(800, 600), QSize(1920, 1080)}) {
        panel.resize(screen);
        ShowWindow(panel);
        for (const auto& c : cases) {
            const QString what =
                u"%1-%2x%3"_qs.arg(QString::fromLatin1(c.name)).arg(screen.width()).arg(screen.height());
            SCOPED_TRACE(what.toStdString());
            const Question question = home.Course().Bank().Get(QuestionId(c.question));
            const PanelLoad load =
                LoadQuestionIntoPanel(panel, session, question, {}, pictures, PanelStatus::AllAnswers());
            EXPECT_TRUE(load.Message.isEmpty()) << load.Message.toStdString();
            EXPECT_EQ(control.View().Kind(), c.kind);
            EXPECT_FALSE(panel.Text().toPlainText().trimmed().isEmpty());
            const QWidget& shown = control.Widget();
            // Only a sound may leave its widget hidden, and then its place goes unchecked; for the
            // other kinds a hidden widget fails.
            if (c.kind != MediaKind::Sound || !shown.isHidden()) {
                EXPECT_FALSE(shown.isHidden());
                EXPECT_TRUE(panel.rect().contains(shown.geometry()));
            }
            Screenshot(panel, u"panel-media-"_qs + what);
        }
    }
}

}  // namespace
