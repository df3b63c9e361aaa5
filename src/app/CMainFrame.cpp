// CMainFrame: construction, the settings it holds, the default element, the
// element windows in its MDI area and closing.
#include "app/CMainFrame.h"

#include "app/AppIds.h"
#include "app/AppText.h"
#include "app/CBroadcastListener.h"
#include "app/CDocumentFrame.h"
#include "app/CFrameScriptDialogs.h"
#include "app/CFCtrlBar.h"
#include "app/CMdiMainClient.h"
#include "app/CZavEditorApp.h"
#include "app/CZavEditorDoc.h"
#include "app/QtText.h"
#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "platform/PrivateProfile.h"
#include "view/CLightSource.h"
#include "view/CQtMenuTree.h"
#include "view/CViewHost.h"
#include "view/CViewSettings.h"
#include "zavfile/CZavFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QTimer>

#include <string>

// Set at the start of the constructor and cleared at the start of the destructor. The destroyed
// handler in AddElementWindow compares it with its frame to learn whether the frame is still
// whole.
CMainFrame* CMainFrame::s_pFrame = nullptr;

// The main frame's services for the element windows and their 3D views.
class CFrameViewHost : public CViewHost
{
public:
    explicit CFrameViewHost(CMainFrame* pFrame) : m_pFrame(pFrame) {}
    const std::vector<CLightSource*>& GetLights() override { return m_pFrame->GetLights(); }
    int GetLanguage() override { return m_pFrame->GetLanguage(); }
    int GetChildCount() override { return m_pFrame->GetChildCount(); }
    CString GetMacroPath() override { return m_pFrame->GetPathSettings().GetMacroPath(); }
    void ShowDocumentBars(bool bShow) override { m_pFrame->ShowDocumentBars(bShow); }
    void UpdateChildTitles() override { m_pFrame->UpdateChildTitles(); }
    void SetHoverComboId(int nId) override { m_pFrame->SetHoverComboId(nId); }
    void LoadDefaultZavFile() override { m_pFrame->LoadDefaultZavFile(); }
    CZavFile* GetDefaultZavFile() override
    {
        return m_pFrame->HasDefaultZavFile() ? m_pFrame->GetDefaultZavFile() : nullptr;
    }
    void SetLayerComboSelection(int nCombo, int nIndex) override
    {
        m_pFrame->SetLayerComboSelection(nCombo, nIndex);
    }
    CMenuTree* GetMainMenu() override { return &m_menu; }
    void DrawMenuBar() override { m_pFrame->menuBar()->update(); }
    void CloseAllChildrenAndOpen(const CString& strPath) override
    {
        m_pFrame->CloseAllChildrenAndOpen(strPath);
    }
    ScriptDialogs* GetScriptDialogs() override { return &m_dialogs; }
    // The language items of the element window: the frame's own table, not
    // the routing through the window again.
    void OnMainCommand(int nId) override { m_pFrame->GetCommandTable().Execute(nId); }
    void PostNewFile() override
    {
        if (CZavEditorApp* pApp = CZavEditorApp::Get())
            pApp->PostNewZavFile(nullptr);
    }

private:
    CMainFrame* m_pFrame;
    // Built from m_pFrame, so it must stay declared after it: members are initialised in the order
    // of their declaration. menuBar() creates the bar on its first call, so this works before
    // CreateMenus has run.
    CQtMenuTree m_menu{m_pFrame->menuBar()};
    CFrameScriptDialogs m_dialogs;
};

namespace
{
CString ReadString(const wchar_t* pszSection, const wchar_t* pszKey, const CString& strFile)
{
    std::wstring buf(1024, L'\0');
    // The call returns the number of characters copied without the closing null, so the resize
    // cuts the buffer to the value itself. A missing key gives an empty text.
    buf.resize(GetPrivateProfileString(pszSection, pszKey, L"", buf.data(), 1024, strFile));
    CString str(buf);
    str.Trim();
    return str;
}

} // namespace

