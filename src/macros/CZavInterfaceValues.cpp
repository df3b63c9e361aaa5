// CZavInterface: the property values and texts of the actual object, the
// temporary numbers and texts, the element size and the deletion of the
// actual object.
#include "macros/CZavInterface.h"

#include "view/CElementWindowCalls.h"

#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"

#include <cmath>

namespace
{
// Reads and changes the actual object and the element for the macro, and keeps two growing arrays
// of temporary numbers and texts, which also receive the outline results. Methods that touch the
// element first pass CanUse, directly or through CanGet or CanSet, which clears the last error
// text or sets the reason; those that need an object then ask ActualOrText. After a change the
// order is recalculation, rebuilding of the lists, then refreshing of the window. Many getters
// return 0 or an empty text on failure, so m_sLastError is what tells a failure from a real value.
constexpr size_t kTempStep = 1000;
// Far beyond the outline results from 10000 on; an index above it would
// only eat memory.
constexpr size_t kTempLimit = 1000000;
constexpr const wchar_t* kNoPart = L"No part found.";
constexpr const wchar_t* kOutOfRange = L"Index out of range.";

// Leaves value untouched when the index is out of range, so the caller's default stands. The sign
// is tested before the cast, since a negative index would turn into a huge unsigned one.
template <class V>
bool GetTemp(const std::vector<V>& v, int n, V& value)
{
    if (n < 0 || static_cast<size_t>(n) >= v.size())
        return false;
    value = v[static_cast<size_t>(n)];
    return true;
}
} // namespace

// The window is tested before the document, so with both absent the window's text is reported.
// Success clears the text of an earlier failure.
bool CZavInterface::CanUse(const wchar_t* pszNoWindow, const wchar_t* pszNoDocument)
{
    if (!m_pParentWindow)
        m_sLastError = pszNoWindow;
    else if (!m_pZavFile)
        m_sLastError = pszNoDocument;
    else
    {
        m_sLastError.Empty();
        return true;
    }
    return false;
}

bool CZavInterface::CanGet()
{
    return CanUse(L"Can't get param: no parent window.", L"Can't get param: no open document.");
}

bool CZavInterface::CanSet()
{
    return CanUse(L"Can't set param: no parent window.", L"Can't set param: no open document.");
}

// Sets a text only on failure. It relies on CanUse having cleared the old one before.
C3DObject* CZavInterface::ActualOrText(const wchar_t* pszText)
{
    C3DObject* p = GetActual();
    if (!p)
        m_sLastError = pszText;
    return p;
}

double CZavInterface::GetParam(int n)
{
    // When CanGet fails, ActualOrText is not called, so the text about the window or document is
    // not overwritten by the one about the part.
    C3DObject* p = CanGet() ? ActualOrText(kNoPart) : nullptr;
    if (!p)
        return 0.0;
    // Index 0 is the object's type number; other indexes are properties. GetParamText has no such
    // special case.
    return n == 0 ? static_cast<double>(p->GetTyp()) : double(p->GetPropertyValue(n));
}

CString CZavInterface::GetParamText(int n)
{
    C3DObject* p = CanGet() ? ActualOrText(kNoPart) : nullptr;
    return p ? p->GetPropertyString(n) : CString();
}

bool CZavInterface::SetParam(int n, double value)
{
    C3DObject* p = CanSet() ? ActualOrText(kNoPart) : nullptr;
    if (!p)
        return false;
    // Read before the value is set, because the same layer is needed for the range now and for
    // showing the object at the end.
    const int nLayer = p->GetLayerIndex(m_pZavFile->GetSide());
    m_pZavFile->SetRangeToLayer(nLayer);
    m_pParentWindow->SetFormBusy(false);
    // The result is only kept here; the rebuild and refresh below run even when the object refuses
    // the value.
    const bool bOk = p->SetPropertyValue(n, CReal(value));
    if (p->IsPlatte())
        m_pZavFile->ApplyBoardColors(p, true);
    p->Recalculate();
    m_pZavFile->RebuildAll();
    m_pParentWindow->RefreshAfterEdit();
    // The form lets go of what it held, the Z adjustment runs as after an
    // edit, and the object is shown again.
    m_pParentWindow->ShowEditedObject(p, nLayer);
    return bOk;
}

bool CZavInterface::SetParamText(int n, const CString& strText)
{
    C3DObject* p = CanSet() ? ActualOrText(kNoPart) : nullptr;
    if (!p)
        return false;
    const bool bOk = p->SetPropertyString(n, strText);
    AfterParamChange(p);
    return bOk;
}

// The object's line and the element's lists follow the change; the form
// shows the object again and the document counts as modified (a changed
// text too: else it could be lost without the question to save).
void CZavInterface::AfterParamChange(C3DObject* p)
{
    p->Recalculate();
    m_pZavFile->RebuildAll();
    m_pParentWindow->RefreshAfterEdit();
    m_pParentWindow->ShowAddedObject(p);
}

// An index that was never written but lies inside the grown array reads as 0.0 without an error,
// because the array grows in whole blocks.
double CZavInterface::GetTempParam(int n)
{
    m_sLastError.Empty();
    double value = 0.0;
    if (!GetTemp(m_vTempValues, n, value))
        m_sLastError = kOutOfRange;
    return value;
}

CString CZavInterface::GetTempParamText(int n)
{
    m_sLastError.Empty();
    CString value;
    if (!GetTemp(m_vTempTexts, n, value))
        m_sLastError = kOutOfRange;
    return value;
}

