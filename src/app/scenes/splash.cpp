/*
 * Shows the opening splash, which runs an animated intro and a check for newer resources side by
 * side and then offers the start button. init() builds the nodes first, because the intro, the
 * updater and the touch handling work on them. Each side ends by setting its own flag,
 * introFinished_ or updateFinished_, and calling showPlayButton(), so the button appears when the
 * slower one is done. A failed update sets its flag too, after a wait, and the game goes on. A
 * press on the button sends the notification that starts the login.
 */
#include "app/scenes/splash.h"

#include <cctype>
#include <cstdint>

#include "app/application_facade.h"
#include "data/notification_names.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/files/files.h"
#include "platform/engine/input/touch.h"
#include "platform/engine/scene/stage.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

struct ResourceEndpoint {
  std::string host = "127.0.0.1";
  int port = 1212;
};

ResourceEndpoint& endpoint() {
  static ResourceEndpoint value;
  return value;
}

constexpr float kBubbleScale = 1.3f;
constexpr float kHeroScale = 0.85f;
constexpr std::uint8_t kGlintOpacity = 48;
constexpr float kGlintWidth = 20;
constexpr float kBarHeight = 20;
constexpr float kPressGrowth = 0.1f;
constexpr float kPressSeconds = 0.25f;
constexpr float kShortWait = 0.5f;
constexpr float kUnpackWait = 3.0f;

/// A flat rectangle of one colour.
engine::Sprite* plainSprite(engine::Size size, engine::Color color) {
  engine::Image image;
  image.width = static_cast<int>(size.width);
  image.height = static_cast<int>(size.height);
  if (image.width <= 0 || image.height <= 0) return engine::Sprite::create();
  // White and opaque, four bytes a pixel, so that the tint set below comes out as the exact
  // colour. The cast comes first to keep the product out of int arithmetic.
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 4, 255);
  engine::Sprite* sprite = engine::Sprite::createWithImage(std::move(image));
  sprite->setColor(color);
  return sprite;
}

/// The version text read as a decimal number, as far as it is one; 0 when it does not start with a digit.
long versionNumber(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  long value = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
    // Stops before the value can overflow a 32-bit long: the largest result is 100000000 * 10 + 9.
    // As for ordinary text, " 12.3" gives 12 because the dot ends the digits, and "v12" gives 0.
    if (value > 100000000) break;
    value = value * 10 + (text[at] - '0');
  }
  return value;
}

// Gives an empty sprite for a missing image, so buildNodes() can use the result without a null
// check.
engine::Sprite* picture(std::string_view name) {
  engine::Sprite* sprite = engine::Sprite::create(name);
  return sprite != nullptr ? sprite : engine::Sprite::create();
}

engine::Sprite* frame(std::string_view name) {
  engine::Sprite* sprite = engine::Sprite::createWithFrameName(name);
  return sprite != nullptr ? sprite : engine::Sprite::create();
}

}  // namespace

void KvResourceServer::set(std::string host, int port) { endpoint() = {std::move(host), port}; }

std::string KvResourceServer::address() {
  return "http://" + endpoint().host + ":" + std::to_string(endpoint().port) + "/static/";
}

KvSceneSplash* KvSceneSplash::create() { return engine::make<KvSceneSplash>(); }

KvSceneSplash* KvSceneSplash::scene() {
  KvSceneSplash* scene = create();
  if (KvLayerSplash* layer = KvLayerSplash::create()) scene->addChild(layer);
  return scene;
}

// The sheet must be loaded before init(), where buildNodes() takes the three hero frames from it.
KvLayerSplash::KvLayerSplash() { engine::spriteFrames().addSheet("ui_selectrole.plist"); }

KvLayerSplash::~KvLayerSplash() = default;

KvLayerSplash* KvLayerSplash::create() { return engine::makeWith<KvLayerSplash>(&KvLayerSplash::init); }

bool KvLayerSplash::init() {
  if (!KvLayerBg::initWithMediator(nullptr)) return false;
  updateFinished_ = false;
  introFinished_ = false;
  buildNodes();
  startIntro();
  startUpdate();
  installTouches();
  KvSound::getInstance()->playBgm(KvSound::BgmOpen, true);
  return true;
}