// The order matters. The language comes first because the layer boxes are filled in it. The menus
// come before the toolbars, since MakeAction keeps the first text given for a command. The bars
// must exist before LoadBarState, and the status panes before the first UpdateFrame.
CMainFrame::CMainFrame()
{
    s_pFrame = this;
    setObjectName(QStringLiteral("MainFrame"));
    m_arrMenuTexts.resize(101);
    m_pathSettings.ReadUseZavWorksSettings();
    m_pathSettings.LoadPathSettings();
    OnChangeUserLevel(); // only takes the language: nothing exists yet
    CViewSettings::SetProvider(&m_settings);
    CreateLights();
    m_pViewHost = std::make_unique<CFrameViewHost>(this);
    CViewHost::Set(m_pViewHost.get());
    m_pMdiArea = new CMdiMainClient(this);
    m_pMdiArea->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(m_pMdiArea);
    // UpdateFrame writes to a status pane that exists only from CreateStatusBar on. No element
    // window is added before that, so the signal cannot come too early.
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this]() { UpdateFrame(); });
    RegisterCommands();
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();
    CreateFCtrlBar();
    m_bCreated = true;
    resize(1024, 768);
    LoadBarState();
    TranslateFrameTitle();
    ApplyLanguage();
    // Comes after LoadBarState because the restored state also brings back which bars were
    // visible, and the element bars have no use before a window is open.
    ShowDocumentBars(false);
    m_pBroadcasts = std::make_unique<CBroadcastListener>(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState s) { OnActivateApp(s == Qt::ApplicationActive); });
    m_pIdleTimer = new QTimer(this);
    connect(m_pIdleTimer, &QTimer::timeout, this, [this]() {
        UpdateFrame();
        UpdateCommandStates();
    });
    // Four passes a second. Changes that send no signal, such as a new cursor position or an
    // altered command state, show up within about 250 ms.
    m_pIdleTimer->start(250);
    UpdateFrame();
}

CMainFrame::~CMainFrame()
{
    // The child windows go with the base class: they must not call back.
    if (s_pFrame == this)
        s_pFrame = nullptr;
    m_pIdleTimer->stop();
    // The handlers connected to the frame use its members. The base class deletes the child
    // windows after those members are gone, so the connections are cut while both sides still
    // exist.
    for (QMdiSubWindow* p : m_pMdiArea->subWindowList())
        disconnect(p, nullptr, this, nullptr);
    disconnect(m_pMdiArea, nullptr, this, nullptr);
    m_pBroadcasts.reset();
    // The host object is destroyed with the members, before the child windows go, so the pointer
    // to it is withdrawn first.
    CViewHost::Set(nullptr);
    // m_settings dies with this frame. The provider is taken back only when it is still this
    // frame's, so one set by somebody else in the meantime stays.
    if (CViewSettings::GetProvider() == &m_settings)
        CViewSettings::SetProvider(nullptr);
}

int CMainFrame::ReadLanguageSetting(bool bUseWorks, const CString& strWorksIni,
                                    const CString& strEditorIni)
{
    CString strCode =
        ReadString(ZavText::kSprache, ZavText::kSprache, bUseWorks ? strWorksIni : strEditorIni);
    // ReadString trims the value, so a missing entry and one of blanks both count as "deu".
    if (strCode.IsEmpty())
        strCode = L"deu";
    return CTools::GetLanguageIndex(strCode.Left(79));
}

int CMainFrame::ReadLanguageSetting()
{
    // A temporary object reads the flag, so this works without any main frame.
    CPathSettings settings;
    settings.ReadUseZavWorksSettings();
    return ReadLanguageSetting(settings.GetUseZavWorksSettings() != 0, CTools::GetWorksIniPath(),
                               CTools::GetEditorIniPath());
}

QMdiArea* CMainFrame::GetMdiArea() const { return m_pMdiArea; }

void CMainFrame::AddElementWindow(CDocumentFrame* pFrame)
{
    m_pMdiArea->addSubWindow(pFrame);
    pFrame->showMaximized();
    m_pMdiArea->setActiveSubWindow(pFrame);
    // Must follow addSubWindow: ShowDocumentBars ignores a request to show while no element window
    // is counted.
    ShowDocumentBars(true);
    connect(pFrame, &QObject::destroyed, this, [this]() {
        if (s_pFrame == this) // not while the frame itself goes
            RebuildWindowMenu();
    });
    RebuildWindowMenu();
    UpdateFrame();
}

