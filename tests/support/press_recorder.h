#pragma once

#include <QObject>

#include <optional>
#include <ostream>
#include <vector>

#include "responders/responder_hub.h"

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
