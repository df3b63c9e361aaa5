// CZavVectorBalken: corner lists of beam bodies built from beam records
// (axis box, four-corner BT4 and six-corner BT6 beams), and the plane
// sections and point tests on them. All static; no object is ever made.
#pragma once

#include "core/CReal.h"
#include "geometry/CZavVector.h"

// What the kernel reads of one polygon vertex object (PP 63, MP 64, KB 65);
// the element model fills it from its vertex records.
struct ContourVertex
{
    int typeCode = 0;    // record type code of the vertex object
    Vec3 point{0, 0, 0}; // m_dPP_PM_1, m_dPP_PM_2 and the vertex's Z
    double depth = 0.0;  // m_dTiefe
    int index = 0;       // the vertex object's index
    double angle = 0.0;  // m_dWinkel
    double radius = 0.0; // m_dRadius
    double pm4 = 0.0;    // m_dPP_PM_4: the arc code of a KB vertex

    // Appends one contour element per PP, MP or KB vertex (other entries are
    // skipped); returns the element count then held, 0 for a null or empty
    // list (the contour left untouched).
    static int GetContourElements(const std::vector<ContourVertex>* list, ElementContour& out);
};

class CZavVectorBalken : public CZavVector
{
public:
    ~CZavVectorBalken() override;

    // Codes of the collapsed BT6 builders: the index list is not of the
    // builder's length, or it names fewer distinct plan corners.
    static constexpr int kErrIndexCount = -131;
    static constexpr int kErrIndexRepeated = -132;

    static void MakeBoxCorners(CReal length, CReal width, CReal height, CReal x, CReal y, CReal z,
                               Contour3D& corners);
    static void GetBT4Vertex(CReal length, CReal width, CReal height, CReal luX, CReal luY,
                             CReal luZ, CReal ruX, CReal ruY, CReal roX, CReal roY, CReal loX,
                             CReal loY, Contour3D& corners);
    // 1 with 12, 10, 8 or 6 corners; 0 for an outline that cannot be
    // classified; a collapsed builder's negative code (BT6VertexMessage gives
    // the text for the caller to show). The list is empty unless 1.
    static int GetBT6Vertex(CReal length, CReal width, CReal height, CReal luX, CReal luY,
                            CReal luZ, CReal muX, CReal muY, CReal ruX, CReal ruY, CReal roX,
                            CReal roY, CReal moX, CReal moY, CReal loX, CReal loY,
                            Contour3D& corners);
    static int Get3EckBT6Vertex(const std::vector<int>& index, CReal height, CReal luX, CReal luY,
                                CReal luZ, CReal muX, CReal muY, CReal ruX, CReal ruY, CReal roX,
                                CReal roY, CReal moX, CReal moY, CReal loX, CReal loY, Vec3* out);
    static int Get4EckBT6Vertex(const std::vector<int>& index, CReal height, CReal luX, CReal luY,
                                CReal luZ, CReal muX, CReal muY, CReal ruX, CReal ruY, CReal roX,
                                CReal roY, CReal moX, CReal moY, CReal loX, CReal loY, Vec3* out);
    static int Get5EckBT6Vertex(const std::vector<int>& index, CReal height, CReal luX, CReal luY,
                                CReal luZ, CReal muX, CReal muY, CReal ruX, CReal ruY, CReal roX,
                                CReal roY, CReal moX, CReal moY, CReal loX, CReal loY, Vec3* out);
    // Message of a collapsed builder of n remaining corners (3, 4 or 5).
    static const char* BT6VertexMessage(int n);

    static void GetBT4Vertex3D(CReal length, CReal width, CReal height, CReal luX, CReal luY,
                               CReal luZ, CReal ruX, CReal ruY, CReal ruZ, CReal roX, CReal roY,
                               CReal roZ, CReal loX, CReal loY, CReal loZ, Contour3D& corners);
    static void GetBoxAsBT4Vertex(CReal length, CReal width, CReal height, CReal x, CReal y,
                                  CReal z, Contour3D& corners);

    static int SectionBoxByPlane(const CPlane& plane, CReal length, CReal width, CReal height,
                                 CReal x, CReal y, CReal z, Contour3D& out);
    static int SectionBT4ByPlane(const CPlane& plane, CReal length, CReal width, CReal height,
                                 CReal luX, CReal luY, CReal luZ, CReal ruX, CReal ruY, CReal roX,
                                 CReal roY, CReal loX, CReal loY, Contour3D& out);
    static int SectionBT6ByPlane(const CPlane& plane, CReal length, CReal width, CReal height,
                                 CReal luX, CReal luY, CReal luZ, CReal muX, CReal muY, CReal ruX,
                                 CReal ruY, CReal roX, CReal roY, CReal moX, CReal moY, CReal loX,
                                 CReal loY, Contour3D& out);
    static int IsPointInBox(const Vec3& p, CReal length, CReal width, CReal height, CReal x,
                            CReal y, CReal z);
    static int IsPointInBT4(const Vec3& p, CReal length, CReal width, CReal height, CReal luX,
                            CReal luY, CReal luZ, CReal ruX, CReal ruY, CReal roX, CReal roY,
                            CReal loX, CReal loY);
    static int IsPointInBT6(const Vec3& p, CReal length, CReal width, CReal height, CReal luX,
                            CReal luY, CReal luZ, CReal muX, CReal muY, CReal ruX, CReal ruY,
                            CReal roX, CReal roY, CReal moX, CReal moY, CReal loX, CReal loY);

    // Appends one contour element per PP, MP or KB vertex (other entries are
    // skipped); returns the element count then held, 0 for a null or empty
    // list (the contour left untouched).
    static int GetContourElements(const std::vector<ContourVertex>* list, ElementContour& out);
};
