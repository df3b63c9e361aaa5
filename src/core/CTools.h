// CTools: the program-wide static helpers. Program folder and INI paths,
// texts by text id, the record-line tokenizer and number texts, tolerance
// compares, angle and layer-type helpers, colours and small platform
// services. Never instantiated.
#pragma once

#include "core/CReal.h"
#include "platform/CString.h"
#include "platform/CStringList.h"
#include "platform/WinTypes.h"

#include <string_view>
#include <vector>

class CDialogTextTarget;

class CTools
{
public:
    CTools() = delete;

    // ---- Program folder and INI files -------------------------------------
    static CString GetExeDir();
    // The executable's name without folder and extension; the environment
    // variable ZAV_PROGRAM_NAME overrides it.
    static CString GetProgramName();
    static CString GetWorksIniPath();
    static CString GetEditorIniPath();
    static CString GetLanguageIniPath(bool bFromWorks);
    static CString GetNullPunktIniPath();
    static int GetNullPunkt(const CString& strName, int& nLanguage);
    static CString GetSetupIniPath();
    // The stored (hashed) settings password record of ZavSetup.INI; creates
    // the file from the installation's initial password when it is missing.
    static CString GetSetupKey();
    // TRUE when the typed text is the settings password (letter case ignored).
    static BOOL VerifySetupKey(const CString& strTyped);
    // Stores a new settings password (hashed); FALSE when it cannot be written.
    static BOOL SetSetupKey(const CString& strNew);
    static CString AddBackslash(const CString& strPath);
    static BOOL FileExists(const CString& strPath);
    static BOOL DirectoryExists(const CString& strPath);
    static CString CreateZavHeader(int nIndex, const CString& strPath);
    // Forgets the paths computed once per run (for tests and a changed
    // program folder).
    static void ResetStoredPaths();

    // ---- Localised texts ---------------------------------------------------
    static int GetLanguageIndex(const CString& strCode);
    static CString GetLanguageFilePath(int nIndex, const CString& strBase);
    static CString GetText(const CString& strFile, const CString& strSection,
                           CDialogTextTarget* pDialog, int nTextId, bool bByteMode);
    // The user-interface text of an id: section "Editor-Texte", no dialog.
    static CString GetText(const CString& strFile, int nTextId);

    // ---- Record-line tokenizer and number texts ----------------------------
    static CString NextToken(CString& strLine, bool bCommaMode);
    // The same token as a view into the line, which it consumes: no copy.
    static std::wstring_view NextTokenView(std::wstring_view& line, bool bCommaMode);
    static CString NextTokenString(CString& strLine);
    static void NextTokenString(CString& strOut, CString& strLine);
    static int NextTokenInt(CString& strLine);
    static double NextTokenDouble(CString& strLine);
    static int NextTokenDoubles(CString& strLine, int n, double* pValues);
    static CString IntToString(int i);
    static CString DoubleToString(double x);
    static CString FormatDouble(double x, int nDecimals, bool bTrim);
    static int GetTypeFromKeyword(const CString& strKeyword);

    // ---- Tolerance compares ------------------------------------------------
    static int Compare(double a, double b);
    static int Compare(float a, float b);
    static BOOL IsGreater(float a, float b) { return Compare(a, b) > 0; }
    static BOOL IsGreater(double a, double b) { return Compare(a, b) > 0; }
    static BOOL IsGreater(const CReal& a, double b) { return a > b; }
    static BOOL IsGreater(double a, const CReal& b) { return a > b; }
    static BOOL IsGreater(const CReal& a, const CReal& b) { return a > b; }
    static BOOL IsLess(float a, float b) { return Compare(a, b) < 0; }
    static BOOL IsLess(double a, double b) { return Compare(a, b) < 0; }
    static BOOL IsLess(const CReal& a, double b) { return a < b; }
    static BOOL IsLess(double a, const CReal& b) { return a < b; }
    static BOOL IsLess(const CReal& a, const CReal& b) { return a < b; }
    static BOOL IsEqual(float a, float b) { return Compare(a, b) == 0; }
    static BOOL IsEqual(double a, double b) { return Compare(a, b) == 0; }
    static BOOL IsEqual(const CReal& a, double b) { return a == b; }
    static BOOL IsEqual(double a, const CReal& b) { return a == b; }
    static BOOL IsEqual(const CReal& a, const CReal& b) { return a == b; }
    static BOOL IsGreaterEqual(float a, float b) { return Compare(a, b) >= 0; }
    static BOOL IsGreaterEqual(double a, double b) { return Compare(a, b) >= 0; }
    static BOOL IsGreaterEqual(const CReal& a, double b) { return a >= b; }
    static BOOL IsGreaterEqual(double a, const CReal& b) { return a >= b; }
    static BOOL IsGreaterEqual(const CReal& a, const CReal& b) { return a >= b; }
    static BOOL IsLessEqual(float a, float b) { return Compare(a, b) <= 0; }
    static BOOL IsLessEqual(double a, double b) { return Compare(a, b) <= 0; }
    static BOOL IsLessEqual(const CReal& a, double b) { return a <= b; }
    static BOOL IsLessEqual(double a, const CReal& b) { return a <= b; }
    static BOOL IsLessEqual(const CReal& a, const CReal& b) { return a <= b; }
    static BOOL IsAbove(CReal a, CReal b, bool bStrict) { return bStrict ? a > b : a >= b; }

