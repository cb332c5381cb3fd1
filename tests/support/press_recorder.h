#pragma once

#include <QObject>

#include <vector>

#include "responders/responder_hub.h"

/// A window of no kind that keeps the presses the hub gives it; it stands on top while it lives.
class PressRecorder : public QObject, public PressTarget {
public:
    explicit PressRecorder(ResponderHub& hub, const QString& name = u"frmRecorder"_qs) : hub_(hub) {
        setObjectName(name);
        hub.SetTop(this);
    }
    ~PressRecorder() override { hub_.SetTop(nullptr); }

    void TakePress(const AnswerPress& press) override { Taken.push_back(press); }

    std::vector<AnswerPress> Taken;

private:
    ResponderHub& hub_;
};
