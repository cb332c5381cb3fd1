/*
 * Opens the picture windows for a question's description, its answers and pictures inside a text,
 * and carries the results over. For the first two, a protected picture keeps the window shut and
 * only removal is offered; otherwise the window's Save passes its outcome to DraftPictures. That
 * works on a copy made by ChangeDraft, which replaces the draft only if no save choice was
 * cancelled. Removing protected pictures changes the draft directly. Both report a change by
 * comparing the draft with a copy taken at the start.
 */
#include "testmaker/editor/pictures/ui/picture_windows.h"

#include <algorithm>

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "common/ui/save_choice.h"
#include "database/open_course.h"
#include "exams/picture_writer.h"
#include "questions/media/course_pictures.h"
#include "testmaker/editor/pictures/inline_picture_files.h"
#include "testmaker/editor/pictures/ui/answer_picture_window.h"
#include "testmaker/editor/pictures/ui/description_picture_window.h"

namespace {

const QString kDeletionTitle = u"Database Picture Deletion"_qs;

bool ConfirmRemoval(QWidget* parent, const QString& question) {
    return MessageBox(parent, u"This question uses a protected clipart image.  "_qs + question, Buttons::YesNo,
                      Icon::Question, {}, 2) == Reply::Yes;
}

/// A correct answer that is a picture alone goes where its picture went; one with a text stays with its text. Where its
/// picture was deleted, no answer is marked, so that Save asks rather than storing another picture as the correct one.
std::optional<int> MarkAfterMoves(const QuestionDraft& before, const std::vector<AnswerPicture>& answers) {
    const std::optional<int> mark = before.Content.CorrectIndex;
    // Without a mark, or with one beyond the given answers, there is no picture to follow.
    if (!mark || *mark >= std::ssize(answers))
        return mark;
    const auto slot = static_cast<size_t>(*mark);
    const QuestionAnswer& marked = before.Content.Answers.at(slot);
    // The mark also stays on an answer with neither text nor picture, as nothing there could have
    // moved.
    if (!marked.Text.trimmed().isEmpty() || (marked.Picture.IsBlank() && !before.NewAnswerPictures.at(slot)))
        return mark;
    // From names the slot that a picture came from. If slot 2 was marked and the entry with From 2
    // now stands first, the mark becomes 0; if no entry has From 2, the mark is dropped.
    const auto moved = std::ranges::find(answers, std::optional(slot), &AnswerPicture::From);
    return moved == answers.end() ? std::nullopt : std::optional(static_cast<int>(moved - answers.begin()));
}

/// Enters what the teacher did in a picture window into the draft, asking what has to be asked.
class DraftPictures {
public:
    DraftPictures(const OpenCourse& course, const SignedOnUser& user, QuestionDraft& draft)
        : course_(course), user_(user), draft_(draft) {}

    /// The teacher cancelled a save choice, and the draft is only partly changed.
    [[nodiscard]] bool WasCancelled() const { return cancelled_; }

    void SetDescription(QWidget* parent, const DescriptionPictureWindow::Outcome& outcome) {
        // A picked stored picture is entered by its number alone. The pending picture has to go,
        // because a pending picture beside a number is how Replace records an overwrite.
        if (!outcome.Stored.IsBlank()) {
            draft_.Content.Description.Picture = outcome.Stored;
            draft_.NewDescriptionPicture.reset();
        } else if (outcome.Picture.IsEmpty()) {
            // An empty picture without a stored number means that the description is left without
            // one.
            RemoveDescription(parent, outcome.Deletion);
        } else if (outcome.IsChanged) {
            // Replace asks only if the description already has a numbered picture; one that is new
            // in this draft is exchanged without a question.
            const bool stored = !draft_.Content.Description.Picture.IsBlank();
            Replace(parent, u"Save Edited Picture"_qs, outcome.Picture.ToPending(outcome.IsSecured),
                    draft_.NewDescriptionPicture, draft_.Content.Description.Picture, stored);
        }
    }

    void RemoveDescription(QWidget* parent, DeleteChoice choice) {
        draft_.NewDescriptionPicture.reset();
        // Empties the draft's number but keeps it for Discard, which still has to judge the file.
        const PictureId removed = std::exchange(draft_.Content.Description.Picture, {});
        // The draft's own group is passed as the place that the picture leaves, so that this use
        // does not count against deletion. A refusal only brings up the message: the picture is
        // gone from the draft either way.
        if (DeletesFiles(choice) && !Discard(removed, {}, draft_.Content.Group)) {
            MessageBox(parent,
                       u"Deleting this picture from the database will affect other questions in the database.  "
                       "Therefore, it will only be deleted from the current exam"_qs,
                       Icon::Exclamation, kDeletionTitle);
        }
    }

