// The stand-in COM layer: strings, values, apartments and the class registry.
#include <gtest/gtest.h>

#include "diagnostics/com.h"
#include "diagnostics/dxdiag.h"

namespace diagnostics {
namespace {

// Exercises the COM substitute on its own, without a reader: string lengths and the live string
// count, the clearing of variants, nested apartment initialisation, and class lookup through
// scoped registrations. The runtime's state is global, so the fixture resets it before and after
// each test. This identifier is an arbitrary one, used to tell the registered factories apart.
constexpr IID kSomeInterface = {0x12345678, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};

class ComLayerTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetComRuntime(); }
  void TearDown() override { ResetComRuntime(); }
};

TEST_F(ComLayerTest, StringsCarryTheirLengthAndAreCounted) {
  const int before = GetComRuntimeCounters().liveStrings;
  // The embedded null counts towards the length, so all 5 characters are kept and the terminator
  // sits at index 5.
  BSTR text = SysAllocStringLen(u"ab\0cd", 5);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 5u);
  EXPECT_EQ(text[5], 0);
  EXPECT_EQ(GetComRuntimeCounters().liveStrings, before + 1);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);

  VARIANT value;
  VariantInit(&value);
  EXPECT_EQ(value.vt, VT_EMPTY);
  value.vt = VT_BSTR;
  // The variant owns the string from here on; VariantClear frees it, so the test must not free it
  // again.
  value.bstrVal = text;
  EXPECT_EQ(VariantClear(&value), S_OK);
  EXPECT_EQ(value.vt, VT_EMPTY);
  EXPECT_EQ(GetComRuntimeCounters().liveStrings, before);
  value.vt = VT_BSTR;
  value.bstrVal = nullptr;
  EXPECT_EQ(VariantClear(&value), S_OK);  // a null string is allowed
  SysFreeString(nullptr);
}

TEST_F(ComLayerTest, ApartmentCountsNestedInitialisation) {
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  EXPECT_EQ(GetComRuntimeCounters().apartmentDepth, 2);
  CoUninitialize();
  CoUninitialize();
  CoUninitialize();  // unbalanced: nothing happens
  EXPECT_EQ(GetComRuntimeCounters().apartmentDepth, 0);
  EXPECT_EQ(GetComRuntimeCounters().uninitializeCalls, 3);
  SetCoInitializeFailure(RPC_E_CHANGED_MODE);
  EXPECT_EQ(CoInitialize(nullptr), RPC_E_CHANGED_MODE);
  EXPECT_EQ(GetComRuntimeCounters().apartmentDepth, 0);
}

TEST_F(ComLayerTest, RegistryFindsTheLatestFactoryOfAClass) {
  // Pointing at itself makes the variable non-null, so the null check below proves that a failed
  // creation cleared it.
  void* object = &object;
  EXPECT_EQ(CoCreateInstance(CLSID_DxDiagProvider, nullptr, CLSCTX_INPROC_SERVER, IID_IDxDiagProvider, &object),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);
  int outerCalls = 0;
  int innerCalls = 0;
  {
    ClassRegistration outer(CLSID_DxDiagProvider, [&](const IID&, void**) {
      ++outerCalls;
      return E_NOINTERFACE;
    });
    {
      ClassRegistration inner(CLSID_DxDiagProvider, [&](const IID& iid, void**) {
        ++innerCalls;
        return iid == kSomeInterface ? S_OK : E_NOINTERFACE;
      });
      EXPECT_EQ(CoCreateInstance(CLSID_DxDiagProvider, nullptr, CLSCTX_INPROC_SERVER, kSomeInterface, &object), S_OK);
    }
    // Made non-null again, as the clearing could not be seen otherwise.
    object = &object;
    EXPECT_EQ(CoCreateInstance(CLSID_DxDiagProvider, nullptr, CLSCTX_INPROC_SERVER, kSomeInterface, &object),
              E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);  // cleared on failure
  }
  // One call each: the inner factory answered alone while registered, and the outer one took over
  // once the inner scope ended.
  EXPECT_EQ(innerCalls, 1);
  EXPECT_EQ(outerCalls, 1);
  EXPECT_EQ(CoCreateInstance(CLSID_DxDiagProvider, nullptr, CLSCTX_INPROC_SERVER, kSomeInterface, &object),
            REGDB_E_CLASSNOTREG);
}

}  // namespace
}  // namespace diagnostics
