// The property form's field layout by type code: which field pairs a type
// shows and which labels take other texts.
#pragma once

#include <utility>
#include <vector>

namespace FormFieldLayout
{
// A label's text: a language text id, the default text of another label,
// or the fixed text "s:".
struct LabelText
{
    enum Kind
    {
        kTextId,
        kDefaultOf,
        kFixedS
    };
    int nLabelId;
    Kind kind;
    int nValue; // text id or the other label's id
};

struct Layout
{
    std::vector<std::pair<int, int>> shown; // control id ranges, both ends included
    std::vector<LabelText> labels;
    bool bWidenName = false; // TXT: the name field reaches the index field's right edge
};

// The layout group of a type code.
int GroupOf(int nType);
// The layout of a group; empty (nothing shown) for a group without one.
const Layout& LayoutOf(int nGroup);
} // namespace FormFieldLayout
