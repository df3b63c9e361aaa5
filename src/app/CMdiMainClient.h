// CMdiMainClient: the main frame's MDI area. Where no element window covers
// it, it shows the program's picture, scaled to fit (CalcPictureRect) and
// centred on a white ground.
#pragma once

#include "core/CalcPictureRect.h"

#include <QImage>
#include <QMdiArea>

class CMdiMainClient : public QMdiArea
{
    Q_OBJECT
public:
    explicit CMdiMainClient(QWidget* pParent);
    bool HasPicture() const { return !m_picture.isNull(); }
    // The picture rectangle and the two white bands of a client area of
    // cx x cy (bands empty when the picture fills the area).
    struct Layout
    {
        CPictureRect picture;
        CPictureRect bands[2];
    };
    static Layout CalcLayout(int cx, int cy, int nPictureWidth, int nPictureHeight);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QImage m_picture; // resource 233 of the program
};
