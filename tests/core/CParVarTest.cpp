// CParVar defaults, under both member namings, and the contact holders.
#include "core/CListKontakte.h"
#include "core/CParVar.h"

#include <gtest/gtest.h>

namespace
{
// Fixes the state of a freshly built CParVar, then changes some of it and reads the effect back; a
// second test checks what a CListKontakte owns. The read flags are joined with && in groups, so a
// failure points to a group and not to one record kind. PSF is not read by default, unlike the
// kinds in those groups.
TEST(CParVar, DefaultsReadEveryRecordKind)
{
    CParVar p;
    EXPECT_TRUE(p.IsReadBT4() && p.IsReadBT6() && p.IsReadEBT() && p.IsReadNR() && p.IsReadLS());
    EXPECT_TRUE(p.IsReadModul() && p.IsReadOG() && p.IsReadPLA() && p.IsReadPLI() && p.IsReadQS());
    EXPECT_TRUE(p.IsReadSLA() && p.IsReadSLI() && p.IsReadUG() && p.IsReadBOX() && p.IsReadBOY());
    EXPECT_TRUE(p.IsReadBOZ() && p.IsReadFRZ() && p.IsReadKN() && p.IsReadMPL() && p.IsReadNC());
    EXPECT_TRUE(p.IsReadPFY() && p.IsReadPFZ() && p.IsReadPZF() && p.IsReadSG() && p.IsReadFRY());
    EXPECT_TRUE(p.IsReadPAF() && p.IsReadPSG() && p.IsReadPML() && p.IsReadREFKER());
    EXPECT_TRUE(p.IsReadTXT() && p.IsReadUnknown());
    EXPECT_FALSE(p.IsSkipPSF());
    EXPECT_FALSE(p.IsReadPSF());
    EXPECT_EQ(p.GetRecordMode(), 8);
    EXPECT_EQ(p.GetFileRecordInt(), 8);
    EXPECT_TRUE(p.IsReplaceOnRead());
    EXPECT_FALSE(p.IsLoaded());
    EXPECT_FALSE(p.IsReadTorvanek());
    EXPECT_EQ(p.GetEditorMode(), 1);
    EXPECT_EQ(p.GetLayerIndex(), 1);
    EXPECT_EQ(p.GetPlatz(), 1);
    EXPECT_FALSE(p.IsLayerThicknessMin());

    p.m_nReadPML = 0;
    EXPECT_TRUE(p.IsReadPML()); // either PML switch suffices
    p.SetEditorMode(2);
    p.SetLoaded(true);
    // The side set here is read back through GetElementSide.
    p.SetSideAtLayerCalc(1);
    EXPECT_EQ(p.GetEditorMode(), 2);
    EXPECT_TRUE(p.IsLoaded());
    EXPECT_EQ(p.GetElementSide(), 1);
    EXPECT_FALSE(p.GetEffectiveLayerOrder());
    p.m_nLayerMode = 1;
    EXPECT_TRUE(p.GetEffectiveLayerOrder());
}

TEST(ContactLists, HoldersOwnTheirRecords)
{
    CObject* part = new CTeileKontakt();
    {
        CListKontakte holder;
        holder.m_pLink1 = part;
        EXPECT_EQ(holder.GetPart(), part);
        CTeileKontakt other;
        // m_pLink3 takes precedence over m_pLink1 when both are set.
        holder.m_pLink3 = &other;
        EXPECT_EQ(holder.GetPart(), &other);
        // The list owns this record, but neither the part it was built with nor the linked
        // objects: part is deleted below, and other lives on the stack.
        holder.AddTail(new CTeileKontakt(part));
    } // the leak checker sees that the list freed its entries
    delete part;
}
} // namespace
