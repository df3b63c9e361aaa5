// CMainFrame: the menu bar, the eight toolbars with the layer bar's combo
// boxes, the status bar, the function-key bar, the element-related bars that
// follow the element windows, and the saved dock state.
#include "app/CMainFrame.h"

#include "app/AppIds.h"
#include "app/AppText.h"
#include "app/CDocumentFrame.h"
#include "app/CFCtrlBar.h"
#include "app/CHovComboBox.h"
#include "app/CZavEditorApp.h"
#include "app/FrameTables.h"
#include "app/QtText.h"
#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "platform/PrivateProfile.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <string>

namespace
{
const wchar_t* const kBarSection = L"MainFrame";
const wchar_t* const kBarKey = L"BarState";
// The button that opens the group of model buttons in CreateToolBars.
constexpr int kModelFirst = AppId::kSolid;

// The layer combo boxes: command id, hover number, text of the first item
// and the string-table ids of the ten layer items.
struct ComboLayout
{
    int nCommandId;
    int nFirstTextId;
    // A reference to the whole array keeps its length of ten, so FillLayerCombo can loop over it
    // without a separate count.
    const int (&anLayerIds)[10];
};
// The row number is the nCombo of the layer methods and the index in m_apCombos. The four combo
// getters of the header rely on this order.
const ComboLayout kCombos[4] = {
    {AppId::kComboHighestVisiblePli, AppTextId::kComboPliNone, AppId::kComboItemsPli},
    {AppId::kComboHighestVisiblePla, AppTextId::kComboPlaNone, AppId::kComboItemsPla},
    {AppId::kComboLowestTransparentPli, AppTextId::kComboPliNone, AppId::kComboItemsPli},
    {AppId::kComboLowestTransparentPla, AppTextId::kComboPlaNone, AppId::kComboItemsPla},
};

// The function keys the frame assigns: key number and command.
const int kFunctionKeys[][2] = {{1, AppId::kKeyHelp},
                                {2, AppId::kSingleMemberList},
                                {3, AppId::kKeyOpen},
                                {4, AppId::kSecondView},
                                {7, AppId::kHandOverToZavWorks},
                                {10, AppId::kToggleText},
                                {11, AppId::kUp},
                                {12, AppId::kDown}};

CString StringTableText(int nId)
{
    CString str;
    FrameTables::LoadString(nId, str);
    return str;
}

QIcon CommandIcon(int nId) { return QIcon(QStringLiteral(":/icons/%1.png").arg(nId)); }
} // namespace

void CMainFrame::CreateMenus()
{
    std::vector<QMenu*> stack;
    for (const FrameTables::MenuEntry& e : FrameTables::MenuBar())
    {
        // The menu table is flat, and nDepth says how many menus enclose an entry. Cutting the
        // stack to that depth leaves the parent on top: after a popup at depth 0 and one inside it
        // at depth 1 the stack holds two menus, and a next entry at depth 1 cuts it to one, so it
        // lands in the outer menu again. An entry may be at most one level deeper than the popup
        // before it, and separators and commands need a depth of at least 1, since they use the
        // parent unchecked.
        stack.resize(static_cast<size_t>(e.nDepth));
        const QString text = QString::fromWCharArray(e.pszText);
        QMenu* pParent = stack.empty() ? nullptr : stack.back();
        if (e.nId < 0)
        {
            QMenu* pMenu = pParent ? pParent->addMenu(text) : menuBar()->addMenu(text);
            stack.push_back(pMenu);
            if (e.nId == FrameTables::kRecentPopup)
            {
                m_pRecentMenu = pMenu;
                // Filled each time it opens, so it shows the list as the application holds it at
                // that moment.
                connect(pMenu, &QMenu::aboutToShow, this, &CMainFrame::FillRecentMenu);
            }
            // Brings the states up to date at once instead of waiting for the next idle pass.
            connect(pMenu, &QMenu::aboutToShow, this, [this]() { UpdateCommandStates(); });
            // Hovering over an item puts its prompt in the status bar; when the menu closes, the
            // idle prompt takes its place.
            connect(pMenu, &QMenu::aboutToHide, this,
                    [this]() { SetMessageText(GetMessageString(AppId::kIdlePrompt)); });
        }
        else if (e.nId == 0)
            pParent->addSeparator();
        else
            pParent->addAction(MakeAction(e.nId, text));
    }
    // The action is used unchecked, so each language command must also have an item in the menu
    // table above, which is what creates its action.
    for (const FrameTables::LanguageCommand& c : FrameTables::LanguageCommands())
        GetAction(c.nCommandId)->setCheckable(true);
    // Moving onto an item of the menu bar rebuilds the Window menu, so its titles are current
    // before it opens.
    connect(menuBar(), &QMenuBar::hovered, this, [this](QAction*) { RebuildWindowMenu(); });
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
        // The path is filled in last, so a "%1" inside a file name is not taken for a placeholder.
        // The first file shows as number 1 but has index 0.
        QAction* pAction =
            m_pRecentMenu->addAction(QStringLiteral("&%1 %2").arg(n + 1).arg(ToQt(files[n])));
        // Only the index is kept, not the path. It fits the application's list because the menu is
        // filled afresh at each opening.
        connect(pAction, &QAction::triggered, this, [n]() {
            if (CZavEditorApp* p = CZavEditorApp::Get())
                p->OpenRecentFile(n);
        });
    }
}

