#pragma once

#include <string>

#include "platform/engine/drawing/label.h"
#include "platform/engine/drawing/particle_system.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/scene/layer.h"
#include "platform/engine/update/resource_update.h"
#include "ui/layers/layer_bg.h"

/// Where the static-resource server listens: a setting of the host program, 127.0.0.1 and port 1212 unless it says
/// otherwise. The version file and the package lie under "/static/" there.
class KvResourceServer {
 public:
  static void set(std::string host, int port);
  /// "http://host:port/static/".
  static std::string address();
};

/// The first scene of every run.
class KvSceneSplash : public engine::Scene {
 public:
  static KvSceneSplash* create();
  /// The scene with its splash layer; what could be made when the layer cannot.
  static KvSceneSplash* scene();
};

/// The intro of the title and three heroes over the turning backdrop, with the resource update under way at the same
/// time. The start button shows once both are over, and leads to the login scene.
class KvLayerSplash : public KvLayerBg {
 public:
  /// The resource version packed with the app: a fetched version must be greater to be downloaded.
  static constexpr int RESOURCE_VERSION = 4;
  static constexpr double UPDATE_TIMEOUT = 6;
  /// Units per second.
  static constexpr float GLINT_SPEED = 150;

  KvLayerSplash();
  ~KvLayerSplash() override;
  static KvLayerSplash* create();
  bool init();

  /// Shows the start button once the intro and the update are both over.
  void showPlayButton(engine::Sprite* button);

  bool isUpdateFinished() const { return updateFinished_; }
  bool isIntroFinished() const { return introFinished_; }
  engine::Sprite* getStartButton() const { return startButton_; }
  engine::Sprite* getProgressBar() const { return progressBar_; }
  engine::Sprite* getProgressFill() const { return progressFill_; }
  engine::Label* getProgressText() const { return progressText_; }
  engine::ResourceUpdate* getUpdater() const { return updater_.get(); }

 private:
  void buildNodes();
  void startIntro();
  void startUpdate();
  void onProgress(int percent);
  void onSuccess();
  void onError(engine::UpdateError error);
  void finishUpdateAfter(float seconds);
  void installTouches();

  bool updateFinished_ = false;
  bool introFinished_ = false;
  bool pressed_ = false;

  engine::Ref<engine::Sprite> bubble_;
  engine::Ref<engine::Node> stage_;
  engine::Ref<engine::Sprite> titleBackdrop_;
  engine::Ref<engine::Sprite> heroPicture_;
  engine::Ref<engine::Sprite> titleText_;
  engine::Ref<engine::ParticleSystem> titleFire_;
  engine::Ref<engine::Sprite> heroes_[3];
  engine::Ref<engine::Sprite> startButton_;
  engine::Ref<engine::Sprite> progressBar_;
  engine::Ref<engine::Sprite> progressFill_;
  engine::Ref<engine::Label> progressText_;
  engine::Ref<engine::ResourceUpdate> updater_;
};
