// CMainFrame: construction, the settings it holds, the default element, the
// element windows in its MDI area and closing.
#include "app/CMainFrame.h"

#include "app/AppIds.h"
#include "app/AppText.h"
#include "app/CBroadcastListener.h"
#include "app/CDocumentFrame.h"
#include "app/CFCtrlBar.h"
#include "app/CMdiMainClient.h"
#include "app/CZavEditorApp.h"
#include "app/CZavEditorDoc.h"
#include "app/QtText.h"
#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "platform/PrivateProfile.h"
#include "view/CLightSource.h"
#include "view/CViewHost.h"
#include "zavfile/CZavFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTimer>

#include <string>

CMainFrame* CMainFrame::s_pFrame = nullptr;

// The main frame's services for the element windows and their 3D views.
class CFrameViewHost : public CViewHost
{
public:
    explicit CFrameViewHost(CMainFrame* pFrame) : m_pFrame(pFrame) {}
    const std::vector<CLightSource*>& GetLights() override { return m_pFrame->GetLights(); }
    int GetLanguage() override { return m_pFrame->GetLanguage(); }
    int GetChildCount() override { return m_pFrame->GetChildCount(); }
    void ShowDocumentBars(bool bShow) override { m_pFrame->ShowDocumentBars(bShow); }
    void UpdateChildTitles() override { m_pFrame->UpdateChildTitles(); }
    void SetHoverComboId(int nId) override { m_pFrame->SetHoverComboId(nId); }
    void LoadDefaultZavFile() override { m_pFrame->LoadDefaultZavFile(); }

private:
    CMainFrame* m_pFrame;
};

namespace
{
CString ReadString(const wchar_t* pszSection, const wchar_t* pszKey, const CString& strFile)
{
    std::wstring buf(1024, L'\0');
    buf.resize(GetPrivateProfileString(pszSection, pszKey, L"", buf.data(), 1024, strFile));
    CString str(buf);
    str.Trim();
    return str;
}

int ReadInt(const wchar_t* pszKey)
{
    return static_cast<int>(
        GetPrivateProfileInt(ZavText::kZavWorks, pszKey, 0, CTools::GetEditorIniPath()));
}

// The first of two folders that exists.
CString FirstFolder(const CString& a, const CString& b)
{
    if (!a.IsEmpty() && CTools::DirectoryExists(a))
        return a;
    if (!b.IsEmpty() && CTools::DirectoryExists(b))
        return b;
    return CString();
}
} // namespace

CMainFrame::CMainFrame()
{
    s_pFrame = this;
    setObjectName(QStringLiteral("MainFrame"));
    m_arrMenuTexts.resize(101);
    m_bUseZavWorksSettings = ReadInt(ZavText::kUse) != 0;
    OnChangeUserLevel(); // only takes the language: nothing exists yet
    CreateLights();
    m_pViewHost = std::make_unique<CFrameViewHost>(this);
    CViewHost::Set(m_pViewHost.get());
    m_pMdiArea = new CMdiMainClient(this);
    m_pMdiArea->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(m_pMdiArea);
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
    ShowDocumentBars(false);
    m_pBroadcasts = std::make_unique<CBroadcastListener>(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState s) { OnActivateApp(s == Qt::ApplicationActive); });
    m_pIdleTimer = new QTimer(this);
    connect(m_pIdleTimer, &QTimer::timeout, this, [this]() {
        UpdateFrame();
        UpdateCommandStates();
    });
    m_pIdleTimer->start(250);
    UpdateFrame();
}

CMainFrame::~CMainFrame()
{
    // The child windows go with the base class: they must not call back.
    if (s_pFrame == this)
        s_pFrame = nullptr;
    m_pIdleTimer->stop();
    for (QMdiSubWindow* p : m_pMdiArea->subWindowList())
        disconnect(p, nullptr, this, nullptr);
    disconnect(m_pMdiArea, nullptr, this, nullptr);
    m_pBroadcasts.reset();
    if (m_pDefaultFile)
        m_pDefaultFile->DeleteContents(false);
    CViewHost::Set(nullptr);
}

int CMainFrame::ReadLanguageSetting(bool bUseWorks, const CString& strWorksIni,
                                    const CString& strEditorIni)
{
    CString strCode =
        ReadString(ZavText::kSprache, ZavText::kSprache, bUseWorks ? strWorksIni : strEditorIni);
    if (strCode.IsEmpty())
        strCode = L"deu";
    return CTools::GetLanguageIndex(strCode.Left(79));
}

int CMainFrame::ReadLanguageSetting()
{
    return ReadLanguageSetting(ReadInt(ZavText::kUse) != 0, CTools::GetWorksIniPath(),
                               CTools::GetEditorIniPath());
}

bool CMainFrame::GetMultipleFiles() const { return ReadInt(ZavText::kMultipleFiles) != 0; }

bool CMainFrame::GetMultipleSelection() const { return ReadInt(ZavText::kMultipleSelection) != 0; }

CString CMainFrame::GetDefaultFileFolder() const
{
    if (m_bUseZavWorksSettings)
    {
        const CString strWorks = CTools::GetWorksIniPath();
        return FirstFolder(ReadString(ZavText::kSetup, ZavText::kPath, strWorks),
                           ReadString(ZavText::kSetup, ZavText::kPath2, strWorks));
    }
    const CString strIni = CTools::GetEditorIniPath();
    return FirstFolder(ReadString(ZavText::kZavWorks, ZavText::kPath, strIni),
                       ReadString(ZavText::kZavWorks, ZavText::kPath2, strIni));
}

void CMainFrame::LoadDefaultZavFile()
{
    if (m_pDefaultFile)
        return;
    const CString strPath =
        ReadString(ZavText::kGeneral, ZavText::kDefaultFile, CTools::GetEditorIniPath());
    if (strPath.IsEmpty() || !CTools::FileExists(strPath))
        return;
    auto pFile = std::make_unique<CZavFile>(nullptr);
    pFile->GetParVar().SetEditorMode(2);
    if (pFile->Load(strPath, nullptr, nullptr))
        m_pDefaultFile = std::move(pFile);
}

QMdiArea* CMainFrame::GetMdiArea() const { return m_pMdiArea; }

void CMainFrame::AddElementWindow(CDocumentFrame* pFrame)
{
    m_pMdiArea->addSubWindow(pFrame);
    pFrame->showMaximized();
    m_pMdiArea->setActiveSubWindow(pFrame);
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
    if (windowTitle() != caption)
        setWindowTitle(caption);
    m_apPanes[1]->setText(pDoc ? ToQt(pDoc->GetCursorText()) : QString());
}

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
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
    SaveBarState();
    QMainWindow::closeEvent(pEvent);
}
