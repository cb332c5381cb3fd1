#include "support/press_log.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <vector>

#include "common/debug_log.h"
#include "platform/system/text_encoding.h"

namespace {

/// Every log file of `folder`, in the order they were begun.
QStringList LogFiles(const QString& folder) {
    const QDir logs(QDir(folder).filePath(u"logs"_qs));
    QStringList files;
    for (const QString& name : logs.entryList({u"debuglog_*.txt"_qs}, QDir::Files, QDir::Name))
        files << logs.filePath(name);
    return files;
}

QString ReadAll(const QStringList& files) {
    QString text;
    for (const QString& path : files) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            text += FromWindows1252(file.readAll());
    }
    return text;
}

/// The line at `at` with the two before and after it, for a fault's message.
QString Around(const QStringList& lines, qsizetype at) {
    QStringList shown;
    for (qsizetype i = std::max<qsizetype>(0, at - 2); i < std::min(lines.size(), at + 3); ++i)
        shown << (i == at ? u"  > "_qs : u"    "_qs) + lines[i];
    return shown.join(u'\n');
}

}  // namespace

PressLog::PressLog(const QString& folder) {
    if (folder.isEmpty()) {
        own_.emplace();
        folder_ = own_->path();
    } else {
        folder_ = folder;
    }
    startedAt_ = ReadAll(LogFiles(folder_)).size();
    StartDebugLog(folder_);
}

QString PressLog::Written() const {
    return ReadAll(LogFiles(folder_)).mid(startedAt_);
}

QStringList PressLog::Faults() const {
    return FaultsOf(Written());
}

QStringList PressLog::FaultsOf(const QString& text) {
    static const QRegularExpression given(uR"(^\S+ Recieved Input: (Wand = \d+, Key = -?\d+)(?: \(.*?\))? to )"_qs);
    static const QRegularExpression outcome(uR"(^\S+ (?:Acted|Refused|Held|Dropped) Input: (.*)$)"_qs);
    static const QRegularExpression ofPress(uR"(^(Wand = \d+, Key = -?\d+) \()"_qs);
    static const QRegularExpression noWindow(uR"( by ?(,|$))"_qs);
    static const QRegularExpression gameWaits(uR"(^\S+ \S+: the press of key -?\d+ on keypad (\d+) waits)"_qs);
    static const QRegularExpression gameDecided(
        uR"(^\S+ \S+: the press of key -?\d+ on keypad (\d+) (?:acted at stage|is refused:))"_qs);
    QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    QStringList faults;
    // The presses being given, innermost last: one that opens a window is told as it opens, so that the presses
    // given to that window come after its outcome; one given by a window that the hub did not see open comes before.
    struct Given {
        QString Press;
        qsizetype Line;
        bool Told = false;
        /// What the game said it keeps of it for later: one key may stand for more than one of the game's commands,
        /// as Left at the board, which each wait and are decided on their own.
        int Waiting = 0;
    };
    std::vector<Given> open;
    // What a game may still tell of a keypad's presses once the hub has logged their outcome, by keypad: those it
    // held, and those whose handling opened a window, which the game finishes once the window has gone.
    std::map<QString, int> stillToDecide;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (const QRegularExpressionMatch press = given.match(line); press.hasMatch()) {
            open.push_back({press.captured(1), i});
            continue;
        }
        if (const QRegularExpressionMatch waits = gameWaits.match(line); waits.hasMatch()) {
            const QString keypad = u"Wand = "_qs + waits.captured(1);
            const auto taking = std::ranges::find_if(open.rbegin(), open.rend(), [&](const Given& entry) {
                return !entry.Told && entry.Press.startsWith(keypad + u","_qs);
            });
            if (taking != open.rend())
                ++taking->Waiting;
            continue;
        }
        // A game's own word on a press it took: the press it is taking now, or one it held, decided at last.
        if (const QRegularExpressionMatch decided = gameDecided.match(line); decided.hasMatch()) {
            const QString keypad = u"Wand = "_qs + decided.captured(1);
            const bool taking = std::ranges::any_of(
                open, [&](const Given& entry) { return !entry.Told && entry.Press.startsWith(keypad + u","_qs); });
            if (!taking && stillToDecide[keypad] == 0)
                faults << u"A press that the game decided after its outcome was logged:\n"_qs + Around(lines, i);
            else if (!taking)
                --stillToDecide[keypad];
            continue;
        }
        const QRegularExpressionMatch told = outcome.match(line);
        if (!told.hasMatch())
            continue;
        const QString said = told.captured(1);
        if (noWindow.match(said).hasMatch())
            faults << u"An outcome that names no window:\n"_qs + Around(lines, i);
        // Other outcomes are of what no press of the hub's stands for: the keys that go their own way, the clicks,
        // and what a window that held a press tells of it later.
        const QRegularExpressionMatch of = ofPress.match(said);
        if (!of.hasMatch())
            continue;
        int toDecide = line.contains(u" Held Input: "_qs) || said.contains(u", which opened "_qs) ? 1 : 0;
        for (auto entry = open.rbegin(); entry != open.rend(); ++entry) {
            if (!entry->Told && entry->Press == of.captured(1)) {
                entry->Told = true;
                if (line.contains(u" Held Input: "_qs))
                    toDecide = std::max(toDecide, entry->Waiting);
                break;
            }
        }
        stillToDecide[of.captured(1).section(u',', 0, 0)] += toDecide;
        while (!open.empty() && open.back().Told)
            open.pop_back();
    }
    for (const Given& left : open)
        if (!left.Told)
            faults << u"A press given to a window with no outcome in the log:\n"_qs + Around(lines, left.Line);
    return faults;
}