void KvLayerSplash::buildNodes() {
  const engine::Size visible = engine::visibleSize();
  const float centreX = visible.width * 0.5f;

  bubble_ = picture("login_buble.png");
  bubble_->setScale(kBubbleScale);
  bubble_->setPosition({centreX, visible.height - kBubbleScale * bubble_->getHeight() * 0.5f});
  addChild(bubble_);
  bubble_->runAction(engine::act::forever(engine::act::rotateBy(0.1f, 1)));

  stage_ = engine::Node::create();
  // The stage is laid out for a height of 960 and centred on other screens: a height of 1136 moves
  // it up by 88, and 800 moves it down by 80.
  stage_->setPosition({0, (visible.height - 960) * 0.5f});
  addChild(stage_);

  titleBackdrop_ = picture("splash_title_bg.png");
  heroPicture_ = picture("splash_hero_4.png");
  heroPicture_->setPosition({centreX + 40, heroPicture_->getHeight() * 0.5f});
  heroPicture_->setOpacity(0);
  titleBackdrop_->setPosition({centreX, heroPicture_->getPosition().y + heroPicture_->getHeight() * 0.5f + 50});
  titleBackdrop_->setVisible(false);
  stage_->addChild(titleBackdrop_);
  stage_->addChild(heroPicture_);

  const engine::Vec2 backdropCentre{titleBackdrop_->getWidth() * 0.5f, titleBackdrop_->getHeight() * 0.5f};
  titleFire_ = engine::ParticleSystem::create("title_fire.plist");
  if (titleFire_) {
    titleFire_->setPosition({backdropCentre.x, backdropCentre.y - 40});
    titleFire_->setVisible(false);
    titleBackdrop_->addChild(titleFire_);
  }
  titleText_ = picture("splash_title_txt.png");
  titleText_->setPosition(backdropCentre);
  titleText_->setVisible(false);
  titleBackdrop_->addChild(titleText_);

  // Added as heroes 2, 3 and 1; kept by number.
  heroes_[1] = frame("ui_selectrole_role_2.png");
  heroes_[2] = frame("ui_selectrole_role_3.png");
  heroes_[0] = frame("ui_selectrole_role_1.png");
  for (engine::Sprite* hero : {heroes_[1].get(), heroes_[2].get(), heroes_[0].get()}) {
    hero->setScale(kHeroScale);
    hero->setVisible(false);
    heroPicture_->addChild(hero);
  }
  // Resting places, with heroes 2 and 3 set out from hero 1. The intro reads them back as the ends
  // of its moves, so they must be set before it runs.
  const engine::Vec2 hero1{heroPicture_->getWidth() * 0.5f - 40, heroes_[0]->getHeight() * 0.5f - 40};
  heroes_[0]->setPosition(hero1);
  heroes_[1]->setPosition({hero1.x - 180, hero1.y});
  heroes_[2]->setPosition({hero1.x + 190, hero1.y});

  startButton_ = picture("splash_button_start.png");
  startButton_->setPosition({centreX, startButton_->getHeight()});
  startButton_->setVisible(false);
  addChild(startButton_);
  const engine::Size button = startButton_->getContentSize();
  engine::Sprite* glint = plainSprite({kGlintWidth, button.height}, engine::Color{255, 255, 255});
  glint->setOpacity(kGlintOpacity);
  glint->setAnchorPoint({0, 0.5f});
  glint->setPosition({0, button.height * 0.5f});
  startButton_->addChild(glint);
  // The glint's left edge runs from 0 to this distance and back: a button 220 wide and a glint 20
  // wide give 200, so it stops flush with the right edge. A button no wider than the glint gets no
  // motion.
  const float distance = button.width - kGlintWidth * glint->getScaleX();
  if (distance > 0) {
    const float seconds = distance / GLINT_SPEED;
    glint->runAction(engine::act::forever(engine::act::sequence(
        {engine::act::moveBy(seconds, {distance, 0}), engine::act::moveBy(seconds, {-distance, 0})})));
  }

  progressBar_ = plainSprite({visible.width * 0.8f, kBarHeight}, engine::Color{255, 255, 255});
  progressBar_->setPosition({centreX, 10 + 15});
  addChild(progressBar_);
  const engine::Size bar = progressBar_->getContentSize();
  // Two units smaller and shifted by one, which leaves a white rim of one unit. The anchor on the
  // left edge makes the growing x scale fill the bar from left to right.
  progressFill_ = plainSprite({bar.width - 2, bar.height - 2}, engine::Color{0, 0, 0});
  progressFill_->setAnchorPoint({0, 0.5f});
  progressFill_->setPosition({1, bar.height * 0.5f});
  progressFill_->setScaleX(0);
  progressBar_->addChild(progressFill_);

  progressText_ = engine::Label::create("0%", 24);
  progressText_->setColor(engine::Color{0, 255, 0});
  progressText_->enableShadow({2, -4}, 0.8f, 2);
  progressText_->setPosition(
      {centreX, progressBar_->getPosition().y + bar.height * 0.5f + 5 + progressText_->getHeight() * 0.5f});
  addChild(progressText_);
}

