// CMenuViewCalls: what the property form asks of the element navigator
// (the left tab view's first page): refill after every change of the
// element, follow the form's selection, and the search step that the
// form's and the 3D view's Ctrl+F pass on. The navigator page implements
// it; the form finds it as the left tab view's page.
#pragma once

class C3DObject;
class CZavFile;

class CMenuViewCalls
{
public:
    virtual ~CMenuViewCalls() = default;
    // Null: the element window's file.
    virtual void RefillFromFile(CZavFile* pFile) = 0;
    virtual void FillFromElement(C3DObject* pObject, int nListIndex, bool bFollow) = 0;
    virtual void SearchStep(bool bBackwards) = 0;
};