void CMainFrame::CreateToolBars()
{
    for (const FrameTables::ToolBarLayout& layout : FrameTables::ToolBars())
    {
        QToolBar* pBar = new QToolBar(this);
        // GetToolBar finds the bar by this name, and Qt's saved dock state identifies bars by it
        // too. With another name, a stored position no longer applies.
        pBar->setObjectName(QStringLiteral("ToolBar%1").arg(layout.nBarId));
        pBar->setIconSize(QSize(16, 15));
        pBar->installEventFilter(this);
        QActionGroup* pGroup = nullptr;
        for (int nId : layout.buttons)
        {
            if (nId == 0)
            {
                pBar->addSeparator();
                continue;
            }
            // A command that already has a menu item gets the same action back, so the text passed
            // here counts only for commands found in no menu. The icon set next then belongs to
            // the shared action.
            QAction* pAction = MakeAction(nId, ToQt(StringTableText(nId)));
            pAction->setIcon(CommandIcon(nId));
            if (layout.nBarId == AppId::kLayerBar)
                pAction->setCheckable(true);
            // From this button on, the later buttons of the same bar join one exclusive group, in
            // which checking one clears the others. Buttons a, kSolid, b, c give the group kSolid,
            // b, c. A separator does not end it, and the next bar starts without a group.
            if (nId == kModelFirst)
                pGroup = new QActionGroup(pBar);
            if (pGroup)
            {
                pAction->setCheckable(true);
                pGroup->addAction(pAction);
            }
            pBar->addAction(pAction);
        }
        if (layout.nBarId == AppId::kLayerBar)
            CreateLayerBar(pBar);
        m_vToolBars.push_back(pBar);
    }
    // Two rows at the top: main, zoom, view, translation, rotation; then
    // min-max, model and the layer bar.
    for (int nId : {AppId::kMainBar, AppId::kZoomBar, AppId::kViewBar, AppId::kMoveBar,
                    AppId::kRotateBar, 0, AppId::kMinMaxBar, AppId::kModelBar, AppId::kLayerBar})
    {
        // A 0 in the list starts a new row. The other ids must belong to bars created in the loop
        // above, as the result of GetToolBar is not tested.
        if (nId == 0)
            addToolBarBreak(Qt::TopToolBarArea);
        else
            addToolBar(Qt::TopToolBarArea, GetToolBar(nId));
    }
}

void CMainFrame::CreateLayerBar(QToolBar* pBar)
{
    pBar->addSeparator();
    for (int i = 0; i < 4; ++i)
    {
        CHovComboBox* pCombo = new CHovComboBox(pBar);
        pCombo->setObjectName(QStringLiteral("Combo%1").arg(kCombos[i].nCommandId));
        // Hover numbers run from 1 to 4, while the layer methods count the boxes from 0. The
        // frame's hover number starts at 0, which belongs to no box.
        pCombo->SetComboId(i + 1);
        pCombo->SetOwnerFrame(this);
        pCombo->setFixedWidth(100);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(8);
        pCombo->setFont(font);
        pCombo->installEventFilter(this);
        // Must be stored before FillLayerCombo, which takes the box from this array.
        m_apCombos[i] = pCombo;
        pBar->addWidget(pCombo);
        FillLayerCombo(i);
        // Qt sends activated only for a choice by the operator, not when code sets the index, so a
        // window that updates the box does not get its own setting back.
        connect(pCombo, &QComboBox::activated, this, [this, i]() { OnLayerComboChosen(i); });
    }
    pBar->addSeparator();
}

void CMainFrame::FillLayerCombo(int nCombo)
{
    CHovComboBox* pCombo = m_apCombos[nCombo];
    const ComboLayout& layout = kCombos[nCombo];
    // Clearing and filling move the current index; the blocker keeps those changes from being
    // signalled.
    const QSignalBlocker block(pCombo);
    pCombo->clear();
    const CString strFile =
        CTools::GetLanguageFilePath(m_nLanguage, CString(ZavText::kLanguageFileBase));
    // Item 0 is the entry for no layer and the ten layer texts follow. With each text present, the
    // item index is the layer number, 0 to 10.
    pCombo->addItem(ToQt(CTools::GetText(strFile, layout.nFirstTextId)));
    for (int nId : layout.anLayerIds)
    {
        CString str;
        if (FrameTables::LoadString(nId, str))
            pCombo->addItem(ToQt(str));
    }
    // Only the highest visible PLI box shows a layer until a window sets them.
    pCombo->setCurrentIndex(
        nCombo == 0 ? pCombo->findText(ToQt(StringTableText(AppId::kComboItemsPli[0]))) : -1);
}

