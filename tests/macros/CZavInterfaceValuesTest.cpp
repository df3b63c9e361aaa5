// The automation object "theApp" in a real element window: the property
// values and texts of the actual object, the temporary store, the element
// size, the deletion of the actual object, the file and profile entries,
// the language, the imperial setting and the copy, all run from scripts.
#include "AutomationFixture.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "platform/PrivateProfile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// A bottom plate, a BT4 beam with a drilling, and an outer board.
constexpr const char* kElement = "VERSION 3.2;\r\n"
                                 "ELM     3000,2800,160,1;\r\n"
                                 "UG       3000,60,160,0,0,2,Schwelle;\r\n"
                                 "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,"
                                 "7,Sturz,2200;\r\n"
                                 "BOY      100,0,80,20,120;\r\n"
                                 "PLA1     3000,2800,15,0,0,5,OSB;\r\n";

// Binary mode keeps "\r\n" as it stands, so tests can compare line ends exactly. A file that can't
// be opened reads as an empty string, so a missing file shows up as a failed comparison.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Maps drive C: to a folder below the test root, so scripts can use Windows-shaped paths while the
// checks look at the same files through m_drives.
class ZavInterfaceValuesTest : public AutomationFixture
{
protected:
    // The base set-up comes first because m_drives is built from m_root. The folders and
    // ZAV_DRIVE_ROOT are in place before the element window opens.
    void SetUp() override
    {
        ElementWindowFixture::SetUp();
        m_drives = m_root / "drives";
        fs::create_directories(m_drives / "c" / "macros" / "sub");
        setenv("ZAV_DRIVE_ROOT", m_drives.c_str(), 1);
        Open(kElement, "values.zav", 4);
        // The running macro lies in SUB while the host names its parent as the macro folder. The
        // two must differ, or the profile test could not tell a file beside the macro from one in
        // the macro folder.
        m_pApp->SetMacroPath(L"C:\\MACROS\\SUB\\TEST.WMK");
        m_pHost->m_strMacroPath = L"C:\\MACROS\\\\";
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so the drive root is taken back here and
        // does not reach tests that run later.
        unsetenv("ZAV_DRIVE_ROOT");
        AutomationFixture::TearDown();
    }
    // Gives the first object of the type in list order, or nullptr if there is none; the deletion
    // test relies on the nullptr. The pointer is borrowed from the element and must not be used
    // once that object is deleted.
    C3DObject* First(int nTyp)
    {
        for (C3DObject* p : Objects())
        {
            if (p->GetTyp() == nTyp)
                return p;
        }
        return nullptr;
    }
    // An absent object gives "(none)", so the comparison fails with a readable text and no null
    // pointer is followed.
    std::string LineOf(int nTyp)
    {
        C3DObject* p = First(nTyp);
        return p ? p->GetText().ToUtf8() : "(none)";
    }
    // Makes a script string literal of the path. Nothing is escaped, so the path itself must not
    // contain a double quote.
    std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }
    std::wstring W(const std::string& s) { return CString::FromUtf8(s).Str(); }
    fs::path m_drives;
};
} // namespace

TEST_F(ZavInterfaceValuesTest, ParamsReadAndChangeTheActualObject)
{
    ASSERT_EQ(Eval(L"theApp.FINDFIRSTTYPE(" + std::to_wstring(ZavTyp::kBT4) + L")"), "True");
    // Index 1 is the first number of the record, 1260 for the BT4 line. Index 0 lies before the
    // fields: for the UG line it gives 3, while the line itself starts with 3000.
    EXPECT_EQ(Eval(L"GETPARAM(0)"), "7");
    EXPECT_EQ(Eval(L"GETPARAM(1)"), "1260");
    ASSERT_EQ(Eval(L"FINDFIRST"), "True");
    EXPECT_EQ(Eval(L"GETPARAM(0)"), "3");
    // Counting from 1, the UG line holds 3000, 60, 160, 0, 0, 2 and then Schwelle, so the text is
    // field 7. Asking for the number in field 1 as a text gives an empty string.
    EXPECT_EQ(Eval(L"GETPARAMTEXT(7)"), "Schwelle");
    EXPECT_EQ(Eval(L"GETPARAMTEXT(1)"), "");
    // Checked before the first SETPARAM, so the flag found set further down can only come from the
    // change and not from the reads.
    EXPECT_FALSE(m_w->doc.IsModified());

    EXPECT_EQ(Eval(L"SETPARAM(1, 2500)"), "True");
    // The object writes one field more than the element text gave it, hence the ",0" after
    // Schwelle; only the 2500 comes from the script.
    EXPECT_EQ(LineOf(ZavTyp::kUG), "UG       2500,60,160,0,0,2,Schwelle,0;");
    EXPECT_TRUE(m_w->doc.IsModified());
    // The object refuses an index it does not have: false, no text.
    EXPECT_EQ(Eval(L"SETPARAM(99, 1)"), "False");
    EXPECT_EQ(Eval(L"GETLASTERROR"), "");
    EXPECT_EQ(LineOf(ZavTyp::kUG), "UG       2500,60,160,0,0,2,Schwelle,0;");
}

