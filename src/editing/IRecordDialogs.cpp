// The default record dialogs and the installed ones.
#include "editing/IRecordDialogs.h"
#include "core/ZavTyp.h"

namespace
{
// Null stands for the default dialogs. Whoever installs an object must keep it alive until another
// Set call replaces it.
IRecordDialogs* s_pInstalled = nullptr;
} // namespace

int IRecordDialogs::ChooseNewType(QWidget* pParent, CZavFile* pFile, int nLanguage)
{
    (void)pParent;
    (void)pFile;
    (void)nLanguage;
    return ZavTyp::kNone;
}

BOOL IRecordDialogs::EditRecord(QWidget* pParent, int nMode, C3DObject* pObject, int nRow,
                                CZavFile* pFile)
{
    (void)pParent;
    (void)nMode;
    (void)pObject;
    (void)nRow;
    (void)pFile;
    return TRUE;
}

int IRecordDialogs::EditHeader(QWidget* pParent, CZavFile* pFile, const CZavHeaderRecords& records,
                               bool* pbChanged)
{
    (void)pParent;
    (void)pFile;
    (void)records;
    // The caller may pass null here; otherwise the flag is written even on cancel, so it never
    // stays uninitialised.
    if (pbChanged)
        *pbChanged = false;
    return IDCANCEL;
}

IRecordDialogs* IRecordDialogs::Get()
{
    static IRecordDialogs s_default;
    return s_pInstalled ? s_pInstalled : &s_default;
}

IRecordDialogs* IRecordDialogs::Set(IRecordDialogs* pDialogs)
{
    // The raw pointer is returned, so it is null when the default was in use; handing it back to
    // Set restores exactly the earlier state.
    IRecordDialogs* pOld = s_pInstalled;
    s_pInstalled = pDialogs;
    return pOld;
}
