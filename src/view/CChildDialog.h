// CChildDialog: the base of the pages that live in a tab view of the
// element window (property form, script page, element navigator, macro
// tree). Enter and Escape never close a page; its controls' commands are
// offered to four hooks, and what no hook claims goes on to the tab view.
// A page's own signal connections still run: the hooks are the way a page
// sees its controls' commands as the tab view does.
#pragma once

#include <QWidget>

class CTabView;
class QAbstractItemView;

class CChildDialog : public QWidget
{
    Q_OBJECT

public:
    CChildDialog(unsigned nIdTemplate, QWidget* pParent = nullptr);
    ~CChildDialog() override;

    unsigned GetTemplateId() const { return m_nIdTemplate; }

    // the page hooks
    virtual void UpdatePage() {}
    virtual bool OnButtonCommand(unsigned nId)
    {
        (void)nId;
        return false;
    }
    virtual bool OnEnterKey(QWidget* pFocus)
    {
        (void)pFocus;
        return false;
    }
    virtual bool OnSelectionChange(unsigned nId, bool bClosedWithEnter)
    {
        (void)nId;
        (void)bClosedWithEnter;
        return false;
    }

    // A control's command: code 0 a button or menu command (id 1 is Enter,
    // 2 Escape), 1 a selection change, 8 a combo box closed up. Returns
    // TRUE when a hook handled it; else the tab view gets it.
    bool OnCommand(unsigned nCode, unsigned nId);
    // Connects the page's controls whose object name is their numeric id:
    // button clicks become command 0, selection changes of combo and list
    // boxes 1, a combo list closing up 8 (with the Enter state of that
    // moment). The tab view calls it once the page is made.
    void RouteControls();

signals:
    // What no hook claimed, for the tab view.
    void CommandForwarded(unsigned nCode, unsigned nId);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* pWatched, QEvent* e) override;
    // The close-up of a combo's list (command 8), with Enter or without.
    void OnListClosed(QAbstractItemView* pList, unsigned nId);

private:
    unsigned m_nIdTemplate;
    bool m_bEnterHeld = false;
};
