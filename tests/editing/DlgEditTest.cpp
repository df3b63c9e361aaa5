// The record editor dialog as the operator uses it: real widgets, typed
// values, the three buttons, and the object, the element, its undo stack
// and the document's modified flag afterwards.
#include "EditingTestApp.h"

#include "editing/CDlgEdit.h"

#include "core/ZavTyp.h"
#include "model/C3DObject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <set>

namespace
{
class DlgEditTest : public EditingTest
{
protected:
    std::unique_ptr<CDlgEdit> Open(C3DObject* p, int nMode = CDlgEdit::kModeEdit)
    {
        auto d = std::make_unique<CDlgEdit>();
        d->SetHost(&m_host);
        d->SetMode(nMode);
        d->SetObject(p, 0);
        d->SetZavFile(&m_file);
        d->Prepare();
        d->show();
        return d;
    }
    static void Type(CDlgEdit& d, int nId, const char* pszText)
    {
        QLineEdit* p = d.Field(nId);
        p->setFocus();
        p->selectAll();
        QTest::keyClick(p, Qt::Key_Delete);
        QTest::keyClicks(p, QString::fromUtf8(pszText));
    }
    static void Press(CDlgEdit& d, int nId)
    {
        QTest::mouseClick(static_cast<QPushButton*>(d.Control(nId)), Qt::LeftButton);
    }
    static std::set<int> Shown(const CDlgEdit& d)
    {
        std::set<int> ids;
        for (int nId = CDlgEdit::kFirstControl; nId <= CDlgEdit::kLastControl; ++nId)
        {
            if (!d.Control(nId)->isHidden())
                ids.insert(nId);
        }
        for (int nId : {CDlgEdit::kYmuAlt, CDlgEdit::kParamS})
        {
            if (!d.Control(nId)->isHidden())
                ids.insert(nId);
        }
        return ids;
    }
    static CString Line(C3DObject* p) { return p->GetOrgString(); }
};

TEST_F(DlgEditTest, EveryRecordOfTheExampleComesBackExactlyWhenAppliedUnchanged)
{
    LoadFixture("records.zav");
    auto applyAll = [this]
    {
        int nChecked = 0;
        CZavObjectList* pList = m_file.GetObjectList();
        for (POSITION pos = pList->GetHeadPosition(); pos;)
        {
            auto* p = static_cast<C3DObject*>(pList->GetNext(pos));
            const CString line = Line(p);
            auto d = Open(p);
            EXPECT_TRUE(d->ApplyToObject()) << line.ToUtf8();
            EXPECT_EQ(Line(p).ToUtf8(), line.ToUtf8());
            // OK without a change pushes nothing and marks nothing.
            const int nUndo = m_file.GetUndoCount();
            Press(*d, CDlgEdit::kOK);
            EXPECT_EQ(d->result(), QDialog::Accepted) << line.ToUtf8();
            EXPECT_FALSE(d->IsModified());
            EXPECT_EQ(m_file.GetUndoCount(), nUndo);
            ++nChecked;
        }
        return nChecked;
    };
    EXPECT_GT(applyAll(), 40);
    // The refresh after an edit lets a board give its vertices their z and
    // a module its end record: the second round changes nothing at all.
    const std::string before = Output();
    applyAll();
    EXPECT_EQ(Output(), before);
    EXPECT_FALSE(m_host.m_bModified);
    EXPECT_TRUE(m_sink.Boxes().empty());
}
} // namespace
