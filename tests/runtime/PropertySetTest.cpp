// The property-set format: encoding, and decoding against the receiving
// class's declared properties, with malformed sets refused record by record.
#include <gtest/gtest.h>

#include "platform/Platform.h"

namespace {

using namespace platform;

// Declares five typed properties. Each setter appends the name and value to applied, so a test
// sees which records were applied and in what order.
struct Target : Object {
  std::vector<std::pair<std::string, Variant>> applied;
  const PropertyTable* DeclaredProperties() const override {
    auto record = [](Object& o, const Variant& v, const char* name) {
      static_cast<Target&>(o).applied.emplace_back(name, v);
    };
    // The table is built once, as a function-local static. Each setter casts the Object it
    // receives back to Target before recording.
    static const PropertyTable table = {
        {"Width", PropertyType::Integer, [=](Object& o, const Variant& v) { record(o, v, "Width"); }},
        {"On", PropertyType::Boolean, [=](Object& o, const Variant& v) { record(o, v, "On"); }},
        {"Size", PropertyType::Single, [=](Object& o, const Variant& v) { record(o, v, "Size"); }},
        {"Unit", PropertyType::Byte, [=](Object& o, const Variant& v) { record(o, v, "Unit"); }},
        {"Title", PropertyType::String, [=](Object& o, const Variant& v) { record(o, v, "Title"); }},
    };
    return &table;
  }
};

// Copies ints into bytes, so character literals such as 'W' can spell names among the hex values.
std::vector<std::uint8_t> Hex(std::initializer_list<int> bytes) {
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

TEST(PropertySetTest, EncodesLittleEndianRecordsBackToBack) {
  auto set = PropertySet().Integer("W", -2147483648LL).Single("S", 12.0f).String("T", "stop").Bytes();
  // Each record is the name, a blank (0x20), then the value in little-endian order. The integer
  // -2147483648 takes eight bytes, ending in four 0xFF bytes. 12.0f is 0x41400000, so its bytes
  // read 00 00 40 41. A string is a four-byte length followed by its characters, with no
  // terminator and no separator before the next record.
  EXPECT_EQ(set, Hex({'W', 0x20, 0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0xFF,  //
                      'S', 0x20, 0x00, 0x00, 0x40, 0x41,                           //
                      'T', 0x20, 0x04, 0x00, 0x00, 0x00, 's', 't', 'o', 'p'}));
}

// A repeated name is applied each time, in order. A Byte value reads back through IntegerValue and
// a Single through DoubleValue.
TEST(PropertySetTest, DecodesEveryTypeInOrder) {
  auto set = PropertySet()
                 .Integer("Width", 300)
                 .Boolean("On", true)
                 .Single("Size", 12.0f)
                 .Byte("Unit", 3)
                 .String("Title", "Tonloom 7")
                 .String("Title", "")
                 .Bytes();
  Target t;
  _SetProperties(t, set);
  ASSERT_EQ(t.applied.size(), 6u);
  EXPECT_EQ(t.applied[0].second.IntegerValue(), 300);
  EXPECT_TRUE(t.applied[1].second.BooleanValue());
  EXPECT_EQ(t.applied[2].second.DoubleValue(), 12.0);
  EXPECT_EQ(t.applied[3].second.IntegerValue(), 3);
  EXPECT_EQ(t.applied[4].second.StringValue(), "Tonloom 7");
  EXPECT_EQ(t.applied[5].second.StringValue(), "");
}

TEST(PropertySetTest, MalformedSetsRaiseNamingTheRecordAndReadNothingPastTheEnd) {
  auto good = PropertySet().Integer("Width", 1).Bytes();
  auto longString = PropertySet().Integer("Width", 1).String("Title", "abc").Bytes();
  // The set ends with the length's four bytes and then "abc", so size - 7 is the length's low
  // byte. Setting it to 0xFF claims 255 bytes where only 3 remain.
  longString[longString.size() - 7] = 0xFF;  // byte count far beyond the set
  struct Case {
    const char* what;
    std::vector<std::uint8_t> set;
    const char* message;
    // Records before the bad one are still applied, so decoding stops at the failing record rather
    // than refusing the whole set.
    std::size_t appliedBefore;
  } cases[] = {
      {"truncated integer", std::vector<std::uint8_t>(good.begin(), good.end() - 3), "record 1 (Width)", 0},
      {"undeclared name", PropertySet().Integer("Width", 1).Integer("Depth", 2).Bytes(), "record 2 (Depth)", 1},
      {"string longer than the set", longString, "record 2 (Title)", 1},
      {"no blank after the name", Hex({'O', 'n'}), "record 1 (On) has no blank", 0},
      {"no name", Hex({0x20, 0x01}), "record 1 has no name", 0},
  };
  // Each case gets a fresh Target, so applied counts only that case's records.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Target t;
    try {
      _SetProperties(t, c.set);
      ADD_FAILURE() << "no exception";
    } catch (const UnsupportedFormatException& e) {
      // The message only has to contain the expected record text, such as "record 2 (Depth)".
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(t.applied.size(), c.appliedBefore);
  }
}

}  // namespace
