// CAnchorView: the benchmark's anchor, a bare OpenGL widget with nothing of
// the element window around it. It draws the objects of an element of its
// own with their own OpenGL 1.1 calls (each object's Render, its display
// lists compiled by the first frame and called after), in the view's
// lighting and state, fitted to the element in an orthographic projection
// turned as the real view is.
#pragma once

#include <QOpenGLWidget>

class CZavFile;

class CAnchorView : public QOpenGLWidget
{
public:
    // The element is not owned; its objects must be drawn by no other view.
    explicit CAnchorView(CZavFile* pFile);
    ~CAnchorView() override;
    void SetRotation(float x, float y, float z);

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    void Project();

    CZavFile* m_pFile;
    float m_fRot[3] = {0, 0, 0};
};