// Stores at any index from 0 to 999999 and grows the array on demand. Gaps are filled with 0.0 or
// empty texts.
template <class V>
bool CZavInterface::SetTemp(std::vector<V>& v, int n, const V& value)
{
    m_sLastError.Empty();
    if (n < 0)
    {
        m_sLastError = kOutOfRange;
        return false;
    }
    const size_t i = static_cast<size_t>(n);
    if (i >= v.size())
    {
        // Testing the limit only when growing is enough: the largest index allowed, 999999, gives
        // a size of exactly 1000000, so the array never holds an index beyond the limit.
        if (i >= kTempLimit)
        {
            m_sLastError = L"Couldn't allocate memory.";
            return false;
        }
        // Rounds up to the next full block that contains i: index 10007 gives 11000 entries, and
        // index 1000 gives 2000.
        v.resize((i / kTempStep + 1) * kTempStep);
    }
    v[i] = value;
    return true;
}

bool CZavInterface::SetTempParam(int n, double value) { return SetTemp(m_vTempValues, n, value); }

bool CZavInterface::SetTempParamText(int n, const CString& strText)
{
    return SetTemp(m_vTempTexts, n, strText);
}

// nWhich 0 is the length, 1 the width, anything else the height; SetElementSize uses the same
// numbers.
double CZavInterface::GetElementSize(int nWhich)
{
    if (!CanGet())
        return 0.0;
    const CZavFile& f = *m_pZavFile;
    return double(nWhich == 0   ? f.GetElementLength()
                  : nWhich == 1 ? f.GetElementWidth()
                                : f.GetElementHeight());
}

bool CZavInterface::SetElementSize(int nWhich, double value)
{
    if (!CanSet())
        return false;
    // Whole millimetres, cut toward zero; an element has a size.
    const CReal v(std::trunc(value));
    // 2500.9 is set as 2500, while 0.7 becomes 0 and is refused. That refusal leaves the error
    // text empty, since CanSet has just cleared it.
    if (std::trunc(value) <= 0)
        return false;
    CZavFile& f = *m_pZavFile;
    const BOOL bOk = nWhich == 0   ? f.SetElementLength(v)
                     : nWhich == 1 ? f.SetElementWidth(v)
                                   : f.SetElementHeight(v);
    f.SetHeaderRecords(f.GetHeaderRecords());
    // The window is told the outcome in either case, also when the setter refused the value.
    m_pParentWindow->OnHeaderFieldsChanged(bOk != FALSE);
    return bOk != FALSE;
}

bool CZavInterface::DeleteActual()
{
    if (!CanUse(L"Can't delete part: no parent window.", L"Can't delete part: no open document."))
        return false;
    C3DObject* p = ActualOrText(L"Can't delete part: no actual part.");
    if (!p)
        return false;
    // p must not be used after this call.
    m_pZavFile->DeleteObject(p, false);
    m_pZavFile->RebuildAll();
    m_pParentWindow->RefreshAfterEdit();
    // Cleared before the window shows the element again; the macro has to search for its next
    // object.
    m_pActual = nullptr;
    m_pParentWindow->ShowChangedElement();
    return true;
}

// Needs only the document, so it doesn't go through CanGet, which would also ask for a window.
CString CZavInterface::GetFileName()
{
    if (!m_pZavFile)
    {
        m_sLastError = L"Can't add part: no open document.";
        return CString();
    }
    m_sLastError.Empty();
    return m_pZavFile->GetFileTitle();
}

// ---- the script's entries ---------------------------------------------------------------------

void CZavInterface::RegisterValueEntries()
{
    using S = std::wstring;
    auto str = [](const CString& s) { return S(s.Str()); };
    m_dispatch.Method(L"GETPARAM", [this](int32_t n) { return GetParam(n); });
    m_dispatch.Method(L"GETPARAMTEXT", [this, str](int32_t n) { return str(GetParamText(n)); });
    m_dispatch.Method(L"SETPARAM", [this](int32_t n, double v) { return SetParam(n, v); });
    m_dispatch.Method(L"SETPARAMTEXT",
                      [this](int32_t n, S t) { return SetParamText(n, CString(t.c_str())); });
    m_dispatch.Method(L"GETTEMPPARAM", [this](int32_t n) { return GetTempParam(n); });
    m_dispatch.Method(L"GETTEMPPARAMTEXT",
                      [this, str](int32_t n) { return str(GetTempParamText(n)); });
    m_dispatch.Method(L"SETTEMPPARAM", [this](int32_t n, double v) { return SetTempParam(n, v); });
    m_dispatch.Method(L"SETTEMPPARAMTEXT",
                      [this](int32_t n, S t) { return SetTempParamText(n, CString(t.c_str())); });
    // The row number becomes nWhich, so the rows must stay in the order length, width, height.
    const wchar_t* sizes[][2] = {{L"GETELEMENTLENGTH", L"SETELEMENTLENGTH"},
                                 {L"GETELEMENTWIDTH", L"SETELEMENTWIDTH"},
                                 {L"GETELEMENTHEIGHT", L"SETELEMENTHEIGHT"}};
    for (int k = 0; k < 3; ++k)
    {
        // k is captured by value: the entries are called long after the loop has ended.
        m_dispatch.Method(sizes[k][0], [this, k] { return GetElementSize(k); });
        m_dispatch.Method(sizes[k][1], [this, k](double v) { return SetElementSize(k, v); });
    }
    m_dispatch.Method(L"DELETEACTUAL", [this] { return DeleteActual(); });
    m_dispatch.Method(L"GETFILENAME", [this, str] { return str(GetFileName()); });
}
