// The two variants of the automatic rows (boards of layer 2 and above on the
// boards below them; layer 1 along the studs and beams), the default outline
// they give boards without vertices, and the GENNR entry's work with its
// guards and its one undo step.
#include "elementcalc/parts/GenNr.h"

#include "core/CTools.h"
#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "model/CPP.h"
#include "model/CPPObject.h"
#include "parts/beams/CBT4.h"
#include "platform/CObList.h"
#include "platform/CPtrList.h"
#include "zavfile/CZavFile.h"

#include <vector>

namespace
{

// Creates NR rows by handing vertex outlines to GenerateRowsOnOutline. GenNrForBoard checks the
// values, pushes an undo step and picks the variant by layer number: above 1, GenNrOnPlate uses
// the vertices of the boards in the object list, giving a default outline to boards that have
// none; otherwise GenNrOnPlateSimple builds temporary outlines from studs and beams. Both variants
// turn each outline clockwise with ClockwiseCopy and run it through TwoAttempts, sharing one id
// variable across the calls of a run. The number returned comes from counting NR objects before
// and after, not from the variants' return values.
struct Corner
{
    CReal x, y;
};

// The outline with the same vertex objects, clockwise (a counter-clockwise
// one reversed).
void ClockwiseCopy(CPtrList* from, CPtrList& to)
{
    // The copy takes over the same pointers and leaves the source order alone; adding at the head
    // is what reverses it, so A, B, C becomes C, B, A.
    const bool bReverse = PolygonWinding(from) == 1;
    for (POSITION pos = from->GetHeadPosition(); pos != nullptr;)
    {
        void* v = from->GetNext(pos);
        if (bReverse)
            to.AddHead(v);
        else
            to.AddTail(v);
    }
}

// Holds what stays the same for one run, so that the two attempts differ in nothing but the
// margin. id points to a local of the calling variant and must not be used after it returns.
struct Args
{
    int kind, layerOffset;
    CZavFile* file;
    CObList* objects;
    int spacing, angle, margin, rowDistance, divisor;
    int* id;
    int index;
    BYTE skipGlue;
};

// The call and, when it made nothing, the call with the smaller margin.
bool TwoAttempts(const Args& a, CPtrList* outline, C3DObject* board)
{
    if (GenerateRowsOnOutline(a.kind, a.layerOffset, a.file, outline, a.objects, board, a.spacing,
                              a.angle, a.margin, a.rowDistance, a.divisor, a.id, a.index,
                              a.skipGlue))
        return true;
    // The retry divides integers, so the fraction is cut: a margin of 50 with divisor 3 becomes
    // 16, and 2 with divisor 3 becomes 0. A divisor of 0 has to stop here, before the division.
    if (a.divisor == 0)
        return false;
    return GenerateRowsOnOutline(a.kind, a.layerOffset, a.file, outline, a.objects, board,
                                 a.spacing, a.angle, a.margin / a.divisor, a.rowDistance, a.divisor,
                                 a.id, a.index, a.skipGlue);
}

// Gives the corners in the plan: a kBT4 or kBT6 beam's own corners, numbered from 1, or an
// axis-parallel rectangle for other parts that pass IsBalken. An empty result tells the caller to
// pass over the part.
std::vector<Corner> CornersOf(C3DObject* o)
{
    const int t = o->GetTyp();
    if (t == ZavTyp::kBT4 || t == ZavTyp::kBT6)
    {
        CBT4* beam = static_cast<CBT4*>(o);
        std::vector<Corner> v;
        for (int n = 1; n <= (t == ZavTyp::kBT4 ? 4 : 6); ++n)
            v.push_back({beam->GetCorner(n).GetX(), beam->GetCorner(n).GetY()});
        return v;
    }
    if (!o->IsBalken())
        return {};
    const CReal x = o->GetXLU(), y = o->GetYLU();
    // A QS part has its length along Y: at (100, 0) with width 60 and length 2500 it spans X 100
    // to 160 and Y 0 to 2500. The other types have it along X.
    const CReal ex = t == ZavTyp::kQS ? o->GetBreite() : o->GetLaenge();
    const CReal ey = t == ZavTyp::kQS ? o->GetLaenge() : o->GetBreite();
    return {{x, y}, {x + ex, y}, {x + ex, y + ey}, {x, y + ey}};
}

// A temporary PP vertex of a part's outline (no element: it is freed here).
CPP* TemporaryVertex(const Corner& c, C3DObject* part)
{
    CPP* v = new CPP(nullptr, ZavTyp::kPP);
    v->SetPM1Both(c.x);
    v->SetPM2Both(c.y);
    v->SetPM3Both(part->GetHoehe());
    v->SetAuxInt3(part->GetTyp());
    v->SetAuxInt1(0);
    v->SetOrgi(0);
    v->SetText(CString(ZavText::KeywordOf(ZavTyp::kPP)) + L" ");
    return v;
}

CString DefaultVertexText(const CPP* v)
{
    return CString(ZavText::KeywordOf(ZavTyp::kPP)) + L"   " + CTools::DoubleToString(v->GetPM1()) +
           L"," + CTools::DoubleToString(v->GetPM2()) + L"," + CTools::DoubleToString(v->GetPM3()) +
           L"," + CTools::DoubleToString(v->GetPM4()) + L"," + CTools::DoubleToString(v->GetPM5()) +
           L";";
}

int CountRows(CObList* objects)
{
    int n = 0;
    for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;)
    {
        const C3DObject* o = static_cast<const C3DObject*>(objects->GetNext(pos));
        if (o != nullptr && o->GetTyp() == ZavTyp::kNR)
            ++n;
    }
    return n;
}
} // namespace

