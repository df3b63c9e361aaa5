// The object-list trace: a readable dump of element objects appended to a
// text file, a diagnostic aid.
#include "elementcalc/parts/PartGeometry.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/CBearbeitung.h"
#include "model/CPP.h"
#include "operations/polygon/CPPBearbeitung.h"
#include "platform/CObList.h"
#include "platform/Paths.h"
#include "platform/Utf8.h"

#include <fstream>
#include <sstream>

namespace
{
// Appends a text dump of an object list to a file, with one heading and then one line of values
// per object. WriteObjectTrace writes the heading and asks Block for each object's text; Block
// puts the bare addresses first, then the labelled common values, then what KindValues adds for
// the object's type. Text and numbers pass through WideToUtf8, so the file is UTF-8. Nothing is
// changed in the objects.
std::string Num(CReal v) { return WideToUtf8(CTools::DoubleToString(double(v)).Str()); }

void Addresses(std::ostringstream& s, C3DObject* o)
{
    // std::hex stays set on the stream until it is changed, so std::dec at the end is needed for
    // the integers that Block writes later, such as the type, to come out in decimal.
    s << std::hex << static_cast<const void*>(o) << ' '
      << static_cast<const void*>(o->GetParentBauteil()) << ' '
      << static_cast<const void*>(o->GetWerkstueck()) << ' '
      << static_cast<const void*>(o->GetOrgWerkstueck()) << ' ' << std::dec;
}

void KindValues(std::ostringstream& s, C3DObject* o)
{
    const int t = o->GetTyp();
    if (t == ZavTyp::kSG)
    {
        CBearbeitung* sg = static_cast<CBearbeitung*>(o);
        s << " pSG->GetAbtrennend=" << sg->GetAbtrennend()
          << " pSG->GetAbtrennendAllein()=" << sg->GetAbtrennendAllein();
    }
    if (t == ZavTyp::kPZF)
        s << " pPZF->GetParentRBE()=" << static_cast<const void*>(o->GetParentRBE());
    if (o->IsPPBearbeitung())
    {
        s << " St->GetWinkelungleich90()="
          << Num(static_cast<CPPBearbeitung*>(o)->GetWinkelungleich90());
        // A polygon machining may have no workpiece; its size values are then left out of the
        // line.
        if (C3DObject* w = o->GetWerkstueck())
            s << " St->GetWerkstueck()->GetBreite()=" << Num(w->GetBreite())
              << " St->GetWerkstueck()->GetLaenge()=" << Num(w->GetLaenge());
    }
    if (t == ZavTyp::kPP)
    {
        const CPP* v = static_cast<const CPP*>(o);
        const CReal pm[8] = {v->GetPM1(), v->GetPM2(), v->GetPM3(), v->GetPM4(),
                             v->GetPM5(), v->GetPM6(), v->GetPM7(), v->GetPM8()};
        for (int k = 0; k < 8; ++k)
            s << " PP" << (k + 1) << '=' << Num(pm[k]);
        s << " Tiefe=" << Num(v->GetTiefe());
    }
}

std::string Block(C3DObject* o)
{
    std::ostringstream s;
    Addresses(s, o);
    s << " St=" << static_cast<const void*>(o)
      << " St->GetParentBauteil=" << static_cast<const void*>(o->GetParentBauteil())
      << " St->GetWerkstueck=" << static_cast<const void*>(o->GetWerkstueck())
      << " St->GetOrgWerkstueck=" << static_cast<const void*>(o->GetOrgWerkstueck())
      << " St->GetXLU=" << Num(o->GetXLU()) << " St->GetYLU=" << Num(o->GetYLU())
      << " St->GetZLU=" << Num(o->GetZLU()) << " ST->Umgekantet=" << o->GetUmgekantet()
      << " St->GetTyp=" << o->GetTyp()
      << " St->GetOrgString=" << WideToUtf8(o->GetOrgString().Str());
    KindValues(s, o);
    s << '\n';
    return s.str();
}
} // namespace

void WriteObjectTrace(CObList* objects, const CString& fileName, const CString& caption,
                      const CString& para1, const CString& para2)
{
    if (objects == nullptr || objects->IsEmpty())
        return;
    const std::string path = ZavNativePath(fileName);
    {
        // The inner block closes this stream before the loop opens the same file again, so the
        // heading stands ahead of the objects. Binary mode keeps '\n' as a single byte on Windows
        // too.
        std::ofstream out(path, std::ios::app | std::ios::binary);
        if (!out)
            return;
        out << '\n'
            << WideToUtf8(caption.Str()) << " szPara1=" << WideToUtf8(para1.Str())
            << " szPara2=" << WideToUtf8(para2.Str()) << '\n';
    }
    for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;)
    {
        C3DObject* o = static_cast<C3DObject*>(objects->GetNext(pos));
        if (o == nullptr)
            continue;
        // The file is opened and closed for each object, so the finished lines are already written
        // out if reading a later object ends the program. This makes long lists slow.
        std::ofstream out(path, std::ios::app | std::ios::binary);
        out << Block(o);
    }
}
