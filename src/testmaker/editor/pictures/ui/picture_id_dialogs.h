#pragma once

#include <optional>
#include <vector>

#include "database/ids.h"

class QWidget;

/// Asks for the number of a GIF picture in the course folder. Blank when cancelled.
[[nodiscard]] PictureId AskPictureId(QWidget* parent, const QString& courseFolder);

/// Asks for one number for each entry of `present`. All but the first may be left blank, and none is looked up.
[[nodiscard]] std::optional<std::vector<PictureId>> AskAnswerPictureIds(QWidget* parent,
                                                                        const std::vector<PictureId>& present);
