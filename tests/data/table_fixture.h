#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/data_mgr.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/object.h"
#include "platform/engine/files/cipher.h"
#include "platform/engine/files/files.h"
#include "platform/engine/files/json.h"
#include "platform/engine/render/image_file.h"
#include "platform/engine/render/texture_cache.h"

/// Gives each test its own resource folder of small tables, enciphered as the pack stores them, a fresh data store
/// built on them, and the log lines written meanwhile.
class TableFixture : public ::testing::Test {
 protected:
  TableFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korve-tables-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    engine::files().setResourceRoot(folder_);
    engine::setLogSink([this](engine::LogLevel level, std::string_view line) {
      if (level != engine::LogLevel::Debug) logged.emplace_back(line);
    });
  }

  ~TableFixture() override {
    KvDataMgr::destroyInstance();
    engine::drainFramePool();
    engine::textureCache().clear();
    engine::setLogSink({});
    std::filesystem::remove_all(folder_);
  }

  /// Stores a table file as the pack would: enciphered.
  void writeTable(const std::string& name, const std::string& text) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    engine::cipher::encipher(bytes, engine::cipher::resourceKey());
    ASSERT_TRUE(engine::writeFile(folder_ + "/" + name, std::string(bytes.begin(), bytes.end())));
  }

  /// Stores a picture of that size as the pack would: a PNG, enciphered.
  void writePicture(const std::string& name, int width, int height) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(std::size_t(width) * height * 4, 200);
    const std::string path = folder_ + "/plain-" + name;
    ASSERT_TRUE(engine::savePng(image, path));
    std::string bytes = engine::readFile(path).value_or("");
    std::filesystem::remove(path);
    engine::cipher::encipher({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()},
                             engine::cipher::resourceKey());
    ASSERT_TRUE(engine::writeFile(folder_ + "/" + name, bytes));
  }

  /// The store, built on the tables written so far.
  KvDataMgr& data() { return *KvDataMgr::getInstance(); }

  /// Rebuilds the store, so that it reads the tables again.
  KvDataMgr& rebuilt() {
    KvDataMgr::destroyInstance();
    return data();
  }

  static bool anyLineHas(const std::vector<std::string>& lines, std::string_view word) {
    for (const std::string& line : lines) {
      if (line.find(word) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> logged;

 private:
  std::string folder_;
};

/// A card record as a reply leaves it.
inline KvServerBaseItemInfo* card(std::uint64_t packageId, int typeId, int rank = 1) {
  auto* item = KvServerBaseItemInfo::create();
  item->setItemServerID(packageId);
  item->setItemLocalID(typeId);
  item->setItemServerRank(rank);
  item->setItemServerType(ItemType::Card);
  return item;
}

inline KvServerBaseItemInfo* equipment(std::uint64_t packageId, int typeId, int strengthenRank = 0) {
  auto* item = KvServerBaseItemInfo::create();
  item->setItemServerID(packageId);
  item->setItemLocalID(typeId);
  item->setStrengthenRank(strengthenRank);
  item->setItemServerType(ItemType::Equipment);
  return item;
}
