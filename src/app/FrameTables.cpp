// The fixed tables of the main frame.
#include "app/FrameTables.h"

#include "app/AppIds.h"

#include <algorithm>
#include <unordered_map>

using namespace CommandId;

namespace
{
// Holds the main frame's fixed data as two arrays of plain rows and three lists, with small
// lookups over them. LoadString turns an id into a built-in text through a hash map, and
// FindPromptIds turns one into text ids by scanning kPrompts. IsToolBarCommand builds on that
// scan, so the tooltip column also decides its answer. The menu, toolbar and language lists are
// built on first use and handed out by const reference, so the functions can be called in any
// order.
struct StringEntry
{
    // Should be unique, as LoadString keeps the first row of an id and drops later ones without
    // notice. The tenth inner combo item shares the id of kHideSLA, which is why the
    // kComboItemsPli rows stop at index 8 while the kComboItemsPla rows run to index 9.
    int nId;
    // Points at a string literal, which lasts for the whole run and is not freed. The line feed is
    // optional: the rows for kSettings, kIdlePrompt and the recent files hold a single part, so
    // code that splits the text must cope with a missing second one.
    const wchar_t* pszText;
};

// The string table of the program's resources.
const StringEntry kStrings[] = {
    {kZoomWindow, L"Mark area to zoom\nMark area to zoom"},
    {kZoomIn, L"Zoom plus\nZoom +"},
    {kViewFront, L"View from front\nView from front"},
    {kViewBack, L"View from back\nView from back"},
    {kViewLeft, L"View from left\nView from left"},
    {kViewRight, L"View from right\nView from right"},
    {kViewTop, L"View from top\nView from top"},
    {kViewBottom, L"View from bottom\nView from bottom"},
    {kZoomOut, L"Zoom minus (unzoom)\nZoom -"},
    {kSolid, L"Solid model\nSolid model"},
    {kWire, L"Wire model\nWire model"},
    {kTrueNails, L"True Type Nails\nHiTech nails"},
    {kSymbolNails, L"Symbolic nails\nSymbol nails"},
    {kToggleMenuPane, L"Disable menu\nMenu disable"},
    {kToggleDetailPane, L"Disables Dialog screen\nDialog disable"},
    {kGraphicOnly, L"Show the graphics only\nGraphics only"},
    {kHideOG, L"OG\nOG"},
    {kHideUG, L"UG\nUG"},
    {kHideLS, L"LS\nLS"},
    {kHideQS, L"QS\nQS"},
    {kHideBT4, L"BT4\nBT4"},
    {kHideBT6, L"BT6\nBT6"},
    {kHidePLI, L"Hide All PLI's\nHide All PLI's"},
    {kHidePLA, L"Hide All PLA's\nHide All PLA's"},
    {kHideNR, L"Nails\nNails"},
    {kHideEBT, L"EBT\nEBT"},
    {kRotateXPlus, L"Rotate in X+ direction\nRotate X+"},
    {kRotateXMinus, L"Rotate in X- direction\nRotate X-"},
    {kRotateZPlus, L"Rotate in Z+ direction\nRotate Z+"},
    {kRotateZMinus, L"Rotate in Z- direction\nRotate Z-"},
    {kRotateYMinus, L"Rotate in Y- direction\nRotate Y-"},
    {kRotateYPlus, L"Rotate in Y+ direction\nRotate Y+"},
    {kPanUp, L"Translate up\nTranslate up"},
    {kPanDown, L"Translate down\nTranslate down"},
    {kPanLeft, L"Translate left\nTranslate left"},
    {kPanRight, L"Translate right\nTranslate right"},
    {kZoom1To1, L"1:1 Size (Incl. changes)\n1:1"},
    {kComboHighestVisiblePli, L"Set highest visible PLI-layer\nSet highest visible PLI-layer"},
    {kComboHighestVisiblePla, L"Set highest visible PLA-layer\nSet highest visible PLA-layer"},
    {kComboLowestTransparentPli,
     L"Set lowest transparent PLI-layer\nSet lowest transparent PLI-layer"},
    {kComboLowestTransparentPla,
     L"Set lowest transparent PLA-layer\nSet lowest transparent PLA-layer"},
    {kResetView, L"Reinitialise model\nReinit"},
    {kClearSelection, L"Unselect all selected elements\nUnselect selected"},
    {kSolidAndWire, L"Solid model with lines\nSolid+Wire"},
    {kHideSG, L"Sägung\nSägung"},
    {kHideBO, L"Bohrung\nBohrung"},
    {kHideFR, L"Fräsung\nFräsung"},
    {kHideMPL, L"Markierlinien\nMarkierlinien"},
    {kHideSLI, L"Schalung Innen\nSchalung Innen"},
    {kHideSLA, L"[P/S]LI10"}, // also the tenth inner combo item
    {kSettings, L"Ermöglicht die Programmparameter einzustellen."},
    {kHideTXT, L"Textzeilen a"},
    {kIdlePrompt, L"Bereit"},
    {kFileNew, L"Erstellt eine neue ZavDatei.\nNeu"},
    {kFileOpen, L"Öffnet ein bestehendes Dokument.\nÖffnen"},
    {kFileClose, L"Schließt das aktive Dokument.\nSchließen"},
    {kFileSave, L"Speichert das aktive Dokument.\nSpeichern"},
    {kFileSaveAsPrompt, L"Speichert das aktive Dokument unter neuem Namen.\nSpeichern unter"},
    {kFilePrint, L"Druckt das aktive Dokument.\nDrucken"},
    {kRecentFile1, L"Öffnet dieses Dokument."},
    {kRecentFile2, L"Öffnet dieses Dokument."},
    {kRecentFile3, L"Öffnet dieses Dokument."},
    {kRecentFile4, L"Öffnet dieses Dokument."},
    {kCopy, L"Kopiert die Markierung und überträgt sie in die Zwischenablage.\nKopieren"},
    {kCut, L"Entfernt die Markierung und überträgt sie in die Zwischenablage.\nAusschneiden"},
    {kPaste, L"Fügt den Inhalt der Zwischenablage ein.\nEinfügen"},
    {kEditHeader, L"Kopfdaten editieren\nEdit Kopfdaten"},
    {kDeleteObject, L"Löschen\nLöschen"},
    {kEditObject, L"Aktuelle Zeile editieren.\nEditieren"},
    {kUndo, L"Macht die letzte Aktion rückgängig.\nRückgängig"},
    {kRedo, L"Wiederholt die vorher rückgängig gemachte Aktion.\nWiederherstellen"},
    {kFrameArrange, L"Ordnet die Symbole im unteren Bereich des Fensters an.\nSymbole anordnen"},
    {kFrameCascade, L"Ordnet die Fenster überlappend an.\nÜberlappende Fenster"},
    {kFrameTile, L"Ordnet die Fenster nebeneinander an.\nFenster nebeneinander"},
    {kAppExit, L"Verläßt die Anwendung; fragt, ob Dokumente gespeichert werden sollen.\nBeenden"},
    {kInsertObject, L"Neues Bauteil einfügen\nNeues Element"},
    {kViewToolbar, L"Blendet die Symbolleiste ein oder aus.\nSymbolleiste ein-/ausschalten"},
    {kViewStatusBar, L"Blendet die Statusleiste ein oder aus.\nStatusleiste ein-/ausschalten"},
    {kKeyHelp, L"help\nhelp"},
    {kKeyOpen, L"open\nopen"},
    {kDown, L"down\ndown"},
    {kUp, L"up\nup"},
    {kSecondView, L" \n "},
    {kToggleText, L"//TXT\n//TXT"},
    {kHandOverToZavWorks, L"ZavWorks\nZavWorks"},
    {kSingleMemberList, L"Listview\nListview"},
    {kComboItemsPli[0], L"[P/S]LI1"},
    {kComboItemsPli[1], L"[P/S]LI2"},
    {kComboItemsPli[2], L"[P/S]LI3"},
    {kComboItemsPli[3], L"[P/S]LI4"},
    {kComboItemsPli[4], L"[P/S]LI5"},
    {kComboItemsPli[5], L"[P/S]LI6"},
    {kComboItemsPli[6], L"[P/S]LI7"},
    {kComboItemsPli[7], L"[P/S]LI8"},
    {kComboItemsPli[8], L"[P/S]LI9"},
    {kComboItemsPla[0], L"[P/S]LA1"},
    {kComboItemsPla[1], L"[P/S]LA2"},
    {kComboItemsPla[2], L"[P/S]LA3"},
    {kComboItemsPla[3], L"[P/S]LA4"},
    {kComboItemsPla[4], L"[P/S]LA5"},
    {kComboItemsPla[5], L"[P/S]LA6"},
    {kComboItemsPla[6], L"[P/S]LA7"},
    {kComboItemsPla[7], L"[P/S]LA8"},
    {kComboItemsPla[8], L"[P/S]LA9"},
    {kComboItemsPla[9], L"[P/S]LA10"},
    {kRotateWithMouse, L"Rotate with mouse\nRotate Mouse"},
    {kTranslateWithMouse, L"Translate with mouse\nTranslate Mouse"},
    {kExplode, L"Explode\nExplode"},
    {kAppAbout, L"Zeigt Programminformationen, Versionsnummer und Copyright an.\nInfo"},
};

// Holds text ids, not texts. The commands covered differ from those in kStrings: kPrintSetup has a
// row here but none there, and kExplode the reverse, so a hit in one table says nothing about the
// other.
struct PromptEntry
{
    // FindPromptIds stops at the first row with this id, so a second row for the same command
    // would have no effect. Different commands may share a text, though: the four recent-file
    // commands all use status text 20508.
    int nCommandId;
    int nStatusId;
    // Does double duty: besides naming the tooltip text, a value other than 0 makes
    // IsToolBarCommand true for the command, unless its id lies in the combo range. Giving
    // kSettings a tooltip id here would therefore change that answer too.
    int nTipId;
};

// Command id, status prompt text id, tooltip text id (0: none).
const PromptEntry kPrompts[] = {
    {kZoomWindow, 20513, 20713},
    {kZoomIn, 20514, 20714},
    {kViewFront, 20529, 20735},
    {kViewBack, 20530, 20736},
    {kViewLeft, 20531, 20737},
    {kViewRight, 20532, 20738},
    {kViewTop, 20533, 20739},
    {kViewBottom, 20534, 20740},
    {kZoomOut, 20515, 20715},
    {kSolid, 20535, 20729},
    {kWire, 20536, 20730},
    {kTrueNails, 20539, 0},
    {kSymbolNails, 20538, 0},
    {kPrintSetup, 20507, 0},
    {kToggleMenuPane, 20540, 20732},
    {kToggleDetailPane, 20541, 20733},
    {kGraphicOnly, 20542, 20734},
    {kHideOG, 20543, 20741},
    {kHideUG, 20544, 20742},
    {kHideLS, 20545, 20743},
    {kHideQS, 20546, 20744},
    {kHideBT4, 20548, 20746},
    {kHideBT6, 20549, 20747},
    {kHidePLI, 20550, 0},
    {kHidePLA, 20551, 0},
    {kHideNR, 20554, 20750},
    {kHideEBT, 20547, 20745},
    {kRotateXPlus, 20519, 20723},
    {kRotateXMinus, 20520, 20724},
    {kRotateZPlus, 20523, 20727},
    {kRotateZMinus, 20524, 20728},
    {kRotateYMinus, 20522, 20726},
    {kRotateYPlus, 20521, 20725},
    {kPanUp, 20525, 20721},
    {kPanDown, 20526, 20722},
    {kPanLeft, 20527, 20719},
    {kPanRight, 20528, 20720},
    {kZoom1To1, 20516, 20716},
    {kComboHighestVisiblePli, 20569, 20756},
    {kComboHighestVisiblePla, 20570, 20757},
    {kComboLowestTransparentPli, 20571, 20758},
    {kComboLowestTransparentPla, 20572, 20759},
    {kResetView, 20517, 20717},
    {kClearSelection, 20518, 20718},
    {kSolidAndWire, 20537, 20731},
    {kHideSG, 20555, 20751},
    {kHideBO, 20556, 20752},
    {kHideFR, 20557, 20753},
    {kHideMPL, 20558, 20754},
    {kHideSLI, 20552, 20748},
    {kHideSLA, 20553, 20749},
    {kSettings, 20559, 0},
    {kHideTXT, 20568, 20755},
    {kLanguageGerman, 20565, 0},
    {kLanguageEnglish, 20566, 0},
    {kLanguageFrench, 20575, 0},
    {kLanguageDutch, 20576, 0},
    {kWindowCascade, 20573, 0},
    {kWindowTile, 20574, 0},
    {kCloseAll, 20577, 0},
    {kSaveAll, 20578, 0},
    {kCalculator, 20579, 0},
    {kLanguageSpanish, 20580, 0},
    {kLanguageItalian, 20581, 0},
    {kShowViewPage, 22337, 0},
    {kShowMacroPage, 22338, 0},
    {kLanguageFinnish, 20582, 0},
    {kLanguageRussian, 20583, 0},
    {kIdlePrompt, 20760, 0},
    {kFileNew, 20500, 20700},
    {kFileOpen, 20501, 20701},
    {kFileClose, 20502, 0},
    {kFileSave, 20503, 20702},
    {kFileSaveAsPrompt, 20504, 0},
    {kFilePrint, 0, 20711},
    {kRecentFile1, 20508, 0},
    {kRecentFile2, 20508, 0},
    {kRecentFile3, 20508, 0},
    {kRecentFile4, 20508, 0},
    {kCopy, 20511, 20708},
    {kCut, 20510, 20707},
    {kPaste, 20512, 20709},
    {kEditHeader, 0, 20703},
    {kDeleteObject, 0, 20710},
    {kEditObject, 0, 20704},
    {kUndo, 20509, 20706},
    {kRedo, 20584, 20761},
    {kFrameArrange, 20564, 0},
    {kFrameCascade, 20562, 0},
    {kFrameTile, 20563, 0},
    {kAppAbout, 20567, 20712},
    {kAppExit, 20506, 0},
    {kInsertObject, 0, 20705},
    {kViewToolbar, 20560, 0},
    {kViewStatusBar, 20561, 0},
};

} // namespace

