// CZavRecordType: everything the element needs of one record class, stated
// once as a constant descriptor in the class's own .cpp, and
// CZavRecordTypes, the table by type code that the reader, the factory, the
// layer calculation, the processing update and the saw width dispatch
// through. A null entry means the element's base behaviour.
//
// How a record class plugs in (this example compiles and runs in
// tests/zavfile/RecordClassExampleTest.cpp):
//   1. The class's .cpp holds its field table and one constant descriptor
//      and hands the descriptor out:
//
//        const CZavField CZone::kFields[] = {
//            {.member = ZavMember<CZone, &CZone::m_dX>,
//             .nProperty = 1,
//             .slot = CZavFieldSlot::kLength,
//             .pszLabel = L"x"},
//            {.member = ZavMember<CZone, &CZone::m_dL>,
//             .nProperty = 2,
//             .slot = CZavFieldSlot::kWidth,
//             .pszLabel = L"l"},
//        };
//
//        namespace
//        {
//        constexpr CZavRecordCode kCodes[] = {{ZavTyp::kSZ, 8220}};
//        C3DObject* Create(CZavFile* pFile, int nTyp, int) { return new CZone(pFile, nTyp); }
//        BOOL Read(C3DObject* p, const CZavReadArgs& args)
//        {
//            return static_cast<CZone*>(p)->SetFromZavLine(args.Text());
//        }
//        const CZavRecordType kType = {
//            .pszClass = L"CZone",
//            .codes = kCodes,
//            .pszNewRecordTail = L";",
//            .fields = CZone::kFields,
//            .pfnCreate = &Create,
//            .pfnRead = &Read,
//        };
//        } // namespace
//        const CZavRecordType& CZone::RecordType() { return kType; }
//
//      The field table (CZavField.h) lists the record line's fields once;
//      SetFromZavLine, the rebuild of the line, the values by property
//      index and the saved state walk it (ZavFields), and so do the detail
//      form and the record dialog through the descriptor.
//
//   2. Its folder's Register...Records() (RegisterPartsRecords,
//      RegisterOperationsRecords, RegisterModelRecords) gets one line:
//        CZavRecordTypes::Register(CZone::RecordType());
//      RegisterAllRecords() calls every folder's function once, before the
//      first element is made; no static initialiser is involved.
//
// The reader hands pfnRead "the keyword, one blank and the rest": the line
// in normal form (keyword, blanks up to column 8, the fields) with one blank
// more after the keyword. "MODUL    1000,2000;" in the file (four blanks)
// arrives as the text "MODUL    1000,2000;" (normal form "MODUL   1000,2000;"
// plus one blank); "PLI1 1,2;" arrives as "PLI1     1,2;". A class that
// keeps this text and writes it back unedited gives the line as read.
#pragma once

#include "core/CParVar.h"
#include "core/CPosition.h"
#include "core/CReal.h"
#include "core/ZavTyp.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "zavfile/CZavField.h"

#include <span>
#include <string_view>

class C3DObject;
class CObListChecked;
class CChildListPtr;
class CZavFile;

// What the reader hands a record class for one line. The views point into
// the reader's line buffer and are valid during the call only: a class
// copies what it keeps (Text(), Rest()).
struct CZavReadArgs
{
    std::wstring_view text;    // the keyword, one blank and the rest
    std::wstring_view keyword; // the record keyword (for an end record "ENDMODUL"/"ENDUNIT")
    std::wstring_view rest;    // the fields, with the blanks up to column 8 before them
    std::wstring_view line;    // the line as prepared (its ";" added), kept by unknown records
    int nTyp = ZavTyp::kNone;
    int nBeamType = ZavTyp::kNone;  // code of the current beam or member, kNone for none
    int nBoardType = ZavTyp::kNone; // code of the current board, kNone for none
    int nLastType = ZavTyp::kNone;  // code of the object made last
    int nVertexCount = -1;          // running number of the polygon's vertices
    int nLine = 0;                  // the line number, the object's id
    bool bDeactivated = false;      // the line was a deactivated ("TXT // ...") record
    bool bRestore = false;          // an undo or redo restores a state; else a file load
    int nRecordMode = 8;
    C3DObject* pParent = nullptr;  // part of a processing, host of a vertex
    C3DObject* pModul = nullptr;   // enclosing module of a member or beam
    C3DObject* pPartner = nullptr; // the open MODUL/UNIT of an end record
    CPosition origin;              // module lower-left corner, else 0
    CString strTorvanekSection;    // section of the open Torvanek block

