#pragma once

#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "responders/answer_press.h"

/// What the program knows of one of the wireless server's devices.
struct ServerResponder {
    bool TeacherRemote = false;
    /// Logged in, with a remote number. Nothing is delivered from a device until it is.
    bool Assigned = false;
    int RemoteNumber = 0;
    QString DeviceAddress;
    QString StudentId = u"0"_qs;
    /// Why the text last typed on a device that is not logged in did not log it in; empty when nothing was refused.
    QString Refusal;
    /// The remote number whose seat another device held when the refusal was told; 0 for another refusal. Once the
    /// seat is free the refusal no longer holds.
    int RefusedSeat = 0;
    /// Keys read from the device and not yet delivered.
    std::vector<ResponderKey> Pressed;
    /// Text read from the teacher's device for a box that asks for it, delivered before those keys.
    std::optional<QString> Typed;
    /// Why a key of the device's last request was not taken, shown above its screen until it asks again; empty when
    /// every key was.
    QString PressRefusal;
    /// The answer choices of the question that the device's screen shows; 0 when it shows none.
    int AnswerChoices = 0;
    /// What the student's screen says where it asks him for no answer while the question is open, as while another
    /// team answers; empty where it may ask for one.
    QString AsksNoAnswer;

    /// What the keys of the screen last sent to the device mean; the text matches in any case, the first one stays.
    /// The map reads only the first character of what is typed and then empties, unless the screen's keys are all it
    /// takes (`KeepResponseMaps`), as on an adjuster's panel where "ff" is two steps faster.
    void ClearResponseMaps() {
        responses_.clear();
        refused_.clear();
        textRefusal_ = {};
        keepsMaps_ = false;
    }
    void KeepResponseMaps() { keepsMaps_ = true; }
    [[nodiscard]] bool KeepsResponseMaps() const { return keepsMaps_; }
    void AddResponseMap(const QString& text, ResponderKey key) { responses_.try_emplace(text.toLower(), key); }
    [[nodiscard]] std::optional<ResponderKey> MappedKey(const QString& text) const;
    /// A key of the screen that stands for nothing now, as the letter of a menu entry that the game would not take: it
    /// delivers no key, and the device is told `why`. Emptied with the map.
    void AddRefusedResponse(const QString& text, QString why) { refused_.try_emplace(text.toLower(), std::move(why)); }
    /// Why the key that `text` types is refused on this screen; none where it is not.
    [[nodiscard]] std::optional<QString> RefusedResponse(const QString& text) const;
    /// A screen that takes what is typed as one entry, as a score: `why` gives the reason that a text is refused whole,
    /// none of its keys delivered, or nothing for one that is taken. Emptied with the map.
    void RefuseTextBy(std::function<QString(const QString& text)> why) { textRefusal_ = std::move(why); }
    /// Why the text typed is refused whole on this screen; none where it is not.
    [[nodiscard]] std::optional<QString> RefusedText(const QString& text) const;

private:
    std::map<QString, ResponderKey> responses_;
    std::map<QString, QString> refused_;
    std::function<QString(const QString&)> textRefusal_;
    bool keepsMaps_ = false;
};

/// The devices seen since the last reset, by slot. A slot left by a device that never logged in is given to the next.
class ServerResponders {
public:
    ServerResponders() { Reset(); }

    /// One empty slot.
    void Reset();
    /// The device's record, made when there is none.
    ServerResponder& ByDevice(const QString& address);
    /// The last record marked as the teacher's; null when none.
    [[nodiscard]] ServerResponder* Teacher();
    /// The last record with this remote number; null when none. New records have number 0.
    [[nodiscard]] ServerResponder* ByNumber(int number);
    /// Whether a logged-in device has this remote number.
    [[nodiscard]] bool IsRegistered(int number) const;
    /// Logs out the student's device that holds this remote number, so that the student can log in on another, as
    /// after his device came back at a new address; the device logged out is told why on its log-in screen. False
    /// when no student's device held it.
    bool LogOut(int number);

    [[nodiscard]] std::vector<ServerResponder*> All();
    /// The remote numbers of the students' devices that are logged in, in the order of their slots.
    [[nodiscard]] std::vector<int> StudentsLoggedIn() const;
    [[nodiscard]] std::size_t Slots() const { return slots_.size(); }

private:
    // A deque, so that a record handed out stays where it is while the records of devices seen later are added.
    std::deque<std::optional<ServerResponder>> slots_;
};

/// The key that a typed text stands for on the devices; Unknown when none.
[[nodiscard]] ResponderKey KeyFromResponse(const QString& text);
