/*
 * Turns a recipe into a picture. The recipe's kind selects a generator from a table of member
 * functions; the generator reads sizes and colours from the recipe, with defaults for what is left
 * out. Most generators then build an SVG text, gradients in the defs and shapes in the body, and
 * rasterise it. Writing and emoji are not part of the SVG: they are rendered as surfaces of their
 * own and, where they sit on shapes, pasted once those have become pixels. An error raised inside
 * a generator leaves through one place that ties it to the recipe.
 */
#include "pack/art.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace pack {

namespace {

// An SVG document of the given size around `body`.
std::string svg(int width, int height, const std::string& defs, const std::string& body) {
  // The viewBox equals the pixel size, so one SVG unit is one pixel and the generators can compute
  // in pixels. Both fragments go in as they are and must already be well-formed markup.
  return fmt::format(R"~(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" viewBox="0 0 {} {}">)~"
                     "<defs>{}</defs>{}</svg>",
                     width, height, width, height, defs, body);
}

// The percentages refer to the box of the shape being filled, so the gradient spans that shape
// from top to bottom whatever its height. The id has to match the url(#...) in the body.
std::string vertical(const std::string& id, Color top, Color bottom) {
  return fmt::format(R"~(<linearGradient id="{}" x1="0%" y1="0%" x2="0%" y2="100%">)~"
                     R"~(<stop offset="0" stop-color="{}"/><stop offset="1" stop-color="{}"/></linearGradient>)~",
                     id, top.hex(), bottom.hex());
}

// The outer stop is reached at half the shape's box. Anything further out, such as the corners of
// a rectangle, keeps the outer colour and opacity.
std::string radial(const std::string& id, Color inner, double innerOpacity, Color outer, double outerOpacity) {
  return fmt::format(R"~(<radialGradient id="{}" cx="50%" cy="50%" r="50%">)~"
                     R"~(<stop offset="0" stop-color="{}" stop-opacity="{:.3f}"/>)~"
                     R"~(<stop offset="1" stop-color="{}" stop-opacity="{:.3f}"/></radialGradient>)~",
                     id, inner.hex(), innerOpacity, outer.hex(), outerOpacity);
}

// The inset is taken off on both sides. SVG centres a stroke on the outline, so an inset of half
// the stroke width keeps the whole stroke inside the picture: with a stroke of 6 on a width of
// 560, the inset is 3, the rectangle is 554 wide and the stroke covers pixels 0 to 6.
std::string roundedRect(double inset, int width, int height, double radius, const std::string& attributes) {
  return fmt::format(R"~(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" rx="{:.1f}" ry="{:.1f}" {}/>)~",
                     inset, inset, width - 2 * inset, height - 2 * inset, radius, radius, attributes);
}

}  // namespace

// Several kinds may share a method: "tab" runs button and "icon" runs portrait, and those methods
// look at recipe.kind again to choose their defaults. A new generator can be reached only once it
// has an entry here.
const std::map<std::string, Art::Generator>& Art::generators() {
  static const std::map<std::string, Generator> table = {
      {"panel", &Art::panel}, {"button", &Art::button},       {"tab", &Art::button},    {"frame", &Art::frame},
      {"cell", &Art::cell},   {"portrait", &Art::portrait},   {"icon", &Art::portrait}, {"glow", &Art::glow},
      {"spark", &Art::spark}, {"ring", &Art::ring},           {"dim", &Art::dim},       {"close", &Art::close},
      {"bar", &Art::bar},     {"check", &Art::check},         {"knob", &Art::knob},     {"banner", &Art::banner},
      {"emoji", &Art::emoji}, {"spinner", &Art::spinner},     {"slash", &Art::slash},   {"bolt", &Art::bolt},
      {"word", &Art::word},   {"landscape", &Art::landscape},
  };
  return table;
}

std::string Art::svgDocument(int width, int height, const std::string& defs, const std::string& body) {
  return svg(width, height, defs, body);
}

bool Art::draws(const std::string& kind) { return generators().count(kind) > 0; }

Surface Art::draw(Recipe& recipe) {
  // The lookup throws for a kind that is not in the table, and it stands outside the try, so draws
  // should have confirmed the kind first.
  const Generator generator = generators().at(recipe.kind);
  try {
    return (this->*generator)(recipe);
  } catch (const PackError& error) {
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message already begins with the recipe's place. Such an error passes through unchanged;
    // others go through recipe.fail, which keeps the place from being named twice.
    if (std::string(error.what()).rfind(recipe.where, 0) == 0) throw;
    recipe.fail(error.what());
  }
}

