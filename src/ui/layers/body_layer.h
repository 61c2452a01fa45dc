#pragma once

#include <string_view>

#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/panel.h"
#include "ui/layers/layer_base.h"

class KvControllerInterface;

/// Tags of the body frame's title buttons.
enum KvBodyTag {
  TAG_BODY_FIRST = 30017,
  TAG_BODY_SECOND = 30018,
  TAG_BODY_THIRD = 30019,
  TAG_BODY_BACK = 30020,
  TAG_BODY_OK = 30021,
};

/// The frame of a feature screen: a title bar with five buttons that start hidden and untouchable, and a content
/// panel. A feature body shows the buttons it uses in `initTitle` and fills the panel in `initContent`.
class KvBodyLayer : public KvLayerBase {
 public:
  /// A body showing a layout in its content panel, driven by its own mediator; null when it cannot be built.
  static KvBodyLayer* create(std::string_view layoutFile, KORVE::IMediator* mediator, bool visible);

  /// Builds the frame, then runs `initTitle` and `initContent`.
  bool initMainUI();
  /// What each feature body's `create` runs: no mediator, then the frame.
  virtual bool initDefault();
  bool initWithLayout(std::string_view layoutFile, KORVE::IMediator* mediator, bool visible);

  virtual void initTitle() {}
  virtual void initContent() {}

  engine::Button* getFirstButton() const { return firstButton_; }
  engine::Button* getSecondButton() const { return secondButton_; }
  engine::Button* getThirdButton() const { return thirdButton_; }
  engine::Button* getOKButton() const { return okButton_; }
  engine::Button* getBackButton() const { return backButton_; }
  engine::Widget* getTitleBar() const { return titleBar_; }
  engine::Panel* getContentPanel() const { return content_; }
  engine::ImageView* getBackground() const { return background_; }
  KvControllerInterface* getController() const { return controller_; }

 protected:
  engine::Ref<engine::Widget> frame_;
  engine::Ref<engine::Widget> titleBar_;
  engine::Ref<engine::Panel> content_;
  engine::Ref<engine::Button> firstButton_;
  engine::Ref<engine::Button> secondButton_;
  engine::Ref<engine::Button> thirdButton_;
  engine::Ref<engine::Button> okButton_;
  engine::Ref<engine::Button> backButton_;
  engine::Ref<engine::ImageView> background_;
  /// The body's feature controller, which lives as long as the body; subclasses set it.
  engine::Ref<KvControllerInterface> controller_;
};
