#include "common/debug_log.h"
#include "responders/server/activity_screens.h"

// Logging in: the teacher by his PIN, a student by his ID number or, in a class known only by number, his remote's.

namespace {

/// A class id from which on the class is known only by its students' remote numbers.
constexpr int kAnonymousClass = 100000;
/// The students' remote numbers run from 1 to this.
constexpr int kStudentRemotes = 49;

/// Why a device whose text logs nobody in stays logged out, as its prompt says it. Before the teacher has chosen the
/// class no student may log in, whatever he types.
QString NoSuchStudent(const ServerActivity& activity) {
    if (activity.ClassId == 0)
        return u"Students cannot log in yet: your teacher has not chosen the class. Please wait for your teacher to "
               u"instruct you, and then type your ID number again.\r\n\r\n"_qs;
    return (activity.ClassId >= kAnonymousClass ? u"No student of this class has that number."_qs
                                                : u"No student of this class has that ID number."_qs) +
           u" Please check it and type it again.\r\n\r\n"_qs;
}

const ServerActivity::Student* FindStudent(const ServerActivity& activity, const QString& typed, int number) {
    const ServerActivity::Student* found = nullptr;
    for (const ServerActivity::Student& student : activity.Students) {
        if (typed == student.IdNumber || (activity.ClassId >= kAnonymousClass && number == student.RemoteNumber))
            found = &student;
    }
    return found;
}

}  // namespace

XmlElement ActivityScreens::LoggedOutScreen(ServerResponder& r, const ServerActivity& activity) {
    using namespace ActivityDocument;
    // The seat that another device held has been freed since: the device is asked again, not told it is taken.
    if (r.RefusedSeat > 0 && !link_.Responders().IsRegistered(r.RefusedSeat)) {
        r.Refusal.clear();
        r.RefusedSeat = 0;
    }
    if (activity.ClassId == 0)
        return Prompt(r.Refusal +
                      u"Teachers, please enter the teacher PIN to log in.\r\n\r\n"
                      u"Students, please wait for your teacher to instruct you and then press Enter."_qs);
    if (activity.ClassId >= kAnonymousClass)
        return Prompt(r.Refusal +
                      u"Welcome to the Quovlet! Please type in a number from 1 to 48 and then press Enter. This "
                      u"will be your student number for this activity."_qs);
    return Prompt(r.Refusal + u"Welcome to the Quovlet! Please type in your ID number and then press Enter:"_qs);
}

void ActivityScreens::RegisterRemote(const QString& deviceAddress, const QString& typed) {
    ServerResponders& responders = link_.Responders();
    ServerResponder& device = responders.ByDevice(deviceAddress);
    device.Refusal.clear();
    device.RefusedSeat = 0;
    if (typed == teacherPin_()) {
        if (const ServerResponder* teacher = responders.Teacher(); teacher && teacher->Assigned) {
            // The device is told what it would be told of any text that is no student's: telling it more would tell
            // whoever typed it that he has found the PIN.
            device.Refusal = activity_ ? NoSuchStudent(activity_()) : QString();
            WriteDebugLog(u"Device %1 stays logged out: the teacher is logged in on device %2"_qs.arg(
                deviceAddress, teacher->DeviceAddress));
            return;
        }
        device.RemoteNumber = teacherKeypad_();
        device.TeacherRemote = true;
        device.Assigned = true;
        if (signedIn_)
            signedIn_(0);
        return;
    }
    if (!activity_)
        return;
    const ServerActivity activity = activity_();
    bool numeric = false;
    const int number = qRound(typed.trimmed().toDouble(&numeric));
    const ServerActivity::Student* student =
        activity.ClassId == 0 ? nullptr : FindStudent(activity, typed, numeric ? number : -1);
    if (!student) {
        // What was typed is not written down: it may be a mistyped PIN.
        device.Refusal = NoSuchStudent(activity);
        WriteDebugLog(u"Device %1 stays logged out: %2"_qs.arg(
            deviceAddress, activity.ClassId == 0 ? u"no class is chosen yet"_qs
                           : activity.ClassId >= kAnonymousClass
                               ? u"what it typed is no student's number of the class"_qs
                               : u"what it typed is no ID number of the class"_qs));
        return;
    }
    // A row without a remote number of a student (1 to 49) has no place in the game, and the teacher's number would
    // make the student's keys the teacher's: the device stays logged out, and its prompt says why.
    if (student->RemoteNumber < 1 || student->RemoteNumber > kStudentRemotes ||
        student->RemoteNumber == teacherKeypad_()) {
        device.Refusal =
            u"Your ID number has no remote number in this class. Please ask your teacher to give you "
            u"one.\r\n\r\n"_qs;
        WriteDebugLog(
            u"Device %1 stays logged out: its student has no remote number in the class"_qs.arg(deviceAddress));
        return;
    }
    // The student's own number decides whether another device already holds the place, not what was typed.
    if (responders.IsRegistered(student->RemoteNumber)) {
        device.Refusal =
            (activity.ClassId >= kAnonymousClass ? u"That number"_qs : u"That ID number"_qs) +
            u" is already logged in on another device. If it is yours, please tell your teacher.\r\n\r\n"_qs;
        device.RefusedSeat = student->RemoteNumber;
        WriteDebugLog(u"Device %1 stays logged out: remote %2 is logged in on another device"_qs.arg(
            deviceAddress, QString::number(student->RemoteNumber)));
        return;
    }
    device.StudentId = student->StudentId;
    device.RemoteNumber = student->RemoteNumber;
    device.TeacherRemote = false;
    device.Assigned = true;
    if (signedIn_)
        signedIn_(device.RemoteNumber);
}
