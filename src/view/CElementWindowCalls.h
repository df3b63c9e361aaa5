// CElementWindowCalls: what the main frame, the 3D view, the pages and the
// automation object ask of one element window. Each call stands for one of
// the window's private messages (the number in the comment); the element
// window frame implements them. A call that the sender only posts is
// queued by the sender (QMetaObject::invokeMethod, queued).
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

class C3DObject;

class CElementWindowCalls
{
public:
    virtual ~CElementWindowCalls() = default;

    virtual void OnLightsRebuilt() = 0;   // 2025
    virtual void OnSettingsChanged() = 0; // 2026
    // 2028: the document asks to save and the window closes; FALSE when
    // the window refused (a macro runs).
    virtual BOOL AskToSaveAndClose() = 0;
    virtual void RefreshAfterEdit() = 0; // 2029
    // An automation entry added or chose the object (null: none): the form
    // selects it (for a beam or board the view and the layer settings
    // follow), the list is refilled, the view repainted and the document
    // marked modified.
    virtual void ShowAddedObject(C3DObject* pObject)
    {
        (void)pObject;
        RefreshAfterEdit();
    }
    // SETPARAM: the form's edit commands are not busy while the object
    // takes its value.
    virtual void SetFormBusy(bool bBusy) { (void)bBusy; }
    // SETPARAM changed the object (of layer nLayer seen from the element's
    // side): the form forgets a cut or copied object, the navigator the
    // element, the Z adjustment runs; then the object is shown as an added
    // one and the view draws the element anew.
    virtual void ShowEditedObject(C3DObject* pObject, int nLayer)
    {
        (void)nLayer;
        ShowAddedObject(pObject);
    }
    // An automation entry changed or deleted objects: the view's selection
    // is cleared, the list refilled, the view repainted and the document
    // marked modified.
    virtual void ShowChangedElement() { ShowAddedObject(nullptr); }
    // 2030 to the form: the header fields changed; with bChanged the
    // document is marked modified.
    virtual void OnHeaderFieldsChanged(bool bChanged) { (void)bChanged; }
    // 2053 to the form: it copies its selected object. False when there is
    // no form to do it.
    virtual bool CopySelectedObject() { return false; }
    virtual void UpdateTitles() = 0;  // 2036
    virtual void ApplyLanguage() = 0; // 2037
    virtual void SaveAll() = 0;       // 2038
    // 2040: setting 0 to 3 (highest visible PLI, PLA, lowest transparent
    // PLI, PLA) and the layer number chosen in the main frame's box.
    virtual void OnLayerSetting(int nSetting, int nLayer) = 0;

    // The macro list: 2043 add, 2044 remove, 2045 select, 2046 run. An
    // index counts from 0 at the head; -1 is the last entry. With wParam
    // 1000, 2045 and 2046 take a path in place of the index.
    virtual int AddMacro(const CString& strPath) = 0;
    virtual void RemoveMacro(int nIndex) = 0;
    virtual void SelectMacro(int wParam, int nIndex, const CString& strPath) = 0;
    // TRUE when the macro ran to its end without a script error or a
    // time-out.
    virtual BOOL RunMacro(int wParam, int nIndex, const CString& strPath) = 0;

    virtual void ShowLeftPage(int nPage) = 0; // 2051
    virtual void ShowFormPage() = 0;          // 2052
    virtual void CheckReload() = 0;           // 2054 (posted)
};
