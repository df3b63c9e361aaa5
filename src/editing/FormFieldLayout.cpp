// The field layout table of the property form. The captions of a record's
// slots come from its field table; a layout names only those the table
// does not give.
#include "editing/FormFieldLayout.h"
#include "core/ZavTyp.h"

#include <map>

namespace FormFieldLayout
{
namespace
{
using L = LabelText;

L T(int nLabel, int nText) { return L{nLabel, L::kTextId, nText}; }
// The label shows another label's default text, not the text that one carries at the moment.
L D(int nLabel, int nOther) { return L{nLabel, L::kDefaultOf, nOther}; }
L S(int nLabel) { return L{nLabel, L::kFixedS, 0}; }

std::map<int, Layout> BuildTable()
{
    // The keys are the groups that GroupOf returns. A group's first list holds the control ranges
    // to show, its second the labels whose captions differ.
    std::map<int, Layout> t;
    t[ZavTyp::kUG] = {{{22111, 22130}}, {}};
    // The pairs form chains: label 22131 takes the text of 22137, which itself takes that of
    // 22143. Because default texts are meant, the order in which the labels are set makes no
    // difference.
    t[ZavTyp::kBT4] = {{{22111, 22148}},
                       {D(22131, 22137), D(22133, 22139), D(22135, 22141), D(22137, 22143),
                        D(22139, 22145), D(22141, 22147), D(22143, 22155), D(22145, 22157),
                        D(22147, 22159)}};
    t[ZavTyp::kBT6] = {{{22111, 22160}}, {}};
    t[ZavTyp::kModul] = {{{22111, 22130}}, {}};
    t[ZavTyp::kSG] = {{{22111, 22136}},
                      {T(22119, 21020), T(22121, 21021), T(22123, 21022), T(22125, 21023),
                       T(22127, 21024), T(22129, 21025), T(22131, 21026), T(22133, 21963),
                       S(22135)}};
    t[ZavTyp::kBOX] = {
        {{22111, 22128}},
        {T(22119, 21020), T(22121, 21021), T(22123, 21022), T(22125, 21028), T(22127, 21027)}};
    // Two ranges leave a gap: controls 22115 to 22118 are not shown for this type.
    t[ZavTyp::kFRY] = {{{22111, 22114}, {22119, 22126}}, {}};
    // This copies the entry as it stands now, so the line must follow the one that fills kFRY. The
    // copies for kPFZ and kPZF depend on their order in the same way.
    t[ZavTyp::kFRZ] = t[ZavTyp::kFRY];
    t[ZavTyp::kPFY] = {{{22111, 22114}, {22117, 22118}}, {T(22117, 21027)}};
    t[ZavTyp::kPFZ] = t[ZavTyp::kPFY];
    t[ZavTyp::kPAF] = {{{22111, 22114}, {22117, 22120}}, {}};
    t[ZavTyp::kPZF] = t[ZavTyp::kPAF];
    t[ZavTyp::kNR] = {{{22111, 22114}, {22117, 22120}, {22125, 22136}}, {}};
    t[ZavTyp::kNBR] = {{{22111, 22114}, {22117, 22122}}, {}};
    t[ZavTyp::kPP] = {{{22111, 22114}, {22117, 22128}}, {}};
    t[ZavTyp::kMP] = {{{22111, 22114}, {22117, 22132}}, {}};
    t[ZavTyp::kKB] = {{{22111, 22130}}, {}};
    // The z values of a nail strip are not in its table.
    t[ZavTyp::kMPL] = {{{22111, 22120}, {22125, 22128}, {22131, 22134}},
                       {T(22129, 21033), T(22135, 21036)}};
    t[ZavTyp::kKN] = {{{22111, 22126}}, {}};
    t[ZavTyp::kNC] = {{{22111, 22116}}, {}};
    // The record dialog captions the zone length otherwise.
    t[ZavTyp::kSZ] = {{{22111, 22114}, {22119, 22122}, {22125, 22130}}, {T(22121, 22009)}};
    t[ZavTyp::kREFKER] = {{{22111, 22122}}, {}};
    // The third value sets bWidenName, which is false in the other entries.
    t[ZavTyp::kTXT] = {{{22111, 22116}}, {}, true};
    t[ZavTyp::kUnknown] = {{{22111, 22114}}, {}};
    t[ZavTyp::kRBE] = {{{22111, 22136}},
                       {T(22119, 21020), T(22121, 21021), T(22123, 21022), T(22125, 21023),
                        T(22127, 21024), T(22129, 21026), S(22135)}};
    return t;
}
} // namespace

// LayoutOf knows groups only, so a type code has to pass through here first; otherwise a member of
// a group without its own entry gets the empty layout. The range tests rely on the order of the
// codes in ZavTyp: a code added between two bounds joins that group. The codes ending in 10 are
// tested one by one beside the ranges.
int GroupOf(int nType)
{
    if ((nType >= ZavTyp::kOG && nType <= ZavTyp::kEBT) ||
        (nType >= ZavTyp::kPLI1 && nType <= ZavTyp::kPLA9) || nType == ZavTyp::kPLI10 ||
        nType == ZavTyp::kPLA10)
        return ZavTyp::kUG;
    if (nType >= ZavTyp::kBOX && nType <= ZavTyp::kBOZ)
        return ZavTyp::kBOX;
    if ((nType >= ZavTyp::kSLI1 && nType <= ZavTyp::kSLA9) || nType == ZavTyp::kSLI10 ||
        nType == ZavTyp::kSLA10)
        return ZavTyp::kBT6;
    if (nType == ZavTyp::kPSF || nType == ZavTyp::kPSG || nType == ZavTyp::kPML ||
        nType == ZavTyp::kPSZ)
        return ZavTyp::kPAF;
    // A type outside these groups is its own group.
    return nType;
}

const Layout& LayoutOf(int nGroup)
{
    // Built at the first call and not changed afterwards, so the references handed out stay valid.
    static const std::map<int, Layout> s_table = BuildTable();
    static const Layout s_none;
    // find is used because operator[] would add an entry for an unknown group, which a const map
    // does not allow.
    const auto it = s_table.find(nGroup);
    return it == s_table.end() ? s_none : it->second;
}
} // namespace FormFieldLayout
