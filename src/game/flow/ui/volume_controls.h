#pragma once

class QWidget;

/// Opens the desktop's volume control (pavucontrol), hiding `window` until it is closed again; the window stands aside
/// for it meanwhile (ResponderHub::StandingAside), so that the teacher's presses made then are dropped and a game's
/// clocks stand. Says so when none is installed, or when it could not be run.
void OpenVolumeControls(QWidget& window);
