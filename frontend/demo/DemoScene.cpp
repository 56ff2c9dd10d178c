/*
 * Builds the demo world in code, with no scene asset: one shared sound source, then the lane, four
 * fighters and the canvas. The fighters get their looks and routes here and then run themselves
 * through `DemoFighter`, while the dial turns through `TurningFill`. The button's listener ties
 * the canvas to the sound source. Objects go into `World::Current()`, so the right world must be
 * current when the builder runs.
 */
#include "frontend/demo/DemoScene.h"

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEffect.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Camera.h"
#include "engine/render/KeyBinding.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/demo/DemoFighter.h"
#include "game/look/FighterLook.h"

namespace Frontend::Demo {

namespace {
using namespace Engine;

using Valdrenn::BodyShape;
using Valdrenn::FighterLook;
using Valdrenn::HeadGear;
using Valdrenn::WeaponKind;
using Valdrenn::Palette::BOT_RED;
using Valdrenn::Palette::PLAYER_BLUE;

// Turns its radial fill once every few seconds of real time.
class TurningFill : public Behaviour {
 protected:
  // The fraction of a three-second turn: at 7.5 s, 7.5 / 3 = 2.5, so the dial is half full.
  // Unscaled time keeps it turning when the time scale changes.
  void Update() override { GetComponent<Image>()->SetFillAmount(std::fmod(Time::unscaledTime() / 3, 1.0f)); }
};

// Built on the first call and shared by the fighters. The states stand in the order of
// `DemoFighter::State`, and the names "State" and "Hit" are the ones `DemoFighter` uses, so a
// change here needs the same change there.
AnimatorControllerPtr FighterController() {
  static const AnimatorControllerPtr controller =
      MakeAnimatorController(StateParameterController("demo fighter", "State",
                                                      {{"idle", 1.6f, true, {}},
                                                       {"walk", 0.6f, true, {}},
                                                       {"attack", 0.7f, true, {{0.3f, "Hit"}}},
                                                       {"death", 0.8f, false, {}}}));
  return controller;
}

// `look` comes by value, so setting its side leaves the caller's look as it was.
void MakeFighter(const std::string& name, FighterLook look, float startX, float stopX, float z, bool loser,
                 AudioSource& sounds) {
  // The walking direction decides both facing and side. From -5 to -0.45 the fighter faces right
  // and is blue; from 6.5 to 1.4 it faces left, is red, and its shapes are mirrored by the x scale
  // of -1.
  const bool facesLeft = stopX < startX;
  GameObject& object = World::Current().CreateGameObject(name);
  object.transform().SetPosition({startX, 0, z});
  object.transform().SetLocalScale({facesLeft ? -1.0f : 1.0f, 1, 1});
  look.side = facesLeft ? BOT_RED : PLAYER_BLUE;
  look.ApplyTo(object.AddComponent<ShapeRenderer>());
  // `DemoFighter` uses the animator without a null test, so its object must have one before
  // `Start` runs.
  object.AddComponent<Animator>(FighterController());
  ParticleSettings sparks;
  sparks.duration = 0.4f;
  sparks.colour = 0xFFE08AFF;
  sparks.count = 10;
  sparks.speed = 2;
  sparks.size = 0.12f;
  sparks.lifetime = 0.35f;
  object.AddComponent<ParticleEffect>(sparks);
  DemoFighter& fighter = object.AddComponent<DemoFighter>();
  fighter.startX = startX;
  fighter.stopX = stopX;
  fighter.loser = loser;
  fighter.sounds = Ref<AudioSource>(sounds);
}

void MakeLane() {
  GameObject& camera = World::Current().CreateGameObject("camera");
  camera.transform().SetPosition({0, 1.2f, -10});
  camera.AddComponent<Camera>().orthographicSize = 2.2f;
  GameObject& ground = World::Current().CreateGameObject("ground");
  ShapeRenderer& shapes = ground.AddComponent<ShapeRenderer>();
  // The negative order draws the ground behind shapes of order 0.
  shapes.sortingOrder = -1;
  ShapePart earth;
  earth.kind = ShapeKind::RoundedBox;
  // Moved down by half its height of 1.2, the earth has its top edge at y = 0, the height where
  // `MakeFighter` puts the fighters.
  earth.offset = {0, -0.6f};
  earth.size = {40, 1.2f};
  earth.color = {0.32f, 0.45f, 0.25f};
  shapes.parts.push_back(earth);
}

// Uses one point for both anchors and the pivot. Equal anchors make `size` the real size, whatever
// the parent's, and `position` the offset between that point on the parent and the same point on
// the child. The dial with {1, 1} and {-60, -60} thus has its top right corner 60 units in from
// the canvas's top right corner.
RectTransform& Place(const std::string& name, RectTransform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform& rect = CreateUiObject(name, parent);
  rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

Text& AddLabel(RectTransform& rect, std::string text, int size, TextAlignment alignment) {
  Text& label = rect.gameObject().AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = size;
  label.alignment = alignment;
  return label;
}

// Lays out the title, dial, button and click count. Texts and images are children placed by
// `Place`, so moving a parent such as the button takes its caption along.
void MakeCanvas(AudioSource& sounds) {
  RectTransform& root = *CreateCanvas("canvas").GetComponent<RectTransform>();
  constexpr TextAlignment CENTERED{HorizontalAlignment::Center, VerticalAlignment::Middle};

  RectTransform& title = Place("title", root, {0.5f, 1}, {0, -40}, {1400, 90});
  AddLabel(title, "<color=#FFD75E>Valdrenn</color> front end demo", 64, CENTERED);

  RectTransform& dial = Place("dial", root, {1, 1}, {-60, -60}, {140, 140});
  Image& back = dial.gameObject().AddComponent<Image>();
  back.sprite = "circle";
  back.color = {0.15f, 0.17f, 0.25f};
  // 120 units centred in the dial's 140 leave a rim of 10 around the fill.
  RectTransform& fillRect = Place("fill", dial, {0.5f, 0.5f}, {0, 0}, {120, 120});
  Image& fill = fillRect.gameObject().AddComponent<Image>();
  fill.sprite = "circle";
  fill.type = ImageType::Filled;
  fill.fillOrigin = FillOrigin::Top;
  fill.color = {0.35f, 0.65f, 1};
  // `TurningFill` takes the `Image` of its own object without a null test, so it belongs on the
  // fill, not on the dial's back.
  fillRect.gameObject().AddComponent<TurningFill>();

  RectTransform& buttonRect = Place("sound button", root, {0.5f, 0}, {0, 80}, {420, 120});
  Image& face = buttonRect.gameObject().AddComponent<Image>();
  face.sprite = "rounded";
  face.color = {0.95f, 0.6f, 0.2f};
  Button& button = buttonRect.gameObject().AddComponent<Button>();
  buttonRect.gameObject().AddComponent<KeyBinding>("1");
  RectTransform& caption = Place("caption", buttonRect, {0.5f, 0.5f}, {0, 0}, {400, 110});
  Text& captionText = AddLabel(caption, "Play a sound (1)", 40, CENTERED);
  captionText.color = {0.12f, 0.08f, 0.04f};

  // The title starts 40 units below the top and is 90 high, so it ends at 130; the count begins 10
  // units below it.
  RectTransform& countRect = Place("count", root, {0.5f, 1}, {0, -140}, {800, 60});
  Text& count = AddLabel(countRect, "Not clicked yet", 36, CENTERED);
  // The click count lives inside the listener, hence `mutable`. The label is held by reference,
  // and its own guard is passed along with the listener. The text reads "Clicked 1 time", then
  // "Clicked 2 times".
  button.onClick.AddListener(
      [&count, &sounds, clicks = 0]() mutable {
        ++clicks;
        count.text = "Clicked " + std::to_string(clicks) + (clicks == 1 ? " time" : " times");
        if (AudioClips::Contains("click")) sounds.PlayOneShot(AudioClips::Get("click"));
      },
      count.Guard());
}

// The sound source is made first because the fighters and the canvas take a reference to it.
void BuildDemo() {
  AudioSource& sounds = World::Current().CreateGameObject("sounds").AddComponent<AudioSource>();
  MakeLane();
  FighterLook knight;
  knight.bodyShape = BodyShape::Broad;
  knight.headGear = HeadGear::Helmet;
  knight.weapon = WeaponKind::Sword;
  knight.shield = true;
  FighterLook spearman;
  spearman.headGear = HeadGear::Hood;
  spearman.weapon = WeaponKind::Spear;
  spearman.size = 0.85f;
  FighterLook mage;
  mage.bodyShape = BodyShape::Robe;
  mage.headGear = HeadGear::Crown;
  mage.weapon = WeaponKind::Staff;
  mage.size = 1.1f;
  FighterLook brute;
  brute.bodyShape = BodyShape::Broad;
  brute.weapon = WeaponKind::Axe;
  brute.size = 1.25f;
  // The front pair stops at -0.45 and 0.45, 0.9 apart, and the longer-armed spearman and the mage
  // at -1.4 and 1.4 in a row of their own at z 0.5. The walks differ in length but all take
  // `WALK_SECONDS`, so the four arrive together.
  MakeFighter("blue knight", knight, -5, -0.45f, 0, false, sounds);
  MakeFighter("blue spearman", spearman, -6.5f, -1.4f, 0.5f, false, sounds);
  MakeFighter("red mage", mage, 6.5f, 1.4f, 0.5f, true, sounds);
  MakeFighter("red brute", brute, 5, 0.45f, 0, true, sounds);
  MakeCanvas(sounds);
}
}  // namespace

// Hands over the builder as a function; it fills whichever world is current when it is run.
void RegisterDemoScene(SceneManager& scenes) { scenes.Register(DEMO_SCENE, "demo", BuildDemo); }

}  // namespace Frontend::Demo