void KvLayerSplash::startIntro() {
  namespace act = engine::act;
  const engine::WeakRef<KvLayerSplash> self = this;
  // Wraps a step so that it checks the weak reference first; one that runs after the layer is gone
  // does nothing.
  const auto step = [self](void (*work)(KvLayerSplash&)) {
    return act::call([self, work] {
      if (KvLayerSplash* layer = self.get()) work(*layer);
    });
  };
  static const auto fromLeft = +[](KvLayerSplash& layer) {
    if (engine::ParticleSystem* bubbles = engine::ParticleSystem::create("ui_login_buble.plist")) {
      bubbles->setPosition({layer.bubble_->getWidth() * 0.5f, layer.bubble_->getHeight() * 0.5f});
      layer.bubble_->addChild(bubbles);
    }
    engine::Sprite& hero = *layer.heroes_[1];
    const engine::Vec2 home = hero.getPosition();
    hero.setPosition({-2 * hero.getWidth(), home.y});
    hero.setVisible(true);
    hero.runAction(act::moveTo(0.5f, home));
  };
  static const auto fromRight = +[](KvLayerSplash& layer) {
    engine::Sprite& hero = *layer.heroes_[2];
    const engine::Vec2 home = hero.getPosition();
    hero.setPosition({engine::visibleSize().width + 2 * hero.getWidth(), home.y});
    hero.setVisible(true);
    hero.runAction(act::moveTo(0.5f, home));
  };
  static const auto fadeHero = +[](KvLayerSplash& layer) {
    engine::Sprite& hero = *layer.heroes_[0];
    hero.setOpacity(0);
    hero.setVisible(true);
    hero.runAction(act::fadeIn(0.5f));
  };
  static const auto growBackdrop = +[](KvLayerSplash& layer) {
    engine::Sprite& backdrop = *layer.titleBackdrop_;
    const float former = backdrop.getScale();
    backdrop.setScale(0);
    backdrop.setVisible(true);
    backdrop.runAction(act::scaleTo(0.5f, former));
  };
  static const auto stampTitle = +[](KvLayerSplash& layer) {
    engine::Sprite& title = *layer.titleText_;
    const float former = title.getScale();
    title.setScale(5);
    title.setOpacity(0);
    // show() is part of the spawn because buildNodes() hid the title, which then shrinks from 5 to
    // its former scale while it fades in.
    title.runAction(act::spawn({act::show(), act::scaleTo(0.25f, former), act::fadeIn(0.25f)}));
  };
  static const auto finish = +[](KvLayerSplash& layer) {
    if (layer.titleFire_) layer.titleFire_->setVisible(true);
    layer.introFinished_ = true;
    layer.showPlayButton(layer.startButton_);
  };
  heroPicture_->runAction(act::sequence({act::fadeIn(1.0f), step(fromLeft), act::delay(0.5f), step(fromRight),
                                         act::delay(0.5f), step(fadeHero), act::delay(0.5f), step(growBackdrop),
                                         act::delay(0.5f), step(stampTitle), act::delay(0.25f), step(finish)}));
}

