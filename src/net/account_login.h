#pragma once

#include <string>

/// The client's own version, sent with every sign-in; an account answer with a greater "clver" asks for an update.
inline constexpr int kClientVersion = 4;

/// Where the account server listens: a setting of the host program, 127.0.0.1 and port "5005" unless it says
/// otherwise. Engine thread only.
class KvAccountServer {
 public:
  static void set(std::string host, std::string port);
  static const std::string& host();
  static const std::string& port();
  /// Seconds allowed for the connection (15) and for the answer after it (60).
  static void setTimeouts(double connectSeconds, double readSeconds);

  /// The account text of a sign-in, action|account|password|version, as the codec sends it in the query.
  static std::string args(const std::string& action, const std::string& account, const std::string& password);
  /// The address of that request. It holds the password: it is never logged.
  static std::string address(const std::string& args);
};
