/*
 * Checks the mail and receipt files that KvCipherUtil keeps enciphered in the writable folder. The
 * account name, stored in the default settings under "currentuserkey", becomes part of every file
 * name, so signing in as somebody else changes which files are seen. All tests share one temporary
 * folder, which the fixture empties before it signs in as "abc".
 */
#include "data/local_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/safe_configure.h"
#include "platform/engine/files/files.h"
#include "support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

/// One writable folder for the whole program, since the default settings keep the path they were first opened with.
const fs::path& writableFolder() {
  struct Folder {
    Folder() {
      std::string pattern = (fs::temp_directory_path() / "korve-local-XXXXXX").string();
      // mkdtemp replaces the six X characters in place, so it needs a writable string.
      path = mkdtemp(pattern.data());
      engine::files().setWritablePath(path.string());
    }
    ~Folder() {
      // The folder goes away at program exit, in the destructor of a static. The error code
      // overload keeps a failed removal from throwing there.
      std::error_code error;
      fs::remove_all(path, error);
    }
    fs::path path;
  };
  static const Folder folder;
  return folder.path;
}

class LocalFiles : public ::testing::Test {
 protected:
  LocalFiles() {
    // Calling writableFolder() here also sets the writable path, which has to happen before signIn
    // first opens the default settings.
    for (const auto& entry : fs::directory_iterator(writableFolder())) fs::remove_all(entry.path());
    signIn("abc");
  }

  static void signIn(const std::string& account) {
    KvSafeConfigure::defaultConfigure()->setStringForKey("currentuserkey", account);
  }

  static std::uintmax_t sizeOf(const std::string& name) { return fs::file_size(writableFolder() / name); }
};

using korve::test::FileSizeLimit;

TEST_F(LocalFiles, MailsRoundTripEncipheredUnderTheAccountsName) {
  // The gold is the largest unsigned 64-bit value, which a detour through double would not bring
  // back exactly.
  const auto mail = engine::JsonView::parse(R"({"id": 5, "title": "系统邮件", "gold": 18446744073709551615})");
  ASSERT_TRUE(mail);
  EXPECT_EQ(KvCipherUtil::encodeMailFiles(5, *mail), 1);
  ASSERT_TRUE(fs::exists(writableFolder() / "abc_5_mail.json"));
  EXPECT_EQ(sizeOf("abc_5_mail.json") % 8, 0u);
  const std::string stored = engine::readFile((writableFolder() / "abc_5_mail.json").string()).value();
  EXPECT_EQ(stored.find("title"), std::string::npos);
  // The stored form: the text padded with zeros, read back by the resource rule of the file utilities.
  const std::string plain = engine::files().read((writableFolder() / "abc_5_mail.json").string()).value();
  EXPECT_EQ(plain.substr(0, plain.find('\0')), engine::JsonView(*mail).dump());
  EXPECT_EQ(plain.find_first_not_of('\0', plain.find('\0')), std::string::npos);

  const auto read = engine::JsonView::parse(KvCipherUtil::decodeMailFiles(5));
  ASSERT_TRUE(read);
  EXPECT_EQ((*read)["title"].asString(), "系统邮件");
  EXPECT_EQ((*read)["gold"].asUInt64(), UINT64_MAX);

  EXPECT_EQ(KvCipherUtil::decodeMailFiles(6), "");
  signIn("other");
  EXPECT_EQ(KvCipherUtil::decodeMailFiles(5), "");
  // Deleting something that is not there counts as success, and it must leave the mail of "abc"
  // alone, as the next delete shows.
  EXPECT_TRUE(KvCipherUtil::deleteMailFiles(5));  // nothing of this account's to delete
  signIn("abc");
  EXPECT_TRUE(KvCipherUtil::deleteMailFiles(5));
  EXPECT_FALSE(fs::exists(writableFolder() / "abc_5_mail.json"));
  EXPECT_EQ(KvCipherUtil::decodeMailFiles(5), "");
}