    void SetAnswers(QWidget* parent, const AnswerPictureWindow::Outcome& outcome) {
        // The mark, the question of stored pictures and the files to discard are all judged by the
        // answers as they were, so they are copied before the loops overwrite them.
        const QuestionDraft before = draft_;
        // Once any answer has a stored picture, every changed answer asks, so that none is saved unseen.
        const bool hadStored = std::ranges::any_of(
            before.Content.Answers, [](const QuestionAnswer& answer) { return !answer.Picture.IsBlank(); });
        // All moves are entered before Replace asks about any answer, because UsesOf counts over
        // the whole draft. Halfway through, a picture moved from the second answer to the first
        // would count twice and could not be overwritten. The draft must have a slot for each
        // answer in the outcome.
        for (size_t index = 0; index < outcome.Answers.size(); ++index) {
            draft_.Content.Answers[index].Picture = outcome.Answers[index].Id;
            draft_.NewAnswerPictures[index] = outcome.Answers[index].Pending;
        }
        draft_.Content.CorrectIndex = MarkAfterMoves(before, outcome.Answers);
        for (size_t index = 0; index < outcome.Answers.size(); ++index) {
            // After a cancel the remaining answers are not asked about, and nothing is discarded
            // below. That also keeps a later Replace from resetting the flag.
            if (outcome.Answers[index].IsChanged && !cancelled_) {
                Replace(parent, u"Save Edited Answer Picture %1"_qs.arg(index + 1),
                        outcome.Answers[index].Picture.ToPending(outcome.IsSecured), draft_.NewAnswerPictures[index],
                        draft_.Content.Answers[index].Picture, hadStored);
            }
        }
        if (DeletesFiles(outcome.Deletion) && !cancelled_)
            DiscardAnswerPictures(parent, before.Content);
    }

private:
    /// With `asks`, a stored question lets the teacher choose; a picture without a number can only become a new one.
    void Replace(QWidget* parent, const QString& title, PendingPicture picture, std::optional<PendingPicture>& pending,
                 PictureId& id, bool asks) {
        // Without a question to the teacher, the picture is entered as a new one.
        SaveChoice choice = SaveChoice::SaveAsNew;
        if (draft_.IsStored() && asks) {
            // Overwriting is offered only for a numbered picture with a single use in this draft.
            // If answers 1 and 3 share a picture, UsesOf gives 2, and overwriting it for one would
            // change the other as well.
            const bool mayOverwrite =
                !id.IsBlank() && UsesOf(id) == 1 && MayOverwritePicture(id, draft_, course_, user_);
            choice = AskSaveChoice(parent, title, SavedThing::Picture, mayOverwrite);
        }
        cancelled_ = choice == SaveChoice::Cancel;
        if (cancelled_)
            return;
        // The pending picture is set for both choices, and the number tells them apart: kept, it
        // is the picture to overwrite; cleared, the picture is new.
        pending = std::move(picture);
        if (choice == SaveChoice::SaveAsNew)
            id = {};
    }

    void DiscardAnswerPictures(QWidget* parent, const Question& before) {
        bool allGo = true;
        // The &= evaluates Discard for each answer even after a refusal, where && would stop and
        // leave later pictures out of the list.
        for (const QuestionAnswer& answer : before.Answers)
            allGo &= Discard(answer.Picture, before.Id, {});
        if (!allGo) {
            MessageBox(parent,
                       u"Some pictures will not be deleted from the database since they are used in other questions"_qs,
                       Icon::Exclamation, kDeletionTitle);
        }
    }

    /// False when the picture has to stay, because it is used in another place than the one that it leaves.
    bool Discard(PictureId id, QuestionId answersOf, DescriptionId description) {
        // A blank id counts as gone, so that answers without a picture do not cause the warning.
        if (id.IsBlank())
            return true;
        if (IsPictureInUse(course_, id, answersOf, description))
            return false;
        // The picture is only listed in the draft here; this function deletes nothing itself.
        draft_.DiscardedPictures.push_back(id);
        return true;
    }

    // Outside the office edition, even Everywhere only takes the picture out of the draft, with no
    // check for other uses and no warning.
    bool DeletesFiles(DeleteChoice choice) const {
        return choice == DeleteChoice::Everywhere && course_.Home().OfficeEdition();
    }

    // Counts places in this draft only: a picture in two answers and the description gives 3.
    int UsesOf(PictureId id) const {
        const auto answers = std::ranges::count(draft_.Content.Answers, id, &QuestionAnswer::Picture);
        return static_cast<int>(answers) + (draft_.Content.Description.Picture == id ? 1 : 0);
    }

    const OpenCourse& course_;
    const SignedOnUser& user_;
    QuestionDraft& draft_;
    bool cancelled_ = false;
};

/// The changes go to a copy, so that the draft stays whole when they fail or are cancelled, which gives false.
template <typename Change>
bool ChangeDraft(const OpenCourse& course, const SignedOnUser& user, QuestionDraft& draft, Change change) {
    QuestionDraft changed = draft;
    DraftPictures pictures(course, user, changed);
    change(pictures);
    if (pictures.WasCancelled())
        return false;
    draft = std::move(changed);
    return true;
}

}  // namespace