// Fault mended: SETPARAM left the form as it was: no busy flag, no Z
// adjustment after the change, a cut or copied object still pending and the
// navigator on its old element.
TEST_F(ZavInterfaceValuesTest, SetParamHasTheFormAdjustAfterTheChange)
{
    ASSERT_EQ(Eval(L"FINDFIRSTTYPE(" + std::to_wstring(ZavTyp::kPLA1) + L")"), "True");
    C3DObject* pBoard = First(ZavTyp::kPLA1);
    // Read before SETPARAM, because the form's entry is compared with the layer the board had
    // before it grew thicker.
    const int nLayer = pBoard->GetLayerIndex(File()->GetSide());
    EXPECT_EQ(Eval(L"SETPARAM(3, 30)"), "True");
    // The thickness goes from 15 to 30, and the field after the name comes out as -15, the same
    // difference with the opposite sign.
    EXPECT_EQ(LineOf(ZavTyp::kPLA1), "PLA1     3000,2800,30,0,0,5,OSB,-15;");
    // The form must have noted exactly one busy call, with 0. One edit entry follows, which names
    // the board and its earlier layer.
    EXPECT_EQ(m_w->form.m_busy, std::vector<int>{0});
    ASSERT_EQ(m_w->form.m_macroEdits.size(), 1u);
    EXPECT_EQ(m_w->form.m_macroEdits[0].first, pBoard);
    EXPECT_EQ(m_w->form.m_macroEdits[0].second, nLayer);
    EXPECT_TRUE(m_w->doc.IsModified());
    // A changed text is no edit of the form's.
    EXPECT_EQ(Eval(L"SETPARAMTEXT(7, \"Neu\")"), "True");
    EXPECT_EQ(m_w->form.m_macroEdits.size(), 1u);
}

// Fault mended: SETPARAMTEXT changed the record without marking the
// document modified, so closing lost it without the question to save.
TEST_F(ZavInterfaceValuesTest, SetParamTextMarksTheDocumentModified)
{
    ASSERT_EQ(Eval(L"FINDFIRST"), "True");
    EXPECT_EQ(Eval(L"SETPARAMTEXT(7, \"Neu\")"), "True");
    EXPECT_EQ(LineOf(ZavTyp::kUG), "UG       3000,60,160,0,0,2,Neu,0;");
    EXPECT_TRUE(m_w->doc.IsModified());
    // Field 3 of the UG line is the number 160, so a text for it is refused.
    EXPECT_EQ(Eval(L"SETPARAMTEXT(3, \"x\")"), "False");
}

