// CZavField: one field of a record class's field table, and ZavFields, the
// walks over such a table. A record class lists the fields of its record
// line once, in column order; reading the line, rebuilding it, the values
// by property index, the saved state and the generic value slots of the
// detail form and the record dialog (which show each slot of the table
// under the row's caption) all walk that one list, so a field added or
// changed there is added or changed on every path.
//
// A table is a constant static member of the class, defined in its .cpp,
// where the member pointers may name its private members:
//
//   const CZavField CKN::kFields[] = {
//       {.member = ZavMember<CKN, &CKN::m_dX>, .saved = ZavMember<CKN, &CKN::m_dSavedX>,
//        .nProperty = 1, .slot = CZavFieldSlot::kLength, .nLabel = 21020},
//       ...};
//
// and the descriptor hands it out (CZavRecordType::fields). What a class
// does beyond its fields (defaults, geometry, its part) stays its own code
// around the walks.
#pragma once

#include "core/CReal.h"
#include "platform/CString.h"

#include <span>
#include <string_view>
#include <type_traits>

class C3DObject;

// What the member of a field holds.
enum class CZavFieldKind : unsigned char
{
    kReal, // CReal
    kInt,  // int
    kText, // CString
};

// How a field reads from and writes to the record line.
enum class CZavFieldFormat : unsigned char
{
    kNumber,        // a number; written shortest (CTools::DoubleToString)
    kNumber3,       // a number; written with at most 3 decimals, trimmed
    kCorner3,       // as kNumber3, but a value that rounds to zero is written
                    // "0", never "-0"
    kInteger,       // an integer
    kTruncated,     // a number, its integer part kept (toward zero); written as an integer
    kText,          // the text up to the next "," or ";", trimmed; an empty text
                    // is written as one blank so that the fields behind it keep
                    // their places
    kName,          // a part's name: the text up to the next "," or ";" behind any
                    // separators, trimmed; an empty field with only a number
                    // behind it is an empty name before that number (",,z");
                    // written bare, and left out when empty with nothing written
                    // behind it
    kFixed3,        // a number; written with three decimals, untrimmed
    kAngle,         // an angle: read as a float (beyond the float range: infinite);
                    // written as kFixed3
    kSpacedInteger, // an integer; written behind one blank (", 25")
    kToken,         // a text as the record-line tokenizer cuts it: up to the next
                    // blank, tab, "," or ";"; written bare (an empty text as
                    // nothing), and a text with any of these refused
    kFieldText,     // a text as the tokenizer cuts a field: behind any separators
                    // (an empty field is passed over), up to the next "," or ";",
                    // trimmed; written bare, an empty text as "_"
    kRest,          // a free text, the one field behind the keyword: the rest of
                    // the line behind the one separator that ends the keyword,
                    // kept as it stands (blanks, tabs, "," and ";" within), its
                    // closing ";" removed; written bare
    kRestName,      // as kRest, but behind the run of blanks that follows the
                    // keyword (a tab or "," there stays in the text); written
                    // bare, an empty text as "_"
    kFloat,         // a number held as a float (beyond the float range:
                    // infinite); written as kNumber
    kWord,          // a number held as one of the row's words: the token read
                    // is looked up case-sensitively (a token that is none
                    // leaves the member as it was); written as the word of
                    // the member's integer part, as nothing when it has none
};

// The generic value slots of the detail form and the record dialog.
enum class CZavFieldSlot : unsigned char
{
    kNone,
    kLength,
    kWidth,
    kHeight,
    kXlu,
    kYlu,
    kZlu,
    kXmu,
    kYmu,
    kZmu,
    kXru,
    kYru,
    kZru,
    kXro,
    kYro,
    kZro,
    kXmo,
    kYmo,
    kZmo,
    kXlo,
    kYlo,
    kZlo,
    kIndex,
    kName,
    // The record dialog's own fields: the angles beside the lu and mu rows
    // and the tilt convention box; the form shows the angles in the lu and
    // mu rows and the convention in zmu.
    kXluAlt,
    kYluAlt,
    kYmuAlt,
    kParamS,
    // A machining's one value: the form shows it in the index field, the
    // record dialog in the length field.
    kValue,
    // An arc's direction, a number shown as one of its row's words
    // (CZavFieldFormat::kWord): the record dialog shows it in its arc box,
    // the form the word in the name field.
    kArcType,
};

// The member a field reads and writes, found from the object.
struct CZavFieldMember
{
    void* (*pfnAt)(C3DObject& object) = nullptr;
    CZavFieldKind kind = CZavFieldKind::kReal;
    // Whether the object is of the class that holds the member: a walk by
    // type code alone must not reach into an object of another class.
    bool (*pfnIsOwner)(C3DObject& object) = nullptr;
};

