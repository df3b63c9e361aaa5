// The command ids of the main frame and the element windows, named once for
// the menus, tool bars, prompts and command tables that share them. The
// document commands are DocumentCommand's (DocumentCommandIds.h).
#pragma once

#include "view/DocumentCommandIds.h"

namespace CommandId
{
using namespace DocumentCommand;

// ---- file, application, windows ---------------------------------------------------
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSaveAsPrompt = 57604; // the framework's save-as prompt
inline constexpr int kFilePrint = 57607;
inline constexpr int kPrintSetup = 32793;
inline constexpr int kRecentFile1 = 57616; // 57616 to 57619: the recent-file list
inline constexpr int kRecentFile2 = 57617;
inline constexpr int kRecentFile3 = 57618;
inline constexpr int kRecentFile4 = 57619;
inline constexpr int kFrameArrange = 57649; // the framework's window-arrange prompts
inline constexpr int kFrameCascade = 57650;
inline constexpr int kFrameTile = 57651;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;
inline constexpr int kKeyHelp = 163;
inline constexpr int kKeyOpen = 165;
inline constexpr int kHandOverToZavWorks = 182;
inline constexpr int kSettings = 32872;
inline constexpr int kCalculator = 32894;
inline constexpr int kImportBtl = 32904;
inline constexpr int kWindowCascade = 32883;
inline constexpr int kWindowTile = 32884;
inline constexpr int kArrangeIcons = 32885;
inline constexpr int kCloseAll = 32887;
inline constexpr int kSaveAll = 32888;
inline constexpr int kWindowFirst = 32001; // 32001 to 32009: the window list
inline constexpr int kMoreWindows = 32010;
inline constexpr int kShowViewPage = 32902;
inline constexpr int kShowMacroPage = 32903;
inline constexpr int kViewToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;
inline constexpr int kIdlePrompt = 57345;
inline constexpr int kNoCommand = 32000; // a function key without a command

// ---- the layer combo boxes -----------------------------------------------------------
inline constexpr int kComboHighestVisiblePli = 32839;
inline constexpr int kComboHighestVisiblePla = 32840;
inline constexpr int kComboLowestTransparentPli = 32841;
inline constexpr int kComboLowestTransparentPla = 32842;

// The string ids of the combo boxes' layer items "[P/S]LI1" to "[P/S]LI10"
// and "[P/S]LA1" to "[P/S]LA10", layers 1 to 10. The tenth inner item's id
// is that of the SLA family command (kHideSLA), whose prompt it is.
inline constexpr int kComboItemsPli[10] = {32846, 32847, 32848, 32849, 32850,
                                           32851, 32852, 32853, 32854, 32871};
inline constexpr int kComboItemsPla[10] = {32856, 32857, 32858, 32859, 32860,
                                           32861, 32862, 32863, 32864, 32874};

// ---- the layer menu of the element window ------------------------------------------
// One layer of a side shown alone: "[P/S]LI 1" to "[P/S]LI 10", "[P/S]LA 1"
// to "[P/S]LA 10", layers 1 to 10.
inline constexpr int kLayersPli[10] = {32889, 32917, 32918, 32919, 32920,
                                       32921, 32922, 32923, 32924, 32925};
inline constexpr int kLayersPla[10] = {32926, 32927, 32928, 32929, 32930,
                                       32931, 32932, 32933, 32934, 32935};
inline constexpr int kShowLayersPli = 32936;   // "[P/S]LI xx"
inline constexpr int kShowLayersPla = 32937;   // "[P/S]LA xx"
inline constexpr int kOneLayerOnlyPli = 32938; // "[P/S]LI one layer only"
inline constexpr int kOneLayerOnlyPla = 32939; // "[P/S]LA one layer only"

// ---- the 3D view ---------------------------------------------------------------------
inline constexpr int kZoomWindow = 32776;
inline constexpr int kZoomIn = 32777;
inline constexpr int kZoomOutKey = 32778; // zoom out, without a menu text
inline constexpr int kZoomOut = 32785;
inline constexpr int kZoom1To1 = 32838;
inline constexpr int kResetView = 32843;
inline constexpr int kClearSelection = 32844;
inline constexpr int kRotateWithMouse = 32901;
inline constexpr int kTranslateWithMouse = 32907;
inline constexpr int kOrthographic = 32787;
inline constexpr int kPerspective = 32788;
inline constexpr int kViewFront = 32779;
inline constexpr int kViewBack = 32780;
inline constexpr int kViewLeft = 32781;
inline constexpr int kViewRight = 32782;
inline constexpr int kViewTop = 32783;
inline constexpr int kViewBottom = 32784;
inline constexpr int kRotateXPlus = 32826;
inline constexpr int kRotateXMinus = 32827;
inline constexpr int kRotateZPlus = 32828;
inline constexpr int kRotateZMinus = 32829;
inline constexpr int kRotateYMinus = 32830;
inline constexpr int kRotateYPlus = 32831;
inline constexpr int kPanUp = 32832;
inline constexpr int kPanDown = 32833;
inline constexpr int kPanLeft = 32834;
inline constexpr int kPanRight = 32835;
inline constexpr int kSolid = 32789;
inline constexpr int kWire = 32790;
inline constexpr int kSolidAndWire = 32865;
inline constexpr int kExplode = 33334;
inline constexpr int kTrueNails = 32791;
inline constexpr int kSymbolNails = 32792;

// ---- the element window's panes ------------------------------------------------------
inline constexpr int kToggleMenuPane = 32809;
inline constexpr int kToggleDetailPane = 32810;
inline constexpr int kGraphicOnly = 32811;
inline constexpr int kSingleMemberList = 246;

// ---- record families switched off and on ---------------------------------------------
inline constexpr int kHideOG = 32815;
inline constexpr int kHideUG = 32816;
inline constexpr int kHideLS = 32817;
inline constexpr int kHideQS = 32818;
inline constexpr int kHideBT4 = 32819;
inline constexpr int kHideBT6 = 32820;
inline constexpr int kHidePLI = 32821;
inline constexpr int kHidePLA = 32822;
inline constexpr int kHideNR = 32823;
inline constexpr int kHideEBT = 32824;
inline constexpr int kHideSG = 32866;
inline constexpr int kHideBO = 32867;
inline constexpr int kHideFR = 32868;
inline constexpr int kHideMPL = 32869;
inline constexpr int kHideSLI = 32870;
inline constexpr int kHideSLA = 32871;
inline constexpr int kHideTXT = 32873;
static_assert(kComboItemsPli[9] == kHideSLA);

// ---- languages -----------------------------------------------------------------------
inline constexpr int kLanguageGerman = 32875;
inline constexpr int kLanguageEnglish = 32876;
inline constexpr int kLanguageFrench = 32880;
inline constexpr int kLanguageDutch = 32881;
inline constexpr int kLanguageSpanish = 32896;
inline constexpr int kLanguageItalian = 32897;
inline constexpr int kLanguageFinnish = 32940;
inline constexpr int kLanguageRussian = 32941;
inline constexpr int kLanguageJapanese = 32945;
inline constexpr int kLanguagePolish = 32949;
} // namespace CommandId