TEST_F(LocalFiles, AFailedWriteKeepsTheStoredMail) {
  ASSERT_EQ(KvCipherUtil::encodeMailFiles(9, *engine::JsonView::parse(R"({"t":"old"})")), 1);
  {
    // The new mail is 208 bytes of text and cannot fit in 64. The limit ends with this block,
    // before the old mail is read back.
    const FileSizeLimit limit(64);
    const std::string big = R"({"t":")" + std::string(200, 'n') + R"("})";
    EXPECT_EQ(KvCipherUtil::encodeMailFiles(9, *engine::JsonView::parse(big)), 0);
  }
  EXPECT_EQ(KvCipherUtil::decodeMailFiles(9), R"({"t":"old"})");
}

TEST_F(LocalFiles, ReceiptsTakeTheLowestFreeNumber) {
  EXPECT_EQ(KvCipherUtil::encodeReceiptFiles("first"), 1);
  EXPECT_EQ(KvCipherUtil::encodeReceiptFiles("second"), 2);
  EXPECT_EQ(KvCipherUtil::encodeReceiptFiles("third"), 3);
  EXPECT_TRUE(fs::exists(writableFolder() / "abc_receipt_3.json"));
  EXPECT_TRUE(KvCipherUtil::deleteReceiptFiles(2));
  EXPECT_TRUE(KvCipherUtil::deleteReceiptFiles(2));
  EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(2), "");
  // The gap left by receipt 2 is filled before number 4 is used.
  EXPECT_EQ(KvCipherUtil::encodeReceiptFiles("fourth"), 2);
  EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(2), "fourth");
  EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(3), "third");
  // An empty receipt is refused with 0 and takes no number, so no fourth file appears.
  EXPECT_EQ(KvCipherUtil::encodeReceiptFiles(""), 0);
  EXPECT_FALSE(fs::exists(writableFolder() / "abc_receipt_4.json"));

  signIn("xyz");
  EXPECT_EQ(KvCipherUtil::encodeReceiptFiles("theirs"), 1);
}

TEST_F(LocalFiles, ReceiptsArePaddedToWholeBlocksAndOneThatCannotBeWrittenIsHeldInMemory) {
  const struct {
    std::size_t text;
    std::uintmax_t file;
  } cases[] = {{16, 16}, {17, 24}, {1, 8}};
  // Text that already fills whole blocks of 8 gets no extra block: 16 stays 16, while 17 grows to
  // 24.
  for (const auto& c : cases) {
    const std::string receipt(c.text, 'r');
    const int number = KvCipherUtil::encodeReceiptFiles(receipt);
    EXPECT_EQ(sizeOf("abc_receipt_" + std::to_string(number) + ".json"), c.file) << c.text;
    EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(number), receipt);
  }
  {
    const FileSizeLimit limit(64);
    // The result is -1, yet the receipt is held under the next free number, 4, since the loop
    // above used 1 to 3.
    EXPECT_EQ(KvCipherUtil::encodeReceiptFiles(std::string(100, 'r')), -1);
  }
  EXPECT_FALSE(fs::exists(writableFolder() / "abc_receipt_4.json"));
  EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(4), std::string(100, 'r')) << "a paid receipt is not lost";
  // A receipt held in memory occupies its number just like a file, so the next one gets 5.
  EXPECT_EQ(KvCipherUtil::encodeReceiptFiles("next"), 5);
  signIn("xyz");
  // Held receipts belong to an account too and do not show up for another one.
  EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(4), "");
  signIn("abc");
  EXPECT_TRUE(KvCipherUtil::deleteReceiptFiles(4));
  EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(4), "");
  EXPECT_EQ(KvCipherUtil::encodeReceiptFiles("again"), 4);
}

TEST_F(LocalFiles, AnAccountNameCannotLeaveTheWritableFolder) {
  signIn("../up/abc");
  EXPECT_EQ(KvCipherUtil::encodeReceiptFiles("r"), 1);
  // The slashes become %2F, so the whole account name stays a single file name. The dots are
  // harmless without a separator and are kept.
  EXPECT_TRUE(fs::exists(writableFolder() / "..%2Fup%2Fabc_receipt_1.json"));
  EXPECT_EQ(KvCipherUtil::decodeReceiptFiles(1), "r");
}

}  // namespace
