// ProgramText: the tables of the program's own texts per language and the
// translator that serves Qt's built-in texts from them.
#include "view/ProgramText.h"

#include "core/CUiLanguage.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

#include <memory>

namespace
{
// Looks texts up in fixed tables of source and translation pairs, one German and one English,
// which are turned into hashes on first use. The program's own code comes in through the Tr
// functions, which end in TrIn; Qt comes in through the translator class once InstallTranslator
// has run. Both paths choose the table with TableOf, but they treat a missing entry differently:
// TrIn hands the source text back, while the translator returns a null string so that Qt goes on
// looking.
struct Entry
{
    // Compared as a whole, case and "&" included: "&Delete" and "Delete" need an entry each.
    const char* pszSource; // the text as the code or Qt writes it
    const char* pszText;   // the text in the table's language
};

// German: the program's English texts and Qt's own texts.
const Entry kGerman[] = {
    // dialog and message box buttons (Qt's standard buttons as well)
    {"OK", "OK"},
    {"&OK", "&OK"},
    {"Cancel", "Abbrechen"},
    {"&Cancel", "&Abbrechen"},
    {"Apply", "Übernehmen"},
    {"&Apply", "Ü&bernehmen"},
    {"Close", "Schließen"},
    {"Save", "Speichern"},
    {"Save All", "Alle speichern"},
    {"Open", "Öffnen"},
    {"&Yes", "&Ja"},
    {"Yes to &All", "Ja, &alle"},
    {"&No", "&Nein"},
    {"N&o to All", "N&ein, keine"},
    {"Abort", "Abbrechen"},
    {"Retry", "Wiederholen"},
    {"Ignore", "Ignorieren"},
    {"Discard", "Verwerfen"},
    {"Help", "Hilfe"},
    {"Reset", "Zurücksetzen"},
    {"Restore Defaults", "Standardwerte wiederherstellen"},
    {"Show Details...", "Details einblenden..."},
    {"Hide Details...", "Details ausblenden..."},
    // key names of the menus' shortcut column
    {"Ctrl", "Strg"},
    {"Shift", "Umschalt"},
    {"Del", "Entf"},
    {"Ins", "Einfg"},
    {"Home", "Pos1"},
    {"End", "Ende"},
    {"PgUp", "Bild auf"},
    {"PgDown", "Bild ab"},
    {"Backspace", "Rücktaste"},
    {"Return", "Eingabe"},
    {"Space", "Leertaste"},
    {"Left", "Links"},
    {"Right", "Rechts"},
    {"Up", "Hoch"},
    {"Down", "Runter"},
    {"Print", "Druck"},
    // the file and folder dialogs
    {"Look in:", "Suchen in:"},
    {"Back", "Zurück"},
    {"Forward", "Vor"},
    {"Parent Directory", "Übergeordnetes Verzeichnis"},
    {"Create New Folder", "Neuen Ordner erstellen"},
    {"List View", "Liste"},
    {"Detail View", "Details"},
    {"Sidebar", "Seitenleiste"},
    {"Files of type:", "Dateien des Typs:"},
    {"Directory:", "Verzeichnis:"},
    {"File &name:", "Datei&name:"},
    {"&Choose", "&Auswählen"},
    {"&Open", "Ö&ffnen"},
    {"&Save", "S&peichern"},
    {"&Rename", "&Umbenennen"},
    {"&Delete", "&Löschen"},
    {"Show &hidden files", "&Versteckte Dateien anzeigen"},
    {"&New Folder", "&Neuer Ordner"},
    {"New Folder", "Neuer Ordner"},
    {"Find Directory", "Verzeichnis wählen"},
    {"Save As", "Speichern unter"},
    {"Directories", "Verzeichnisse"},
    {"Recent Places", "Zuletzt besucht"},
    {"Name", "Name"},
    {"Size", "Größe"},
    {"Type", "Typ"},
    {"Date Modified", "Änderungsdatum"},
    {"My Computer", "Mein Computer"},
    {"Computer", "Computer"},
    {"File Folder", "Dateiordner"},
    {"Folder", "Ordner"},
    {"File", "Datei"},
    {"Drive", "Laufwerk"},
    {"Unknown", "Unbekannt"},
    {"All Files (*)", "Alle Dateien (*)"},
    // the edit fields' context menus
    {"&Undo", "&Rückgängig"},
    {"&Redo", "Wieder&herstellen"},
    {"Cu&t", "&Ausschneiden"},
    {"&Copy", "&Kopieren"},
    {"&Paste", "Einf&ügen"},
    {"Delete", "Löschen"},
    {"Select All", "Alles auswählen"},
    // the program's own texts
    {"Parameters", "Einstellungen"},
    {"Password dialog", "Passwort"},
    {"ZavWorks EXE Name:", "ZavWorks-Programmname:"},
    {"ZavWorks Window Name:", "ZavWorks-Fenstername:"},
    {"Macros:", "Makros:"},
    {"Macro", "Makro"},
    {"Imperial", "Zoll"},
    {"Orthogonal projection", "Parallelprojektion"},
    {"Perspective projection", "Zentralprojektion"},
    {"Red:", "Rot:"},
    {"Green:", "Grün:"},
    {"Blue:", "Blau:"},
    {"Error-#:", "Fehler-Nr.:"},
    {"Description:", "Beschreibung:"},
    {"Source:", "Quelle:"},
    {"Rotate with mouse", "Mit der Maus drehen"},
    {"Rotate Mouse", "Drehen mit Maus"},
    {"Translate with mouse", "Mit der Maus verschieben"},
    {"Translate Mouse", "Verschieben mit Maus"},
    {"Explode", "Explosionsansicht"},
    {"Zoom by Mouse-release", "Zoomen beim Loslassen der Maus"},
    {"The calculator program is missing: %1", "Das Rechnerprogramm fehlt: %1"},
    {"No calculator program is set: fill in \"%1\" in the settings.",
     "Kein Rechnerprogramm eingestellt: Tragen Sie es in den Einstellungen unter „%1“ ein."},
    {"The manual is missing: %1", "Das Handbuch fehlt: %1"},
    {"No manual is set: fill in \"%1\" in the settings.",
     "Kein Handbuch eingestellt: Tragen Sie es in den Einstellungen unter „%1“ ein."},
    {"No program shows the manual: %1", "Kein Programm zeigt das Handbuch: %1"},
    {"No program shows the manual: fill in \"%1\" in the settings.",
     "Kein Programm zeigt das Handbuch: Tragen Sie es in den Einstellungen unter „%1“ ein."},
    {"Waiting for ZavWorks to answer...", "Warte auf die Antwort von ZavWorks..."},
    {"ZavWorks did not answer: %1", "ZavWorks hat nicht geantwortet: %1"},
    {"Macro %1 is running. Esc or Cancel stops it.",
     "Makro %1 läuft. Esc oder Abbrechen hält es an."},
    {"Macro %1 was stopped.", "Makro %1 wurde angehalten."},
};

// English: the program's German texts (the template texts of the dialogs
// and the command prompts of the string table) and nothing of Qt's, which
// is English already.
const Entry kEnglish[] = {
    // command prompts and tooltips
    {"Löschen", "Delete"},
    {"Aktuelle Zeile editieren.", "Edit the current line."},
    {"Editieren", "Edit"},
    {"Macht die letzte Aktion rückgängig.", "Undo the last action."},
    {"Rückgängig", "Undo"},
    {"Wiederholt die vorher rückgängig gemachte Aktion.", "Redo the previously undone action."},
    {"Wiederherstellen", "Redo"},
    {"Ordnet die Symbole im unteren Bereich des Fensters an.",
     "Arrange icons at the bottom of the window."},
    {"Symbole anordnen", "Arrange Icons"},
    {"Ordnet die Fenster überlappend an.", "Arrange windows so they overlap."},
    {"Überlappende Fenster", "Cascade Windows"},
    {"Ordnet die Fenster nebeneinander an.", "Arrange windows as non-overlapping tiles."},
    {"Fenster nebeneinander", "Tile Windows"},
    {"Verläßt die Anwendung; fragt, ob Dokumente gespeichert werden sollen.",
     "Quit the application; prompts to save documents."},
    {"Beenden", "Exit"},
    {"Neues Bauteil einfügen", "Insert a new part"},
    {"Neues Element", "New Part"},
    {"Blendet die Symbolleiste ein oder aus.", "Show or hide the toolbar."},
    {"Symbolleiste ein-/ausschalten", "Toggle Toolbar"},
    {"Blendet die Statusleiste ein oder aus.", "Show or hide the status bar."},
    {"Statusleiste ein-/ausschalten", "Toggle Status Bar"},
    {"Zeigt Programminformationen, Versionsnummer und Copyright an.",
     "Display program information, version number and copyright."},
    // template texts of the settings pages
    {"ZavEditor Verzeichnisse", "ZavEditor folders"},
    {"Mehrere Dateien zugleich öffnen", "Open several files at once"},
    {"Sonstiges", "Other"},
    {"Ansicht speichern", "Remember the view"},
    {"MP mit Winkeln", "MP with angles"},
    {"Polygon-Bearbeitung mit ToolIndex", "Polygon machining with tool index"},
    {"PP Tiefe anpassen", "Adjust PP depth"},
    {"Passwort:", "Password:"},
    {"Geben Sie eine ganze Zahl ein.", "Enter a whole number."},
    {"Geben Sie eine ganze Zahl zwischen %1 und %2 ein.", "Enter a whole number from %1 to %2."},
    {"Geben Sie eine Zahl ein.", "Enter a number."},
    {"Geben Sie eine Zahl zwischen %1 und %2 ein.", "Enter a number from %1 to %2."},
};

using Table = QHash<QString, QString>;

// N is deduced from the array, so entries can be added without a count to maintain. The bytes are
// decoded as UTF-8, and a text looked up later must be decoded the same way, or keys with umlauts
// would not match.
template <size_t N>
Table MakeTable(const Entry (&entries)[N])
{
    Table table;
    // Inserting a key that is already there replaces its value, so of two entries with the same
    // source text the later one wins.
    for (const Entry& e : entries)
        table.insert(QString::fromUtf8(e.pszSource), QString::fromUtf8(e.pszText));
    return table;
}

// Returns a pointer that is never null and stays valid until the program ends, since the tables
// are function-local statics. The first call builds both, whichever language it asks for; later
// calls only choose.
const Table* TableOf(int nLanguage)
{
    static const Table s_german = MakeTable(kGerman);
    static const Table s_english = MakeTable(kEnglish);
    // Languages without a table of their own speak English, as their
    // language files fall back to English.
    return nLanguage == 0 ? &s_german : &s_english;
}

// Qt's built-in texts from the table of the current language.
class CProgramTranslator : public QTranslator
{
public:
    // Qt calls this for the texts it shows. The context is ignored, so a source text has the same
    // translation in every dialog, and n is ignored too, so there are no separate plural forms. In
    // German "Cancel" gives "Abbrechen" wherever Qt asks for it.
    QString translate(const char* pszContext, const char* pszSource, const char* pszDisambiguation,
                      int n) const override
    {
        (void)pszContext;
        (void)pszDisambiguation;
        (void)n;
        if (!pszSource)
            return QString();
        // The language is read at each call, not kept in the translator, so the same object serves
        // every language.
        const Table* pTable = TableOf(CUiLanguage::Get());
        const auto it = pTable->constFind(QString::fromUtf8(pszSource));
        // The null string tells Qt that this translator has no entry; it then tries the other
        // installed translators and at last uses the source text. Returning the source text here
        // would end that search early.
        return it == pTable->constEnd() ? QString() : it.value();
    }
    // The base class reports empty while no translation file is loaded, and none is loaded here.
    // Qt sends no LanguageChange event when it installs an empty translator, so without this
    // override open widgets would keep their old texts.
    bool isEmpty() const override { return false; }
};
} // namespace

