#pragma once

#include <QStringList>

#include <array>
#include <functional>

#include "responders/serial/responder_reader.h"

class ResponderHub;

/// The clickers' remote IDs by keypad 1 to 49, as assigned to the students of a class. Keypad 0 is the teacher's,
/// by the teacher's ID instead.
using ClickerMap = std::array<QString, 50>;

/// Reads the clicker receiver's packets, turns a remote's ID into the keypad of the student it is assigned to and its
/// button into a key, and delivers each press to the hub. Until a class is mapped only the teacher's remote, and
/// while the on-screen clicker shows, IDs 0 to 49 themselves, give presses.
class ClickerReader final : public ResponderReader {
public:
    /// `teacherId` is the clicker ID that counts as the teacher's.
    ClickerReader(ResponderHub& hub, qint64 teacherId);

    [[nodiscard]] ResponderKind Kind() const override { return ResponderKind::Clicker; }
    [[nodiscard]] int MinBufferSize() const override;
    void ProcessBuffer(QByteArray& buffer) override;
    [[nodiscard]] bool SingleInputValid(QByteArrayView chunk) override;
    void PhysicalKeyPressed(qint64 remoteId, int button, quint64 madeAt = 0) override;

    [[nodiscard]] qint64 LastId() const override { return lastId_; }
    [[nodiscard]] int LastButton() const override { return lastButton_; }
    [[nodiscard]] QString LastInput() const override { return lastInput_; }

    [[nodiscard]] qint64 TeacherId() const { return teacherId_; }
    void SetTeacherId(qint64 id) { teacherId_ = id; }

    /// Replaces the map of a class; an empty text is no remote. Of two keypads with one ID the higher wins.
    void MapRemotes(const ClickerMap& map);
    [[nodiscard]] bool Mapped() const { return mapped_; }

    /// Whether the on-screen clicker is up, whose remote IDs are keypads.
    std::function<bool()> OnScreenRemoteShown;
    /// A set-up or assignment window on screen takes the press from LastId and LastButton; true when one did.
    std::function<bool()> TakenBySetup;

    /// Set once the teacher chose to use clickers.
    bool EverEnabled = false;

private:
    [[nodiscard]] int Keypad(qint64 remoteId) const;

    ResponderHub& hub_;
    qint64 teacherId_;
    ClickerMap map_;
    bool mapped_ = false;
    qint64 lastId_ = 0;
    int lastButton_ = 0;
    QString lastInput_;
};
