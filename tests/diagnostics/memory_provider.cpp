// In-memory diagnostics provider for tests.
#include "tests/diagnostics/memory_provider.h"

#include "tests/diagnostics/allocation_faults.h"

#include <algorithm>
#include <stdexcept>

namespace diagnostics::testing {

// The code keeps a tree of nodes in memory and serves it through COM objects. MemoryProviderHost
// registers a factory that makes a MemoryProvider; after a successful Initialize, that provider
// hands out a MemoryContainer over the root, and containers open further containers by path.
// Provider and containers share one ProviderState, which collects the log, the misses and the live
// counts. Nodes are consulted at the moment of each call, so a change to the tree or its faults
// also affects containers already open.
std::string Narrow(std::u16string_view text) {
  std::string result;
  for (char16_t unit : text)
    result += unit < 0x80 ? static_cast<char>(unit) : '?';
  return result;
}

// Each byte becomes one unit. The step through unsigned char keeps 0xE9 as 0x00E9 where char is
// signed; without it the result would be 0xFFE9.
std::u16string Widen(std::string_view text) {
  std::u16string result;
  for (char unit : text)
    result += static_cast<char16_t>(static_cast<unsigned char>(unit));
  return result;
}

namespace {

// The root's path is empty, so its children get their bare name without a leading dot.
std::u16string JoinPath(const std::u16string& parent, std::u16string_view name) {
  return parent.empty() ? std::u16string(name) : parent + u"." + std::u16string(name);
}

// A linear search by exact, case-sensitive name. The entries sit in vectors because the position
// of a child is its enumeration index.
template <class Entries>
auto FindEntry(Entries& entries, std::u16string_view name) {
  return std::find_if(entries.begin(), entries.end(), [name](const auto& entry) { return entry.first == name; });
}

}  // namespace

// The returned reference survives later additions, since the vector holds shared pointers to the
// nodes.
MemoryNode& MemoryNode::AddChild(const std::u16string& name) {
  if (name.find(u'.') != std::u16string::npos)
    throw std::invalid_argument("a child name holds no '.'");
  if (FindEntry(children_, name) != children_.end())
    throw std::invalid_argument("child exists");
  auto child = std::make_shared<MemoryNode>(JoinPath(path_, name));
  children_.emplace_back(name, child);
  return *child;
}

// Walks one name per pass. For "a.b" the first pass finds "a" and cuts the path to "b"; the second
// finds no dot, looks up the rest and stops. An empty path looks for a child with an empty name,
// not for this node. The shared pointer lets a container keep its node after the node has left the
// tree.
std::shared_ptr<MemoryNode> MemoryNode::FindShared(std::u16string_view dottedPath) {
  std::shared_ptr<MemoryNode> node;
  MemoryNode* parent = this;
  while (parent != nullptr) {
    const std::size_t dot = dottedPath.find(u'.');
    auto entry = FindEntry(parent->children_, dottedPath.substr(0, dot));
    if (entry == parent->children_.end())
      return nullptr;
    node = entry->second;
    if (dot == std::u16string_view::npos)
      break;
    parent = node.get();
    dottedPath.remove_prefix(dot + 1);
  }
  return node;
}

MemoryNode* MemoryNode::Find(std::u16string_view dottedPath) {
  return FindShared(dottedPath).get();
}

MemoryNode& MemoryNode::At(std::u16string_view dottedPath) {
  MemoryNode* node = Find(dottedPath);
  if (node == nullptr)
    throw std::out_of_range("no container " + Narrow(JoinPath(path_, dottedPath)));
  return *node;
}

// Takes the name of a direct child, not a path. A container already open on the node keeps it
// alive.
void MemoryNode::RemoveChild(const std::u16string& name) {
  auto entry = FindEntry(children_, name);
  if (entry == children_.end())
    throw std::out_of_range("no child " + Narrow(name));
  children_.erase(entry);
}

// An existing property keeps its position but its value is replaced whole, type included, so
// SetI32 on an unsigned property turns it into VT_I4.
MemoryNode& MemoryNode::SetValue(const std::u16string& name, PropertyValue value) {
  auto entry = FindEntry(properties_, name);
  if (entry != properties_.end()) {
    entry->second = std::move(value);
  } else {
    properties_.emplace_back(name, std::move(value));
  }
  return *this;
}

MemoryNode& MemoryNode::SetText(const std::u16string& name, std::u16string text) {
  PropertyValue value;
  value.vt = VT_BSTR;
  value.text = std::move(text);
  return SetValue(name, std::move(value));
}

// Differs from an empty text: GetProp passes a null string here, but an allocated string of length
// zero for empty text.
MemoryNode& MemoryNode::SetNullText(const std::u16string& name) {
  PropertyValue value;
  value.vt = VT_BSTR;
  value.nullText = true;
  return SetValue(name, std::move(value));
}

MemoryNode& MemoryNode::SetU32(const std::u16string& name, std::uint32_t number) {
  PropertyValue value;
  value.vt = VT_UI4;
  value.u32 = number;
  return SetValue(name, std::move(value));
}

MemoryNode& MemoryNode::SetI32(const std::u16string& name, std::int32_t number) {
  PropertyValue value;
  value.vt = VT_I4;
  value.i32 = number;
  return SetValue(name, std::move(value));
}

MemoryNode& MemoryNode::SetFlag(const std::u16string& name, VARIANT_BOOL flag) {
  PropertyValue value;
  value.vt = VT_BOOL;
  value.flag = flag;
  return SetValue(name, std::move(value));
}

void MemoryNode::RemoveProperty(const std::u16string& name) {
  auto entry = FindEntry(properties_, name);
  if (entry == properties_.end())
    throw std::out_of_range("no property " + Narrow(name));
  properties_.erase(entry);
}

// The reference points into the property vector, so adding or removing properties can invalidate
// it.
const PropertyValue& MemoryNode::Property(const std::u16string& name) const {
  auto entry = FindEntry(properties_, name);
  if (entry == properties_.end())
    throw std::out_of_range("no property " + Narrow(JoinPath(path_, name)));
  return entry->second;
}

// Properties, children and the record of what was fetched are left as they are.
void MemoryNode::ClearFaults() {
  countFault_.reset();
  enumFaults_.clear();
  openFault_.reset();
  opensBeforeFault_ = 0;
  propertyFaults_.clear();
  unterminatedNames_ = false;
}

// A property of another type, or a null text, gives an empty string, because its text member was
// not set.
std::string MemoryNode::Text(const std::u16string& name) const {
  return Narrow(Property(name).text);
}

// ---- COM objects --------------------------------------------------------------------------

class MemoryContainer final : public IDxDiagContainer {
 public:
  // The reference count starts at 1, so whoever receives the new container owns that reference and
  // must release it.
  MemoryContainer(std::shared_ptr<MemoryNode> node, std::shared_ptr<ProviderState> state)
      : node_(std::move(node)), state_(std::move(state)) {
    ++state_->liveContainers;
  }

