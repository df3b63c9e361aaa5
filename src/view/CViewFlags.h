// The 3D view's seventeen visibility flags, one per object family, and the
// type codes that toggle and read them.
#pragma once

class CViewFlags
{
public:
    enum Family
    {
        kOG,
        kUG,
        kLS,
        kQS,
        kEBT,
        kBT4,
        kBT6,
        kPLI,
        kPLA,
        kSLI,
        kSLA,
        kNR,
        kSawCuts,
        kMillings,
        kMPL,
        kDrillings,
        kTXT,
        kCount
    };

    CViewFlags() { ShowAll(); }
    void ShowAll();
    // Flips the flag that the code toggles: each family's one code (the
    // first layer code of a layer family, 12 of the drillings, 10 or 56 of
    // the saw cuts, 16 or 57 of the millings); other codes change nothing.
    void ToggleTypeFlag(int nTyp);
    // The family whose flag applies to objects of the code, -1 for none.
    static int FamilyOf(int nTyp);
    // The flag of the code's family; TRUE for codes of no family.
    bool IsShown(int nTyp) const;
    bool IsFamilyShown(int nFamily) const { return m_abShow[nFamily] != 0; }
    bool IsTextShown() const { return m_abShow[kTXT] != 0; }

    unsigned char m_abShow[kCount];

private:
    static int ToggledFamily(int nTyp);
};
