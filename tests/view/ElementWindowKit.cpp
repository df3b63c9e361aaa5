// The element-window tests' kit.
#include "ElementWindowKit.h"

#include "core/CTools.h"
#include "model/C3DObject.h"
#include "platform/PrivateProfile.h"

#include <QTest>

std::unique_ptr<ElementWindow> OpenElementWindow(const std::string& strPath)
{
    auto w = std::make_unique<ElementWindow>();
    EXPECT_TRUE(w->doc.Load(strPath)) << strPath;
    w->frame = std::make_unique<CChildFrame>(&w->doc);
    w->frame->SetForm(&w->form);
    w->frame->resize(800, 600);
    WaitShown(w->frame.get());
    // Shortcuts reach the active window only.
    w->frame->activateWindow();
    (void)QTest::qWaitForWindowActive(w->frame.get(), 2000);
    return w;
}

void WriteLanguageText(int nLanguage, const wchar_t* pszSection, int nId, const wchar_t* pszText)
{
    CString strKey;
    strKey.Format(L"%i", nId);
    WritePrivateProfileString(pszSection, strKey, pszText,
                              CTools::GetLanguageFilePath(nLanguage, L"ZavWorks"));
}

int DrawnBoards(CZavFile* pFile, int nSide, int nLayer)
{
    int n = 0;
    CObList* pList = pFile->GetObjectList();
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
        if (p->IsPlatte() && p->GetLayerSide() == nSide && p->IsDrawn() &&
            (nLayer == 0 || p->GetLayerNumber() == nLayer))
            ++n;
    }
    return n;
}