  std::uint32_t AddRef() override { return ++references_; }
  std::uint32_t Release() override {
    const ProviderCallScope providerCall;
    // Kept in a local because the member is gone after the delete. The log entry and the live
    // count also have to come before it.
    const std::uint32_t left = --references_;
    if (left == 0) {
      state_->log.push_back("release " + Narrow(node_->path_));
      --state_->liveContainers;
      delete this;
    }
    return left;
  }

  HRESULT GetNumberOfChildContainers(std::uint32_t* count) override {
    const ProviderCallScope providerCall;
    state_->log.push_back("count " + Narrow(node_->path_));
    if (count == nullptr)
      return E_POINTER;
    if (node_->countFault_)
      return *node_->countFault_;
    *count = static_cast<std::uint32_t>(node_->children_.size());
    return S_OK;
  }

  HRESULT EnumChildContainerNames(std::uint32_t index, WCHAR* buffer, std::uint32_t bufferUnits) override {
    const ProviderCallScope providerCall;
    state_->log.push_back("enum " + Narrow(node_->path_) + " " + std::to_string(index));
    if (buffer == nullptr)
      return E_POINTER;
    // Checked before the range, so a fault can sit past the last child, such as index 2 in a list
    // of two.
    if (auto fault = node_->enumFaults_.find(index); fault != node_->enumFaults_.end())
      return fault->second;
    if (index >= node_->children_.size())
      return E_INVALIDARG;
    if (node_->unterminatedNames_) {
      // Fills the entire buffer without a terminator and still reports success, so the caller must
      // bound the name itself.
      std::fill(buffer, buffer + bufferUnits, u'x');
      return S_OK;
    }
    const std::u16string& name = node_->children_[index].first;
    // The terminator needs a unit too: a name of 10 units fits a buffer of 11, not one of 10.
    if (name.size() + 1 > bufferUnits)
      return kBufferTooSmall;
    std::copy(name.begin(), name.end(), buffer);
    buffer[name.size()] = 0;
    return S_OK;
  }

