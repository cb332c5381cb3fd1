#pragma once

#include <QColor>

#include "responders/key_codes.h"

/// The colours of the board's status strip; shared by the files of `BoardPlay`.
namespace board_options {

inline const QColor kBlack{0, 0, 0};
inline const QColor kGreen{0, 255, 0};
inline const QColor kYellow{255, 255, 0};
inline const QColor kRed{255, 0, 0};

}  // namespace board_options
