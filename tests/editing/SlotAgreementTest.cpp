// Every slot of every record kind the element registers with a field
// table: the value the record line reads, the one the property form and
// the record dialog show, and the line the record writes when its slots
// are given back all agree, and each line reads back and writes back
// through its table byte for byte.
#include "EditingTestApp.h"

#include "editing/CDlgEdit.h"
#include "editing/CZavEdFormDetail.h"

#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "zavfile/CZavRecordType.h"
#include "zavfile/CZavSlotValues.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace
{
class SlotAgreementTest : public EditingTest
{
protected:
    // The value a window shows for a slot of the line: rounded to three
    // decimals; a text (a name, an arc's direction word in the form's name
    // field) as it stands.
    static void ExpectShown(const CZavSlotValue& read, const CZavSlotValue& shown,
                            const char* pszWhere, const CString& line)
    {
        if (shown.slot == CZavFieldSlot::kName)
            EXPECT_EQ(shown.str.ToUtf8(), read.str.ToUtf8()) << pszWhere << " " << line.ToUtf8();
        else
            EXPECT_EQ(shown.d, CZavEdFormDetail::RoundTo3(read.d))
                << pszWhere << " slot " << static_cast<int>(read.slot) << " " << line.ToUtf8();
    }
    // The line's fields read into the object through its table and written
    // back give the line's fields byte for byte (the blanks before them
    // aside). A line without fields takes its class's defaults.
    static void ExpectLineReadsBack(C3DObject* p, CZavFieldTable fields, const CString& line)
    {
        CString rest = line.Mid(line.FindOneOf(L" \t"));
        rest.Trim();
        rest.TrimRight(L";");
        if (p->IsDeactivated() || rest.IsEmpty())
            return;
        ZavFields::Read(*p, fields, line.Str());
        CString written = ZavFields::Write(*p, fields);
        written.TrimLeft();
        EXPECT_EQ(written.ToUtf8(), rest.ToUtf8()) << line.ToUtf8();
    }
    // The form shows element coordinates: a web's or beam's coordinate
    // slots hold them relative to its module, as its line does.
    static CZavSlotValue InElement(C3DObject* p, CZavSlotValue v)
    {
        C3DObject* pModul = p->GetParentModul();
        const int nAxis = ZavSlots::AxisOf(v.slot);
        const int t = p->GetTyp();
        if (!pModul || nAxis < 0 || t < ZavTyp::kOG || t > ZavTyp::kBT6)
            return v;
        const CReal origin[3] = {pModul->GetXLU(), pModul->GetYLU(), pModul->GetZLU()};
        v.d += origin[nAxis].GetValue();
        return v;
    }
    void CheckObject(C3DObject* p, CZavFieldTable fields, CZavEdFormDetail& form)
    {
        const CString line = p->GetOrgString();
        std::vector<CZavSlotValue> read;
        ZavFields::ForEachSlot(*p, fields, [&](const CZavSlotValue& v) { read.push_back(v); });
        form.LoadObjectValues(p);
        CDlgEdit dialog;
        dialog.SetHost(&m_host);
        dialog.SetObject(p, 0);
        dialog.SetZavFile(&m_file);
        dialog.Prepare();
        for (const CZavSlotValue& v : read)
        {
            CZavSlotValue inDialog = dialog.Values().Get(ZavSlots::ForRecordDialog(v.slot));
            if (v.slot == CZavFieldSlot::kName && v.str.IsEmpty())
                inDialog.str.Empty(); // the dialog shows "???" and keeps the empty name
            ExpectShown(v, inDialog, "dialog", line);
            CZavSlotValue inForm = form.m_values.Get(ZavSlots::ForForm(v.slot));
            if (v.slot == CZavFieldSlot::kIndex || v.slot == CZavFieldSlot::kValue)
                inForm.d = form.m_dIndex;
            ExpectShown(InElement(p, v), inForm, "form", line);
        }
        // The slots given back as they were read write the same fields; a
        // machining's vertex rebuilt from them gives the line read (a
        // board's vertex takes the board's z).
        const CString written = ZavFields::Write(*p, fields);
        CZavSlotValues values;
        ZavSlots::Load(*p, fields, values);
        EXPECT_TRUE(ZavSlots::Store(*p, fields, values)) << line.ToUtf8();
        EXPECT_EQ(ZavFields::Write(*p, fields).ToUtf8(), written.ToUtf8()) << line.ToUtf8();
        EXPECT_EQ(p->GetOrgString().ToUtf8(), line.ToUtf8());
        if (ZavTyp::IsVertex(p->GetTyp()) && !p->IsOnPlatte())
        {
            p->Recalculate();
            EXPECT_EQ(p->GetOrgString().ToUtf8(), line.ToUtf8());
        }
        ExpectLineReadsBack(p, fields, line);
    }
};
} // namespace

