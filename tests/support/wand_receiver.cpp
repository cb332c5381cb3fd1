#include "support/wand_receiver.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <tuple>

WandReceiver::WandReceiver() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    // The programs started later must not hold it open, or a receiver pulled out would never hang up.
    if (master_ < 0 || fcntl(master_, F_SETFD, FD_CLOEXEC) != 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal for the receiver");
    device_ = QString::fromLocal8Bit(ptsname(master_));
    // Opened before the program opens its port, which then keeps any other open out.
    terminal_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal_ < 0)
        throw std::runtime_error("the receiver's pseudo-terminal does not open");
    // The program asks each port for its receiver's version when it starts; this one answers as the wand receiver.
    answering_ = std::thread([this] {
        while (!stop_) {
            pollfd ready{.fd = master_, .events = POLLIN, .revents = 0};
            if (poll(&ready, 1, 50) <= 0 || !(ready.revents & POLLIN))
                continue;
            char bytes[64];
            const ssize_t got = ::read(master_, bytes, sizeof bytes);
            if (got > 0 && std::string_view(bytes, size_t(got)).find('V') != std::string_view::npos) {
                static constexpr std::string_view kVersion = "Receiver V3.0\r\n";
                std::ignore = ::write(master_, kVersion.data(), kVersion.size());
                asked_ = true;
            }
        }
    });
}

WandReceiver::~WandReceiver() {
    stop_ = true;
    answering_.join();
    ::close(terminal_);
    ::close(master_);
}

int WandReceiver::Unread() const {
    int unread = 0;
    if (ioctl(terminal_, FIONREAD, &unread) != 0)
        return 0;
    return unread;
}

// A record is "0", the wand in two hexadecimal digits, the key's row and column, CR LF.
void WandReceiver::Send(const std::vector<std::pair<int, ResponderKey>>& presses) const {
    QByteArray records;
    for (const auto& [wand, key] : presses)
        records += u"0%1%2\r\n"_qs.arg(wand, 2, 16, QChar(u'0')).arg(static_cast<int>(key) - 300).toUpper().toLatin1();
    if (::write(master_, records.data(), size_t(records.size())) != records.size())
        throw std::runtime_error("the receiver could not send");
}
