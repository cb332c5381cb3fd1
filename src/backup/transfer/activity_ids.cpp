#include "backup/transfer/activity_ids.h"

#include <QRegularExpression>

#include <optional>
#include <set>

#include "common/text_lines.h"
#include "database/import_undo.h"
#include "platform/system/files.h"

namespace {

/// The new number of a node named without its tree, for each number that the plan gives one new number in every tree.
/// A number that two trees renumber otherwise could be either, and stays.
IdMap NodesByNumberAlone(const TransferPlan& plan) {
    IdMap nodes;
    std::set<int> ambiguous;
    for (const auto& [old, renumbered] : plan.Nodes) {
        const auto [known, isNew] = nodes.emplace(old.Node, renumbered.Node);
        if (!isNew && known->second != renumbered.Node)
            ambiguous.insert(old.Node);
    }
    for (const int node : ambiguous)
        nodes.erase(node);
    return nodes;
}

int NewNode(const TransferPlan& plan, std::optional<int> tree, int node, const IdMap& byNumberAlone) {
    if (!tree)
        return MappedId(byNumberAlone, node);
    const auto found = plan.Nodes.find({*tree, node});
    return found == plan.Nodes.end() ? node : found->second.Node;
}

}  // namespace

QString RemapActivityIds(const QString& xml, const TransferPlan& plan) {
    // A board's category names its tree before its node, and trees number their nodes each on its own.
    static const QRegularExpression element(uR"(<(question_id|node_id|tree_id)>([0-9]{1,7})</\1>|</?category>)"_qs);
    const IdMap byNumberAlone = NodesByNumberAlone(plan);
    std::optional<int> tree;
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : element.globalMatch(xml)) {
        const QStringView name = match.capturedView(1);
        const int old = match.capturedView(2).toInt();
        if (name.isEmpty() || name == u"tree_id") {
            tree = name.isEmpty() ? std::nullopt : std::optional(old);
            continue;
        }
        const int id = name == u"question_id" ? MappedId(plan.Of(TableCode::Questions).NewIds, old)
                                              : NewNode(plan, tree, old, byNumberAlone);
        if (id == old)
            continue;
        result += QStringView(xml).sliced(done, match.capturedStart(2) - done);
        result += match.capturedView(2) == FormatRecordKey(old) ? FormatRecordKey(id) : QString::number(id);
        done = match.capturedEnd(2);
    }
    return result + xml.mid(done);
}

void RemapActivityFiles(const QString& folder, const TransferPlan& plan, const StringCipher& cipher, ImportUndo& undo) {
    for (const QString& path : ListFiles(folder, {u"*.qvla"_qs})) {
        const QString remapped = RemapActivityIds(ReadTextLines(path, cipher).join(QString()), plan) + u'\n';
        undo.Keep(path);
        WriteTextFile(path, remapped);
    }
}
