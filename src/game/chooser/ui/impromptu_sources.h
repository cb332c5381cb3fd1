#pragma once

#include <QPointer>
#include <QWidget>

#include "game/play/impromptu_questions.h"

class GameWorkspace;
class OnScreenRemote;
class OpenCourse;
class WindowStack;

/// Where a play screen's impromptu questions come from in `course`: questions the teacher picks over `parent`, the
/// bank's questions of the current topic, new problems of its math activities; and how a captured question's correct
/// answer is stored or the question is taken out again. The screen fills in what it shows itself. The windows opened
/// to pick questions stand beside `remote`, the on-screen remote, while it is up; null where the program has none.
[[nodiscard]] ImpromptuCalls ImpromptuSources(GameWorkspace& workspace, WindowStack& windows, OpenCourse& course,
                                              QPointer<QWidget> parent, OnScreenRemote* remote);
