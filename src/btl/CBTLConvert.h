// CBTLConvert: turns the BTL processings of one component into ZAV record
// lines. Convert frames the lines and dispatches by group and process number
// to one handler per processing kind; a handler appends complete record lines
// to the output list and returns TRUE, or sets the error text and returns
// FALSE. Parameters are whole tenths of a millimetre or degree.
#pragma once

#include "btl/CBTLElement.h"
#include "core/CReal.h"
#include "core/Vec3.h"
#include "core/VecHelpers.h"
#include "platform/CObject.h"
#include "platform/CString.h"
#include "platform/CStringList.h"

#include <vector>

// The handlers turn degrees into radians with the program's g_dPi.

class CBTLConvert : public CObject
{
    DECLARE_DYNAMIC(CBTLConvert)

public:
    // Reads the three [BTLIMPORT] tolerances of the editor INI (writing them
    // back, so that missing keys are created) and the component line's
    // keyword, values and name.
    CBTLConvert(CStringList* pOutput, const CString& strComponentLine);
    ~CBTLConvert() override = default;

    // Empties the output and converts one processing into it, framed by
    // UNIT and ENDUNIT with bShowUnit. TRUE when converted or refused as not
    // yet implemented; FALSE with the reason in the error text otherwise.
    BOOL Convert(CBTLElement* pElement, BOOL bShowUnit, int nVersionMajor, int nVersionMinor);
    CString GetErrorText() const { return m_sError; }
    // 1 <-> 3, 2 <-> 4, anything else 0.
    static int GetOppositeSide(int nSide);

    // ---- The handlers' view of a ZAV side k (0 for a side outside 1 to 4) --
    CReal CornerY(int k) const;
    CReal CornerZ(int k) const;
    CReal Across(int k) const;
    CReal Through(int k) const;

    // ---- Group 0 ------------------------------------------------------------
    BOOL Convert0_010();
    BOOL Convert0_012();
    BOOL Convert0_012_A();
    BOOL Convert0_012_B();
    BOOL Convert0_013();

    // ---- Groups 1 and 2 -----------------------------------------------------
    BOOL Convert1_010();
    BOOL Convert2_010();
    BOOL Convert1_011();
    BOOL Convert2_011();
    BOOL Convert1_014();
    BOOL Convert2_014();
    BOOL Convert1_015();
    BOOL Convert2_015();
    BOOL Convert1_030();
    BOOL Convert2_030();
    BOOL Convert1_032();
    BOOL Convert2_032();
    BOOL Convert1_035();
    BOOL Convert2_035();
    BOOL Convert1_036();
    BOOL Convert2_036();
    BOOL Convert1_050();
    BOOL Convert2_050();
    BOOL ConvertZapfen(bool bGroup1);
    BOOL Convert1_055();
    BOOL Convert2_055();
    BOOL Convert1_056();
    BOOL Convert2_056();
    BOOL Convert1_070();
    BOOL Convert2_070();
    BOOL Convert1_071();
    BOOL Convert2_071();
    BOOL Convert1_080();
    BOOL Convert2_080();
    BOOL Convert1_080_A();
    BOOL Convert2_080_A();
    BOOL CalcTwoCutValues(CReal& u1, CReal& u2, CReal& u3, CReal& u4, CReal& u5);
    BOOL Convert1_081(BOOL bStopAfterFirst);
    BOOL Convert2_081(BOOL bStopAfterFirst);
    BOOL Convert1_082();
    BOOL Convert2_082();

    // ---- Groups 3 and 4 -----------------------------------------------------
    BOOL Convert3_010();
    BOOL Convert4_010();
    BOOL Convert3_013();
    BOOL Convert4_013();
    BOOL Convert3_016();
    BOOL Convert4_016();
    BOOL Convert3_020();
    BOOL Convert4_020();
    BOOL Convert3_020_Saege();
    BOOL Convert4_020_Saege();
    BOOL Convert3_020_Fraesung();
    BOOL Convert4_020_Fraesung();
    BOOL Convert3_020_Herzkerve();
    BOOL Convert4_020_Herzkerve();
    BOOL Convert3_020_Schleifkerve();
    BOOL Convert4_020_Schleifkerve();
    BOOL CalcSchleifkerve(std::vector<Vec3>& points, CReal& a1, CReal& a2, CReal& a3, CReal& a4,
                          CReal& a5, CReal& a6);
    BOOL Convert3_030();
    BOOL Convert4_030();
    BOOL Convert3_031();
    BOOL Convert4_031();
    BOOL Convert3_033();
    BOOL Convert4_033();
    BOOL Convert3_036();
    BOOL Convert4_036();
    BOOL Convert3_040();
    BOOL Convert4_040();
    BOOL Convert3_050();
    BOOL Convert4_050();
    BOOL Convert3_055();
    BOOL Convert4_055();
    BOOL Convert3_060();
    BOOL Convert4_060();
    BOOL Convert3_080();
    BOOL Convert4_080();
    BOOL Convert3_080_A();
    BOOL Convert4_080_A();
    BOOL CalcCuts080Group34(CReal& a, CReal& b, CReal& p, CReal& q, CReal& r);
    BOOL Convert3_081();
    BOOL Convert4_081();
    BOOL Convert3_082();
    BOOL Convert4_082();
    BOOL Convert3_090();
    BOOL Convert4_090();
    BOOL Convert3_100();
    BOOL Convert4_100();
    BOOL Convert3_105();
    BOOL Convert4_105();
    // The processing's parameters as two TXT lines (P01, P02, P06 to P15).
    void WriteParameterText();

    // ---- What the handlers read and write ----------------------------------
    static constexpr int kComponentValues = 18;
    int m_nVersionMajor = 9;
    int m_nVersionMinor = 0;
    CStringList* m_plOutput = nullptr;
    CString m_sComponentLine;
    CBTLElement* m_pElement = nullptr;
    // The component line's values in record order: 0 length L, 1 width B,
    // 2 height H.
    CReal m_dValues[kComponentValues];
    CString m_sKeyword;
    CString m_sName;
    CString m_sError;
    CReal m_dKerveFenster = 10;
    CReal m_dSchleifKerveFenster = 10;
    CReal m_dSchleifKerveP13Fenster = 1;

private:
    BOOL Dispatch();
};
