/*
 * Stores whether hints are wanted, lets each numbered hint through once per object, and picks a
 * random tip from Tips.dat. In that file a line starting with a square bracket opens a section,
 * and text in braces on the lines below it is a tip.
 */
#include "testmaker/shell/hints.h"

#include "common/installation.h"
#include "platform/system/files.h"
#include "platform/system/random_source.h"
#include "platform/system/text_encoding.h"

namespace {

const QString kScreenSection = u"Screen"_qs;
const QString kHintsKey = u"Display Hints"_qs;

QString Between(const QString& line, QChar open, QChar close) {
    const qsizetype from = line.indexOf(open);
    const qsizetype to = line.indexOf(close, from + 1);
    // For "{abc}", from is 0 and to is 4, so sliced(1, 3) gives "abc". A missing mark gives an
    // empty string.
    return from < 0 || to < 0 ? QString() : line.sliced(from + 1, to - from - 1);
}

QStringList TipsOfSection(const QString& text, const QString& section) {
    QStringList tips;
    bool inside = false;
    for (const QString& line : WithLf(text).split(u'\n')) {
        if (line.startsWith(u'['))
            inside = Between(line, u'[', u']') == section;
        else if (const QString tip = Between(line, u'{', u'}'); inside && !tip.isEmpty())
            tips << tip;
    }
    return tips;
}

}  // namespace

bool Hints::Enabled() const {
    return installation_.IntSetting(kScreenSection, kHintsKey, 1) != 0;
}

void Hints::SetEnabled(bool on) {
    installation_.SetSetting(kScreenSection, kHintsKey, on ? u"1"_qs : u"0"_qs);
}

bool Hints::TakeTurn(int hintNumber) {
    // Enabled() comes first so that a hint asked for while hints are off keeps its turn.
    return Enabled() && shown_.insert(hintNumber).second;
}

QString Hints::RandomTip(TipScreen screen, RandomSource& random) const {
    const QByteArray file = TryReadFileBytes(installation_.ProgramFile(u"Tips.dat"_qs)).value_or(QByteArray());
    const QStringList tips = TipsOfSection(
        FromWindows1252(file), screen == TipScreen::Selection ? u"Selection Suite"_qs : u"Selection Suite Exam"_qs);
    return tips.isEmpty() ? QString() : u"Hint: "_qs + tips[random.Integer(0, static_cast<int>(tips.size()) - 1)];
}
