#pragma once

#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "responders/server/stand_in_server.h"

class Installation;
class OpenCourse;

/// The wireless server of a classroom, as the program on the virtual desktop finds it: our stand-in, on a thread of its
/// own so that it serves while the test waits, with the teacher's device and a device for each student of a class
/// whose ID numbers they type. The teacher's PIN is set and the program's question whether to use the server's
/// responders is answered Yes and remembered, as a teacher who has used them before finds it.
class ServedClass {
public:
    static constexpr int kTeacherPin = 4321;

    /// Adds a class "Period 5" of `students` to the course, their ID numbers 7001 onwards, as the teacher's only class,
    /// and starts the server.
    ServedClass(const Installation& home, const OpenCourse& course, int students);
    ~ServedClass();
    ServedClass(const ServedClass&) = delete;
    ServedClass& operator=(const ServedClass&) = delete;

    [[nodiscard]] const QString& ClassKey() const { return classKey_; }
    [[nodiscard]] int Students() const { return students_; }
    /// The device of student `n` (from 1), and the teacher's.
    [[nodiscard]] static QString Device(int n) { return u"device-%1"_qs.arg(n); }
    [[nodiscard]] static QString TeachersDevice() { return u"teachers-device"_qs; }
    [[nodiscard]] static QString IdNumber(int n) { return QString::number(7000 + n); }

    /// Whether the program has registered with the server.
    [[nodiscard]] bool HandlerConnected() const;
    /// The devices type, each its text, and press Enter; goes on once every device has the screen that answers its
    /// request. Throws when the program is not registered or does not answer in time.
    void Type(const std::vector<StandInServer::DeviceRequest>& typed, int milliseconds = 30'000);
    /// The device's last screen; empty when none came.
    [[nodiscard]] QString Screen(const QString& device) const;
    /// The screen that answered what the device typed last: the first that carried its request's ID, as a server
    /// hands it to the device that waits; empty when none did.
    [[nodiscard]] QString Reply(const QString& device) const;
    /// Waits until the last screen of each device of `devices` holds every text of `texts`, or `milliseconds` have
    /// passed; gives the devices whose screens never did, each with its last screen.
    [[nodiscard]] std::vector<std::pair<QString, QString>> AwaitScreens(const std::vector<QString>& devices,
                                                                        const QStringList& texts,
                                                                        int milliseconds = 10'000) const;
    /// How many screens came to the device, replies and pushes.
    [[nodiscard]] int ScreensOf(const QString& device) const;

    /// The server crashes, and is started again on its port.
    void Stop();
    void Restart();

private:
    void OnItsThread(const std::function<void()>& call) const;

    QString classKey_;
    int students_ = 0;
    /// The ID of each device's last request.
    std::map<QString, QString> lastRequests_;
    QThread thread_;
    std::unique_ptr<StandInServer> server_;
};
