// The folders of src/ show the libraries: a file includes only from its own
// library and from those its library is built on, the libraries below the
// element and the converter's core include no Qt, and no folders include one
// another round a cycle. The record folders of the element library call one
// another by design and count as one folder there.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct Library
{
    const char* pszName;
    std::vector<std::string> folders; // below src/
    std::vector<std::string> links;   // the libraries it is built on
    bool bQt;                         // may include Qt
    bool bOneUnit = false;            // its folders may include one another
};

// The libraries bottom up, as src/CMakeLists.txt and the folders' own
// CMakeLists.txt build them. A folder belongs to the library of its longest
// listed prefix.
const std::vector<Library>& Libraries()
{
    static const std::vector<Library> libraries = {
        {"zavplatform", {"platform"}, {}, false},
        {"zavcore", {"core"}, {"zavplatform"}, false},
        {"zavcoregl", {"core/gl"}, {"zavcore"}, false},
        {"zavgeometry", {"geometry"}, {"zavcore"}, false},
        {"zavcalc", {"calc"}, {"zavgeometry"}, false},
        {"zavelement",
         {"model", "zavfile", "parts", "operations", "btl"},
         {"zavcalc", "zavcoregl"},
         false,
         true},
        {"zavelementcalc", {"elementcalc"}, {"zavelement"}, false},
        {"zavscript", {"script"}, {}, false},
        {"zavview", {"view"}, {"zavelement", "zavscript"}, true},
        {"zavsettings", {"settings"}, {"zavview"}, true},
        {"zavediting", {"editing"}, {"zavview"}, true},
        {"zavmacros", {"macros"}, {"zavview", "zavelementcalc"}, true},
        {"zavapp", {"app"}, {"zavsettings", "zavediting", "zavmacros"}, true},
        {"convzavcore", {"convzav/core"}, {"zavplatform"}, false},
        {"convzavwindow", {"convzav/window"}, {"convzavcore"}, true},
        {"ConvZAV", {"convzav"}, {"convzavwindow"}, true},
    };
    return libraries;
}

// What the check finds, one readable line each.
struct Findings
{
    std::vector<std::string> upward;   // includes from a library not below
    std::vector<std::string> qt;       // Qt in a library without it
    std::vector<std::string> cycles;   // folders including one another
    std::vector<std::string> unlisted; // folders of no library
};

bool IsUnder(const std::string& folder, const std::string& prefix)
{
    return folder == prefix || folder.starts_with(prefix + "/");
}

const Library* LibraryOf(const std::string& folder)
{
    const Library* best = nullptr;
    size_t nBest = 0;
    for (const Library& lib : Libraries())
    {
        for (const std::string& f : lib.folders)
        {
            if (IsUnder(folder, f) && f.size() >= nBest)
            {
                best = &lib;
                nBest = f.size();
            }
        }
    }
    return best;
}

// The libraries a library may include from: itself and all it is built on.
std::set<std::string> Reachable(const Library& lib)
{
    std::set<std::string> seen;
    std::function<void(const std::string&)> visit = [&](const std::string& name) {
        if (!seen.insert(name).second)
            return;
        for (const Library& l : Libraries())
            if (name == l.pszName)
                for (const std::string& below : l.links)
                    visit(below);
    };
    visit(lib.pszName);
    return seen;
}

// The node of a folder in the cycle search: a one-unit library's folders
// are one node.
std::string NodeOf(const std::string& folder)
{
    const Library* lib = LibraryOf(folder);
    return lib && lib->bOneUnit ? std::string(lib->pszName) : folder;
}

std::string FolderOf(const fs::path& root, const fs::path& file)
{
    return file.parent_path().lexically_relative(root).generic_string();
}

// Strongly connected components of more than one node (Tarjan).
std::vector<std::vector<std::string>>
Cycles(const std::map<std::string, std::set<std::string>>& edges)
{
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> found;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        if (auto it = edges.find(v); it != edges.end())
        {
            for (const std::string& w : it->second)
            {
                if (!index.count(w))
                {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                }
                else if (onStack.count(w))
                    low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v])
            return;
        std::vector<std::string> component;
        std::string w;
        do
        {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.push_back(w);
        } while (w != v);
        if (component.size() > 1)
        {
            std::sort(component.begin(), component.end());
            found.push_back(component);
        }
    };
    for (const auto& [v, targets] : edges)
        if (!index.count(v))
            visit(v);
    return found;
}