// The fallback takes the same way through the palette as a value from the recipe, so it may be a
// palette name such as "gold" or a written colour such as the one in dim.
Color Art::color(Recipe& recipe, const std::string& key, const std::string& fallback) {
  return palette_.get(recipe.text(key, fallback));
}

// Writes the recipe's text= in the middle of the picture, in the text colour with a dark edge.
void Art::caption(Recipe& recipe, SDL_Surface* picture, int defaultSize, Color edge) {
  const std::string words = recipe.text("text");
  const int size = recipe.number("textsize", defaultSize);
  const Color ink = color(recipe, "ink", "text");
  if (words.empty()) return;
  // The edge grows with the text but never drops below one pixel: size 29 gives 2, size 12 would
  // give 0 and gets 1.
  Surface label = fonts_.renderText(words, size, ink, std::max(1, size / 14), edge);
  // Eight pixels of the width stay free, so a button 180 wide takes a label of up to 172. A longer
  // text fails the recipe and is not cut or shrunk.
  if (label->w > picture->w - 8) recipe.fail(fmt::format("the text \"{}\" is wider than the picture", words));
  paste(label.get(), picture, picture->w / 2, picture->h / 2 - 1);
}

Surface Art::panel(Recipe& recipe) {
  const int w = recipe.number("w", 560), h = recipe.number("h", 356);
  const int edge = recipe.number("edge", 6), radius = recipe.number("radius", 18);
  const Color top = color(recipe, "top", "panel_top"), bottom = color(recipe, "bottom", "panel_bottom");
  const Color trim = color(recipe, "trim", "gold");
  const std::string defs = vertical("fill", top, bottom) + vertical("trim", trim.lighter(0.35), trim.darker(0.35));
  // The fill and the gold trim are one shape, inset by half the edge so that the trim ends flush
  // with the picture's border.
  std::string body = roundedRect(edge / 2.0, w, h, radius,
                                 fmt::format(R"~(fill="url(#fill)" stroke="url(#trim)" stroke-width="{}")~", edge));
  // A faint light line inside the trim. With an edge of 6 it is centred at 10.8, leaving a gap
  // after the trim, which ends at 6. Its corner radius shrinks from 18 to 10.2 to follow the outer
  // curve, and stops at 2 for small radii.
  body += roundedRect(edge * 1.8, w, h, std::max(2.0, radius - edge * 1.3),
                      R"~(fill="none" stroke="#ffffff" stroke-opacity="0.18" stroke-width="2")~");
  return rasterise(svg(w, h, defs, body));
}

// Serves both "button" and "tab"; the kind changes only the default measures and the share of the
// height that the caption takes.
Surface Art::button(Recipe& recipe) {
  const bool tab = recipe.kind == "tab";
  const int w = recipe.number("w", tab ? 88 : 180), h = recipe.number("h", tab ? 36 : 70);
  const int radius = recipe.number("radius", tab ? 10 : 16);
  const Color base = color(recipe, "color", "jade");
  const Color top = base.lighter(0.35), bottom = base.darker(0.25), rim = base.darker(0.5);
  const std::string defs =
      vertical("fill", top, bottom) + vertical("gloss", Color{255, 255, 255, 255}, base.lighter(0.2));
  std::string body =
      roundedRect(1.5, w, h, radius, fmt::format(R"~(fill="url(#fill)" stroke="{}" stroke-width="3")~", rim.hex()));
  // The gloss covers the upper part and keeps clear of the rounded corners. At width 180 and
  // radius 16 it starts at 11 and is 158 wide, which leaves 11 on the right as well.
  body += fmt::format(R"~(<rect x="{}" y="4" width="{}" height="{:.1f}" rx="{}" fill="url(#gloss)" opacity="0.35"/>)~",
                      radius / 2 + 3, w - radius - 6, h * 0.38, radius / 2);
  Surface picture = rasterise(svg(w, h, defs, body));
  // The caption is drawn on pixels, so it must come after rasterise. Its default size follows the
  // height: 70 gives 29 for a button, 36 gives 18 for a tab.
  caption(recipe, picture.get(), static_cast<int>(h * (tab ? 0.5 : 0.42)), rim.darker(0.3));
  return picture;
}

Surface Art::frame(Recipe& recipe) {
  const int w = recipe.number("w", 100), h = recipe.number("h", 100);
  const int edge = recipe.number("edge", 6), radius = recipe.number("radius", 12);
  const Color tone = color(recipe, "color", "q1");
  const std::string defs = vertical("trim", tone.lighter(0.45), tone.darker(0.35));
  // Neither rectangle has a fill, so the middle of the frame stays clear for whatever it is laid
  // over.
  std::string body = roundedRect(edge / 2.0, w, h, radius,
                                 fmt::format(R"~(fill="none" stroke="url(#trim)" stroke-width="{}")~", edge));
  body += roundedRect(
      edge + 1.0, w, h, std::max(2, radius - edge),
      fmt::format(R"~(fill="none" stroke="{}" stroke-opacity="0.6" stroke-width="1.5")~", tone.darker(0.55).hex()));
  // Small diamonds on the corners mark the frame as one of the six quality colours.
  const double d = edge * 1.2;
  // Only the first corner spells out std::pair: the loop takes its element type from it and the
  // other braces convert to that type.
  for (auto [x, y] : {std::pair{edge, edge}, {w - edge, edge}, {edge, h - edge}, {w - edge, h - edge}}) {
    // The path runs top, right, bottom, left around the corner point. The arguments are numbered
    // because the centre's x and y each serve two points, and the casts are needed because the .1f
    // format does not accept an int.
    body += fmt::format(R"~(<path d="M{0:.1f} {1:.1f} L{2:.1f} {3:.1f} L{0:.1f} {4:.1f} L{5:.1f} {3:.1f} Z" )~"
                        R"~(fill="{6}" stroke="{7}" stroke-width="1"/>)~",
                        static_cast<double>(x), y - d, x + d, static_cast<double>(y), y + d, x - d,
                        tone.lighter(0.6).hex(), tone.darker(0.4).hex());
  }
  return rasterise(svg(w, h, defs, body));
}

Surface Art::cell(Recipe& recipe) {
  const int w = recipe.number("w", 100), h = recipe.number("h", 100), radius = recipe.number("radius", 12);
  const Color fill = color(recipe, "color", "night");
  const std::string defs = vertical("fill", fill.lighter(0.12), fill.darker(0.2));
  // Only the fill is slightly transparent; the stroke stays opaque, so the cell's outline remains
  // clear over any background.
  const std::string body = roundedRect(
      1.5, w, h, radius,
      fmt::format(R"~(fill="url(#fill)" fill-opacity="0.85" stroke="{}" stroke-width="3")~", fill.lighter(0.3).hex()));
  return rasterise(svg(w, h, defs, body));
}

Surface Art::portrait(Recipe& recipe) {
  const int size = recipe.number("size", 100);
  // One size makes a square, while w or h given alone overrides just that side.
  const int w = recipe.number("w", size), h = recipe.number("h", size);
  const int edge = recipe.number("edge", 6), radius = recipe.number("radius", recipe.kind == "icon" ? 20 : 12);
  const Color tone = color(recipe, "color", "q1");
  const Color backdrop = color(recipe, "bg", "night");
  const std::string glyph = recipe.required("glyph");
  const std::string defs = radial("back", tone.mix(backdrop, 0.55), 1.0, backdrop.darker(0.3), 1.0) +
                           vertical("trim", tone.lighter(0.45), tone.darker(0.35));
  const std::string body = roundedRect(
      edge / 2.0, w, h, radius, fmt::format(R"~(fill="url(#back)" stroke="url(#trim)" stroke-width="{}")~", edge));
  Surface picture = rasterise(svg(w, h, defs, body));
  Surface emoji = fonts_.renderEmoji(glyph);
  // The emoji gets the shorter side less the trim on both sides and a further tenth, at least 4
  // pixels. For 100 by 100 with an edge of 6 that is 100 - 12 - 10 = 78.
  const int box = std::min(w, h) - 2 * edge - std::max(4, std::min(w, h) / 10);
  paste(emoji.get(), picture.get(), w / 2, h / 2, box);
  return picture;
}

Surface Art::emoji(Recipe& recipe) {
  const int size = recipe.number("size", 64);
  Surface glyph = fonts_.renderEmoji(recipe.required("glyph"));
  // The new square gives the picture the requested size, whatever size the emoji was rendered at.
  Surface picture = newSurface(size, size);
  paste(glyph.get(), picture.get(), size / 2, size / 2, size);
  return picture;
}

Surface Art::glow(Recipe& recipe) {
  const int size = recipe.number("size", 64);
  const Color tone = color(recipe, "color", "gold");
  // The outer stop is fully transparent and lies on the circle's rim, so the light fades out
  // without a visible border.
  const std::string defs = radial("g", tone.lighter(0.5), 1.0, tone, 0.0);
  return rasterise(
      svg(size, size, defs, fmt::format(R"~(<circle cx="{0}" cy="{0}" r="{0}" fill="url(#g)"/>)~", size / 2.0)));
}

Surface Art::spark(Recipe& recipe) {
  const int size = recipe.number("size", 32);
  const int points = std::clamp(recipe.number("points", 4), 3, 12);
  const Color tone = color(recipe, "color", "gold");
  const double c = size / 2.0, outer = size / 2.0, inner = size * 0.16;
  std::string path = "M";
  // The star has two corners per point, alternately on the outer and inner radius. SVG's y axis
  // grows downwards, so starting at minus a quarter turn puts the first tip at the top. With 4
  // points and size 32 the first corner is (16, 0) and the second, at radius 5.12, is about
  // (19.62, 12.38).
  for (int i = 0; i < points * 2; ++i) {
    const double angle = M_PI * i / points - M_PI / 2;
    const double r = i % 2 == 0 ? outer : inner;
    path += fmt::format("{:.2f} {:.2f} ", c + r * std::cos(angle), c + r * std::sin(angle));
    // One L after the first corner is enough, since SVG applies a command to all the coordinate
    // pairs that follow it.
    if (i == 0) path += "L";
  }
  const std::string defs = radial("g", Color{255, 255, 255, 255}, 1.0, tone, 0.6);
  return rasterise(svg(size, size, defs, fmt::format(R"~(<path d="{}Z" fill="url(#g)"/>)~", path)));
}

Surface Art::ring(Recipe& recipe) {
  const int size = recipe.number("size", 64), width = recipe.number("width", std::max(2, size / 12));
  const Color tone = color(recipe, "color", "azure");
  // The cap keeps the stroke inside the picture. At size 64 the default width is 5, so the radius
  // may reach 29.5, where the outer edge of the stroke touches 32; without a radius in the recipe
  // it is 27.
  const double radius = std::min(size / 2.0 - width / 2.0, recipe.real("radius", size / 2.0 - width));
  return rasterise(
      svg(size, size, "",
          fmt::format(R"~(<circle cx="{0}" cy="{0}" r="{1:.1f}" fill="none" stroke="{2}" stroke-width="{3}" )~"
                      R"~(stroke-opacity="0.9"/>)~",
                      size / 2.0, radius, tone.lighter(0.3).hex(), width)));
}

Surface Art::spinner(Recipe& recipe) {
  const int size = recipe.number("size", 96);
  const int dots = 12;
  // Recipes count the lit dot from 1, the loop below from 0. Numbers outside 1 to 12 move to the
  // nearest end.
  const int lit = std::clamp(recipe.number("lit", 1), 1, dots) - 1;
  const Color tone = color(recipe, "color", "gold");
  const double c = size / 2.0, orbit = size * 0.38, dot = size * 0.075;
  std::string body;
  // An optional dark disc keeps the dots legible on light screens.
  if (const std::string backdrop = recipe.text("bg"); !backdrop.empty()) {
    const Color disc = palette_.get(backdrop);
    body += fmt::format(R"~(<circle cx="{0}" cy="{0}" r="{1:.1f}" fill="{2}" fill-opacity="{3:.2f}"/>)~", c, c - 1,
                        disc.hex(), disc.a / 255.0);
  }
  for (int i = 0; i < dots; ++i) {
    // The lit dot leads clockwise; those behind it fade.
    const int behind = (lit - i + dots) % dots;
    // Each step behind the lit dot costs 0.12 of opacity, down to a floor of 0.15: the seventh dot
    // behind has 0.16, and the eighth would have 0.04 and gets 0.15. No dot vanishes, so the
    // circle stays complete.
    const double opacity = std::max(0.15, 1.0 - behind * 0.12);
    const double angle = 2 * M_PI * i / dots - M_PI / 2;
    body += fmt::format(R"~(<circle cx="{:.2f}" cy="{:.2f}" r="{:.2f}" fill="{}" fill-opacity="{:.2f}"/>)~",
                        c + orbit * std::cos(angle), c + orbit * std::sin(angle), dot * (behind == 0 ? 1.3 : 1.0),
                        tone.lighter(behind == 0 ? 0.4 : 0).hex(), opacity);
  }
  return rasterise(svg(size, size, "", body));
}

Surface Art::dim(Recipe& recipe) {
  const int size = recipe.number("size", 16);
  const Color tone = color(recipe, "color", "#000000b0");
  Surface picture = newSurface(size, size);
  // SDL_FillRect overwrites pixels and does not blend, so the tone's alpha ends up in the picture
  // itself and takes effect when the picture is drawn over something.
  SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, tone.r, tone.g, tone.b, tone.a));
  return picture;
}

Surface Art::close(Recipe& recipe) {
  const int size = recipe.number("size", 64);
  const Color tone = color(recipe, "color", "ruby");
  const double c = size / 2.0, arm = size * 0.18;
  const std::string defs = vertical("fill", tone.lighter(0.3), tone.darker(0.3));
  // The stroke of 3 reaches 1.5 beyond the radius, so taking off 2.5 leaves a free pixel all round
  // for smooth edges.
  std::string body = fmt::format(R"~(<circle cx="{0}" cy="{0}" r="{1:.1f}" fill="url(#fill)" stroke="{2}" )~"
                                 R"~(stroke-width="3"/>)~",
                                 c, c - 2.5, tone.darker(0.5).hex());
  // Both diagonals are one path with two separate moves. At size 64 they run between about 20.5
  // and 43.5, and the round caps add half the stroke width at each end.
  body +=
      fmt::format(R"~(<path d="M{0:.1f} {0:.1f} L{1:.1f} {1:.1f} M{1:.1f} {0:.1f} L{0:.1f} {1:.1f}" stroke="#ffffff" )~"
                  R"~(stroke-width="{2:.1f}" stroke-linecap="round"/>)~",
                  c - arm, c + arm, size * 0.1);
  return rasterise(svg(size, size, defs, body));
}

Surface Art::bar(Recipe& recipe) {
  const int w = recipe.number("w", 300), h = recipe.number("h", 24);
  const Color tone = color(recipe, "color", "jade");
  const std::string defs = vertical("fill", tone.lighter(0.4), tone.darker(0.3));
  // The radius is half the height of the inset rectangle, which makes the ends half circles:
  // height 24 leaves 22 inside, and the radius is 11.
  return rasterise(
      svg(w, h, defs,
          roundedRect(1, w, h, h / 2.0 - 1,
                      fmt::format(R"~(fill="url(#fill)" stroke="{}" stroke-width="2")~", tone.darker(0.5).hex()))));
}

Surface Art::banner(Recipe& recipe) {
  const int w = recipe.number("w", 300), h = recipe.number("h", 56);
  const Color tone = color(recipe, "color", "ruby");
  const double notch = h * 0.35;
  const std::string defs = vertical("fill", tone.lighter(0.25), tone.darker(0.3));
  // The path cuts a notch into both short sides. With 300 by 56 the notch is 19.6 deep, so the
  // right side folds in to 280.4 and the left to 19.6 at half height. Top and bottom stay 2 pixels
  // off the border to make room for the stroke.
  const std::string body = fmt::format(
      R"~(<path d="M0 2 L{0} 2 L{1:.1f} {2:.1f} L{0} {3} L0 {3} L{4:.1f} {2:.1f} Z" fill="url(#fill)" stroke="{5}" )~"
      R"~(stroke-width="3"/>)~",
      w, w - notch, h / 2.0, h - 2, notch, tone.darker(0.5).hex());
  Surface picture = rasterise(svg(w, h, defs, body));
  caption(recipe, picture.get(), static_cast<int>(h * 0.5), tone.darker(0.6));
  return picture;
}

Surface Art::check(Recipe& recipe) {
  const int size = recipe.number("size", 48);
  const bool on = recipe.number("on", 0) != 0;
  const Color box = color(recipe, "color", "night"), tick = color(recipe, "tick", "jade");
  const std::string defs = vertical("fill", box.lighter(0.15), box.darker(0.2));
  std::string body =
      roundedRect(2, size, size, size / 6.0,
                  fmt::format(R"~(fill="url(#fill)" stroke="{}" stroke-width="3")~", box.lighter(0.45).hex()));
  // The box is the same either way, so the on and off pictures can replace each other without a
  // shift. The tick's corners are fractions of the size: at 48 it goes from (11.5, 25.0) down to
  // (20.6, 34.6) and up to (37.4, 14.4).
  if (on) {
    body += fmt::format(R"~(<path d="M{:.1f} {:.1f} L{:.1f} {:.1f} L{:.1f} {:.1f}" fill="none" stroke="{}" )~"
                        R"~(stroke-width="{:.1f}" stroke-linecap="round" stroke-linejoin="round"/>)~",
                        size * 0.24, size * 0.52, size * 0.43, size * 0.72, size * 0.78, size * 0.3,
                        tick.lighter(0.2).hex(), size * 0.13);
  }
  return rasterise(svg(size, size, defs, body));
}

Surface Art::knob(Recipe& recipe) {
  const int size = recipe.number("size", 40);
  const Color tone = color(recipe, "color", "gold");
  // Both stops are opaque, unlike those of glow, so the knob reads as a solid ball lit from its
  // centre.
  const std::string defs = radial("fill", tone.lighter(0.5), 1.0, tone.darker(0.2), 1.0);
  return rasterise(svg(size, size, defs,
                       fmt::format(R"~(<circle cx="{0}" cy="{0}" r="{1:.1f}" fill="url(#fill)" stroke="{2}" )~"
                                   R"~(stroke-width="3"/>)~",
                                   size / 2.0, size / 2.0 - 2.5, tone.darker(0.5).hex())));
}

// A crescent blade of light: a thick arc tapering to both tips, bright at its edge, for slashes.
Surface Art::slash(Recipe& recipe) {
  const int w = recipe.number("w", 128), h = recipe.number("h", 64);
  const Color tone = color(recipe, "color", "white");
  // Written out here because vertical offers just two opaque stops, and this gradient needs a
  // third one and a transparent end.
  const std::string defs = fmt::format(
      R"~(<linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#ffffff"/>)~"
      R"~(<stop offset="0.35" stop-color="{0}"/><stop offset="1" stop-color="{1}" stop-opacity="0"/></linearGradient>)~",
      tone.lighter(0.3).hex(), tone.hex());
  // Two quadratic curves share their tips at 0.8 of the height and differ in their control points.
  // Such a curve rises halfway to its control point: at height 64 the tips lie at 51.2, the upper
  // curve peaks at 26.6 and the lower at 40, so the blade is 13.4 thick in the middle and nothing
  // at the tips.
  const std::string body =
      fmt::format(R"~(<path d="M2 {1:.1f} Q{2:.1f} 2 {0:.1f} {1:.1f} Q{2:.1f} {3:.1f} 2 {1:.1f} Z" fill="url(#g)"/>)~",
                  w - 2.0, h * 0.8, w / 2.0, h * 0.45);
  return rasterise(svg(w, h, defs, body));
}

// A forked zig-zag of lightning from the top to the bottom, with a glowing edge.
Surface Art::bolt(Recipe& recipe) {
  const int w = recipe.number("w", 48), h = recipe.number("h", 160);
  const Color tone = color(recipe, "color", "azure");
  // Corners as fractions of width and height, in drawing order, so the bolt stretches with the
  // picture.
  static constexpr double kPath[][2] = {{0.55, 0.0},  {0.3, 0.38}, {0.58, 0.42}, {0.22, 1.0},
                                        {0.78, 0.34}, {0.5, 0.3},  {0.8, 0.0}};
  std::string path = "M";
  // No L is needed: SVG reads further pairs after an M as lines.
  for (const auto& point : kPath) path += fmt::format("{:.1f} {:.1f} ", point[0] * w, point[1] * h);
  // The same path is drawn twice, the second time as a white core three quarters as wide. The
  // shift of an eighth of the width keeps it centred: at width 48, x = 24 becomes 24 * 0.75 + 6 =
  // 24.
  const std::string body = fmt::format(
      R"~(<path d="{0}Z" fill="{1}" stroke="{2}" stroke-width="{3:.1f}" stroke-opacity="0.6" stroke-linejoin="round"/>)~"
      R"~(<path d="{0}Z" fill="#ffffff" fill-opacity="0.85" transform="translate({4:.1f} 0) scale(0.75 1)"/>)~",
      path, tone.lighter(0.4).hex(), tone.hex(), w * 0.12, w * 0.125);
  return rasterise(svg(w, h, "", body));
}

// A word alone in the text colour with a dark outline, on a clear background (status words over a card).
Surface Art::word(Recipe& recipe) {
  const int size = recipe.number("textsize", 32);
  const std::string words = recipe.required("text");
  // The key "ink" sets the letters and falls back to the palette's "text", while the key "edge"
  // sets the outline and falls back to the palette's "ink". The recipe gives no width or height
  // here; the rendered text decides them.
  return fonts_.renderText(words, size, color(recipe, "ink", "text"), recipe.number("outline", std::max(2, size / 10)),
                           color(recipe, "edge", "ink"));
}

}  // namespace pack
