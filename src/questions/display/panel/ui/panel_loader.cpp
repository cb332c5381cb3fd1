/*
 * Loads one question into the panel: it fills the answer pictures or the passage media, settles on
 * a layout, fits the text to the room and writes it. The order matters, since the media's size
 * decides the layout, and arranging the panel sets the width and font size the text is then
 * written at. The session carries the last question's id, its layout and the free-response flag
 * from one load to the next. Each load ends by leaving in `relayout_` a closure that repeats it,
 * which the panel runs when its size or text growth changes.
 */
#include <QApplication>
#include <QDir>
#include <QTextCursor>
#include <QTextDocument>

#include "common/debug_log.h"
#include "questions/display/markup_document.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/media/course_pictures.h"

namespace {

/// The stored answer shown at a place, from 1, under an answer order such as "3142".
std::optional<size_t> StoredAnswerAt(const QString& answerOrder, int place) {
    // A blank order means the stored order. Under "3142", place 1 reads '3' and gives index 2; a
    // '0' or a character that is no digit gives a negative index and so no answer.
    const QString order = answerOrder.trimmed().isEmpty() ? u"12345"_qs : answerOrder.trimmed();
    if (place < 1 || place > order.size())
        return std::nullopt;
    const int index = order[place - 1].digitValue() - 1;
    if (index < 0 || index >= kMaxAnswers)
        return std::nullopt;
    return static_cast<size_t>(index);
}

// What can be told from the question and the panel's size alone, with the panel's pixels turned
// into twips; `arrange` below adds the answer pictures, the corner and the player's height.
PanelRoom RoomFor(const QuestionPanel& panel, const Question& question, const QString& answerOrder, QSize media,
                  int answersAllowed, PanelStatus status) {
    PanelRoom room{.Area = panel.size() * kTwipsPerPixel,
                   .Media = media,
                   .OnlyAnswerPictures = question.Description.Picture.IsBlank(),
                   .AnswersAllowed = answersAllowed,
                   .AnswerCount = question.AnswerCount(),
                   .CorrectPosition = question.CorrectPosition(answerOrder),
                   .Status = status};
    return room;
}

}  // namespace

