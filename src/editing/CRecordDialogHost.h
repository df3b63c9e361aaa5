// CRecordDialogHost: what the record dialogs need of the window that opens
// them (the 3D view or the property form): the user-interface language,
// the update lock around a change, the refresh after one, the
// document's modified flag and the status line's object information. Every operation defaults to nothing, so a
// dialog also runs without a window behind it.
#pragma once

class C3DObject;

class CRecordDialogHost
{
public:
    virtual ~CRecordDialogHost() = default;

    virtual int GetLanguage() { return 0; }
    // 0 before a change of the element, 1 after it.
    virtual void SetUpdateLock(int nState) { (void)nState; }
    // The edited object changed: refill the object list, select the
    // object again and redraw.
    virtual void RefreshAfterEdit() {}
    // The element's header changed (its size, side or zero point).
    virtual void OnHeaderChanged() {}
    virtual bool IsDocumentModified() { return false; }
    virtual void SetDocumentModified(bool bModified) { (void)bModified; }
    // Apply changed the object while the dialog stays open: the status
    // line shows its information as it shows it after OK.
    virtual void ShowObjectInfo(C3DObject* pObject) { (void)pObject; }
    // The dialog is about to close with OK: the window behind it paints
    // nothing until the refreshes that follow are done, then all at once.
    virtual void HoldPaintingUntilIdle() {}
};
