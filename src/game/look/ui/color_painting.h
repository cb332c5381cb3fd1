#pragma once

class ColorScheme;
class QWidget;

/// Paints a window and every control in it from the colour scheme, by each control's kind and the code in its
/// "tag" property: the text before the first "|", compared exactly. A code that holds ":" belongs to the fixed
/// styles and is left alone. The window itself is painted only when its own code is "FRM". Panels are QFrames (flood
/// colour in the property "floodColor"), frames QGroupBoxes, rich text QTextEdits, buttons QPushButtons.
void ApplyColorScheme(QWidget& window, const ColorScheme& scheme);

/// The code of a control's tag.
[[nodiscard]] QString TagCode(const QWidget& control);
