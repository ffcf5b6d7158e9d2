/*
 * Wires the parts of a run that lie around the fights out of two kinds of pieces: timelines whose
 * named tracks switch bound objects on and off, and widgets whose buttons call back into game
 * components. Apart from the title's camera, canvas and cover, the pieces start switched off and
 * wait for a track, a button or a game component to wake them. The builders read what is already
 * in the scene: the HUD and its magic slots, and the start points, bosses and ending object held
 * by the game's registry. Those must exist first, or the matching piece is skipped or left
 * unlinked.
 */
#include "scene/StoryScene.hpp"

#include <cstdio>
#include <memory>

#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/World.hpp"
#include "engine/timeline/Director.hpp"
#include "engine/timeline/Timeline.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectShape.hpp"
#include "engine/ui/Text.hpp"
#include "game/bosses/TutoBoss.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/story/EndTutoTimeline.hpp"
#include "game/core/story/EndingEnd.hpp"
#include "game/core/story/IntroCamera.hpp"
#include "game/core/story/TutoEndBlackhole.hpp"
#include "game/core/story/TutoMagicMove.hpp"
#include "game/core/story/TutoTimelining.hpp"
#include "game/core/ui/DieInfo.hpp"
#include "game/core/ui/UIManager.hpp"
#include "scene/HudWidgets.hpp"

