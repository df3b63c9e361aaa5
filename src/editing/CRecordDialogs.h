// CRecordDialogs: the real record dialogs behind the property form and the
// 3D view. The form's commands reach them through IRecordDialogs: the
// chooser runs CDlgChoose (the form keeps one chooser and its hidden
// store tree), the record dialog goes through the form's 3D view
// (CZavEdView::ShowEditDialog), which runs CDlgEdit through
// IEditDialogRunner, and the header dialog runs CDlgHeader. The dialogs
// tell the element window what changed: the list is refilled, the view
// redrawn, the document marked modified (and unmarked again by a Cancel
// that puts everything back).
#pragma once

#include "editing/IRecordDialogs.h"
#include "view/IEditDialogRunner.h"

class CRecordDialogs : public IRecordDialogs, public IEditDialogRunner
{
public:
    CRecordDialogs();
    ~CRecordDialogs() override;

    int ChooseNewType(QWidget* pParent, CZavFile* pFile, int nLanguage) override;
    BOOL EditRecord(QWidget* pParent, int nMode, C3DObject* pObject, int nRow,
                    CZavFile* pFile) override;
    int EditHeader(QWidget* pParent, CZavFile* pFile, const CZavHeaderRecords& records,
                   bool* pbChanged) override;
    int Run(CZavEdView* pView, int nMode, C3DObject* pObject, int nRow, CZavFile* pFile,
            BOOL* pbModified) override;

    // The program's dialogs, installed for its whole run.
    static void Install();

private:
    IRecordDialogs* m_pOldDialogs;
    IEditDialogRunner* m_pOldRunner;
};
