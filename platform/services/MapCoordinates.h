#pragma once

namespace kit {

struct CLLocationCoordinate2D {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const CLLocationCoordinate2D&) const = default;
};

// Degrees of latitude and longitude a region covers.
struct MKCoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
    bool operator==(const MKCoordinateSpan&) const = default;
};

struct MKCoordinateRegion {
    CLLocationCoordinate2D center;
    MKCoordinateSpan span;
    bool operator==(const MKCoordinateRegion&) const = default;

    // A region of the given size in metres around the centre.
    static MKCoordinateRegion makeWithDistance(CLLocationCoordinate2D center, double latitudinalMeters,
                                               double longitudinalMeters);
};

}  // namespace kit
