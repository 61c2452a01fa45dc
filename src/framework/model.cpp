/*
 * Stores proxies by name and holds a reference on each; `onRegister` and `onRemove` are not called
 * here.
 */
#include "framework/model.h"

namespace KORVE {

Model* Model::getInstance() {
  static auto* const instance = new engine::Ref<Model>(engine::makeRef<Model>());
  return instance->get();
}

void Model::registerProxy(IProxy* proxy) {
  if (proxy) registerProxy(proxy->getProxyName(), proxy);
}

void Model::registerProxy(const std::string& name, IProxy* proxy) {
  if (!proxy) return;
  engine::Ref<IProxy> replaced = proxy;
  // A new name gets a null entry first. After the swap `replaced` holds the old proxy and releases
  // it on return, when the table already has the new one.
  std::swap(proxies_[name], replaced);
}

IProxy* Model::retrieveProxy(const std::string& name) {
  const auto it = proxies_.find(name);
  return it == proxies_.end() ? nullptr : it->second.get();
}

void Model::removeProxy(const std::string& name) {
  const auto it = proxies_.find(name);
  if (it == proxies_.end()) return;
  // The table settles before the proxy's destructor runs.
  const engine::Ref<IProxy> removed = it->second;
  proxies_.erase(it);
}

}  // namespace KORVE