void KvLayerSplash::startUpdate() {
  const std::string address = KvResourceServer::address();
  updater_ =
      engine::makeRef<engine::ResourceUpdate>(address + std::string(engine::ResourceUpdate::PackageFile),
                                              address + "version", engine::files().getWritablePath(), UPDATE_TIMEOUT);
  const engine::WeakRef<KvLayerSplash> self = this;
  updater_->setErrorCallback([self](engine::UpdateError error) {
    if (KvLayerSplash* layer = self.get()) layer->onError(error);
  });
  updater_->setProgressCallback([self](int percent) {
    if (KvLayerSplash* layer = self.get()) layer->onProgress(percent);
  });
  updater_->setSuccessCallback([self] {
    if (KvLayerSplash* layer = self.get()) layer->onSuccess();
  });
  // Hidden unless there is a download. An error during the check therefore changes a label that is
  // not on screen, and the player just sees the intro go on.
  progressBar_->setVisible(false);
  progressText_->setVisible(false);
  // The check runs beside the intro, so the splash keeps drawing and moving while it waits.
  updater_->checkUpdateAsync([self](bool newer) {
    KvLayerSplash* layer = self.get();
    if (layer == nullptr || !newer) return;  // the error callback has been told why
    // Compares numbers, not text: with a RESOURCE_VERSION of 9, "10" is fetched although it sorts
    // before "9" as text.
    if (versionNumber(layer->updater_->getVersion()) > RESOURCE_VERSION) {
      layer->progressBar_->setVisible(true);
      layer->progressText_->setVisible(true);
      layer->updater_->update();
    } else {
      // A version that is new but not above the packed one is never fetched; the game goes on as it is.
      layer->updateFinished_ = true;
      layer->showPlayButton(layer->startButton_);
    }
  });
}

// Expects 0 to 100: 40 scales the fill to 0.4. At 100 the text just written is replaced by the
// unpacking one, and the full bar stays until onSuccess() hides it.
void KvLayerSplash::onProgress(int percent) {
  progressText_->setText(text("str_new_res_download_ing", "Downloading, please wait...%d%%", percent));
  progressFill_->setScaleX(static_cast<float>(percent) / 100);
  if (percent >= 100) progressText_->setText(text("str_new_res_uncompress_ing", "Uncompressing, please wait..."));
}

void KvLayerSplash::onSuccess() {
  progressText_->setVisible(false);
  progressBar_->setVisible(false);
  updateFinished_ = true;
  showPlayButton(startButton_);
}

// Every branch ends in finishUpdateAfter(), so an error does not leave the start button waiting
// for good. An unpacking failure holds it back for 3 seconds instead of 0.5, which gives time to
// read the text.
void KvLayerSplash::onError(engine::UpdateError error) {
  switch (error) {
    case engine::UpdateError::CreatingFile:
    case engine::UpdateError::Network:
    case engine::UpdateError::NoNewVersion:
      progressText_->setText(text("str_new_res_download_err", "Fail to update resource！"));
      finishUpdateAfter(kShortWait);
      break;
    case engine::UpdateError::Unpacking:
      progressText_->setText(text("str_new_res_uncompress_err", "Fail to uncompress!"));
      finishUpdateAfter(kUnpackWait);
      break;
    default:
      finishUpdateAfter(kShortWait);
      break;
  }
}

// The flag is set when the wait ends; setting it at once would let a finishing intro show the
// button during the wait.
void KvLayerSplash::finishUpdateAfter(float seconds) {
  scheduleOnce("update_finished", seconds, [this](float) {
    updateFinished_ = true;
    showPlayButton(startButton_);
  });
}

// The intro and the update both call this, and whichever ends second passes the test. A button
// that is already visible is left alone, so further calls change nothing.
void KvLayerSplash::showPlayButton(engine::Sprite* button) {
  if (button == nullptr || button->isVisible()) return;
  if (updateFinished_ && introFinished_) button->setVisible(true);
}

void KvLayerSplash::installTouches() {
  engine::TouchListener listener;
  // The bounding box is in the coordinates of the button's parent, which is this layer, so the
  // touch is converted to the same space. A hidden button takes no press.
  const auto inside = [this](const engine::Touch& touch) {
    return startButton_->isVisible() && startButton_->getBoundingBox().contains(convertToNodeSpace(touch.location));
  };
  listener.began = [this, inside](const engine::Touch& touch) {
    if (inside(touch)) {
      const float scale = startButton_->getScale();
      startButton_->runAction(engine::act::sequence(
          {engine::act::scaleTo(kPressSeconds, scale + kPressGrowth), engine::act::scaleTo(kPressSeconds, scale)}));
      pressed_ = true;
    }
    return true;
  };
  listener.ended = [this, inside](const engine::Touch& touch) {
    // A press counts when it both begins and ends on the button: sliding off before the release,
    // or onto it from outside, sends nothing.
    if (inside(touch) && pressed_) {
      KvSound::getInstance()->playSfx(KvSound::SfxButton06);
      KvApplicationFacade::getInstance()->sendNotification(note::V2M_App_StartLogin, nullptr, "");
    }
    pressed_ = false;
  };
  listener.cancelled = [this](const engine::Touch&) { pressed_ = false; };
  setTouchListener(std::move(listener));
}