TEST_F(ZavInterfaceValuesTest, TemporaryNumbersAndTextsGrowInThousandsUpToABound)
{
    // The steps share one store and depend on their order. It starts with 1000 numbers: index 999
    // reads 0 and index 1000 is out of range. Setting 1500 grows it to 2000, which is why 1999 can
    // be read afterwards and 2000 can't. A read past the end never grows the store.
    const struct
    {
        const wchar_t* pszCall;
        const char* pszResult;
        const char* pszError;
    } steps[] = {
        {L"GETTEMPPARAM(999)", "0", ""},
        {L"GETTEMPPARAM(1000)", "0", "Index out of range."},
        {L"SETTEMPPARAM(-1, 5)", "False", "Index out of range."},
        {L"GETTEMPPARAM(-1)", "0", "Index out of range."},
        {L"SETTEMPPARAM(1500, 2.5)", "True", ""},
        {L"GETTEMPPARAM(1500)", "2.5", ""},
        {L"GETTEMPPARAM(1999)", "0", ""},
        {L"GETTEMPPARAM(2000)", "0", "Index out of range."},
        {L"SETTEMPPARAMTEXT(10003, \"t\")", "True", ""},
        {L"GETTEMPPARAMTEXT(10003)", "t", ""},
        {L"GETTEMPPARAMTEXT(11000)", "", "Index out of range."},
        {L"SETTEMPPARAMTEXT(-1, \"t\")", "False", "Index out of range."},
        // Fault mended: a huge index made the list take all memory.
        {L"SETTEMPPARAM(2000000000, 1)", "False", "Couldn't allocate memory."},
        {L"SETTEMPPARAMTEXT(2000000000, \"t\")", "False", "Couldn't allocate memory."},
    };
    for (const auto& s : steps)
    {
        EXPECT_EQ(Eval(s.pszCall), s.pszResult) << CString(s.pszCall).ToUtf8();
        // Read after every step, so the empty texts also show that a success clears the error left
        // by the step before it.
        EXPECT_EQ(Eval(L"GETLASTERROR"), s.pszError) << CString(s.pszCall).ToUtf8();
    }
    // Growth ends at the next full thousand: index 1500 gives 2000 numbers, and index 10003 gives
    // 11000 texts. The refused calls with 2000000000 must have left both counts as they were.
    EXPECT_EQ(m_pApp->GetTempCount(), 2000u);
    EXPECT_EQ(m_pApp->GetTempTextCount(), 11000u);
}

TEST_F(ZavInterfaceValuesTest, ElementSizeInWholeMillimetres)
{
    EXPECT_EQ(Eval(L"GETELEMENTLENGTH & \",\" & GETELEMENTWIDTH & \",\" & GETELEMENTHEIGHT"),
              "3000,2800,160");
    // Fractions are cut off, not rounded: 3200.9 becomes 3200 and 2600.7 becomes 2600. A height of
    // 0.5 is refused although it is above zero, as it would be cut to 0, and the 160 stays.
    EXPECT_EQ(Eval(L"SETELEMENTLENGTH(3200.9)"), "True");
    EXPECT_EQ(Eval(L"SETELEMENTWIDTH(2600.7)"), "True");
    EXPECT_EQ(Eval(L"SETELEMENTWIDTH(-10.9)"), "False");
    EXPECT_EQ(Eval(L"SETELEMENTHEIGHT(0.5)"), "False");
    EXPECT_EQ(Eval(L"GETELEMENTLENGTH & \",\" & GETELEMENTWIDTH & \",\" & GETELEMENTHEIGHT"),
              "3200,2600,160");
    EXPECT_TRUE(m_w->doc.IsModified());
    // Encodes the element as text, to show that the new size reaches the output and not just the
    // getters.
    std::vector<CString> lines;
    File()->GetOutputLines(lines, true);
    const std::string bytes = CZavFile::EncodeLines(lines, File()->m_bUnicode);
    EXPECT_NE(bytes.find("3200,2600,160"), std::string::npos) << bytes;
}

TEST_F(ZavInterfaceValuesTest, DeleteActualRemovesTheObjectWithItsOperations)
{
    const int nBefore = static_cast<int>(Objects().size());
    ASSERT_EQ(Eval(L"FINDFIRSTTYPE(" + std::to_wstring(ZavTyp::kBT4) + L")"), "True");
    EXPECT_EQ(Eval(L"DELETEACTUAL"), "True");
    // Two objects go: the beam and the BOY drilling that follows it in the element.
    EXPECT_EQ(static_cast<int>(Objects().size()), nBefore - 2);
    EXPECT_EQ(First(ZavTyp::kBOY), nullptr);
    // The actual object must be forgotten with the deletion, or the next call would work on an
    // object that is gone. The second DELETEACTUAL therefore reports that there is no actual part.
    EXPECT_EQ(m_pApp->GetActual(), nullptr);
    EXPECT_TRUE(m_w->doc.IsModified());
    EXPECT_EQ(Eval(L"DELETEACTUAL"), "False");
    EXPECT_EQ(Eval(L"GETLASTERROR"), "Can't delete part: no actual part.");
    // The walk goes on after the deleted beam.
    EXPECT_EQ(Eval(L"FINDNEXT"), "True");
    EXPECT_EQ(m_pApp->GetActual(), First(ZavTyp::kPLA1));
}

