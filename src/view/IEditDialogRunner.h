// IEditDialogRunner: the record editor dialog as the 3D view runs it. The
// view knows only this interface; the property editing installs the real
// dialog. Until one is installed the dialog is taken as closed with OK and
// no change.
#pragma once

#include "platform/WinTypes.h"

class C3DObject;
class CZavEdView;
class CZavFile;

class IEditDialogRunner
{
public:
    virtual ~IEditDialogRunner() = default;

    // Runs the record dialog modally on an object of the view's element in
    // a mode (9 edit, 10 insert, 11 cut-paste, 12 copy-paste), nRow being
    // the object's row in the property form's list: 1 after OK, 2 after
    // Cancel. *pbModified tells whether the dialog's values differ from
    // those it last loaded or applied when it closed.
    virtual int Run(CZavEdView* pView, int nMode, C3DObject* pObject, int nRow, CZavFile* pFile,
                    BOOL* pbModified);

    // The installed runner (never null: the default until one is set).
    static IEditDialogRunner* Get();
    // Installs a runner (not owned; null restores the default); returns the
    // one replaced.
    static IEditDialogRunner* Set(IEditDialogRunner* pRunner);
};
