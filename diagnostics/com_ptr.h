// Owning handle of one interface reference: released when the handle goes or is reset.
#pragma once

#include <utility>

#include "diagnostics/com.h"

namespace diagnostics {

template <class Interface>
class ComPtr {
 public:
  ComPtr() = default;
  // Adopts one reference that the caller already holds.
  explicit ComPtr(Interface* adopted) : pointer_(adopted) {}
  ~ComPtr() { Reset(); }

  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      pointer_ = std::exchange(other.pointer_, nullptr);
    }
    return *this;
  }

  Interface* Get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

  // Releases the reference held, if any, and gives the slot for an out parameter.
  Interface** Put() {
    Reset();
    return &pointer_;
  }

  void Reset() {
    if (pointer_ != nullptr)
      std::exchange(pointer_, nullptr)->Release();
  }

 private:
  Interface* pointer_ = nullptr;
};

}  // namespace diagnostics