// The vertices also enter the element's object list behind the board, so
// that they are saved and undone with it; their text ends with ";".
bool CreateDefaultBoardOutline(CZavFile* pFile, C3DObject* pBoard)
{
    CPPObject* board = dynamic_cast<CPPObject*>(pBoard);
    if (board == nullptr || board->m_plPP == nullptr)
        return false;
    if (!board->m_plPP->IsEmpty())
        return true;
    const CReal x = pBoard->GetXLU(), y = pBoard->GetYLU();
    const CReal l = pBoard->GetLaenge(), b = pBoard->GetBreite();
    // The fifth corner repeats the first, so the stored outline is closed: five vertices for four
    // corners.
    const Corner corners[5] = {{x, y}, {x + l, y}, {x + l, y + b}, {x, y + b}, {x, y}};
    C3DObject* previous = pBoard;
    for (const Corner& c : corners)
    {
        CPP* v = new CPP(pFile, ZavTyp::kPP);
        v->SetPM1Both(c.x);
        v->SetPM2Both(c.y);
        v->SetPM3Both(pBoard->GetHoehe());
        v->SetAuxInt3(pBoard->GetTyp());
        v->SetAuxInt1(pBoard->GetTyp());
        v->SetOrgi(0);
        v->SetText(DefaultVertexText(v));
        v->SetParentBauteil(pBoard);
        board->AddVertex(v, false);
        // previous moves on only after a successful insert, so the vertices follow the board in
        // outline order. Without a file they enter the board's own vertex list alone.
        if (pFile != nullptr && pFile->InsertObject(ZavEdit::kInsert, nullptr, v, previous, false))
            previous = v;
        // Attaching rebuilds the vertex's line in its own layout: the outline
        // keeps the text made for it.
        v->SetText(DefaultVertexText(v));
    }
    return !board->m_plPP->IsEmpty();
}

bool GenNrOnPlate(int kind, int layerOffset, CZavFile* pFile, CObList* objects, C3DObject* pBoard,
                  int spacing, int angle, int margin, int rowDistance, int marginDivisor,
                  int firstId, int index, BYTE skipGlue)
{
    if (objects == nullptr || pBoard == nullptr)
        return false;
    int id = firstId;
    const Args a{kind,   layerOffset, pFile,         objects, spacing, angle,
                 margin, rowDistance, marginDivisor, &id,     index,   skipGlue};
    bool bRows = false;
    std::vector<C3DObject*> boards;
    // The boards are gathered first because the outlines and rows made below can add objects to
    // the list, which must not happen while it is being walked.
    for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;)
    {
        C3DObject* b = static_cast<C3DObject*>(objects->GetNext(pos));
        if (b != nullptr && b->IsPlatte())
            boards.push_back(b);
    }
    for (C3DObject* b : boards)
    {
        // The outline is made before the types are compared, so boards of another type than pBoard
        // get default vertices too, but no rows.
        if (!CreateDefaultBoardOutline(pFile, b) || b->GetTyp() != pBoard->GetTyp())
            continue;
        CPtrList copy;
        ClockwiseCopy(static_cast<CPPObject*>(b)->m_plPP, copy);
        // The call stands to the left of ||, so it still runs for the remaining boards once one of
        // them has made rows.
        bRows = TwoAttempts(a, &copy, b) || bRows;
    }
    return bRows;
}

