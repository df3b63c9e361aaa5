// The property form: attaching to the element window and its document,
// the page refresh, the marker record stamped before a save, and the
// element's objects going away.
#include "editing/CZavEdFormDetail.h"

#include "view/CChildFrame.h"
#include "view/CColorListBox.h"
#include "view/CTabView.h"
#include "view/CViewDocument.h"
#include "view/CViewHost.h"
#include "view/CZavEdView.h"

#include "core/CTimeOper.h"
#include "core/ZavConstants.h"
#include "core/ZavTyp.h"
#include "model/CBauteilTXT.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavObjectList.h"

#include <QApplication>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QTreeWidget>

#include <utility>

namespace
{
QString ToQt(const CString& s) { return QString::fromStdWString(s.Str()); }
} // namespace

void CZavEdFormDetail::AttachToFrame(CTabView* pTabView)
{
    m_pTabView = pTabView;
    for (QWidget* p = pTabView; p; p = p->parentWidget())
        if (CChildFrame* pFrame = qobject_cast<CChildFrame*>(p))
        {
            m_pFrame = pFrame;
            m_pFrameObject = pFrame;
            pFrame->SetForm(this);
            m_lbObjects->SetElementWindow(pFrame);
            break;
        }
}

void CZavEdFormDetail::SetDocument(CViewDocument* pDoc)
{
    m_pDoc = pDoc;
    if (m_strTitle.IsEmpty() && pDoc)
        m_strTitle = pDoc->GetTitle();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    UpdateFrameTitle();
    UpdatePage();
    QApplication::restoreOverrideCursor();
}

QTreeWidget* CZavEdFormDetail::ChooserStoreTree()
{
    if (!m_tree)
    {
        // The new-record chooser keeps its tree here between its runs.
        m_tree = new QTreeWidget(this);
        m_tree->setObjectName(QStringLiteral("4101"));
        m_tree->setGeometry(10, 10, 290, 90);
        m_tree->hide();
    }
    return m_tree;
}

void CZavEdFormDetail::UpdatePage()
{
    if (!m_pDoc)
        return;
    ChooserStoreTree();
    C3DObject* pSelected = GetSelectedObject(nullptr);
    // A refresh shows the selected object's fields again.
    m_pLastLoaded = nullptr;
    m_strLastOrgString.Empty();
    InitFieldDefaults();
    m_pListBox->setTitle(ToQt(Text(22098)));
    m_pHeaderBox->setTitle(ToQt(Text(22099)));
    m_pFieldBox->setTitle(ToQt(Text(22110)));
    const int nHeadIds[12] = {22100, 22101, 22102, 22103, 22104, 22105,
                              22106, 22107, 22108, 22109, 22351, 0};
    for (int i = 0; nHeadIds[i]; ++i)
    {
        const CString str = Text(nHeadIds[i]);
        if (!str.IsEmpty())
            m_pHeadLabel[i]->setText(ToQt(str));
    }
    for (int n = kFirstField; n <= kLastField; n += 2)
        GetLabel(n)->setText(ToQt(m_aFieldDefault[n - kFirstField].szText));
    ShowElementHeader();
    if (pSelected && m_pObjectList && m_pObjectList->Find(pSelected))
    {
        SelectObject(pSelected);
        m_pDoc->SetInfoText(pSelected->GetInfoText());
    }
}

namespace
{
CBauteilTXT* FirstListedMarker(CZavFile& file)
{
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
    {
        auto* p =
            dynamic_cast<CBauteilTXT*>(static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos)));
        if (p && p->ContainsText(CString(ZavText::kEditorMarker)))
            return p;
    }
    return nullptr;
}
} // namespace

