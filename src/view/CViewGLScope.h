// CViewGLScope: makes a view's context current for a GL entry outside
// initializeGL, resizeGL and paintGL, and announces it to the display-list
// janitor (which deletes the lists queued for it); inside those functions
// the context is current already and only the announcement nests.
#pragma once

class CZavEdView;

class CViewGLScope
{
public:
    explicit CViewGLScope(CZavEdView* pView);
    ~CViewGLScope();
    CViewGLScope(const CViewGLScope&) = delete;
    CViewGLScope& operator=(const CViewGLScope&) = delete;

    // FALSE without a rendering context: the caller does nothing.
    bool IsReady() const { return m_bReady; }

private:
    CZavEdView* m_pView;
    void* m_pPrevious = nullptr;
    bool m_bReady = false;
    bool m_bMadeCurrent = false;
};