bool GenNrOnPlateSimple(int kind, CZavFile* pFile, CObList* objects, C3DObject* pBoard, int spacing,
                        int angle, int margin, int rowDistance, int marginDivisor, int firstId,
                        int index, BYTE skipGlue)
{
    if (objects == nullptr || pBoard == nullptr)
        return false;
    int id = firstId;
    const Args a{kind,   0,           pFile,         objects, spacing, angle,
                 margin, rowDistance, marginDivisor, &id,     index,   skipGlue};
    std::vector<C3DObject*> parts;
    for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;)
        if (C3DObject* o = static_cast<C3DObject*>(objects->GetNext(pos)))
            parts.push_back(o);
    bool bRows = false;
    for (C3DObject* o : parts)
    {
        const std::vector<Corner> corners = CornersOf(o);
        if (corners.empty())
            continue; // an empty outline makes no row in either attempt
        CPtrList collection;
        for (const Corner& c : corners)
            collection.AddTail(TemporaryVertex(c, o));
        // The last corner also goes in front, which closes the ring: corners 1 to 4 become 4, 1,
        // 2, 3, 4. It is a separate object, so the deletion below meets each pointer once.
        collection.AddHead(TemporaryVertex(corners.back(), o));
        CPtrList copy;
        ClockwiseCopy(&collection, copy);
        bRows = TwoAttempts(a, &copy, pBoard) || bRows;
        for (POSITION pos = copy.GetHeadPosition(); pos != nullptr;)
            delete static_cast<CPP*>(copy.GetNext(pos));
    }
    return bRows;
}

// The macro's values are checked before anything changes; the snapshot is
// taken first and dropped again when the element stayed as it was.
int GenNrForBoard(CZavFile* pFile, C3DObject* pBoard, int spacing, int angle, int margin,
                  int rowDistance, int marginDivisor, int index, int layerOffset, CString* pError)
{
    // A refusal returns -1, which keeps it apart from 0, a run that made no rows. pError may be
    // null.
    auto refuse = [pError](const wchar_t* text) {
        if (pError != nullptr)
            *pError = text;
        return -1;
    };
    if (pFile == nullptr || pBoard == nullptr)
        return refuse(L"Can't do it: no actual part.");
    if (marginDivisor == 0)
        return refuse(L"Can't do it: the margin divisor must not be 0.");
    if (rowDistance < 1)
        return refuse(L"Can't do it: the row distance must be greater than 0.");
    CObList* objects = pFile->GetObjectList();
    const INT_PTR nBefore = objects->GetCount();
    const int nRowsBefore = CountRows(objects);
    const int nUndoBefore = pFile->GetUndoCount();
    pFile->PushUndo();
    // Whether a step was really added is read from the count, since dropping one that was not
    // added would remove an older step.
    const bool bPushed = pFile->GetUndoCount() > nUndoBefore;
    const int firstId = pFile->NextObjectId();
    if (pBoard->GetLayerNumber() > 1)
        GenNrOnPlate(1, layerOffset, pFile, objects, pBoard, spacing, angle, margin, rowDistance,
                     marginDivisor, firstId, index, 0);
    else
        GenNrOnPlateSimple(1, pFile, objects, pBoard, spacing, angle, margin, rowDistance,
                           marginDivisor, firstId, index, 0);
    const int rows = CountRows(objects) - nRowsBefore;
    // New vertices count here as well: a run that made default outlines but no rows returns 0 and
    // still keeps its undo step.
    if (objects->GetCount() == nBefore && bPushed)
        pFile->DropNewestUndo();
    return rows;
}
