#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

/// The desktop's volume controls for a test: a small program, found first on the PATH under the name that Quovlet
/// looks for, that stands until the test closes it, as a teacher closes the controls. While this lives the PATH leads
/// to it; it puts the PATH back as it goes. The program ends by itself should the test's process go before it.
class StandInVolumeControls {
public:
    StandInVolumeControls();
    ~StandInVolumeControls();
    StandInVolumeControls(const StandInVolumeControls&) = delete;
    StandInVolumeControls& operator=(const StandInVolumeControls&) = delete;

    /// Whether the program has started and has not been told to close.
    [[nodiscard]] bool Standing() const;
    /// Tells the program that stands to close; it does within a tenth of a second. Does nothing while none stands, so
    /// that no word is left for the next one.
    void Close() const;

private:
    QTemporaryDir folder_;
    QString opened_;
    QString closed_;
    QByteArray path_;
};
