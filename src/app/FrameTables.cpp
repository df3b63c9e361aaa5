// The fixed tables of the main frame.
#include "app/FrameTables.h"

#include <algorithm>
#include <unordered_map>

namespace
{
struct StringEntry
{
    int nId;
    const wchar_t* pszText;
};

// The string table of the program's resources.
const StringEntry kStrings[] = {
    {32776, L"Mark area to zoom\nMark area to zoom"},
    {32777, L"Zoom plus\nZoom +"},
    {32779, L"View from front\nView from front"},
    {32780, L"View from back\nView from back"},
    {32781, L"View from left\nView from left"},
    {32782, L"View from right\nView from right"},
    {32783, L"View from top\nView from top"},
    {32784, L"View from bottom\nView from bottom"},
    {32785, L"Zoom minus (unzoom)\nZoom -"},
    {32789, L"Solid model\nSolid model"},
    {32790, L"Wire model\nWire model"},
    {32791, L"True Type Nails\nHiTech nails"},
    {32792, L"Symbolic nails\nSymbol nails"},
    {32809, L"Disable menu\nMenu disable"},
    {32810, L"Disables Dialog screen\nDialog disable"},
    {32811, L"Show the graphics only\nGraphics only"},
    {32815, L"OG\nOG"},
    {32816, L"UG\nUG"},
    {32817, L"LS\nLS"},
    {32818, L"QS\nQS"},
    {32819, L"BT4\nBT4"},
    {32820, L"BT6\nBT6"},
    {32821, L"Hide All PLI's\nHide All PLI's"},
    {32822, L"Hide All PLA's\nHide All PLA's"},
    {32823, L"Nails\nNails"},
    {32824, L"EBT\nEBT"},
    {32826, L"Rotate in X+ direction\nRotate X+"},
    {32827, L"Rotate in X- direction\nRotate X-"},
    {32828, L"Rotate in Z+ direction\nRotate Z+"},
    {32829, L"Rotate in Z- direction\nRotate Z-"},
    {32830, L"Rotate in Y- direction\nRotate Y-"},
    {32831, L"Rotate in Y+ direction\nRotate Y+"},
    {32832, L"Translate up\nTranslate up"},
    {32833, L"Translate down\nTranslate down"},
    {32834, L"Translate left\nTranslate left"},
    {32835, L"Translate right\nTranslate right"},
    {32838, L"1:1 Size (Incl. changes)\n1:1"},
    {32839, L"Set highest visible PLI-layer\nSet highest visible PLI-layer"},
    {32840, L"Set highest visible PLA-layer\nSet highest visible PLA-layer"},
    {32841, L"Set lowest transparent PLI-layer\nSet lowest transparent PLI-layer"},
    {32842, L"Set lowest transparent PLA-layer\nSet lowest transparent PLA-layer"},
    {32843, L"Reinitialise model\nReinit"},
    {32844, L"Unselect all selected elements\nUnselect selected"},
    {32865, L"Solid model with lines\nSolid+Wire"},
    {32866, L"Sägung\nSägung"},
    {32867, L"Bohrung\nBohrung"},
    {32868, L"Fräsung\nFräsung"},
    {32869, L"Markierlinien\nMarkierlinien"},
    {32870, L"Schalung Innen\nSchalung Innen"},
    {32871, L"[P/S]LI10"},
    {32872, L"Ermöglicht die Programmparameter einzustellen."},
    {32873, L"Textzeilen a"},
    {57345, L"Bereit"},
    {57600, L"Erstellt eine neue ZavDatei.\nNeu"},
    {57601, L"Öffnet ein bestehendes Dokument.\nÖffnen"},
    {57602, L"Schließt das aktive Dokument.\nSchließen"},
    {57603, L"Speichert das aktive Dokument.\nSpeichern"},
    {57604, L"Speichert das aktive Dokument unter neuem Namen.\nSpeichern unter"},
    {57607, L"Druckt das aktive Dokument.\nDrucken"},
    {57616, L"Öffnet dieses Dokument."},
    {57617, L"Öffnet dieses Dokument."},
    {57618, L"Öffnet dieses Dokument."},
    {57619, L"Öffnet dieses Dokument."},
    {57634, L"Kopiert die Markierung und überträgt sie in die Zwischenablage.\nKopieren"},
    {57635, L"Entfernt die Markierung und überträgt sie in die Zwischenablage.\nAusschneiden"},
    {57637, L"Fügt den Inhalt der Zwischenablage ein.\nEinfügen"},
    {57639, L"Kopfdaten editieren\nEdit Kopfdaten"},
    {57641, L"Löschen\nLöschen"},
    {57642, L"Aktuelle Zeile editieren.\nEditieren"},
    {57643, L"Macht die letzte Aktion rückgängig.\nRückgängig"},
    {57644, L"Wiederholt die vorher rückgängig gemachte Aktion.\nWiederherstellen"},
    {57649, L"Ordnet die Symbole im unteren Bereich des Fensters an.\nSymbole anordnen"},
    {57650, L"Ordnet die Fenster überlappend an.\nÜberlappende Fenster"},
    {57651, L"Ordnet die Fenster nebeneinander an.\nFenster nebeneinander"},
    {57665, L"Verläßt die Anwendung; fragt, ob Dokumente gespeichert werden sollen.\nBeenden"},
    {57696, L"Neues Bauteil einfügen\nNeues Element"},
    {59392, L"Blendet die Symbolleiste ein oder aus.\nSymbolleiste ein-/ausschalten"},
    {59393, L"Blendet die Statusleiste ein oder aus.\nStatusleiste ein-/ausschalten"},
    {163, L"help\nhelp"},
    {165, L"open\nopen"},
    {166, L"down\ndown"},
    {167, L"up\nup"},
    {168, L" \n "},
    {174, L"//TXT\n//TXT"},
    {182, L"ZavWorks\nZavWorks"},
    {246, L"Listview\nListview"},
    {32846, L"[P/S]LI1"},
    {32847, L"[P/S]LI2"},
    {32848, L"[P/S]LI3"},
    {32849, L"[P/S]LI4"},
    {32850, L"[P/S]LI5"},
    {32851, L"[P/S]LI6"},
    {32852, L"[P/S]LI7"},
    {32853, L"[P/S]LI8"},
    {32854, L"[P/S]LI9"},
    {32856, L"[P/S]LA1"},
    {32857, L"[P/S]LA2"},
    {32858, L"[P/S]LA3"},
    {32859, L"[P/S]LA4"},
    {32860, L"[P/S]LA5"},
    {32861, L"[P/S]LA6"},
    {32862, L"[P/S]LA7"},
    {32863, L"[P/S]LA8"},
    {32864, L"[P/S]LA9"},
    {32874, L"[P/S]LA10"},
    {32901, L"Rotate with mouse\nRotate Mouse"},
    {32907, L"Translate with mouse\nTranslate Mouse"},
    {33334, L"Explode\nExplode"},
    {57664, L"Zeigt Programminformationen, Versionsnummer und Copyright an.\nInfo"},
};

struct PromptEntry
{
    int nCommandId;
    int nStatusId;
    int nTipId;
};

// Command id, status prompt text id, tooltip text id (0: none).
const PromptEntry kPrompts[] = {
    {32776, 20513, 20713}, {32777, 20514, 20714}, {32779, 20529, 20735}, {32780, 20530, 20736},
    {32781, 20531, 20737}, {32782, 20532, 20738}, {32783, 20533, 20739}, {32784, 20534, 20740},
    {32785, 20515, 20715}, {32789, 20535, 20729}, {32790, 20536, 20730}, {32791, 20539, 0},
    {32792, 20538, 0},     {32793, 20507, 0},     {32809, 20540, 20732}, {32810, 20541, 20733},
    {32811, 20542, 20734}, {32815, 20543, 20741}, {32816, 20544, 20742}, {32817, 20545, 20743},
    {32818, 20546, 20744}, {32819, 20548, 20746}, {32820, 20549, 20747}, {32821, 20550, 0},
    {32822, 20551, 0},     {32823, 20554, 20750}, {32824, 20547, 20745}, {32826, 20519, 20723},
    {32827, 20520, 20724}, {32828, 20523, 20727}, {32829, 20524, 20728}, {32830, 20522, 20726},
    {32831, 20521, 20725}, {32832, 20525, 20721}, {32833, 20526, 20722}, {32834, 20527, 20719},
    {32835, 20528, 20720}, {32838, 20516, 20716}, {32839, 20569, 20756}, {32840, 20570, 20757},
    {32841, 20571, 20758}, {32842, 20572, 20759}, {32843, 20517, 20717}, {32844, 20518, 20718},
    {32865, 20537, 20731}, {32866, 20555, 20751}, {32867, 20556, 20752}, {32868, 20557, 20753},
    {32869, 20558, 20754}, {32870, 20552, 20748}, {32871, 20553, 20749}, {32872, 20559, 0},
    {32873, 20568, 20755}, {32875, 20565, 0},     {32876, 20566, 0},     {32880, 20575, 0},
    {32881, 20576, 0},     {32883, 20573, 0},     {32884, 20574, 0},     {32887, 20577, 0},
    {32888, 20578, 0},     {32894, 20579, 0},     {32896, 20580, 0},     {32897, 20581, 0},
    {32902, 22337, 0},     {32903, 22338, 0},     {32940, 20582, 0},     {32941, 20583, 0},
    {57345, 20760, 0},     {57600, 20500, 20700}, {57601, 20501, 20701}, {57602, 20502, 0},
    {57603, 20503, 20702}, {57604, 20504, 0},     {57607, 0, 20711},     {57616, 20508, 0},
    {57617, 20508, 0},     {57618, 20508, 0},     {57619, 20508, 0},     {57634, 20511, 20708},
    {57635, 20510, 20707}, {57637, 20512, 20709}, {57639, 0, 20703},     {57641, 0, 20710},
    {57642, 0, 20704},     {57643, 20509, 20706}, {57644, 20584, 20761}, {57649, 20564, 0},
    {57650, 20562, 0},     {57651, 20563, 0},     {57664, 20567, 20712}, {57665, 20506, 0},
    {57696, 0, 20705},     {59392, 20560, 0},     {59393, 20561, 0},
};

} // namespace

