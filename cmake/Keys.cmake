# Keys are settings of the build. The defaults are for development and match the sandbox.
set(KORVE_ND_KEY "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
    CACHE STRING "Body codec: the characters to replace")
set(KORVE_ND_DCT "ZsBdl9j4DUyCS-KgRMN_QkH1nPYuJwFEqemoVvtOz3IA8bLh2T6GXca5rf0pxi7W"
    CACHE STRING "Body codec: their replacements")
set(KORVE_FILE_KEY "0xe92c3f0c, 0x3500bd48, 0xaabfa904, 0xf4a6197e" CACHE STRING "File cipher: four 32-bit words")
set(KORVE_CHAT_KEY "" CACHE STRING "Application key of the chat kit")
set(KORVE_PACKAGE_ID "" CACHE STRING "The application's package id, as the chat kit knows it")
set(KORVE_SHARE_KEY "" CACHE STRING "Application key of the share kit")
set(KORVE_SHARE_WEIXIN_ID "" CACHE STRING "Messenger application id that the share kit shares through")
set(KORVE_SHARE_WEIXIN_SECRET "" CACHE STRING "Secret of that messenger application")
set(KORVE_SHARE_URL "https://korve.example/share"
    CACHE STRING "The page that the share feature sends until the login reply names another")

configure_file(${CMAKE_CURRENT_LIST_DIR}/keys.h.in ${CMAKE_BINARY_DIR}/generated/keys.h @ONLY)
