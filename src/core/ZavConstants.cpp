// The tables of the constant vocabulary.
#include "core/ZavConstants.h"
#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"

#include <array>
#include <cstdint>
#include <iterator>

namespace ZavText
{
// ORDER KEYWORDS
const KeywordEntry kKeywords[kKeywordCount] = {
    {L"MODUL", ZavTyp::kModul},
    {L"ENDMODUL", ZavTyp::kEndModul},
    {L"OG", ZavTyp::kOG},
    {L"UG", ZavTyp::kUG},
    {L"QS", ZavTyp::kQS},
    {L"LS", ZavTyp::kLS},
    {L"BT4", ZavTyp::kBT4},
    {L"BT6", ZavTyp::kBT6},
    {L"EBT", ZavTyp::kEBT},
    {L"SZ", ZavTyp::kSZ},
    {L"BOZ", ZavTyp::kBOZ},
    {L"BOY", ZavTyp::kBOY},
    {L"BOX", ZavTyp::kBOX},
    {L"FRZ", ZavTyp::kFRZ},
    {L"FRY", ZavTyp::kFRY},
    {L"PFZ", ZavTyp::kPFZ},
    {L"PFY", ZavTyp::kPFY},
    {L"SG", ZavTyp::kSG},
    {L"KN", ZavTyp::kKN},
    {L"MPL", ZavTyp::kMPL},
    {L"REFKER", ZavTyp::kREFKER},
    {L"NC", ZavTyp::kNC},
    {L"PLI1", ZavTyp::kPLI1},
    {L"PLI2", ZavTyp::kPLI1 + 1},
    {L"PLI3", ZavTyp::kPLI1 + 2},
    {L"PLI4", ZavTyp::kPLI1 + 3},
    {L"PLI5", ZavTyp::kPLI1 + 4},
    {L"PLI6", ZavTyp::kPLI1 + 5},
    {L"PLI7", ZavTyp::kPLI1 + 6},
    {L"PLI8", ZavTyp::kPLI1 + 7},
    {L"PLI9", ZavTyp::kPLI9},
    {L"PLA1", ZavTyp::kPLA1},
    {L"PLA2", ZavTyp::kPLA1 + 1},
    {L"PLA3", ZavTyp::kPLA1 + 2},
    {L"PLA4", ZavTyp::kPLA1 + 3},
    {L"PLA5", ZavTyp::kPLA1 + 4},
    {L"PLA6", ZavTyp::kPLA1 + 5},
    {L"PLA7", ZavTyp::kPLA1 + 6},
    {L"PLA8", ZavTyp::kPLA1 + 7},
    {L"PLA9", ZavTyp::kPLA9},
    {L"SLI1", ZavTyp::kSLI1},
    {L"SLI2", ZavTyp::kSLI1 + 1},
    {L"SLI3", ZavTyp::kSLI1 + 2},
    {L"SLI4", ZavTyp::kSLI1 + 3},
    {L"SLI5", ZavTyp::kSLI1 + 4},
    {L"SLI6", ZavTyp::kSLI1 + 5},
    {L"SLI7", ZavTyp::kSLI1 + 6},
    {L"SLI8", ZavTyp::kSLI1 + 7},
    {L"SLI9", ZavTyp::kSLI9},
    {L"SLA1", ZavTyp::kSLA1},
    {L"SLA2", ZavTyp::kSLA1 + 1},
    {L"SLA3", ZavTyp::kSLA1 + 2},
    {L"SLA4", ZavTyp::kSLA1 + 3},
    {L"SLA5", ZavTyp::kSLA1 + 4},
    {L"SLA6", ZavTyp::kSLA1 + 5},
    {L"SLA7", ZavTyp::kSLA1 + 6},
    {L"SLA8", ZavTyp::kSLA1 + 7},
    {L"SLA9", ZavTyp::kSLA9},
    {L"PSF", ZavTyp::kPSF},
    {L"PAF", ZavTyp::kPAF},
    {L"PSG", ZavTyp::kPSG},
    {L"NR", ZavTyp::kNR},
    {L"NBR", ZavTyp::kNBR},
    {L"PSZ", ZavTyp::kPSZ},
    {L"PML", ZavTyp::kPML},
    {L"PP", ZavTyp::kPP},
    {L"MP", ZavTyp::kMP},
    {L"KB", ZavTyp::kKB},
    {L"TXT", ZavTyp::kTXT},
    {L"PZF", ZavTyp::kPZF},
    {L"UNIT", ZavTyp::kUnit},
    {L"ENDUNIT", ZavTyp::kEndUnit},
    {L"RBE", ZavTyp::kRBE},
    {L"PRESSE", ZavTyp::kPresse},
    {L"NOTPRESSE", ZavTyp::kNotPresse},
    {L"PLI10", ZavTyp::kPLI10},
    {L"PLA10", ZavTyp::kPLA10},
    {L"SLI10", ZavTyp::kSLI10},
    {L"SLA10", ZavTyp::kSLA10},
};

namespace
{
// A keyword of up to nine ASCII characters packed into one number (seven
// bits a character, the length in the top bits); 0 for any other text.
uint64_t PackedKeyword(std::wstring_view keyword)
{
    // Nine characters at seven bits fill 63 bits, which leaves room for one bit of the length. A
    // nine-character key therefore has bit 63 set, and no shorter key reaches that bit.
    if (keyword.empty() || keyword.size() > 9)
        return 0;
    // Starting from the length keeps keys of different lengths apart and makes every valid key
    // nonzero, so 0 is free to mean "no key". For OG: 2, then 2 * 128 + 79 = 335, then 335 * 128 +
    // 71 = 42951.
    uint64_t n = keyword.size();
    for (const wchar_t c : keyword)
    {
        // A code of 128 or more would spill into the bits of the character before it, and two
        // texts could then share a key.
        if (c <= 0 || c >= 128)
            return 0;
        n = n << 7 | static_cast<uint64_t>(c);
    }
    return n;
}

// The keyword table as an open-addressed hash of the packed keywords: every
// line's keyword is looked up here.
class KeywordIndex
{
public:
    // Fills the slots by linear probing: an entry whose slot is taken moves on to the next free
    // one, wrapping after the last. A table keyword must pack to a nonzero key, so it may have at
    // most nine ASCII characters (NOTPRESSE has exactly nine); a longer one would never be found.
    KeywordIndex()
    {
        for (const KeywordEntry& entry : kKeywords)
        {
            const uint64_t key = PackedKeyword(entry.keyword);
            size_t i = SlotOf(key);
            while (m_slots[i].key != 0 && m_slots[i].key != key)
                i = (i + 1) % kSlots;
            if (m_slots[i].key == 0) // the first entry of a keyword wins
                m_slots[i] = {key, entry.type};
        }
    }

