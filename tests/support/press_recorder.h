#pragma once

#include <QObject>
#include <QTest>

#include <optional>
#include <ostream>
#include <vector>

#include "responders/responder_hub.h"

/// Turns the event loop until the hub has handed on every press it was given and would hand on the next at once: what
/// the presses did is then done, and a press given after is not taken for one meant for what stood before. A fixed
/// wait cannot promise either on a loaded machine, where one turn of the loop can outlast it.
[[nodiscard]] inline bool HandedOn(const ResponderHub& hub, int milliseconds = 5000) {
    return QTest::qWaitFor([&hub] { return hub.Waiting() == 0 && hub.AtRest(); }, milliseconds);
}

/// As HandedOn, for presses that may come while the hub is held: by a hold, a lock, or a window's loop that the hub
/// does not hand presses to, as a chooser's dialog run inside the test. What such a hold keeps waits on; the rest has
/// been handed on.
[[nodiscard]] inline bool HandedOnOrHeld(const ResponderHub& hub, int milliseconds = 5000) {
    return QTest::qWaitFor([&hub] { return hub.Waiting() == 0 || !hub.AtRest(); }, milliseconds);
}

/// For the tests' messages: what a window said of a press, in words.
inline void PrintTo(const PressResult& result, std::ostream* out) {
    static const char* const kOutcomes[] = {"acted", "refused", "held"};
    *out << kOutcomes[static_cast<int>(result.Outcome())];
    if (!result.Reason().isEmpty())
        *out << ": " << result.Reason().toStdString();
    if (!result.TakenBy().isEmpty())
        *out << " (by " << result.TakenBy().toStdString() << ")";
}

/// What the window said of the last press that a test gave it itself, for the checks that read it after.
inline std::optional<PressResult>& LastSaid() {
    static std::optional<PressResult> said;
    return said;
}

/// A window of no kind that keeps the presses the hub gives it; it stands on top while it lives.
class PressRecorder : public QObject, public PressTarget {
public:
    explicit PressRecorder(ResponderHub& hub, const QString& name = u"frmRecorder"_qs) : hub_(hub) {
        setObjectName(name);
        hub.SetTop(this);
    }
    ~PressRecorder() override { hub_.SetTop(nullptr); }

    PressResult TakePress(const AnswerPress& press) override {
        Taken.push_back(press);
        return PressResult::Acted();
    }

    std::vector<AnswerPress> Taken;

private:
    ResponderHub& hub_;
};
