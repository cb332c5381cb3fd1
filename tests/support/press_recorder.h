#pragma once

#include <QObject>

#include <optional>
#include <vector>

#include "responders/responder_hub.h"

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