    // Follows the same probe path as the constructor, so an empty slot proves the keyword absent.
    // The comparison is exact, including case: "og" gives -1. The loop ends because 79 entries
    // leave most of the 256 slots empty.
    int Find(std::wstring_view keyword) const
    {
        const uint64_t key = PackedKeyword(keyword);
        if (key == 0)
            return -1;
        for (size_t i = SlotOf(key);; i = (i + 1) % kSlots)
        {
            if (m_slots[i].key == key)
                return m_slots[i].type;
            if (m_slots[i].key == 0)
                return -1;
        }
    }

private:
    static constexpr size_t kSlots = 256; // over three times the table
    // The product wraps modulo 2^64 and its top eight bits give 0 to 255. The shift of 56 thus
    // belongs to kSlots = 256; change both together.
    static size_t SlotOf(uint64_t key) { return (key * 0x9E3779B97F4A7C15ull) >> 56; }
    struct Slot
    {
        uint64_t key = 0;
        int type = -1;
    };
    Slot m_slots[kSlots];
};
} // namespace

int FindKeywordType(std::wstring_view keyword)
{
    // Built on the first call and only read afterwards.
    static const KeywordIndex s_index;
    return s_index.Find(keyword);
}

const wchar_t* KeywordOf(int nTyp)
{
    // Code-to-keyword array, built once. Walking the table backwards lets an earlier entry
    // overwrite a later one with the same code, so the first entry wins. Codes without an entry
    // stay null.
    static const auto s_byType = [] {
        std::array<const wchar_t*, ZavTyp::kCount> a{};
        for (auto it = std::rbegin(kKeywords); it != std::rend(kKeywords); ++it)
        {
            if (ZavTyp::IsValid(it->type))
                a[static_cast<size_t>(it->type)] = it->keyword;
        }
        return a;
    }();
    // The range test must come before the indexing: kNone (104) is one past the end. It gives "",
    // as does a valid code without a keyword such as kUnknown (84); kPLI1 + 1 gives "PLI2".
    const wchar_t* psz = ZavTyp::IsValid(nTyp) ? s_byType[static_cast<size_t>(nTyp)] : nullptr;
    return psz ? psz : L"";
}

// The position is the language index, from 0 for deu to 21 for hun, so reordering changes what an
// index means. Too few entries would leave null pointers at the end.
const wchar_t* const kLanguageCodes[kLanguageCount] = {
    L"deu", L"enu", L"fra", L"nld", L"esp", L"ita", L"fin", L"rus", L"chs", L"dan", L"ell",
    L"jpn", L"lav", L"lit", L"nor", L"pol", L"ptg", L"ron", L"sve", L"slk", L"slv", L"hun",
};
} // namespace ZavText
