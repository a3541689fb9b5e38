/*
 * Keeps one listener for the whole process in a function's static, made on first use, which Done
 * calls and Copied tests.
 */
#include "core/DurableWrites.h"

#include <utility>

namespace bombo {

namespace {

std::function<void()>& Listener() {
  static std::function<void()> listener;
  return listener;
}

}  // namespace

void DurableWrites::Listen(std::function<void()> listener) {
  Listener() = std::move(listener);
}

bool DurableWrites::Copied() {
  return static_cast<bool>(Listener());
}

void DurableWrites::Done() {
  if (const auto& listener = Listener()) listener();
}

}  // namespace bombo
