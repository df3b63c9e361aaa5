// CChildFrame language texts: the menu captions of the document menu found
// by their text and replaced in place, the macro message, the tab captions,
// the view's type texts and the property form.
#include "view/CChildFrame.h"

#include "view/CDetailTabView.h"
#include "view/CMenuTree.h"
#include "view/CViewForm.h"
#include "view/CViewHost.h"
#include "view/CViewText.h"
#include "view/CZavEdView.h"

// The menu text table, in processing order.
const std::vector<CChildFrame::MenuTextEntry>& CChildFrame::MenuTextTable()
{
    // Built on the first call and constant afterwards. An entry's position is also the index of
    // its caption in TranslateMenuTexts, and 20076 comes before the run from 20005 to 20075.
    static const std::vector<MenuTextEntry> s_table = [] {
        std::vector<MenuTextEntry> t;
        for (int nId : {5000, 5001, 5002, 5005, 5007, 5050, 5090, 5091, 6000, 6001, 6010,
                        6011, 6012, 6013, 6014, 6015, 6016, 6017, 6018, 6019, 6504, 6505})
            t.push_back({nId, CViewText::kLanguageTexts});
        for (int nId : {20000, 20001, 20002, 20003, 20004, 20076})
            t.push_back({nId, CViewText::kEditorTexts});
        for (int nId = 20005; nId <= 20075; ++nId)
            t.push_back({nId, CViewText::kEditorTexts});
        for (int nId : {22337, 22338})
            t.push_back({nId, CViewText::kEditorTexts});
        return t;
    }();
    return s_table;
}

namespace
{
CString Replaced(CString str, wchar_t chFrom, const wchar_t* pszTo)
{
    const wchar_t szFrom[2] = {chFrom, 0};
    str.Replace(szFrom, pszTo);
    return str;
}
} // namespace

int CChildFrame::GetMenuTextCount() { return static_cast<int>(MenuTextTable().size()); }

void CChildFrame::ApplyLanguage()
{
    TranslateMenuTexts();
    m_strMacroMessage = CViewText::Get(21228);
    if (m_pLeft)
        m_pLeft->SetTabTexts();
    if (m_pBottom)
        m_pBottom->SetTabTexts();
    if (m_pView)
        m_pView->ReloadTypeTexts();
    if (m_pForm)
        m_pForm->UpdatePage();
    // The layer settings are read from the file first, then sent to the main frame's boxes, so the
    // boxes never get the values from before the reset.
    if (m_pView)
    {
        m_pView->ResetView(true);
        InitLayerSettings();
        UpdateMainFrameCombos();
        ResetLayerVisibility();
    }
}

// The captions carry over from call to call: each holds the text last returned for the table entry
// at the same index and is the search text of the next change. Entries added by the resize are
// empty, which marks a caption not yet replaced.
void CChildFrame::TranslateMenuTexts(std::vector<CString>& captions)
{
    const std::vector<MenuTextEntry>& table = MenuTextTable();
    captions.resize(table.size());
    for (size_t i = 0; i < table.size(); ++i)
        captions[i] = TranslateMenuText(table[i].nId, captions[i], table[i].pszSection);
}

// Returns the caption to remember. Without a menu or a new text the current one comes back
// unchanged, so the next call still searches for what the menu shows.
CString CChildFrame::TranslateMenuText(int nId, const CString& strCurrent,
                                       const wchar_t* pszSection)
{
    CMenuTree* pMenu = CViewHost::Get()->GetMainMenu();
    if (!pMenu)
        return strCurrent;
    // Real tabs become blanks here, while a tab written as a backslash and a t stays in that form.
    // ReplaceMenuText compares in the same form.
    const CString strNew = Replaced(CViewText::Get(nId, pszSection), L'\t', L" ");
    if (strNew.IsEmpty())
        return strCurrent;
    const CString strOld =
        !strCurrent.IsEmpty() ? strCurrent : CViewText::GetIn(0, nId, pszSection, true);
    if (ReplaceMenuText(*pMenu, strNew, strOld) >= 0)
        CViewHost::Get()->DrawMenuBar();
    return strNew;
}

// Searches depth first and changes the first match only. The result is the index within the menu
// that holds the item, which may be a submenu, so callers can only test it for -1.
int CChildFrame::ReplaceMenuText(CMenuTree& menu, const CString& strNew, const CString& strOld)
{
    // An empty old text would match the first separator.
    if (strOld.IsEmpty())
        return -1;
    int nFound = -1;
    for (int i = 0; i < menu.GetItemCount() && nFound == -1; ++i)
    {
        if (Replaced(menu.GetItemText(i), L'\t', L"\\t") == strOld)
        {
            menu.SetItemText(i, UnescapeMenuText(strNew));
            nFound = i;
        }
        else if (std::unique_ptr<CMenuTree> pSub = menu.GetSubMenu(i))
            nFound = ReplaceMenuText(*pSub, strNew, strOld);
    }
    return nFound;
}

// A backslash and the character after it, whichever it is, become one tab: Open\tCtrl+O turns into
// Open, a tab and Ctrl+O.
CString CChildFrame::UnescapeMenuText(const CString& strText)
{
    // No fixed buffer: a caption of any length is kept whole.
    CString str;
    const int n = strText.GetLength();
    for (int i = 0; i < n; ++i)
    {
        if (strText[i] == L'\\')
        {
            str += L'\t'; // with the character after it (none at the end)
            ++i;
        }
        else
            str += strText[i];
    }
    return str;
}