void CZavEdFormDetail::CommitEdits()
{
    m_stampBefore = CStampBefore();
    CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
    if (!pFile)
        return;
    if (CZavEdView* pView = GetView())
        pView->OnPendingCommit();
    // Taken before a marker goes in: the list's rows still show the element
    // as it was, and a row counted afterwards names the record above.
    C3DObject* pKept = GetSelectedObject(nullptr);
    // Only a listed text that still holds the marker is stamped: a text
    // the user (or a macro) gave other words keeps them.
    CBauteilTXT* pMarker = pFile->m_bHasMarkerLine ? pFile->m_pMarkerLine : nullptr;
    if (pMarker && (!pFile->GetObjectList()->Find(pMarker) ||
                    !pMarker->ContainsText(CString(ZavText::kEditorMarker))))
        pMarker = nullptr;
    // A step that read the marker line anew leaves the element without one:
    // the first listed text that holds the marker is it, as on reading.
    if (!pMarker)
        pMarker = FirstListedMarker(*pFile);
    CStampBefore before;
    before.pFile = pFile;
    before.pMarker = pMarker;
    before.bInserted = !pMarker;
    before.pOldMarker = pFile->m_pMarkerLine;
    before.bOldHas = pFile->m_bHasMarkerLine;
    if (pMarker)
    {
        pFile->m_pMarkerLine = pMarker;
        pFile->m_bHasMarkerLine = true;
        before.strLine = pMarker->GetText();
        before.strComment = pMarker->GetComment();
        before.bComment = pMarker->IsComment();
    }
    else
    {
        pMarker =
            dynamic_cast<CBauteilTXT*>(CreateFileObject(ZavTyp::kTXT, nullptr, nullptr, nullptr));
        if (!pMarker)
            return;
        pFile->m_pMarkerLine = pMarker;
        pFile->m_bHasMarkerLine = true;
        if (!pFile->InsertObject(ZavEdit::kInsert, nullptr, pMarker, nullptr, true))
        {
            pFile->m_pMarkerLine = before.pOldMarker;
            pFile->m_bHasMarkerLine = before.bOldHas;
            return;
        }
        before.pMarker = pMarker;
    }
    m_stampBefore = before;
    const CTimeOper time;
    pMarker->SetStampText(CString(L"!* ZavEditor *!"), Text(21225), time.GetDateString(),
                          time.GetTimeString());
    // A new stamp in the marker the element already had changes a list row,
    // not the drawing: the view is not repainted for it (nor for the
    // selection taken again). A marker put in now may show.
    RefillKeepingSelection(before.bInserted, pKept);
    if (CZavEdView* pView = GetView())
        pView->OnPendingCommit();
}

void CZavEdFormDetail::TakeBackStamp()
{
    const CStampBefore before = std::exchange(m_stampBefore, CStampBefore());
    CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
    if (!before.pMarker || pFile != before.pFile || !pFile->GetObjectList()->Find(before.pMarker))
        return;
    C3DObject* pKept = GetSelectedObject(nullptr);
    if (pKept == before.pMarker && before.bInserted)
        pKept = nullptr;
    if (before.bInserted)
        pFile->DeleteObject(before.pMarker, false);
    else
    {
        before.pMarker->SetText(before.strLine);
        before.pMarker->SetComment(before.strComment);
        before.pMarker->SetIsComment(before.bComment);
        before.pMarker->DeleteDisplayLists();
    }
    pFile->m_pMarkerLine = before.pOldMarker;
    pFile->m_bHasMarkerLine = before.bOldHas;
    RefillKeepingSelection(true, pKept);
}

void CZavEdFormDetail::RefillKeepingSelection(bool bRepaintView)
{
    RefillKeepingSelection(bRepaintView, GetSelectedObject(nullptr));
}

void CZavEdFormDetail::RefillKeepingSelection(bool bRepaintView, C3DObject* pKept)
{
    const bool bKeptView = std::exchange(m_bKeepView, m_bKeepView || !bRepaintView);
    FillObjectList(TRUE, nullptr);
    SelectObject(pKept);
    m_bKeepView = bKeptView;
}

void CZavEdFormDetail::OnHeaderChanged()
{
    ShowElementHeader();
    if (CZavEdView* pView = GetView())
        pView->Zoom1To1();
}

void CZavEdFormDetail::OnViewLock(int wParam)
{
    if (CZavEdView* pView = GetView())
        pView->SetUpdateLock(wParam == 1);
}

void CZavEdFormDetail::mouseMoveEvent(QMouseEvent* e)
{
    CViewHost::Get()->SetHoverComboId(0);
    CChildDialog::mouseMoveEvent(e);
}

// ---- the element's objects going ---------------------------------------------------------------

void CZavEdFormDetail::WatchFile(CZavFile* pFile)
{
    if (pFile == m_pWatchedFile)
        return;
    if (m_pWatchedFile)
        m_pWatchedFile->RemoveObjectGoneListener(this);
    m_pWatchedFile = pFile;
    if (pFile)
        pFile->AddObjectGoneListener(this, &CZavEdFormDetail::OnObjectGone);
}

void CZavEdFormDetail::OnObjectGone(void* pForm, C3DObject* pObject)
{
    CZavEdFormDetail* f = static_cast<CZavEdFormDetail*>(pForm);
    if (!pObject)
    {
        // The element itself goes: its listeners are forgotten.
        f->m_pWatchedFile = nullptr;
        f->m_pObjectList = nullptr;
        f->m_pLastLoaded = nullptr;
        f->m_pSelectedRecord = nullptr;
        f->ClearPendingObject();
        return;
    }
    if (pObject == f->m_pPendingObject)
        f->ClearPendingObject();
    if (pObject == f->m_pLastLoaded)
        f->m_pLastLoaded = nullptr;
    if (pObject == f->m_pSelectedRecord)
        f->m_pSelectedRecord = nullptr;
}
