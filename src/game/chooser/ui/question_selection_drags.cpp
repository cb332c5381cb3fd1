/*
 * Connects the drag sources and drop targets of the question chooser: the preview, the places of
 * the board or timeline, the bonus markers and the bins. A source's ItemAt describes what is
 * picked up as a kind and an index, and an empty DragItem means that nothing is. A target's Pass
 * answers whether the item may be dropped while it moves over, and its Drop carries the change out
 * on the chooser's state. Items carry an index rather than a question, so the handlers look the
 * question up in the state when they run. Bins take a detour through mime data and their own
 * signal, which ends in DroppedInBin.
 */
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>

#include "common/ui/message_box.h"
#include "game/chooser/chooser_state.h"
#include "game/chooser/ui/bank_browsing.h"
#include "game/chooser/ui/board_grid.h"
#include "game/chooser/ui/chooser_pictures.h"
#include "game/chooser/ui/question_preview.h"
#include "game/chooser/ui/question_selection_window.h"
#include "game/chooser/ui/selection_drag_kinds.h"
#include "game/chooser/ui/timeline_panel.h"
#include "game/look/ui/trash_can.h"
#include "game/model/game.h"
#include "platform/widgets/manual_drag.h"

// The window's drags: what each source carries and what each place does with a drop.

void QuestionSelectionWindow::WireDrags() {
    drags_->SetIcons(DragPicture(true), DragPicture(false));
    connect(drags_, &ManualDrag::Started, this, [this](const DragItem& item) {
        // A number still being typed is dropped without being placed, so the box does not stand
        // over a place during the drag.
        EndCatalogEntry(false);
        dragged_ = ManualDrag::ToMimeData(item);
    });
    // Runs whether or not the drop was taken, so neither the dragged data nor an insert marker
    // outlives the drag. Marker position 0 means no marker.
    connect(drags_, &ManualDrag::Finished, this, [this](const DragItem&, bool) {
        dragged_.reset();
        if (timeline_)
            timeline_->ShowInsertMarker(0);
    });

    browsing_->Preview().EnableDragging(*drags_, DragPicture(false));
    // A question of the board or the timeline dragged over the preview shows the icon of a drop, though the preview
    // takes none: the teacher sees the drag is live. The shown question itself, and the markers, keep their icon.
    drags_->AddTarget(&browsing_->Preview(), {.Pass = [this](const DragItem& item, QPoint, DragPass) {
        // Kinds other than a board place or a timeline entry leave the id blank and are refused.
        // This target has no Drop, so a true here affects only the look of the drag.
        QuestionId dragged;
        if (item.Kind == kSlotKind)
            dragged = state_.Slot(SlotPlace::FromIndex(item.Index)).Question.Id;
        else if (item.Kind == kTimelineKind && item.Index <= state_.TimelineCount())
            dragged = state_.Timeline()[size_t(item.Index - 1)].Id;
        return !dragged.IsBlank() && dragged != state_.Shown().Id;
    }});
    // Shared by the board's and the timeline's bin. The handlers keep copies of the two pointers,
    // so they go on working after this local lambda is gone.
    auto binTarget = [this](TrashCan* bin) {
        bin->AllowsItem = [this](const QMimeData& data) { return BinAccepts(ManualDrag::FromMimeData(data)); };
        connect(bin, &TrashCan::ItemDropped, this,
                [this](const QMimeData* data) { DroppedInBin(ManualDrag::FromMimeData(*data)); });
        drags_->AddTarget(bin, {.Pass =
                                    [this, bin](const DragItem& item, QPoint, DragPass pass) {
                                        // The bin is told of each pass, a leave included, before
                                        // the answer is given, so that it can update its own look
                                        // even for an item it refuses.
                                        PassOverBin(*bin, item, int(pass));
                                        return BinAccepts(item);
                                    },
                                .Drop =
                                    [this, bin](const DragItem& item, QPoint) {
                                        // The data lives only until this handler returns. The
                                        // bin's ItemDropped signal has to be handled during
                                        // OnDragDrop, and a listener must not keep the pointer.
                                        const std::unique_ptr<QMimeData> data = ManualDrag::ToMimeData(item);
                                        bin->OnDragDrop(*data);
                                    }});
    };

    if (board_) {
        drags_->AddSource(board_->BonusMarker(), {.ItemAt =
                                                      [](QPoint, Qt::MouseButton button) {
                                                          return button == Qt::LeftButton
                                                                     ? DragItem{.Kind = kBonusKind, .KeepsIcon = true}
                                                                     : DragItem{};
                                                      },
                                                  .Icon = BonusPicture(28)});
        for (int column = 1; column <= 5; ++column) {
            for (int row = 1; row <= 5; ++row) {
                // Indexes run from 11 to 55, and each handler below captures its own by value. The
                // place's content is read from the state at the time of the drag, so moved
                // questions need no new wiring.
                const int index = column * 10 + row;
                QPushButton* slot = board_->SlotButton(index);
                drags_->AddSource(slot, {.ItemAt =
                                             [this, index](QPoint point, Qt::MouseButton button) {
                                                 // The star is tested before the question, so a bonus
                                                 // mark can be dragged off a place that holds no
                                                 // question.
                                                 const BoardSlot& place = state_.Slot(SlotPlace::FromIndex(index));
                                                 // The star at a bonus place's left end carries the mark itself.
                                                 if (point.x() < BoardGrid::kBonusGrip && place.Bonus == 1)
                                                     return DragItem{
                                                         .Kind = kBonusSlotKind, .Index = index, .KeepsIcon = true};
                                                 if (button != Qt::LeftButton || place.Question.IsBlank())
                                                     return DragItem{};
                                                 return DragItem{.Kind = kSlotKind, .Index = index};
                                             },
                                         .Icon = DragPicture(false)});
                drags_->AddTarget(slot,
                                  {.Pass =
                                       [this, index](const DragItem& item, QPoint, DragPass) {
                                           // A drop that would change nothing is refused: the
                                           // shown question on a place that already holds it, or a
                                           // place on itself. Bonus marks are welcome on each
                                           // place, and timeline kinds fall through to a refusal.
                                           const QuestionId here = state_.Slot(SlotPlace::FromIndex(index)).Question.Id;
                                           if (item.Kind == kPreviewKind)
                                               return here != state_.Shown().Id;
                                           if (item.Kind == kSlotKind)
                                               return item.Index != index &&
                                                      here != state_.Slot(SlotPlace::FromIndex(item.Index)).Question.Id;
                                           return item.Kind == kBonusKind || item.Kind == kBonusSlotKind;
                                       },
                                   .Drop =
                                       [this, index](const DragItem& item, QPoint) {
                                           if (item.Kind == kPreviewKind) {
                                               const SlotResult result = DropShownOnSlot(state_, checks_, index);
                                               if (result.Action == SlotAction::Refused)
                                                   Say(result.Message);
                                           } else if (item.Kind == kBonusKind || item.Kind == kBonusSlotKind) {
                                               // A new marker and a mark taken from another place
                                               // are treated alike: both toggle the place they land
                                               // on.
                                               state_.ToggleBonus(SlotPlace::FromIndex(index));
                                           } else if (item.Kind == kSlotKind) {
                                               DropSlotOnSlot(state_, item.Index, index);
                                           }
                                           // Putting a question into a place can change what the
                                           // category heading and its hint have to show.
                                           UpdateHeadings();
                                       }});
            }
        }
        binTarget(board_->Bin());
    }
    if (timeline_) {
        binTarget(timeline_->Bin());
        drags_->AddSource(timeline_->BonusMarker(), {.ItemAt =
                                                         [](QPoint, Qt::MouseButton button) {
                                                             return button == Qt::LeftButton
                                                                        ? DragItem{.Kind = kBonusRoundKind,
                                                                                   .KeepsIcon = true}
                                                                        : DragItem{};
                                                         },
                                                     .Icon = BonusPicture(28)});
        // Buttons can be added as the timeline grows. The hook wires those made later and the loop
        // those already there, stopping at the first position without a button.
        timeline_->OnButtonMade = [this](QPushButton* button, int position) { WireTimelineButton(button, position); };
        for (int position = 1; timeline_->Button(position); ++position)
            WireTimelineButton(timeline_->Button(position), position);
    }
}

