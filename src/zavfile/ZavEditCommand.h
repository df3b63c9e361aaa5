// ZavEdit::Command: the edit commands by which an object comes into the
// element or is opened in the record dialog. The property form keeps the
// last one; the element's insertion replaces the old block after a cut.
#pragma once

namespace ZavEdit
{
enum Command : int
{
    kAdd = 0, // a macro adds the object
    kEdit = 9,
    kInsert = 10,
    kCut = 11,
    kCopy = 12,
    kDelete = 13,
    kHeader = 14,
    kNone = 15,
};
} // namespace ZavEdit
