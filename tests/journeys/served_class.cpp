#include "journeys/served_class.h"

#include <QDeadlineTimer>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "database/accounts.h"
#include "database/open_course.h"
#include "database/rows/classroom_rows.h"
#include "responders/server/teacher_pin.h"

namespace {

constexpr int kPollMilliseconds = 20;
/// The message type under which the program remembers the answer to its question about the server's responders.
constexpr int kServerQuestion = 2;

}  // namespace

ServedClass::ServedClass(const Installation& home, const OpenCourse& course, int students) : students_(students) {
    TeacherPin(home.SettingsFile(), home.Cipher()).Write(kTeacherPin);
    std::ignore = StoreDefaultButton({.Store = &home, .MessageType = kServerQuestion}, 1);
    // The set-up begins with the teacher's first class, and a device has no key that chooses another: the sample
    // course's class goes to a colleague.
    for (ClassRow row : course.TableOf<ClassRow>().Rows(ClassRow::ByTeacher, kDefaultUserId).ToVector()) {
        // The rows are already gathered in a vector, so changing the teacher they were selected by
        // does not disturb the loop.
        row.Teacher = UserId(kDefaultUserId.Number() + 1);
        course.TableOf<ClassRow>().Update(row);
    }
    const ClassId group = course.TableOf<ClassRow>()
                              .AppendWithNewId({.Teacher = kDefaultUserId, .Section = u"Period 5"_qs}, kClassIdRange)
                              .Id;
    classKey_ = group.Key();
    // Student 3, for example, gets StudentId 2003, ID number 7003 and responder 3.
    for (int n = 1; n <= students; ++n)
        course.TableOf<StudentRow>().Append({.Id = StudentId(2000 + n),
                                             .Class = group,
                                             .LastName = u"Served"_qs,
                                             .FirstName = QString::number(n),
                                             .StudentNumber = IdNumber(n),
                                             .Responder = n});
    const QString preferences =
        QFileInfo(home.ProgramFile(u"QUOVLET.INI"_qs)).dir().filePath(u"server_settings.xml"_qs);
    // The thread has to run before the first OnItsThread, whose blocking call waits for that
    // thread's event loop.
    thread_.start();
    OnItsThread([this, preferences] { server_ = std::make_unique<StandInServer>(preferences); });
}

ServedClass::~ServedClass() {
    // The server goes on its own thread while the loop still runs; after quit() this call would
    // never return.
    OnItsThread([this] { server_.reset(); });
    thread_.quit();
    thread_.wait();
}

// Must not be called from the server's thread itself: a blocking queued call to one's own thread
// deadlocks.
void ServedClass::OnItsThread(const std::function<void()>& call) const {
    auto* context = new QObject;
    context->moveToThread(const_cast<QThread*>(&thread_));
    QMetaObject::invokeMethod(context, call, Qt::BlockingQueuedConnection);
    // The context now belongs to the other thread, so that thread's event loop deletes it.
    context->deleteLater();
}

bool ServedClass::HandlerConnected() const {
    bool connected = false;
    OnItsThread([this, &connected] { connected = server_->HandlerConnected(); });
    return connected;
}

void ServedClass::Type(const std::vector<StandInServer::DeviceRequest>& typed, int milliseconds) {
    int last = 0;
    bool sent = false;
    OnItsThread([&] {
        sent = server_->HandlerConnected();
        server_->Send(typed);
        last = server_->LastRequestId();
    });
    // Thrown here and not in the lambda, since an exception must not pass through Qt's event loop.
    if (!sent)
        throw std::runtime_error("the program is not registered with the server");
    // The requests of one call have consecutive IDs ending at the last: three requests with last
    // 17 are 15, 16 and 17, and id - first is the index into `typed`.
    const int first = last - static_cast<int>(typed.size()) + 1;
    for (int id = first; id <= last; ++id)
        lastRequests_.insert_or_assign(typed.at(static_cast<std::size_t>(id - first)).DeviceAddress,
                                       QString::number(id));
    for (const QDeadlineTimer deadline(milliseconds);; QThread::msleep(kPollMilliseconds)) {
        int answered = 0;
        OnItsThread([&] {
            for (const StandInServer::Screen& screen : server_->Screens()) {
                const int id = screen.RequestId.toInt();
                // The range check comes first, as it keeps the index for at() within `typed`.
                if (id >= first && id <= last &&
                    screen.DeviceAddress == typed.at(static_cast<std::size_t>(id - first)).DeviceAddress)
                    ++answered;
            }
        });
        // A push to a device carries the ID of its last request too: once answered, a request counts once.
        if (answered >= static_cast<int>(typed.size()))
            return;
        // Checked after the count, so the screens are looked at once even with a timeout of zero.
        if (deadline.hasExpired())
            throw std::runtime_error(
                u"%1 of %2 devices had no answer to what they typed"_qs.arg(typed.size() - answered)
                    .arg(typed.size())
                    .toStdString());
    }
}

QString ServedClass::Screen(const QString& device) const {
    QString screen;
    OnItsThread([&] { screen = server_->LastScreen(device); });
    return screen;
}

QString ServedClass::Reply(const QString& device) const {
    const auto last = lastRequests_.find(device);
    if (last == lastRequests_.end())
        return {};
    QString reply;
    OnItsThread([&] { reply = server_->ReplyTo(last->second); });
    return reply;
}

std::vector<std::pair<QString, QString>> ServedClass::AwaitScreens(const std::vector<QString>& devices,
                                                                   const QStringList& texts, int milliseconds) const {
    std::vector<std::pair<QString, QString>> behind;
    for (const QDeadlineTimer deadline(milliseconds);; QThread::msleep(kPollMilliseconds)) {
        // Each round starts afresh, so what is returned describes the last look only; a timeout
        // gives a non-empty list and does not throw.
        behind.clear();
        OnItsThread([&] {
            for (const QString& device : devices) {
                const QString screen = server_->LastScreen(device);
                if (!std::ranges::all_of(texts, [&screen](const QString& text) { return screen.contains(text); }))
                    behind.emplace_back(device, screen);
            }
        });
        if (behind.empty() || deadline.hasExpired())
            return behind;
    }
}

int ServedClass::ScreensOf(const QString& device) const {
    int count = 0;
    OnItsThread([&] {
        for (const StandInServer::Screen& screen : server_->Screens())
            count += screen.DeviceAddress == device ? 1 : 0;
    });
    return count;
}

void ServedClass::Stop() {
    OnItsThread([this] { server_->Stop(); });
}

void ServedClass::Restart() {
    bool listening = false;
    OnItsThread([&] { listening = server_->Restart(); });
    if (!listening)
        throw std::runtime_error("the server's port was taken while it was stopped");
}
