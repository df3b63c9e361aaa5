// CHovComboBox: a layer combo box of the layer bar that tells the main
// frame on every mouse move that the mouse is over it (its fixed number
// 1 to 4), so that the frame shows its tooltip.
#pragma once

#include <QComboBox>

class CMainFrame;

class CHovComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CHovComboBox(QWidget* pParent = nullptr);
    void SetOwnerFrame(CMainFrame* pFrame) { m_pOwnerFrame = pFrame; }
    void SetComboId(int nId) { m_nComboId = nId; }
    int GetComboId() const { return m_nComboId; }

protected:
    void mouseMoveEvent(QMouseEvent* pEvent) override;

private:
    int m_nComboId = 0;
    CMainFrame* m_pOwnerFrame = nullptr;
};
