// CLightSource: defaults of one light record.
#include "view/CLightSource.h"

CLightSource::CLightSource() = default;
CLightSource::~CLightSource() = default;

void CLightSource::Set3(float* v, double a, double b, double c)
{
    v[0] = static_cast<float>(a);
    v[1] = static_cast<float>(b);
    v[2] = static_cast<float>(c);
}
