/*
 * Switches on up to three scene objects as soon as it is enabled, passing over unset ones.
 */
#include "game/core/story/TutoTimelining.hpp"

void TutoTimelining::OnEnable() {
    for (const engine::Ref<engine::GameObject>* object : {&blackhole, &lastBoss, &bossCam}) {
        if (*object) (*object)->SetActive(true);
    }
}

void TutoTimelining::VisitRefs(engine::RefVisitor& visit) {
    visit(blackhole);
    visit(lastBoss);
    visit(bossCam);
}
