#pragma once

#include <string>

// The body codec of the game server's frames and of the account server's query: Base64 with the standard alphabet,
// then a substitution of 64 characters between the build's two tables (generated/keys.h). The functions keep no
// state and may be called from any thread.

/// The transmitted form of a JSON text: Base64, then the forward substitution.
std::string nd_encipher(std::string text);
/// The text back from its transmitted form, up to the first zero byte. When the substituted-back text is not Base64,
/// that text is returned as it stands.
std::string nd_decipher(std::string text);
/// The forward substitution alone: each character of the source table becomes its partner in the target table, once.
std::string nd_enobfuscation(std::string text);
/// The inverse substitution alone.
std::string nd_deobfuscation(std::string text);
