// CViewForm: what the element window, the 3D view and the object list box
// need of the property form. The property form implements it and registers
// itself with its element window; every operation defaults to nothing, so
// an element window without a form works with the parts it has.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

class C3DObject;
class CZavFile;

class CViewForm
{
public:
    virtual ~CViewForm() = default;

    virtual CString GetTitle() { return CString(); }
    virtual bool HasSelection() { return false; }
    virtual C3DObject* GetSelectedObject() { return nullptr; }
    virtual void SelectObjectById(int nId) { (void)nId; }
    virtual void OnSelChangeObjectList() {}
    virtual void OnObjectSelChange() {}
    virtual void ResetLastCommand() {}
    virtual void SetShowTextLines(bool bShow) { (void)bShow; }
    virtual void FillObjectList(int nMode, C3DObject* pObject)
    {
        (void)nMode;
        (void)pObject;
    }
    // the edit commands
    virtual void EditSelectedObject(int nFlag) { (void)nFlag; }
    virtual void DeleteSelectedObject(int nFlag) { (void)nFlag; }
    virtual void InsertNewObject(int nFlag) { (void)nFlag; }
    virtual void CopySelectedObject() {}
    virtual void CutSelectedObject(int nFlag) { (void)nFlag; }
    virtual void PasteObject(int nFlag) { (void)nFlag; }
    virtual void Undo(int a, int b)
    {
        (void)a;
        (void)b;
    }
    virtual void Redo() {}
    virtual void FindInNavigator(bool bBackwards) { (void)bBackwards; }
    virtual void ClearSelection() {}
    virtual void SelectObject(C3DObject* pObject) { (void)pObject; }
    // The object list's first entry becomes the selected row, without
    // loading it or changing the 3D view.
    virtual void SelectFirstEntry() {}
    // Message 2036: the frame's title follows the form's.
    virtual void UpdateFrameTitle() {}
    // No copied or cut object waits to be pasted.
    virtual bool HasNoPendingObject() { return true; }
    // The language changed: the page reloads its texts.
    virtual void UpdatePage() {}
    // Message 2030: the header fields changed (element size, turning).
    virtual void OnHeaderFieldsChanged() {}
    // The busy flag of the edit commands, which a macro's change of an
    // object clears while the object takes the value.
    virtual void SetBusy(BYTE b) { (void)b; }
    // A macro changed the object (of layer nLayer seen from the element's
    // side): no cut or copied object waits any more, the navigator lets go
    // of the element and the Z adjustment runs as after an edit.
    virtual void AfterMacroEdit(C3DObject* pObject, int nLayer)
    {
        (void)pObject;
        (void)nLayer;
    }

    // What the document asks of the form: the title, the navigator, the
    // step before a save, the object held by cut or copy and its mode
    // (11 cut, 12 copy, 15 none), and the remaining commands.
    virtual void SetTitle(const CString& strTitle) { (void)strTitle; }
    virtual void NotifyMenuPage(CZavFile* pFile) { (void)pFile; }
    virtual void CommitEdits() {}
    // A save that failed: what CommitEdits stamped is as it was before.
    virtual void TakeBackStamp() {}
    virtual C3DObject* GetPendingObject() { return nullptr; }
    virtual int GetPendingMode() { return 15; }
    virtual void ShowElementHeader() {}
    virtual void ToggleTextLine() {}
    virtual void OnPreviousObject() {} // message 2049
    virtual void OnNextObject() {}     // message 2050
    virtual void EditHeader() {}
};
