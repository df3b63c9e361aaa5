// Change notifications of page controls as plain callbacks, for sources
// that cannot connect Qt signals to functors themselves (CReal's operator
// templates, seen through core/CTools.h, break Qt's functor connect).
#pragma once

#include <functional>

class QAbstractButton;
class QAbstractSlider;
class QLineEdit;
class QSpinBox;

// Any text change of the field, by the operator or by the program.
void OnTextChanged(QLineEdit* pField, std::function<void()> onChange);
// A click of the button (the operator's, or a program's click()).
void OnClicked(QAbstractButton* pButton, std::function<void()> onClick);
// Any value change of the slider or spin box, with the new value.
void OnValueChanged(QAbstractSlider* pSlider, std::function<void(int)> onChange);
void OnValueChanged(QSpinBox* pSpin, std::function<void(int)> onChange);
