// The typed property readers, each against right and wrong tags and failing fetches.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "diagnostics/com_ptr.h"
#include "diagnostics/dxdiag_reader.h"
#include "tests/diagnostics/memory_provider.h"

namespace diagnostics::testing {
namespace {

// The tests call the static readers of DxDiagReader on containers at or below one node, props,
// whose properties each test sets up itself. Every reader is checked for the value it delivers,
// for the code it returns when the tag is wrong or the fetch fails, and for leaving the
// destination alone in that case. The fixture compares live strings and containers after each
// test, so a reader that forgets to free a fetched string fails in TearDown. Texts are read into
// eight bytes, which puts the cut at seven characters.
constexpr std::size_t kTextSize = 8;
constexpr HRESULT kProviderFault = MakeFailure(0x8007001Fu);
// No byte of the pattern is zero and no expected result equals it, so a partial or zeroing write
// to the destination shows.
constexpr std::uint32_t kSentinel32 = 0xA5A5A5A5u;
constexpr std::uint64_t kSentinel64 = 0xA5A5A5A5A5A5A5A5ull;

class PropertyReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetComRuntime();
    // Taken before the fixture creates or fetches anything, so TearDown can compare against it
    // without knowing the absolute number.
    strings_ = GetComRuntimeCounters().liveStrings;
    props_ = &host_.root().AddChild(u"props");
    void* created = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_DxDiagProvider, nullptr, CLSCTX_INPROC_SERVER, IID_IDxDiagProvider, &created),
              S_OK);
    provider_ = ComPtr<IDxDiagProvider>(static_cast<IDxDiagProvider*>(created));
    DXDIAG_INIT_PARAMS params{sizeof(DXDIAG_INIT_PARAMS), DXDIAG_DXDIAG_HEADER_VERSION, 0, nullptr};
    ASSERT_EQ(provider_->Initialize(&params), S_OK);
    ComPtr<IDxDiagContainer> root;
    ASSERT_EQ(provider_->GetRootContainer(root.Put()), S_OK);
    ASSERT_EQ(root->GetChildContainer(u"props", container_.Put()), S_OK);
  }
  void TearDown() override {
    // The members would be released only after TearDown has returned, so they are dropped here,
    // before the counts are checked.
    container_.Reset();
    provider_.Reset();
    EXPECT_EQ(host_.liveContainers(), 0);
    EXPECT_EQ(GetComRuntimeCounters().liveStrings, strings_);  // every fetched value freed
  }

  MemoryProviderHost host_;
  MemoryNode* props_ = nullptr;
  ComPtr<IDxDiagProvider> provider_;
  ComPtr<IDxDiagContainer> container_;

 private:
  int strings_ = 0;
};

struct TextCase {
  const char* label;
  std::function<void(MemoryNode&)> setUp;
  HRESULT expected;
  std::string stored;  // the text read; a failing read leaves the buffer untouched
};

// The bytes of a buffer of '#' after a successful read of text: the text, its terminator, the
// bytes it did not reach, and a zero in the last byte whatever the text's length.
std::string AfterRead(const std::string& text) {
  std::string bytes(kTextSize, '#');
  // For ab this gives a, b, a zero byte and five '#', the last of which the next line turns into a
  // zero. A text of more than seven characters would make the string longer than the buffer.
  bytes.replace(0, text.size() + 1, text + '\0');
  bytes[kTextSize - 1] = '\0';
  return bytes;
}

