// Change notifications of page controls as plain callbacks.
#include "settings/ControlSignals.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <utility>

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
