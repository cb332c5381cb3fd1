#pragma once

class QWidget;

/// Opens the desktop's volume control (pavucontrol), hiding `window` until it is closed again. Says so when none is
/// installed.
void OpenVolumeControls(QWidget& window);
