/*
 * Holds the prologue's three dialogue scripts as JSON text and picks one by story id. KvStoryLine
 * parses the text into portraits and lines: the two numbers in a dialog entry are the speaker and
 * the listener, as indexes into the person array of the same script. Removing or reordering a
 * person therefore changes who speaks in that script's lines. A "chr" person becomes the hero's
 * picture, and for jobs 1 to 3 its offset and flip are replaced as well. With scale 0 it serves as
 * a listener that takes no space on the screen.
 */
#include "battle/story/prologue_scripts.h"

#include "battle/story/story_line.h"

namespace {

// The hero wakes up before three strangers, and their leader threatens him.
constexpr std::string_view kWake = R"({
  "person": [
    {"pic": "chr", "scale": 1.0, "flip": 0, "offset": [0, 0], "position": 0},
    {"pic": "card_369.png", "scale": 1.35, "flip": 0, "offset": [40, -100], "position": 1}
  ],
  "dialog": [
    {"person": [0, 1], "words": "唔……头好痛，这是什么地方？我怎么会躺在这里？"},
    {"person": [0, 1], "words": "你们三个是谁？为什么这样围着我？"},
    {"person": [1, 0], "words": "哼，一个来历不明的凡人，竟敢闯进魔王大人的领地！"},
    {"person": [0, 1], "words": "闯进来？我根本不知道自己是怎么到这儿的！"},
    {"person": [0, 1], "words": "别、别过来！我可不怕你们！"},
    {"person": [1, 0], "words": "不怕？那就让你尝尝我们的厉害，乖乖受死吧！"}
  ]
})";

// Allies arrive: they summoned the hero to fight, and he must fight as they do.
constexpr std::string_view kAllies = R"({
  "person": [
    {"pic": "chr", "scale": 1.0, "flip": 0, "offset": [0, 0], "position": 0},
    {"pic": "chr", "scale": 0.0, "flip": 0, "offset": [0, 0], "position": 1},
    {"pic": "card_369.png", "scale": 1.35, "flip": 0, "offset": [40, -100], "position": 1},
    {"pic": "card_164.png", "scale": 1.35, "flip": 0, "offset": [80, -100], "position": 1},
    {"pic": "card_187.png", "scale": 1.35, "flip": 1, "offset": [-120, -70], "position": 0}
  ],
  "dialog": [
    {"person": [0, 1], "words": "好疼……再这样下去，我就撑不住了……"},
    {"person": [3, 1], "words": "住手！三个打一个，算什么本事！"},
    {"person": [4, 2], "words": "魔王的爪牙，这片大地还轮不到你们撒野！"},
    {"person": [2, 4], "words": "又来几个送死的？正好一起收拾了！"},
    {"person": [0, 3], "words": "你们……是来救我的吗？"},
    {"person": [3, 0], "words": "勇者，是我们用古老的法阵把你从异世界召唤到这里的。"},
    {"person": [3, 0], "words": "魔王的大军正在吞噬整片大陆，只有被召唤的勇者才能与之抗衡。"},
    {"person": [3, 0], "words": "你的力量还在沉睡。看好了，我们是怎样战斗的！"},
    {"person": [0, 3], "words": "召唤……战斗？好，我明白了，我和你们并肩作战！"},
    {"person": [3, 0], "words": "很好！跟上我们的步伐，像我们一样出手！"}
  ]
})";

// The allies will feign death so that the hero can live and grow; the enemy answers.
constexpr std::string_view kFeign = R"({
  "person": [
    {"pic": "chr", "scale": 1.0, "flip": 0, "offset": [0, 0], "position": 0},
    {"pic": "chr", "scale": 0.0, "flip": 0, "offset": [0, 0], "position": 1},
    {"pic": "card_369.png", "scale": 1.35, "flip": 1, "offset": [-40, -100], "position": 0},
    {"pic": "card_187.png", "scale": 1.35, "flip": 0, "offset": [120, -70], "position": 1}
  ],
  "dialog": [
    {"person": [3, 0], "words": "不好，这个魔将比我们想的还要强大！"},
    {"person": [0, 3], "words": "那怎么办？我们打不过他吗？"},
    {"person": [3, 0], "words": "听着，等他出手，我们就假装倒下，让他以为已经赢了。"},
    {"person": [3, 0], "words": "你要趁机活下去，慢慢变强，总有一天回来打败他！"},
    {"person": [3, 0], "words": "别犹豫了，你是这个世界唯一的希望！"},
    {"person": [2, 1], "words": "哈哈哈！不自量力的家伙们，统统给我倒下吧！"}
  ]
})";

}  // namespace

// The views point at string literals, which last for the whole run, so a caller may keep one
// without copying it. The texts must stay valid JSON, because readScript drops a script that does
// not parse.
std::string_view prologueScript(int id) {
  switch (id) {
    case KvStoryLine::PrologueWake:
      return kWake;
    // Indexes hold within one script only: card_369.png is person 2 here but person 1 in kWake.
    case KvStoryLine::PrologueAllies:
      return kAllies;
    case KvStoryLine::PrologueFeign:
      return kFeign;
    default:
      // An empty script gives no lines, so a story layer made from it finishes inside init and
      // posts LineDone at once.
      return {};
  }
}