namespace FrameTables
{
bool LoadString(int nId, CString& strOut)
{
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
    return false;
}

bool IsToolBarCommand(int nCommandId)
{
    if (nCommandId == 32901)
        return true;
    if (nCommandId >= 32839 && nCommandId <= 32842)
        return false;
    int nStatus = 0, nTip = 0;
    return FindPromptIds(nCommandId, nStatus, nTip) && nTip != 0;
}

const std::vector<MenuEntry>& MenuBar()
{
    static const std::vector<MenuEntry> s_bar = {
        {0, kPopup, L"&Datei"},
        {1, 57600, L"&Neu\tStrg+N"},
        {1, 57601, L"Ö&ffnen...\tStrg+O"},
        {1, 57602, L"S&chließen"},
        {1, 57603, L"&Speichern\tStrg+S"},
        {1, 32895, L"Speichern &unter..."},
        {1, 32888, L"Sp&eichern alles"},
        {1, 32887, L"S&chließen alles"},
        {1, 0, L""},
        {1, 32904, L"&Import..."},
        {1, 182, L"An &ZavWorks übergeben\tF7"},
        {1, 0, L""},
        {1, 57607, L"&Drucken..."},
        {1, 32793, L"Drucker&einrichtung..."},
        {1, 0, L""},
        {1, kRecentPopup, L"&Zuletzt geöffnete Dateien"},
        {1, 0, L""},
        {1, 57665, L"&Beenden"},
        {0, kPopup, L"&Bearbeiten"},
        {1, 57643, L"&Rückgängig"},
        {1, 57644, L"&Wiederherstellen"},
        {1, 0, L""},
        {1, 57635, L"&Ausschneiden"},
        {1, 57634, L"&Kopieren"},
        {1, 57637, L"E&infügen"},
        {1, 57641, L"&Löschen"},
        {1, 0, L""},
        {1, 57642, L"Zeile &editieren..."},
        {1, 57696, L"&Neues Bauteil..."},
        {1, 57639, L"&Kopfdaten..."},
        {1, 174, L"&Deaktivieren //TXT\tF10"},
        {1, 167, L"&Vorheriges Objekt\tF11"},
        {1, 166, L"&Nächstes Objekt\tF12"},
        {1, 168, L"&Zweite Ansicht\tF4"},
        {0, kPopup, L"&Ansicht"},
        {1, 59392, L"&Symbolleiste"},
        {1, 59393, L"S&tatusleiste"},
        {1, 0, L""},
        {1, 32902, L"Ansicht"},
        {1, 32903, L"Makro"},
        {1, 0, L""},
        {1, kPopup, L"&Zoom"},
        {2, 32776, L"&Bereich zoomen"},
        {2, 32777, L"Zoom &+"},
        {2, 32785, L"Zoom &-"},
        {2, 32838, L"&1:1"},
        {2, 32843, L"&Ausgangslage"},
        {2, 32844, L"Auswahl auf&heben"},
        {2, 33334, L"&Explodieren"},
        {1, kPopup, L"A&nsicht von"},
        {2, 32779, L"&Vorne"},
        {2, 32780, L"&Hinten"},
        {2, 32781, L"&Links"},
        {2, 32782, L"&Rechts"},
        {2, 32784, L"&Unten"},
        {2, 32783, L"&Oben"},
        {1, kPopup, L"&Modell"},
        {2, 32789, L"&Solid"},
        {2, 32790, L"&Draht"},
        {2, 32865, L"S&olid+Draht"},
        {2, 0, L""},
        {2, 32791, L"&Echte Nägel"},
        {2, 32792, L"S&ymbolische Nägel"},
        {1, kPopup, L"&Bildschirm"},
        {2, 32809, L"Menü &aus"},
        {2, 32810, L"&Dialog aus"},
        {2, 32811, L"Nur &Grafik"},
        {1, kPopup, L"&Drehen"},
        {2, 32826, L"Um X+"},
        {2, 32827, L"Um X-"},
        {2, 32831, L"Um Y+"},
        {2, 32830, L"Um Y-"},
        {2, 32828, L"Um Z+"},
        {2, 32829, L"Um Z-"},
        {2, 32901, L"Mit der &Maus drehen"},
        {1, kPopup, L"&Verschieben"},
        {2, 32834, L"Nach &links"},
        {2, 32835, L"Nach &rechts"},
        {2, 32832, L"Nach &oben"},
        {2, 32833, L"Nach &unten"},
        {2, 32907, L"Mit der &Maus verschieben"},
        {1, kPopup, L"&Elemente"},
        {2, 32815, L"OG"},
        {2, 32816, L"UG"},
        {2, 32817, L"LS"},
        {2, 32818, L"QS"},
        {2, 32824, L"EBT"},
        {2, 32819, L"BT4"},
        {2, 32820, L"BT6"},
        {2, 32870, L"SLI"},
        {2, 32871, L"SLA"},
        {2, 32823, L"NR"},
        {2, 32866, L"Sägung"},
        {2, 32867, L"Bohrung"},
        {2, 32868, L"Fräsung"},
        {2, 32869, L"Markierlinien"},
        {2, 32873, L"Textzeilen"},
        {2, 0, L""},
        {2, 32821, L"Alle PLI &ausblenden"},
        {2, 32822, L"Alle PLA a&usblenden"},
        {0, kPopup, L"E&xtras"},
        {1, 32872, L"&Einstellungen..."},
        {1, kPopup, L"&Sprache"},
        {2, 32875, L"Deutsch"},
        {2, 32876, L"Englisch"},
        {2, 32880, L"Französisch"},
        {2, 32881, L"Niederländisch"},
        {2, 32896, L"Spanisch"},
        {2, 32897, L"Italienisch"},
        {2, 32940, L"Finnisch"},
        {2, 32941, L"Russisch"},
        {2, 32945, L"Japanisch"},
        {2, 32949, L"Polnisch"},
        {1, 32894, L"Rechner"},
        {0, kPopup, L"&Fenster"},
        {1, 32883, L"Über&lappend"},
        {1, 32884, L"&Nebeneinander"},
        {1, 32885, L"&Symbole anordnen"},
        {1, 0, L""},
        {0, kPopup, L"&Hilfe"},
        {1, 163, L"&Handbuch\tF1"},
        {1, 0, L""},
        {1, 57664, L"&Info über ZavEditor..."},
    };
    return s_bar;
}

const std::vector<ToolBarLayout>& ToolBars()
{
    static const std::vector<ToolBarLayout> s_bars = {
        {59392,
         21115,
         {57600, 57601, 57603, 0, 57639, 57642, 57696, 57643, 57644, 57635, 57634, 57637, 57641, 0,
          57607, 0, 57664}},
        {147, 21046, {32776, 32777, 32785, 32838, 32843, 32844, 33334}},
        {149, 21109, {32779, 32780, 32781, 32782, 32784, 32783}},
        {150, 21112, {32809, 32810, 32811}},
        {161, 21113, {32789, 32790, 32865}},
        {155, 21110, {32826, 32827, 32831, 32830, 32828, 32829, 32901}},
        {157, 21111, {32834, 32835, 32832, 32833, 32907}},
        {151,
         21114,
         {32815, 32816, 32817, 32818, 32824, 32819, 32820, 32870, 32871, 32823, 32866, 32867, 32868,
          32869, 32873}},
    };
    return s_bars;
}

const std::vector<LanguageCommand>& LanguageCommands()
{
    static const std::vector<LanguageCommand> s_commands = {
        {32875, 0}, {32876, 1}, {32880, 2}, {32881, 3},  {32896, 4},
        {32897, 5}, {32940, 6}, {32941, 7}, {32945, 11}, {32949, 15},
    };
    return s_commands;
}
} // namespace FrameTables