void CMainFrame::OnLayerComboChosen(int nCombo)
{
    // -1 means that nothing is selected. Other values go to the active element window as the layer
    // number; without a window the choice is dropped.
    const int nItem = m_apCombos[nCombo]->currentIndex();
    if (nItem < 0)
        return;
    if (CDocumentFrame* pChild = GetActiveChild())
        pChild->OnLayerChoice(nCombo, nItem);
}

void CMainFrame::SetLayerComboSelection(int nCombo, int nIndex)
{
    if (nCombo < 0 || nCombo >= 4 || !m_apCombos[nCombo])
        return;
    const QSignalBlocker block(m_apCombos[nCombo]);
    // An index past the end blanks the box: with 11 items, 10 selects the last one and 11 becomes
    // -1.
    m_apCombos[nCombo]->setCurrentIndex(nIndex < m_apCombos[nCombo]->count() ? nIndex : -1);
}

void CMainFrame::CreateStatusBar()
{
    // Sample texts that are only measured, not shown. The cursor sample puts 18 spaces after each
    // zero, 63 characters in all, to leave room for long coordinates.
    const QString sizing[5] = {QString(),
                               QStringLiteral("x:0%1y:0%1z:0%1").arg(QString(18, QLatin1Char(' '))),
                               QStringLiteral("UF"), QStringLiteral("NUM"), QStringLiteral("RF")};
    const int ids[5] = {0, AppId::kPaneCursor, AppId::kPaneCaps, AppId::kPaneNum,
                        AppId::kPaneScroll};
    for (int i = 0; i < 5; ++i)
    {
        QLabel* pPane = new QLabel(this);
        pPane->setObjectName(QStringLiteral("Pane%1").arg(ids[i]));
        pPane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i > 0)
            pPane->setMinimumWidth(pPane->fontMetrics().horizontalAdvance(sizing[i]) + 8);
        // Stretch 1 gives the prompt pane the width that is left over. The order fixes the pane
        // numbers: UpdateFrame writes the cursor position to pane 1.
        statusBar()->addWidget(pPane, i == 0 ? 1 : 0);
        m_apPanes[i] = pPane;
    }
}

void CMainFrame::CreateFCtrlBar()
{
    m_pFCtrlBar = new CFCtrlBar(this, QSize(45, 45));
    addDockWidget(Qt::BottomDockWidgetArea, m_pFCtrlBar);
    // Keys missing from the table, such as 5, 6, 8 and 9, get no command here.
    for (const auto& key : kFunctionKeys)
        m_pFCtrlBar->SetKeyCommand(key[0], static_cast<unsigned>(key[1]));
}

QToolBar* CMainFrame::GetToolBar(int nBarId) const
{
    // Null for an id without a toolbar.
    return findChild<QToolBar*>(QStringLiteral("ToolBar%1").arg(nBarId));
}

void CMainFrame::ShowDocumentBars(bool bShow)
{
    // A request to show needs an open element window; a request to hide is carried out in any
    // case.
    if (bShow && GetChildCount() < 1)
        return;
    for (QToolBar* pBar : m_vToolBars)
    {
        // The bar whose id equals the kViewToolbar command stays as it is, since it is of use
        // without an element window; OnViewToolbar alone switches it.
        if (pBar->objectName() != QStringLiteral("ToolBar%1").arg(AppId::kViewToolbar))
            pBar->setVisible(bShow);
    }
}

void CMainFrame::OnViewToolbar()
{
    QToolBar* pMain = GetToolBar(AppId::kViewToolbar);
    // isHidden tells the bar's own state, whereas isVisible is also false while the frame itself
    // is not shown. The other bars follow the main one, but come back only when an element window
    // is open.
    const bool bShow = pMain->isHidden();
    pMain->setVisible(bShow);
    ShowDocumentBars(bShow);
}

// Run from UpdateCommandStates, so the element bars disappear with the first idle pass after the
// last window has closed.
void CMainFrame::OnUpdateFileSave()
{
    if (GetChildCount() == 0)
        ShowDocumentBars(false);
}

void CMainFrame::SaveBarState()
{
    // The state is binary, and an INI value must be a single line of text. As hexadecimal each
    // byte takes two characters.
    const QByteArray state = saveState().toHex();
    WritePrivateProfileString(kBarSection, kBarKey, CString::FromUtf8(state.toStdString()),
                              CTools::GetEditorIniPath());
}

bool CMainFrame::LoadBarState()
{
    // Room for 65535 characters and the closing null, which is enough for a state of 32767 bytes.
    std::wstring buf(65536, L'\0');
    buf.resize(GetPrivateProfileString(kBarSection, kBarKey, L"", buf.data(), 65536,
                                       CTools::GetEditorIniPath()));
    if (buf.empty())
        return false;
    // restoreState returns false for data it does not recognise, and the bars then keep the places
    // given when they were created.
    return restoreState(QByteArray::fromHex(QString::fromStdWString(buf).toLatin1()));
}