namespace scene {

namespace {

// The title camera: above the tutorial's start, looking over the field; above every play camera.
const engine::Vector3 kTitleCameraPosition{0.0f, 15.0f, -150.0f};
const engine::Vector3 kFieldCentre{0.0f, 0.0f, 0.0f};
constexpr int kTitleCameraPriority = 20;
// The title's canvas at 20 sorts over the death panel's at 10.
constexpr int kTitleCanvasOrder = 20;
constexpr int kPanelCanvasOrder = 10;

// The opening, in real seconds from the touch: the title banner, then the drag hint over the first slot.
constexpr float kOpeningSeconds = 12.0f;
constexpr float kOpeningBanner = 0.5f;
// The hint stays until the opening ends, so it shows for 9.5 of the 12 seconds, starting 2 seconds
// after the banner's signal.
constexpr float kMagicHintFrom = 2.5f;

// The tutorial's close, in game seconds: the black hole swallows the tutorial boss; the run begins
// before the black hole goes.
constexpr float kTutoCloseSeconds = 4.5f;
// The new run starts one second before the black hole goes at 4.0, so the two overlap and the
// change happens behind it. Raising this past kBlackholeUntil would leave a gap between them.
constexpr float kTutoEndAt = 3.0f;
constexpr float kBlackholeUntil = 4.0f;
// Measured from the tutorial's start point: with that at z -110 the black hole opens at (0, 2,
// -98), between the start and the boss's place at z -92.
const engine::Vector3 kBlackholeOffset{0.0f, 2.0f, 12.0f};

// The ending, in real seconds.
constexpr float kEndingSeconds = 10.0f;

constexpr int kStageDialogues = 4;  // index 0 is never a stage's dialogue

// A label with its text already set, in a fixed box of 480 by 60. The text is returned so that a
// caller can hold on to it, as the death panel does with its revive button's caption.
engine::Text& Caption(engine::World& world, engine::Transform& parent, const char* name, const engine::Vector2& position,
                      int fontSize, const char* text) {
    engine::Text& label = Label(world, parent, name, position, fontSize, {480.0f, 60.0f});
    label.SetText(text);
    return label;
}

// Makes an object that carries one director and leaves it switched off, so the timeline waits
// until something switches the object on. The clock is chosen before that: real time for the
// opening, game time for the tutorial's close. Signals and bindings are left to the caller.
engine::Director& TimelineObject(engine::World& world, const char* name, std::shared_ptr<engine::Timeline> timeline,
                                 engine::DirectorUpdateMode mode) {
    engine::GameObject& object = world.CreateGameObject(name);
    engine::Director& director = object.AddComponent<engine::Director>(std::move(timeline));
    director.timeUpdateMode = mode;
    object.SetActive(false);
    return director;
}

// The opening runs on real time: a new game's clock stands at 0 until its banner is over.
engine::Director& BuildOpening(engine::World& world, const UIManager& hud) {
    auto timeline = std::make_shared<engine::Timeline>("Opening", kOpeningSeconds);
    // The signal is matched by its string, so this name and the one given to BindSignal below must
    // stay the same.
    timeline->AddSignal(kOpeningBanner, "StartFirstPlayerName");
    timeline->AddActivation("MagicHint", kMagicHintFrom, kOpeningSeconds);
    engine::Director& opening =
        TimelineObject(world, "OpeningTimeline", timeline, engine::DirectorUpdateMode::UnscaledGameTime);
    opening.wrapMode = engine::DirectorWrapMode::None;
    // The save manager is looked up when the signal fires, not captured now, so one that is absent
    // at that moment just means no banner.
    opening.BindSignal("StartFirstPlayerName", [] {
        if (SaveManager::instance != nullptr) SaveManager::instance->StartFirstPlayerName();
    });

    // The drag hint: a faded icon over the first magic slot slides toward the field.
    if (!hud.slots.empty() && hud.slots[0]) {
        // Without a first slot no hint is made and the MagicHint track stays unbound; the banner
        // still comes.
        engine::Transform& slot = hud.slots[0]->transform();
        // The hint itself has no size and sits at the slot's centre. The icon is its child, so the
        // animation can move the picture while the hint stays anchored to the slot.
        engine::GameObject& hint = Widget(world, slot, "TutoMagicMove", {0.0f, 0.0f}, {0.0f, 0.0f});
        engine::GameObject& icon = Widget(world, hint.transform(), "MagicImg", {0.0f, 0.0f}, {80.0f, 80.0f});
        engine::Image& image = icon.AddComponent<engine::Image>();
        image.sprite = "FireIcon";
        // The icon lies over the slot it advertises; if it took touches, it would catch the very
        // drag it is asking for.
        image.raycastTarget = false;
        hint.AddComponent<TutoMagicMove>().magicImg = icon.transform();
        // Off until its track switches it on at 2.5 s.
        hint.SetActive(false);
        opening.SetBinding("MagicHint", &hint);
    }
    return opening;
}

// The touch button leads to IntroCamera::PlayGame, and the opening is handed to that component as
// a start object, which is why the opening has to be built before the title.
void BuildTitle(engine::World& world, engine::Director& opening) {
    engine::GameObject& camera = world.CreateGameObject("IntroCamera");
    camera.transform().SetPosition(kTitleCameraPosition);
    camera.transform().LookAt(kFieldCentre);
    camera.AddComponent<engine::VirtualCamera>().priority = kTitleCameraPriority;

    // The canvas hangs under the camera object, so switching that one object off takes the
    // caption, the button and the touch cover with it.
    engine::GameObject& canvasObject = world.CreateGameObject("TitleCanvas", &camera.transform());
    canvasObject.AddComponent<engine::Canvas>().sortOrder = kTitleCanvasOrder;
    engine::Transform& canvas = canvasObject.transform();
    // The title takes every touch: nothing under it is pressed until the game starts.
    engine::GameObject& cover = Widget(world, canvas, "TitleCover", {640.0f, 360.0f}, {1280.0f, 720.0f});
    // Clear in colour, so the field shows through, but still an image that catches touches.
    // Centred at (640, 360) with a size of 1280 by 720, it spans the layout from (0, 0) to (1280,
    // 720).
    cover.AddComponent<engine::Image>().color = engine::Color::clear;
    engine::Text& title = Caption(world, canvas, "Title", {640.0f, 480.0f}, 72, "Spellfield");
    title.gameObject().SetActive(false);
    // Beside the title, not under its scale: the touch is full size from the moment it shows.
    engine::Button& touch = ButtonWidget(world, canvas, "Touch", {640.0f, 160.0f}, {640.0f, 120.0f}, "TouchToStart");
    Caption(world, touch.transform(), "TouchText", {0.0f, 0.0f}, 32, "Touch to start");
    // The title and the touch both start hidden, and IntroCamera is given both so that it can show
    // them.
    touch.gameObject().SetActive(false);

    IntroCamera& intro = camera.AddComponent<IntroCamera>();
    intro.touch = touch.gameObject();
    intro.title = title.gameObject();
    intro.startObjects.emplace_back(opening.gameObject());
    // The listener holds a checked reference instead of a raw pointer, so a touch after the camera
    // is destroyed does nothing.
    touch.onClick.AddListener([self = engine::Ref<IntroCamera>(&intro)] {
        if (self) self->PlayGame();
    });
}

// Played by the tutorial boss's end: the black hole swallows it, the run begins, the black hole goes.
void BuildTutorialClose(engine::World& world, GameManager& registry) {
    auto timeline = std::make_shared<engine::Timeline>("TutoEnd", kTutoCloseSeconds);
    // Four tracks run from 0 to 4.0 s and EndTuto from 3.0 to 4.5 s. At 3.5 s, then, all five
    // objects are on; at 4.2 s only EndTuto is.
    timeline->AddActivation("Timelining", 0.0f, kBlackholeUntil);
    timeline->AddActivation("Blackhole", 0.0f, kBlackholeUntil);
    timeline->AddActivation("BossCam", 0.0f, kBlackholeUntil);
    timeline->AddActivation("LastBoss", 0.0f, kBlackholeUntil);
    timeline->AddActivation("EndTuto", kTutoEndAt, kTutoCloseSeconds);
    engine::Director& close = TimelineObject(world, "TutoEndTimeline", timeline, engine::DirectorUpdateMode::GameTime);
    close.wrapMode = engine::DirectorWrapMode::None;
    engine::Transform& root = close.transform();
    // The root takes the place of stage 0's start point and the parts below use local offsets, so
    // the whole staging moves with that point. If there is none, the root stays where it was
    // created.
    if (const engine::Transform* start = registry.StartPositionFor(0)) root.SetPosition(start->position());

    engine::GameObject& blackhole = world.CreateGameObject("TutoEndBlackhole", &root);
    blackhole.transform().SetLocalPosition(kBlackholeOffset);
    blackhole.AddComponent<TutoEndBlackhole>().tutoBoss = registry.BossOf(0);
    blackhole.SetActive(false);
    engine::GameObject& bossCam = world.CreateGameObject("TutoBossCam", &root);
    bossCam.AddComponent<engine::VirtualCamera>().priority = kTitleCameraPriority;
    // The position must be set before LookAt, and the black hole must already be placed. From (0,
    // 6, -6) to (0, 2, 12) the view drops 4 units over 18, a tilt of about 12.5 degrees.
    bossCam.transform().SetLocalPosition({0.0f, 6.0f, -6.0f});
    bossCam.transform().LookAt(blackhole.transform().position());
    bossCam.SetActive(false);
    engine::GameObject& lastBoss = world.CreateGameObject("LastBossShadow", &root);
    // Adds up to (0, 8, 20) from the start point: 6 units above the black hole and 8 behind it, so
    // in the camera's line of view past the hole.
    lastBoss.transform().SetLocalPosition(kBlackholeOffset + engine::Vector3(0.0f, 6.0f, 8.0f));
    lastBoss.SetActive(false);

    engine::GameObject& timelining = world.CreateGameObject("TutoTimelining", &root);
    TutoTimelining& step = timelining.AddComponent<TutoTimelining>();
    // The step gets direct references to the same three objects that the tracks switch, so a
    // replaced object has to be changed here and in the bindings.
    step.blackhole = blackhole;
    step.lastBoss = lastBoss;
    step.bossCam = bossCam;
    timelining.SetActive(false);
    engine::GameObject& endTuto = world.CreateGameObject("EndTutoTimeline", &root);
    endTuto.AddComponent<EndTutoTimeline>();
    endTuto.SetActive(false);

    // The keys are the track names, not the object names: the LastBoss track drives the object
    // called LastBossShadow. A key that matches no track would leave that object switched off.
    close.SetBinding("Timelining", &timelining);
    close.SetBinding("Blackhole", &blackhole);
    close.SetBinding("BossCam", &bossCam);
    close.SetBinding("LastBoss", &lastBoss);
    close.SetBinding("EndTuto", &endTuto);

    // The tutorial boss plays the close when a black hole catches it.
    if (engine::GameObject* tutorialBoss = registry.BossOf(0)) {
        if (TutoBoss* boss = tutorialBoss->GetComponent<TutoBoss>()) {
            // The link runs from boss to timeline: the boss component holds the director and
            // starts it itself. With no boss 0, or one without a TutoBoss, the timeline is built
            // but has no one to start it here.
            boss->director = close;
            boss->brain = registry.brain;
            if (UIManager::instance != nullptr) boss->usemagicText = UIManager::instance->useMagic;
        }
    }
}

// The final boss plays the ending; its end resets the run, and the director switches itself off so the
// next ending plays from its start.
void BuildEnding(engine::World& world, GameManager& registry) {
    // The object comes from the stage builder, already switched off, so adding a director to it
    // does not set the ending going.
    if (!registry.endingDirector) return;
    engine::GameObject& ending = *registry.endingDirector;
    auto timeline = std::make_shared<engine::Timeline>("Ending", kEndingSeconds);
    timeline->AddActivation("EndingEnd", 0.0f, kEndingSeconds);
    // The signal sits at the timeline's last moment, 10 s, so the EndingEnd step has had its full
    // span before the handler below switches the director's object off.
    timeline->AddSignal(kEndingSeconds, "EndingOver");
    engine::Director& director = ending.AddComponent<engine::Director>(timeline);
    director.timeUpdateMode = engine::DirectorUpdateMode::UnscaledGameTime;
    director.wrapMode = engine::DirectorWrapMode::None;
    director.BindSignal("EndingOver", [self = engine::Ref<engine::GameObject>(&ending)] {
        if (self) self->SetActive(false);
    });
    engine::GameObject& end = world.CreateGameObject("EndingEnd", &ending.transform());
    EndingEnd& step = end.AddComponent<EndingEnd>();
    // The last boss is found by its place in the registry, so the final boss must stay the last
    // one added.
    if (!registry.bosses.empty()) step.lastBoss = registry.bosses.back();
    end.SetActive(false);
    director.SetBinding("EndingEnd", &end);
}

// The death panel over the HUD: revive, or give up behind a black cover.
void BuildDeathPanel(engine::World& world, UIManager& hud) {
    engine::GameObject& canvasObject = world.CreateGameObject("PanelCanvas", &hud.transform());
    // Above the HUD it belongs to, yet below the title's canvas.
    canvasObject.AddComponent<engine::Canvas>().sortOrder = kPanelCanvasOrder;
    // A panel of no size at the origin, so its children can be placed in plain layout coordinates,
    // with 640 as the middle of the width.
    engine::GameObject& panel = Widget(world, canvasObject.transform(), "DieInfo", {0.0f, 0.0f}, {0.0f, 0.0f});
    DieInfo& info = panel.AddComponent<DieInfo>();
    Caption(world, panel.transform(), "DieTitle", {640.0f, 480.0f}, 56, "YOU DIED");

    engine::Button& revive = ButtonWidget(world, panel.transform(), "RevivalButton", {520.0f, 300.0f}, {200.0f, 80.0f},
                                          "RevivalButton");
    info.dieButtonText = Caption(world, revive.transform(), "DieButtonText", {0.0f, 0.0f}, 28, "부활하기");
    engine::GameObject& adImage = Widget(world, revive.transform(), "AdImage", {80.0f, 30.0f}, {32.0f, 32.0f});
    adImage.AddComponent<engine::Image>().sprite = "AdIcon";
    info.adImage = adImage;
    engine::Button& giveUp =
        ButtonWidget(world, panel.transform(), "GiveUpButton", {760.0f, 300.0f}, {200.0f, 80.0f}, "GiveUpButton");
    Caption(world, giveUp.transform(), "GiveUpText", {0.0f, 0.0f}, 28, "포기하기");
    // Both buttons share this one checked reference; each listener copies it and does nothing once
    // the panel is gone.
    const engine::Ref<DieInfo> answer(&info);
    revive.onClick.AddListener([answer] {
        if (answer) answer->ShowRevivalAD();
    });
    giveUp.onClick.AddListener([answer] {
        if (answer) answer->DieInit();
    });
    info.revivalButton = revive;
    info.giveUpButton = giveUp;

    // The cover fills over the whole screen, above the buttons; it takes no touches.
    engine::GameObject& cover = Widget(world, panel.transform(), "BlackImage", {640.0f, 360.0f}, {1280.0f, 720.0f});
    engine::Image& black = cover.AddComponent<engine::Image>();
    black.color = engine::Color::black;
    // A filled image drawn from nothing to full by its fill amount. It starts at 0, so the black
    // cover is there but unseen until DieInfo, which holds it, raises the amount.
    black.type = engine::ImageType::Filled;
    black.fillMethod = engine::FillMethod::Vertical;
    // The cover lies over both buttons even at fill 0, so it must let touches through to them.
    black.raycastTarget = false;
    black.SetFillAmount(0.0f);
    info.blackImage = black;

    panel.SetActive(false);
    hud.dieInfo = panel;
}

// The stage dialogues a boss leaves for the next stage, each closed by a touch.
void BuildDialogues(engine::World& world, UIManager& hud, SaveManager& record) {
    // One camera serves all the dialogues, so closing any of them switches it off.
    engine::GameObject& camera = world.CreateGameObject("DialogueCamera");
    camera.AddComponent<engine::VirtualCamera>().priority = kTitleCameraPriority;
    camera.SetActive(false);
    hud.dialogueCamera = camera;
    for (int i = 0; i < kStageDialogues; ++i) {
        char name[24];
        // The buffer of 24 holds the 8 letters, the longest int at 11 characters and the closing
        // zero, 20 in all, so a larger dialogue count cannot cut a name short.
        std::snprintf(name, sizeof(name), "Dialogue%d", i);
        engine::GameObject& scene = Widget(world, hud.transform(), name, {640.0f, 140.0f}, {900.0f, 200.0f});
        scene.AddComponent<engine::Image>().sprite = "DialogueBox";
        engine::Button& next = ButtonWidget(world, scene.transform(), "NextButton", {400.0f, -60.0f}, {80.0f, 56.0f},
                                            "NextButton");
        // Closing takes both the box and the camera; leaving the camera on would keep the view
        // away from the play cameras.
        next.onClick.AddListener([scene = engine::Ref<engine::GameObject>(&scene),
                                  view = engine::Ref<engine::GameObject>(&camera)] {
            if (scene) scene->SetActive(false);
            if (view) view->SetActive(false);
        });
        scene.SetActive(false);
        // The HUD and the save manager list the same boxes in the same order, so one index means
        // the same dialogue in both. Anything added to one list must be added to the other.
        hud.dialogue.emplace_back(scene);
        record.dialogue.emplace_back(scene);
    }
}

}  // namespace

// The HUD is looked up even if it is switched off; without one nothing of the story is built. The
// save and the game in core are used without a check, so both must be set by then.
void BuildStory(engine::World& world, CoreObjects& core) {
    UIManager* hud = world.FindObjectOfType<UIManager>(true);
    if (hud == nullptr) return;
    BuildDeathPanel(world, *hud);
    BuildDialogues(world, *hud, *core.save);
    BuildTutorialClose(world, *core.game);
    BuildEnding(world, *core.game);
    // The opening is built as the argument, so it is complete before the title lists it as a start
    // object.
    BuildTitle(world, BuildOpening(world, *hud));
}

}  // namespace scene
