// CWBauteil: the base of every wall part (beams, web members, boards). It
// accepts operations into the part's child lists by kind, deletes them with
// the part and draws a list of them.
#pragma once

#include "model/CPPObject.h"

class CWBauteil : public CPPObject
{
public:
    CWBauteil(CZavFile* pOwner, int nTyp);
    CWBauteil(const CWBauteil& src);
    ~CWBauteil() override;

    bool IsWBauteil() override;
    void AddPZF(C3DObject* pOp) override;
    void AddPF(C3DObject* pOp) override;
    void AddSZ(C3DObject* pOp) override;
    void AddMPL(C3DObject* pOp) override;
    void AddKER(C3DObject* pOp) override;
    void AddFR(C3DObject* pOp) override;
    void AddRBE(C3DObject* pOp) override;
    void AddSG(C3DObject* pOp) override;
    void AddPresse(C3DObject* pOp) override;
    void AddBO(C3DObject* pOp) override;
    void AddNC(C3DObject* pOp) override;
    void AddKN(C3DObject* pOp) override;
    void AddNR(C3DObject* pOp) override;
    void AddPSG(C3DObject* pOp) override;
    void AddPAF(C3DObject* pOp) override;
    void AddPML(C3DObject* pOp) override;
    void AddPSF(C3DObject* pOp) override;
    void AddPSZ(C3DObject* pOp) override;
    void AddBefest(C3DObject* pOp) override;

    // Appends the part, then its operations (polygon machinings with their
    // vertices) and, for a board, its vertices, in ascending id order: the
    // block that is inserted or deleted together.
    void CollectInto(CPtrList* pList) override;

    // Renders every object of the list in list order.
    virtual void RenderList(CObList* pList);

    CPosition GetBeamReference() const override { return m_posReference; }
    CPosition m_posReference; // reference point (the beams of four and six corners set it)

    // The part's offset from its record's corner (beams of four and six
    // corners, web members, boards); only parts keep one.
    void SetOffsetX(CReal v) { m_dOffsetX = v; }
    void SetOffsetY(CReal v) { m_dOffsetY = v; }
    void SetOffsetZ(CReal v) { m_dOffsetZ = v; }
    CReal GetOffsetX() const { return m_dOffsetX; }
    CReal GetOffsetY() const { return m_dOffsetY; }
    CReal GetOffsetZ() const { return m_dOffsetZ; }

protected:
    CReal m_dOffsetX, m_dOffsetY, m_dOffsetZ;

private:
    enum class Rule
    {
        None,
        Beam,  // a beam processing
        Board, // a board processing
        NotBoardOrBoz
    };
    static void AddIf(CObListChecked* pList, C3DObject* pOp, Rule rule);
    void DeleteOperations();
};
