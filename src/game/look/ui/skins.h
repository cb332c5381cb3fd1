#pragma once

class QWidget;
class SkinnedButton;

/// Gives a button the race's look: the faces of the colour (0 plain, 1 green, 2 red) and a white caption. Another
/// colour keeps the button's pictures and changes only the look.
void ApplyRaceButtonSkin(SkinnedButton& button, int colour);

/// Paints a container's background with the dialogs' gradient, without a border.
void ApplyDialogGradient(QWidget& container);
