// The smallest stand-ins for record classes (frame parts,
// boards, polygon machinings, vertices), derived from the real base
// classes, for the layer, turn, factory and editing tests. Their values by
// index live in a table; Recalculate writes them into the record line so
// that a snapshot sees every change.
#pragma once

#include "../model/ModelTestObjects.h"

#include "core/CTools.h"
#include "model/CPPObject.h"

#include <map>

template <class Base>
class EditObject : public Base
{
public:
    template <class... A>
    explicit EditObject(A... args) : Base(args...)
    {
        this->SetText(CTools::IntToString(this->GetTyp()) + CString(L";"));
    }
    void Recalculate() override
    {
        CString str = this->m_strKeyword;
        for (const auto& [i, v] : m_values)
            str += CString(L" ") + CTools::IntToString(i) + CString(L"=") + v.Format();
        this->SetText(str + CString(L";"));
    }
    CReal GetPropertyValue(int i) override
    {
        auto it = m_values.find(i);
        return it == m_values.end() ? CReal(0) : it->second;
    }
    bool SetPropertyValue(int i, CReal v) override
    {
        m_values[i] = v;
        return true;
    }
    CReal GetZLU() override { return this->m_dZ; }
    CReal GetXLU() override { return this->m_dX; }
    void MoveBy(CReal dx, CReal, CReal) override { m_values[4] = m_values[4] + dx; }
    void SetAllowances(double a, double b) { this->SetLengthExtras(a, b); }
    CString m_strKeyword = CString(L"OBJ");
    std::map<int, CReal> m_values;
};

// A frame part or module (type 2..9).
class EditFrame : public EditObject<CWBauteil>
{
public:
    EditFrame(CZavFile* f, int nTyp, double z = 0, double h = 0) : EditObject(f, nTyp)
    {
        m_dZ = z;
        nHoehe = h;
    }
    bool IsBalken() override { return m_nTyp >= 2 && m_nTyp <= 8; }
    bool IsSteg() override { return m_nTyp >= 2 && m_nTyp <= 6; }
    int GetLayerIndex(int) override { return 10; }
};

// A board of a PLI, PLA, SLI or SLA layer.
class EditBoard : public EditObject<CWBauteil>
{
public:
    EditBoard(CZavFile* f, int nTyp, double h, double z = 0) : EditObject(f, nTyp)
    {
        nHoehe = h;
        m_dZ = z;
    }
    bool IsPlatte() override { return true; }
    bool IsPLX() override { return CTools::IsPL(m_nTyp); }
    bool IsSLX() override { return CTools::IsSL(m_nTyp); }
    bool IsPLI() override { return CTools::IsPLI(m_nTyp); }
    bool IsPLA() override { return CTools::IsPLA(m_nTyp); }
    int GetLayerSide() override { return (CTools::IsPLI(m_nTyp) || CTools::IsSLI(m_nTyp)) ? 0 : 1; }
    int GetLayerNumber() override { return CTools::GetLayerNumber(m_nTyp); }
    int GetLayerIndex(int nSide) override
    {
        const int n = GetLayerNumber();
        return GetLayerSide() == nSide ? 10 + n : 10 - n;
    }
    CPosition GetOrigin() override { return m_origin; }
    void SetOrigin(CPosition p) override { m_origin = p; }
    CPosition m_origin;
    CReal m_rLevel = CReal(-999); // the Z level the layer calculation gave
};

// An operation (nail row, marking line, notch, ...) on a part.
class EditOp : public EditObject<CBearbeitung>
{
public:
    EditOp(CZavFile* f, int nTyp, C3DObject* pPart = nullptr) : EditObject(f, nTyp)
    {
        if (pPart)
            AttachToPart(pPart);
    }
    bool IsBalkenBearbeitung() override { return m_pParentBT && m_pParentBT->IsBalken(); }
    bool IsPlattenBearbeitung() override { return m_pParentBT && m_pParentBT->IsPlatte(); }
    void CollectInto(CPtrList* pList) override { pList->AddTail(this); }
    CReal m_rZ = CReal(-999);
};

// A polygon machining with its own vertex list.
class EditPolygon : public EditObject<CPPObject>
{
public:
    EditPolygon(CZavFile* f, int nTyp, C3DObject* pPart) : EditObject(f, nTyp)
    {
        SetLink(m_pParentBT, pPart);
    }
    bool IsPPBearbeitung() override { return true; }
    bool IsBearbeitung() override { return true; }
    bool IsBalkenBearbeitung() override { return m_pParentBT && m_pParentBT->IsBalken(); }
    void CollectInto(CPtrList* pList) override
    {
        pList->AddTail(this);
        for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
            pList->AddTail(m_plPP->GetNext(pos));
    }
};

class EditVertex : public EditObject<C3DObject>
{
public:
    EditVertex(CZavFile* f, int nTyp, CPPObject* pOwner) : EditObject(f, nTyp)
    {
        SetLink(m_pParentBT, pOwner);
        if (pOwner)
            pOwner->AddVertex(this, false);
    }
    bool IsPP() override { return true; }
};
