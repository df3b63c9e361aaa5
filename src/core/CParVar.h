// CParVar: the option block of an element file. Its constructor fixes every
// value; only the editor mode, the loaded flag and the element side change
// afterwards. A read switch lets the reader create objects for its record
// keywords when it equals 1.
//
// The element file's own description names some members differently; the
// accessors answer under both names (e.g. GetRecordMode is m_nVariant,
// IsReplaceOnRead is m_bOwnsObjects, IsReadPSF is m_nSkipPSF == 1).
#pragma once

#include "platform/CObject.h"
#include "platform/WinTypes.h"

class CParVar : public CObject
{
public:
    CParVar() = default;
    ~CParVar() override = default;

    BOOL IsReadBT4() const { return m_nReadBT4 == 1; }
    BOOL IsReadBT6() const { return m_nReadBT6 == 1; }
    BOOL IsReadEBT() const { return m_nReadEBT == 1; }
    BOOL IsReadNR() const { return m_nReadNR == 1; }
    BOOL IsReadLS() const { return m_nReadLS == 1; }
    BOOL IsReadModul() const { return m_nReadModul == 1; }
    BOOL IsReadOG() const { return m_nReadOG == 1; }
    BOOL IsReadPLA() const { return m_nReadPLA == 1; }
    BOOL IsReadPLI() const { return m_nReadPLI == 1; }
    BOOL IsReadQS() const { return m_nReadQS == 1; }
    BOOL IsReadSLA() const { return m_nReadSLA == 1; }
    BOOL IsReadSLI() const { return m_nReadSLI == 1; }
    BOOL IsReadUG() const { return m_nReadUG == 1; }
    BOOL IsReadBOX() const { return m_nReadBOX == 1; }
    BOOL IsReadBOY() const { return m_nReadBOY == 1; }
    BOOL IsReadBOZ() const { return m_nReadBOZ == 1; }
    BOOL IsReadFRZ() const { return m_nReadFRZ == 1; }
    BOOL IsReadKN() const { return m_nReadKN == 1; }
    BOOL IsReadMPL() const { return m_nReadMPL == 1; }
    BOOL IsReadNC() const { return m_nReadNC == 1; }
    BOOL IsReadPFY() const { return m_nReadPFY == 1; }
    BOOL IsReadPFZ() const { return m_nReadPFZ == 1; }
    BOOL IsReadPZF() const { return m_nReadPZF == 1; }
    BOOL IsReadSG() const { return m_nReadSG == 1; }
    BOOL IsReadFRY() const { return m_nReadFRY == 1; }
    BOOL IsReadPAF() const { return m_nReadPAF == 1; }
    BOOL IsReadPSG() const { return m_nReadPSG == 1; }
    BOOL IsReadPML() const { return m_nReadPML == 1 || m_nReadPML2 == 1; }
    BOOL IsReadREFKER() const { return m_nReadREFKER == 1; }
    // TRUE when PSF records are refused (the inverted switch).
    BOOL IsSkipPSF() const { return m_nSkipPSF == 1; }
    BOOL IsReadPSF() const { return IsSkipPSF(); }
    BOOL IsReadTXT() const { return m_nReadTXT == 1; }
    BOOL IsReadUnknown() const { return m_nReadUnknown == 1; }

