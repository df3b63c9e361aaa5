// CChildFrame commands: the window's command table (the document menu and
// the layer menu 199), its update handlers, the actions with their
// shortcuts and the routing to the 3D view, the property form and the
// document.
#include "view/CChildFrame.h"
#include "view/ProgramText.h"

#include "view/CCmdUI.h"
#include "view/CViewDocument.h"
#include "view/CViewForm.h"
#include "view/CViewHost.h"
#include "view/CViewText.h"
#include "view/CZavEdView.h"
#include "view/CommandIds.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "zavfile/CZavFile.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

using namespace CommandId;

// Keeps one static table that ties each command id to its menu place, German caption, run function
// and optional update function; everything else here reads that table. CreateActions turns each
// row into a QAction and must run before the menus are built, as they fetch the finished actions
// through GetAction. A menu click reaches OnCommand through the action's signal, a key through
// TakesKey and OnShortcutOverride as a queued call. OnCommand asks the update function whether the
// command is enabled, runs it and then refreshes the actions through UpdateActions.
struct CChildFrame::Command
{
    // Must be unique in the table: FindCommand stops at the first row with the id, while m_actions
    // keeps the action made last.
    int nId;
    const wchar_t* pszMenu; // the document menu's submenu path ("" none, '|' nests)
    const wchar_t* pszText; // the German caption; "\t" before a shortcut
    // Must not be null, since OnCommand calls it without a check. It is a plain function pointer,
    // so a row's lambda cannot capture anything and gets the window as f.
    void (*pfnRun)(CChildFrame& f);
    // May be null: OnUpdateCommand then returns false and UpdateActions leaves the action's state
    // alone.
    void (*pfnUpdate)(CChildFrame& f, CCmdUI& ui);
};