    const CString* pLine = nullptr; // the line read, when it is the text itself

    // The text, sharing the line read while it still is the text.
    CString Text() const { return pLine && pLine->Equals(text) ? *pLine : CString(text); }
    // A keyword of the keyword table shares one text made once.
    CString Keyword() const;
    CString Rest() const { return CString(rest); }
};

// What a record class needs to give a new object of the factory its default
// or template values.
struct CZavFactoryArgs
{
    int nTyp = 0;
    C3DObject* pTemplate = nullptr; // same type, may be null
    CReal z;                        // default Z of the new object
    bool bZGiven = false;           // vertices: the element's version >= 3.2
};

// Values of one operation that the processing update reads: BO x, d, t;
// FR x, xb, ty, tz; KN x; MPL xa, xe; NC the first field as x.
struct CZavProcessingValues
{
    CReal x, d, t, xb, ty, tz, xa, xe;
};

// One type code of a class. Its record keyword is the code's entry of the one
// keyword table, ZavText::kKeywords.
struct CZavRecordCode
{
    int nTyp = ZavTyp::kNone;
    // The language text id of the type's display name (CElementText); 0: the
    // text of the next lower code that states one.
    int nTextId = 0;
    // The load option that lets the reader take the code's lines as a
    // processing of the current beam (CZavRecordType::eBeamHost); null when
    // the reader does not read the code that way.
    BOOL (CParVar::*pfnReadOn)() const = nullptr;
    // The fields of this code's record line where the codes of one class
    // lay out their lines differently; empty: the descriptor's fields.
    CZavFieldTable fields = {};
};

// Where the reader puts a processing line that follows a beam.
enum class CZavBeamHost
{
    kNone,        // not a processing of a beam
    kBeam,        // on the current beam only
    kBeamOrBoard, // on the current beam, else on the current board
};

struct CZavRecordType
{
    // The class's name, for messages.
    const wchar_t* pszClass = nullptr;
    // The type codes the class makes objects of; each code has one class.
    std::span<const CZavRecordCode> codes;
    // The code the factory and the type helpers treat these codes as
    // (CZavFile::GetTypeFamily); 0: the factory's family table by code.
    int nFamily = 0;
    // The code whose category list of the element the objects join; 0: the
    // list table by type code (CZavRecordLists).
    int nCategoryTyp = 0;
    // The list on the part that holds the objects (C3DObject::ChildListForType);
    // null: the list table by type code (CZavRecordLists).
    CChildListPtr C3DObject::*pChildList = nullptr;
    // The text behind the keyword padding of a new object's record line
    // (CZavFile::CreateObject), e.g. L";" or L"2;"; null: the factory makes
    // no object of these codes (units, unknown and press records).
    const wchar_t* pszNewRecordTail = nullptr;
    // Whether the reader takes the codes' lines (with CZavRecordCode::pfnReadOn
    // set) as processings of the current beam.
    CZavBeamHost eBeamHost = CZavBeamHost::kNone;
    // The fields of the record line in column order (CZavField.h); empty
    // when the class reads and writes its line by its own code alone.
    CZavFieldTable fields = {};

