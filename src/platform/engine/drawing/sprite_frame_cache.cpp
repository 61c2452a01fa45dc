/*
 * Loads sprite sheets from property lists and keeps the frames of all sheets in one map by name.
 * addSheet parses the whole sheet and gets its texture before it touches the maps, so a failure
 * there adds nothing. sheets_ records the names that each sheet added, and removeSheet erases by
 * that record. Frames from addFrame are in no sheet's record.
 */
#include "platform/engine/drawing/sprite_frame_cache.h"

#include <pugixml.hpp>

#include <sstream>
#include <vector>

#include "platform/engine/core/log.h"
#include "platform/engine/drawing/plist.h"
#include "platform/engine/files/files.h"
#include "platform/engine/render/texture_cache.h"

namespace engine {
namespace {

struct SheetFrame {
  std::string name;
  Rect rect;
};

/// "x y w h", all whole and the size positive.
bool parseRect(const std::string& text, Rect& rect) {
  std::istringstream in(text);
  float x = -1, y = -1, w = 0, h = 0;
  if (!(in >> x >> y >> w >> h) || x < 0 || y < 0 || w <= 0 || h <= 0) return false;
  // Anything but white space after the fourth number rejects the text: "0 0 16 16" passes, "0 0 16
  // 16 2" does not.
  std::string rest;
  if (in >> rest) return false;
  rect = {{x, y}, {w, h}};
  return true;
}

std::string folderOf(std::string_view path) {
  // "ui/icons.plist" gives "ui/", slash included, so a file name can be appended directly. A path
  // without a slash gives an empty folder.
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

}  // namespace

bool SpriteFrameCache::addSheet(std::string_view sheet) {
  // Only sheets that loaded are recorded, so one that failed is tried again by the next call.
  if (hasSheet(sheet)) return true;
  const std::optional<std::string> bytes = files().read(sheet);
  if (!bytes) {
    logBadResource(sheet, "the sprite sheet is missing");
    return false;
  }
  pugi::xml_document document;
  const pugi::xml_node root = plist::parse(document, *bytes);
  const std::string textureName = plist::text(plist::value(root, "texture"));
  const pugi::xml_node frameDict = plist::value(root, "frames");
  if (!root || textureName.empty() || std::string_view(frameDict.name()) != "dict") {
    logBadResource(sheet, "the sprite sheet is malformed");
    return false;
  }
  std::vector<SheetFrame> frames;
  for (const auto& [key, value] : plist::entries(frameDict)) {
    SheetFrame frame{key, {}};
    if (std::string_view(value.name()) != "string" || !parseRect(value.text().get(), frame.rect)) {
      logBadResource(sheet, fmt::format("the frame {} has no rectangle \"x y w h\"", key));
      return false;
    }
    frames.push_back(std::move(frame));
  }
  Texture* texture = textureCache().get(folderOf(sheet) + textureName);
  if (!texture) {
    logBadResource(sheet, fmt::format("the texture {} cannot be read", textureName));
    return false;
  }
  // Creating this entry marks the sheet as loaded, so it has to wait until nothing below can fail
  // the whole sheet.
  std::vector<std::string>& names = sheets_[std::string(sheet)];
  for (SheetFrame& frame : frames) {
    const Rect& r = frame.rect;
    // A frame may end exactly on the edge: x 48 and width 16 fit a texture 64 wide. One that
    // reaches beyond is left out alone, and the others still load.
    if (r.right() > texture->getWidth() || r.top() > texture->getHeight()) {
      logBadResource(sheet, fmt::format("the frame {} lies outside the texture", frame.name));
      continue;
    }
    // A name already in the map takes the new frame. The name is moved away only after it has
    // served as the key.
    frames_[frame.name] = makeRef<SpriteFrame>(texture, frame.rect);
    names.push_back(std::move(frame.name));
  }
  return true;
}

void SpriteFrameCache::addFrame(std::string_view name, SpriteFrame* frame) {
  if (frame) frames_[std::string(name)] = frame;
}

SpriteFrame* SpriteFrameCache::find(std::string_view name) const {
  const auto found = frames_.find(std::string(name));
  return found == frames_.end() ? nullptr : found->second.get();
}

SpriteFrame* SpriteFrameCache::get(std::string_view name) const {
  SpriteFrame* frame = find(name);
  if (!frame) logBadResource(name, "no loaded sprite sheet has this frame");
  return frame;
}

void SpriteFrameCache::removeSheet(std::string_view sheet) {
  const auto found = sheets_.find(std::string(sheet));
  if (found == sheets_.end()) return;
  // Only the cache's references go; a sprite that shows such a frame holds its own.
  for (const std::string& name : found->second) frames_.erase(name);
  sheets_.erase(found);
}

void SpriteFrameCache::clear() {
  frames_.clear();
  sheets_.clear();
}

SpriteFrameCache& spriteFrames() {
  static SpriteFrameCache cache;
  return cache;
}

}  // namespace engine
