/*
 * Builds the resource pack in memory and then writes it out. Copied files and recipe results go
 * through put(), which files them by pack path and remembers where each came from, so a clash can
 * name both sources. Recipes are dispatched by kind to the picture, font or sound generators, and
 * sheet frames are held back until the last recipe has run. Since write() comes last, an error in
 * a source or recipe stops the build before this class touches the output folder.
 */
#include "pack/packer.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "pack/art.h"
#include "pack/bitmap_font.h"
#include "pack/recipe.h"
#include "pack/sheet.h"
#include "pack/sound.h"
#include "platform/engine/files/cipher.h"

namespace fs = std::filesystem;

namespace pack {

namespace {

// Lists the files it wrote, so that the next run removes those that no recipe makes any more.
constexpr const char* ManifestName = ".pack_manifest";

// Directory iteration has no fixed order. Sorting makes recipes run, and clashes appear, in the
// same order on each run.
std::vector<fs::path> sortedFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PackError(path.string() + ": cannot be read");
  // Stream buffer iterators take the raw bytes, where formatted reading would skip white space. An
  // empty file gives an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// "ui/popup.plist" gives "ui/popup" + ".png" beside it.
std::string withExtension(const std::string& path, const std::string& extension) {
  return fs::path(path).replace_extension(extension).generic_string();
}

}  // namespace

Packer::Packer(fs::path assets, fs::path output, std::vector<fs::path> generated)
    : assets_(std::move(assets)), output_(std::move(output)), generated_(std::move(generated)) {}

void Packer::run() {
  if (!fs::is_directory(assets_)) throw PackError(assets_.string() + ": no such assets folder");
  // Checked before any work, so that a mistyped folder is reported at once.
  for (const fs::path& folder : generated_) {
    if (!fs::is_directory(folder)) throw PackError(folder.string() + ": no such generated folder");
  }
  copyTextFiles();
  runRecipes();
  write();
}

void Packer::put(const std::string& path, std::vector<std::uint8_t> bytes, const std::string& origin) {
  // Keeps each pack path inside the output folder. The test for two dots looks anywhere in the
  // text, so a name such as a..b.png is refused too.
  if (path.empty() || fs::path(path).is_absolute() || path.find("..") != std::string::npos) {
    throw PackError(origin + ": " + path + " is not a path inside the pack");
  }
  // The first file to claim a path keeps it, and a second is an error rather than a silent
  // overwrite.
  if (auto it = origins_.find(path); it != origins_.end()) {
    throw PackError(origin + ": " + path + " is already made by " + it->second);
  }
  origins_[path] = origin;
  files_[path] = std::move(bytes);
}

void Packer::copyTextFiles() {
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(assets_)) {
    // Files lying directly in the assets folder, such as palette.txt, are not copied, and recipes
    // are left to runRecipes().
    if (entry.is_directory() && entry.path().filename() != "recipes") folders.push_back(entry.path());
  }
  // Sorted, so that a clash of names is reported the same way on every run.
  std::sort(folders.begin(), folders.end());
  for (const fs::path& folder : folders) copyFolder(folder, fs::relative(folder, assets_).generic_string());
  for (const fs::path& folder : generated_) copyFolder(folder, folder.filename().generic_string());
}

// The folder's own name is dropped from the pack path but kept in the origin. Two folders holding
// the same relative path therefore clash in put(), and the message tells them apart.
void Packer::copyFolder(const fs::path& folder, const std::string& origin) {
  for (const fs::path& file : sortedFiles(folder)) {
    const std::string path = fs::relative(file, folder).generic_string();
    put(path, readFile(file), (fs::path(origin) / path).generic_string());
  }
}

