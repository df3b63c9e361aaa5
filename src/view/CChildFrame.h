// CChildFrame: the element window of one open document: a main splitter
// with the left tab view and a right splitter holding the 3D view above the
// bottom tab view, and a small status bar. It keeps the pane sizes (stored
// in the editor INI file when it closes), lets its caption follow the
// property form's title and links the panes to one another. The
// application puts it into its MDI area.
#pragma once

#include "platform/CString.h"

#include <QWidget>

class CDetailTabView;
class CMyTabView;
class CViewDocument;
class CViewForm;
class CZavEdView;
class CZavFile;
class QLabel;
class QSplitter;
class QStatusBar;

class CChildFrame : public QWidget
{
    Q_OBJECT

public:
    explicit CChildFrame(CViewDocument* pDocument, QWidget* pParent = nullptr);
    ~CChildFrame() override;

    // the pane links
    CZavEdView* GetView() const { return m_pView; }
    void SetView(CZavEdView* pView) { m_pView = pView; }
    CViewForm* GetForm() const { return m_pForm; }
    // The property form registers itself when its tab view attaches it.
    void SetForm(CViewForm* pForm);
    CViewDocument* GetDocument() const { return m_pDocument; }
    CZavFile* GetZavFile() const;
    int GetLanguage() const;
    QWidget* GetLeftPage(int n) const;
    CMyTabView* GetLeftTabView() const { return m_pLeft; }
    CDetailTabView* GetBottomTabView() const { return m_pBottom; }

    // pane layouts (commands 32809, 32810, 32811)
    void ShowGraphicOnly();
    void RestorePanes(bool bDefaultWidth);
    void ToggleLeftPane();
    void ToggleBottomPane();
    void ToggleGraphicOnly();
    int GetColumnWidth(int nColumn) const;
    int GetRowHeight(int nRow) const;
    bool IsLeftHidden() const { return m_bLeftHidden != 0; }
    bool IsBottomHidden() const { return m_bBottomHidden != 0; }
    // Writes the four current sizes to the editor INI file (also when the
    // window closes).
    void SaveSplitterSizes();

    // The caption follows the property form's title.
    void SyncTitle();
    // status bar: the message pane, 59142 and 59143
    void SetMessageText(const CString& str);
    void SetInfoText(const CString& str);
    void SetCursorPosition(double x, double y, double z);
    QString GetInfoText() const;
    QString GetCursorText() const;

    // Once the frame shows: a view without a working OpenGL context is
    // made once more after a warning; a second failure is reported.
    void CheckViewContext();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void CreatePanes();
    CZavEdView* CreateView(QWidget* pParent);
    void CreateStatusBar();
    void ReadPaneSizes();
    void SetMainColumn0(int nWidth);
    void SetRightRows(int nRow0, int nRow1);
    void ApplyPaneSizes();

    CViewDocument* m_pDocument;
    int m_bMacroRunning = 0;
    CZavEdView* m_pView = nullptr;
    CViewForm* m_pForm = nullptr;
    int m_nLeftWidth = 145;
    int m_nBottomHeight = 245;
    int m_nTopHeight = 250;
    int m_bLeftHidden = 0;
    int m_bBottomHidden = 0;
    int m_nColumn0 = 0;             // ideal width of main column 0
    int m_nRow0 = 600, m_nRow1 = 0; // ideal heights of the right rows
    bool m_bShown = false;          // the splitters were laid out once
    QSplitter* m_pSplitterMain = nullptr;
    QSplitter* m_pSplitterRight = nullptr;
    CMyTabView* m_pLeft = nullptr;
    CDetailTabView* m_pBottom = nullptr;
    QStatusBar* m_pStatusBar = nullptr;
    QLabel* m_pInfo = nullptr;   // 59142
    QLabel* m_pCursor = nullptr; // 59143
};