Findings Check(const fs::path& srcRoot)
{
    const fs::path root = srcRoot.lexically_normal();
    Findings out;
    std::set<fs::path> sources;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
    {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".cpp" || ext == ".h" || ext == ".c"))
            sources.insert(e.path().lexically_normal());
    }
    const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    const std::regex qt(R"(^\s*#\s*include\s*<(Q[A-Za-z]*(/[^>]*)?)>)");
    std::map<std::string, std::set<std::string>> edges;
    std::set<std::string> unlisted;
    for (const fs::path& file : sources)
    {
        const std::string folder = FolderOf(root, file);
        const Library* lib = LibraryOf(folder);
        if (!lib)
        {
            unlisted.insert(folder.empty() ? "." : folder);
            continue;
        }
        const std::set<std::string> allowed = Reachable(*lib);
        const std::string name = file.lexically_relative(root).generic_string();
        std::ifstream in(file);
        std::smatch m;
        for (std::string line; std::getline(in, line);)
        {
            if (line.find("include") == std::string::npos)
                continue;
            if (std::regex_search(line, m, qt) && !lib->bQt)
                out.qt.push_back(name + " includes <" + m[1].str() + "> (" + lib->pszName + ")");
            if (!std::regex_search(line, m, quoted))
                continue;
            // As the compiler looks: beside the file, then from src/.
            fs::path target = (file.parent_path() / m[1].str()).lexically_normal();
            if (!sources.count(target))
                target = (root / m[1].str()).lexically_normal();
            if (!sources.count(target))
                continue; // not the project's own
            const std::string targetFolder = FolderOf(root, target);
            const Library* targetLib = LibraryOf(targetFolder);
            if (targetLib && !allowed.count(targetLib->pszName))
                out.upward.push_back(name + " includes " + m[1].str() + " (" + lib->pszName +
                                     " is not built on " + targetLib->pszName + ")");
            const std::string from = NodeOf(folder), to = NodeOf(targetFolder);
            if (from != to)
                edges[from].insert(to);
        }
    }
    for (const std::vector<std::string>& c : Cycles(edges))
    {
        std::string text;
        for (const std::string& f : c)
            text += (text.empty() ? "" : ", ") + f;
        out.cycles.push_back(text);
    }
    out.unlisted.assign(unlisted.begin(), unlisted.end());
    return out;
}

std::string Lines(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& line : v)
        s += "  " + line + "\n";
    return s;
}

// A throw-away source tree: files below a temporary src/.
class SourceTree
{
public:
    SourceTree()
    {
        char templ[] = "/tmp/zav-layers-XXXXXX";
        if (const char* p = mkdtemp(templ))
            m_root = p;
    }
    ~SourceTree()
    {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    void Write(const std::string& name, const std::string& text)
    {
        const fs::path p = m_root / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    const fs::path& Root() const { return m_root; }

private:
    fs::path m_root;
};
} // namespace

TEST(LibraryLayers, SourceTreeIncludesOnlyDownwardWithoutCycles)
{
    const Findings f = Check(fs::path(ZAV_TEST_DATA) / ".." / "src");
    EXPECT_TRUE(f.upward.empty()) << "includes from a library above or beside:\n"
                                  << Lines(f.upward);
    EXPECT_TRUE(f.qt.empty()) << "Qt in a library without it:\n" << Lines(f.qt);
    EXPECT_TRUE(f.cycles.empty()) << "folders that include one another:\n" << Lines(f.cycles);
    EXPECT_TRUE(f.unlisted.empty()) << "folders of no library (list them above):\n"
                                    << Lines(f.unlisted);
}

// The check itself, on a small tree with one fault of each kind and the
// includes it must let pass.
TEST(LibraryLayers, CheckFindsEachKindOfFault)
{
    SourceTree tree;
    ASSERT_FALSE(tree.Root().empty());
    // Allowed: downward across libraries, beside the file, within the
    // element's folders round a cycle, and headers that are not the tree's.
    tree.Write("core/CReal.h", "#include \"platform/CString.h\"\n#include <cmath>\n");
    tree.Write("platform/CString.h", "#include \"Utf8.h\"\n");
    tree.Write("platform/Utf8.h", "#pragma once\n");
    tree.Write("model/C3DObject.h", "#include \"zavfile/CZavFile.h\"\n#include \"core/CReal.h\"\n");
    tree.Write("zavfile/CZavFile.h",
               "#include \"model/C3DObject.h\"\n#include \"gtest/gtest.h\"\n");
    tree.Write("view/CView.cpp", "#include <QWidget>\n#include \"model/C3DObject.h\"\n");
    // Faults: an include upward, an include from a library beside, Qt in the
    // kernel, two folders of one library round a cycle, a folder of none.
    tree.Write("geometry/CZavVector.cpp",
               "#include \"model/C3DObject.h\"\n#include <QtCore/QList>\n");
    tree.Write("script/Script.cpp", "  #  include \"platform/Utf8.h\"\n");
    tree.Write("view/a/A.h", "#include \"view/b/B.h\"\n");
    tree.Write("view/b/B.h", "#include \"../a/A.h\"\n");
    tree.Write("extra/E.cpp", "\n");
    const Findings f = Check(tree.Root());

    EXPECT_EQ(f.upward,
              (std::vector<std::string>{
                  "geometry/CZavVector.cpp includes model/C3DObject.h (zavgeometry is not built "
                  "on zavelement)",
                  "script/Script.cpp includes platform/Utf8.h (zavscript is not built on "
                  "zavplatform)"}));
    EXPECT_EQ(f.qt, (std::vector<std::string>{
                        "geometry/CZavVector.cpp includes <QtCore/QList> (zavgeometry)"}));
    EXPECT_EQ(f.cycles, (std::vector<std::string>{"view/a, view/b"}));
    EXPECT_EQ(f.unlisted, (std::vector<std::string>{"extra"}));
}