    // ---- Integer helpers ---------------------------------------------------
    struct LDivResult
    {
        int quot;
        int rem;
    };
    static int RoundCReal(CReal x);
    static int RoundToInt(double x);
    static LDivResult LDiv(double a, double b);
    static int SwapHundreds(int n);
    static int SwapTens(int n);
    static int IntPow(int a, int n);
    // One gnome-sort step: direction 1 (true) ascending, 0 (false)
    // descending, any other never out of order.
    template <class T>
    static int SortStep(int a, int b, char direction, T* p, T* q, int position)
    {
        const bool outOfOrder = (direction == 1 && a > b) || (direction == 0 && a < b);
        if (!outOfOrder)
            return position + 1;
        T t = *p;
        *p = *q;
        *q = t;
        return position > 0 ? position - 1 : 0;
    }

    // ---- Angles (single-precision pi) --------------------------------------
    static CReal DegToRadNormalized(CReal angle);
    static CReal RadToDeg(CReal x);
    static CReal SinNonZero(CReal x);
    static CReal CosNonZero(CReal x);
    static CReal AngleFromTiltedPlane(CReal alpha, CReal beta);
    static CReal AngleToTiltedPlane(CReal alpha, CReal beta);
    static CReal AngleToTiltedPlaneIf(bool bFlag, CReal alpha, CReal beta);
    static CReal AngleFromTiltedPlaneUnless(bool bFlag, CReal alpha, CReal beta);

    // ---- Board and sheathing layer types -----------------------------------
    static BOOL IsLayerType(int t);
    static BOOL IsPLI(int t);
    static BOOL IsPLA(int t);
    static BOOL IsSLI(int t);
    static BOOL IsSLA(int t);
    static BOOL IsPL(int t) { return IsPLI(t) || IsPLA(t); }
    static BOOL IsSL(int t) { return IsSLI(t) || IsSLA(t); }
    static int GetLayerNumber(int t);
    static int GetLayerTypeShifted(int t, int n);

    // ---- Text helpers ------------------------------------------------------
    static BOOL IsAllDigits(const CString& s);
    static BOOL IsDigits(const CString& s);
    static CString GetLeadingBlanks(const CString& s);
    static CString GetIndentAfter(const CString& strSet, const CString& strLine);
    static CString StripQuotes(const CString& s);
    static BOOL ListsEqual(const CStringList& a, const CStringList& b);

    // ---- Colours and drawing -----------------------------------------------
    static int GetObjectColour(int nType, bool bSelected);
    static int GetCachedObjectColour(int nType, bool bSelected);
    static void SetColor4ub(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    static void SetColor3ub(unsigned char r, unsigned char g, unsigned char b);
    static void SetLineWidthDelta(float fIncrement);
    // The remembered increment is of one context: a window forgets it before it draws.
    static void ForgetLineWidth();
    static float GetLineWidth();
    // The widest line width set so far in any context (1 before the first):
    // no line drawn, nor held in a display list, is wider. NoteLineWidth
    // tells of a width set with glLineWidth directly.
    static float GetWidestLineWidth();
    static void NoteLineWidth(float fWidth);
    static float AbsDiff(float a, float b);
    static float Distance2D(float x1, float y1, float x2, float y2);

    // ---- Platform services -------------------------------------------------
    // The shell installs the message pump; without one the call does nothing.
    static void SetMessagePump(void (*pfnPump)());
    static void PumpMessages();
    static int StopWatch(bool bStart);
    static int GetWindowsVersion();
    static CString GetShellOpenCommand(const CString& strExtension);
    // Starts the program of a Windows command line (split into arguments,
    // never run through a shell) and gives it a bounded time to get ready;
    // a program that keeps running is left running.
    static void StartProgramAndWait(const CString& strCommandLine);
    // The same with the arguments given one by one; args[0] is the program.
    static void StartProgramAndWait(const std::vector<CString>& args);
    static void WriteTimeLog(int nKind, const CString& strTag, const CString& strText);
};