namespace ProgramText
{
// The fallback to the source text is what lets each table hold only the texts foreign to its
// language. "Löschen" gives "Delete" for language 1, but for language 0 it is no key of the German
// table and comes back unchanged. Language 2 uses the English table and gives "Delete" as well.
QString TrIn(int nLanguage, const QString& source)
{
    const Table* pTable = TableOf(nLanguage);
    const auto it = pTable->constFind(source);
    return it == pTable->constEnd() ? source : it.value();
}

// Asks for the current language at each call, so a text fetched before a language change stays in
// the old language until it is fetched again.
QString Tr(const QString& source) { return TrIn(CUiLanguage::Get(), source); }

// The explicit conversion selects the QString overload; passing pszSource on as it is would call
// this function again without end. Source texts must be UTF-8, as the table keys are.
QString Tr(const char* pszSource) { return Tr(QString::fromUtf8(pszSource)); }

// Goes through a wide string because that is the form CString is built from here; a text without
// an entry arrives as its source text.
CString TrC(const char* pszSource) { return CString(Tr(pszSource).toStdWString()); }

// Needs the application object to exist and is to be called again after each change of language.
// The repeat call is for the event it triggers, since the translator itself follows the language
// without it.
void InstallTranslator()
{
    // Owned here, because installing a translator does not hand its ownership to Qt; it has to
    // live as long as it is installed.
    static std::unique_ptr<CProgramTranslator> s_pTranslator;
    // Without an application there is nothing to install into. Returning before the translator is
    // created leaves a later call free to do the whole work.
    if (!QCoreApplication::instance())
        return;
    // Qt's list would otherwise hold the same translator twice, as installing adds it without
    // looking for an earlier entry.
    if (s_pTranslator)
        QCoreApplication::removeTranslator(s_pTranslator.get());
    else
        s_pTranslator = std::make_unique<CProgramTranslator>();
    // Installing sends LanguageChange to every widget: Qt's own texts
    // follow the language.
    QCoreApplication::installTranslator(s_pTranslator.get());
}
} // namespace ProgramText
