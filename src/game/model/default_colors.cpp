/*
 * Holds the built-in colour scheme as one fixed table, built on the first call and shared by
 * reference from then on. Callers rely on the order of its rows, and each name doubles as a stored
 * key, so renaming one cuts it off from saved schemes.
 */
#include "game/model/default_colors.h"

const std::array<ColorElement, 10>& DefaultColorElements() {
    // The question buttons darken by 16 a step, from grey 128 at 100 points to 64 at 500.
    static const std::array<ColorElement, 10> elements{{
        {u"Window Background"_qs, QColor(0, 0, 64), QColor(255, 255, 255)},
        {u"Window Titles"_qs, QColor(0, 0, 128), QColor(128, 128, 255)},
        {u"Entry Fields"_qs, QColor(192, 192, 255), QColor(0, 0, 0)},
        {u"Command Buttons"_qs, QColor(96, 96, 96), QColor(255, 255, 255)},
        {u"Category Buttons"_qs, QColor(255, 128, 0), QColor(0, 0, 0)},
        {u"100-Point Question Buttons"_qs, QColor(128, 128, 128), QColor(255, 255, 255)},
        {u"200-Point Question Buttons"_qs, QColor(112, 112, 112), QColor(255, 255, 255)},
        {u"300-Point Question Buttons"_qs, QColor(96, 96, 96), QColor(255, 255, 255)},
        {u"400-Point Question Buttons"_qs, QColor(80, 80, 80), QColor(255, 255, 255)},
        {u"500-Point Question Buttons"_qs, QColor(64, 64, 64), QColor(255, 255, 255)},
    }};
    return elements;
}
