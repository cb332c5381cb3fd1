#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <vector>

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

/// A question of the sample course whose four answers are pictures (particles of a solid, a liquid, a gas and a
/// cluster), each 240 pixels square.
inline constexpr int kQuestionWithPictureAnswers = 146;

/// Resizes a screen that shows a question with picture answers to each projector size: every picture shows whole
/// inside the panel, beside its number and clear of the question (or of the passage's picture that stands in its
/// place) and of the other pictures, and never larger than its own size: one that fits its place keeps its size, and
/// the sample's pictures fit theirs on a full screen of 1920 by 1080.
inline void ExpectPictureAnswersReadAtEverySize(QWidget& screen, const std::function<const QuestionPanel&()>& panelOf,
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
        ASSERT_TRUE(panel.isVisible()) << what;
        ASSERT_TRUE(panel.HasAnswerPictures()) << what;
        const QTextEdit& text = panel.Text();
        const QRect used(text.mapTo(&panel, QPoint()), QSize(text.width(), qRound(text.document()->size().height())));
        if (!text.isHidden()) {
            EXPECT_GE(panel.FontSize(), 19) << what << ": the question over the pictures is as large as on any screen";
        }
        std::vector<QRect> taken;
        if (!panel.Media().Widget().isHidden())
            taken.emplace_back(panel.Media().Widget().mapTo(&panel, QPoint()), panel.Media().Widget().size());
        for (int i = 1; i <= 4; ++i) {
            const auto* picture = panel.findChild<QLabel*>(u"answerPicture%1"_qs.arg(i));
            const auto* label = panel.findChild<QLabel*>(u"answerLabel%1"_qs.arg(i));
            ASSERT_TRUE(picture && label) << what;
            ASSERT_TRUE(picture->isVisible() && label->isVisible()) << what << " " << i;
            const QRect shown(picture->mapTo(&panel, QPoint()), picture->size());
            const QRect number(label->mapTo(&panel, QPoint()), label->size());
            EXPECT_TRUE(panel.rect().contains(shown)) << what << " " << i;
            EXPECT_TRUE(panel.rect().contains(number)) << what << " " << i;
            if (!text.isHidden()) {
                EXPECT_FALSE(shown.intersects(used)) << what << " " << i << ": the picture covers the question";
            }
            EXPECT_GE(label->fontMetrics().horizontalAdvance(label->text()), 1) << what;
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << what << " " << i;
            for (const QRect& other : taken)
                EXPECT_FALSE(shown.intersects(other) || number.intersects(other)) << what << " " << i;
            taken.push_back(shown);
            taken.push_back(number);
            const QSize own = picture->pixmap().size();
            const double scale = std::min(double(shown.width()) / own.width(), double(shown.height()) / own.height());
            EXPECT_NEAR(double(shown.width()) / shown.height(), double(own.width()) / own.height(), 0.05)
                << what << " " << i << ": the picture keeps its proportions";
            EXPECT_LE(scale, 1.01) << what << " " << i << ": the picture is drawn larger than it was made";
            if (size.width() == 1920) {
                EXPECT_GE(scale, 0.99) << what << " " << i
                                       << ": the picture that fits is drawn smaller than it was made";
            }
        }
    }
}