  HRESULT GetChildContainer(const WCHAR* nameOrPath, IDxDiagContainer** child) override {
    const ProviderCallScope providerCall;
    if (child == nullptr || nameOrPath == nullptr)
      return E_POINTER;
    *child = nullptr;
    const std::u16string_view path(nameOrPath);
    const std::u16string fullPath = JoinPath(node_->path_, path);
    state_->log.push_back("child " + Narrow(node_->path_) + ">" + Narrow(path));
    std::shared_ptr<MemoryNode> target = node_->FindShared(path);
    if (!target) {
      state_->misses.push_back(Narrow(fullPath));
      return kNotFound;
    }
    // With a delay of 2, the first two openings count down and succeed; the third and all later
    // ones meet the fault.
    if (target->openFault_ && target->opensBeforeFault_ > 0) {
      --target->opensBeforeFault_;
    } else if (target->openFault_) {
      const OpenFault fault = *target->openFault_;
      // S_OK as the code means success without a container, whatever giveContainer says. A failure
      // code hands one out just when giveContainer is set, and the caller then has a reference to
      // release despite the failure.
      if (fault.code == S_OK || !fault.giveContainer)
        return fault.code;
      *child = new MemoryContainer(target, state_);
      return fault.code;
    }
    *child = new MemoryContainer(target, state_);
    return S_OK;
  }

  HRESULT GetProp(const WCHAR* name, VARIANT* value) override {
    const ProviderCallScope providerCall;
    if (name == nullptr || value == nullptr)
      return E_POINTER;
    const std::u16string key(name);
    state_->log.push_back("prop " + Narrow(JoinPath(node_->path_, key)));
    // Faults come before the lookup, so they also work for a property the node lacks. Such a call
    // is not counted as a fetch.
    if (auto fault = node_->propertyFaults_.find(key); fault != node_->propertyFaults_.end()) {
      if (fault->second.fillBeforeFailing) {
        value->vt = VT_BSTR;
        // The caller has to clear the value even though the call fails, or this string leaks.
        value->bstrVal = SysAllocString(u"left behind");
      }
      return fault->second.code;
    }
    auto entry = FindEntry(node_->properties_, key);
    if (entry == node_->properties_.end()) {
      state_->misses.push_back(Narrow(JoinPath(node_->path_, key)));
      return kNotFound;
    }
    node_->fetched_.insert(key);
    const PropertyValue& property = entry->second;
    value->vt = property.vt;
    switch (property.vt) {
      case VT_I4:
        value->lVal = property.i32;
        break;
      case VT_UI4:
        value->ulVal = property.u32;
        break;
      case VT_BOOL:
        value->boolVal = property.flag;
        break;
      case VT_BSTR:
        // The length is passed along, so a text with embedded zero units arrives whole. The caller
        // owns the new string.
        value->bstrVal = property.nullText ? nullptr
                                           : SysAllocStringLen(property.text.data(),
                                                               static_cast<std::uint32_t>(property.text.size()));
        break;
      default:
        // A type set through SetValue that has no case above is passed on with the u32 number as
        // its content.
        value->ulVal = property.u32;
        break;
    }
    return S_OK;
  }

