// The control kinds and number forms that the settings pages share:
// colour sliders with their read-only fields, spin boxes that take a typed
// number as well as the arrows, named and placed controls, the editor INI integers
// and the thousandths in which fractional values are stored.
#pragma once

#include "platform/CString.h"

#include <QString>

#include <functional>

class QGridLayout;
class QLineEdit;
class QSlider;
class QSpinBox;
class QWidget;

namespace ParaControls
{
// Gives the widget the object name "id<nControlId>".
void Name(QWidget* pWidget, int nControlId);
// A horizontal slider 0 to 1000, ticks every 100, page size 100.
QSlider* ColorSlider(QWidget* pParent, int nControlId);
// A text field the operator cannot type into.
QLineEdit* ReadOnlyField(QWidget* pParent, int nControlId);
// A spin box in base 10 over [nMin, nMax]: the operator types a number
// into it or steps it with the arrows (buttons, keys, wheel); what lies
// outside the range cannot be typed.
QSpinBox* Spin(QWidget* pParent, int nControlId, int nMin, int nMax);

// A colour component as its field shows it ("%.2f").
QString ColorText(double dValue);
// The component of a slider position: p / 1000 in single precision.
float SliderValue(int nPosition);
// The slider position of a component: value x 1000, truncated.
int SliderPosition(double dValue);
// "%f" read of a field: the leading number, 0 when there is none.
float LeadingFloat(const QString& text);
// The whole text as a decimal integer or number (white space around it and
// a leading '+' allowed); false when it holds anything else.
bool ParseWhole(const QString& text, int& nValue);
bool ParseWhole(const QString& text, double& dValue);

// The read-only field and the slider of component k (0 red, 1 green,
// 2 blue) of a colour group built by ColorGroup.
inline int GroupFieldId(int nGroupId, int k) { return nGroupId + 2 + 3 * k; }
inline int GroupSliderId(int nGroupId, int k) { return nGroupId + 3 + 3 * k; }
// Sets the slider (without its signal) and the field to a component.
void ShowColor(QSlider* pSlider, QLineEdit* pField, double dValue);
// The component of the slider's position, shown in the field (whose text
// change marks the page changed).
float FollowSlider(QSlider* pSlider, QLineEdit* pField);
// The component of three colour groups (colors[g][k]) that the slider
// shows, nullptr for any other control.
template <class T>
T* GroupComponent(T* const (&colors)[3], const int (&groups)[3], int nSliderId)
{
    for (int g = 0; g < 3; ++g)
        for (int k = 0; k < 3; ++k)
            if (GroupSliderId(groups[g], k) == nSliderId)
                return &colors[g][k];
    return nullptr;
}

// Registers a control with the page under its id.
using AddItemFn = std::function<void(int, QWidget*)>;
// The page's registered control of an id, nullptr for none.
using ItemFn = std::function<QWidget*(int)>;
// Enables or disables the registered controls nFirst to nLast.
void EnableItems(const ItemFn& item, int nFirst, int nLast, bool bEnable);
// Names the control nControlId, puts it on row nRow of the grid from
// column nColumn over nColumns columns and registers it.
void Place(QWidget* pControl, QGridLayout* pGrid, int nRow, int nColumn, int nColumns,
           int nControlId, const AddItemFn& add);
// A label in column 1 of row nRow.
void RowLabel(QWidget* pPage, QGridLayout* pGrid, int nRow, int nControlId, const QString& text,
              const AddItemFn& add);
// The grid of a page whose rows GroupFrame frames: rows a little closer
// than a dialog's, so that the tallest page keeps its rows on a screen
// 1000 pixels high.
QGridLayout* FrameGrid(QWidget* pPage);
// A colour group from row nRow of the grid (a frame as GroupFrame makes
// it, of four rows): group box nGroupId and the rows "Red:", "Green:",
// "Blue:" with label nGroupId + 1 + 3k, read-only field nGroupId + 2 + 3k
// and slider nGroupId + 3 + 3k. Gives the first row after the group.
int ColorGroup(QWidget* pPage, QGridLayout* pGrid, int nRow, int nGroupId, const QString& title,
               const AddItemFn& add);
// A group box frame behind the controls of rows nRow to nRow + nRows - 1
// (row nRow holds the title; the controls lie in columns 1 to 3): a frame,
// not their parent, so disabling it leaves them alone. The frame takes a
// row and a column more, empty, so that its border runs clear of the
// controls of the last row and column. Gives the first row after it.
int GroupFrame(QWidget* pPage, QGridLayout* pGrid, int nRow, int nRows, int nGroupId,
               const QString& title, const AddItemFn& add);

// A value as a whole number, truncated toward zero (clamped to int).
int Truncate(double dValue);
// A fractional value as stored: value x 1000, truncated toward zero.
int Thousandths(double dValue);
// The integer of a key of the editor INI (nDefault when it is missing).
int ReadIni(const CString& strSection, const CString& strKey, int nDefault);
// Writes the integer as decimal text into the editor INI.
void WriteIni(const CString& strSection, const CString& strKey, int nValue);
// A fractional value kept as thousandths (0 when the key is missing).
double ReadThousandths(const CString& strSection, const CString& strKey);
void WriteThousandths(const CString& strSection, const CString& strKey, double dValue);

// The nine components of three colours (colors[g][k]) under keys[3g + k]
// followed by strSuffix, as thousandths.
template <class T>
void ReadColors(const CString& strSection, const wchar_t* const (&keys)[9],
                const CString& strSuffix, T* const (&colors)[3])
{
    for (int i = 0; i < 9; ++i)
        colors[i / 3][i % 3] = static_cast<T>(ReadThousandths(strSection, keys[i] + strSuffix));
}
template <class T>
void WriteColors(const CString& strSection, const wchar_t* const (&keys)[9],
                 const CString& strSuffix, const T* const (&colors)[3])
{
    for (int i = 0; i < 9; ++i)
        WriteThousandths(strSection, keys[i] + strSuffix, colors[i / 3][i % 3]);
}
} // namespace ParaControls
