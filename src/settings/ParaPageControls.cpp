// The shared controls and number forms of the settings pages.
#include "settings/ParaPageControls.h"

#include "core/CTools.h"
#include "platform/PrivateProfile.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace
{
// Reads a number from the start of s, after one leading '+'.
template <class T>
std::from_chars_result FromChars(const std::string& s, T& value)
{
    const char* p = s.c_str();
    const char* end = p + s.size();
    // std::from_chars takes a leading '-' but not a '+', so the plus is skipped by hand.
    if (p < end && *p == '+')
        ++p;
    const auto res = std::from_chars(p, end, value);
    // Nothing after the sign is no number at all.
    if (p == end)
        return {end, std::errc::invalid_argument};
    return res;
}

template <class T>
bool Whole(const QString& text, T& value)
{
    const std::string s = text.trimmed().toStdString();
    const auto res = FromChars(s, value);
    // The parse must end where the text ends: "12 mm" fails, and so does "3.5" read as an int. An
    // overflowing number fails through res.ec. After a failure, value may still hold the leading
    // number, 12 for "12 mm", so callers must check the result first.
    return res.ec == std::errc() && res.ptr == s.c_str() + s.size();
}
} // namespace

namespace ParaControls
{
namespace
{
// A frame's columns: the empty first and last keep its border clear of
// the controls in columns 1 to 3.
constexpr int kGridColumns = 5;
} // namespace

void Name(QWidget* pWidget, int nControlId)
{
    // The "id" prefix keeps the name from being a plain number, so CChildDialog::RouteControls
    // passes over such a control.
    pWidget->setObjectName(QStringLiteral("id%1").arg(nControlId));
}

QSlider* ColorSlider(QWidget* pParent, int nControlId)
{
    auto* p = new QSlider(Qt::Horizontal, pParent);
    // The range matches the factor 1000 in SliderValue and Thousandths: position 250 is the
    // component 0.25.
    p->setRange(0, 1000);
    p->setTickInterval(100);
    p->setTickPosition(QSlider::TicksBelow);
    p->setPageStep(100);
    Name(p, nControlId);
    return p;
}

QLineEdit* ReadOnlyField(QWidget* pParent, int nControlId)
{
    auto* p = new QLineEdit(pParent);
    p->setReadOnly(true);
    Name(p, nControlId);
    return p;
}

QSpinBox* Spin(QWidget* pParent, int nControlId, int nMin, int nMax)
{
    auto* p = new QSpinBox(pParent);
    p->setRange(nMin, nMax);
    p->setDisplayIntegerBase(10);
    p->setGroupSeparatorShown(false);
    Name(p, nControlId);
    return p;
}

QString ColorText(double dValue) { return QString::number(dValue, 'f', 2); }

float SliderValue(int nPosition) { return static_cast<float>(nPosition) / 1000.0f; }

int SliderPosition(double dValue) { return Thousandths(dValue); }

float LeadingFloat(const QString& text)
{
    float f = 0.0f;
    const std::string s = text.trimmed().toStdString();
    const auto res = FromChars(s, f);
    // std::from_chars also accepts "inf" and "nan", so these are turned into 0 here. Trailing text
    // is ignored, unlike in ParseWhole: "0.25 x" gives 0.25.
    return res.ec == std::errc() && std::isfinite(f) ? f : 0.0f;
}

bool ParseWhole(const QString& text, int& nValue) { return Whole(text, nValue); }

bool ParseWhole(const QString& text, double& dValue) { return Whole(text, dValue); }

void ShowColor(QSlider* pSlider, QLineEdit* pField, double dValue)
{
    // Without the blocker, setValue would emit valueChanged, and a handler that calls FollowSlider
    // would replace the exact component with the slider's thousandths. The slider also stops at
    // its range while the field does not: 1.5 gives position 1000 but the text "1.50".
    const QSignalBlocker block(pSlider);
    pSlider->setValue(SliderPosition(dValue));
    pField->setText(ColorText(dValue));
}

float FollowSlider(QSlider* pSlider, QLineEdit* pField)
{
    const float f = SliderValue(pSlider->value());
    pField->setText(ColorText(f));
    return f;
}

void EnableItems(const ItemFn& item, int nFirst, int nLast, bool bEnable)
{
    for (int nId = nFirst; nId <= nLast; ++nId)
        if (QWidget* p = item(nId))
            p->setEnabled(bEnable);
}

void Place(QWidget* pControl, QGridLayout* pGrid, int nRow, int nColumn, int nColumns,
           int nControlId, const AddItemFn& add)
{
    // Labels get their name here; controls from the factories above already carry it, and the same
    // id must be passed again.
    Name(pControl, nControlId);
    pGrid->addWidget(pControl, nRow, nColumn, 1, nColumns);
    add(nControlId, pControl);
}

void RowLabel(QWidget* pPage, QGridLayout* pGrid, int nRow, int nControlId, const QString& text,
              const AddItemFn& add)
{
    Place(new QLabel(text, pPage), pGrid, nRow, 1, 1, nControlId, add);
}

QGridLayout* FrameGrid(QWidget* pPage)
{
    auto* pGrid = new QGridLayout(pPage);
    pGrid->setVerticalSpacing(4);
    return pGrid;
}

int GroupFrame(QWidget* pPage, QGridLayout* pGrid, int nRow, int nRows, int nGroupId,
               const QString& title, const AddItemFn& add)
{
    // The frame is a sibling of the controls it surrounds, and later siblings lie on top. It must
    // therefore be made before them, or it would cover them and take their clicks.
    auto* pGroup = new QGroupBox(title, pPage);
    Name(pGroup, nGroupId);
    // With nRow 0 and nRows 4 the frame spans rows 0 to 4: the title in row 0, controls in rows 1
    // to 3 and the empty row 4 that holds the lower border. The next free row is then 5.
    pGrid->addWidget(pGroup, nRow, 0, nRows + 1, kGridColumns);
    pGrid->setRowMinimumHeight(nRow, 18);
    pGrid->setRowMinimumHeight(nRow + nRows, 1);
    pGrid->setColumnMinimumWidth(kGridColumns - 1, 1);
    add(nGroupId, pGroup);
    return nRow + nRows + 1;
}

int ColorGroup(QWidget* pPage, QGridLayout* pGrid, int nRow, int nGroupId, const QString& title,
               const AddItemFn& add)
{
    // Four rows are the title and the three components; the call comes first so that the frame
    // lies beneath them.
    const int nNext = GroupFrame(pPage, pGrid, nRow, 4, nGroupId, title, add);
    const char* labels[] = {"Red:", "Green:", "Blue:"};
    for (int k = 0; k < 3; ++k)
    {
        // Each component takes three ids in a row. For group 100, red has label 101, field 102 and
        // slider 103, green starts at 104 and blue at 107; GroupFieldId and GroupSliderId rely on
        // this numbering.
        const int nId = nGroupId + 1 + 3 * k;
        RowLabel(pPage, pGrid, nRow + 1 + k, nId, QString::fromLatin1(labels[k]), add);
        Place(ReadOnlyField(pPage, nId + 1), pGrid, nRow + 1 + k, 2, 1, nId + 1, add);
        Place(ColorSlider(pPage, nId + 2), pGrid, nRow + 1 + k, 3, 1, nId + 2, add);
    }
    return nNext;
}

int Truncate(double dValue)
{
    const double d = std::trunc(dValue);
    // NaN fails both comparisons below, so it must be caught before them. The limits are tested
    // before the cast because converting a double outside the range of int is undefined behaviour.
    if (std::isnan(d))
        return 0;
    if (d <= -2147483648.0)
        return INT_MIN;
    if (d >= 2147483647.0)
        return INT_MAX;
    return static_cast<int>(d);
}

// For example 0.4567 becomes 456 and -0.4567 becomes -456.
int Thousandths(double dValue) { return Truncate(dValue * 1000.0); }

int ReadIni(const CString& strSection, const CString& strKey, int nDefault)
{
    return static_cast<int>(
        GetPrivateProfileInt(strSection, strKey, nDefault, CTools::GetEditorIniPath()));
}

void WriteIni(const CString& strSection, const CString& strKey, int nValue)
{
    WritePrivateProfileString(strSection, strKey, CTools::IntToString(nValue),
                              CTools::GetEditorIniPath());
}

double ReadThousandths(const CString& strSection, const CString& strKey)
{
    // The double divisor keeps the fraction: 456 gives 0.456, where an integer division would give
    // 0.
    return ReadIni(strSection, strKey, 0) / 1000.0;
}

void WriteThousandths(const CString& strSection, const CString& strKey, double dValue)
{
    WriteIni(strSection, strKey, Thousandths(dValue));
}
} // namespace ParaControls