 private:
  // Private, so outside code cannot delete a container and has to go through Release.
  ~MemoryContainer() override = default;

  std::shared_ptr<MemoryNode> node_;
  std::shared_ptr<ProviderState> state_;
  std::uint32_t references_ = 1;
};

class MemoryProvider final : public IDxDiagProvider {
 public:
  explicit MemoryProvider(std::shared_ptr<ProviderState> state) : state_(std::move(state)) { ++state_->liveProviders; }

  std::uint32_t AddRef() override { return ++references_; }
  std::uint32_t Release() override {
    const ProviderCallScope providerCall;
    const std::uint32_t left = --references_;
    if (left == 0) {
      state_->log.push_back("release provider");
      --state_->liveProviders;
      delete this;
    }
    return left;
  }

  HRESULT Initialize(DXDIAG_INIT_PARAMS* params) override {
    const ProviderCallScope providerCall;
    if (params == nullptr)
      return E_POINTER;
    // Stored before the checks, so a test can also inspect parameters that were refused.
    state_->receivedParams = *params;
    if (params->dwSize != sizeof(DXDIAG_INIT_PARAMS) || params->dwDxDiagHeaderVersion != DXDIAG_DXDIAG_HEADER_VERSION) {
      return E_INVALIDARG;
    }
    // A failure set by the test leaves initialized_ false, and GetRootContainer then answers
    // kNotInitialized.
    if (FAILED(state_->initializeResult))
      return state_->initializeResult;
    initialized_ = true;
    return S_OK;
  }

  HRESULT GetRootContainer(IDxDiagContainer** root) override {
    const ProviderCallScope providerCall;
    if (root == nullptr)
      return E_POINTER;
    *root = nullptr;
    if (!initialized_)
      return kNotInitialized;
    if (FAILED(state_->rootResult))
      return state_->rootResult;
    // With rootGivesNull the call succeeds while the root stays null.
    if (!state_->rootGivesNull)
      *root = new MemoryContainer(state_->root, state_);
    return state_->rootResult;
  }

 private:
  ~MemoryProvider() override = default;

  std::shared_ptr<ProviderState> state_;
  std::uint32_t references_ = 1;
  bool initialized_ = false;
};

MemoryProviderHost::MemoryProviderHost() {
  // The callback holds a weak pointer, so the registration does not extend the life of the state.
  // Once the state is gone, creation reports the class as not registered.
  std::weak_ptr<ProviderState> weakState = state_;
  registration_ = std::make_unique<ClassRegistration>(
      CLSID_DxDiagProvider, [weakState](const IID& interfaceId, void** object) -> HRESULT {
        auto state = weakState.lock();
        if (!state)
          return REGDB_E_CLASSNOTREG;
        if (interfaceId != IID_IDxDiagProvider)
          return E_NOINTERFACE;
        if (FAILED(state->createResult))
          return state->createResult;
        // Reports success without writing to *object, so the caller's pointer keeps the value it
        // had.
        if (state->createGivesNull)
          return S_OK;
        *object = static_cast<IDxDiagProvider*>(new MemoryProvider(state));
        return S_OK;
      });
}

MemoryProviderHost::~MemoryProviderHost() = default;

// Walks the tree with an explicit stack. The last child is visited first, so the result does not
// follow insertion order. A property whose fetches all met a fault is still listed.
std::vector<std::string> MemoryProviderHost::UnfetchedProperties() const {
  std::vector<std::string> unfetched;
  std::vector<const MemoryNode*> pending{state_->root.get()};
  while (!pending.empty()) {
    const MemoryNode* node = pending.back();
    pending.pop_back();
    for (const auto& [name, value] : node->properties_) {
      if (!node->fetched_.contains(name))
        unfetched.push_back(Narrow(JoinPath(node->path_, name)));
    }
    for (const auto& [name, child] : node->children_)
      pending.push_back(child.get());
  }
  return unfetched;
}

}  // namespace diagnostics::testing