TEST_F(ZavInterfaceValuesTest, FileAppendAndDeleteNeverWriteThroughALink)
{
    const fs::path file = m_root / "log.txt";
    const std::wstring q = W(Quoted(file));
    EXPECT_EQ(Eval(L"FILEAPPEND(" + q + L", \"ab\")"), "True");
    // The second call continues the first one's text. The line end comes from the script's vbCrLf;
    // FILEAPPEND adds none of its own, so the file holds "abc\r\n".
    EXPECT_EQ(Eval(L"FILEAPPEND(" + q + L", \"c\" & vbCrLf)"), "True");
    EXPECT_EQ(ReadAll(file), "abc\r\n");
    // A planted link, a folder and a missing folder are refused.
    const fs::path target = m_root / "target.txt";
    // The temporary stream closes at the end of this statement, so "keep" is on disk before the
    // link to it is used.
    std::ofstream(target) << "keep";
    fs::create_symlink(target, m_root / "link.txt");
    const fs::path refused[] = {m_root / "link.txt", m_root, m_root / "none" / "x.txt"};
    for (const fs::path& path : refused)
    {
        EXPECT_EQ(Eval(L"FILEAPPEND(" + W(Quoted(path)) + L", \"x\")"), "False") << path;
        EXPECT_EQ(Eval(L"GETLASTERROR"), "Can't open file.") << path;
    }
    EXPECT_EQ(ReadAll(target), "keep");
    // Windows-shaped names reach the drive folders.
    EXPECT_EQ(Eval(L"FILEAPPEND(\"C:\\MACROS\\OUT.TXT\", \"w\")"), "True");
    // The existing folder "macros" is found although the script writes it in capitals, while the
    // new file keeps the spelling OUT.TXT.
    EXPECT_EQ(ReadAll(m_drives / "c" / "macros" / "OUT.TXT"), "w");

    EXPECT_EQ(Eval(L"FILEDELETE(" + q + L")"), "True");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(Eval(L"GETLASTERROR"), "");
    // The file is already gone, so the second delete must fail and leave some error text. A folder
    // is refused as well and stays in place.
    EXPECT_EQ(Eval(L"FILEDELETE(" + q + L")"), "False");
    EXPECT_NE(Eval(L"GETLASTERROR"), "");
    EXPECT_EQ(Eval(L"FILEDELETE(" + W(Quoted(m_root)) + L")"), "False");
    EXPECT_TRUE(fs::exists(m_root));
}

