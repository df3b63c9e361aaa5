// CMainFrame: the main window, its menus, status panes and element windows.
#include "app/CMainFrame.h"

#include "app/AppIds.h"
#include "app/AppText.h"
#include "app/CDocumentFrame.h"
#include "app/CShellCommands.h"
#include "app/CZavEditorApp.h"
#include "app/CZavEditorDoc.h"
#include "app/QtText.h"
#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "platform/PrivateProfile.h"
#include "zavfile/CZavFile.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include <string>

CMainFrame* CMainFrame::s_pFrame = nullptr;

namespace
{
const wchar_t* const kCaption = L"ZavEditor Professional";

CString ReadString(const wchar_t* pszSection, const wchar_t* pszKey, const CString& strFile)
{
    std::wstring buf(1024, L'\0');
    buf.resize(GetPrivateProfileString(pszSection, pszKey, L"", buf.data(), 1024, strFile));
    CString str(buf);
    str.Trim();
    return str;
}

} // namespace

CMainFrame::CMainFrame()
{
    s_pFrame = this;
    setObjectName(QStringLiteral("MainFrame"));
    m_nLanguage = ReadLanguageSetting();
    m_pathSettings.ReadUseZavWorksSettings();
    m_pathSettings.LoadPathSettings();
    m_pMdiArea = new QMdiArea(this);
    m_pMdiArea->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(m_pMdiArea);
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this]() { UpdateFrame(); });
    CreateMenus();
    CreateStatusBar();
    m_pIdleTimer = new QTimer(this);
    connect(m_pIdleTimer, &QTimer::timeout, this, &CMainFrame::UpdateFrame);
    m_pIdleTimer->start(250);
    resize(1024, 768);
    UpdateFrame();
}

CMainFrame::~CMainFrame()
{
    if (s_pFrame == this)
        s_pFrame = nullptr;
}

int CMainFrame::ReadLanguageSetting()
{
    return CTools::GetLanguageIndex(
        ReadString(ZavText::kSprache, ZavText::kSprache, CTools::GetEditorIniPath()));
}

QAction* CMainFrame::AddCommand(QMenu* pMenu, int nTextId, const QKeySequence& keys,
                                void (CMainFrame::*pfn)())
{
    // The accelerator column of a language text ("\\t...") is the shortcut's.
    const QString text = ToQt(AppText::Get(nTextId)).section(QStringLiteral("\\t"), 0, 0);
    QAction* pAction = pMenu->addAction(text);
    pAction->setShortcut(keys);
    pAction->setObjectName(QStringLiteral("Command%1").arg(nTextId));
    connect(pAction, &QAction::triggered, this, pfn);
    return pAction;
}

void CMainFrame::CreateMenus()
{
    QMenu* pFile = menuBar()->addMenu(ToQt(AppText::Get(AppTextId::kMenuFile)));
    AddCommand(pFile, AppTextId::kMenuNew, QKeySequence::New, &CMainFrame::OnFileNew);
    AddCommand(pFile, AppTextId::kMenuOpen, QKeySequence::Open, &CMainFrame::OnFileOpen);
    AddCommand(pFile, AppTextId::kMenuClose, QKeySequence(), &CMainFrame::OnFileClose);
    AddCommand(pFile, AppTextId::kMenuSave, QKeySequence::Save, &CMainFrame::OnFileSave);
    AddCommand(pFile, AppTextId::kMenuSaveAs, QKeySequence(), &CMainFrame::OnFileSaveAs);
    pFile->addSeparator();
    m_pRecentMenu = pFile->addMenu(ToQt(AppText::Get(AppTextId::kMenuRecent)));
    connect(m_pRecentMenu, &QMenu::aboutToShow, this, &CMainFrame::FillRecentMenu);
    pFile->addSeparator();
    QAction* pExit = pFile->addAction(ToQt(AppText::Get(AppTextId::kMenuExit)));
    connect(pExit, &QAction::triggered, this, &QWidget::close);
    CShellCommands::AddTo(this, pFile);
    QMenu* pHelp = menuBar()->addMenu(ToQt(AppText::Get(AppTextId::kMenuHelp)));
    AddCommand(pHelp, AppTextId::kMenuAbout, QKeySequence(), &CMainFrame::OnAppAbout);
}

