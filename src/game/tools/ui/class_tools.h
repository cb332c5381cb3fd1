#pragma once

#include <QString>

class QLayout;
class QWidget;
class Scheduler;

// The in-class tools offered beside a question: the drawing board, a slide show and a capture of the screen.

struct ClassToolFolders {
    /// The databases folder's SAVES, where the drawing for a question goes.
    QString SavesFolder;
    /// The program's private temporary folder, for captures and converted slides.
    QString TempFolder;
};

/// A row of buttons that open the drawing board (maximised) and the slide show, and capture the screen. The windows
/// belong to `owner` and are closed with it; each opens once and comes to the front when asked again.
/// `scheduler` outlives `owner`.
[[nodiscard]] QLayout* MakeClassToolButtons(QWidget& owner, const ClassToolFolders& folders, Scheduler& scheduler);
