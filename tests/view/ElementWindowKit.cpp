// The element-window tests' kit.
#include "ElementWindowKit.h"

#include "core/CTools.h"
#include "model/C3DObject.h"
#include "view/CZavEdView.h"
#include "platform/PrivateProfile.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"
#include "zavfile/CZavSlotValues.h"

#include <QTest>

namespace
{
// The document loads the fixture; its window, with the form when given,
// is shown at 800 x 600.
void ShowWindowOn(CTestDocument& doc, CTestForm* pForm, std::unique_ptr<CChildFrame>& frame,
                  const std::string& strPath)
{
    // A failed load is reported with the path, but the window is still built, so callers get a
    // complete object.
    EXPECT_TRUE(doc.Load(strPath)) << strPath;
    frame = std::make_unique<CChildFrame>(&doc);
    // The form is attached before the window is shown, so it is in place for the first layout and
    // paint.
    if (pForm)
        frame->SetForm(pForm);
    frame->resize(800, 600);
    WaitShown(frame.get());
}
} // namespace

CZavEdView* PlainWindow::View() const { return frame->GetView(); }

QImage PlainWindow::Grab() { return View()->grabFramebuffer(); }

// Works on a copy of the slots: load, shift, store. What is shown of the part is then rebuilt from
// the stored values, and last the whole element, which needs the part's new state.
void MoveAlongX(CZavFile* pFile, C3DObject* p, double dx)
{
    const CZavFieldTable fields = CZavRecordTypes::FieldsOf(*p, p->GetTyp());
    CZavSlotValues v;
    ZavSlots::Load(*p, fields, v);
    // The six X values move by the same dx, so the part keeps its shape.
    for (double* x : {&v.m_dXlo, &v.m_dXlu, &v.m_dXmo, &v.m_dXmu, &v.m_dXro, &v.m_dXru})
        *x += dx;
    ZavSlots::Store(*p, fields, v);
    CZavRecordTypes::RebuildShown(*p);
    pFile->RebuildAfterEdit();
}

std::unique_ptr<PlainWindow> OpenPlainWindow(const std::string& strPath, bool bForm)
{
    // The window is built around the addresses of the document and the form, so the struct lives
    // on the heap and only its pointer is handed out.
    auto w = std::make_unique<PlainWindow>();
    ShowWindowOn(w->doc, bForm ? &w->form : nullptr, w->frame, strPath);
    return w;
}

std::unique_ptr<ElementWindow> OpenElementWindow(const std::string& strPath)
{
    auto w = std::make_unique<ElementWindow>();
    ShowWindowOn(w->doc, &w->form, w->frame, strPath);
    // Shortcuts reach the active window only.
    w->frame->activateWindow();
    (void)QTest::qWaitForWindowActive(w->frame.get(), 2000);
    return w;
}

void WriteLanguageText(int nLanguage, const wchar_t* pszSection, int nId, const wchar_t* pszText)
{
    CString strKey;
    strKey.Format(L"%i", nId);
    // The number becomes the decimal key, so 20000 is written under "20000".
    WritePrivateProfileString(pszSection, strKey, pszText,
                              CTools::GetLanguageFilePath(nLanguage, L"ZavWorks"));
}

int DrawnBoards(CZavFile* pFile, int nSide, int nLayer)
{
    int n = 0;
    CObList* pList = pFile->GetObjectList();
    // GetNext returns the current entry and advances pos, which becomes null behind the last one;
    // an empty list gives 0.
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
        if (p->IsPlatte() && p->GetLayerSide() == nSide && p->IsDrawn() &&
            (nLayer == 0 || p->GetLayerNumber() == nLayer))
            ++n;
    }
    return n;
}
