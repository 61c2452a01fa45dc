#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/geometry.h"
#include "platform/engine/drawing/color_layer.h"
#include "platform/engine/drawing/label.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/scene/layer.h"

namespace story {
/// Posted on the engine's notification centre, with no object, when a story's last line has been tapped away (or at
/// once, for a story without lines).
inline constexpr char LineDone[] = "story_line_done";
}  // namespace story

/// The story dialogue over the running scene before a fight: portraits on a dialogue box, one line at a time, the next
/// at every tap anywhere. Taps never reach what lies beneath. After the last line it posts `story::LineDone` and
/// removes itself.
class KvStoryLine : public engine::Layer {
 public:
  /// The built-in scripts of the prologue fight.
  static constexpr int PrologueWake = -1918;
  static constexpr int PrologueAllies = -1917;
  static constexpr int PrologueFeign = -1916;

  struct Person {
    std::string pic;
    float scale = 1.0f;
    bool flip = false;
    engine::Vec2 offset;
    int position = 0;
  };
  struct Line {
    int speaker = 0;
    int listener = 0;
    std::string words;
  };

  /// Creates the story line for the id and adds it to the running scene.
  static KvStoryLine* show(int id);
  static KvStoryLine* create(int id);
  /// The layer for a script given as text (JSON), under an id.
  static KvStoryLine* createWithScript(int id, const std::string& script);

  /// The story id.
  int line() const { return id_; }

  /// The script text for an id: a stage's story (unless the role has passed that stage), a built-in one, or empty.
  static std::string scriptFor(int id);

  const std::vector<Person>& getPersons() const { return persons_; }
  const std::vector<Line>& getLines() const { return lines_; }
  /// One sprite per person, in script order.
  const std::vector<engine::Ref<engine::Sprite>>& getPersonSprites() const { return sprites_; }
  engine::Label* getLabel() const { return label_; }
  engine::ColorLayer* getShade() const { return shade_; }
  /// The index of the next line to show.
  std::size_t getNextLine() const { return next_; }

  /// Shows the next line, or ends the story after the last one.
  void nextLine();

 protected:
  void exitStage() override;
  void onRemoved() override;

 private:
  bool init(int id, const std::string& script);
  void readScript(const std::string& text);
  engine::Sprite* makePortrait(const Person& person);
  void finish();

  int id_ = 0;
  std::vector<Person> persons_;
  std::vector<Line> lines_;
  std::size_t next_ = 0;
  bool done_ = false;
  std::vector<engine::Ref<engine::Sprite>> sprites_;
  /// Each portrait's own colour: white, or the red of a missing picture.
  std::vector<engine::Color> tints_;
  engine::Ref<engine::ColorLayer> shade_;
  engine::Ref<engine::Sprite> box_;
  engine::Ref<engine::Node> holder_;
  engine::Ref<engine::Label> label_;
};
