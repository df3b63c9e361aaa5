// The program-wide vocabulary of constant texts: INI sections and keys, file
// names and extensions, marker texts, the record keywords and the language
// codes. Constant from program start, never changed.
#pragma once

#include <string_view>

#include <cstddef>

namespace ZavText
{
// Prefix of a deactivated record line.
inline constexpr const wchar_t* kTxtPrefix = L"TXT // ";
inline constexpr const wchar_t* kTxtPrefix2 = L"TXT // ";

// Setup and path keys.
inline constexpr const wchar_t* kSetup = L"Setup";
inline constexpr const wchar_t* kPath = L"Path";
inline constexpr const wchar_t* kPath2 = L"Path2";
inline constexpr const wchar_t* kPathB = L"Path";
inline constexpr const wchar_t* kPathMakro = L"PathMakro";

// Section and key of the language setting.
inline constexpr const wchar_t* kSprache = L"Sprache";

// Section "ZavWorks".
inline constexpr const wchar_t* kZavWorks = L"ZavWorks";
inline constexpr const wchar_t* kUse = L"Use";
inline constexpr const wchar_t* kWorksEXEName = L"WorksEXEName";
inline constexpr const wchar_t* kWorksWindowName = L"WorksWindowName";
inline constexpr const wchar_t* kCalculator = L"Calculator";
inline constexpr const wchar_t* kMultipleFiles = L"Multiple_Files";
inline constexpr const wchar_t* kMultipleSelection = L"Multiple_Selection";
inline constexpr const wchar_t* kDokuViewer = L"Doku_viewer";
inline constexpr const wchar_t* kDokuSheet = L"Doku_sheet";
inline constexpr const wchar_t* kZKoordSave = L"Z-Koord_Save";

// Section "General".
inline constexpr const wchar_t* kGeneral = L"General";
inline constexpr const wchar_t* kPlattenTransparency = L"Platten_Transparency";
inline constexpr const wchar_t* kModulTransparency = L"Modul_Transparency";
inline constexpr const wchar_t* kLightCount = L"Light_count";
inline constexpr const wchar_t* kBasicLightRed = L"BasicLightRED";
inline constexpr const wchar_t* kBasicLightGreen = L"BasicLightGREEN";
inline constexpr const wchar_t* kBasicLightBlue = L"BasicLightBLUE";
inline constexpr const wchar_t* kSelectMode = L"Select_mode";
inline constexpr const wchar_t* kSawWidth = L"Saw_width";
inline constexpr const wchar_t* kTxtAll = L"TXT_All";
inline constexpr const wchar_t* kKennzeichnenLineWidth = L"Kennzeichnen_LineWidth";
inline constexpr const wchar_t* kKennzeichnenLength = L"Kennzeichnen_Length";
inline constexpr const wchar_t* kKennzeichnenWidthPercent = L"Kennzeichnen_Width_Percent";
inline constexpr const wchar_t* kPointerActive = L"Pointer_active";
inline constexpr const wchar_t* kWireLinewidth = L"Wire_linewidth";
inline constexpr const wchar_t* kPointerType = L"Pointer_type";
inline constexpr const wchar_t* kPointerTransparency = L"Pointer_transparency";
inline constexpr const wchar_t* kPointerSize = L"Pointer_size";
inline constexpr const wchar_t* kSphereDraw = L"Sphere_draw";
inline constexpr const wchar_t* kWerkzeugGroesse = L"Werkzeug_groesse";
inline constexpr const wchar_t* kSchriftgroesse = L"Schriftgroesse";
inline constexpr const wchar_t* kDefaultFile = L"Default_file";
inline constexpr const wchar_t* kZAdjusting = L"Z_adjusting";
inline constexpr const wchar_t* kMPwAngles = L"MPwAngles";
inline constexpr const wchar_t* kHandleZValuesNew = L"HandleZValuesNew";
inline constexpr const wchar_t* kPolyProcessWToolIdx = L"PolyProcessWToolIdx";
inline constexpr const wchar_t* kPPDepthAdjust = L"PPDepthAdjust";

// Section "Zoom".
inline constexpr const wchar_t* kZoom = L"Zoom";
inline constexpr const wchar_t* kZoomPlusGrobStep = L"Zoom_plus_Grob_Step";
inline constexpr const wchar_t* kZoomMinusGrobStep = L"Zoom_minus_Grob_Step";
inline constexpr const wchar_t* kZoomPlusFineStep = L"Zoom_plus_Fine_Step";
inline constexpr const wchar_t* kZoomMinusFineStep = L"Zoom_minus_Fine_Step";
inline constexpr const wchar_t* kZoomAtMouseRelease = L"Zoom_at_Mouse_release";
inline constexpr const wchar_t* kMoveStep = L"Move_Step";
inline constexpr const wchar_t* kTurnStep = L"Turn_Step";
inline constexpr const wchar_t* kExplodeStep = L"Explode_Step";

// Section "Material".
inline constexpr const wchar_t* kMaterial = L"Material";
inline constexpr const wchar_t* kMatOriginalColors = L"Mat_Original_Colors";
inline constexpr const wchar_t* kMatAmbientRed = L"Mat_AbmientRED";
inline constexpr const wchar_t* kMatAmbientGreen = L"Mat_AbmientGREEN";
inline constexpr const wchar_t* kMatAmbientBlue = L"Mat_AbmientBLUE";
inline constexpr const wchar_t* kMatDiffuseRed = L"Mat_DiffuseRED";
inline constexpr const wchar_t* kMatDiffuseGreen = L"Mat_DiffuseGREEN";
inline constexpr const wchar_t* kMatDiffuseBlue = L"Mat_DiffuseBLUE";
inline constexpr const wchar_t* kMatSpecRed = L"Mat_SpecRED";
inline constexpr const wchar_t* kMatSpecGreen = L"Mat_SpecGREEN";
inline constexpr const wchar_t* kMatSpecBlue = L"Mat_SpecBLUE";
inline constexpr const wchar_t* kMatShininess = L"Mat_Shininess";

// Section "Light"; each key is followed by the light's number.
inline constexpr const wchar_t* kLight = L"Light";
inline constexpr const wchar_t* kAmbientRed = L"AmbientRED_";
inline constexpr const wchar_t* kAmbientGreen = L"AmbientGREEN_";
inline constexpr const wchar_t* kAmbientBlue = L"AmbientBLUE_";
inline constexpr const wchar_t* kDiffuseRed = L"DiffuseRED_";
inline constexpr const wchar_t* kDiffuseGreen = L"DiffuseGREEN_";
inline constexpr const wchar_t* kDiffuseBlue = L"DiffuseBLUE_";
inline constexpr const wchar_t* kSpecularRed = L"SpecularRED_";
inline constexpr const wchar_t* kSpecularGreen = L"SpecularGREEN_";
inline constexpr const wchar_t* kSpecularBlue = L"SpecularBLUE_";
inline constexpr const wchar_t* kPositionX = L"PositionX_";
inline constexpr const wchar_t* kPositionY = L"PositionY_";
inline constexpr const wchar_t* kPositionZ = L"PositionZ_";
inline constexpr const wchar_t* kLightSpot = L"LightSpot_";
inline constexpr const wchar_t* kSpotDirectionX = L"SpotDirectionX_";
inline constexpr const wchar_t* kSpotDirectionY = L"SpotDirectionY_";
inline constexpr const wchar_t* kSpotDirectionZ = L"SpotDirectionZ_";
inline constexpr const wchar_t* kSpotAngle = L"SpotAngle_";
inline constexpr const wchar_t* kSpotExponent = L"SpotExponent_";
inline constexpr const wchar_t* kEnabledLight = L"Enabled_Light_";

// Section "Screen".
inline constexpr const wchar_t* kScreen = L"Screen";
inline constexpr const wchar_t* kSplitter1Col0 = L"Splitter_1_Col0";
inline constexpr const wchar_t* kSplitter1Col1 = L"Splitter_1_Col1";
inline constexpr const wchar_t* kSplitter2Row0 = L"Splitter_2_Row0";
inline constexpr const wchar_t* kSplitter2Row1 = L"Splitter_2_Row1";

// File names and extensions.
inline constexpr const wchar_t* kExtZav = L".ZAV";
inline constexpr const wchar_t* kExtIni = L".INI";
inline constexpr const wchar_t* kExtBak = L".BAK";
inline constexpr const wchar_t* kExtWmk = L".WMK";
inline constexpr const wchar_t* kExtPdf = L".PDF";
inline constexpr const wchar_t* kGlobVars = L"globvars";

// The record keywords with their type codes, in table order.
// ORDER KEYWORDS: the search order of CTools::GetTypeFromKeyword.
struct KeywordEntry
{
    const wchar_t* keyword;
    int type; // type code; CTools::GetTypeFromKeyword gives kNone for PRESSE and NOTPRESSE
};
inline constexpr int kKeywordCount = 79;
extern const KeywordEntry kKeywords[kKeywordCount];
// The type code of a record keyword as the table holds it (PRESSE 88 and
// NOTPRESSE 89 included); -1 for a keyword that is not in the table.
int FindKeywordType(std::wstring_view keyword);
// A cheap hash of a keyword (a few letters and digits) for the tables in
// which every line's keyword is looked up.
struct KeywordHash
{
    size_t operator()(std::wstring_view text) const noexcept
    {
        size_t h = text.size();
        for (const wchar_t c : text)
            h = h * 131 + static_cast<size_t>(c);
        return h;
    }
};

// The version text.
inline constexpr const wchar_t* kVersion = L"3.51 ED";

// The 22 language codes, by language index.
inline constexpr int kLanguageCount = 22;
extern const wchar_t* const kLanguageCodes[kLanguageCount];

// Language files and the editor's marker.
inline constexpr const wchar_t* kEditorTexte = L"Editor-Texte";
inline constexpr const wchar_t* kLanguageFileBase = L"ZavWorks";
inline constexpr const wchar_t* kNullPunktIni = L"NullPunkt.INI";
inline constexpr const wchar_t* kEditorMarker = L"!* ZavEditor *!";

// The setup file (the password itself is no constant: see CTools::GetSetupKey).
inline constexpr const wchar_t* kZavSetup = L"ZavSetup";
inline constexpr const wchar_t* kSetupSection = L"Setup";
inline constexpr const wchar_t* kSetupKey = L"Key1";
// The installation file in the program folder that carries the initial
// settings password (section kSetupSection).
inline constexpr const wchar_t* kInstallIni = L"ZavInstall.INI";
inline constexpr const wchar_t* kInitialKey = L"InitialKey1";
} // namespace ZavText
