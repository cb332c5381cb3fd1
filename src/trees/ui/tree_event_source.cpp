/*
 * Connects each signal of a nested control to the same signal of the outer one, so its FamilyTree
 * argument still names the tree that raised it.
 */
#include "trees/ui/tree_event_source.h"

#include <QKeyEvent>

#include "trees/ui/family_tree.h"

void TreeEventSource::Relay(const TreeEventSource* inner) {
    const auto relay = [&](auto... event) { (connect(inner, event, this, event), ...); };
    using Source = TreeEventSource;
    relay(&Source::Click, &Source::ItemClick, &Source::DblClick, &Source::Expand, &Source::Collapse,
          &Source::PlusMinusClick, &Source::PictureClick, &Source::PictureDblClick, &Source::VScroll, &Source::KeyDown,
          &Source::MouseDown, &Source::MouseMove, &Source::MouseUp, &Source::UpdateOK);
}
