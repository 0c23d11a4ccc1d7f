#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "foundation/Testing.h"
#include "net/JSON.h"

namespace {

using kit::JSON;

class JSONTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

struct ConversionCase {
    const char* name;
    const char* bytes;  // one JSON text, the value under test
    std::string text;
    std::int64_t integer;
    double number;
    bool truth;
};

void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.name;
}

class JSONConversionTest : public JSONTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(JSONConversionTest, ScalarReads_FollowTheFixedConversions) {
    const auto& c = GetParam();
    const JSON value = JSON::parse(std::string(R"({"v":)") + c.bytes + "}")["v"];
    ASSERT_TRUE(value.exists()) << c.bytes;
    EXPECT_EQ(value.stringValue(), c.text);
    EXPECT_EQ(value.intValue(), c.integer);
    EXPECT_DOUBLE_EQ(value.doubleValue(), c.number);
    EXPECT_EQ(value.boolValue(), c.truth);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JSONConversionTest,
    ::testing::Values(
        ConversionCase{"IntegerPlainDigits", "150", "150", 150, 150, true},
        ConversionCase{"WholeFloatPlainDigits", "150.0", "150", 150, 150, true},
        ConversionCase{"LargeWholeFloatNoExponent", "1e20", "100000000000000000000", 0, 1e20, true},
        ConversionCase{"Fraction", "12.5", "12.5", 12, 12.5, true},
        ConversionCase{"NegativeFractionTruncatesTowardZero", "-2.75", "-2.75", -2, -2.75, true},
        ConversionCase{"ShortestRoundTrip", "0.1", "0.1", 0, 0.1, true},
        ConversionCase{"Zero", "0", "0", 0, 0, false},
        ConversionCase{"NegativeZeroFloat", "-0.0", "0", 0, 0, false},
        ConversionCase{"BigUnsignedOutOfInt64", "18446744073709551615", "18446744073709551615", 0,
                       18446744073709551615.0, true},
        ConversionCase{"True", "true", "true", 1, 1, true},
        ConversionCase{"False", "false", "false", 0, 0, false},
        ConversionCase{"TextInteger", R"("42")", "42", 42, 42, false},
        ConversionCase{"TextOne", R"("1")", "1", 1, 1, true},
        ConversionCase{"TextDecimal", R"("2.5")", "2.5", 2, 2.5, false},
        ConversionCase{"TextPlusSignAndExponent", R"("+1e3")", "+1e3", 1000, 1000, false},
        ConversionCase{"TextHugeInteger", R"("9223372036854775808")", "9223372036854775808", 0,
                       9223372036854775808.0, false},
        ConversionCase{"TextWithBlanks", R"(" 42")", " 42", 0, 0, false},
        ConversionCase{"TextTrailingJunk", R"("42abc")", "42abc", 0, 0, false},
        ConversionCase{"TextInfinityWord", R"("inf")", "inf", 0, 0, false},
        ConversionCase{"TextHex", R"("0x10")", "0x10", 0, 0, false},
        ConversionCase{"TextEmpty", R"("")", "", 0, 0, false},
        ConversionCase{"TextTrueAnyCase", R"("TRUE")", "TRUE", 0, 0, true},
        ConversionCase{"TextYes", R"("Yes")", "Yes", 0, 0, true},
        ConversionCase{"TextNo", R"("no")", "no", 0, 0, false},
        ConversionCase{"Null", "null", "", 0, 0, false},
        ConversionCase{"Object", R"({"a":1})", "", 0, 0, false},
        ConversionCase{"List", "[1]", "", 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JSONTest, Missing_ReadsAsDefaultsAndDiffersFromNull) {
    const JSON reply = JSON::parse(R"({"data":null,"list":[1,2]})");
    const JSON missing = reply["nothing"];
    EXPECT_FALSE(missing.exists());
    EXPECT_TRUE(missing.isNull());
    EXPECT_EQ(missing.stringValue(), "");
    EXPECT_EQ(missing.intValue(), 0);
    EXPECT_FALSE(missing.array().has_value());
    EXPECT_TRUE(missing.arrayValue().empty());
    EXPECT_EQ(missing.compact(), "null");

    EXPECT_TRUE(reply["data"].exists());
    EXPECT_TRUE(reply["data"].isNull());
    EXPECT_TRUE(reply.contains("data"));

    // Wrong kinds and bad indexes give missing, never a throw.
    EXPECT_FALSE(reply["list"]["key"].exists());
    EXPECT_FALSE(reply["list"][2].exists());
    EXPECT_FALSE(reply["list"][-1].exists());
    EXPECT_FALSE(reply[0].exists());
    EXPECT_FALSE(reply["data"]["deeper"]["still"].exists());
    EXPECT_EQ(reply["list"][1].intValue(), 2);
}

TEST_F(JSONTest, Parse_NonJSONGivesNullAndScalarsAreAccepted) {
    for (const char* bad : {"", "<html>", "{\"a\":", "[1,]", "\"\xff\""}) {
        EXPECT_TRUE(JSON::parse(bad).exists()) << bad;
        EXPECT_TRUE(JSON::parse(bad).isNull()) << bad;
        EXPECT_FALSE(JSON::parseStrict(bad).has_value()) << bad;
    }
    EXPECT_EQ(JSON::parse(R"("just text")").stringValue(), "just text");
    EXPECT_EQ(JSON::parse("7").intValue(), 7);
    ASSERT_TRUE(JSON::parseStrict("null").has_value());
    EXPECT_TRUE(JSON::parseStrict("null")->isNull());
}

// The tree is built from the parser's events; it must be the tree nlohmann's own builder makes, with every
// container holding no more room than its members need (a repeated key leaves one place unused).
TEST_F(JSONTest, Parse_GivesNlohmannsTreeWithContainersOfTheirExactSize) {
    std::string wide = "{";
    for (int i = 0; i < 100; ++i)
        wide += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":[" + std::to_string(i) + ",{}]";
    wide += "}";
    const std::string texts[] = {
        R"({"a":1,"b":[true,null,-2,3.5,18446744073709551615],"c":{"d":"e","f":[]},"g":{}})",
        R"({"dup":1,"x":[1],"dup":{"last":true}})",
        R"([[],[[]],{"a":[{"b":{}}]},"t\u00e9xt"])",
        R"("just text")",
        "0",
        "  [1, 2]  ",
        wide,
        "",
        "[1,]",
        "{\"a\":",
        "[1] 2",
        "{\"a\" 1}",
        "[\"\xff\"]",
        "nul",
    };
    for (const auto& text : texts) {
        const JSON::Tree expected = JSON::Tree::parse(text, nullptr, false);
        const auto parsed = JSON::parseStrict(text);
        ASSERT_EQ(parsed.has_value(), !expected.is_discarded()) << text;
        if (!parsed) continue;
        EXPECT_EQ(parsed->tree(), expected) << text;
        EXPECT_EQ(parsed->compact(), expected.dump()) << text;
        std::vector<const JSON::Tree*> pending{&parsed->tree()};
        while (!pending.empty()) {
            const JSON::Tree* node = pending.back();
            pending.pop_back();
            if (const auto* members = node->get_ptr<const JSON::Tree::object_t*>()) {
                const bool repeats = text.find("dup") != std::string::npos;
                EXPECT_EQ(members->capacity(), members->size() + (repeats && node == &parsed->tree()))
                    << text;
                for (const auto& member : *members) pending.push_back(&member.second);
            } else if (const auto* elements = node->get_ptr<const JSON::Tree::array_t*>()) {
                EXPECT_EQ(elements->capacity(), elements->size()) << text;
                for (const auto& element : *elements) pending.push_back(&element);
            }
        }
    }
}

TEST_F(JSONTest, Parse_DeepNestingIsRefusedNotOverflowingTheStack) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(JSON::parseStrict(deep).has_value());
    // Brackets inside texts do not count as nesting.
    const std::string quoted = "[\"" + std::string(5000, '[') + "\\\"\"]";
    ASSERT_TRUE(JSON::parseStrict(quoted).has_value());
    EXPECT_EQ(JSON::parse(quoted)[0].stringValue().size(), 5001u);
}

TEST_F(JSONTest, At_FollowsDottedPathsThroughObjectsAndLists) {
    const JSON reply = JSON::parse(R"({"data":{"homepage_config":{"elements":[{"id":3}]}}})");
    EXPECT_EQ(reply.at("data.homepage_config.elements").count(), 1u);
    EXPECT_EQ(reply.at("data.homepage_config.elements.0.id").intValue(), 3);
    EXPECT_FALSE(reply.at("data.missing.elements").exists());
    EXPECT_FALSE(reply.at("data.homepage_config.elements.1").exists());
}

TEST_F(JSONTest, Iteration_KeepsTheReplyKeyOrder) {
    const JSON reply = JSON::parse(R"({"z":1,"a":2,"m":3})");
    std::string order;
    for (const auto& [key, value] : reply.dictionaryValue()) order += key;
    EXPECT_EQ(order, "zam");
    EXPECT_EQ(reply.compact(), R"({"z":1,"a":2,"m":3})");
}

TEST_F(JSONTest, Writing_PrettyPutsOneMemberPerLineAndCompactHasNoBlanks) {
    const JSON value = JSON::object({{"a", 1}, {"b", JSON::array({true, "x"})}});
    EXPECT_EQ(value.compact(), R"({"a":1,"b":[true,"x"]})");
    EXPECT_EQ(value.pretty(), "{\n  \"a\": 1,\n  \"b\": [\n    true,\n    \"x\"\n  ]\n}");
}

TEST_F(JSONTest, Writing_InvalidUTF8IsReplacedNotThrown) {
    JSON value = JSON::object();
    value.set("name", std::string("ab\xff\xfe"));
    std::string written;
    ASSERT_NO_THROW(written = value.compact());
    EXPECT_EQ(written, "{\"name\":\"ab\xEF\xBF\xBD\xEF\xBF\xBD\"}");
    EXPECT_NO_THROW(value.pretty());
}

TEST_F(JSONTest, Masked_HidesPasswordAtAnyDepthAndCaseOnly) {
    const JSON reply = JSON::parse(
        R"({"Password":"a","user":{"PASSWORD":"b","name":"n","list":[{"password":"c"}]},"token":"t"})");
    const JSON shown = reply.masked("password", "***");
    EXPECT_EQ(shown["Password"].stringValue(), "***");
    EXPECT_EQ(shown.at("user.PASSWORD").stringValue(), "***");
    EXPECT_EQ(shown.at("user.list.0.password").stringValue(), "***");
    EXPECT_EQ(shown.at("user.name").stringValue(), "n");
    EXPECT_EQ(shown["token"].stringValue(), "t");
    EXPECT_EQ(reply["Password"].stringValue(), "a");
}

TEST_F(JSONTest, Mutation_DoesNotChangeValuesSharingTheTree) {
    const JSON original = JSON::parse(R"({"user":{"name":"a"},"list":[1]})");
    JSON copy = original;
    copy.set("extra", 1);
    copy.remove("user");
    JSON user = original["user"];
    user.set("name", "b");
    JSON list = original["list"];
    list.push(2);

    EXPECT_EQ(original.compact(), R"({"user":{"name":"a"},"list":[1]})");
    EXPECT_EQ(copy.compact(), R"({"list":[1],"extra":1})");
    EXPECT_EQ(user.compact(), R"({"name":"b"})");
    EXPECT_EQ(list.compact(), "[1,2]");
}

TEST_F(JSONTest, Mutation_BuildsFromMissingAndIgnoresOtherKinds) {
    JSON object;
    object.set("a", JSON::emptyArray());
    object.set("self", object);
    EXPECT_EQ(object.compact(), R"({"a":[],"self":{"a":[]}})");
    JSON list;
    list.push(1);
    list.push(JSON());
    EXPECT_EQ(list.compact(), "[1,null]");
    JSON text("x");
    text.set("a", 1);
    text.push(1);
    EXPECT_EQ(text.compact(), R"("x")");
}

TEST_F(JSONTest, PropertyList_RoundTripKeepsIntDoubleAndBoolKinds) {
    kit::PlistDict stored{
        {"id", kit::PlistValue(std::int64_t{7})},
        {"credit", kit::PlistValue(12.0)},
        {"checkForOrderResult", kit::PlistValue(true)},
        {"name", kit::PlistValue("نام")},
        {"basket", kit::PlistValue(kit::PlistArray{kit::PlistValue(1), kit::PlistValue(2.5)})}};
    const JSON value = JSON::fromPropertyList(kit::PlistValue(stored));
    EXPECT_TRUE(value["id"].isInteger());
    EXPECT_TRUE(value["credit"].isNumber());
    EXPECT_FALSE(value["credit"].isInteger());
    EXPECT_TRUE(value["checkForOrderResult"].isBool());

    const auto back = value.toPropertyList();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, kit::PlistValue(stored));
    EXPECT_TRUE(back->dictionary()->at("credit").isDouble());
}

TEST_F(JSONTest, PropertyList_NullIsLeftOut) {
    EXPECT_FALSE(JSON(nullptr).toPropertyList().has_value());
    EXPECT_FALSE(JSON().toPropertyList().has_value());
    const auto dict = JSON::parse(R"({"a":null,"b":1})").toPropertyList();
    ASSERT_TRUE(dict.has_value());
    EXPECT_EQ(dict->dictionary()->count("a"), 0u);
    EXPECT_EQ(dict->dictionary()->count("b"), 1u);
}

}  // namespace
