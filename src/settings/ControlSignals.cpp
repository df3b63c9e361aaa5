// Change notifications of page controls as plain callbacks.
#include "settings/ControlSignals.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QLineEdit>
#include <QSpinBox>

#include <utility>

// Wraps Qt signal connections so that callers hand over only a std::function. The control is both
// sender and context of its connection, which therefore lasts until the control is destroyed;
// whatever a callback captures by reference or pointer must live as long.
void OnTextChanged(QLineEdit* pField, std::function<void()> onChange)
{
    QObject::connect(pField, &QLineEdit::textChanged, pField,
                     [f = std::move(onChange)](const QString&) { f(); });
}

void OnClicked(QAbstractButton* pButton, std::function<void()> onClick)
{
    QObject::connect(pButton, &QAbstractButton::clicked, pButton,
                     [f = std::move(onClick)](bool) { f(); });
}

void OnValueChanged(QAbstractSlider* pSlider, std::function<void(int)> onChange)
{
    QObject::connect(pSlider, &QAbstractSlider::valueChanged, pSlider, std::move(onChange));
}

void OnValueChanged(QSpinBox* pSpin, std::function<void(int)> onChange)
{
    QObject::connect(pSpin, &QSpinBox::valueChanged, pSpin, std::move(onChange));
}
