// The in-memory provider itself: paths, names, references, and the marks the full-tree test uses.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "diagnostics/com_ptr.h"
#include "tests/diagnostics/memory_provider.h"

namespace diagnostics::testing {
namespace {

// The fixture gives each test a small known tree and a provider created over it through
// CoCreateInstance but not yet initialised. The tests make the calls a client would make, then
// compare return codes, names and values with the tree, and the host's counters and records with
// the calls made. OpenRoot has to come before a test walks the tree, because the root container is
// refused until an Initialize call has succeeded.
class MemoryProviderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetComRuntime();
    MemoryNode& a = host_.root().AddChild(u"a");
    a.AddChild(u"b").SetU32(u"n", 7).SetText(u"s", u"text");
    a.AddChild(u"c");
    void* created = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_DxDiagProvider, nullptr, CLSCTX_INPROC_SERVER, IID_IDxDiagProvider, &created),
              S_OK);
    provider_ = ComPtr<IDxDiagProvider>(static_cast<IDxDiagProvider*>(created));
  }
  void OpenRoot() {
    DXDIAG_INIT_PARAMS params{sizeof(DXDIAG_INIT_PARAMS), DXDIAG_DXDIAG_HEADER_VERSION, 0, nullptr};
    ASSERT_EQ(provider_->Initialize(&params), S_OK);
    ASSERT_EQ(provider_->GetRootContainer(root_.Put()), S_OK);
  }

  // Members are destroyed in reverse order, so root_ and provider_ release their objects while
  // host_ still exists.
  MemoryProviderHost host_;
  ComPtr<IDxDiagProvider> provider_;
  ComPtr<IDxDiagContainer> root_;
};

TEST_F(MemoryProviderTest, RootOnlyAfterAValidInitialisation) {
  EXPECT_EQ(provider_->GetRootContainer(root_.Put()), kNotInitialized);
  DXDIAG_INIT_PARAMS shortBlock{16, DXDIAG_DXDIAG_HEADER_VERSION, 0, nullptr};
  EXPECT_EQ(provider_->Initialize(&shortBlock), E_INVALIDARG);
  DXDIAG_INIT_PARAMS oldVersion{sizeof(DXDIAG_INIT_PARAMS), 110, 0, nullptr};
  EXPECT_EQ(provider_->Initialize(&oldVersion), E_INVALIDARG);
  EXPECT_EQ(root_.Get(), nullptr);
  OpenRoot();
  EXPECT_NE(root_.Get(), nullptr);
}

TEST_F(MemoryProviderTest, DottedPathsNamesAndReferences) {
  OpenRoot();
  ComPtr<IDxDiagContainer> b;
  ASSERT_EQ(root_->GetChildContainer(u"a.b", b.Put()), S_OK);
  // Root and b: the container for a, passed on the way down the path, is not left alive.
  EXPECT_EQ(host_.liveContainers(), 2);
  ComPtr<IDxDiagContainer> missing;
  EXPECT_EQ(root_->GetChildContainer(u"a.x", missing.Put()), kNotFound);
  // The empty name after the dot counts as a missing child and does not fall back to a.
  EXPECT_EQ(root_->GetChildContainer(u"a.", missing.Put()), kNotFound);
  EXPECT_EQ(missing.Get(), nullptr);

  ComPtr<IDxDiagContainer> a;
  ASSERT_EQ(root_->GetChildContainer(u"a", a.Put()), S_OK);
  std::uint32_t count = 0;
  EXPECT_EQ(a->GetNumberOfChildContainers(&count), S_OK);
  EXPECT_EQ(count, 2u);
  WCHAR name[2] = {};
  EXPECT_EQ(a->EnumChildContainerNames(1, name, 2), S_OK);
  EXPECT_EQ(std::u16string(name), u"c");
  WCHAR tooShort[1] = {};
  EXPECT_EQ(a->EnumChildContainerNames(0, tooShort, 1), kBufferTooSmall);
  EXPECT_EQ(a->EnumChildContainerNames(2, name, 2), E_INVALIDARG);

  // A dot separates path steps, so a name containing one could not be reached and is refused.
  EXPECT_THROW(host_.root().AddChild(u"d.e"), std::invalid_argument);
  b.Reset();
  a.Reset();
  EXPECT_EQ(host_.liveContainers(), 1);
}

TEST_F(MemoryProviderTest, FetchedAndMissingPropertiesAreRecorded) {
  OpenRoot();
  ComPtr<IDxDiagContainer> b;
  ASSERT_EQ(root_->GetChildContainer(u"a.b", b.Put()), S_OK);
  VARIANT value;
  VariantInit(&value);
  EXPECT_EQ(b->GetProp(u"n", &value), S_OK);
  EXPECT_EQ(value.vt, VT_UI4);
  EXPECT_EQ(value.ulVal, 7u);
  EXPECT_EQ(b->GetProp(u"absent", &value), kNotFound);
  // Only s is left: n was marked when it was fetched, and the absent name goes to misses instead.
  EXPECT_EQ(host_.UnfetchedProperties(), std::vector<std::string>{"a.b.s"});
  EXPECT_EQ(host_.state().misses, std::vector<std::string>{"a.b.absent"});
  EXPECT_EQ(b->GetProp(u"s", &value), S_OK);
  EXPECT_EQ(SysStringLen(value.bstrVal), 4u);
  // value now owns the string it fetched last; the number it held before needed no freeing.
  VariantClear(&value);
  EXPECT_TRUE(host_.UnfetchedProperties().empty());
}

}  // namespace
}  // namespace diagnostics::testing
