#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTextDocument>
#include <QTextEdit>

#include <functional>

#include "questions/display/panel/ui/question_panel.h"
#include "support/windows.h"

/// The questions of the sample course whose picture stands beside the text (a Punnett square) and above it (a cell).
inline constexpr int kQuestionBesidePicture = 123;
inline constexpr int kQuestionBelowPicture = 107;

/// Resizes a screen that shows a question with a picture to each size a classroom's projector may have, with a picture
/// of each: the text and the picture both show, inside the panel, without covering each other, and on a full screen
/// of 1920 by 1080 the text reads from the back of the room. `resize` sizes the screen, which lays the question out.
inline void ExpectPictureQuestionReadsAtEverySize(QWidget& screen, const std::function<const QuestionPanel&()>& panelOf,
                                                  const QString& name, const std::function<void(QSize)>& resize = {}) {
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
        if (resize)
            resize(size);
        else
            screen.resize(size);
        QCoreApplication::processEvents();
        Screenshot(screen, u"%1-%2x%3"_qs.arg(name).arg(size.width()).arg(size.height()));
        const QuestionPanel& panel = panelOf();
        const std::string what = u"%1 at %2x%3"_qs.arg(name).arg(size.width()).arg(size.height()).toStdString();
        const QTextEdit& text = panel.Text();
        const QWidget& media = panel.Media().Widget();
        ASSERT_TRUE(panel.isVisible()) << what;
        ASSERT_FALSE(text.isHidden()) << what;
        ASSERT_FALSE(media.isHidden()) << what;
        const QRect used(text.x(), text.y(), text.width(), qRound(text.document()->size().height()));
        EXPECT_TRUE(panel.rect().contains(media.geometry())) << what;
        EXPECT_FALSE(media.geometry().adjusted(1, 1, -1, -1).intersects(used)) << what;
        EXPECT_LE(text.document()->idealWidth(), text.width() + 1) << what;
        EXPECT_GE(media.width() * media.height(), panel.width() * panel.height() / 8)
            << what << ": the picture's share";
        if (size.width() == 1920) {
            EXPECT_GE(panel.FontSize(), 30) << what << ": the question reads from the back of the room";
        }
    }
}