TEST_F(ZavInterfaceValuesTest, ProfilesResolveBesideTheMacroElseInTheMacroFolder)
{
    // Two files of the same name hold different values for K, so the answer tells which folder was
    // searched first.
    std::ofstream(m_drives / "c" / "macros" / "sub" / "beside.ini") << "[Language]\nK=beside\n";
    std::ofstream(m_drives / "c" / "macros" / "beside.ini") << "[Language]\nK=folder\n";
    std::ofstream(m_drives / "c" / "macros" / "folder.ini") << "[Language]\nK=folder\n[S]\nA=1\n";
    std::ofstream(m_root / "other.ini") << "[S]\nA=other\n";
    // A bare name is looked up beside the macro, then in the macro folder, and whatever the case
    // of its letters. A missing key or file gives the default "d". A full path is taken as it is.
    // GETLANGUAGESTRING names no section and reads [Language].
    const struct
    {
        std::wstring call;
        const char* pszResult;
    } cases[] = {
        {L"GETLANGUAGESTRING(\"K\", \"d\", \"BESIDE.INI\")", "beside"},
        {L"GETLANGUAGESTRING(\"K\", \"d\", \"FOLDER.INI\")", "folder"},
        {L"GETLANGUAGESTRING(\"X\", \"d\", \"FOLDER.INI\")", "d"},
        {L"GETLANGUAGESTRING(\"K\", \"d\", \"MISSING.INI\")", "d"},
        {L"GETPRIVATEPROFILESTRING(\"S\", \"A\", \"d\", \"folder.ini\")", "1"},
        {L"GETPRIVATEPROFILESTRING(\"S\", \"A\", \"d\", " + W(Quoted(m_root / "other.ini")) + L")",
         "other"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(c.call), c.pszResult) << CString(c.call.c_str()).ToUtf8();

    // A new file goes to the macro folder; a successful write leaves the
    // last error text alone.
    ASSERT_EQ(Eval(L"DELETEACTUAL"), "False");
    EXPECT_EQ(Eval(L"WRITEPRIVATEPROFILESTRING(\"S\", \"B\", \"2\", \"NEW.INI\")"), "True");
    EXPECT_EQ(Eval(L"GETLASTERROR"), "Can't delete part: no actual part.");
    EXPECT_NE(ReadAll(m_drives / "c" / "macros" / "NEW.INI").find("B=2"), std::string::npos);
    // A folder of that name cannot be written as a file.
    fs::create_directories(m_root / "folder.ini");
    EXPECT_EQ(Eval(L"WRITEPRIVATEPROFILESTRING(\"S\", \"B\", \"2\", " +
                   W(Quoted(m_root / "folder.ini")) + L")"),
              "False");
    EXPECT_NE(Eval(L"GETLASTERROR"), "");
}

// Mended: WRITEPRIVATEPROFILESTRING wrote through a link that another
// user planted under the INI's name, into the file the link named, and a
// value with a line end wrote a section of its own.
TEST_F(ZavInterfaceValuesTest, ProfileWritesFollowTheElementSavesRules)
{
    const fs::path victim = m_root / "victim.ini";
    std::ofstream(victim) << "[Setup]\nKey=secret\n";
    fs::create_symlink(victim, m_root / "planted.ini");
    // lchown changes the owner of the link itself, not of the file it names. An ordinary user
    // normally may not do this; the block is then passed over and the line-end check below still
    // runs.
    if (lchown((m_root / "planted.ini").c_str(), 65534, 65534) == 0)
    {
        EXPECT_EQ(Eval(L"WRITEPRIVATEPROFILESTRING(\"S\", \"B\", \"2\", " +
                       W(Quoted(m_root / "planted.ini")) + L")"),
                  "False");
        EXPECT_EQ(Eval(L"GETLASTERROR"), CString::FromUtf8(std::strerror(EACCES)).ToUtf8());
        EXPECT_EQ(ReadAll(victim), "[Setup]\nKey=secret\n");
    }
    const fs::path own = m_root / "own.ini";
    std::ofstream(own) << "[S]\nA=1\n";
    // The value would put "[Setup]" on a line of its own. The whole write is refused with the
    // EINVAL text, and the old value 1 stays; nothing is written in part.
    EXPECT_EQ(Eval(L"WRITEPRIVATEPROFILESTRING(\"S\", \"A\", \"2\" & vbCrLf & \"[Setup]\", " +
                   W(Quoted(own)) + L")"),
              "False");
    EXPECT_EQ(Eval(L"GETLASTERROR"), CString::FromUtf8(std::strerror(EINVAL)).ToUtf8());
    EXPECT_EQ(ReadAll(own), "[S]\nA=1\n");
}

TEST_F(ZavInterfaceValuesTest, LanguageImperialCopyAndFileName)
{
    // Leaves a known error text behind, which must still be there after all the language queries.
    ASSERT_EQ(Eval(L"DELETEACTUAL"), "False");
    // Covers both ends of the range: 21 still has a code of its own, while 22 and -1 fall back to
    // "deu", the code of language 0.
    const struct
    {
        int nLanguage;
        const char* pszCode;
    } languages[] = {{0, "deu"}, {2, "fra"}, {21, "hun"}, {22, "deu"}, {-1, "deu"}};
    for (const auto& l : languages)
    {
        m_pHost->m_nLanguage = l.nLanguage;
        EXPECT_EQ(Eval(L"GETACTUALLANGUAGE"), l.pszCode) << l.nLanguage;
    }
    EXPECT_EQ(Eval(L"GETLASTERROR"), "Can't delete part: no actual part.");

    const CString strIni = CTools::GetEditorIniPath();
    // A null value removes the key, so IMPERIAL is first asked without a setting. It answers False
    // and also writes "0" into the file; the default "missing" would show up if it had not.
    WritePrivateProfileString(L"MACRO", L"IMPERIAL", nullptr, strIni);
    EXPECT_EQ(Eval(L"IMPERIAL"), "False");
    wchar_t buf[16] = {};
    GetPrivateProfileString(L"MACRO", L"IMPERIAL", L"missing", buf, 16, strIni);
    EXPECT_EQ(CString(buf), CString(L"0"));
    WritePrivateProfileString(L"MACRO", L"IMPERIAL", L"1", strIni);
    EXPECT_EQ(Eval(L"IMPERIAL"), "True");
    // Takes the key out again, so the INI does not keep the imperial setting for whatever reads it
    // next.
    WritePrivateProfileString(L"MACRO", L"IMPERIAL", nullptr, strIni);

    EXPECT_EQ(Eval(L"GETFILENAME"), "values");
    // MAKECOPY works on the selected objects, so the refusal needs an empty selection first.
    File()->DeselectAll();
    EXPECT_EQ(Eval(L"MAKECOPY"), "False");
    EXPECT_EQ(Eval(L"GETLASTERROR"), "Nothing selected.");
    Objects()[1]->SetSelectState(1);
    EXPECT_EQ(Eval(L"MAKECOPY"), "True");
    EXPECT_EQ(Eval(L"GETLASTERROR"), "");
    // The copy's search moved the walk past the selected object.
    EXPECT_EQ(Eval(L"FINDNEXT"), "True");
    EXPECT_EQ(m_pApp->GetActual(), Objects()[2]);
    // Without a host MAKECOPY must report that no window is open. The host put back afterwards is
    // a fresh one and no longer has the macro path from SetUp.
    m_pHost.reset();
    EXPECT_EQ(Eval(L"MAKECOPY"), "False");
    EXPECT_EQ(Eval(L"GETLASTERROR"), "Can't do this. No windows open.");
    m_pHost = std::make_unique<CSpyHost>();
}

// One table per family: without a window, without an element, without an
// actual object.
TEST_F(ZavInterfaceValuesTest, FailureTextsPerFamily)
{
    // A null text marks a call that needs no actual object; the loop leaves it out in the third
    // setup.
    const struct
    {
        const wchar_t* pszCall;
        const char* pszResult;
        const char* pszNoWindow;
        const char* pszNoDocument;
        const char* pszNoActual;
    } cases[] = {
        {L"GETPARAM(1)", "0", "Can't get param: no parent window.",
         "Can't get param: no open document.", "No part found."},
        {L"GETPARAMTEXT(7)", "", "Can't get param: no parent window.",
         "Can't get param: no open document.", "No part found."},
        {L"SETPARAM(1, 5)", "False", "Can't set param: no parent window.",
         "Can't set param: no open document.", "No part found."},
        {L"SETPARAMTEXT(7, \"x\")", "False", "Can't set param: no parent window.",
         "Can't set param: no open document.", "No part found."},
        {L"GETELEMENTLENGTH", "0", "Can't get param: no parent window.",
         "Can't get param: no open document.", nullptr},
        {L"SETELEMENTHEIGHT(200)", "False", "Can't set param: no parent window.",
         "Can't set param: no open document.", nullptr},
        {L"DELETEACTUAL", "False", "Can't delete part: no parent window.",
         "Can't delete part: no open document.", "Can't delete part: no actual part."},
        {L"MAKECOPY", "False", "Can't add part: no parent window.",
         "Can't add part: no open document.", nullptr},
        {L"GETFILENAME", "", "Can't add part: no open document.",
         "Can't add part: no open document.", nullptr},
    };
    // The setups build on each other: 0 has nothing, 1 has a window, 2 has a window and the
    // document. In setup 2 there is still no actual object, because this new interface has not
    // searched for one.
    for (int nSetup = 0; nSetup < 3; ++nSetup)
    {
        CZavInterface app;
        if (nSetup >= 1)
            app.SetParentWindow(m_w->frame.get());
        if (nSetup == 2)
            app.SetDocument(File());
        // Declared after app, so it is destroyed first and never outlives the object whose
        // dispatch it was given.
        ScriptEngine engine;
        engine.AddObject(L"theApp", app.GetDispatch(), true);
        for (const auto& c : cases)
        {
            const char* pszText = nSetup == 0   ? c.pszNoWindow
                                  : nSetup == 1 ? c.pszNoDocument
                                                : c.pszNoActual;
            if (!pszText)
                continue;
            SCOPED_TRACE(CString(c.pszCall).ToUtf8() + " setup " + std::to_string(nSetup));
            // CStr turns numbers and booleans into text, so one column can hold every result.
            // AddCode must succeed even here: a refused call answers with its return value and the
            // last error text, not with a script error.
            ASSERT_TRUE(engine.AddCode(std::wstring(L"r_ = CStr(theApp.") + c.pszCall + L")\r\n"));
            ScriptValue v;
            ASSERT_TRUE(engine.GetGlobal(L"r_", v));
            EXPECT_EQ(CString(v.AsString().c_str()).ToUtf8(), c.pszResult);
            EXPECT_EQ(app.GetLastError().ToUtf8(), pszText);
        }
    }
}
