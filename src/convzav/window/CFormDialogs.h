// The converter window's modal dialogs and message boxes, behind one small
// class so that a test can answer them without a screen.
#pragma once

#include <QString>

class QWidget;

class CFormDialogs
{
public:
    virtual ~CFormDialogs() = default;

    // The open dialog for one existing BTL file; empty when cancelled.
    virtual QString ChooseImportFile(QWidget* pParent, const QString& strTitle,
                                     const QString& strStartFolder);
    // The folder selection, allowing a new folder; empty when cancelled.
    virtual QString ChooseFolder(QWidget* pParent, const QString& strStartFolder);

    virtual void Warning(QWidget* pParent, const QString& strText);
    virtual void Information(QWidget* pParent, const QString& strText);
    // Yes and No; true for Yes.
    virtual bool Question(QWidget* pParent, const QString& strText);
};
