#pragma once

#include <string>

#include "framework/base.h"
#include "framework/notifier.h"

namespace KORVE {

/// A named data service kept by the model.
class IProxy : public IBase {
 public:
  virtual std::string getProxyName() = 0;
  virtual void setData(const void* data) = 0;
  virtual const void* getData() const = 0;
  virtual void onRegister() = 0;
  virtual void onRemove() = 0;
};

/// Base of the game's proxies. It keeps neither name nor data, so a proxy is registered under an explicit name.
class Proxy : public IProxy, public Notifier {
 public:
  std::string getProxyName() override { return {}; }
  void setData(const void* /*data*/) override {}
  const void* getData() const override { return nullptr; }
  void onRegister() override {}
  void onRemove() override {}
};

}  // namespace KORVE