void Packer::runRecipes() {
  const fs::path recipes = assets_ / "recipes";
  // Without recipes the pack is just the copied files, and no palette or font is needed.
  if (!fs::is_directory(recipes)) return;
  const Palette palette = Palette::read((assets_ / "palette.txt").string());
  // Declared before art, which receives a reference to it, so it is destroyed after art.
  Fonts fonts;
  Art art(palette, fonts);
  std::map<std::string, Sheet> sheets;
  std::map<std::string, std::string> sheetOrigins;
  std::map<std::string, std::string> frameOrigins;

  for (const fs::path& file : sortedFiles(recipes)) {
    if (file.extension() != ".txt") continue;
    for (Recipe& recipe : readRecipes(file.string(), fs::relative(file, assets_).generic_string())) {
      if (Art::draws(recipe.kind)) {
        const std::string sheet = recipe.text("sheet");
        Surface picture = art.draw(recipe);
        // Options count as taken when they are read, so this check has to follow the drawing.
        // Moved earlier, it would reject options the generator was about to read.
        recipe.checkAllTaken();
        // A picture that the game asks for as ".jpg" is written as PNG too; the reader knows it by its content.
        const fs::path extension = fs::path(recipe.output).extension();
        if (extension != ".png" && (extension != ".jpg" || !sheet.empty())) {
          recipe.fail("a picture's name must end in .png (or .jpg outside a sheet)");
        }
        if (sheet.empty()) {
          put(recipe.output, encodePng(picture.get()), recipe.where);
          continue;
        }
        // Frames of all sheets share one set of names in the game, so a name may stand in one sheet only.
        if (auto [frame, added] = frameOrigins.emplace(recipe.output, recipe.where); !added) {
          recipe.fail("this frame is already made by " + frame->second);
        }
        // Keeps the first recipe that named the sheet, and errors about the finished sheet files
        // point there.
        sheetOrigins.emplace(sheet, recipe.where);
        sheets[sheet].add(recipe.output, std::move(picture));
      } else if (recipe.kind == "font") {
        if (fs::path(recipe.output).extension() != ".fnt") recipe.fail("a bitmap font's name must end in .fnt");
        const std::string texture = withExtension(recipe.output, ".png");
        // The description holds just the file name, because the texture lies beside it: ui/num.fnt
        // goes with ui/num.png and names num.png.
        BitmapFont font = makeBitmapFont(recipe, palette, fonts, fs::path(texture).filename().string());
        recipe.checkAllTaken();
        put(recipe.output, bytesOf(font.description), recipe.where);
        put(texture, std::move(font.png), recipe.where);
      } else if (recipe.kind == "sound" || recipe.kind == "music") {
        if (fs::path(recipe.output).extension() != ".mp3") recipe.fail("a sound's name must end in .mp3");
        std::vector<std::uint8_t> mp3 = makeTune(recipe);
        recipe.checkAllTaken();
        put(recipe.output, std::move(mp3), recipe.where);
      } else {
        recipe.fail("there is no generator called " + recipe.kind);
      }
    }
  }
  // Runs after the last recipe file because several files may add frames to one sheet. The map
  // yields the sheets in order of name.
  for (const auto& [name, sheet] : sheets) {
    const std::string list = name + ".plist";
    const std::string texture = name + ".png";
    Sheet::Files files = sheet.build(fs::path(texture).filename().string());
    put(list, bytesOf(files.plist), sheetOrigins[name]);
    put(texture, std::move(files.png), sheetOrigins[name]);
  }
}

void Packer::write() {
  fs::create_directories(output_);
  std::vector<std::string> old;
  // On a first run there is no manifest, so nothing counts as old.
  if (std::ifstream manifest(output_ / ManifestName); manifest) {
    for (std::string line; std::getline(manifest, line);) old.push_back(line);
  }
  for (const std::string& path : old) {
    // Removes files that an earlier run listed and this one does not make. Files in the output
    // folder that were not listed are left alone, and the dots test guards against a manifest line
    // that leads outside.
    if (!files_.count(path) && path.find("..") == std::string::npos) fs::remove(output_ / path);
  }
  std::string manifest;
  for (auto& [path, bytes] : files_) {
    // Changes the bytes held in files_ in place, so write() may run once per Packer; a second pass
    // would encipher them again.
    if (engine::cipher::isEnciphered(path)) engine::cipher::encipher(bytes, engine::cipher::resourceKey());
    const fs::path target = output_ / path;
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw PackError(target.string() + ": cannot be written");
    manifest += path + "\n";
  }
  // Written after the files, so a failure above leaves the former manifest as it was.
  std::ofstream out(output_ / ManifestName, std::ios::binary | std::ios::trunc);
  out << manifest;
  if (!out) throw PackError((output_ / ManifestName).string() + ": cannot be written");
}

}  // namespace pack
