/*
 * Composes a battle backdrop as SVG text and rasterises it. Gradients are gathered in one string
 * and shapes in another; shapes refer to gradients by id, and the order in which they are appended
 * is the order of painting, from the sky forward to the dark rim. Heights and most sizes are
 * fractions of the picture, so the scene follows its dimensions. One Dice feeds the scattered
 * parts in turn, which makes the number and order of draws part of the result.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "pack/art.h"

namespace pack {

namespace {

/// A small random source of fixed arithmetic, so that a seed draws the same picture everywhere.
class Dice {
 public:
  // The multiplication spreads neighbouring seeds far apart, so that 1 and 2 do not start alike.
  // Unsigned arithmetic wraps on overflow, which this relies on.
  explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1013904223u) {}
  /// A number from 0 up to 1.
  double next() {
    // A xorshift step: the three shifts and their order form one generator, and changing any of
    // them changes the pictures that existing seeds give.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The low 24 bits are divided by 2^24, so 0x800000 gives 0.5 and the largest value stays just
    // below 1.
    return (state_ & 0xffffff) / double(0x1000000);
  }
  double between(double low, double high) { return low + (high - low) * next(); }

 private:
  std::uint32_t state_;
};

// Runs from top to bottom of the shape that uses it. The hex form of a colour drops its alpha, so
// transparency has to come through the two opacity arguments.
std::string gradient(const std::string& id, Color top, Color bottom, double topOpacity = 1, double bottomOpacity = 1) {
  return fmt::format(R"~(<linearGradient id="{}" x1="0%" y1="0%" x2="0%" y2="100%">)~"
                     R"~(<stop offset="0" stop-color="{}" stop-opacity="{:.2f}"/>)~"
                     R"~(<stop offset="1" stop-color="{}" stop-opacity="{:.2f}"/></linearGradient>)~",
                     id, top.hex(), topOpacity, bottom.hex(), bottomOpacity);
}

/// A ridge line across the picture, closed down to the bottom: jagged for peaks, curved for hills and dunes,
/// stepped for cliffs.
std::string ridge(Dice& dice, const std::string& terrain, int w, int h, double base, double amplitude) {
  // A width of 640 with 5 segments gives steps of 128. The loop below includes both ends, so it
  // visits 6 points, from x = 0 to x = 640.
  const int segments = terrain == "peaks" ? 9 : terrain == "cliffs" ? 7 : 5;
  const double step = static_cast<double>(w) / segments;
  std::string path = fmt::format("M-10 {:.1f} ", base);
  double previous = base;
  for (int i = 0; i <= segments; ++i) {
    const double x = i * step;
    // SVG's y grows downwards, so subtracting raises the line. Each point takes a single draw
    // whatever the terrain, and dunes use a narrower span to stay low and even.
    const double y = base - amplitude * (terrain == "dunes" ? dice.between(0.1, 0.6) : dice.between(0.0, 1.0));
    if (terrain == "peaks") {
      // The summit lies half a step before x, and the line then falls to a notch at x, 15% of the
      // amplitude above the base.
      path += fmt::format("L{:.1f} {:.1f} L{:.1f} {:.1f} ", x - step / 2, y, x, base - amplitude * 0.15);
    } else if (terrain == "cliffs") {
      // Runs level at the former height up to x, then changes to the new height within a tenth of
      // a step, which makes the wall of the cliff.
      path += fmt::format("L{:.1f} {:.1f} L{:.1f} {:.1f} ", x, previous, x + step * 0.1, y);
    } else {
      // The control point lies above y and the curve ends halfway between y and the base, which
      // rounds the tops and keeps the dips shallow.
      path += fmt::format("Q{:.1f} {:.1f} {:.1f} {:.1f} ", x - step / 2, y - amplitude * 0.4, x, (y + base) / 2);
    }
    previous = y;
  }
  // Closes the shape along the bottom edge. It reaches 10 pixels past both sides, so the slanting
  // ends stay out of view.
  path += fmt::format("L{} {:.1f} L{} {} L-10 {} Z", w + 10, previous, w + 10, h, h);
  return path;
}

}  // namespace

// A battle backdrop: a sky with an optional sun or moon and stars, ridges fading into the haze, an optional lake,
// trees on the nearest ridge and the ground where the fight stands, under a dark rim that keeps the cards in view.
Surface Art::landscape(Recipe& recipe) {
  const int w = recipe.number("w", 640), h = recipe.number("h", 960);
  // The parts below share this one stream. Each star takes four numbers, so changing stars= also
  // moves the sun, ridges, trees and stones that follow.
  Dice dice(static_cast<std::uint32_t>(recipe.number("seed", 1)));
  const std::string terrain = recipe.text("terrain", "hills");
  if (terrain != "hills" && terrain != "peaks" && terrain != "dunes" && terrain != "cliffs") {
    recipe.fail("terrain must be hills, peaks, dunes or cliffs");
  }
  const Color skyTop = color(recipe, "sky", "ink"), horizon = color(recipe, "horizon", "dusk");
  const Color far = color(recipe, "far", "dusk"), near = color(recipe, "near", "night");
  const Color groundTop = color(recipe, "ground", "night"), groundBottom = color(recipe, "soil", "ink");
  const int stars = recipe.number("stars", 0), trees = recipe.number("trees", 0);
  // Both hold a colour, and an empty value leaves that part out along with its draws.
  const std::string sun = recipe.text("sun"), water = recipe.text("water");

  // The ids given here are the names used in url(#...) below, so each must be unique in the
  // drawing.
  std::string defs = gradient("sky", skyTop, horizon) + gradient("ground", groundTop, groundBottom);
  defs += R"~(<radialGradient id="rim" cx="50%" cy="50%" r="70%"><stop offset="0.55" stop-color="#000000" )~"
          R"~(stop-opacity="0"/><stop offset="1" stop-color="#000000" stop-opacity="0.6"/></radialGradient>)~";
  std::string body = fmt::format(R"~(<rect width="{}" height="{}" fill="url(#sky)"/>)~", w, h);
  for (int i = 0; i < stars; ++i) {
    body += fmt::format(R"~(<circle cx="{:.1f}" cy="{:.1f}" r="{:.1f}" fill="#ffffff" fill-opacity="{:.2f}"/>)~",
                        dice.between(0, w), dice.between(0, h * 0.3), dice.between(0.8, 2.2), dice.between(0.3, 0.9));
  }
  if (!sun.empty()) {
    const Color disc = palette_.get(sun);
    // The disc stays in the middle 60% of the width and high in the sky. At a width of 640 its
    // radius is 44.8, and the halo's 156.8.
    const double x = dice.between(w * 0.2, w * 0.8), y = h * dice.between(0.08, 0.18), r = w * 0.07;
    defs += fmt::format(R"~(<radialGradient id="halo"><stop offset="0" stop-color="{}" stop-opacity="0.55"/>)~"
                        R"~(<stop offset="1" stop-color="{}" stop-opacity="0"/></radialGradient>)~",
                        disc.hex(), disc.hex());
    body += fmt::format(R"~(<circle cx="{0:.1f}" cy="{1:.1f}" r="{2:.1f}" fill="url(#halo)"/>)~"
                        R"~(<circle cx="{0:.1f}" cy="{1:.1f}" r="{3:.1f}" fill="{4}"/>)~",
                        x, y, r * 3.5, r, disc.lighter(0.3).hex());
  }
  // Three ridges, each nearer one darker and lower; the haze of the horizon lies over the far ones.
  constexpr int kRidges = 3;
  for (int k = 0; k < kRidges; ++k) {
    // Runs 0, 0.5, 1 from the farthest ridge to the nearest. The haze mixed in falls with it from
    // 0.35 through 0.175 to none.
    const double t = static_cast<double>(k) / (kRidges - 1);
    const Color tone = far.mix(near, t);
    defs += gradient(fmt::format("ridge{}", k), tone.mix(horizon, 0.35 * (1 - t)), tone.darker(0.25));
    // Nearer ridges are flatter as well as lower. At a height of 960, hills go from an amplitude
    // of 124.8 to about 87.4, while their base lines move from 288 to 403.2.
    const double amplitude = h * (terrain == "dunes" ? 0.06 : 0.13) * (1 - 0.3 * t);
    body += fmt::format(R"~(<path d="{}" fill="url(#ridge{})"/>)~",
                        ridge(dice, terrain, w, h, h * (0.3 + 0.06 * k), amplitude), k);
  }
  // The reference height for lake, ground, trees and stones. The lake spans 41% to 50% of the
  // height, and the ground, painted after it, bulges up to 46.5% in the middle and so covers part
  // of the water.
  const double groundLine = h * 0.46;
  if (!water.empty()) {
    const Color lake = palette_.get(water);
    defs += gradient("lake", lake.lighter(0.25), lake.darker(0.3));
    body += fmt::format(R"~(<rect y="{:.1f}" width="{}" height="{:.1f}" fill="url(#lake)"/>)~", groundLine - h * 0.05,
                        w, h * 0.09);
    for (int i = 0; i < 6; ++i) {
      body += fmt::format(R"~(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="2" fill="#ffffff" )~"
                          R"~(fill-opacity="0.35"/>)~",
                          dice.between(0, w * 0.8), dice.between(groundLine - h * 0.04, groundLine + h * 0.03),
                          dice.between(w * 0.05, w * 0.2));
    }
  }
  // The ground rises in a soft curve to meet the ridges.
  body += fmt::format(R"~(<path d="M0 {0:.1f} Q{1:.1f} {2:.1f} {3} {0:.1f} L{3} {4} L0 {4} Z" fill="url(#ground)"/>)~",
                      groundLine + h * 0.04, w / 2.0, groundLine - h * 0.03, w, h);
  for (int i = 0; i < trees; ++i) {
    const double x = dice.between(0, w), size = dice.between(h * 0.03, h * 0.06);
    // This is the foot of the tree; the triangle rises from it by size and is 0.7 of size wide.
    const double y = groundLine + dice.between(-h * 0.01, h * 0.03);
    const Color leaf = near.darker(dice.between(0.2, 0.5));
    body += fmt::format(R"~(<path d="M{:.1f} {:.1f} L{:.1f} {:.1f} L{:.1f} {:.1f} Z" fill="{}"/>)~", x, y - size,
                        x - size * 0.35, y, x + size * 0.35, y, leaf.hex());
  }
  // Stones and tufts on the field, fewer and smaller towards the horizon.
  for (int i = 0; i < 26; ++i) {
    // Depth drives both place and size: 0 is a stone of radius 3 at 52% of the height, 1 a stone
    // of radius 12 at the bottom edge.
    const double depth = dice.next();
    const double y = groundLine + h * 0.06 + depth * (h - groundLine - h * 0.06);
    const double r = 3 + depth * 9;
    body += fmt::format(R"~(<ellipse cx="{:.1f}" cy="{:.1f}" rx="{:.1f}" ry="{:.1f}" fill="{}" fill-opacity="0.5"/>)~",
                        dice.between(0, w), y, r * 1.8, r * 0.7, groundBottom.darker(0.3).hex());
  }
  // The rim comes last so that it darkens everything beneath it.
  body += fmt::format(R"~(<rect width="{}" height="{}" fill="url(#rim)"/>)~", w, h);
  return rasterise(svgDocument(w, h, defs, body));
}

}  // namespace pack
