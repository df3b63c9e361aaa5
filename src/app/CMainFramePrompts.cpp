// CMainFrame: the status prompts and tooltips of the commands, from the
// language file by the fixed tables, else from the string table.
#include "app/CMainFrame.h"

#include "app/AppIds.h"
#include "app/CHovComboBox.h"
#include "app/FrameTables.h"
#include "app/QtText.h"
#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "view/ProgramText.h"

#include <QAction>
#include <QMenu>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolTip>

namespace
{
constexpr int kTipLength = 79; // the tooltip buffer holds 79 characters

// A string-table text in the program's language.
CString InLanguage(const std::wstring& s)
{
    return s.empty() ? CString() : FromQt(ProgramText::Tr(QString::fromStdWString(s)));
}

// The field of a string-table entry: 0 the status line, 1 the tooltip.
CString StringTableField(int nId, int nField, bool& bFound)
{
    CString str;
    bFound = FrameTables::LoadString(nId, str);
    const std::wstring& s = str.Str();
    const size_t lf = s.find(L'\n');
    if (nField == 0)
        return InLanguage(s.substr(0, lf));
    if (lf == std::wstring::npos)
        return CString();
    return InLanguage(s.substr(lf + 1, s.find(L'\n', lf + 1) - lf - 1));
}
} // namespace

CString CMainFrame::GetMessageString(int nId) const
{
    const CString strFile =
        CTools::GetLanguageFilePath(m_nLanguage, CString(ZavText::kLanguageFileBase));
    int nStatus = 0, nTip = 0;
    if (FrameTables::FindPromptIds(nId, nStatus, nTip) && nStatus != 0)
    {
        const CString str = CTools::GetText(strFile, nStatus);
        if (!str.IsEmpty())
            return str;
    }
    bool bFound = false;
    return StringTableField(nId, 0, bFound);
}

CString CMainFrame::GetToolTipString(int nId) const
{
    int nStatus = 0, nTip = 0;
    if (FrameTables::FindPromptIds(nId, nStatus, nTip) && nTip != 0)
    {
        const CString str = CTools::GetText(
            CTools::GetLanguageFilePath(GetLanguage(), CString(ZavText::kLanguageFileBase)), nTip);
        if (!str.IsEmpty())
            return str;
    }
    bool bFound = false;
    return StringTableField(nId, 1, bFound);
}

CString CMainFrame::GetToolTipText(int nId)
{
    if (m_nHoverComboId != 0 && !FrameTables::IsToolBarCommand(nId))
        nId = AppId::kComboHighestVisiblePli + m_nHoverComboId - 1;
    CString strTip = GetToolTipString(nId);
    if (strTip.GetLength() > kTipLength)
        strTip = strTip.Left(kTipLength);
    const CString strPrompt = GetMessageString(nId);
    if (!strPrompt.IsEmpty())
        SetMessageText(strPrompt);
    return strTip;
}

void CMainFrame::SetMessageText(const CString& strText)
{
    if (m_apPanes[0])
        m_apPanes[0]->setText(ToQt(strText));
}

CString CMainFrame::GetMessageText() const
{
    return m_apPanes[0] ? FromQt(m_apPanes[0]->text()) : CString();
}

bool CMainFrame::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // A button's prompt stays while the mouse is on its toolbar; off it the
    // status line is idle again.
    if (pEvent->type() == QEvent::Leave && qobject_cast<QToolBar*>(pWatched))
        SetMessageText(GetMessageString(AppId::kIdlePrompt));
    if (pEvent->type() != QEvent::ToolTip)
        return QMainWindow::eventFilter(pWatched, pEvent);
    auto* pHelp = static_cast<QHelpEvent*>(pEvent);
    int nId = 0; // a combo box: its request never carries a toolbar command
    if (auto* pBar = qobject_cast<QToolBar*>(pWatched))
    {
        QAction* pAction = pBar->actionAt(pHelp->pos());
        if (!pAction || pAction->data().toInt() <= 0)
            return QMainWindow::eventFilter(pWatched, pEvent);
        nId = pAction->data().toInt();
    }
    const QString tip = ToQt(GetToolTipText(nId));
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(pHelp->globalPos(), tip, static_cast<QWidget*>(pWatched));
    return true;
}

void CMainFrame::mouseMoveEvent(QMouseEvent* pEvent)
{
    SetHoverComboId(0);
    QMainWindow::mouseMoveEvent(pEvent);
}
