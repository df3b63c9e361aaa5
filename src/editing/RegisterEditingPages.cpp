// The property form as page 131 of the bottom tab view.
#include "editing/RegisterEditingPages.h"

#include "editing/CZavEdFormDetail.h"

#include "view/CChildFrame.h"
#include "view/CTabView.h"

void RegisterEditingPages()
{
    CTabView::RegisterPage(131, [](CTabView* pTabView) -> CChildDialog* {
        CZavEdFormDetail* pForm = new CZavEdFormDetail(pTabView);
        pForm->AttachToFrame(pTabView);
        if (CChildFrame* pFrame = pForm->GetFrame())
            pForm->SetDocument(pFrame->GetDocument());
        return pForm;
    });
}