void CMainFrame::FillRecentMenu()
{
    m_pRecentMenu->clear();
    CZavEditorApp* pApp = CZavEditorApp::Get();
    if (!pApp)
        return;
    const std::vector<CString> files = pApp->GetRecentFiles();
    for (int n = 0; n < static_cast<int>(files.size()); ++n)
    {
        QAction* pAction =
            m_pRecentMenu->addAction(QStringLiteral("&%1 %2").arg(n + 1).arg(ToQt(files[n])));
        connect(pAction, &QAction::triggered, this, [n]() {
            if (CZavEditorApp* p = CZavEditorApp::Get())
                p->OpenRecentFile(n);
        });
    }
}

void CMainFrame::CreateStatusBar()
{
    for (int i = 0; i < 5; ++i)
    {
        m_apPanes[i] = new QLabel(this);
        statusBar()->addWidget(m_apPanes[i], i == 0 ? 1 : 0);
    }
    m_apPanes[0]->setText(ToQt(AppText::Get(AppTextId::kStatusReady)));
    m_apPanes[1]->setObjectName(QStringLiteral("Pane%1").arg(AppId::kPaneInfo));
    m_apPanes[2]->setObjectName(QStringLiteral("Pane%1").arg(AppId::kPaneCursor));
}

void CMainFrame::AddElementWindow(CDocumentFrame* pFrame)
{
    m_pMdiArea->addSubWindow(pFrame);
    pFrame->showMaximized();
    m_pMdiArea->setActiveSubWindow(pFrame);
    UpdateFrame();
}

bool CMainFrame::HasChildWindows() const { return !m_pMdiArea->subWindowList().isEmpty(); }

CDocumentFrame* CMainFrame::GetActiveChild() const
{
    QMdiSubWindow* p = m_pMdiArea->activeSubWindow();
    if (!p && !m_pMdiArea->subWindowList().isEmpty())
        p = m_pMdiArea->subWindowList().last();
    return qobject_cast<CDocumentFrame*>(p);
}

CZavEditorDoc* CMainFrame::GetActiveDocument() const
{
    CDocumentFrame* p = GetActiveChild();
    return p ? p->GetDocument() : nullptr;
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

void CMainFrame::UpdateChildTitles()
{
    for (QMdiSubWindow* p : m_pMdiArea->subWindowList())
    {
        if (CDocumentFrame* pFrame = qobject_cast<CDocumentFrame*>(p))
            pFrame->UpdateTitle();
    }
    UpdateFrame();
}

void CMainFrame::OnDocumentClosed() { UpdateFrame(); }

void CMainFrame::UpdateFrame()
{
    CZavEditorDoc* pDoc = GetActiveDocument();
    QString caption = QString::fromWCharArray(kCaption);
    if (pDoc)
        caption += QStringLiteral(" - [") + ToQt(pDoc->GetTitle()) + QStringLiteral("]");
    if (windowTitle() != caption)
        setWindowTitle(caption);
    m_apPanes[1]->setText(pDoc ? ToQt(pDoc->GetInfoText()) : QString());
    m_apPanes[2]->setText(pDoc ? ToQt(pDoc->GetCursorText()) : QString());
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
    QMainWindow::closeEvent(pEvent);
}

void CMainFrame::OnFileNew()
{
    if (CZavEditorDoc* pDoc = GetActiveDocument())
        pDoc->OnFileNew();
    else if (CZavEditorApp* pApp = CZavEditorApp::Get())
        pApp->PostNewZavFile(nullptr);
}

void CMainFrame::OnFileOpen()
{
    if (CZavEditorApp* pApp = CZavEditorApp::Get())
        pApp->OnFileOpen();
}

void CMainFrame::OnFileSave()
{
    if (CZavEditorDoc* pDoc = GetActiveDocument())
        pDoc->CmdFileSave();
}

void CMainFrame::OnFileSaveAs()
{
    if (CZavEditorDoc* pDoc = GetActiveDocument())
        pDoc->CmdFileSaveAs();
}

void CMainFrame::OnFileClose()
{
    if (CZavEditorDoc* pDoc = GetActiveDocument())
        pDoc->CmdFileClose();
}

void CMainFrame::OnAppAbout()
{
    if (CZavEditorApp* pApp = CZavEditorApp::Get())
        pApp->OnAppAbout();
}
