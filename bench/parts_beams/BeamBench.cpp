// The beam cut over elements of 100 to 5,000 beams (each cut by one cutter
// that crosses all of them), and CollectInto of a beam whose polygon
// machining holds 5,000 vertex records.
#include "core/CObListCheckedDeactivated.h"
#include "model/CBearbeitung.h"
#include "parts/beams/CBT4.h"
#include "zavfile/CZavFile.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// Recalculate is empty, so a vertex adds no geometry work of its own to the setup.
class BenchVertex : public C3DObject
{
public:
    explicit BenchVertex(CZavFile* f) : C3DObject(f, 63) {}
    void Recalculate() override {}
};

class BenchPolygon : public CBearbeitung
{
public:
    explicit BenchPolygon(CZavFile* f) : CBearbeitung(f, 57) {}
    void Recalculate() override {}
    // Puts the polygon first and its vertices after it in the order they were added: 5,000
    // vertices append 5,001 pointers.
    void CollectInto(CPtrList* pList) override
    {
        pList->AddTail(this);
        for (C3DObject* v : m_vertices)
            pList->AddTail(v);
    }
    std::vector<C3DObject*> m_vertices;
};

// The beam joins the object list before its line is read. Callers get a plain pointer and do not
// delete it; they clear the file's contents at the end instead.
CBT4* ReadBeam(CZavFile& file, const std::wstring& line)
{
    CBT4* p = new CBT4(&file);
    file.GetObjectList()->AddTail(p);
    CBT4::ReadFromElement(p, CString(line), CPosition());
    return p;
}

// Beam k: 2000 long along x at y = 200 k, 100 wide.
std::wstring BeamLine(int k)
{
    // For k = 3 the corners are (0,700), (0,600), (2000,600) and (2000,700). With a pitch of 200
    // and a width of 100, neighbouring beams stay 100 apart.
    const std::wstring y0 = std::to_wstring(200 * k), y1 = std::to_wstring(200 * k + 100);
    return L"BT4      2000,100,160,0," + y1 + L",0," + y0 + L",2000," + y0 + L",2000," + y1 +
           L",1,H,0;";
}

void BM_CutElement(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CZavFile file;
    // Declared after the file, so it outlives the final DeleteContents call but is destroyed
    // before the file itself.
    CObListCheckedDeactivated guard;
    std::vector<CBT4*> beams;
    for (int k = 0; k < n; ++k)
        beams.push_back(ReadBeam(file, BeamLine(k)));
    // The cutter has to reach past the last beam. For n = 100 that beam ends at y = 19900 and the
    // cutter runs from -100 to 20100, across x = 950 to 1050 in the middle of the beams.
    const std::wstring top = std::to_wstring(200 * n + 100);
    CBT4* cutter = ReadBeam(file, L"BT4      1,100,160,950,-100,1050,-100,1050," + top + L",950," +
                                      top + L",2,C,0;");
    for (auto _ : state)
    {
        // The cutter is not in this vector, so it is never cut by itself. The same beams are cut
        // again in every pass, which needs CutBeam to leave its input beam usable.
        for (CBT4* b : beams)
        {
            std::vector<C3DObject*> pieces;
            CBalken::CutBeam(b, cutter, pieces);
            // The pieces belong to the caller and are not put into the file here, so they are
            // deleted before the next beam. That cost is measured too.
            for (C3DObject* p : pieces)
                delete p;
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
    file.DeleteContents(false);
}
BENCHMARK(BM_CutElement)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_CollectIntoWithVertices(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CZavFile file;
    CObListCheckedDeactivated guard;
    CBT4* beam = ReadBeam(file, BeamLine(0));
    auto* polygon = new BenchPolygon(&file);
    file.GetObjectList()->AddTail(polygon);
    // The link is made in both directions: the polygon learns its beam, and the beam's list gets
    // the polygon so that CollectInto can reach it.
    polygon->SetParentBauteil(beam);
    beam->m_plPAF->AddTail(polygon);
    for (int i = 0; i < n; ++i)
    {
        auto* v = new BenchVertex(&file);
        file.GetObjectList()->AddTail(v);
        polygon->m_vertices.push_back(v);
    }
    for (auto _ : state)
    {
        // A new list for each pass; a shared one would grow by all the collected pointers every
        // time.
        CPtrList list;
        beam->CollectInto(&list);
        benchmark::DoNotOptimize(list.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * n);
    file.DeleteContents(false);
}
BENCHMARK(BM_CollectIntoWithVertices)->Arg(5000)->Unit(benchmark::kMicrosecond);
} // namespace
