// CFCtrlBar: the dockable function-key bar: twelve icon buttons (CButt),
// one for each of F1 to F12, each beside the name of its key. A key can
// carry a command: pressing the function key while the main window has the
// focus (released after the press), or clicking its button, runs the command
// exactly like a menu command; Shift with the key shows the command's status
// line instead. The keys are seen by an application-wide event filter that
// the first bar installs and the last removes. A hovered button's tooltip
// text shows in the bar's title tip (CLEDTitleTip).
#pragma once

#include "app/CFKeyState.h"
#include "platform/CString.h"

#include <QDockWidget>

#include <memory>
#include <vector>

class CButt;
class CLEDTitleTip;
class CMainFrame;

class CFCtrlBar : public QDockWidget
{
    Q_OBJECT
public:
    // One record per function key.
    struct KeyItem
    {
        unsigned m_nCmdID = CFKeyState::kNoCommand;
        int m_nKey = 0;    // 0 = F1 ... 11 = F12
        CString m_strText; // status line, line feed, tooltip
        CString GetStatusText() const;
        CString GetToolTipText() const;
        QString GetKeyName() const;
    };

    CFCtrlBar(CMainFrame* pFrame, const QSize& size);
    ~CFCtrlBar() override;
    // Key 1 = F1 ... 12 = F12; command 0 means none. 0 when done or when the
    // key had the command already, 1 for a key outside 1 to 12.
    int SetKeyCommand(int nKey, unsigned nCmdId);
    const KeyItem& GetItem(int nIndex) const;
    CButt* GetButton(int nIndex) const { return m_vButtons[static_cast<size_t>(nIndex)]; }
    bool IsVertical() const;
    void LayoutButtons();
    // Idle update: a button is enabled when its command has a handler.
    void OnUpdateCmdUI(CMainFrame* pFrame);
    // The key logic shared by all bars.
    static CFKeyState& KeyState();
    // The tip that shows a hovered button's tooltip text.
    CLEDTitleTip* GetTitleTip() const { return m_pTip.get(); }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    bool OnFunctionKey(QObject* pReceiver, QKeyEvent* pKey);
    void PostCommand(unsigned nCmdId);
    bool OnButtonToolTip(CButt* pButton);

    CMainFrame* m_pTarget;
    QWidget* m_pPanel;
    QSize m_size;
    std::vector<KeyItem> m_items;
    std::vector<CButt*> m_vButtons;
    std::unique_ptr<CLEDTitleTip> m_pTip;
};
