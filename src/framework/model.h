#pragma once

#include <string>
#include <unordered_map>

#include "framework/proxy.h"

namespace KORVE {

/// Keeps the proxies by name.
class IModel : public IBase {
 public:
  virtual void registerProxy(IProxy* proxy) = 0;
  virtual void registerProxy(const std::string& name, IProxy* proxy) = 0;
  virtual IProxy* retrieveProxy(const std::string& name) = 0;
  virtual void removeProxy(const std::string& name) = 0;
};

/// The model; it holds a reference on each registered proxy.
class Model : public IModel {
 public:
  static Model* getInstance();

  /// Under the name the proxy gives itself.
  void registerProxy(IProxy* proxy) override;
  /// Replaces, and lets go of, a proxy already stored under the name.
  void registerProxy(const std::string& name, IProxy* proxy) override;
  /// Null for a name not registered.
  IProxy* retrieveProxy(const std::string& name) override;
  void removeProxy(const std::string& name) override;

 private:
  std::unordered_map<std::string, engine::Ref<IProxy>> proxies_;
};

}  // namespace KORVE
