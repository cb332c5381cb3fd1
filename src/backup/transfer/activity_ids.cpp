#include "backup/transfer/activity_ids.h"

#include <QRegularExpression>

#include "common/text_lines.h"
#include "database/import_undo.h"
#include "platform/system/files.h"

QString RemapActivityIds(const QString& xml, const TransferPlan& plan) {
    IdMap nodes;
    for (const auto& [old, renumbered] : plan.Nodes)
        nodes.emplace(old.Node, renumbered.Node);

    static const QRegularExpression element(uR"(<(question_id|node_id)>([0-9]{1,7})</\1>)"_qs);
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : element.globalMatch(xml)) {
        const bool isQuestion = match.capturedView(1) == u"question_id";
        const int old = match.capturedView(2).toInt();
        const int id = MappedId(isQuestion ? plan.Of(TableCode::Questions).NewIds : nodes, old);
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
