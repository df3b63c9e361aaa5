// The VBScript prelude of every macro script: the conversions between
// metric and imperial lengths, the input boxes and the table of type names.
// Its line numbers are those an error inside it is reported with.
#include "macros/MacroText.h"

namespace
{
// clang-format off
constexpr wchar_t kPrelude[] = LR"VBS(

CONST PI = 3.1415926535897932384626433832795

FUNCTION ConvertImperialToMetric(sNumber)
  Dim dFeet, dInch, dSixteenth
  dFeet = 0
  dInch = 0
  dSixteenth = 0
  Select Case LEN(sNumber)
    Case 1, 2
      dFeet = CDbl(sNumber)
    Case 3
      dInch = CDbl(Left(sNumber, 1))
      dSixteenth = CDbl(Mid(sNumber, 2, 2))
    Case 4
      dInch = CDbl(Left(sNumber, 2))
      dSixteenth = CDbl(Mid(sNumber, 3, 2))
    Case 5
      dFeet = CDbl(Left(sNumber, 1))
      dInch = CDbl(Mid(sNumber, 2, 2))
      dSixteenth = CDbl(Mid(sNumber, 4, 2))
    Case 6
      dFeet = CDbl(Left(sNumber, 2))
      dInch = CDbl(Mid(sNumber, 3, 2))
      dSixteenth = CDbl(Mid(sNumber, 5, 2))
    Case Else
      MSGBOX "Error: ConvertImperialToMetric(sNumber) -> LEN(sNumber) = " & LEN(sNumber)
  End Select
  sNumber = dFeet * 12.0 * 25.4 + dInch * 25.4 + dSixteenth / 16.0 * 25.4
  ConvertImperialToMetric = sNumber
END FUNCTION


































FUNCTION ConvertMetricToImperial(dNumber)
  Dim nFeet, nInch, nSixteenth, sFeet, sInch, sSixteenth
  nFeet = FIX(dNumber / (12.0 * 25.4))
  If LEN(CStr(nFeet)) > 2 Then nFeet = 99
  dNumber = dNumber - nFeet * 12.0 * 25.4
  nInch = FIX(dNumber / 25.4)
  If LEN(CStr(nInch)) > 2 Then nInch = 99
  dNumber = dNumber - nInch * 25.4
  nSixteenth = ROUND(dNumber * 16.0 / 25.4)
  If LEN(CStr(nSixteenth)) > 2 Then
    nSixteenth = 99
    MSGBOX "Error: ConvertMetricToImperial(dNumber) -> dNumber is to large: max 32846.9625"
  End If
  dNumber = dNumber - nSixteenth * 25.4 / 16.0
  sFeet = CStr(nFeet)
  If LEN(sFeet) = 1 Then sFeet = "0" & sFeet
  sInch = CStr(nInch)
  If LEN(sInch) = 1 Then sInch = "0" & sInch
  sSixteenth = CStr(nSixteenth)
  If LEN(sSixteenth) = 1 Then sSixteenth = "0" & sSixteenth
  ConvertMetricToImperial = sFeet & sInch & sSixteenth
END FUNCTION





















































Dim bInputBoxCancel
bInputBoxCancel = 0


FUNCTION InputBoxI(ByVal aPrompt, ByVal aTitle, ByRef aVal)
  Dim sInput, vTest, bDone
  on error resume next
  bDone = False
  Do While Not bDone
    sInput = INPUTBOX(aPrompt, aTitle, aVal)
    If sInput = "" Then
      bInputBoxCancel = 1
      bDone = True
    Else
      Err.Clear
      vTest = CInt(sInput)
      If Err.Number <> 0 Then
        Err.Clear
        msgbox "Please enter numbers only: [0..9]", vbOkOnly + vbCritical, "Error"
      Else
        aVal = sInput
        bDone = True
      End If
    End If
  Loop
  On Error Goto 0
  InputBoxI = CInt(aVal)
END FUNCTION





FUNCTION InputBoxImperial(ByVal aPrompt, ByVal aTitle, ByRef aVal)
  Dim sInput, vTest, bDone
  aPrompt = aPrompt & vbCrLf & vbCrLf
  aPrompt = aPrompt & "ABCDEF=" & vbTab & "AB'" & vbTab & "CD""" & vbTab & "(EF/16)""" & vbCrLf
  aPrompt = aPrompt & " BCDEF" & vbTab & "=" & vbTab & " B'" & vbTab & "CD""" & vbTab & "(EF/16)""" & vbCrLf
  aPrompt = aPrompt & "  CDEF" & vbTab & "=" & vbTab & vbTab & "CD""" & vbTab & "(EF/16)""" & vbCrLf
  aPrompt = aPrompt & "   DEF" & vbTab & "=" & vbTab & vbTab & " D""" & vbTab & "(EF/16)""" & vbCrLf
  aPrompt = aPrompt & "    EF" & vbTab & "=" & vbTab & "EF'" & vbCrLf
  aPrompt = aPrompt & "     F" & vbTab & "=" & vbTab & " F'"
  on error resume next
  bDone = False
  Do While Not bDone
    sInput = INPUTBOX(aPrompt, aTitle, aVal)
    If sInput = "" Then
      bInputBoxCancel = 1
      bDone = True
    Else
      Err.Clear
      vTest = CLng(sInput)
      If Err.Number <> 0 Then
        Err.Clear
        msgbox "Please enter numbers only: [0..9]", vbOkOnly + vbCritical, "Error"
      ElseIf LEN(sInput) < 1 Or LEN(sInput) > 6 Then
        msgbox "Please enter a number containing at least 1 and maximum 6 digits", vbOkOnly + vbCritical, "Error"
      Else
        aVal = sInput
        bDone = True
      End If
    End If
  Loop
  On Error Goto 0
  InputBoxImperial = ConvertImperialToMetric(aVal)
END FUNCTION






FUNCTION InputBoxF(ByVal aPrompt, ByVal aTitle, ByRef aVal)
  Dim sInput, vTest, bDone
  on error resume next
  bDone = False
  Do While Not bDone
    sInput = INPUTBOX(aPrompt, aTitle, aVal)
    If sInput = "" Then
      bInputBoxCancel = 1
      bDone = True
    Else
      Err.Clear
      vTest = CDbl(sInput)
      If Err.Number <> 0 Then
        Err.Clear
        msgbox "Please enter numbers only: [0..9]", vbOkOnly + vbCritical, "Error"
      Else
        aVal = sInput
        bDone = True
      End If
    End If
  Loop
  On Error Goto 0
  InputBoxF = CDbl(aVal)
END FUNCTION




FUNCTION InputBoxFLoc(ByVal aPrompt, ByVal aTitle, ByRef aVal)
  If IMPERIAL Then
    InputBoxFLoc = InputBoxImperial(aPrompt, aTitle, ConvertMetricToImperial(aVal))
  Else
    InputBoxFLoc = InputBoxF(aPrompt, aTitle, aVal)
  End If
END FUNCTION






FUNCTION CalcType(ByRef aType)
  Dim TYPEN(98), i
  TYPEN(0) = "ALLES"
  TYPEN(1) = "ALLESBE"
  TYPEN(2) = "OG"
  TYPEN(3) = "UG"
  TYPEN(4) = "LS"
  TYPEN(5) = "QS"
  TYPEN(6) = "EBT"
  TYPEN(7) = "BT4"
  TYPEN(8) = "BT6"
  TYPEN(9) = "MODUL"
  TYPEN(10) = "SG"
  TYPEN(11) = "ENDMODUL"
  TYPEN(12) = "BOX"
  TYPEN(13) = "BOY"
  TYPEN(14) = "BOZ"
  TYPEN(15) = "FRY"
  TYPEN(16) = "FRZ"
  TYPEN(17) = "PFY"
  TYPEN(18) = "PFZ"
  TYPEN(19) = "PLI1"
  TYPEN(20) = "PLI2"
  TYPEN(21) = "PLI3"
  TYPEN(22) = "PLI4"
  TYPEN(23) = "PLI5"
  TYPEN(24) = "PLI6"
  TYPEN(25) = "PLI7"
  TYPEN(26) = "PLI8"
  TYPEN(27) = "PLI9"
  TYPEN(28) = "PLA1"
  TYPEN(29) = "PLA2"
  TYPEN(30) = "PLA3"
  TYPEN(31) = "PLA4"
  TYPEN(32) = "PLA5"
  TYPEN(33) = "PLA6"
  TYPEN(34) = "PLA7"
  TYPEN(35) = "PLA8"
  TYPEN(36) = "PLA9"
  TYPEN(37) = "SLI1"
  TYPEN(38) = "SLI2"
  TYPEN(39) = "SLI3"
  TYPEN(40) = "SLI4"
  TYPEN(41) = "SLI5"
  TYPEN(42) = "SLI6"
  TYPEN(43) = "SLI7"
  TYPEN(44) = "SLI8"
  TYPEN(45) = "SLI9"
  TYPEN(46) = "SLA1"
  TYPEN(47) = "SLA2"
  TYPEN(48) = "SLA3"
  TYPEN(49) = "SLA4"
  TYPEN(50) = "SLA5"
  TYPEN(51) = "SLA6"
  TYPEN(52) = "SLA7"
  TYPEN(53) = "SLA8"
  TYPEN(54) = "SLA9"
  TYPEN(55) = "PSF"
  TYPEN(56) = "PSG"
  TYPEN(57) = "PAF"
  TYPEN(58) = "PML"
  TYPEN(59) = "PSZ"
  TYPEN(60) = "NR"
  TYPEN(61) = "NBR"
  TYPEN(62) = "SAEGELINIE"
  TYPEN(63) = "PP"
  TYPEN(64) = "MP"
  TYPEN(65) = "KB"
  TYPEN(66) = "SAEGEGURT"
  TYPEN(67) = "MPL"
  TYPEN(68) = "KN"
  TYPEN(69) = "NC"
  TYPEN(70) = "FRAESUNGY_OG"
  TYPEN(71) = "FRAESUNGY_UG"
  TYPEN(72) = "FRAESUNGY_ST"
  TYPEN(73) = "FRAESUNGZ_OG"
  TYPEN(74) = "FRAESUNGZ_UG"
  TYPEN(75) = "FRAESUNGZ_ST"
  TYPEN(76) = "SGOG"
  TYPEN(77) = "SGUG"
  TYPEN(78) = "SGOGUG"
  TYPEN(79) = "BEFESTIGUNG"
  TYPEN(80) = "KONTUR"
  TYPEN(81) = "SZ"
  TYPEN(82) = "KER"
  TYPEN(83) = "COMMENT"
  TYPEN(84) = "UNKNOWN"
  TYPEN(85) = "MARKIERPOLYGONDOWN"
  TYPEN(86) = "EINSTELLUNG"
  TYPEN(87) = "ABTRANSPORT"
  TYPEN(88) = "PRESSE"
  TYPEN(89) = "NOTPRESSE"
  TYPEN(90) = "AUFSPRITZEN"
  TYPEN(91) = "ECKPUNKT"
  TYPEN(92) = "PLATTERW"
  TYPEN(93) = "SCHALUNGRW"
  TYPEN(94) = "SPINDEL"
  TYPEN(95) = "PZF"
  TYPEN(96) = "UNIT"
  TYPEN(97) = "ENDUNIT"
  TYPEN(98) = "RBE"
  If IsNumeric(aType) Then
    If aType >= 0 And aType <= 98 Then
      CalcType = TYPEN(aType)
    Else
      CalcType = "UNKNOWN"
    End If
  Else
    CalcType = 0
    For i = 0 To 98
      If TYPEN(i) = UCase(aType) Then
        CalcType = i
        Exit For
      End If
    Next
  End If
END FUNCTION








)VBS";
// clang-format on
} // namespace

// Supplies the VBScript text that gives macros their helpers. InputBoxFLoc asks IMPERIAL and takes
// either a plain number or a digit string, which ConvertImperialToMetric reads as feet, inches and
// sixteenths: "010608" is 304.8 + 152.4 + 12.7 = 469.9 mm. An empty input sets bInputBoxCancel to
// 1 and keeps the old value; the helpers never reset it, so a macro must do so before asking
// again. The + 1 skips the line break after the opening delimiter. The runs of blank lines count
// in the reported line numbers, so adding or removing lines shifts them.
const wchar_t* MacroText::Prelude() { return kPrelude + 1; }