TEST_F(PropertyReaderTest, TextReaderTable) {
  const std::string untouched(kTextSize, '#');
  PropertyValue unsignedValue;
  unsignedValue.vt = VT_UI4;
  const TextCase cases[] = {
      {"N - 1 units whole", [](MemoryNode& n) { n.SetText(u"p", u"abcdefg"); }, S_OK, "abcdefg"},
      {"N units cut to N - 1", [](MemoryNode& n) { n.SetText(u"p", u"abcdefgh"); }, S_OK, "abcdefg"},
      {"2N units cut to N - 1", [](MemoryNode& n) { n.SetText(u"p", u"abcdefghijklmnop"); }, S_OK, "abcdefg"},
      {"U+00E9 as byte 0xE9", [](MemoryNode& n) { n.SetText(u"p", u"\u00E9t\u00E9"); }, S_OK, "\xE9t\xE9"},
      {"cut before U+0100", [](MemoryNode& n) { n.SetText(u"p", u"abc\u0100de"); }, S_OK, "abc"},
      {"cut before a surrogate", [](MemoryNode& n) { n.SetText(u"p", u"ab\xD800\xDC00"); }, S_OK, "ab"},
      {"embedded U+0000", [](MemoryNode& n) { n.SetText(u"p", std::u16string(u"ab\0cd", 5)); }, S_OK, "ab"},
      {"null string is empty", [](MemoryNode& n) { n.SetNullText(u"p"); }, S_OK, ""},
      {"short text", [](MemoryNode& n) { n.SetText(u"p", u"ab"); }, S_OK, "ab"},
      {"wrong tag", [&](MemoryNode& n) { n.SetValue(u"p", unsignedValue); }, E_INVALIDARG, ""},
      {"missing", [](MemoryNode&) {}, kNotFound, ""},
      {"fetch fails", [](MemoryNode& n) { n.FailProperty(u"p", kProviderFault); }, kProviderFault, ""},
      {"fetch fails after filling", [](MemoryNode& n) { n.FailProperty(u"p", kProviderFault, true); }, kProviderFault,
       ""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.label);
    MemoryNode& node = props_->AddChild(u"case");
    c.setUp(node);
    ComPtr<IDxDiagContainer> container;
    ASSERT_EQ(container_->GetChildContainer(u"case", container.Put()), S_OK);
    // A reused buffer: every byte stale, the last one included.
    char buffer[kTextSize];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    EXPECT_EQ(DxDiagReader::ReadTextProperty(container.Get(), u"p", buffer, kTextSize), c.expected);
    // All eight bytes are compared, so stray writes behind the terminator are noticed too.
    EXPECT_EQ(std::string(buffer, kTextSize), c.expected == S_OK ? AfterRead(c.stored) : untouched);
    // The container goes before its node does, and the removal lets the next case start without a
    // property p.
    container.Reset();
    props_->RemoveChild(u"case");
  }
}

TEST_F(PropertyReaderTest, TextReaderRefusesBadArgumentsBeforeFetching) {
  props_->SetText(u"p", u"abc");
  char buffer[kTextSize] = "keep";
  EXPECT_EQ(DxDiagReader::ReadTextProperty(container_.Get(), u"p", buffer, 0), E_INVALIDARG);
  EXPECT_EQ(DxDiagReader::ReadTextProperty(container_.Get(), u"p", nullptr, kTextSize), E_POINTER);
  EXPECT_EQ(DxDiagReader::ReadTextProperty(nullptr, u"p", buffer, kTextSize), E_POINTER);
  EXPECT_EQ(DxDiagReader::ReadTextProperty(container_.Get(), nullptr, buffer, kTextSize), E_POINTER);
  EXPECT_STREQ(buffer, "keep");
  // SetUp has already opened containers, so the log is searched for property fetches instead of
  // being expected empty; rfind at position 0 matches only a prefix.
  for (const std::string& entry : host_.log())
    EXPECT_NE(entry.rfind("prop ", 0), 0u) << entry;
}

