// CViewSettings: the settings the element window and the 3D view read:
// from the program's settings holder when one is installed, else from the
// editor's INI file (sections Zoom, General, ZavWorks and Screen) with
// their defaults; and the writing of the splitter sizes.
#pragma once

class CViewSettings
{
public:
    CViewSettings() = delete;

    // The settings holder as the views see it.
    class CProvider
    {
    public:
        virtual ~CProvider() = default;
        virtual int GetZoomPlusGrobStep() const = 0;
        virtual int GetZoomMinusGrobStep() const = 0;
        virtual int GetZoomPlusFineStep() const = 0;
        virtual int GetZoomMinusFineStep() const = 0;
        virtual int GetZoomAtMouseRelease() const = 0;
        virtual int GetTurnStep() const = 0;
        virtual int GetMoveStep() const = 0;
        virtual int GetExplodeStep() const = 0;
        virtual int GetTxtAll() const = 0;
        virtual int GetWerkzeugGroesse() const = 0;
        virtual float GetSchriftgroesse() const = 0;
        virtual int GetZKoordSave() const = 0;
        virtual int GetSplitter1Col0() const = 0;
        virtual int GetSplitter1Col1() const = 0;
        virtual int GetSplitter2Row0() const = 0;
        virtual int GetSplitter2Row1() const = 0;
        virtual void SaveSplitterSizes(int nCol0, int nCol1, int nRow0, int nRow1) = 0;
    };
    // Installs the holder (not owned); null returns to the INI file.
    static void SetProvider(CProvider* pProvider);
    static CProvider* GetProvider();

    static int GetZoomPlusGrobStep();   // "Zoom", "Zoom_plus_Grob_Step", 1
    static int GetZoomMinusGrobStep();  // "Zoom_minus_Grob_Step", 1
    static int GetZoomPlusFineStep();   // "Zoom_plus_Fine_Step", 1
    static int GetZoomMinusFineStep();  // "Zoom_minus_Fine_Step", 1
    static int GetZoomAtMouseRelease(); // "Zoom_at_Mouse_release", 0
    static int GetTurnStep();           // "Turn_Step", 2
    static int GetMoveStep();           // "Move_Step", 5
    static int GetExplodeStep();        // "Explode_Step", 100
    static int GetTxtAll();             // "General", "TXT_All", 1
    static int GetWerkzeugGroesse();    // "General", "Werkzeug_groesse", 0
    static float GetSchriftgroesse();   // "General", "Schriftgroesse", 100
    static int GetZKoordSave();         // "ZavWorks", "Z-Koord_Save", 1
    static int GetSplitter1Col0();      // "Screen", "Splitter_1_Col0", 0
    static int GetSplitter1Col1();      // "Splitter_1_Col1", 0
    static int GetSplitter2Row0();      // "Splitter_2_Row0", 600
    static int GetSplitter2Row1();      // "Splitter_2_Row1", 0
    static void SaveSplitterSizes(int nCol0, int nCol1, int nRow0, int nRow1);
    // Whether an element window ever stored its pane sizes (not on a fresh
    // install).
    static bool HasSplitterSizes();

    // [SETTINGS] and [Colors] of the view, "%i" values.
    static int GetViewSetting(const wchar_t* pszKey, int nDefault);
    static void WriteViewSetting(const wchar_t* pszKey, int nValue);
    static int GetBackgroundColor(); // "Colors", "Background", 15
};
