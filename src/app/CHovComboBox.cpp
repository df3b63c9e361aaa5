// CHovComboBox: the combo box that reports the mouse to the main frame.
#include "app/CHovComboBox.h"

#include "app/CMainFrame.h"

CHovComboBox::CHovComboBox(QWidget* pParent) : QComboBox(pParent) { setMouseTracking(true); }

void CHovComboBox::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (m_pOwnerFrame)
        m_pOwnerFrame->SetHoverComboId(m_nComboId);
    QComboBox::mouseMoveEvent(pEvent);
}