TEST_F(PropertyReaderTest, NumberAndFlagReaders) {
  props_->SetU32(u"u", 0xFFFFFFFFu).SetI32(u"i", -5).SetFlag(u"t", VARIANT_TRUE).SetFlag(u"f", VARIANT_FALSE);
  // VARIANT_TRUE is -1, so one holds a true value in another form; big is 2 to the power 33 and
  // does not fit in 32 bits.
  props_->SetFlag(u"one", 1).SetText(u"big", u"8589934592").SetText(u"neg", u"-5").SetNullText(u"null");
  props_->SetText(u"word", u"x12");
  IDxDiagContainer* c = container_.Get();

  std::uint32_t u = kSentinel32;
  EXPECT_EQ(DxDiagReader::ReadUnsignedProperty(c, u"u", &u), S_OK);
  EXPECT_EQ(u, 0xFFFFFFFFu);
  std::int32_t i = 0;
  EXPECT_EQ(DxDiagReader::ReadSignedProperty(c, u"i", &i), S_OK);
  EXPECT_EQ(i, -5);

  // Neither 0 nor 1, so both results must have been written by the reader.
  BOOL flag = 7;
  EXPECT_EQ(DxDiagReader::ReadFlagProperty(c, u"t", &flag), S_OK);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(DxDiagReader::ReadFlagProperty(c, u"f", &flag), S_OK);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(DxDiagReader::ReadFlagProperty(c, u"one", &flag), S_OK);
  EXPECT_EQ(flag, 1);

  std::uint64_t wide = kSentinel64;
  EXPECT_EQ(DxDiagReader::ReadWideNumberProperty(c, u"big", &wide), S_OK);
  EXPECT_EQ(wide, 8589934592ull);
  EXPECT_EQ(DxDiagReader::ReadWideNumberProperty(c, u"neg", &wide), S_OK);
  // The minus sign is accepted and the value wraps: 2 to the power 64 minus 5, or
  // 18446744073709551611.
  EXPECT_EQ(wide, static_cast<std::uint64_t>(-5));
  EXPECT_EQ(DxDiagReader::ReadWideNumberProperty(c, u"null", &wide), S_OK);
  EXPECT_EQ(wide, 0u);
  // Text that does not start with a number reads as zero with success, not as an error.
  EXPECT_EQ(DxDiagReader::ReadWideNumberProperty(c, u"word", &wide), S_OK);
  EXPECT_EQ(wide, 0u);
}

TEST_F(PropertyReaderTest, WrongTagsAndFailuresLeaveTheDestination) {
  props_->SetU32(u"u", 3).SetI32(u"i", 3).SetFlag(u"f", VARIANT_TRUE).SetText(u"s", u"12");
  // With the last argument true the fetch fills the value and still fails; the reader has to go by
  // the return code and free what it received.
  props_->FailProperty(u"bad", kProviderFault, true);
  IDxDiagContainer* c = container_.Get();
  std::uint32_t u = kSentinel32;
  std::int32_t i = static_cast<std::int32_t>(kSentinel32);
  BOOL flag = static_cast<BOOL>(kSentinel32);
  std::uint64_t wide = kSentinel64;

  EXPECT_EQ(DxDiagReader::ReadUnsignedProperty(c, u"i", &u), E_INVALIDARG);  // signed is not unsigned
  EXPECT_EQ(DxDiagReader::ReadUnsignedProperty(c, u"s", &u), E_INVALIDARG);
  EXPECT_EQ(DxDiagReader::ReadSignedProperty(c, u"u", &i), E_INVALIDARG);
  EXPECT_EQ(DxDiagReader::ReadFlagProperty(c, u"i", &flag), E_INVALIDARG);
  // The wide reader takes numbers only as text, so even an unsigned 32-bit value is refused.
  EXPECT_EQ(DxDiagReader::ReadWideNumberProperty(c, u"u", &wide), E_INVALIDARG);
  EXPECT_EQ(DxDiagReader::ReadUnsignedProperty(c, u"bad", &u), kProviderFault);
  EXPECT_EQ(DxDiagReader::ReadSignedProperty(c, u"bad", &i), kProviderFault);
  EXPECT_EQ(DxDiagReader::ReadFlagProperty(c, u"bad", &flag), kProviderFault);
  EXPECT_EQ(DxDiagReader::ReadWideNumberProperty(c, u"bad", &wide), kProviderFault);
  EXPECT_EQ(DxDiagReader::ReadWideNumberProperty(c, u"missing", &wide), kNotFound);
  EXPECT_EQ(DxDiagReader::ReadUnsignedProperty(c, u"u", nullptr), E_POINTER);

  // The destinations are not reset between calls, so one comparison at the end covers all the
  // failed reads into each of them.
  EXPECT_EQ(u, kSentinel32);
  EXPECT_EQ(i, static_cast<std::int32_t>(kSentinel32));
  EXPECT_EQ(flag, static_cast<BOOL>(kSentinel32));
  EXPECT_EQ(wide, kSentinel64);
}

}  // namespace
}  // namespace diagnostics::testing
