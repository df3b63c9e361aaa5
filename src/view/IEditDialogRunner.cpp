// The default record dialog of the 3D view and the installed one.
#include "view/IEditDialogRunner.h"

namespace
{
// One program-wide pointer selects the runner: Set swaps it, and Get falls back to a built-in
// default while it is null.
IEditDialogRunner* s_pInstalled = nullptr;
} // namespace

int IEditDialogRunner::Run(CZavEdView* pView, int nMode, C3DObject* pObject, int nRow,
                           CZavFile* pFile, BOOL* pbModified)
{
    (void)pView;
    (void)nMode;
    (void)pObject;
    (void)nRow;
    (void)pFile;
    if (pbModified)
        *pbModified = FALSE;
    return 1;
}

IEditDialogRunner* IEditDialogRunner::Get()
{
    static IEditDialogRunner s_default;
    return s_pInstalled ? s_pInstalled : &s_default;
}

IEditDialogRunner* IEditDialogRunner::Set(IEditDialogRunner* pRunner)
{
    IEditDialogRunner* pOld = s_pInstalled;
    s_pInstalled = pRunner;
    // Null here means the default was in use; handing the value back to Set restores that state.
    return pOld;
}
