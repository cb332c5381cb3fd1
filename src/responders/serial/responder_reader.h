#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "responders/key_codes.h"

/// A decoder of one kind of receiver's bytes, registered with the receiver input.
class ResponderReader {
public:
    virtual ~ResponderReader() = default;

    [[nodiscard]] virtual ResponderKind Kind() const = 0;
    /// Below this many bytes ProcessBuffer is not called.
    [[nodiscard]] virtual int MinBufferSize() const = 0;
    /// Decodes from the front of `buffer`, removes what it used and delivers the presses itself.
    virtual void ProcessBuffer(QByteArray& buffer) = 0;
    /// Whether `chunk` is one whole packet; when it is, the last ID, key and input describe it.
    [[nodiscard]] virtual bool SingleInputValid(QByteArrayView chunk) = 0;
    /// One press of `button` on the remote `remoteId`, from a receiver or an on-screen remote; `madeAt` is the window
    /// system's stamp of the click on the on-screen remote (AnswerPress::MadeAt), 0 from a receiver.
    virtual void PhysicalKeyPressed(qint64 remoteId, int button, quint64 madeAt = 0) = 0;

    [[nodiscard]] virtual qint64 LastId() const = 0;
    [[nodiscard]] virtual int LastButton() const = 0;
    /// The last valid packet in words, for the set-up windows.
    [[nodiscard]] virtual QString LastInput() const = 0;
};