// The position counts from 1 and stays with the button, while the question it stands for may
// change. It is therefore compared with the current count at each press, pass and drop.
void QuestionSelectionWindow::WireTimelineButton(QPushButton* button, int position) {
    drags_->AddSource(button, {.ItemAt =
                                   [this, position](QPoint, Qt::MouseButton pressed) {
                                       if (pressed != Qt::LeftButton || position > state_.TimelineCount())
                                           return DragItem{};
                                       return DragItem{.Kind = kTimelineKind, .Index = position};
                                   },
                               .Icon = DragPicture(false)});
    drags_->AddTarget(button, {.Pass =
                                   [this, button, position](const DragItem& item, QPoint point, DragPass pass) {
                                       // With four questions, button 5 is the place for adding: it
                                       // has no question to drag, and a drop there is judged
                                       // differently from one on a filled place.
                                       const bool add = position > state_.TimelineCount();
                                       if (pass == DragPass::Leave || item.Kind == kBonusRoundKind) {
                                           timeline_->ShowInsertMarker(0);
                                           return false;
                                       }
                                       const DropThird third = ThirdOf(point.x(), button->width());
                                       // Over button 3 the first third marks a gap at 3, the last
                                       // third one at 4, and the middle none. The adding place has
                                       // nothing behind it, so its last third shows no marker.
                                       timeline_->ShowInsertMarker(third == DropThird::Before          ? position
                                                                   : third == DropThird::After && !add ? position + 1
                                                                                                       : 0);
                                       // A filled place accepts a drop in any third. The adding
                                       // place takes the previewed question anywhere, but a
                                       // question moved along the timeline only in its first
                                       // third.
                                       return !add || third == DropThird::Before || item.Kind == kPreviewKind;
                                   },
                               .Drop =
                                   [this, button, position](const DragItem& item, QPoint point) {
                                       // The marker goes first, before the timeline changes or a
                                       // message box holds the window.
                                       timeline_->ShowInsertMarker(0);
                                       const DropThird third = ThirdOf(point.x(), button->width());
                                       // Moving an entry already on the timeline needs no
                                       // playability checks, so it is settled here without them.
                                       if (item.Kind == kTimelineKind)
                                           return DropTimelineOnTimeline(state_, item.Index, position, third);
                                       if (item.Kind != kPreviewKind)
                                           return;
                                       // An empty text means the question was taken; otherwise it
                                       // is the reason to show the teacher.
                                       const QString refusal = DropShownOnTimeline(state_, checks_, position, third,
                                                                                   !state_.Activity().WritesQuestions);
                                       if (refusal == kAlreadyIncluded)
                                           MessageBox(this, refusal, Icon::None, kSelectionTitle);
                                       else if (!refusal.isEmpty())
                                           Say(refusal);
                                   }});
}

