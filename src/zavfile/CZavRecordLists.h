// The lists an object is filed in by its type code: the element's category
// list (CZavFile::GetCategoryList) and the child list on its part
// (C3DObject::ChildListForType). One table serves both; a record type's
// descriptor may name other lists (CZavRecordType::nCategoryTyp, pChildList).
#pragma once

class C3DObject;
class CObListChecked;
class CChildListPtr;
class CZavFile;

struct CZavRecordLists
{
    int nTyp;
    // The element's list of the code; null: the code is not registered.
    CObListChecked* CZavFile::*pCategory;
    // The part's list of the code; null: a part keeps no list of it.
    CChildListPtr C3DObject::*pChild;

    // The element's category list of a code, the board and panel layers
    // included; null for a code without one.
    static CObListChecked* CategoryOf(const CZavFile& file, int nTyp);
    // The part's child list of a code; null for a code without one.
    static CObListChecked* ChildOf(const C3DObject& part, int nTyp);
    // Whether a part can keep objects of the code in a list of its own.
    static bool HasChildList(int nTyp);
};