namespace ZavFieldDetail
{
template <class T, auto M>
void* At(C3DObject& object)
{
    return &(static_cast<T&>(object).*M);
}

template <class T>
bool IsOwner(C3DObject& object)
{
    return dynamic_cast<T*>(&object) != nullptr;
}

template <class V>
constexpr CZavFieldKind KindOf()
{
    if constexpr (std::is_same_v<V, int>)
        return CZavFieldKind::kInt;
    else if constexpr (std::is_same_v<V, CString>)
        return CZavFieldKind::kText;
    else
    {
        static_assert(std::is_same_v<V, CReal>, "a field member is CReal, int or CString");
        return CZavFieldKind::kReal;
    }
}
} // namespace ZavFieldDetail

// The member M of record class T (M may be a member of a base class).
template <class T, auto M>
inline constexpr CZavFieldMember ZavMember = {
    &ZavFieldDetail::At<T, M>,
    ZavFieldDetail::KindOf<std::remove_cvref_t<decltype(std::declval<T&>().*M)>>(),
    &ZavFieldDetail::IsOwner<T>};

namespace ZavFieldDetail
{
template <class T, auto M, auto N>
void* AtOf(C3DObject& object)
{
    return &((static_cast<T&>(object).*M).*N);
}
} // namespace ZavFieldDetail

// The member N of the member M of record class T (a coordinate of a
// position).
template <class T, auto M, auto N>
inline constexpr CZavFieldMember ZavMemberOf = {
    &ZavFieldDetail::AtOf<T, M, N>,
    ZavFieldDetail::KindOf<std::remove_cvref_t<decltype((std::declval<T&>().*M).*N)>>(),
    &ZavFieldDetail::IsOwner<T>};

namespace ZavFieldDetail
{
template <class T, auto M, size_t I>
void* AtIndex(C3DObject& object)
{
    return &(static_cast<T&>(object).*M)[I];
}
} // namespace ZavFieldDetail

// Element I of the array member M of record class T (one of a record's
// numbered fields).
template <class T, auto M, size_t I>
inline constexpr CZavFieldMember ZavMemberAt = {
    &ZavFieldDetail::AtIndex<T, M, I>,
    ZavFieldDetail::KindOf<std::remove_cvref_t<decltype((std::declval<T&>().*M)[0])>>(),
    &ZavFieldDetail::IsOwner<T>};

struct CZavField
{
    // The member the field reads into and writes from.
    CZavFieldMember member;
    // The copy SaveState keeps and RestoreState puts back; none when null.
    CZavFieldMember saved = {};
    CZavFieldFormat format = CZavFieldFormat::kNumber;
    // The words of a kWord field, in the order of the numbers they stand
    // for.
    std::span<const wchar_t* const> words = {};
    // The index of GetPropertyValue/SetPropertyValue (texts:
    // GetPropertyString/SetPropertyString); 0: none.
    int nProperty = 0;
    // The slot of the detail form and the record dialog that shows it.
    CZavFieldSlot slot = CZavFieldSlot::kNone;
    // The slot shows the units digit only (a reference plane's side).
    bool bSide = false;
    // The caption the form and the record dialog give the field's slot: the
    // language text nLabel, else the text pszLabel as it stands; with
    // neither, the window's own caption of the slot.
    const wchar_t* pszLabel = nullptr;
    int nLabel = 0;
    // A value of the object that its record line does not carry (a drilling's
    // coordinate along its axis): Read and Write pass it over; the values by
    // index, the saved state and the slots take it.
    bool bOffLine = false;
    // An optional field at the end of the line: read only when the line
    // counts a field at its column (ZavFields::CountFields; else it reads
    // as 0), written only when this says so.
    bool (*pfnWritten)(C3DObject& object) = nullptr;
    // The class's setter where a value set by index does more than store
    // it (a fold, a flag of the object); null: the value is stored.
    void (*pfnSet)(C3DObject& object, CReal value) = nullptr;
    // The class's getter where the value by index is not the member's (a
    // side's units digit); null: the member.
    CReal (*pfnGet)(C3DObject& object) = nullptr;
    // The value the slot shows where the member holds it otherwise (a tilt
    // kept in another convention than the line's); null: the member.
    CReal (*pfnShown)(C3DObject& object) = nullptr;
    // The same for a text field (a comment shown without the blanks before
    // it); null: the member.
    CString (*pfnShownText)(C3DObject& object) = nullptr;
    // The inverse of pfnShown: takes a value as the slot shows it. Null
    // with pfnShown set: the shown value is the member's (pfnSet or the
    // member takes it).
    void (*pfnSetShown)(C3DObject& object, CReal value) = nullptr;
};