    // Makes the object, registered with the element, not yet in its master
    // list. Required. nRecordMode is the element's record mode.
    C3DObject* (*pfnCreate)(CZavFile* pFile, int nTyp, int nRecordMode) = nullptr;
    // Parses the record; FALSE keeps the line as an unknown record instead.
    // Null: the reader makes no object from the line by itself (vertices
    // come through their host's pfnAddVertex), the line is kept as text.
    BOOL (*pfnRead)(C3DObject* pObject, const CZavReadArgs& args) = nullptr;
    // A polygon host makes one vertex from a PP/MP/KB line and appends it to
    // the master list; null when the host takes no vertices.
    C3DObject* (*pfnAddVertex)(C3DObject* pHost, const CZavReadArgs& args) = nullptr;
    // An NR adds one nail from an NBR line.
    BOOL (*pfnAddNail)(C3DObject* pNR, const CZavReadArgs& args) = nullptr;
    // The factory's value setter: default or template values, which
    // rebuilds the record line. Null: the default record line stays.
    void (*pfnSetValues)(C3DObject* pObject, const CZavFactoryArgs& args) = nullptr;
    // The class's copy (a polygon machining with its vertices); null: the
    // element cannot copy objects of these codes.
    C3DObject* (*pfnClone)(const C3DObject* pObject) = nullptr;
    // Sets the layer Z of an object (board level, beam base, row height);
    // null: the layer calculation leaves the object's Z alone.
    void (*pfnLayerZ)(C3DObject* pObject, CReal z) = nullptr;
    // A board's layer Z and then its saved state in one step, with its
    // reference point moved to *pOriginZ where given: what pfnLayerZ, the
    // move and SaveState give, its outline walked once. Null: those steps
    // are taken one by one.
    void (*pfnLayerZSaved)(C3DObject* pObject, CReal z, const CReal* pOriginZ) = nullptr;
    // Fills the values the processing update rules read; null: none.
    void (*pfnProcessingValues)(C3DObject* pObject, CZavProcessingValues& values) = nullptr;
    // The processing-update steps the base cannot take: saw-cut geometry
    // (pass-1 range in *pStart, *pEnd; pass-2 range in *pStart2, *pEnd2),
    // polygon tool paths and vertex values with their stored range, press
    // positions. FALSE when nothing more is to be done. Null: base rules only.
    BOOL(*pfnProcessingRule)
    (CZavFile* pFile, C3DObject* pObject, double* pStart, double* pEnd, double* pStart2,
     double* pEnd2) = nullptr;
    // A saw cut's start (1) and end (2) flags, for the saw width.
    int (*pfnSawCutFlags)(C3DObject* pCut) = nullptr;
    // How a saw cut updates its saw values after a width change.
    void (*pfnSawCutUpdate)(C3DObject* pCut) = nullptr;
    // Puts an object that an undo or redo brings back where its class keeps
    // it (a nail into its row, a vertex into its polygon); null: a
    // processing rejoins its part, anything else stays as it is.
    void (*pfnReattach)(C3DObject* pObject) = nullptr;
    // Whether the polygon machining's option flag is set, which swaps the
    // face height its vertices are placed at (PML); null: never set.
    bool (*pfnLayerOption)(const C3DObject* pObject) = nullptr;
    // The end record of a group's begin record (a MODUL's ENDMODUL), null
    // when it has none; null: the class has no end records.
    C3DObject* (*pfnEndRecord)(C3DObject* pBegin) = nullptr;
    // Rebuilds the record line after the slots took the values the record
    // dialog shows (ZavSlots::Store), where that differs from the
    // recalculation (a saw cut keeps the tilt convention the dialog shows
    // it in); null: C3DObject::Recalculate.
    void (*pfnRebuildShown)(C3DObject* pObject) = nullptr;
};

// The descriptors by type code. A descriptor is kept by address: it must be
// a constant that outlives its registration.
class CZavRecordTypes
{
public:
    // Takes the descriptor for each of its codes. A descriptor without
    // pfnCreate, with a code outside 0..ZavTyp::kCount-1 or a code already
    // taken fails an ASSERT in a debug build and is refused whole (FALSE) in
    // a release build.
    static BOOL Register(const CZavRecordType& type);
    // Frees the codes held by this descriptor (tests that put stand-ins in
    // place of a class, then restore it).
    static void Unregister(const CZavRecordType& type);
    // The descriptor of a type code, null when none is registered.
    static const CZavRecordType* Find(int nTyp);
    // The field table of a type code: its code's own, else its descriptor's;
    // empty when none is registered or the class has none.
    static CZavFieldTable Fields(int nTyp);
    // The field table of the object's type code (nTyp), empty when the
    // object is not of the class the table belongs to.
    static CZavFieldTable FieldsOf(C3DObject& object, int nTyp);
    // The code's entry in its registered descriptor, null when none.
    static const CZavRecordCode* FindCode(int nTyp);
    // Rebuilds the object's line after its slots took the values the record
    // dialog shows: its descriptor's pfnRebuildShown, else Recalculate.
    static void RebuildShown(C3DObject& object);
};

// Registers the record classes of every folder, once; later calls do
// nothing. Every CZavFile calls it on construction.
void RegisterAllRecords();
