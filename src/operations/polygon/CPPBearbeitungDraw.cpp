// CPPBearbeitung: drawing and display state. A polygon machining is drawn
// as its active vertex chain, in its own colour, with a start marker on the
// first vertex and a label on the last.
#include "operations/polygon/CPPBearbeitung.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/CPP.h"
#include "model/ModelGL.h"
#include "platform/CPtrList.h"
#include "zavfile/CZavFile.h"

// Walks m_plPP, whereas Render and DrawChain go by m_plPPActive, so a vertex's lists are dropped
// whether or not it is in the active chain.
void CPPBearbeitung::DeleteDisplayLists()
{
    C3DObject::DeleteDisplayLists();
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
        static_cast<C3DObject*>(m_plPP->GetNext(pos))->DeleteDisplayLists();
}

void CPPBearbeitung::Render()
{
    C3DObject* pPart = m_pParentBT;
    // A hidden part hides its machinings too; the null test must come first because the part's
    // sizes are read below.
    if (!IsDrawn() || !pPart || !pPart->IsDrawn())
        return;
    CGLMatrixScope scope;
    glLoadName(static_cast<GLuint>(GetPickName()));
    if (m_plPPActive && !m_plPPActive->IsEmpty())
        DrawOnParent(pPart->GetXRU(), pPart->GetYRU(), pPart->GetZLU(), GetBezugsebeneSide());
}

// Draws nothing without an owning file or while that file's solid wire mode is on.
void CPPBearbeitung::DrawSolid()
{
    CGLMatrixScope scope;
    CZavFile* pFile = GetOwner();
    if (pFile && !pFile->GetSolidWireMode())
        DrawChain();
}

void CPPBearbeitung::DrawWireframe()
{
    CGLMatrixScope scope;
    DrawEdges(GetDrawColor());
}

// The colour argument is ignored: DrawChain sets GetDrawColor() itself.
void CPPBearbeitung::DrawEdges(int) { DrawChain(); }

void CPPBearbeitung::DrawChain()
{
    ModelGL::SetPaletteColor(GetDrawColor());
    CTools::SetLineWidthDelta(1.0f);
    CGLMatrixScope scope;
    CPtrList* pList = m_plPPActive;
    if (!pList || pList->IsEmpty())
        return;
    // The tail's position is taken before the loop so that the first vertex can be compared with
    // it.
    CPP* pLast = static_cast<CPP*>(pList->GetTail());
    const float lx = static_cast<float>(pLast->GetPM1());
    const float ly = static_cast<float>(pLast->GetPM2());
    const float lz = static_cast<float>(pLast->GetZ());
    const bool bFace = m_nTyp == ZavTyp::kPML || m_nTyp == ZavTyp::kPSF;
    const int nLast = static_cast<int>(pList->GetCount()) - 1;
    int i = 0;
    for (POSITION pos = pList->GetHeadPosition(); pos; ++i)
    {
        CPP* v = static_cast<CPP*>(pList->GetNext(pos));
        if (bFace && v->GetTyp() != ZavTyp::kMP)
        {
            v->SetShowEdges(false);
            v->SetDrawSolid(true);
        }
        if (GetSelectState() > 0)
        {
            if (m_nTyp == ZavTyp::kPML)
                v->SetShowEdges(false);
            // Only a state above 0 is passed on, so drawing an unselected machining leaves its
            // vertices' states as they are.
            v->SetSelectState(GetSelectState());
        }
        v->Render();
        if (i == 0)
        {
            v->DrawMarker2(15.0f);
            // In a closed chain the last vertex draws the marker at this point. With a single
            // vertex, first and last coincide, so it gets DrawMarker2 and DrawPrevMarker but no
            // DrawMarker.
            if (!v->IsAtPosition(lx, ly, lz))
                v->DrawMarker();
        }
        else
            v->DrawMarker();
        if (i == nLast)
            v->DrawPrevMarker();
    }
}

void CPPBearbeitung::DrawCrossMarker()
{
    // A true result ends the call; otherwise the lines below are issued and EndList closes the
    // list.
    if (CallOrBeginList(m_nDisplayList2))
        return;
    glBegin(GL_LINES);
    glVertex3f(-5.0f, -5.0f, 0.0f);
    glVertex3f(5.0f, 5.0f, 0.0f);
    glVertex3f(-5.0f, 5.0f, 0.0f);
    glVertex3f(5.0f, -5.0f, 0.0f);
    glEnd();
    EndList();
}