PanelLoad LoadQuestionIntoPanel(QuestionPanel& panel, PanelSession& session, const Question& question,
                                const QuestionMarkupOptions& shown, const CoursePictures& pictures, PanelStatus status,
                                int answersAllowed, bool layOut) {
    // Qt stacks override cursors, so a return added anywhere below needs its own
    // restoreOverrideCursor, or the wait cursor stays.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString& answerOrder = shown.AnswerOrder;
    PanelLoad load{.AnswersAllowed = answersAllowed};
    const QString id = question.Id.Key();
    // Compared before the session takes the new id further down. Revealing an answer or resizing
    // loads the same question again, and then its media is not stopped here.
    const bool same = id == session.LastQuestionId;
    panel.noQuestions_->hide();
    panel.container_->show();
    panel.question_ = question;
    panel.answerOrder_ = answerOrder;
    panel.answerCount_ = question.AnswerCount();
    panel.DisableAnswerBars();
    panel.UnHighlight();
    if (!same) {
        panel.Media().Stop();
        panel.Media().Clear();
    }
    panel.ResetScroll(same);

    // A repeated load of the same question leaves the free-response flag as it stands and gives no
    // message about its type.
    if (!same) {
        switch (question.EffectiveType()) {
            case QuestionType::NotClassified: load.Message = u"Invalid question type for question "_qs + id; break;
            case QuestionType::MultipleChoice:
            case QuestionType::TrueFalse:
            case QuestionType::GeneratedMath:
            case QuestionType::MediaOnly: session.FreeResponseDisplay = false; break;
            default: session.FreeResponseDisplay = true; break;
        }
    }

    // Answer pictures are what the class must tell apart: the question over them keeps the panel's own sizes, so that
    // it leaves them the room.
    DocumentFitter fitter(*panel.text_->document(), question, shown, panel.options_, panel.fixedFontSize_,
                          panel.fontSize_, question.HasAnswerPictures() ? 1.0 : panel.textGrowth_);
    PanelLayout layout = PanelLayout::TextOnly;
    QSize mediaSize;
    if (question.HasAnswerPictures()) {
        const int shown = std::min({answersAllowed, question.AnswerCount(), 4});
        // All four places are cleared, even those not filled. With 2 answers allowed out of 4,
        // places 3 and 4 keep empty pixmaps, which reach the layout as zero sizes.
        for (int place = 1; place <= 4; ++place) {
            QLabel& picture = *panel.answerPictures_[static_cast<size_t>(place - 1)];
            picture.clear();
            const std::optional<size_t> index = StoredAnswerAt(answerOrder, place);
            if (place <= shown && index)
                picture.setPixmap(QPixmap::fromImage(pictures.Load(question.Answers[*index].Picture)));
        }
        if (!question.Description.Picture.IsBlank() && panel.Media().LoadFromQuestion(question, pictures))
            mediaSize = panel.Media().NaturalSize();
        else
            panel.Media().Clear();
        layout = PanelLayout::PictureAnswers;
        session.CurrentLayout = layout;
    } else if (!question.Description.Picture.IsBlank()) {
        WriteDebugLog(u"Before load image for question"_qs);
        if (const std::optional<QString> path = panel.Media().LoadFromQuestion(question, pictures)) {
            mediaSize = panel.Media().NaturalSize();
            // The choice holds two layouts: the one to use for this load and the one the session
            // is to remember.
            const LayoutChoice choice = ChooseLayout(question, mediaSize);
            layout = choice.Layout;
            session.CurrentLayout = choice.Kept;
        } else {
            // The text is shown all the same, on its own.
            load.Message = QDir::toNativeSeparators(pictures.Places().CourseFolder + u"/"_qs +
                                                    question.Description.Picture.Key() + u".gif"_qs) +
                           u" could not be loaded."_qs;
            session.CurrentLayout = PanelLayout::TextOnly;
        }
    } else {
        session.CurrentLayout = PanelLayout::TextOnly;
    }
    panel.layout_ = layout;

    // The text is fitted with all its answers shown, so that revealing them one by one never needs more room.
    const PanelStatus fitStatus = layout == PanelLayout::PictureAnswers ? status : PanelStatus::CorrectMarked();
    const auto arrange = [&] {
        PanelRoom room = RoomFor(panel, question, answerOrder, mediaSize, answersAllowed, fitStatus);
        for (size_t i = 0; i < 4; ++i)
            room.AnswerPictures[i] = panel.answerPictures_[i]->pixmap().size();
        // The label gets its text and size before it is measured, because the corner set aside for
        // it is that size plus 6 by 2 pixels.
        panel.questionId_->setText(u"ID: "_qs + id);
        panel.questionId_->adjustSize();
        room.Corner = (panel.questionId_->size() + QSize(6, 2)) * kTwipsPerPixel;
        room.PlayerHeight = panel.Media().ControlsHeight() * kTwipsPerPixel;
        return ArrangePanel(layout, room, fitter);
    };
    const bool writtenBelow =
        layout != PanelLayout::PictureAnswers && layout != PanelLayout::MediaOnly && layout != PanelLayout::WebPageOnly;
    // Picture answers are arranged even when the caller asks for no layout; other layouts then
    // keep the geometry and font size they had.
    if (layOut || layout == PanelLayout::PictureAnswers) {
        const PanelArrangement arrangement = arrange();
        if (writtenBelow) {
            // The text is written below, at the status shown, once the control has its width: what the control
            // holds until then is not laid out at that width for nothing.
            QTextCursor all(panel.text_->document());
            all.select(QTextCursor::Document);
            all.removeSelectedText();
        } else {
            fitter.ShowFitted();
        }
        // This sets the text's width and `fontSize_`, which is read below when the text is
        // written, so it cannot move after that.
        panel.Arrange(arrangement);
    }

    if (layout == PanelLayout::MediaOnly || layout == PanelLayout::WebPageOnly) {
        // The text with its answers is hidden, so the caller gets 5 back in place of the number it
        // passed in.
        load.AnswersAllowed = 5;
        panel.text_->hide();
    } else if (writtenBelow) {
        DisplayOptions options = panel.options_;
        // The fitted size counts only when it is the larger: with options at 19, a fitted 24 gives
        // 24 and a fitted 14 gives 19.
        options.Size = std::max(panel.fontSize_, options.Size);
        const PicturePlacement placement = layout == PanelLayout::TextBesideMedia ? PicturePlacement::Right
                                           : layout == PanelLayout::TextOnly      ? PicturePlacement::Below
                                                                                  : PicturePlacement::Above;
        DisplayMarkup(*panel.text_->document(), fitter.Markup(placement, status), options);
        // The correct answer revealed in the text looks as it does when it is marked over the text.
        if (status == PanelStatus::CorrectMarked())
            if (const std::optional<int> correct = question.CorrectPosition(answerOrder))
                panel.ColorCorrectAnswer(*correct);
        panel.text_->show();
        // Each call to lower puts its widget at the very bottom, so the bars have to follow the
        // text to end up beneath it.
        panel.text_->lower();
        for (QWidget* bar : panel.bars_)
            bar->lower();
    }

    panel.AddScrollBar();
    session.LastQuestionId = id;
    panel.SetQuestionId(id);
    // The session is captured by value after its last id was set, so a relayout finds the same
    // question and takes the gentler path above; what it changes goes to the copy, not to the
    // caller's session. Running the closure assigns `relayout_` anew, so it has to be called
    // through a copy, as LayOutAgain does.
    panel.relayout_ = [&panel, session, question, shown, pictures, status, answersAllowed]() mutable {
        LoadQuestionIntoPanel(panel, session, question, shown, pictures, status, answersAllowed);
    };
    QApplication::restoreOverrideCursor();
    return load;
}