bool EditDescriptionPicture(QWidget* parent, const OpenCourse& course, const SignedOnUser& user, QuestionDraft& draft,
                            QString& imageFolder) {
    const QuestionDraft before = draft;
    const CoursePictures stored(course);
    const PictureId id = draft.Content.Description.Picture;

    if (!IsProtectedPicture(draft.NewDescriptionPicture, id, stored)) {
        DescriptionPictureWindow window(parent, course, u"Description Image Selection"_qs, imageFolder);
        window.ShowPresent(DraftPicture(draft.NewDescriptionPicture, id, stored), id);
        // The callback refers to the draft and the window by reference, which holds because both
        // outlive exec. The window is also the parent for the questions that Save raises.
        window.Save = [&](const DescriptionPictureWindow::Outcome& outcome) {
            return ChangeDraft(course, user, draft,
                               [&](DraftPictures& pictures) { pictures.SetDescription(&window, outcome); });
        };
        window.exec();
    } else if (ConfirmRemoval(parent,
                              u"If you wish to edit this question's image, you must first remove its picture.\n\n"
                              "Do you wish to remove the picture?"_qs)) {
        // No copy is needed here, since a removal never reaches Replace and so cannot be cancelled
        // halfway.
        if (const DeleteChoice choice = AskDescriptionDeletion(parent); choice != DeleteChoice::Cancel)
            DraftPictures(course, user, draft).RemoveDescription(parent, choice);
    }
    return draft != before;
}

bool EditAnswerPictures(QWidget* parent, const OpenCourse& course, const SignedOnUser& user, QuestionDraft& draft,
                        QString& imageFolder) {
    const QuestionDraft before = draft;
    const CoursePictures stored(course);
    std::vector<AnswerPicture> answers;
    bool isProtected = false;
    for (int index = 0; index < course.Bank().AnswerCapacity(); ++index) {
        const PictureId id = draft.Content.Answers[index].Picture;
        const std::optional<PendingPicture>& pending = draft.NewAnswerPictures[index];
        // Each entry starts with its own index as From, which MarkAfterMoves later uses to find
        // where a picture went.
        answers.push_back({id, pending, DraftPicture(pending, id, stored), false, static_cast<size_t>(index)});
        // One protected picture is enough to bar the window for the whole set.
        isProtected |= IsProtectedPicture(pending, id, stored);
    }

    if (!isProtected) {
        AnswerPictureWindow window(parent, course.Home(), std::move(answers), imageFolder);
        window.Save = [&](const AnswerPictureWindow::Outcome& outcome) {
            return ChangeDraft(course, user, draft,
                               [&](DraftPictures& pictures) { pictures.SetAnswers(&window, outcome); });
        };
        window.exec();
        // The mark can be lost inside Save, through MarkAfterMoves, so the teacher is told once
        // the window has closed.
        if (before.Content.CorrectIndex && !draft.Content.CorrectIndex) {
            MessageBox(parent,
                       u"The picture of the correct answer was deleted, so no answer is marked correct now.  Please "
                       "mark the correct answer."_qs,
                       Icon::Exclamation);
        }
    } else if (ConfirmRemoval(parent,
                              u"If you wish to edit this question's answer images, you must first remove the answer "
                              "pictures.\n\nDo you wish to remove the answer pictures?"_qs)) {
        const DeleteChoice choice = AskDeleteChoice(parent, DeletedThing::AnswerImages);
        // Blank entries, one for each slot, send the removal down the same path as an outcome of
        // the window. The vector still has its size here, as it is moved from only in the other
        // branch.
        if (choice != DeleteChoice::Cancel)
            DraftPictures(course, user, draft).SetAnswers(parent, {std::vector<AnswerPicture>(answers.size()), choice});
    }
    return draft != before;
}

PictureId ChooseInlinePicture(QWidget* parent, const OpenCourse& course, InlinePictureFiles& files,
                              QString& imageFolder) {
    PictureId chosen;
    DescriptionPictureWindow window(parent, course, u"Add Inline Image"_qs, imageFolder);
    window.Save = [&](const DescriptionPictureWindow::Outcome& outcome) {
        // A picked stored picture gives its number directly. Pixels in the outcome take
        // precedence: they are added to `files`, and the number from there is used. If Save never
        // runs, the result stays blank.
        chosen = outcome.Stored;
        if (!outcome.Picture.IsEmpty())
            chosen = files.Add(outcome.Picture.ToPending(outcome.IsSecured));
        // No save choice is asked here, so there is nothing that could be cancelled.
        return true;
    };
    window.exec();
    return chosen;
}