TEST_F(SlotAgreementTest, EverySlotOfEveryRegisteredKindAgreesOnReadingShowingAndWriting)
{
    // The dialog's example with the polygon machinings it writes nothing
    // back to, on a board of their own.
    std::ifstream in(std::string(ZAV_TEST_DATA) + "/editing/data/records.zav", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf() << "PLI2     3000,2800,12.5,0,0,5,Gips,2372.5;\r\n"
         << "PSF      ;\r\nPP       10,10,0,0,0.000,0;\r\nPP       90,10,0,0,0.000,0;\r\n"
         << "PML      ;\r\nPP       10,20,0,0,0.000,0;\r\nPP       90,20,0,0,0.000,0;\r\n"
         << "PSZ      ;\r\nPP       10,30,0,0,0.000,0;\r\nPP       90,30,0,0,0.000,0;\r\n"
         // An arc and a full circle, with values a float holds inexactly.
         << "PAF      3;\r\nPP       10,40,-5.3,121,12.300,0;\r\n"
         << "KB       60,40,12.345,ACC,-5.3,121,33.300,0;\r\n"
         << "PAF      3;\r\nMP       500,50,25.100,-10.7,211,0;\r\n";
    LoadElement(text.str());
    const std::string before = Output();
    CZavEdFormDetail form;
    std::set<const CZavRecordType*> seen;
    std::set<int> codes;
    CZavObjectList* pList = m_file.GetObjectList();
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        auto* p = static_cast<C3DObject*>(pList->GetNext(pos));
        const CZavFieldTable fields = CZavRecordTypes::FieldsOf(*p, p->GetTyp());
        bool bSlots = false;
        for (const CZavField& f : fields)
            bSlots = bSlots || f.slot != CZavFieldSlot::kNone;
        if (!bSlots)
            continue;
        seen.insert(CZavRecordTypes::Find(p->GetTyp()));
        codes.insert(p->GetTyp());
        CheckObject(p, fields, form);
    }
    EXPECT_EQ(Output(), before);
    // The vertex codes lay out their lines each in its own way.
    for (int t : {ZavTyp::kPP, ZavTyp::kMP, ZavTyp::kKB})
        EXPECT_TRUE(codes.count(t)) << "no record of code " << t;
    // The fixture holds a record of every registered record class whose
    // table has slots.
    for (int t = 0; t < ZavTyp::kCount; ++t)
    {
        const CZavRecordCode* pCode = CZavRecordTypes::FindCode(t);
        const CZavRecordType* pType = CZavRecordTypes::Find(t);
        if (!pCode || !pType)
            continue;
        const CZavFieldTable fields = pCode->fields.empty() ? pType->fields : pCode->fields;
        bool bSlots = false;
        for (const CZavField& f : fields)
            bSlots = bSlots || f.slot != CZavFieldSlot::kNone;
        if (bSlots)
        {
            EXPECT_TRUE(seen.count(pType)) << "no record of the class of code " << t;
        }
    }
}
