#include "fight/Star_Bar_Scale.h"

#include <algorithm>

namespace fight {

Star_Bar_Scale::Star_Bar_Scale(const int thresholds[3], float gap) {
    for (int k = 0; k < 3; ++k) t_[k] = thresholds[k];
    rising_ = 0 < t_[0] && t_[0] < t_[1] && t_[1] < t_[2];
    const float top = static_cast<float>(t_[2]);
    // A level without a positive top threshold puts every marker at the top of the bar
    // instead of dividing by zero.
    if (top <= 0) return;
    for (int k = 0; k < 3; ++k) marker_[k] = std::clamp(t_[k] / top, 0.0f, 1.0f);
    if (!rising_) return;
    // Up first, so that a second threshold just above the first clears it; then down from the
    // top, which stays where it is. 1 - 2 gap > 0 keeps the first marker on the bar.
    marker_[1] = std::min(std::max(marker_[1], marker_[0] + gap), 1 - gap);
    marker_[0] = std::min(marker_[0], marker_[1] - gap);
}

float Star_Bar_Scale::Fill(int score) const {
    const float top = static_cast<float>(t_[2]);
    if (top <= 0) return 1;
    if (!rising_) return std::clamp(score / top, 0.0f, 1.0f);
    if (score >= t_[2]) return 1;
    if (score <= 0) return 0;
    float from_score = 0, from_share = 0;
    for (int k = 0; k < 3; ++k) {
        if (score <= t_[k])
            return from_share + (marker_[k] - from_share) * (score - from_score) / (t_[k] - from_score);
        from_score = static_cast<float>(t_[k]);
        from_share = marker_[k];
    }
    return 1;
}

}  // namespace fight
