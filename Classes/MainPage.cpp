/*
 * Builds the menu screen and routes its input: play leads to the island map, the sound button
 * switches the audio, and the other buttons call static methods of the host. init creates each
 * control, places it by fractions of the visible area and hands the controls to a KeyboardFocus,
 * so keys and touches reach the same actions. A picture that fails to load leaves its control out
 * and the rest still works. The sound state is static, so it outlives this layer and decides the
 * icon and the music when the menu is built again.
 */
#include "MainPage.h"

#include <cstdio>

#include "GameConstants.h"
#include "IslandPageView.h"
#include "KeyboardFocus.h"
#include "ScreenFit.h"
#include "engine/AudioEngine.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Menu.h"
#include "engine/ParticleSystem.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"
#include "host/HostBridge.h"

bool MainPage::soundVolume = true;
bool MainPage::silencedForVideo = false;
bool isRevordShone = false;

namespace {

constexpr const char* kMusic = "res/sound/gameplay.wav";

// The fractions count from the visible area's origin: with an origin of (0, 0) and a size of 400
// by 800, fractions 0.5 and 0.4 give the point (200, 320).
void placeNow(eng::Node* node, float fx, float fy) {
  eng::Vec2 o = eng::director().visibleOrigin();
  eng::Size s = eng::director().visibleSize();
  node->setPosition(o.x + fx * s.width, o.y + fy * s.height);
}

// A bottom-row button; null (logged) when its picture is missing, and the menu goes on without it.
eng::Button* addButton(eng::Node* layer, const char* picture, eng::TextureType type, int z,
                       eng::Button::ClickHandler onClick) {
  eng::Button* button = eng::Button::create(picture, "", type);
  if (!button) return nullptr;
  button->setSwallowTouches(true);
  button->setAnchorPoint({0.5f, 0.5f});
  button->setScale(0.95f);
  button->addClickEventListener(std::move(onClick));
  layer->addChild(button, z);
  return button;
}

// The handler keeps the pointer and not a copy of the text, so `method` must outlive the button.
// The callers here pass string literals, which do.
eng::Button::ClickHandler hostCall(const char* method) {
  return [method](eng::RefCounted*) { host::callStaticVoid(host::kActivityClass, method); };
}

}  // namespace

eng::Scene* MainPage::createScene() { return eng::sceneHolding(create()); }

MainPage* MainPage::create() { return eng::createAutoreleased<MainPage>(); }