using CZavFieldTable = std::span<const CZavField>;

// A field's value as the form and the record dialog take it: a number, or
// for a text field the text.
struct CZavSlotValue
{
    CZavFieldSlot slot = CZavFieldSlot::kNone;
    double d = 0;
    CString str;
};

namespace ZavFields
{
// Reads the fields of the line in table order from "the keyword, one blank and the
// rest" (the keyword is skipped) with the record-line tokenizer: blanks,
// tabs, "," and ";" separate numbers; a missing field reads as 0 or an
// empty text. Returns the position behind the last field read, for what
// the class reads beyond its table.
size_t Read(C3DObject& object, CZavFieldTable fields, std::wstring_view line);
// The fields of the line in table order, joined by ",", without keyword
// and ";".
CString Write(C3DObject& object, CZavFieldTable fields);
// True when the line counts a field for the table's optional last field.
bool HasOptional(CZavFieldTable fields, std::wstring_view line);
// True when the line counts a field at the column of the table's field.
bool HasField(CZavFieldTable fields, const CZavField& field, std::wstring_view line);
// The fields a record line carries, as the readers count them to tell an
// optional last field: C3DObject::CountFields of a line closed by its ";";
// of a line without it, every "," plus the text behind the last "," (or
// behind the keyword) when it is not blank, so that the last field of
// such a line counts too and survives a rebuild.
int CountFields(std::wstring_view line);

// The value of the field with property index nIndex; false when no number
// field has it, and for a kWord field a number without a word.
bool GetProperty(C3DObject& object, CZavFieldTable fields, int nIndex, CReal& value);
bool SetProperty(C3DObject& object, CZavFieldTable fields, int nIndex, CReal value);
// The same for text fields; a text that a record line cannot carry as one
// field (",", ";", a line break) is refused, and for a name one that would
// not read back as written (IsRecordNameAllowed). A rest of the line may
// hold "," and ";"; it refuses a line break and what the reading would cut
// off (a closing ";", for kRestName blanks before it).
bool GetPropertyString(C3DObject& object, CZavFieldTable fields, int nIndex, CString& value);
bool SetPropertyString(C3DObject& object, CZavFieldTable fields, int nIndex, const CString& value);

// Copies every field that has a saved copy into it, or back.
void Save(C3DObject& object, CZavFieldTable fields);
void Restore(C3DObject& object, CZavFieldTable fields);

// Calls pfnTake for each field that the form and the record dialog show.
template <class F>
void ForEachSlot(C3DObject& object, CZavFieldTable fields, F&& take);
// A kWord field's value is the number of its word, -1 when it has none,
// with the word as its text.
CZavSlotValue SlotValue(C3DObject& object, const CZavField& field);
// The mirror of SlotValue: gives the field of the table that the slot
// shows the value (a number; a text field takes value.str). A value equal
// to the one shown changes nothing; another one goes through the inverse
// of pfnShown where the row has one, else the row's setter or its member
// (a text as given, a side as the units digit with the tens kept). False when no field of
// the table has the slot or a text field refuses the text (as
// SetPropertyString). The caller rebuilds the record line afterwards
// (C3DObject::Recalculate).
bool SetSlot(C3DObject& object, CZavFieldTable fields, CZavFieldSlot slot,
             const CZavSlotValue& value);

// The rebuilt line with the number texts of the old line kept where a
// field's number is the same: a field the edit left keeps its text as it
// stood ("0" stays "0" where the writer gives "0.000"). Both lines are
// the keyword, the same blanks and fields joined by ","; a field is kept
// only where both texts are plain numbers (a sign, digits, one point) that
// read as the same value, as double and as float. Any other pair of lines
// gives the rebuilt line.
CString KeepEqualNumberTexts(std::wstring_view oldLine, std::wstring_view newLine);

// The integer part of a number read from a record (toward zero), held
// within the int range; 0 for NaN.
int TruncToInt(double v);
// True when a record line can carry the text as one field.
bool IsFieldText(const CString& str);
} // namespace ZavFields

template <class F>
void ZavFields::ForEachSlot(C3DObject& object, CZavFieldTable fields, F&& take)
{
    for (const CZavField& f : fields)
        if (f.slot != CZavFieldSlot::kNone)
            take(SlotValue(object, f));
}