bool CMainFrame::HasChildWindows() const { return GetChildCount() > 0; }

int CMainFrame::GetChildCount() const
{
    return static_cast<int>(GetChildrenInWindowOrder().size());
}

CDocumentFrame* CMainFrame::GetActiveChild() const
{
    auto* p = qobject_cast<CDocumentFrame*>(m_pMdiArea->activeSubWindow());
    // A closed window can still be in Qt's list for a while. In that case, or when Qt names no
    // active window, the topmost window that is still open stands in, and null means there is
    // none.
    if (p && !p->IsClosed())
        return p;
    const std::vector<CDocumentFrame*> v = GetChildrenInWindowOrder();
    return v.empty() ? nullptr : v.front();
}

CZavEditorDoc* CMainFrame::GetActiveDocument() const
{
    CDocumentFrame* p = GetActiveChild();
    return p ? p->GetDocument() : nullptr;
}

std::vector<CDocumentFrame*> CMainFrame::GetChildrenInWindowOrder() const
{
    std::vector<CDocumentFrame*> v;
    // Qt lists the windows from the bottom of the stack to the top, so the list is walked
    // backwards: A, B, C with C on top gives C, B, A. When C is already closed the result is B, A,
    // and GetChildCount, which counts this result, gives 2.
    const QList<QMdiSubWindow*> list = m_pMdiArea->subWindowList(QMdiArea::StackingOrder);
    for (auto it = list.rbegin(); it != list.rend(); ++it)
    {
        CDocumentFrame* p = qobject_cast<CDocumentFrame*>(*it);
        if (p && !p->IsClosed())
            v.push_back(p);
    }
    return v;
}

BOOL CMainFrame::AskActiveChildToSave()
{
    CZavEditorDoc* pDoc = GetActiveDocument();
    // Without a document there is nothing to save, so a window that has none closes unasked and
    // the caller may go on.
    if (!pDoc)
    {
        CloseActiveChild();
        return TRUE;
    }
    if (!pDoc->SaveModified())
        return FALSE;
    pDoc->OnCloseDocument();
    return TRUE;
}

void CMainFrame::CloseActiveChild()
{
    CDocumentFrame* p = GetActiveChild();
    if (!p)
        return;
    // SaveModified is not called on this path. A caller that must offer saving goes through
    // AskActiveChildToSave.
    if (CZavEditorDoc* pDoc = p->GetDocument())
        pDoc->OnCloseDocument();
    else
        p->CloseWithoutQuestion();
}

void CMainFrame::OnDocumentClosed() { UpdateFrame(); }

void CMainFrame::UpdateFrame()
{
    CZavEditorDoc* pDoc = GetActiveDocument();
    QString caption = ToQt(AppText::Get(AppTextId::kFrameTitle));
    if (pDoc)
        caption += QStringLiteral(" - [") + ToQt(pDoc->GetTitle()) + QStringLiteral("]");
    // A maximised element window adds its own title to the frame's, so the
    // frame's title is compared with the caption set last, not with what
    // the frame shows: else every idle pass set it again.
    if (m_strCaption != caption)
    {
        m_strCaption = caption;
        setWindowTitle(caption);
    }
    // The text is fetched again on each pass, so the pane follows the cursor at the pace of the
    // idle timer. It is emptied when no document is left.
    m_apPanes[1]->setText(pDoc ? ToQt(pDoc->GetCursorText()) : QString());
}

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    // The list is a copy, so closing windows inside the loop does not disturb it. Each document is
    // asked and closed in turn: with A, B and C open and Cancel at B, A is already closed, B and C
    // stay, and the program goes on.
    for (QMdiSubWindow* p : m_pMdiArea->subWindowList())
    {
        CDocumentFrame* pFrame = qobject_cast<CDocumentFrame*>(p);
        CZavEditorDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
        if (pDoc && !pDoc->SaveModified())
        {
            pEvent->ignore();
            return;
        }
        if (pDoc)
            pDoc->OnCloseDocument();
    }
    // Reached only when no document refused, so a cancelled close leaves the stored bar state as
    // it was.
    SaveBarState();
    QMainWindow::closeEvent(pEvent);
}
