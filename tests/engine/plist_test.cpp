#include "engine/plist.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

std::string wrap(const std::string& body) {
  return std::string(kHeader) + "<plist version=\"1.0\">" + body + "</plist>\n";
}

std::string nested(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "<array>";
  for (int i = 0; i < depth; ++i) s += "</array>";
  return s;
}

TEST(Plist, ReadsEveryValueType) {
  std::string doc = wrap(R"(
  <!-- the tools put comments anywhere between elements -->
  <dict>
    <key>angle</key><real>-90.5</real>
    <key>maxParticles</key><integer>+120</integer>
    <key>big</key><integer>-9223372036854775808</integer>
    <key>textureFileName</key><string>spark.png</string>
    <key>empty</key><string/>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>bytes</key><data>
      SGVs
      bG8=
    </data>
    <key>when</key><date>2024-01-01T00:00:00Z</date>
    <key>list</key><array><integer>1</integer><real>2.5e1</real><array/><dict/></array>
    <key>inner</key><dict><key>x</key><real> 3 </real></dict>
    <key>angle</key><real>45</real>
  </dict>)");
  PlistResult r = parsePlist(doc);
  ASSERT_TRUE(r) << r.error;
  const PlistValue& d = *r.value;
  ASSERT_TRUE(d.isDict());
  EXPECT_EQ(d.asDict()->size(), 12u);
  EXPECT_EQ(d.find("angle")->asNumber(), 45.0) << "a repeated key's last value wins";
  EXPECT_EQ(*d.find("maxParticles")->asInteger(), 120);
  EXPECT_EQ(*d.find("big")->asInteger(), INT64_MIN);
  EXPECT_EQ(*d.find("textureFileName")->asString(), "spark.png");
  EXPECT_EQ(*d.find("empty")->asString(), "");
  EXPECT_EQ(*d.find("on")->asBool(), true);
  EXPECT_EQ(d.find("off")->asNumber(), 0.0);
  EXPECT_EQ(*d.find("bytes")->asData(), std::vector<uint8_t>({'H', 'e', 'l', 'l', 'o'}));
  EXPECT_EQ(*d.find("when")->asString(), "2024-01-01T00:00:00Z");
  const auto& list = *d.find("list")->asArray();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[1].asNumber(), 25.0);
  EXPECT_TRUE(list[2].isArray() && list[2].asArray()->empty());
  EXPECT_TRUE(list[3].isDict() && list[3].asDict()->empty());
  EXPECT_EQ(d.find("inner")->find("x")->asNumber(), 3.0);
  // Type mismatches answer nothing rather than converting.
  EXPECT_EQ(d.find("textureFileName")->asNumber(), std::nullopt);
  EXPECT_EQ(d.find("angle")->asString(), nullptr);
  EXPECT_EQ(d.find("missing"), nullptr);
  EXPECT_EQ(list[0].find("angle"), nullptr);
}

