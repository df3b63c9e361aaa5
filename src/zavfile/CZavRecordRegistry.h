// CZavRecordRegistry: the record classes the ZAV reader can build, by type
// code. A record class registers its factory here (usually from a static
// initialiser of its own file); a type code without a class is read as an
// unknown record, kept and written back unchanged, so that no line of a
// file is lost before its class exists.
#pragma once

#include "core/CPosition.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class C3DObject;
class CZavFile;

// What the reader hands a record class for one line.
struct CZavReadArgs
{
    CString strText; // keyword, one blank, the padded rest
    CString strKeyword;
    CString strRest; // fields, padded to column 8 as in the normal form
    int nTyp = 104;
    int nBeamType = 104;
    int nBoardType = 104;
    int nLastType = 104;
    int nVertexCount = -1;
    int nLine = 0;
    bool bDeactivated = false;
    int nRecordMode = 8;
    C3DObject* pParent = nullptr;  // part of a processing, host of a vertex
    C3DObject* pModul = nullptr;   // enclosing module of a member or beam
    C3DObject* pPartner = nullptr; // the open MODUL/UNIT of an end record
    CPosition origin;              // module lower-left corner, else 0
    CString strTorvanekSection;    // section of the open Torvanek block
};

struct CZavRecordClass
{
    // Makes the object (registered with the element, not yet in its master list).
    C3DObject* (*pfnCreate)(CZavFile* pFile, int nTyp, int nRecordMode) = nullptr;
    // Parses the record; FALSE keeps the line as an unknown record instead.
    BOOL (*pfnRead)(C3DObject* pObject, const CZavReadArgs& args) = nullptr;
    // A polygon host makes one vertex from a PP/MP/KB line and appends it to
    // the master list; null when the host takes no vertices.
    C3DObject* (*pfnAddVertex)(C3DObject* pHost, const CZavReadArgs& args) = nullptr;
    // An NR adds one nail from an NBR line.
    BOOL (*pfnAddNail)(C3DObject* pNR, const CZavReadArgs& args) = nullptr;
};

class CZavRecordRegistry
{
public:
    static void Register(int nTyp, const CZavRecordClass& cls);
    static void Unregister(int nTyp);
    // The class of a type code, null when none is registered.
    static const CZavRecordClass* Find(int nTyp);
};
