/*
 * Applies a pose by setting one animator bool. ChangeAni rebinds first so that the bool of the
 * earlier pose does not linger.
 */
#include "game/core/story/NPCAni.hpp"

namespace {

// The animator's bool of each pose past Idle, in pose order.
constexpr const char* kPoseBools[] = {"Look Up Wave Hand", "Talking", "Fly Idle"};

}  // namespace

void NPCAni::OnEnable() {
    Pose(static_cast<int>(ani));
}

void NPCAni::OnDisable() {
    if (animator) animator->Rebind();
}

void NPCAni::ChangeAni(int num) {
    if (animator) animator->Rebind();
    Pose(num);
}

void NPCAni::Pose(int num) {
    if (!animator) return;
    if (num == static_cast<int>(AniList::Idle)) {
        animator->Rebind();
        return;
    }
    // Pose 1 uses entry 0 and pose 3 entry 2; 4 or a negative number sets nothing.
    if (num < 1 || num > static_cast<int>(std::size(kPoseBools))) return;
    animator->SetBool(kPoseBools[num - 1], true);
}