namespace FrameTables
{
// Hands back the whole entry, line feed included, and leaves splitting it to the caller. For
// kZoomIn that is "Zoom plus", a line feed and "Zoom +". An unknown id leaves strOut as it was, so
// the result must be checked before the text is used.
bool LoadString(int nId, CString& strOut)
{
    // Filled by the lambda on the first call and only read afterwards; the language runs this
    // initialiser once even if several threads arrive together. The map stores the addresses of
    // the literals, not their characters.
    static const std::unordered_map<int, const wchar_t*> s_map = [] {
        std::unordered_map<int, const wchar_t*> map;
        for (const StringEntry& e : kStrings)
            map.emplace(e.nId, e.pszText);
        return map;
    }();
    const auto it = s_map.find(nId);
    if (it == s_map.end())
        return false;
    strOut = it->second;
    return true;
}

// Finds the command by a linear scan, so the rows need no particular order. True means only that a
// row exists, and either id in it may be 0: kEditHeader yields 0 and 20703, kCloseAll yields 20577
// and 0. Callers must therefore test each id on its own.
bool FindPromptIds(int nCommandId, int& nStatusId, int& nTipId)
{
    for (const PromptEntry& e : kPrompts)
    {
        if (e.nCommandId == nCommandId)
        {
            nStatusId = e.nStatusId;
            nTipId = e.nTipId;
            return true;
        }
    }
    // Both outputs keep their earlier values here, so a caller that ignores the result must have
    // set them beforehand.
    return false;
}

// Decides in three steps: one command by name, one id range, then the tooltip column of kPrompts.
// kUndo has tooltip id 20706 and gives true, kPrintSetup has 0 and gives false, and a command
// without a row, such as kKeyHelp, gives false as well.
bool IsToolBarCommand(int nCommandId)
{
    // Has no row in kPrompts, so the lookup below would answer false for it.
    if (nCommandId == kRotateWithMouse)
        return true;
    // The combo commands have tooltip ids, 20756 to 20759, so they must be turned away before the
    // lookup, which would accept them. The test compares numbers and so depends on how the ids are
    // assigned: a new command numbered between these two would be excluded as well.
    if (nCommandId >= kComboHighestVisiblePli && nCommandId <= kComboLowestTransparentPla)
        return false;
    int nStatus = 0, nTip = 0;
    return FindPromptIds(nCommandId, nStatus, nTip) && nTip != 0;
}

// Describes a tree as a flat list: an entry belongs to the nearest entry above it that is one
// level shallower. The Zoom popup at depth 1, for instance, owns the seven depth 2 entries from
// kZoomWindow to kExplode, and the next depth 1 entry ends it. Moving a row can thus put it in
// another menu, and a popup must move together with the deeper rows below it.
const std::vector<MenuEntry>& MenuBar()
{
    // The key name after a tab is only text; writing it here binds no key. kRecentPopup has no
    // deeper rows after it, since the recent files are not fixed data. Separators carry an empty
    // text rather than a null pointer, so pszText can be read in each row.
    static const std::vector<MenuEntry> s_bar = {
        {0, kPopup, L"&Datei"},
        {1, kFileNew, L"&Neu\tStrg+N"},
        {1, kFileOpen, L"Ö&ffnen...\tStrg+O"},
        {1, kFileClose, L"S&chließen"},
        {1, kFileSave, L"&Speichern\tStrg+S"},
        {1, kFileSaveAs, L"Speichern &unter..."},
        {1, kSaveAll, L"Sp&eichern alles"},
        {1, kCloseAll, L"S&chließen alles"},
        {1, 0, L""},
        {1, kImportBtl, L"&Importieren..."},
        {1, kHandOverToZavWorks, L"An &ZavWorks übergeben\tF7"},
        {1, 0, L""},
        {1, kFilePrint, L"&Drucken..."},
        {1, kPrintSetup, L"Drucker&einrichtung..."},
        {1, 0, L""},
        {1, kRecentPopup, L"&Zuletzt geöffnete Dateien"},
        {1, 0, L""},
        {1, kAppExit, L"&Beenden"},
        {0, kPopup, L"&Bearbeiten"},
        {1, kUndo, L"&Rückgängig"},
        {1, kRedo, L"&Wiederherstellen"},
        {1, 0, L""},
        {1, kCut, L"&Ausschneiden"},
        {1, kCopy, L"&Kopieren"},
        {1, kPaste, L"E&infügen"},
        {1, kDeleteObject, L"&Löschen"},
        {1, 0, L""},
        {1, kEditObject, L"Zeile &editieren..."},
        {1, kInsertObject, L"&Neues Bauteil..."},
        {1, kEditHeader, L"&Kopfdaten..."},
        {1, kToggleText, L"&Deaktivieren //TXT\tF10"},
        {1, kUp, L"&Vorheriges Objekt\tF11"},
        {1, kDown, L"&Nächstes Objekt\tF12"},
        {1, kSecondView, L"&Zweite Ansicht\tF4"},
        {0, kPopup, L"&Ansicht"},
        {1, kViewToolbar, L"&Symbolleiste"},
        {1, kViewStatusBar, L"S&tatusleiste"},
        {1, 0, L""},
        {1, kShowViewPage, L"Ansicht"},
        {1, kShowMacroPage, L"Makro"},
        {1, 0, L""},
        {1, kPopup, L"&Zoom"},
        {2, kZoomWindow, L"&Bereich zoomen"},
        {2, kZoomIn, L"Zoom &+"},
        {2, kZoomOut, L"Zoom &-"},
        {2, kZoom1To1, L"&1:1"},
        {2, kResetView, L"&Ausgangslage"},
        {2, kClearSelection, L"Auswahl auf&heben"},
        {2, kExplode, L"&Explodieren"},
        {1, kPopup, L"A&nsicht von"},
        {2, kViewFront, L"&Vorne"},
        {2, kViewBack, L"&Hinten"},
        {2, kViewLeft, L"&Links"},
        {2, kViewRight, L"&Rechts"},
        {2, kViewBottom, L"&Unten"},
        {2, kViewTop, L"&Oben"},
        {1, kPopup, L"&Modell"},
        {2, kSolid, L"&Solid"},
        {2, kWire, L"&Draht"},
        {2, kSolidAndWire, L"S&olid+Draht"},
        {2, 0, L""},
        {2, kTrueNails, L"&Echte Nägel"},
        {2, kSymbolNails, L"S&ymbolische Nägel"},
        {1, kPopup, L"&Bildschirm"},
        {2, kToggleMenuPane, L"Menü &aus"},
        {2, kToggleDetailPane, L"&Dialog aus"},
        {2, kGraphicOnly, L"Nur &Grafik"},
        {1, kPopup, L"&Drehen"},
        {2, kRotateXPlus, L"Um X+"},
        {2, kRotateXMinus, L"Um X-"},
        {2, kRotateYPlus, L"Um Y+"},
        {2, kRotateYMinus, L"Um Y-"},
        {2, kRotateZPlus, L"Um Z+"},
        {2, kRotateZMinus, L"Um Z-"},
        {2, kRotateWithMouse, L"Mit der &Maus drehen"},
        {1, kPopup, L"&Verschieben"},
        {2, kPanLeft, L"Nach &links"},
        {2, kPanRight, L"Nach &rechts"},
        {2, kPanUp, L"Nach &oben"},
        {2, kPanDown, L"Nach &unten"},
        {2, kTranslateWithMouse, L"Mit der &Maus verschieben"},
        {1, kPopup, L"&Elemente"},
        {2, kHideOG, L"OG"},
        {2, kHideUG, L"UG"},
        {2, kHideLS, L"LS"},
        {2, kHideQS, L"QS"},
        {2, kHideEBT, L"EBT"},
        {2, kHideBT4, L"BT4"},
        {2, kHideBT6, L"BT6"},
        {2, kHideSLI, L"SLI"},
        {2, kHideSLA, L"SLA"},
        {2, kHideNR, L"NR"},
        {2, kHideSG, L"Sägung"},
        {2, kHideBO, L"Bohrung"},
        {2, kHideFR, L"Fräsung"},
        {2, kHideMPL, L"Markierlinien"},
        {2, kHideTXT, L"Textzeilen"},
        {2, 0, L""},
        {2, kHidePLI, L"Alle PLI &ausblenden"},
        {2, kHidePLA, L"Alle PLA a&usblenden"},
        {0, kPopup, L"E&xtras"},
        {1, kSettings, L"&Einstellungen..."},
        {1, kPopup, L"&Sprache"},
        {2, kLanguageGerman, L"Deutsch"},
        {2, kLanguageEnglish, L"Englisch"},
        {2, kLanguageFrench, L"Französisch"},
        {2, kLanguageDutch, L"Niederländisch"},
        {2, kLanguageSpanish, L"Spanisch"},
        {2, kLanguageItalian, L"Italienisch"},
        {2, kLanguageFinnish, L"Finnisch"},
        {2, kLanguageRussian, L"Russisch"},
        {2, kLanguageJapanese, L"Japanisch"},
        {2, kLanguagePolish, L"Polnisch"},
        {1, kCalculator, L"Rechner"},
        {0, kPopup, L"&Fenster"},
        {1, kWindowCascade, L"Über&lappend"},
        {1, kWindowTile, L"&Nebeneinander"},
        {1, kArrangeIcons, L"&Symbole anordnen"},
        {1, 0, L""},
        {0, kPopup, L"&Hilfe"},
        {1, kKeyHelp, L"&Handbuch\tF1"},
        {1, 0, L""},
        {1, kAppAbout, L"&Info über ZavEditor..."},
    };
    return s_bar;
}

// Rows and buttons are both kept in order, so a new button goes at the place in its bar where it
// belongs. The main bar shows how 0 groups them: new, open and save, then the editing commands
// from kEditHeader to kDeleteObject, then print and about, each on its own.
const std::vector<ToolBarLayout>& ToolBars()
{
    static const std::vector<ToolBarLayout> s_bars = {
        {AppId::kMainBar,
         21115,
         {kFileNew, kFileOpen, kFileSave, 0, kEditHeader, kEditObject, kInsertObject, kUndo, kRedo,
          kCut, kCopy, kPaste, kDeleteObject, 0, kFilePrint, 0, kAppAbout}},
        {AppId::kZoomBar,
         21046,
         {kZoomWindow, kZoomIn, kZoomOut, kZoom1To1, kResetView, kClearSelection, kExplode}},
        {AppId::kViewBar,
         21109,
         {kViewFront, kViewBack, kViewLeft, kViewRight, kViewBottom, kViewTop}},
        {AppId::kMinMaxBar, 21112, {kToggleMenuPane, kToggleDetailPane, kGraphicOnly}},
        {AppId::kModelBar, 21113, {kSolid, kWire, kSolidAndWire}},
        {AppId::kRotateBar,
         21110,
         {kRotateXPlus, kRotateXMinus, kRotateYPlus, kRotateYMinus, kRotateZPlus, kRotateZMinus,
          kRotateWithMouse}},
        {AppId::kMoveBar, 21111, {kPanLeft, kPanRight, kPanUp, kPanDown, kTranslateWithMouse}},
        {AppId::kLayerBar,
         21114,
         {kHideOG, kHideUG, kHideLS, kHideQS, kHideEBT, kHideBT4, kHideBT6, kHideSLI, kHideSLA,
          kHideNR, kHideSG, kHideBO, kHideFR, kHideMPL, kHideTXT}},
    };
    return s_bars;
}

// Pairs command and index explicitly because the index does not follow from the row: Russian, the
// eighth row, has index 7, but Japanese, the ninth, has 11 and Polish, the tenth, has 15. Code
// must read nLanguage and not use the position in the list.
const std::vector<LanguageCommand>& LanguageCommands()
{
    // The rows name the same ten commands, in the same order, as the language popup in MenuBar, so
    // a language added to one list needs a row in the other as well.
    static const std::vector<LanguageCommand> s_commands = {
        {kLanguageGerman, 0},  {kLanguageEnglish, 1}, {kLanguageFrench, 2},
        {kLanguageDutch, 3},   {kLanguageSpanish, 4}, {kLanguageItalian, 5},
        {kLanguageFinnish, 6}, {kLanguageRussian, 7}, {kLanguageJapanese, 11},
        {kLanguagePolish, 15},
    };
    return s_commands;
}
} // namespace FrameTables