// The previewed question and a fresh board marker are turned away, since dragging either takes
// nothing from a place. AllowsItem and the bin's Pass both ask here, so their answers agree.
bool QuestionSelectionWindow::BinAccepts(const DragItem& item) const {
    return item.Kind == kSlotKind || item.Kind == kBonusSlotKind || item.Kind == kTimelineKind ||
           item.Kind == kBonusRoundKind;
}

void QuestionSelectionWindow::PassOverBin(TrashCan& bin, const DragItem& item, int pass) {
    // A place's bonus mark on its way gives no sign over the bin.
    if (item.Kind == kBonusSlotKind)
        return;
    const std::unique_ptr<QMimeData> data = ManualDrag::ToMimeData(item);
    // The pass arrives as a number made from a DragPass, so the values of DragPass and
    // TrashCan::Drag have to stay in step.
    bin.OnDragOver(*data, TrashCan::Drag(pass));
}

void QuestionSelectionWindow::DroppedInBin(const DragItem& item) {
    if (item.Kind == kSlotKind) {
        // The board removes by question id, so the place is first turned into the question it
        // holds; the timeline below removes by position.
        state_.RemoveFromBoard(state_.Slot(SlotPlace::FromIndex(item.Index)).Question.Id);
    } else if (item.Kind == kBonusSlotKind) {
        // Only a place with a bonus mark starts this kind of drag, so the toggle takes the mark
        // off.
        state_.ToggleBonus(SlotPlace::FromIndex(item.Index));
    } else if (item.Kind == kTimelineKind) {
        state_.RemoveAt(item.Index);
    }
    UpdateHeadings();
    // Taking a question off a complete board leaves a gap, and the button has to offer Auto Fill
    // again.
    UpdateNextButton();
}
