// CDocumentForm: what the element document asks of the property form of
// its element window. The element window hands its form to the document
// (CZavEditorDoc::SetFormDetail); without one every forwarder of the
// document does nothing.
#pragma once

#include "platform/CString.h"

class C3DObject;
class CZavFile;

class CDocumentForm
{
public:
    virtual ~CDocumentForm() = default;
    virtual void SetTitle(const CString& strPath) = 0;
    virtual void NotifyMenuPage(CZavFile* pFile) = 0;
    // Applies pending field edits to their object (before writing).
    virtual void CommitEdits() = 0;
    // The element as before CommitEdits (a save that failed).
    virtual void TakeBackStamp() = 0;
    // The object held between cut or copy and paste, and its mode
    // (AppId::kPendingCut, kPendingCopy, kPendingNone).
    virtual C3DObject* GetPendingObject() = 0;
    virtual int GetPendingMode() = 0;
    virtual void ShowElementHeader() = 0;
    // The element window takes its layer settings from the element just
    // read and the main frame's layer boxes show them.
    virtual void TakeLayerSettings() = 0;
    virtual void ToggleTextLine() = 0;
    virtual void SelectPrevious() = 0; // message 2049
    virtual void SelectNext() = 0;     // message 2050
    virtual void EditSelectedObject() = 0;
    virtual void CutSelectedObject() = 0;
    virtual void CopySelectedObject() = 0;
    virtual void PasteObject() = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual void InsertNewObject() = 0;
    virtual void EditHeader() = 0;
    virtual void DeleteSelectedObject() = 0;
};