bool MainPage::init() {
  if (!eng::Layer::init()) return false;
  char background[64];
  // snprintf cuts a name that does not fit the 64 bytes instead of writing past them; a longer
  // prefix would then name the wrong picture.
  std::snprintf(background, sizeof background, "%smain.jpg", backgroundPrefix);
  if (eng::Sprite* picture = eng::Sprite::createWithFile(background)) {
    ScreenFit::cover(picture);
    addChild(picture, 0, ScreenFit::kBackgroundName);
  }
  if (eng::ParticleSystem* sparkles = eng::ParticleSystem::create("particleMain.plist")) {
    placeAt(sparkles, 0.5f, 0.5f);
    addChild(sparkles, 0);
  }

  KeyboardFocus* keys = KeyboardFocus::create();
  auto* play = eng::MenuItemImage::create("play_btn.png", "play_btn.png",
                                          [this](eng::RefCounted* sender) { goToPlayPage(sender); });
  if (play) {
    play->setAnchorPoint({0.5f, 0.5f});
    placeAt(play, 0.5f, 0.4f);
    // One round lasts 3 seconds: 1.5 down to scale 0.6 and 1.5 up to 0.95, where the next round
    // begins, so the repeat shows no jump.
    auto* pulse = eng::Sequence::create({eng::EaseBackInOut::create(eng::ScaleTo::create(1.5, 0.6f)),
                                         eng::EaseBackInOut::create(eng::ScaleTo::create(1.5, 0.95f))});
    play->runAction(eng::RepeatForever::create(pulse));
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0, 0);
    menu->addChild(play);
    addChild(menu, 0);
    keys->add(
        play, [this] { goToPlayPage(nullptr); }, true);
  }

  // The icon follows the static flag, because the menu may be built again after the player has
  // muted the game.
  eng::Button* sound =
      addButton(this, soundVolume ? "volume.png" : "mute.png", eng::TextureType::Frame, 0,
                [this](eng::RefCounted* sender) { toggleSound(static_cast<eng::Button*>(sender)); });
  // Rate and more show only where the host has a page for them (a browser build may have none).
  eng::Button* rate = host::hasStaticVoid(host::kActivityClass, "rateMe")
                          ? addButton(this, "rate.png", eng::TextureType::Frame, 1, hostCall("rateMe"))
                          : nullptr;
  eng::Button* privacy = addButton(this, "pr.png", eng::TextureType::File, 1, hostCall("privacyPolicy"));
  eng::Button* more = host::hasStaticVoid(host::kActivityClass, "str")
                          ? addButton(this, "morebtn.png", eng::TextureType::Frame, 1, hostCall("str"))
                          : nullptr;
  // The fractions put the row on screen as more, privacy, sound, rate from left to right. A button
  // that was not created leaves its gap; the others do not move up.
  const struct {
    eng::Button* button;
    float fx;
  } row[] = {{sound, 0.6f}, {rate, 0.8f}, {privacy, 0.4f}, {more, 0.2f}};
  for (const auto& spot : row)
    if (spot.button) placeAt(spot.button, spot.fx, 0.15f);
  // Left to right, so that of two buttons as near the first one wins.
  for (eng::Button* button : {more, privacy, sound, rate}) keys->add(button);
  addChild(keys, 2);

  // The listener is registered with this layer as its node, and the callback captures the bare
  // `this`, so it must not outlive the layer.
  auto* back = eng::KeyboardListener::create();
  back->onKeyReleased = [this](eng::KeyCode code, eng::Event* event) { onKeyReleased(code, event); };
  eng::director().eventDispatcher().addListener(back, this);

  // A muted player who comes back to the menu gets no music started here.
  if (soundVolume) eng::director().audio().playBackgroundMusic(kMusic, true);
  return true;
}

void MainPage::placeAt(eng::Node* node, float fx, float fy) {
  // The entry holds a counted reference, so the node is still valid when a resize walks the list.
  placed_.push_back({node, fx, fy});
  placeNow(node, fx, fy);
}

void MainPage::onVisibleSizeChanged() {
  ScreenFit::cover(childByName(ScreenFit::kBackgroundName));
  for (const Placed& p : placed_) placeNow(p.node.get(), p.fx, p.fy);
}

// Both branches change the icon, the playing sounds, the effects volume and the flag together; a
// change to one branch needs its counterpart in the other. Clearing silencedForVideo first marks
// the new state as the player's own, whichever way the switch goes.
void MainPage::toggleSound(eng::Button* button) {
  eng::AudioEngine& audio = eng::director().audio();
  silencedForVideo = false;
  if (soundVolume) {
    button->loadTextureNormal("mute.png", eng::TextureType::Frame);
    audio.pauseAllEffects();
    audio.pauseBackgroundMusic();
    // Pausing reaches the effects already playing; the zero volume also covers those started while
    // the sound is off.
    audio.setEffectsVolume(0);
    soundVolume = false;
  } else {
    button->loadTextureNormal("volume.png", eng::TextureType::Frame);
    audio.resumeAllEffects();
    audio.resumeBackgroundMusic();
    audio.setEffectsVolume(kEffectsVolume);
    soundVolume = true;
  }
}

// Shared by the play button and the keyboard focus, which passes null, so the sender must stay
// unused. When the island scene cannot be built, the menu simply stays.
void MainPage::goToPlayPage(eng::RefCounted*) {
  if (eng::Scene* islands = IslandPageView::createScene()) eng::director().replaceScene(islands, 0.2f);
}

void MainPage::onKeyReleased(eng::KeyCode code, eng::Event* event) {
  if (code != eng::KeyCode::Back) return;
  // The event is stopped before the app is told to end, so no later listener acts on the same key.
  event->stopPropagation();
  eng::director().end();
}