TEST(Plist, EntitiesCdataAndCommentsInText) {
  struct Case {
    const char* xml;
    const char* text;
  };
  const Case cases[] = {
      {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
      {"&#65;&#x42;&#X43;", "ABC"},
      {"&#233;&#x20AC;&#x1F338;", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\xB8"},
      {"a<![CDATA[<b>&amp;]]>c", "a<b>&amp;c"},
      {"be<!-- not text -->fore", "before"},
      {"  keeps  spaces\n", "  keeps  spaces\n"},
  };
  for (const Case& c : cases) {
    PlistResult r = parsePlist(wrap(std::string("<string>") + c.xml + "</string>"));
    ASSERT_TRUE(r) << c.xml << ": " << r.error;
    EXPECT_EQ(*r.value->asString(), c.text) << c.xml;
  }
  // Keys take entities too, and a bare value without <plist> is accepted.
  PlistResult r = parsePlist("<dict><key>a&amp;b</key><true/></dict>");
  ASSERT_TRUE(r) << r.error;
  EXPECT_NE(r.value->find("a&b"), nullptr);
}

TEST(Plist, NestingUpToTheDepthCap) {
  PlistLimits limits;
  PlistResult ok = parsePlist(wrap(nested(limits.maxDepth)));
  ASSERT_TRUE(ok) << ok.error;
  const PlistValue* v = &*ok.value;
  int depth = 0;
  while (v->isArray() && !v->asArray()->empty()) v = &v->asArray()->front(), ++depth;
  EXPECT_EQ(depth, limits.maxDepth - 1);
  // Dictionaries count as much as arrays.
  std::string dicts;
  for (int i = 0; i < limits.maxDepth + 1; ++i) dicts += "<dict><key>k</key>";
  dicts += "<true/>";
  for (int i = 0; i < limits.maxDepth + 1; ++i) dicts += "</dict>";
  PlistResult deep = parsePlist(wrap(dicts));
  EXPECT_FALSE(deep);
  EXPECT_NE(deep.error.find("deep"), std::string::npos) << deep.error;
  // Far past the cap must fail the same way, not run out of stack.
  EXPECT_FALSE(parsePlist(wrap(nested(100000))));
}

TEST(Plist, Base64) {
  struct Case {
    const char* in;
    std::optional<std::string> out;
  };
  const Case cases[] = {
      {"", std::string()},
      {"TWFu", std::string("Man")},
      {"TWE=", std::string("Ma")},
      {"TWE", std::string("Ma")},  // padding left off
      {"TQ==", std::string("M")},
      {"TQ", std::string("M")},
      {" T W\tF\nu\r\n ", std::string("Man")},
      {"+/+/", std::string("\xFB\xFF\xBF")},
      {"T", std::nullopt},  // a dangling sixth of a byte
      {"TWFuT", std::nullopt},
      {"TW=u", std::nullopt},  // data after padding
      {"TQ=", std::nullopt},   // padding that does not complete the group
      {"TQ===", std::nullopt},
      {"TWFu====", std::nullopt},
      {"TW-u", std::nullopt},  // URL alphabet is not ours
      {"TWFu\x01", std::nullopt},
  };
  for (const Case& c : cases) {
    auto got = decodeBase64(c.in);
    if (!c.out) {
      EXPECT_FALSE(got) << '"' << c.in << '"';
    } else {
      ASSERT_TRUE(got) << '"' << c.in << '"';
      EXPECT_EQ(std::string(got->begin(), got->end()), *c.out) << '"' << c.in << '"';
    }
  }
  EXPECT_TRUE(decodeBase64("TWFuTWFu", 6));
  EXPECT_FALSE(decodeBase64("TWFuTWFu", 5));
  EXPECT_FALSE(decodeBase64("TWFuTQ", 3));
}

TEST(Plist, MalformedInputIsAnError) {
  PlistLimits tinyInput;
  tinyInput.maxInputBytes = 200;
  PlistLimits tinyParts;
  tinyParts.maxElements = 5;
  tinyParts.maxStringBytes = 8;
  tinyParts.maxDataBytes = 4;
  struct Case {
    const char* what;
    std::string doc;
    PlistLimits limits = {};
    const char* mentions = "";  // part of the error, where the reason matters
  };
  const Case cases[] = {
      {"empty input", ""},
      {"only a declaration", kHeader},
      {"no value in plist", wrap("")},
      {"empty plist element", "<plist/>"},
      {"truncated inside a dict", std::string(kHeader) + "<plist><dict><key>a</key><real>1"},
      {"truncated tag", "<plist><dict"},
      {"unclosed plist", "<plist><true/>"},
      {"close tag does not match", wrap("<dict><key>a</key><string>x</dict>")},
      {"array closed as dict", wrap("<array></dict>")},
      {"stray end tag", wrap("</array>")},
      {"key without value", wrap("<dict><key>a</key></dict>")},
      {"value without key", wrap("<dict><real>1</real></dict>")},
      {"key outside dict", wrap("<key>a</key>")},
      {"text between elements", wrap("<array>junk<true/></array>")},
      {"element inside a string", wrap("<string>a<b/>c</string>")},
      {"unknown element", wrap("<float>1</float>")},
      {"two values in plist", wrap("<true/><false/>")},
      {"content after the plist", wrap("<true/>") + "<true/>"},
      {"text before the plist", "hello" + wrap("<true/>")},
      {"text inside true", wrap("<true>yes</true>")},
      {"bad real", wrap("<real>1.5x</real>")},
      {"empty real", wrap("<real></real>")},
      {"integer with a fraction", wrap("<integer>1.5</integer>")},
      {"integer overflow", wrap("<integer>99999999999999999999</integer>")},
      {"unknown entity", wrap("<string>&nbsp;</string>")},
      {"bare ampersand", wrap("<string>salt & pepper</string>")},
      {"character reference zero", wrap("<string>&#0;</string>")},
      {"surrogate reference", wrap("<string>&#xD800;</string>")},
      {"reference past unicode", wrap("<string>&#x110000;</string>")},
      {"unterminated comment", "<!-- never ends <plist><true/></plist>"},
      {"unterminated CDATA", wrap("<string><![CDATA[abc</string>")},
      {"unterminated DOCTYPE", "<!DOCTYPE plist [ <plist><true/></plist>"},
      {"unquoted attribute", "<plist version=1.0><true/></plist>"},
      {"attribute without space", "<plist version=\"1.0\"x=\"2\"><true/></plist>"},
      {"bad base64", wrap("<data>!!!!</data>")},
      {"base64 with a dangling symbol", wrap("<data>TWFuT</data>")},
      {"input over the size cap", wrap("<string>" + std::string(300, 'a') + "</string>"), tinyInput, "too large"},
      {"too many elements", wrap("<array><true/><true/><true/><true/><true/><true/></array>"), tinyParts, "too many"},
      {"string over its cap", wrap("<string>123456789</string>"), tinyParts, "too long"},
      {"key over the string cap", wrap("<dict><key>123456789</key><true/></dict>"), tinyParts, "too long"},
      {"data over its cap", wrap("<data>TWFuTWFu</data>"), tinyParts, "too large"},
      {"too deep", wrap(nested(33)), {}, "deep"},
  };
  for (const Case& c : cases) {
    PlistResult r = parsePlist(c.doc, c.limits);
    EXPECT_FALSE(r) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.what << ": " << r.error;
  }
  // Within the same limits, the same kinds of document are fine.
  EXPECT_TRUE(parsePlist(wrap("<array><true/><true/><true/><true/></array>"), tinyParts));
  EXPECT_TRUE(parsePlist(wrap("<dict><key>12345678</key><data>TWFu</data></dict>"), tinyParts));
}

TEST(Plist, EveryTruncationFailsCleanly) {
  // Cutting a good file anywhere before its last tag must give an error, never a value or a crash.
  std::string doc = wrap(R"(<dict><key>a&amp;b</key><array><real>1.5</real><data>TWFu</data></array>
    <key>s</key><string><![CDATA[x]]>&#x41;</string><!-- c --><key>t</key><true/></dict>)");
  ASSERT_TRUE(parsePlist(doc));
  size_t last = doc.rfind('>');
  for (size_t n = 0; n < last; ++n) EXPECT_FALSE(parsePlist(doc.substr(0, n))) << "cut at " << n;
}

TEST(Plist, ErrorsSayWhere) {
  PlistResult r = parsePlist(wrap("<dict>\n<key>a</key>\n<real>one</real>\n</dict>"));
  ASSERT_FALSE(r);
  EXPECT_NE(r.error.find("line 5"), std::string::npos) << r.error;
}

}  // namespace