namespace
{
constexpr const wchar_t* kEffects = L"&Effekte";
// Gives a submenu: BuildDocumentMenu splits it at '|' into the top menu "&Elemente" and the
// submenu "&Aus" inside it. The '&' signs belong to the path, so two rows share a menu only if
// their paths match exactly.
constexpr const wchar_t* kOff = L"&Elemente|&Aus";
constexpr const wchar_t* kFile = L"&Datei";
constexpr const wchar_t* kEdit = L"&Bearbeiten";
constexpr const wchar_t* kPanes = L"&Fenster";
constexpr const wchar_t* kLanguage = L"Extras|Sprache";
// Marks the rows of the layer menu. GetLayerMenu compares the pointer and not the text, so a layer
// row has to name this constant; a literal of its own with the same text need not match.
constexpr const wchar_t* kLayers = L"";

// Collects the codes for the offsets 0 to 9 from nFirst, in that order, so the code for offset 0
// is at the front.
std::vector<int> LayerCodes(int nFirst)
{
    std::vector<int> codes;
    for (int n = 0; n < 10; ++n)
        codes.push_back(CTools::GetLayerTypeShifted(nFirst, n));
    return codes;
}

// Takes a by value and appends to that copy. The codes of a stay in front, which matters because a
// family's check mark is read from its first code.
std::vector<int> Join(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The families of the "&Aus" menu, by command id.
const std::map<int, std::vector<int>>& FamilyCodes()
{
    // Built once, on the first call. The first code of an entry has a second role: ZAV_FAMILY
    // derives the check mark from front() alone, so kHideBO switches three codes but its mark
    // follows kBOX. ZAV_FAMILY looks entries up with at(), which throws for an id that has no
    // entry here, so a new family row needs an entry as well.
    static const std::map<int, std::vector<int>> s_codes = {
        {kHideOG, {ZavTyp::kOG}},
        {kHideUG, {ZavTyp::kUG}},
        {kHideLS, {ZavTyp::kLS}},
        {kHideQS, {ZavTyp::kQS}},
        {kHideEBT, {ZavTyp::kEBT}},
        {kHideBT4, {ZavTyp::kBT4}},
        {kHideBT6, {ZavTyp::kBT6}},
        {kHidePLI, Join(LayerCodes(ZavTyp::kPLI1), LayerCodes(ZavTyp::kSLI1))},
        {kHidePLA, Join(LayerCodes(ZavTyp::kPLA1), LayerCodes(ZavTyp::kSLA1))},
        {kHideSLI, LayerCodes(ZavTyp::kSLI1)},
        {kHideSLA, LayerCodes(ZavTyp::kSLA1)},
        {kHideNR, {ZavTyp::kNR}},
        {kHideSG, {ZavTyp::kSG}},
        {kHideBO, {ZavTyp::kBOX, ZavTyp::kBOY, ZavTyp::kBOZ}},
        {kHideFR, {ZavTyp::kFRZ}},
        {kHideMPL, {ZavTyp::kMPL}},
        {kHideTXT, {ZavTyp::kTXT}},
    };
    return s_codes;
}

// The text must be null-terminated, as no length is passed.
QString ToQt(const wchar_t* psz) { return QString::fromWCharArray(psz); }
} // namespace

// Null while no view is set; the update functions of undo and redo depend on that to disable
// themselves.
CZavFile* CChildFrame::ViewFile() const { return m_pView ? m_pView->GetZavFile() : nullptr; }

// Switches each code of the family in turn and does nothing without a view.
void CChildFrame::ToggleFamily(const std::vector<int>& codes)
{
    if (!m_pView)
        return;
    for (int nCode : codes)
        m_pView->SetDisplayOption(nCode, 3, 0);
    // One repaint after the loop covers the whole family, which can hold twenty codes, as for
    // kHidePLI.
    m_pView->RepaintWindow();
}

// Text needs more than ToggleFamily does, because the form's object list shows or leaves out text
// lines too. Both the view and the form must be there, otherwise nothing is switched and the two
// stay in step.
void CChildFrame::ToggleTextFamily()
{
    if (!m_pView || !m_pForm)
        return;
    m_pView->SetDisplayOption(ZavTyp::kTXT, 3, 0);
    // Read before FillObjectList rebuilds the list, so that the same object can be selected again
    // afterwards.
    C3DObject* pKept = m_pForm->GetSelectedObject();
    // Has to follow the switch in the view, since it passes on the view's new state, and to
    // precede FillObjectList, which builds the list.
    m_pForm->SetShowTextLines(m_pView->IsTextShown());
    m_pForm->FillObjectList(1, nullptr);
    if (pKept)
        m_pForm->SelectObject(pKept);
}

// A command that the 3D view carries out.
#define ZAV_VIEW(id, menu, text, call)                                                             \
    {                                                                                              \
        id, menu, text,                                                                            \
            [](CChildFrame& f) {                                                                   \
                if (f.m_pView)                                                                     \
                    f.m_pView->call;                                                               \
            },                                                                                     \
            nullptr                                                                                \
    }
// A view command whose menu item carries a check mark.
#define ZAV_VIEW_CHECKED(id, menu, text, call, check)                                              \
    {                                                                                              \
        id, menu, text,                                                                            \
            [](CChildFrame& f) {                                                                   \
                if (f.m_pView)                                                                     \
                    f.m_pView->call;                                                               \
            },                                                                                     \
            [](CChildFrame& f, CCmdUI& ui) {                                                       \
                if (f.m_pView)                                                                     \
                    ui.SetCheck(check);                                                            \
            }                                                                                      \
    }
// A document command that the view passes to the document.
#define ZAV_DOC(id, menu, text)                                                                    \
    {                                                                                              \
        id, menu, text,                                                                            \
            [](CChildFrame& f) {                                                                   \
                if (f.m_pView)                                                                     \
                    f.m_pView->OnDocumentCommand(id);                                              \
            },                                                                                     \
            nullptr                                                                                \
    }
// A family of the "&Aus" menu: toggled, checked while switched off.
#define ZAV_FAMILY(id, text)                                                                       \
    {                                                                                              \
        id, kOff, text, [](CChildFrame& f) { f.ToggleFamily(FamilyCodes().at(id)); },              \
            [](CChildFrame& f, CCmdUI& ui) {                                                       \
                if (f.m_pView)                                                                     \
                    ui.SetCheck(f.m_pView->Flags().IsShown(FamilyCodes().at(id).front()) ? 0 : 1); \
            }                                                                                      \
    }
// A language item: the main frame switches; the window sets the check mark.
#define ZAV_LANGUAGE(id, text, index)                                                              \
    {                                                                                              \
        id, kLanguage, text, [](CChildFrame&) { CViewHost::Get()->OnMainCommand(id); },            \
            [](CChildFrame& f, CCmdUI& ui) { ui.SetCheck(f.GetLanguage() == index ? 1 : 0); }      \
    }
// A layer item of menu 199.
#define ZAV_LAYER(id, text, inner, layer)                                                          \
    {                                                                                              \
        id, kLayers, text, [](CChildFrame& f) { f.SelectLayer(inner, layer); },                    \
            [](CChildFrame& f, CCmdUI& ui) { f.UpdateLayerItem(inner, layer, ui); }                \
    }

const std::vector<CChildFrame::Command>& CChildFrame::Commands()
{
    // Built on the first call and never changed afterwards, so pointers to its rows stay valid.
    // Row order is menu order: BuildDocumentMenu and GetLayerMenu walk the table from top to
    // bottom. The lambdas use private members of the window, which works because they are written
    // inside this member function. Of the three drawing marks exactly one is set: all-wire gives
    // kWire, otherwise the draw mode decides between kSolidAndWire and kSolid.
    static const std::vector<Command> s_commands = {
        // view commands
        ZAV_VIEW(kZoomWindow, kEffects, L"&Markieren", BeginZoomWindow()),
        ZAV_VIEW(kZoomIn, kEffects, L"&Zoom +", ZoomIn()),
        ZAV_VIEW(kZoomOutKey, kEffects, L"", ZoomOut()),
        ZAV_VIEW(kZoomOut, kEffects, L"Z&oom -", ZoomOut()),
        ZAV_VIEW(kZoom1To1, kEffects, L"&1 : 1", Zoom1To1()),
        {kResetView, kEffects, L"&Ausgangszustand",
         [](CChildFrame& f) {
             // Without a view the whole reset is dropped, including the window's own layer
             // settings and the main frame's combos.
             if (!f.m_pView)
                 return;
             f.m_pView->ResetView(true);
             f.InitLayerSettings();
             f.UpdateMainFrameCombos();
             f.ResetLayerVisibility();
         },
         nullptr},
        {kClearSelection, kEffects, L"&Selektion aus",
         [](CChildFrame& f) {
             if (!f.m_pView)
                 return;
             f.m_pView->SetDisplayOption(0, 4, 0);
             // The form is optional here: without one the view's part and the repaint still
             // happen.
             if (f.m_pForm)
                 f.m_pForm->ClearSelection();
             f.m_pView->RepaintWindow();
         },
         nullptr},
        ZAV_VIEW(kRotateWithMouse, kEffects, L"Rotate with mouse", BeginRotateWithMouse(false)),
        ZAV_VIEW(kTranslateWithMouse, kEffects, L"Translate with mouse", BeginTranslateWithMouse()),
        ZAV_VIEW(kOrthographic, kEffects, L"Orthogonal projection", SetOrthographic()),
        ZAV_VIEW(kPerspective, kEffects, L"Perspective projection", SetPerspective()),
        ZAV_VIEW(kViewFront, kEffects, L"&Vorn", SetViewRotation(0, 0, 0)),
        ZAV_VIEW(kViewBack, kEffects, L"&Hinten", SetViewRotation(0, 180, 0)),
        ZAV_VIEW(kViewLeft, kEffects, L"&Links", SetViewRotation(0, 90, 0)),
        ZAV_VIEW(kViewRight, kEffects, L"&Rechts", SetViewRotation(0, 270, 0)),
        ZAV_VIEW(kViewTop, kEffects, L"&Oben", SetViewRotation(90, 0, 0)),
        ZAV_VIEW(kViewBottom, kEffects, L"&Unten", SetViewRotation(270, 0, 0)),
        ZAV_VIEW(kRotateXPlus, kEffects, L"X+", RotateStep(0, false, true)),
        ZAV_VIEW(kRotateXMinus, kEffects, L"X-", RotateStep(0, true, true)),
        ZAV_VIEW(kRotateYPlus, kEffects, L"Y+", RotateStep(1, false, true)),
        ZAV_VIEW(kRotateYMinus, kEffects, L"Y-", RotateStep(1, true, true)),
        ZAV_VIEW(kRotateZPlus, kEffects, L"Z+", RotateStep(2, false, true)),
        ZAV_VIEW(kRotateZMinus, kEffects, L"Z-", RotateStep(2, true, true)),
        ZAV_VIEW(kPanDown, kEffects, L"Unten", PanStep(1, false, true)),
        ZAV_VIEW(kPanUp, kEffects, L"Oben", PanStep(1, true, true)),
        ZAV_VIEW(kPanLeft, kEffects, L"Links", PanStep(0, true, true)),
        ZAV_VIEW(kPanRight, kEffects, L"Rechts", PanStep(0, false, true)),
        ZAV_VIEW_CHECKED(kSolid, kEffects, L"&Solid", SetSolid(true),
                         !f.m_pView->IsAllWire() && !f.m_pView->GetDrawMode()),
        ZAV_VIEW_CHECKED(kWire, kEffects, L"&Draht", SetWire(true), f.m_pView->IsAllWire()),
        ZAV_VIEW_CHECKED(kSolidAndWire, kEffects, L"S&olid+Draht", ToggleSolidAndWire(true),
                         !f.m_pView->IsAllWire() && f.m_pView->GetDrawMode()),
        ZAV_VIEW_CHECKED(kExplode, kEffects, L"Explode", ToggleExplode(true),
                         f.m_pView->IsExplode()),
        ZAV_VIEW_CHECKED(kTrueNails, kEffects, L"&HiTech", ToggleNailDisplay(),
                         f.m_pView->IsNailDisplay()),
        ZAV_VIEW_CHECKED(kSymbolNails, kEffects, L"&Kreuz", ToggleNailDisplay(),
                         !f.m_pView->IsNailDisplay()),
        {kToggleMenuPane, kPanes, L"&Menu", [](CChildFrame& f) { f.ToggleLeftPane(); },
         [](CChildFrame& f, CCmdUI& ui) { ui.SetCheck(f.m_bLeftHidden == 0); }},
        {kToggleDetailPane, kPanes, L"&Detailinformation",
         [](CChildFrame& f) { f.ToggleBottomPane(); },
         [](CChildFrame& f, CCmdUI& ui) { ui.SetCheck(f.m_bBottomHidden == 0); }},
        {kGraphicOnly, kPanes, L"&Grafik", [](CChildFrame& f) { f.ToggleGraphicOnly(); },
         [](CChildFrame& f, CCmdUI& ui) { ui.SetCheck(f.m_bLeftHidden && f.m_bBottomHidden); }},
        ZAV_VIEW(kSingleMemberList, kPanes, L"Listview", ShowSingleMemberList()),
        // visibility of object families
        ZAV_FAMILY(kHideOG, L"&OG"),
        ZAV_FAMILY(kHideUG, L"&UG"),
        ZAV_FAMILY(kHideLS, L"&LS"),
        ZAV_FAMILY(kHideQS, L"&QS"),
        ZAV_FAMILY(kHideEBT, L"&EBT"),
        ZAV_FAMILY(kHideBT4, L"BT&4"),
        ZAV_FAMILY(kHideBT6, L"BT&6"),
        ZAV_FAMILY(kHidePLI, L"PL&I"),
        ZAV_FAMILY(kHidePLA, L"PL&A"),
        ZAV_FAMILY(kHideSLI, L"SLI"),
        ZAV_FAMILY(kHideSLA, L"S&LA"),
        ZAV_FAMILY(kHideNR, L"&NR"),
        ZAV_FAMILY(kHideSG, L"&SG"),
        ZAV_FAMILY(kHideBO, L"&BOX/BOY/BOZ"),
        ZAV_FAMILY(kHideFR, L"&FRY/FRZ"),
        ZAV_FAMILY(kHideMPL, L"&MPL"),
        {kHideTXT, kOff, L"&TXT", [](CChildFrame& f) { f.ToggleTextFamily(); },
         [](CChildFrame& f, CCmdUI& ui) {
             // The mark means "switched off", so shown text gives 0 and hidden text gives 1, as
             // for the other families.
             if (f.m_pView)
                 ui.SetCheck(f.m_pView->IsTextShown() ? 0 : 1);
         }},
        // document commands
        {kFileNew, kFile, L"&Neu\tCtrl+N", [](CChildFrame&) { CViewHost::Get()->PostNewFile(); },
         nullptr},
        ZAV_DOC(kFileSave, kFile, L"S&peichern\tCtrl+S"),
        ZAV_DOC(kFileSaveAs, kFile, L"Speichern &unter..."),
        {kFileClose, kFile, L"&Schlie\u00dfen",
         [](CChildFrame& f) {
             // Closing is refused with a beep while a macro runs. The row has no update function,
             // so the menu item is not greyed out and OnCommand still returns true after the
             // refusal.
             if (f.IsMacroRunning())
                 return f.Beep();
             if (f.m_pView)
                 f.m_pView->OnDocumentCommand(DocumentCommand::kFileClose);
         },
         nullptr},
        ZAV_DOC(kUp, kEdit, L"up"),
        ZAV_DOC(kDown, kEdit, L"down"),
        ZAV_DOC(kSecondView, kEdit, L""),
        ZAV_DOC(kToggleText, kEdit, L"//TXT"),
        ZAV_DOC(kEditObject, kEdit, L"Editieren"),
        ZAV_DOC(kCut, kEdit, L"&Ausschneiden\tCtrl+X"),
        ZAV_DOC(kCopy, kEdit, L"&Kopieren\tCtrl+C"),
        {kPaste, kEdit, L"E&inf\u00fcgen\tCtrl+V",
         [](CChildFrame& f) {
             if (f.m_pView)
                 f.m_pView->OnDocumentCommand(DocumentCommand::kPaste);
         },
         [](CChildFrame& f, CCmdUI& ui) {
             // Enabled only when a form exists and holds a pending object. While disabled,
             // TakesKey returns 0 for Ctrl+V, so the window leaves that key to the pane with the
             // focus.
             ui.Enable(f.m_pForm && !f.m_pForm->HasNoPendingObject());
         }},
        {kUndo, kEdit, L"&R\u00fcckg\u00e4ngig\tCtrl+Z",
         [](CChildFrame& f) {
             if (f.m_pView)
                 f.m_pView->OnDocumentCommand(DocumentCommand::kUndo);
         },
         [](CChildFrame& f, CCmdUI& ui) {
             CZavFile* pFile = f.ViewFile();
             // Without a view ViewFile returns null and the command is disabled, just as with an
             // empty undo list; the null test has to come first.
             ui.Enable(pFile && !pFile->m_olUndo.IsEmpty());
         }},
        {kRedo, kEdit, L"Wi&ederherstellen\tCtrl+Y",
         [](CChildFrame& f) {
             if (f.m_pView)
                 f.m_pView->OnDocumentCommand(DocumentCommand::kRedo);
         },
         [](CChildFrame& f, CCmdUI& ui) {
             CZavFile* pFile = f.ViewFile();
             // The same rule as for undo, applied to the redo list.
             ui.Enable(pFile && !pFile->m_olRedo.IsEmpty());
         }},
        ZAV_DOC(kInsertObject, kEdit, L"Neues Bauteil einf\u00fcgen"),
        ZAV_DOC(kEditHeader, kEdit, L"Kopfdaten editieren"),
        ZAV_DOC(kDeleteObject, kEdit, L"L\u00f6schen"),
        // language items
        ZAV_LANGUAGE(kLanguageGerman, L"Deutsch", 0),
        ZAV_LANGUAGE(kLanguageEnglish, L"Englisch", 1),
        ZAV_LANGUAGE(kLanguageFrench, L"Franz\u00f6sisch", 2),
        ZAV_LANGUAGE(kLanguageDutch, L"Niederl\u00e4ndisch", 3),
        ZAV_LANGUAGE(kLanguageSpanish, L"Spanisch", 4),
        ZAV_LANGUAGE(kLanguageItalian, L"Italienisch", 5),
        ZAV_LANGUAGE(kLanguageFinnish, L"Finnisch", 6),
        ZAV_LANGUAGE(kLanguageRussian, L"Russisch", 7),
        ZAV_LANGUAGE(kLanguageJapanese, L"Japanisch", 11),
        ZAV_LANGUAGE(kLanguagePolish, L"Polnisch", 15),
        // the layer menu 199
        ZAV_LAYER(kLayersPli[0], L"[P/S]LI 1", true, 1),
        ZAV_LAYER(kLayersPli[1], L"[P/S]LI 2", true, 2),
        ZAV_LAYER(kLayersPli[2], L"[P/S]LI 3", true, 3),
        ZAV_LAYER(kLayersPli[3], L"[P/S]LI 4", true, 4),
        ZAV_LAYER(kLayersPli[4], L"[P/S]LI 5", true, 5),
        ZAV_LAYER(kLayersPli[5], L"[P/S]LI 6", true, 6),
        ZAV_LAYER(kLayersPli[6], L"[P/S]LI 7", true, 7),
        ZAV_LAYER(kLayersPli[7], L"[P/S]LI 8", true, 8),
        ZAV_LAYER(kLayersPli[8], L"[P/S]LI 9", true, 9),
        ZAV_LAYER(kLayersPli[9], L"[P/S]LI 10", true, 10),
        ZAV_LAYER(kLayersPla[0], L"[P/S]LA 1", false, 1),
        ZAV_LAYER(kLayersPla[1], L"[P/S]LA 2", false, 2),
        ZAV_LAYER(kLayersPla[2], L"[P/S]LA 3", false, 3),
        ZAV_LAYER(kLayersPla[3], L"[P/S]LA 4", false, 4),
        ZAV_LAYER(kLayersPla[4], L"[P/S]LA 5", false, 5),
        ZAV_LAYER(kLayersPla[5], L"[P/S]LA 6", false, 6),
        ZAV_LAYER(kLayersPla[6], L"[P/S]LA 7", false, 7),
        ZAV_LAYER(kLayersPla[7], L"[P/S]LA 8", false, 8),
        ZAV_LAYER(kLayersPla[8], L"[P/S]LA 9", false, 9),
        ZAV_LAYER(kLayersPla[9], L"[P/S]LA 10", false, 10),
        {kShowLayersPli, kLayers, L"[P/S]LI xx", [](CChildFrame& f) { f.ToggleLayersShown(true); },
         [](CChildFrame& f, CCmdUI& ui) { ui.SetCheck(f.m_bInnerLayersShown ? 1 : 0); }},
        {kShowLayersPla, kLayers, L"[P/S]LA xx", [](CChildFrame& f) { f.ToggleLayersShown(false); },
         [](CChildFrame& f, CCmdUI& ui) { ui.SetCheck(f.m_bOuterLayersShown ? 1 : 0); }},
        {kOneLayerOnlyPli, kLayers, L"[P/S]LI one layer only",
         [](CChildFrame& f) { f.ToggleOneLayer(true); },
         [](CChildFrame& f, CCmdUI& ui) {
             // One-layer mode can be switched only while the inner layers are shown. The check
             // mark is set regardless, so a greyed item still tells which mode is kept.
             ui.Enable(f.m_bInnerLayersShown != 0);
             ui.SetCheck(f.m_bInnerOneLayer ? 1 : 0);
         }},
        {kOneLayerOnlyPla, kLayers, L"[P/S]LA one layer only",
         [](CChildFrame& f) { f.ToggleOneLayer(false); },
         [](CChildFrame& f, CCmdUI& ui) {
             // The outer layers follow their own pair of flags, independent of the inner ones.
             ui.Enable(f.m_bOuterLayersShown != 0);
             ui.SetCheck(f.m_bOuterOneLayer ? 1 : 0);
         }},
    };
    return s_commands;
}

#undef ZAV_VIEW
#undef ZAV_VIEW_CHECKED
#undef ZAV_DOC
#undef ZAV_FAMILY
#undef ZAV_LANGUAGE
#undef ZAV_LAYER

// Searches from the top and returns null for an unknown id. The pointer leads into the static
// table, so callers may keep it but do not own it.
const CChildFrame::Command* CChildFrame::FindCommand(int nId)
{
    for (const Command& c : Commands())
    {
        if (c.nId == nId)
            return &c;
    }
    return nullptr;
}

bool CChildFrame::OnUpdateCommand(int nId, CCmdUI& ui)
{
    const Command* pCommand = FindCommand(nId);
    // Unknown ids and rows without an update function both give false and leave ui untouched.
    if (!pCommand || !pCommand->pfnUpdate)
        return false;
    pCommand->pfnUpdate(*this, ui);
    return true;
}

// Menu clicks and keys both end here, so the enabled state is tested in one place just before the
// command runs. True means that the command's function was called, not that it had an effect: most
// view commands do nothing without a view.
bool CChildFrame::OnCommand(int nId)
{
    const Command* pCommand = FindCommand(nId);
    if (!pCommand)
        return false;
    CCmdUI ui;
    // The result is ignored on purpose: for a row without an update function, ui keeps the state
    // it was constructed with.
    OnUpdateCommand(nId, ui);
    if (!ui.IsEnabled())
        return false;
    pCommand->pfnRun(*this);
    // One command can change the marks of others: hiding the left pane affects both
    // kToggleMenuPane and kGraphicOnly. It also corrects the mark that Qt flips by itself when a
    // checkable action is clicked.
    UpdateActions();
    return true;
}

void CChildFrame::CreateActions()
{
    for (const Command& c : Commands())
    {
        // The caption keeps its "\t" and shortcut, as the menu shows it.
        const QString text = ProgramText::Tr(ToQt(c.pszText));
        // For a text "&Neu\tCtrl+N" the tab is at index 4 and keys becomes "Ctrl+N". The search
        // runs on the text that Tr returned, so a caption that lost its tab there would also lose
        // its key. Without a tab keys stays empty and no key is recorded.
        const qsizetype nTab = text.indexOf(QLatin1Char('\t'));
        const QString keys = nTab >= 0 ? text.mid(nTab + 1) : QString();
        // The window is the parent and deletes the action; m_actions holds plain pointers only.
        QAction* pAction = new QAction(text, this);
        pAction->setData(c.nId);
        // The window takes its keys before the main frame's shortcuts
        // (OnShortcutOverride): no action shortcut, which would be ambiguous.
        if (!keys.isEmpty())
            m_keyCommands.emplace_back(QKeySequence(keys), c.nId);
        // The lambda captures a copy of the id, so it does not refer to the loop's row.
        const int nId = c.nId;
        connect(pAction, &QAction::triggered, this, [this, nId]() { OnCommand(nId); });
        m_actions[c.nId] = pAction;
    }
}

// Only decides and runs nothing. The first key entry that matches exactly settles the result, even
// when its command turns out to be disabled.
int CChildFrame::TakesKey(const QKeyEvent* e)
{
    const QKeySequence seq(e->keyCombination());
    for (const auto& [keys, nId] : m_keyCommands)
    {
        if (keys.matches(seq) != QKeySequence::ExactMatch)
            continue;
        CCmdUI ui;
        OnUpdateCommand(nId, ui);
        // A disabled command gives 0, the same answer as for a foreign key, so the key is not
        // taken from the pane: Ctrl+Z with an empty undo list is such a case.
        return ui.IsEnabled() ? nId : 0;
    }
    return 0;
}

bool CChildFrame::OnShortcutOverride(QKeyEvent* e)
{
    const int nId = TakesKey(e);
    if (nId == 0)
        return false;
    // Accepting the override event tells Qt not to treat the key as a shortcut, which keeps the
    // main frame's shortcut for the same key from firing.
    e->accept();
    // After the key's own delivery, as a menu command runs.
    QMetaObject::invokeMethod(
        this, [this, nId]() { OnCommand(nId); }, Qt::QueuedConnection);
    // True means the command is queued, not done. OnCommand tests the enabled state again when the
    // call arrives, and Qt drops the call if the window is destroyed before that.
    return true;
}

QAction* CChildFrame::GetAction(int nId) const
{
    // Uses find because operator[] would insert a null entry for an unknown id, and is not
    // available in a const method.
    const auto it = m_actions.find(nId);
    return it == m_actions.end() ? nullptr : it->second;
}

void CChildFrame::UpdateActions()
{
    for (const auto& [nId, pAction] : m_actions)
    {
        CCmdUI ui;
        // Commands without an update function are skipped, so their actions keep the state they
        // already have.
        if (!OnUpdateCommand(nId, ui))
            continue;
        pAction->setEnabled(ui.IsEnabled());
        // Comes before setChecked, because an action shows a mark only when it is checkable.
        // Neither call emits triggered, so refreshing the marks does not run any command.
        pAction->setCheckable(ui.IsCheckable());
        if (ui.IsCheckable())
            pAction->setChecked(ui.GetCheck() != 0);
    }
}

void CChildFrame::BuildDocumentMenu(QMenuBar* pBar)
{
    // Holds the menus made during this call, by full path and also by top part. It has to be a
    // container whose references survive insertion: pMenu still refers to its slot when the lookup
    // of the top part adds another one.
    std::map<QString, QMenu*> menus;
    for (const Command& c : Commands())
    {
        const QString path = ToQt(c.pszMenu);
        // Skips the layer rows, which have their own menu, and rows without a caption such as
        // kZoomOutKey, which have an action but no menu item.
        if (path.isEmpty() || !*c.pszText)
            continue;
        QMenu*& pMenu = menus[path];
        if (!pMenu)
        {
            const QStringList parts = path.split(QLatin1Char('|'));
            // For a path of one part this is the same slot as pMenu, so filling pTop fills both.
            // For "Extras|Sprache" it is a separate slot, and "Sprache" is added below "Extras".
            // Only the first and last parts are used, so a path can nest one level deep.
            QMenu*& pTop = menus[parts.front()];
            if (!pTop)
                pTop = pBar->addMenu(parts.front());
            pMenu = parts.size() > 1 ? pTop->addMenu(parts.back()) : pTop;
            // Connected once, when the menu is created, so the states are refreshed each time it
            // opens.
            connect(pMenu, &QMenu::aboutToShow, this, &CChildFrame::UpdateActions);
        }
        pMenu->addAction(GetAction(c.nId));
    }
}

// Builds the menu on the first call and returns the same one afterwards. The window owns it, so
// callers must not delete it, and CreateActions must have run before.
QMenu* CChildFrame::GetLayerMenu()
{
    if (m_pLayerMenu)
        return m_pLayerMenu;
    m_pLayerMenu = new QMenu(this);
    for (const Command& c : Commands())
    {
        if (c.pszMenu == kLayers)
            m_pLayerMenu->addAction(GetAction(c.nId));
    }
    connect(m_pLayerMenu, &QMenu::aboutToShow, this, &CChildFrame::UpdateActions);
    return m_pLayerMenu;
}

// Takes screen coordinates. popup returns at once, without waiting for a choice; the chosen item
// runs later through its action.
void CChildFrame::ShowLayerMenu(const QPoint& ptGlobal) { GetLayerMenu()->popup(ptGlobal); }
