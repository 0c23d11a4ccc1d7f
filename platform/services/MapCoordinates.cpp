#include "services/MapCoordinates.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

constexpr double kMetersPerDegree = 111'320;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

MKCoordinateRegion MKCoordinateRegion::makeWithDistance(CLLocationCoordinate2D center,
                                                        double latitudinalMeters, double longitudinalMeters) {
    // A degree of longitude shrinks with the cosine of the latitude; near the poles it is kept finite.
    const double shrink = std::max(std::cos(center.latitude * kPi / 180), 1e-6);
    return {center, {latitudinalMeters / kMetersPerDegree, longitudinalMeters / (kMetersPerDegree * shrink)}};
}

}  // namespace kit
