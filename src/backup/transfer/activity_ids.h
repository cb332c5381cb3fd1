#pragma once

#include <QString>

#include "backup/transfer/transfer_plan.h"

class ImportUndo;
class StringCipher;

/// An activity's XML with its question and node ids as the plan has them. Each is rewritten once and keeps its form,
/// padded or plain; ids outside the plan stay. A node is looked up in the tree that its category names; one named
/// without a tree follows its number only where every tree renumbers that number alike.
QString RemapActivityIds(const QString& xml, const TransferPlan& plan);

/// Does that to every activity file of the folder, and leaves each as a single line, keeping it with `undo` first.
/// Throws a Failure.
void RemapActivityFiles(const QString& folder, const TransferPlan& plan, const StringCipher& cipher, ImportUndo& undo);
