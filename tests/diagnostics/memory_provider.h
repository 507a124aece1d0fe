// In-memory diagnostics provider for tests: a tree of containers and typed properties,
// faults at every call, counters of live references and a log of calls.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "diagnostics/com.h"
#include "diagnostics/dxdiag.h"

namespace diagnostics::testing {

// A missing child or property, and a name that does not fit the caller's buffer.
constexpr HRESULT kNotFound = MakeFailure(0x80070490u);
constexpr HRESULT kBufferTooSmall = MakeFailure(0x8007007Au);
// GetRootContainer before a successful Initialize.
constexpr HRESULT kNotInitialized = MakeFailure(0x8000FFFFu);

struct PropertyValue {
  VARTYPE vt = VT_EMPTY;
  std::int32_t i32 = 0;
  std::uint32_t u32 = 0;
  VARIANT_BOOL flag = VARIANT_FALSE;
  std::u16string text;
  bool nullText = false;  // a VT_BSTR whose string is null
};

struct PropertyFault {
  HRESULT code;
  bool fillBeforeFailing;  // leaves a fresh BSTR in the value, as a careless provider would
};

struct OpenFault {
  HRESULT code;        // S_OK: succeed without a container
  bool giveContainer;  // hand out a container despite a failure code
};

class MemoryNode {
 public:
  explicit MemoryNode(std::u16string path) : path_(std::move(path)) {}

  // Children keep insertion order; a name may not contain '.', the path separator.
  MemoryNode& AddChild(const std::u16string& name);
  MemoryNode* Find(std::u16string_view dottedPath);  // null when missing
  std::shared_ptr<MemoryNode> FindShared(std::u16string_view dottedPath);
  MemoryNode& At(std::u16string_view dottedPath);  // throws std::out_of_range when missing
  void RemoveChild(const std::u16string& name);
  void ClearChildren() { children_.clear(); }
  std::size_t ChildCount() const { return children_.size(); }

  MemoryNode& SetText(const std::u16string& name, std::u16string text);
  MemoryNode& SetNullText(const std::u16string& name);
  MemoryNode& SetU32(const std::u16string& name, std::uint32_t value);
  MemoryNode& SetI32(const std::u16string& name, std::int32_t value);
  MemoryNode& SetFlag(const std::u16string& name, VARIANT_BOOL value);
  MemoryNode& SetValue(const std::u16string& name, PropertyValue value);
  void RemoveProperty(const std::u16string& name);
  void ClearProperties() { properties_.clear(); }
  const PropertyValue& Property(const std::u16string& name) const;  // throws when missing
  std::string Text(const std::u16string& name) const;               // a text property as ASCII

  // Faults.
  void FailCount(HRESULT code) { countFault_ = code; }
  void FailEnumAt(std::uint32_t index, HRESULT code) { enumFaults_[index] = code; }
  void FailOpen(HRESULT code, bool giveContainer = false) { openFault_ = OpenFault{code, giveContainer}; }
  void OpenGivesNull() { openFault_ = OpenFault{S_OK, false}; }
  // The open fault applies only after this many successful openings.
  void DelayOpenFault(int successfulOpens) { opensBeforeFault_ = successfulOpens; }
  void FailProperty(const std::u16string& name, HRESULT code, bool fillBeforeFailing = false) {
    propertyFaults_[name] = PropertyFault{code, fillBeforeFailing};
  }
  void GiveUnterminatedNames() { unterminatedNames_ = true; }
  void ClearFaults();

  const std::u16string& path() const { return path_; }

 private:
  friend class MemoryContainer;
  friend class MemoryProviderHost;

  std::u16string path_;
  std::vector<std::pair<std::u16string, std::shared_ptr<MemoryNode>>> children_;
  std::vector<std::pair<std::u16string, PropertyValue>> properties_;
  std::set<std::u16string> fetched_;
  std::optional<HRESULT> countFault_;
  std::map<std::uint32_t, HRESULT> enumFaults_;
  std::optional<OpenFault> openFault_;
  int opensBeforeFault_ = 0;
  std::map<std::u16string, PropertyFault> propertyFaults_;
  bool unterminatedNames_ = false;
};

// Shared by the host, its providers and containers; containers may outlive the host.
struct ProviderState {
  std::shared_ptr<MemoryNode> root = std::make_shared<MemoryNode>(u"");
  int liveContainers = 0;
  int liveProviders = 0;
  // "child Parent>NameOrPath", "prop P.name", "count P", "enum P i", "release P", "release provider"
  std::vector<std::string> log;
  std::vector<std::string> misses;  // paths of missing children and properties asked for
  HRESULT createResult = S_OK;      // S_OK with createGivesNull: success without a provider
  bool createGivesNull = false;
  HRESULT initializeResult = S_OK;
  HRESULT rootResult = S_OK;
  bool rootGivesNull = false;
  std::optional<DXDIAG_INIT_PARAMS> receivedParams;
};

// Registers the in-memory provider as the diagnostics provider class while it lives.
class MemoryProviderHost {
 public:
  MemoryProviderHost();
  ~MemoryProviderHost();
  MemoryProviderHost(const MemoryProviderHost&) = delete;
  MemoryProviderHost& operator=(const MemoryProviderHost&) = delete;

  MemoryNode& root() { return *state_->root; }
  ProviderState& state() { return *state_; }
  const std::vector<std::string>& log() const { return state_->log; }
  int liveContainers() const { return state_->liveContainers; }
  int liveProviders() const { return state_->liveProviders; }
  // "path.name" of every property that no one fetched.
  std::vector<std::string> UnfetchedProperties() const;

 private:
  std::shared_ptr<ProviderState> state_ = std::make_shared<ProviderState>();
  std::unique_ptr<ClassRegistration> registration_;
};

std::string Narrow(std::u16string_view text);  // ASCII units only
std::u16string Widen(std::string_view text);

}  // namespace diagnostics::testing
