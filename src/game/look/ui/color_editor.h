#pragma once

#include <QDialog>

#include "game/look/color_scheme.h"

class QListWidget;
class QPushButton;
class QFrame;

/// The colour scheme editor: the ten elements, each with its background and text colour chosen through the colour
/// dialog straight into the live scheme, and a reset to the built-in scheme. Cancel puts back the scheme it found.
/// `pick` chooses a colour, or gives an invalid one when the teacher cancels; by default the colour dialog.
class ColorEditor : public QDialog {
public:
    using ColorPicker = std::function<QColor(QWidget* parent, const QColor& current, const QString& title)>;

    ColorEditor(QWidget* parent, ColorScheme& scheme, ColorPicker pick = {});

    void ChooseBack();
    void ChooseText();
    void Reset();

    void reject() override;

private:
    void ShowElement();

    ColorScheme& scheme_;
    const ColorScheme kept_;
    ColorPicker pick_;
    QListWidget* elements_;
    QFrame* sample_;
    class QLabel* sampleText_;
};