    int GetBoardValue() const { return m_nBoardValue; }
    int GetLayerMode() const { return m_nLayerMode; }
    int GetLayerMethod() const { return m_nLayerMethod; }
    int GetLayerPositionMode() const { return m_nLayerMethod; }
    int GetEditorMode() const { return m_nEditorMode; }
    void SetEditorMode(int nMode) { m_nEditorMode = nMode; }
    BOOL IsOwnsObjects() const { return m_bOwnsObjects; }
    BOOL IsReplaceOnRead() const { return m_bOwnsObjects; }
    int GetVariant() const { return m_nVariant; }
    int GetRecordMode() const { return m_nVariant; }
    int GetFileRecordInt() const { return m_nVariant; }
    int GetMprVersion() const { return m_nMprVersion; }
    BOOL IsLoaded() const { return m_bLoaded; }
    void SetLoaded(bool bLoaded) { m_bLoaded = bLoaded; }
    int GetSubNumber() const { return m_nSubNumber; }
    int GetLayerSide() const { return m_nSubNumber; }
    int GetLayerArg() const { return m_nLayerArg; }
    int GetLayerIndex() const { return m_nLayerArg; }
    BOOL IsLayerOrder() const { return m_bLayerOrder; }
    int GetPlatz() const { return m_nPlatz; }
    BOOL IsLayerFlag() const { return m_bLayerFlag; }
    BOOL IsObjectLayerFlag() const { return m_bLayerFlag; }
    BOOL IsTorvanekBlock() const { return m_bTorvanekBlock; }
    BOOL IsReadTorvanek() const { return m_bTorvanekBlock; }
    int GetElementSide() const { return m_nElementSide; }
    void SetElementSide(int nSide) { m_nElementSide = nSide; }
    void SetSideAtLayerCalc(int nSide) { m_nElementSide = nSide; }
    BOOL IsLayerFlag2() const { return m_bLayerFlag2; }
    BOOL IsDescending() const { return m_bLayerFlag2; }
    BOOL IsLayerThickness() const { return m_nLayerThickness == 1; }
    BOOL IsLayerThicknessMin() const { return IsLayerThickness(); }
    // The layer order flag the layer calculation uses: inverted when the
    // layer mode is 1 on element side 1.
    BOOL GetEffectiveLayerOrder() const
    {
        return (m_nLayerMode == 1 && m_nElementSide == 1) ? !m_bLayerOrder : m_bLayerOrder;
    }

    int m_nReadBT4 = 1;
    int m_nReadBT6 = 1;
    int m_nReadEBT = 1;
    int m_nReadNR = 1;
    int m_nReadLS = 1;
    int m_nReadModul = 1;
    int m_nReadOG = 1;
    int m_nReadPLA = 1;
    int m_nReadPLI = 1;
    int m_nReadQS = 1;
    int m_nReadSLA = 1;
    int m_nReadSLI = 1;
    int m_nReadUG = 1;
    int m_nReadBOX = 1;
    int m_nReadBOY = 1;
    int m_nReadBOZ = 1;
    int m_nReadFRZ = 1;
    int m_nReadKN = 1;
    int m_nReadMPL = 1;
    int m_nReadNC = 1;
    int m_nReadPFY = 1;
    int m_nReadPFZ = 1;
    int m_nReadPZF = 1; // PZF and RBE
    int m_nReadSG = 1;
    int m_nReadFRY = 1;
    int m_nReadPAF = 1;
    int m_nReadPSG = 1;
    int m_nReadPML = 1;
    int m_nReadPML2 = 1;
    int m_nReadREFKER = 1;
    int m_nSkipPSF = 0; // inverted: 1 refuses PSF records
    int m_nReadTXT = 1;
    int m_nReadUnknown = 1;
    int m_nBoardValue = 0;  // handed to every board; unused
    int m_nLayerMode = 0;   // 0 keeps m_bLayerOrder in every case
    int m_nLayerMethod = 0; // one of the two layer-position calculations
    int m_nEditorMode = 1;  // 2 while a document or the default element loads
    bool m_bOwnsObjects = true;
    int m_nVariant = 8; // record mode: 8 keeps text and unknown records
    int m_nMprVersion = 0;
    bool m_bLoaded = false;
    int m_nSubNumber = 0;
    int m_nLayerArg = 1;
    bool m_bLayerOrder = false;
    int m_nPlatz = 1;
    bool m_bLayerFlag = false;
    bool m_bTorvanekBlock = false;
    int m_nElementSide = 0;
    bool m_bLayerFlag2 = false;
    int m_nLayerThickness = 0;
};
