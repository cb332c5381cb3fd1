#pragma once

class QPushButton;
class QWidget;

/// Paints the controls whose "tag" property holds a word that begins with "STYLE:" in the game's fixed styles, which
/// never follow the colour scheme: PURPLE, CLRPURPLE, GREEN, RED, BLUE, YELLOW (coloured buttons; the CLR form for a
/// panel), BACKBTN and NEXTBTN (buttons with their arrow), OUTER and DARKBLUE (dark panels).
void StyleForm(QWidget& window);

/// Gives the option buttons, check boxes, pictures and frames of a window their container's background.
void MatchContainerBackColors(QWidget& window);

/// The largest of 10, 9 and 8 points at which the button's caption fits it; 8 when none does.
void FitButtonFontSize(QPushButton& button);
