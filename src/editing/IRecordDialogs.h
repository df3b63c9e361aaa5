// IRecordDialogs: the dialogs the property form runs for its commands: the
// new-record chooser, the record editor dialog and the header dialog. The
// program installs the real dialogs; until one is installed the default
// chooser offers nothing (as if cancelled), the record dialog accepts the
// object as it is and the header dialog is cancelled.
#pragma once

#include "platform/WinTypes.h"

class C3DObject;
class CZavFile;
class CZavHeaderRecords;
class QWidget;

class IRecordDialogs
{
public:
    virtual ~IRecordDialogs() = default;

    // The chooser: the chosen type code, 104 when cancelled.
    virtual int ChooseNewType(QWidget* pParent, CZavFile* pFile, int nLanguage);
    // The record dialog on an object of the element in a mode (9 edit,
    // 10 insert, 11 cut-paste, 12 copy-paste); FALSE when it was cancelled.
    // A dialog that changes the object pushes the element's undo snapshot
    // itself before it applies the values.
    virtual BOOL EditRecord(QWidget* pParent, int nMode, C3DObject* pObject, int nRow,
                            CZavFile* pFile);
    // The header dialog on a copy of the header records; IDOK or IDCANCEL,
    // and *pbChanged when it changed the element's records.
    virtual int EditHeader(QWidget* pParent, CZavFile* pFile, const CZavHeaderRecords& records,
                           bool* pbChanged);

    // The installed dialogs (never null: the default until one is set).
    static IRecordDialogs* Get();
    // Installs dialogs (not owned; null restores the default); returns the
    // ones replaced.
    static IRecordDialogs* Set(IRecordDialogs* pDialogs);
};
