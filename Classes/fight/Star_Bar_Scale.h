// The score bar's scale: where its three star markers stand and how far a score fills it.
#pragma once

namespace fight {

// Shares of the bar's length, 0 at the bottom and 1 at the top. A marker stands at its
// threshold's share of the top threshold, unless that would bring it closer than `gap` to a
// neighbour (two thresholds close together, or the first far below the others): then it moves
// down until they are apart. The fill runs straight from one marker to the next, so it reaches
// a marker exactly when the score reaches its threshold, however the markers were moved; with
// thresholds far enough apart the whole scale is the plain share of the top threshold.
class Star_Bar_Scale {
public:
    Star_Bar_Scale(const int thresholds[3], float gap);
    float Marker(int k) const { return marker_[k]; }  // k = 0, 1, 2
    float Fill(int score) const;

private:
    bool rising_ = false;
    int t_[3] = {};
    float marker_[3] = {1, 1, 1};
};

}  // namespace fight
