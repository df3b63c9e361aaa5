// CWinList: the window list dialog on Qt.
#include "app/CWinList.h"

#include "app/AppIds.h"
#include "app/AppText.h"
#include "app/QtText.h"
#include "platform/WinTypes.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

// Builds a modal list dialog and turns the chosen row into a command id as the dialog's result. OK
// and a double-click on a row both end in accept(), Cancel ends in reject(), so the value from
// exec() is all a caller has to look at.
CWinList::CWinList(const std::vector<CString>& titles, QWidget* pParent) : QDialog(pParent)
{
    setObjectName(QStringLiteral("WindowListDialog"));
    setWindowTitle(QStringLiteral("Fenster aktivieren"));
    m_listWindows = new QListWidget(this);
    m_listWindows->setObjectName(QStringLiteral("1332"));
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CWinList::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CWinList::reject);
    connect(m_listWindows, &QListWidget::itemDoubleClicked, this, &CWinList::accept);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_listWindows);
    pLayout->addWidget(pButtons);
    // Has to come after the German title above, which stays in place when the text lookup gives an
    // empty string.
    SetCaptionText();
    for (const CString& t : titles)
        m_listWindows->addItem(ToQt(t));
    if (m_listWindows->count() > 0)
        m_listWindows->setCurrentRow(0);
    m_listWindows->setFocus();
}

void CWinList::SetCaptionText()
{
    const CString str = AppText::Get(AppTextId::kWindowListCaption);
    if (!str.IsEmpty())
        setWindowTitle(ToQt(str));
}

void CWinList::accept()
{
    // currentRow() is -1 when no row is selected, as in an empty list; row 2 gives kFirstRow + 2.
    const int nRow = m_listWindows->currentRow();
    done(nRow >= 0 ? kFirstRow + nRow : kNoRow);
}

void CWinList::reject() { done(IDCANCEL); }
